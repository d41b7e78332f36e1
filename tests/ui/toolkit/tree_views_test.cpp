// The project tree of the wizard: parts and operations renamed in place, refused names put
// back.

#include "ui/toolkit/tree_views.h"

#include "artefacts.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "scripted_message_runner.h"
#include "ui/toolkit/txt.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// A project with the parts "Lid" and "Base" shown in the tree. The member order matters: the
// project is built from the drivers' machine, and the tree points to the project, so the tree goes
// first when the fixture is destroyed.
class ProjectTreeTest : public ::testing::Test {
protected:
    ProjectTreeTest() : project(false, drivers.machine)
    {
        project.addNewPart(drivers.ball);
        project.addNewPart(drivers.ball);
        project.part(0)->setName("Lid");
        project.part(1)->setName("Base");
        // "Base" gets an added operation because the renaming test needs two operations in one
        // part to make their names clash.
        project.part(1)->addOperation(OperationBase::kGeometry, nullptr);
        tree.setProject(&project);
    }
    test::ModelDrivers drivers;
    KvProject project;
    ProjectTreeWidget tree;
};

TEST_F(ProjectTreeTest, ShowsPartsWithTheirOperations)
{
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Base");
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), static_cast<int>(project.part(1)->allOperations().size()));
    tree.resize(240, 160);
    EXPECT_FALSE(test::saveScreenshot(tree, "project_tree").empty());
    tree.setProject(nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(ProjectTreeTest, RenamesAndRefusals)
{
    test::ScriptedMessageRunner runner;
    // The answers are queued before the renaming, since the refusal asks its message while setText
    // is still running. One answer is used up by each refusal.
    runner.answer(QMessageBox::Ok); // the part name in use
    runner.answer(QMessageBox::Ok); // the operation name in use
    QSignalSpy edited(&tree, &ProjectTreeWidget::edited);
    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);
    QTreeWidgetItem* base = tree.topLevelItem(1);

    // Setting the text raises itemChanged as typing in place does, and the tree checks the name
    // within this call, so the result can be read on the next line.
    base->setText(0, "Lid");          // the other part's name
    EXPECT_EQ(base->text(0), "Base"); // the text is put back
    EXPECT_EQ(project.part(1)->name(), "Base");
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(changed.count(), 1); // the put-back raised no second change
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, ::Txt::getPartNameNotUniqueError());

    // This is a copy of the pointers. An operation keeps its place in it when renamed, so
    // operations[1] can be asked for its new name below.
    const std::vector<OperationBase*> operations = project.part(1)->allOperations();
    ASSERT_GE(operations.size(), 2u);
    QTreeWidgetItem* second = base->child(1);
    second->setText(0, QString::fromStdString(operations[0]->name()));
    EXPECT_EQ(second->text(0), QString::fromStdString(operations[1]->name()));
    ASSERT_EQ(runner.requests.size(), 2u);
    EXPECT_EQ(runner.requests[1].text, ::Txt::getOperationNameNotUniqueError());
    // Free names are taken.
    tree.topLevelItem(0)->setText(0, "Lid top");
    second->setText(0, "Finish");
    EXPECT_EQ(project.part(0)->name(), "Lid top");
    EXPECT_EQ(operations[1]->name(), "Finish");
    // The two accepted names are reported; the two refused ones before them added nothing to the
    // count.
    EXPECT_EQ(edited.count(), 2);
}

} // namespace
} // namespace kelvora
