// The start screen's own behaviour on the offscreen platform: Return and Enter choose the
// wizard, an action link closes it with its key, and the show-on-startup box writes its flag
// at once.

#include "app/dlg_start.h"

#include "main_window_fixture.h"
#include "ui/toolkit/messenger.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace kelvora {
namespace {

using StartScreenTest = test::AppContextFixture;

TEST_F(StartScreenTest, KeysAndLinksChooseTheAction)
{
    const struct {
        const char* name;
        // The link cases call the handler directly, so they need no filled recent row: "recent3"
        // must come back as the chosen key although a dialog without a parent window lists no
        // projects.
        std::function<void(DlgStart&)> act;
        const char* chosen;
        bool closed;
    } cases[] = {
        {"Return", [](DlgStart& d) { QTest::keyClick(&d, Qt::Key_Return); }, "wizard", true},
        {"keypad Enter", [](DlgStart& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); }, "wizard", true},
        {"recent row", [](DlgStart& d) { d.onLinkActivated("recent3"); }, "recent3", true},
        {"new vector project", [](DlgStart& d) { d.onLinkActivated("vectorProject"); }, "vectorProject", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each case keeps the action and result of the one before from
        // satisfying the checks.
        DlgStart dialog(nullptr);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        dialog.activateWindow();
        // The dialog is shown without exec(), so the action, result and visibility must be final
        // when this call returns.
        c.act(dialog);
        EXPECT_EQ(dialog.selectedAction(), c.chosen);
        EXPECT_EQ(dialog.result(), c.closed ? int(QDialog::Accepted) : int(QDialog::Rejected));
        EXPECT_EQ(dialog.isVisible(), !c.closed);
    }
}

TEST_F(StartScreenTest, NoRecentProjectsWithoutAWindowAndTheStartupFlagIsWrittenAtOnce)
{
    DlgStart dialog(nullptr);
    dialog.show();
    for (int row = 0; row < 5; ++row)
        EXPECT_TRUE(dialog.recentLabel(row)->text().isEmpty());
    // Holds only while the settings have no stored flag; the click below then turns checked into
    // unchecked and stores false.
    EXPECT_TRUE(dialog.showOnStartupBox()->isChecked()) << "shown when never stored";
    dialog.showOnStartupBox()->click();
    // Read while the dialog is still open, so the write cannot depend on closing it.
    EXPECT_FALSE(Messenger::readAlwaysShowFlag("ShowStartScreenOnStartup"));
    dialog.reject();
    // The first dialog ended in reject(), so an unchecked box here shows that cancelling does not
    // restore the flag.
    DlgStart again(nullptr);
    EXPECT_FALSE(again.showOnStartupBox()->isChecked());
}

} // namespace
} // namespace kelvora
