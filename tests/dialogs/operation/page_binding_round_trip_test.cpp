// Every widget of the operation dialog's pages that holds a value is bound, and what a user
// changes in them reaches the operation with OK and shows again in a dialog opened on it; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "operation_dialog_fixture.h"
#include "support/page_round_trip.h"

#include "dialogs/operation/dlg_operation_advanced_page.h"
#include "dialogs/operation/dlg_operation_general_page.h"
#include "dialogs/operation/dlg_operation_movement_page.h"
#include "dialogs/operation/dlg_operation_roughing_page.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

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

const std::vector<PageCase>& pageCases()
{
    static const std::vector<PageCase> cases = {
        {"General", [](const DlgOperation& d) { return d.generalPage(); }, {}},
        {"Roughing", [](const DlgOperation& d) { return d.roughingPage(); }, {}},
        {"Movement", [](const DlgOperation& d) { return d.movementPage(); }, {}},
        {"Advanced", [](const DlgOperation& d) { return d.advancedPage(); }, {}},
    };
    return cases;
}

// One changed widget: its page, its place among the page's editable widgets and what it showed.
struct Changed {
    const char* page;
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

    static void pressOk(DlgOperation& dialog)
    {
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    }

    // Changes every page's widgets in a dialog on the operation and presses OK.
    std::vector<Changed> changeEveryPage(Operation* op)
    {
        std::vector<Changed> changed;
        DlgOperation dialog(op, false, nullptr);
        dialog.show();
        for (const PageCase& c : pageCases()) {
            DlgOperationPropertyPage* page = c.page(dialog);
            dialog.setCurrentPage(page);
            const std::vector<QWidget*> widgets = boundCandidates(c, dialog);
            const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
            EXPECT_FALSE(shown.empty()) << c.name;
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (auto it = shown.find(widgets[i]); it != shown.end())
                    changed.push_back({c.name, i, widgets[i]->objectName(), it->second});
        }
        pressOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "OK refused the changed values";
        return changed;
    }
};

TEST_F(PageBindingRoundTripTest, EveryEditableWidgetIsBound)
{
    DlgOperation dialog(a2, false, nullptr);
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        DlgOperationPropertyPage* page = c.page(dialog);
        ASSERT_NE(page, nullptr);
        const auto bound = [page](const QObject* o) { return page->fields().isBound(o); };
        for (QWidget* w : boundCandidates(c, dialog))
            EXPECT_TRUE(isBoundWidget(page, w, bound)) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(PageBindingRoundTripTest, ChangedWidgetsReachTheOperationAndShowAgain)
{
    const std::string before = write(*project);
    const std::vector<Changed> changed = changeEveryPage(a2);
    EXPECT_TRUE(write(*project) != before);

    DlgOperation again(a2, false, nullptr);
    again.show();
    for (const Changed& c : changed) {
        const auto& pageCase = *std::find_if(pageCases().begin(), pageCases().end(),
                                             [&](const PageCase& p) { return p.name == c.page; });
        const std::vector<QWidget*> widgets = boundCandidates(pageCase, again);
        ASSERT_LT(c.index, widgets.size());
        EXPECT_EQ(shownValue(widgets[c.index]).toStdString(), c.shown.toStdString())
            << c.page << " " << c.name.toStdString();
    }
}

TEST_F(PageBindingRoundTripTest, UnchangedDialogStoresWhatItLoaded)
{
    changeEveryPage(a2);
    const std::string edited = write(*project);

    DlgOperation dialog(a2, false, nullptr);
    dialog.show();
    for (const PageCase& c : pageCases())
        c.page(dialog)->setModified();
    pressOk(dialog);
    EXPECT_TRUE(write(*project) == edited);
}

} // namespace
} // namespace kelvora::test
