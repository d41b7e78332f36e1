// Lists of project items: a part's operations with check boxes and active or inactive icons,
// a list that can return to the items it was filled with, and the chain lists that move
// operations between them.

#include "ui/toolkit/list_project_items.h"

#include "artefacts.h"
#include "support/screenshot_checks.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QHBoxLayout>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

// Gives each test a fresh project with two parts, Lid and Base, whose operations are named after
// part and position, such as "Lid 2". A list text thus tells which operation stands in a row.
class ProjectListTest : public ::testing::Test {
protected:
    ProjectListTest() : project(false, drivers.machine)
    {
        project.addNewPart(drivers.ball);
        project.addNewPart(drivers.ball);
        project.part(0)->setName("Lid");
        project.part(1)->setName("Base");
        for (Part* part : project.parts()) {
            // Tops each part up to three operations, whatever it comes with. The chain tests count
            // on three each, 6 rows for both parts.
            while (part->numberOfOperations() < 3)
                part->addOperation(OperationBase::kGeometry, nullptr);
            for (int i = 0; i < part->numberOfOperations(); ++i)
                part->operation(i)->setName(part->name() + " " + std::to_string(i + 1));
        }
    }
    // Returns the operations as they are now: one added to the part later is missing from the
    // vector, which lets a test compare before and after.
    std::vector<OperationBase*> operations(int part) const { return project.part(part)->allOperations(); }
    static std::vector<std::string> texts(const ListBoxProjectItem& list)
    {
        std::vector<std::string> out;
        list.itemTexts(out);
        return out;
    }

    // Declared before the project because members are built in this order and the project's
    // constructor takes drivers.machine. Destruction runs the other way, so the drivers outlive
    // the project.
    test::ModelDrivers drivers;
    KvProject project;
};

// A scene that only answers which operation drawings are visible.
class VisibilityScene : public Drawing_Scene {
public:
    struct Shown : Drawing_OperationBase {
        explicit Shown(bool visible) : visible(visible) {}
        // Names no operation, so a list that takes its checks from this scene has to pair drawings
        // and operations by index.
        const OperationBase* operation() const override { return nullptr; }
        bool isVisible() const override { return visible; }
        void setVisible(bool v) override { visible = v; }
        bool isZGridVisible() const override { return false; }
        void setZGridVisible(bool) override {}
        bool isRenderedGridVisible() const override { return false; }
        bool isToolpathVisible() const override { return false; }
        void setToolpathVisible(bool) override {}
        void hideCalculatedDisplays(bool) override {}
        bool visible;
    };
    explicit VisibilityScene(std::vector<bool> visible)
    {
        for (bool v : visible)
            drawings.push_back(std::make_unique<Shown>(v));
    }
    void setViewpointPreset(int) override {}
    void clearViewpointHistory() override {}
    void copyStateFrom(const Drawing_Scene&) override {}
    bool isModified() const override { return false; }
    void clearModified() override {}
    Drawing_OperationBase* createOperationDrawing(OperationBase*) override { return nullptr; }
    std::size_t operationDrawingCount() const override { return drawings.size(); }
    // Indexes without a bounds check, so a caller must keep i below operationDrawingCount().
    // ChecksFollowTheScene depends on that, with two drawings for at least three operations.
    Drawing_OperationBase* operationDrawing(std::size_t i) const override { return drawings[i].get(); }
    void moveOperationDrawing(int, int) override {}
    void deleteOperationDrawing(int) override {}
    void addGeometryDrawing(Geometry*) override {}
    void removeGeometryDrawing(Geometry*) override {}
    void addVectorDataDrawing(VectorData*) override {}
    void removeVectorDataDrawing(VectorData*) override {}
    void refreshGeometryCollectionDrawing() override {}
    bool isSimulationVisible() const override { return false; }
    void hideSimulation() override {}

    // Owns the drawings; operationDrawing() lends out plain pointers that last as long as the
    // scene.
    std::vector<std::unique_ptr<Shown>> drawings;
};

using CheckableOperations = ProjectListTest;

TEST_F(CheckableOperations, FillCheckAndRefresh)
{
    ListBoxCheckableOperation list;
    const std::vector<OperationBase*> ops = operations(0);
    list.setPartChecked(project.part(0), {ops[0], ops[2]});
    ASSERT_EQ(list.count(), static_cast<int>(ops.size()));
    // Filling leaves the last row current, unlike a list filled with kept items, where row 0 stays
    // current.
    EXPECT_EQ(list.currentRow(), list.count() - 1);
    EXPECT_EQ(list.item(1)->text(), "Lid 2");
    EXPECT_EQ(list.operationAt(2), ops[2]);
    // Rows outside the list on either side give null, so a caller can pass currentRow() even when
    // it is -1.
    EXPECT_EQ(list.operationAt(-1), nullptr);
    EXPECT_EQ(list.operationAt(list.count()), nullptr);
    std::vector<OperationBase*> checked;
    // The return value tells whether any row is checked; the operations themselves go into the
    // vector.
    EXPECT_TRUE(list.checkedOperations(checked));
    EXPECT_EQ(checked, (std::vector<OperationBase*>{ops[0], ops[2]}));

    // A new operation appears unchecked; the checked ones stay checked.
    OperationBase* added = project.part(0)->addOperation(OperationBase::kGeometry, nullptr);
    list.refresh();
    ASSERT_EQ(list.count(), static_cast<int>(ops.size()) + 1);
    // Emptied before each further call, so the test does not depend on whether the list clears the
    // vector itself.
    checked.clear();
    list.checkedOperations(checked);
    EXPECT_EQ(checked, (std::vector<OperationBase*>{ops[0], ops[2]}));
    EXPECT_EQ(list.operationAt(list.count() - 1), added);

    list.uncheckAll();
    checked.clear();
    EXPECT_FALSE(list.checkedOperations(checked));
    EXPECT_TRUE(checked.empty());
}

TEST_F(CheckableOperations, IconsFollowTheChecks)
{
    ListBoxCheckableOperation list;
    list.setPart(project.part(0));
    ProjectItemIcons icons;
    // QIcon has no comparison by look, so both icons are drawn at 16 pixels and their images
    // compared.
    const auto iconKey = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const OperationBase* first = list.operationAt(0);
    EXPECT_EQ(iconKey(list.item(0)->icon()), iconKey(icons.inactiveIcon(first)));
    list.setItemChecked(list.item(0), true);
    EXPECT_EQ(iconKey(list.item(0)->icon()), iconKey(icons.icon(first)));
    list.checkAll(); // several at once
    for (int row = 0; row < list.count(); ++row)
        EXPECT_EQ(iconKey(list.item(row)->icon()), iconKey(icons.icon(list.operationAt(row)))) << row;
    list.uncheckAll();
    EXPECT_EQ(iconKey(list.item(1)->icon()), iconKey(icons.inactiveIcon(list.operationAt(1))));
}

TEST_F(CheckableOperations, ChecksFollowTheScene)
{
    ListBoxCheckableOperation list;
    const VisibilityScene scene({true, false}); // fewer drawings than operations
    // Each row takes its check from the drawing with the same index: row 0 is visible and checked,
    // row 1 hidden and unchecked. Row 2 has no drawing and stays unchecked.
    list.setScene(project.part(1), &scene);
    ASSERT_GE(list.count(), 3);
    EXPECT_TRUE(ListBoxCheckable::isItemChecked(list.item(0)));
    EXPECT_FALSE(ListBoxCheckable::isItemChecked(list.item(1)));
    EXPECT_FALSE(ListBoxCheckable::isItemChecked(list.item(2)));
}

using ProjectItemLists = ProjectListTest;

TEST_F(ProjectItemLists, KeptItemsSurviveRemovalAndComeBack)
{
    ListBoxProjectItem list;
    const std::vector<OperationBase*> ops = operations(0);
    // The last argument marks the item as kept: the list holds on to it when its row is removed,
    // so restoreKeptItems() can put it back.
    for (OperationBase* op : ops)
        list.addItem(op, {}, true);
    EXPECT_EQ(list.currentRow(), 0) << "kept items leave row 0 current";
    // removeRow() may only take a kept item out of the rows, not delete it. Otherwise this pointer
    // would dangle in the isKept() call and in the comparison after the restore.
    QListWidgetItem* second = list.item(1);
    list.removeRow(1);
    EXPECT_TRUE(list.isKept(second));
    list.removeAllExcept(ops[0]);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Lid 1"}));
    list.restoreKeptItems();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Lid 1", "Lid 2", "Lid 3"}));
    EXPECT_EQ(list.item(1), second) << "the same item is back";

    // An item added without keep is deleted by the restore and goes to the end.
    list.addItem(operations(1)[0], {}, false);
    // The three restored rows come first, which puts the new one at index 3. Unlike a kept item it
    // becomes current.
    EXPECT_EQ(list.currentRow(), 3);
    EXPECT_EQ(list.currentProjectItem(), operations(1)[0]);
    list.restoreKeptItems();
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.projectItemAt(-1), nullptr);

    // Committing makes the present rows the new starting state.
    list.removeRow(0);
    list.commitItems();
    // Null may be asked about and counts as not kept.
    EXPECT_FALSE(list.isKept(nullptr));
    // This takes out Lid 2, which the restore brings back. Lid 1 was removed before the commit and
    // so stays away.
    list.removeRow(0);
    list.restoreKeptItems();
    EXPECT_EQ(texts(list), (std::vector<std::string>{"Lid 2", "Lid 3"}));
    std::vector<ProjectItem*> items;
    list.projectItems(items);
    EXPECT_EQ(items, (std::vector<ProjectItem*>{ops[1], ops[2]}));
    EXPECT_TRUE(list.item(0)->flags() & Qt::ItemIsEditable);
}

using ChainLists = ProjectListTest;

TEST_F(ChainLists, TextsAndMovesBetweenLists)
{
    ListBoxChainOperation free;
    ListBoxChainOperation chain;
    std::vector<OperationBase*> all = operations(0);
    const std::vector<OperationBase*> base = operations(1);
    all.insert(all.end(), base.begin(), base.end());
    free.setOperations(&all);
    free.setOperations(nullptr); // no list: unchanged
    ASSERT_EQ(free.count(), 6);
    // The list can mix operations of several parts, so the text puts the part in front. Row 3 is
    // the first one after the three of Lid.
    EXPECT_EQ(free.item(3)->text(), "(Base) -> Base 1");
    EXPECT_EQ(free.currentRow(), 0);
    EXPECT_EQ(free.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Describes one move: the row made current before it, the row expected to be current in the
    // source list after it, and the operation that should arrive.
    struct Move {
        const char* name;
        int currentRow;
        int freeRowAfter;
        OperationBase* moved;
    };
    // The moves build on each other, so their order matters. Of six rows, row 5 goes first, then
    // 1, then 0. Each time the rows before the taken one keep their index, so the positions still
    // match those in all, and all[2], all[3] and all[4] remain.
    const Move moves[] = {
        {"from the last row the new last row is current", 5, 4, all[5]},
        {"from the middle the row index stays", 1, 1, all[1]},
        {"from the first row", 0, 0, all[0]},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        free.setCurrentRow(m.currentRow);
        free.moveCurrentTo(chain);
        EXPECT_EQ(free.currentRow(), m.freeRowAfter);
        EXPECT_EQ(chain.currentOperation(), m.moved);
        // A moved operation goes to the end of the target list and becomes current there.
        EXPECT_EQ(chain.currentRow(), chain.count() - 1);
    }
    EXPECT_EQ(free.count(), 3);

    ListBoxChainOperation single;
    // all[2] is still in the free list too; the same operation may stand in more than one list.
    std::vector<OperationBase*> one{all[2]};
    single.setOperations(&one);
    single.moveCurrentTo(chain);
    EXPECT_EQ(single.count(), 0);
    EXPECT_EQ(single.currentOperation(), nullptr);
    single.moveCurrentTo(chain); // nothing current: nothing moves
    EXPECT_EQ(chain.count(), 4);

    // The chain now holds all[5], all[1], all[0] and all[2]. The last three belong to Lid, so only
    // Base 3 is left.
    chain.removeOperationsOfPart(project.part(0));
    ASSERT_EQ(chain.count(), 1);
    EXPECT_EQ(chain.operationAt(0), all[5]);
}

TEST_F(ChainLists, SortLikeAnotherOrder)
{
    ListBoxChainOperation list;
    const std::vector<OperationBase*> ops = operations(0);
    const std::vector<OperationBase*> other = operations(1);
    // The starting order is Base 1, Lid 3, Lid 1, Lid 2. Base 1 is missing from the wanted order,
    // so the sort has to take it from the front to the end: Lid 1, Lid 2, Lid 3, Base 1.
    std::vector<OperationBase*> shown{other[0], ops[2], ops[0], ops[1]};
    list.setOperations(&shown);
    list.setCurrentRow(2);                             // ops[0]
    list.sortLike({ops[0], ops[1], other[2], ops[2]}); // other[2] is not in the list
    // The current item thus moves from row 2 to row 0, and the selection has to follow the item,
    // not the index.
    EXPECT_EQ(list.operationAt(0), ops[0]);
    EXPECT_EQ(list.operationAt(1), ops[1]);
    EXPECT_EQ(list.operationAt(2), ops[2]);
    EXPECT_EQ(list.operationAt(3), other[0]) << "unlisted rows end up behind";
    EXPECT_EQ(list.currentOperation(), ops[0]) << "the current item stays current";
}

TEST_F(ProjectListTest, Screenshot)
{
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    auto* checkable = new ListBoxCheckableOperation;
    checkable->setPartChecked(project.part(0), {operations(0)[1]});
    layout->addWidget(checkable);
    auto* free = new ListBoxChainOperation;
    auto* chain = new ListBoxChainOperation;
    std::vector<OperationBase*> all = operations(0);
    const std::vector<OperationBase*> base = operations(1);
    all.insert(all.end(), base.begin(), base.end());
    free->setOperations(&all);
    // Row 0 is current both times, as the index stays after a move, so Lid 1 and then Lid 2 reach
    // the chain.
    free->moveCurrentTo(*chain);
    free->moveCurrentTo(*chain);
    layout->addWidget(free);
    layout->addWidget(chain);
    // The casts give the braced list one element type; the two list classes differ, so it could
    // not be deduced from the plain pointers.
    for (QWidget* w : {static_cast<QWidget*>(checkable), static_cast<QWidget*>(free), static_cast<QWidget*>(chain)})
        w->setFixedSize(170, 130);
    EXPECT_TRUE(test::showsItsContent(panel, test::saveScreenshot(panel, "project_item_lists"), {}));
}

} // namespace
} // namespace kelvora
