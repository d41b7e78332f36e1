// The toolpath tree: child lists, cursor walks over leaves and bottom nodes, removal of empty
// children and reversal.

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_movement.h"
#include "toolpath/strategies/toolpath_composite.h"

#include <gtest/gtest.h>

namespace kelvora::toolpath {
namespace {

// A leaf that counts its destruction, to see what a list deletes.
struct CountedLeaf : data::TreeComponent {
    explicit CountedLeaf(int* deaths) : deaths(deaths) {}
    ~CountedLeaf() override { ++*deaths; }
    // Points at a counter in the test, which must outlive the leaf because the destructor writes
    // to it.
    int* deaths;
};

// A bottom node of n movements at x = first, first + 1, ...
ToolpathComposite* bottom(int n, double first)
{
    // The node is returned without an owner, so each caller appends it to a parent or puts it in a
    // unique_ptr.
    auto* b = new ToolpathComposite();
    b->setRecursive(false);
    for (int i = 0; i < n; ++i)
        b->append(new TCMovement(0, i, first + i, 0, 0));
    return b;
}

std::vector<double> deepXs(data::TreeComposite& root, bool backwards = false)
{
    std::vector<double> xs;
    // The walk's position is kept in the root itself, so the loop only asks for the next leaf. The
    // cast below is unchecked: trees passed here may hold nothing but movements as leaves.
    for (auto* leaf = backwards ? root.lastDeep() : root.firstDeep(); leaf;
         leaf = backwards ? root.previousDeep() : root.nextDeep())
        xs.push_back(static_cast<TCMovement*>(leaf)->x());
    return xs;
}

TEST(TreeComposite, ListErasesAndDeletesOnlyWhatItOwns)
{
    int deaths = 0;
    {
        data::TreeComposite node;
        for (int i = 0; i < 4; ++i)
            node.append(new CountedLeaf(&deaths));
        // An empty range erases nothing, even though its iterator points at a real child.
        node.erase(node.begin(), node.begin());
        EXPECT_EQ(deaths, 0);
        node.eraseAt(std::next(node.begin()));
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(node.childCount(), 3);
        // The last child moved from index 3 to 2, so the index follows the current list.
        EXPECT_EQ(node.lastChild()->indexInParent(), 2);
    }
    // Leaving the scope destroys the node and its three remaining children: 1 + 3 = 4.
    EXPECT_EQ(deaths, 4);

    CountedLeaf detached(&deaths);
    EXPECT_EQ(detached.indexInParent(), -1);
    data::TreeComposite other;
    // Setting the parent does not insert the leaf into the parent's list, so it still has no index
    // there. The link is cleared again below because the parent, declared later, is destroyed
    // first.
    detached.setParent(&other);
    EXPECT_EQ(detached.indexInParent(), -1);
    detached.setParent(nullptr);

    deaths = 0;
    data::TreeComposite view;
    // The leaf added below lives on the stack, so the list may only forget its pointer; deleting
    // it would be undefined behaviour.
    view.setOwnsChildren(false);
    CountedLeaf a(&deaths);
    view.append(&a);
    view.clear();
    EXPECT_EQ(deaths, 0);
}

TEST(TreeComposite, SpliceOntoItsOwnPlaceChangesNothing)
{
    data::TreeComponentList list;
    list.setOwnsElements(false);
    data::TreeComponent a, b, c;
    for (auto* n : {&a, &b, &c})
        list.insert(list.end(), n);
    auto second = std::next(list.begin());
    // Moving an element before itself, and then before its own successor, both name the place it
    // already has, so the order must survive.
    list.splice(second, list, second);
    list.splice(std::next(second), list, second);
    std::vector<data::TreeComponent*> order(list.begin(), list.end());
    EXPECT_EQ(order, (std::vector<data::TreeComponent*>{&a, &b, &c}));
}

TEST(TreeComposite, DeepWalksVisitEveryLeafAndPassOverEmptyNodes)
{
    ToolpathComposite root;
    root.append(bottom(2, 0));
    root.append(bottom(0, 0));
    root.append(new ToolpathComposite()); // recursive and empty
    root.append(bottom(3, 10));
    EXPECT_EQ(root.leafCount(), 5);
    EXPECT_EQ(deepXs(root), (std::vector<double>{0, 1, 10, 11, 12}));
    EXPECT_EQ(deepXs(root, true), (std::vector<double>{12, 11, 10, 1, 0}));

    int bottoms = 0;
    for (auto* b = root.firstBottom(); b; b = root.nextBottom())
        ++bottoms;
    // The bottom node without movements is counted, but the empty recursive node is not, as it is
    // no bottom node. The leaf walks above pass over both.
    EXPECT_EQ(bottoms, 3);

    ToolpathComposite emptyChildren;
    emptyChildren.append(new ToolpathComposite());
    EXPECT_EQ(emptyChildren.leafCount(), 0);
}

TEST(TreeComposite, WalkEndsAtTheEndAndOnChange)
{
    std::unique_ptr<ToolpathComposite> b(bottom(2, 0));
    EXPECT_NE(b->first(), nullptr);
    EXPECT_NE(b->next(), nullptr);
    EXPECT_EQ(b->next(), nullptr);
    // Once past the last leaf the walk stays ended; asking again does not wrap round to the start.
    EXPECT_EQ(b->next(), nullptr);
    EXPECT_NE(b->first(), nullptr);
    // Changing the child list ends a walk in progress: a second leaf is still ahead, yet the next
    // call returns null.
    b->append(new TCMovement());
    EXPECT_EQ(b->next(), nullptr);
}

TEST(TreeComposite, RemoveEmptyChildrenEmptiesLayersWithoutMovements)
{
    ToolpathComposite root;
    auto* layer = new ToolpathComposite();
    layer->append(bottom(0, 0));
    layer->append(bottom(0, 0));
    root.append(layer);
    auto* kept = new ToolpathComposite();
    kept->append(bottom(1, 0));
    kept->append(bottom(0, 0));
    root.append(kept);
    // Removal has to work from the inside out: the first layer becomes empty only after its two
    // empty bottom nodes are gone, and then goes too. Its pointer must not be used afterwards.
    root.removeEmptyChildren();
    ASSERT_EQ(root.childCount(), 1);
    EXPECT_EQ(root.firstChild(), kept);
    EXPECT_EQ(kept->childCount(), 1);
}

TEST(TreeComposite, ReverseRecursive)
{
    ToolpathComposite root;
    root.append(bottom(2, 0));
    root.append(bottom(2, 10));
    // a recursive node reverses its own order whatever the arguments say
    root.reverseRecursive(false, true);
    EXPECT_EQ(deepXs(root), (std::vector<double>{10, 11, 0, 1}));
    root.reverseRecursive(true, false);
    // Starting from 10, 11, 0, 1, the bottom nodes swap places again and this time each also
    // reverses its movements, which gives 1, 0, 11, 10.
    EXPECT_EQ(deepXs(root), (std::vector<double>{1, 0, 11, 10}));

    std::unique_ptr<ToolpathComposite> b(bottom(3, 0));
    b->reverseRecursive(false, true);
    EXPECT_EQ(deepXs(*b), (std::vector<double>{0, 1, 2}));
}

TEST(TreeComposite, SetMarkOnlyOnRecursiveMarkableNodes)
{
    std::unique_ptr<ToolpathComposite> b(bottom(1, 0));
    b->setMarkable();
    b->setMark(true);
    // The node was made markable, but it is not recursive, so the mark is ignored.
    EXPECT_FALSE(b->mark());
    ToolpathComposite root;
    root.setMarkable();
    root.setMark(true);
    EXPECT_TRUE(root.mark());
}

TEST(TCMovement, InitialPositionIsRecordedOnce)
{
    TCMovement m(1, 2, 1.0, 2.0, 3.0);
    m.setXY(5.0, 6.0, false);
    m.setXY(7.0, 8.0, false);
    // The first setXY call fixes the initial position at (5, 6), not the constructor's (1, 2), and
    // the second call no longer changes it.
    EXPECT_EQ(m.initialPosition().x, 5.0);
    EXPECT_EQ(m.initialPosition().y, 6.0);
    EXPECT_TRUE(m.hasCalcFlags(CalcPlaced));
    m.addX(1.0);
    EXPECT_TRUE(m.isXYChanged());

    TCMovement copy = TCMovement::copyOf(m);
    EXPECT_TRUE(copy.hasCalcFlags(CalcCopy));
    TCMovement plain;
    plain.copyFrom(copy);
    // Copying carries the flags over except the copy flag itself, so a movement filled from a copy
    // is not taken for one.
    EXPECT_FALSE(plain.hasCalcFlags(CalcCopy));
    EXPECT_TRUE(plain.hasCalcFlags(CalcPlaced));

    TCMovement link(m, 9.0, CalcFullFeed);
    // The height comes from the argument, not from the source movement's z of 3.
    EXPECT_EQ(link.z(), 9.0);
    EXPECT_EQ(link.base().feedFactorByte(), 200);
    link.setRapidLink();
    EXPECT_TRUE(link.isNonCuttingLink());
}

} // namespace
} // namespace kelvora::toolpath
