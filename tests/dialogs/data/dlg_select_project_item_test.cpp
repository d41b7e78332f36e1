// The select project item dialog over the candidates a command gives it: the first is
// preselected, a double-click chooses at once, Cancel chooses nothing, and operations of the
// three data kinds carry three different icons.

#include "dialogs/data/dlg_select_project_item.h"
#include "data_dialog_fixture.h"

#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/list_project_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kelvora {
namespace {

// Builds a project with three parts and feeds their pointers, or those of three operations, to the
// dialog as its candidates. Each case constructs a fresh dialog, ends or inspects it from code
// without an event loop, and then reads the result code and the selected item. The candidates are
// plain pointers owned by the project, so the drivers, the project and the dialog must be
// destroyed in the reverse of the order in which they were built.
class SelectProjectItemTest : public ::testing::Test {
protected:
    SelectProjectItemTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        for (int i = 0; i < 3; ++i)
            project->addNewPart(drivers.ball);
        for (int i = 0; i < 3; ++i)
            parts.push_back(project->part(i));
    }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    std::vector<ProjectItem*> parts;
};

TEST_F(SelectProjectItemTest, OkDoubleClickAndCancel)
{
    // The result column holds the QDialog codes, 1 for Accepted and 0 for Rejected. A double-click
    // must therefore end the dialog with the same code as OK.
    struct Case {
        const char* name;
        int action; // 0 OK, 1 double-click on the third row, 2 Cancel
        int result;
        int chosen; // index into parts, -1 none
    };
    const Case cases[] = {
        {"OK without a click takes the first", 0, 1, 0},
        {"double-click on the third", 1, 1, 2},
        {"Cancel", 2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgSelectProjectItem dialog(parts, DlgSelectProjectItem::Parts, true);
        EXPECT_EQ(dialog.windowTitle(), "Choose part to edit");
        // Asserted rather than expected, because the lines below dereference item(2), which needs
        // three rows.
        ASSERT_EQ(dialog.list()->count(), 3);
        EXPECT_EQ(dialog.list()->item(2)->text(), QString::fromStdString(parts[2]->name()));
        if (c.action == 0)
            dialog.accept();
        else if (c.action == 1)
            emit dialog.list()->itemDoubleClicked(dialog.list()->item(2));
        else
            dialog.reject();
        EXPECT_EQ(dialog.result(), c.result);
        // The sign is tested before the cast, so -1 stands for a null selection and never becomes
        // a huge index.
        EXPECT_EQ(dialog.selectedItem(), c.chosen < 0 ? nullptr : parts[static_cast<std::size_t>(c.chosen)]);
    }
}

TEST_F(SelectProjectItemTest, OperationsOfEachDataKindHaveTheirOwnIcon)
{
    Part* part = project->part(0);
    // One operation per data kind, in list order: geometry, kind 0 and kind 2. Two of them share
    // the ball cutter, so the icon has to follow the kind and not the cutter.
    std::vector<ProjectItem*> operations = {part->addOperation(OperationBase::kGeometry, drivers.ball),
                                            part->addOperation(0, drivers.flat), part->addOperation(2, drivers.ball)};
    for (bool edit : {true, false}) {
        DlgSelectProjectItem dialog(operations, DlgSelectProjectItem::Operations, edit);
        EXPECT_EQ(dialog.windowTitle(), edit ? "Choose operation to edit" : "Choose default operation to use");
        // Rows that share one icon also share its cache key and collapse into one entry, so the
        // size reaches 3 only when three rows carry three different keys.
        std::set<qint64> icons;
        for (int row = 0; row < dialog.list()->count(); ++row) {
            EXPECT_FALSE(dialog.list()->item(row)->icon().isNull()) << row;
            icons.insert(dialog.list()->item(row)->icon().cacheKey());
        }
        EXPECT_EQ(icons.size(), 3u);
        if (edit) {
            EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgSelectProjectItem").empty());
        }
    }
}

} // namespace
} // namespace kelvora
