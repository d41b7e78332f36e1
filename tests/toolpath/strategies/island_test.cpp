// Islands: merging of chain boxes, nesting, assignment and the island-by-island order.

#include "toolpath/strategies/grid/island.h"

#include "toolpath/strategies/tc_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kelvora::toolpath {
namespace {

// Chains owned by the test, each a line over the cells of a box.
struct Chains {
    // The two movements sit at opposite corners, enough for the chain's cells to span the whole
    // box. The returned pointer stays good while more chains are added, since a growing vector
    // moves the unique_ptrs and not the chains.
    TCChain* add(const GridIndexBox& box)
    {
        auto chain = std::make_unique<TCChain>(nullptr);
        chain->appendMovement(TCMovement(box.minRow, box.minColumn, 0.0, 0.0, 0.0));
        chain->appendMovement(TCMovement(box.maxRow, box.maxColumn, 1.0, 1.0, 0.0));
        owned.push_back(std::move(chain));
        return owned.back().get();
    }
    // Islands and sequences in the tests only point at these chains, so each test declares its
    // Chains first: it is then destroyed last.
    std::vector<std::unique_ptr<TCChain>> owned;
};

// Corners are inclusive cell indices, row before column, so boxes ending and starting at row 3
// share that row.
GridIndexBox box(int r0, int c0, int r1, int c1)
{
    return {r0, c0, r1, c1};
}

// The root serves as container only: addBox merges a box into the children it reaches or adds a
// child, so the child count is the number of islands.
int islandsFor(int mergeDistance, const std::vector<GridIndexBox>& boxes)
{
    TCIsland root(mergeDistance);
    for (const GridIndexBox& b : boxes)
        root.addBox(b);
    return root.childCount();
}

TEST(TCIsland, BoxesMergeWithinTheMergeDistance)
{
    struct Case {
        const char* name;
        int mergeDistance;
        std::vector<GridIndexBox> boxes;
        // The gap is the difference of the facing indices, not the number of empty cells between
        // them: columns 3 and 5 are 2 apart and merge at distance 2, columns 3 and 6 do not. At
        // distance 0 boxes must share a cell, so columns 3 and 4 stay apart.
        int islands;
    } cases[] = {
        {"gap equal to the distance", 2, {box(0, 0, 3, 3), box(0, 5, 3, 8)}, 1},
        {"gap one more", 2, {box(0, 0, 3, 3), box(0, 6, 3, 8)}, 2},
        {"distance 0, side by side", 0, {box(0, 0, 3, 3), box(0, 4, 3, 8)}, 2},
        {"distance 0, diagonal touch", 0, {box(0, 0, 3, 3), box(4, 4, 6, 6)}, 2},
        {"distance 0, overlapping", 0, {box(0, 0, 3, 3), box(3, 3, 6, 6)}, 1},
        {"bridge joins the first and absorbs the second", 1, {box(0, 0, 2, 2), box(0, 10, 2, 12), box(0, 3, 2, 9)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(islandsFor(c.mergeDistance, c.boxes), c.islands);
    }
    // The count alone would not show that the box grew. Columns 3 to 9 lie 1 from column 2, and
    // the joined box 0 to 9 then lies 1 from column 10, so the result must span 0 to 12.
    TCIsland root(1);
    root.addBox(box(0, 0, 2, 2));
    root.addBox(box(0, 10, 2, 12));
    root.addBox(box(0, 3, 2, 9));
    const GridIndexBox& joined = static_cast<TCIsland*>(root.firstChild())->box();
    EXPECT_EQ(joined.minColumn, 0);
    EXPECT_EQ(joined.maxColumn, 12);
}

TEST(TCIsland, NestingCopyingAndRefusal)
{
    TCIsland tree(1);
    for (const GridIndexBox& b : {box(0, 0, 10, 10), box(20, 20, 30, 30)}) {
        auto top = std::make_unique<TCIsland>(1);
        top->setBox(b);
        EXPECT_TRUE(tree.insertNested(std::move(top), 0));
    }
    auto inner = std::make_unique<TCIsland>(1);
    inner->setBox(box(2, 2, 4, 4));
    // Depth 1 asks for a parent among the top islands; rows and columns 2 to 4 overlap only the
    // first, so the new island lands there at level 2.
    EXPECT_TRUE(tree.insertNested(std::move(inner), 1));
    TCIsland* first = static_cast<TCIsland*>(tree.firstChild());
    EXPECT_EQ(first->level(), 1);
    ASSERT_EQ(first->childCount(), 1);
    EXPECT_EQ(static_cast<TCIsland*>(first->firstChild())->level(), 2);

    // No island of depth 2 overlaps: refused, the tree unchanged (the island is freed; the
    // sanitizer build would report a leak otherwise).
    auto far = std::make_unique<TCIsland>(1);
    far->setBox(box(22, 22, 24, 24));
    EXPECT_FALSE(tree.insertNested(std::move(far), 2));
    // The refused box lies within the second top island, which must not take it as a substitute
    // parent at the wrong depth.
    EXPECT_EQ(static_cast<TCIsland*>(tree.lastChild())->childCount(), 0);

    TCIsland copy;
    copy.copyFrom(tree);
    ASSERT_EQ(copy.childCount(), 2);
    EXPECT_EQ(static_cast<TCIsland*>(copy.firstChild())->childCount(), 1);
    EXPECT_EQ(copy.mergeDistance(), 1);
}

TEST(TCIsland, AssignmentPrefersTheEarlierOfOverlappingIslands)
{
    Chains chains;
    TCIsland root(0);
    auto* a = new TCIsland(0);
    a->setBox(box(0, 0, 10, 10));
    auto* b = new TCIsland(0);
    b->setBox(box(5, 5, 15, 15));
    root.append(a);
    root.append(b);
    // Cells 6 to 12 overlap both islands, and a wins because it was appended first. Cells 12 to 14
    // lie past a's last index 10 and leave only b.
    TCChain* both = chains.add(box(6, 6, 12, 12));
    TCChain* onlyB = chains.add(box(12, 12, 14, 14));
    TCChain* none = chains.add(box(40, 40, 41, 41));
    EXPECT_TRUE(root.assignChain(both));
    EXPECT_TRUE(root.assignChain(onlyB));
    EXPECT_FALSE(root.assignChain(none));
    EXPECT_EQ(a->chains().firstChild(), both);
    EXPECT_EQ(b->chains().firstChild(), onlyB);
    EXPECT_EQ(root.chainCountDeep(), 2);

    data::TreeComposite collected;
    // The root still owns the islands; a second owner would free them twice.
    collected.setOwnsChildren(false);
    collected.clearAdoptChildren();
    root.collectIslands(collected, false);
    EXPECT_EQ(collected.childCount(), 2);
    collected.clear();
}

// The chains of a layer alternate between two separated areas; grouped, every chain of the
// first area comes before every chain of the second, each area in its former order.
TEST(GroupChainsByIsland, MachinesIslandsOneAfterTheOther)
{
    Chains chains;
    data::TreeComposite sequence;
    sequence.setOwnsChildren(false);
    sequence.clearAdoptChildren();
    std::vector<TCChain*> left;
    std::vector<TCChain*> right;
    for (int i = 0; i < 4; ++i) {
        // Neighbouring rows differ by 1 and so merge at distance 1, while columns 5 and 20 keep
        // the two areas apart.
        left.push_back(chains.add(box(i, 0, i, 5)));
        right.push_back(chains.add(box(i, 20, i, 25)));
        sequence.append(left.back());
        sequence.append(right.back());
    }
    EXPECT_EQ(groupChainsByIsland(sequence, 1), 2);
    std::vector<TCChain*> expected = left;
    expected.insert(expected.end(), right.begin(), right.end());
    std::vector<TCChain*> order;
    for (data::TreeComponent* c : sequence.children())
        order.push_back(static_cast<TCChain*>(c));
    EXPECT_EQ(order, expected);
    sequence.clear();
}

// An empty chain has no cell box and so no island; it used to drop out of the sequence.
TEST(GroupChainsByIsland, ChainWithoutIslandIsAppendedNotLost)
{
    Chains chains;
    data::TreeComposite sequence;
    sequence.setOwnsChildren(false);
    sequence.clearAdoptChildren();
    TCChain* a = chains.add(box(0, 0, 2, 2));
    auto emptyChain = std::make_unique<TCChain>(nullptr);
    TCChain* b = chains.add(box(0, 30, 2, 32));
    sequence.append(a);
    sequence.append(emptyChain.get());
    sequence.append(b);
    // The result counts islands, not chains: two here, though three chains remain in the sequence.
    EXPECT_EQ(groupChainsByIsland(sequence, 1), 2);
    ASSERT_EQ(sequence.childCount(), 3);
    EXPECT_EQ(sequence.lastChild(), emptyChain.get());
    // emptyChain is declared after the sequence and so destroyed before it; clearing drops the
    // pointer first.
    sequence.clear();
}

} // namespace
} // namespace kelvora::toolpath
