// Every widget of the operation dialog's pages that holds a value is bound, and what a user
// changes in them reaches the operation with OK and shows again in a dialog opened on it; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "operation_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_borders_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"
#include "dialogs/operation/dlg_operation_tilt_option_page.h"

#include "drivers/milling_machine.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace kelvora::test {
namespace {

struct PageCase {
    const char* name;
    std::function<DlgOperationPropertyPage*(const DlgOperation&)> page;
    // Widgets that show no value of the operation (selectors of what another widget shows).
    std::set<QString> unbound;
};
using PageCases = std::vector<PageCase>;

const PageCases kPages = {
    {"General", [](const DlgOperation& d) { return d.generalPage(); }, {}},
    {"Roughing", [](const DlgOperation& d) { return d.roughingPage(); }, {}},
    {"Borders", [](const DlgOperation& d) { return d.bordersPage(); }, {}},
    {"Movement", [](const DlgOperation& d) { return d.movementPage(); }, {}},
    {"Advanced", [](const DlgOperation& d) { return d.advancedPage(); }, {}},
};
// Shown for a part with the tilt option only.
const PageCases kTiltPages = {
    {"Tilt Option", [](const DlgOperation& d) { return d.tiltOptionPage(); }, {}},
};

// One changed widget: its page, its place among the page's editable widgets and what it showed.
struct Changed {
    const PageCase* page;
    std::size_t index;
    QString name;
    QString shown;
};

class PageBindingRoundTripTest : public OperationDialogFixture {
protected:
    static std::vector<QWidget*> boundCandidates(const PageCase& c, const DlgOperation& dialog)
    {
        std::vector<QWidget*> widgets;
        for (QWidget* w : editableWidgets(c.page(dialog)))
            if (!c.unbound.count(w->objectName()))
                widgets.push_back(w);
        return widgets;
    }

    static void pressOk(DlgOperation& dialog) { dialog.buttonBox()->button(QDialogButtonBox::Ok)->click(); }

    void useTiltOption()
    {
        machine->set5thAxis(true, false, 100.0);
        part->setUseTiltOption(true);
        ASSERT_TRUE(part->useTiltOption());
    }

    void expectEveryWidgetBound(const PageCases& pages)
    {
        DlgOperation dialog(a2, false, nullptr);
        for (const PageCase& c : pages) {
            SCOPED_TRACE(c.name);
            DlgOperationPropertyPage* page = c.page(dialog);
            ASSERT_NE(page, nullptr);
            const auto bound = [page](const QObject* o) { return page->fields().isBound(o); };
            for (QWidget* w : boundCandidates(c, dialog))
                EXPECT_TRUE(isBoundWidget(page, w, bound))
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }

    // Changes every page's widgets in a dialog on the operation and presses OK.
    std::vector<Changed> changeEveryPage(const PageCases& pages)
    {
        std::vector<Changed> changed;
        DlgOperation dialog(a2, false, nullptr);
        dialog.show();
        for (const PageCase& c : pages) {
            dialog.setCurrentPage(c.page(dialog));
            const std::vector<QWidget*> widgets = boundCandidates(c, dialog);
            const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
            EXPECT_FALSE(shown.empty()) << c.name;
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (auto it = shown.find(widgets[i]); it != shown.end())
                    changed.push_back({&c, i, widgets[i]->objectName(), it->second});
        }
        pressOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "OK refused the changed values";
        return changed;
    }

    void expectChangesShowAgain(const PageCases& pages)
    {
        const std::string before = write(*project);
        const std::vector<Changed> changed = changeEveryPage(pages);
        EXPECT_TRUE(write(*project) != before);

        DlgOperation again(a2, false, nullptr);
        again.show();
        for (const Changed& c : changed) {
            const std::vector<QWidget*> widgets = boundCandidates(*c.page, again);
            ASSERT_LT(c.index, widgets.size());
            EXPECT_EQ(shownValue(widgets[c.index]).toStdString(), c.shown.toStdString())
                << c.page->name << " " << c.name.toStdString();
        }
    }

    void expectUnchangedDialogStoresWhatItLoaded(const PageCases& pages)
    {
        changeEveryPage(pages);
        const std::string edited = write(*project);

        DlgOperation dialog(a2, false, nullptr);
        dialog.show();
        for (const PageCase& c : pages)
            c.page(dialog)->setModified();
        pressOk(dialog);
        EXPECT_TRUE(write(*project) == edited);
    }
};

TEST_F(PageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    expectEveryWidgetBound(kPages);
    useTiltOption();
    expectEveryWidgetBound(kTiltPages);
}

TEST_F(PageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    expectChangesShowAgain(kPages);
}

TEST_F(PageBindingRoundTripTest, ChangedTiltAngleReachesTheOperationAndShowsAgain)
{
    useTiltOption();
    expectChangesShowAgain(kTiltPages);
}

TEST_F(PageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    expectUnchangedDialogStoresWhatItLoaded(kPages);
}

} // namespace
} // namespace kelvora::test
