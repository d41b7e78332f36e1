// Every widget of the project dialog's pages that holds a value is bound, and what a user
// changes in them reaches the project with OK and shows again in a dialog opened on it; a
// dialog confirmed unchanged stores back exactly what it loaded.

#include "project_dialog_fixture.h"
#include "support/bound_widgets.h"

#include "dialogs/project/dlg_project_advanced.h"
#include "dialogs/project/dlg_project_bitmap.h"
#include "dialogs/project/dlg_project_chaining.h"
#include "dialogs/project/dlg_project_general.h"
#include "dialogs/project/dlg_project_geometry.h"
#include "dialogs/project/dlg_project_vector.h"

#include "drivers/milling_machine.h"
#include "model/project/kv_project.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace kelvora::test {
namespace {

// One table of pages drives three checks: that widgets are bound, that edits survive OK and a
// reopened dialog, and that an unedited dialog stores what it loaded. A case reaches its page
// through a function of the dialog, because the tests build their own DlgProject objects and a
// stored page pointer would not fit the next one. Widgets of two dialogs are matched by their
// position in candidates, and whole projects are compared through the text that write returns.
struct PageCase {
    const char* name;
    std::function<DlgProjectPropertyPage*(const DlgProject&)> page;
    // The project field each changed widget must reach.
    FieldsReached<KvProject> reached = {};
};

using F = FieldOf<KvProject>;

const std::vector<PageCase>& pageCases()
{
    // The machine is compared by its name, the other listed fields as check states. Bitmap,
    // Chaining and Advanced name no fields, so their edits are judged by the written text and the
    // reopened dialog.
    static const std::vector<PageCase> cases = {
        {"General",
         [](const DlgProject& d) { return d.generalPage(); },
         {{"comboMachine", [](const KvProject& p) { return QString::fromStdString(p.millingMachine()->getName()); }}}},
        {"Vector",
         [](const DlgProject& d) { return d.vectorPage(); },
         {{"checkUseZValues", F::check(&KvProject::useVectorDataZValues)},
          {"checkUsesPrewrappedData", F::check(&KvProject::usesPrewrappedVectorDataForRotational)},
          {"checkPreserveCurveDirection", F::check(&KvProject::preserveCurveDirection)}}},
        {"Geometry",
         [](const DlgProject& d) { return d.geometryPage(); },
         {{"checkSkipBackfaces", F::check(&KvProject::skipBackfaces)},
          {"checkFlipNormals", F::check(&KvProject::flipNormals)}}},
        {"Bitmap", [](const DlgProject& d) { return d.bitmapPage(); }},
        {"Chaining", [](const DlgProject& d) { return d.chainingPage(); }},
        {"Advanced", [](const DlgProject& d) { return d.advancedPage(); }},
    };
    return cases;
}

std::vector<QWidget*> candidates(const PageCase& c, const DlgProject& dialog)
{
    // The position in this list identifies a widget across dialogs, so both dialogs must be listed
    // through this function and in the same order.
    return editableWidgets(c.page(dialog));
}

class ProjectPageBindingRoundTrip : public ProjectDialogFixture {
protected:
    // Two parts of the box, with vector data so that the vector tab's choices can be made.
    std::unique_ptr<KvProject> makeProject()
    {
        auto project = projectWithParts({"A", "B"});
        project->addVectorData(makeVectorData(), false);
        return project;
    }
};

TEST_F(ProjectPageBindingRoundTrip, EveryEditableWidgetIsBound)
{
    // Declared before the dialog, which gets a plain pointer, so that the project is destroyed
    // after it.
    auto project = makeProject();
    DlgProject dialog(project.get(), false, nullptr);
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        DlgProjectPropertyPage* page = c.page(dialog);
        // Stops here on a missing page, since the loop below dereferences it.
        ASSERT_NE(page, nullptr);
        for (QWidget* w : candidates(c, dialog))
            EXPECT_TRUE(isBoundInTable(page, page->fields(), w))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(ProjectPageBindingRoundTrip, ChangedWidgetsReachTheProjectAndShowAgain)
{
    int changedPages = 0;
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        // A new project for each page keeps the edits of one page out of the comparison for the
        // next.
        auto project = makeProject();
        const std::string before = write(*project);
        // Keyed by position, because the widget pointers die with the first dialog at the end of
        // the block below.
        std::map<std::size_t, QString> changed;
        std::map<std::size_t, QString> names;
        {
            DlgProject dialog(project.get(), false, nullptr);
            dialog.show();
            dialog.setCurrentPage(c.page(dialog));
            const std::vector<QWidget*> widgets = candidates(c, dialog);
            const std::map<QWidget*, QString> shown = PageEditor(widgets).changeAll();
            // Widgets that changeAll did not report are skipped but still count: if only the first
            // and third changed, the keys are 0 and 2.
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (auto it = shown.find(widgets[i]); it != shown.end()) {
                    changed[i] = it->second;
                    names[i] = widgets[i]->objectName();
                }
            ASSERT_TRUE(pressOk(dialog));
        }
        // A page on which nothing could be changed has nothing to compare; the count checked after
        // the loop keeps the test from passing with nearly all pages skipped.
        if (changed.empty())
            continue;
        ++changedPages;
        // This catches a page whose edits were lost altogether, even where the case lists no
        // fields.
        EXPECT_NE(write(*project), before);
        for (const auto& [index, shown] : changed)
            expectWidgetReachedItsField(names[index], shown, c.reached, *project);
        // The second dialog knows only the project, so a value it shows must have been stored
        // there by OK.
        DlgProject again(project.get(), false, nullptr);
        again.show();
        again.setCurrentPage(c.page(again));
        const std::vector<QWidget*> widgets = candidates(c, again);
        for (const auto& [index, shown] : changed) {
            // Guards the indexing below in case the reopened page offers fewer widgets.
            ASSERT_LT(index, widgets.size());
            EXPECT_TRUE(showsSame(shownValue(widgets[index]), shown)) << widgets[index]->objectName().toStdString();
        }
    }
    EXPECT_GE(changedPages, 2);
}

TEST_F(ProjectPageBindingRoundTrip, UnchangedDialogStoresWhatItLoaded)
{
    auto project = makeProject();
    const std::string loaded = write(*project);
    DlgProject dialog(project.get(), false, nullptr);
    dialog.show();
    // Marking each page modified makes OK store it although nothing was edited; without this the
    // comparison could pass because no page wrote anything.
    for (const PageCase& c : pageCases())
        c.page(dialog)->setModified();
    EXPECT_TRUE(pressOk(dialog));
    // A widget that rounded, clipped or defaulted a loaded value would show up as a difference in
    // the text.
    EXPECT_EQ(write(*project), loaded);
}

} // namespace
} // namespace kelvora::test
