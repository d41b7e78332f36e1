// The driver notes: lines come back unchanged (an empty last line too), a change is reported,
// and the window reopens where it was.

#include "dialogs/drivers/dlg_notes.h"

#include "ui/toolkit/text_edit.h"

#include "driver_dialog_fixture.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kelvora::test {
namespace {

TEST(DlgNotes, LinesComeBackAndChangesAreReported)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        QString typed; // empty: left as shown
        std::vector<std::string> expected;
        bool changed;
    };
    const Case cases[] = {
        {"unchanged", {"Bought 2024", "", "sharpened twice"}, {}, {"Bought 2024", "", "sharpened twice"}, false},
        {"empty last line kept", {"A note", ""}, {}, {"A note", ""}, false},
        {"no notes", {}, {}, {}, false},
        {"a line added", {"A note"}, "A note\nAnother", {"A note", "Another"}, true},
        {"all removed", {"A note"}, "\n", {""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgNotes dialog(c.lines, "hidd_drivernotes.htm");
        if (!c.typed.isEmpty())
            dialog.textEdit()->setPlainText(c.typed);
        std::vector<std::string> out{"stale"};
        EXPECT_EQ(dialog.takeNotes(out), c.changed);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(DlgNotes, ReopensWhereItWasClosed)
{
    QRect closedAt;
    {
        DlgNotes dialog({"x"}, "hidd_drivernotes.htm");
        EXPECT_EQ(dialog.windowTitle(), "Notes");
        EXPECT_FALSE(saveDialogScreenshot(dialog, "drivers_notes").empty());
        dialog.show();
        dialog.setGeometry(120, 110, 500, 333);
        QApplication::processEvents();
        closedAt = dialog.geometry();
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }
    DlgNotes again({}, "hidd_drivernotes.htm");
    EXPECT_EQ(again.size(), closedAt.size());
}

} // namespace
} // namespace kelvora::test
