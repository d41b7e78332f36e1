/*
 * Checks the containment tree that CurveNesting builds over a CurveList, and what is derived from
 * it: region kinds, point lookup, groups, directions and machining order. The tests add curves,
 * call calculate() and only then query regions, whose indices follow the order of the curves in
 * the list. The nesting works on the caller's list through a pointer, so the list must outlive it.
 * orientRegions and orderForMachining change the source curves or their order in place, and the
 * pointers returned by curves.add are used to observe that.
 */
#include "vector/curve_nesting.h"

#include "vector/curve_list.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

namespace kelvora {

namespace {

// Counter-clockwise square from (x0, y0) with side s, starting at its top-right corner.
std::unique_ptr<Polyline> nestingSquare(double x0, double y0, double s)
{
    auto c = std::make_unique<Polyline>();
    // For (0, 0) and side 10 the points run (10, 10), (0, 10), (0, 0), (10, 0). Index 2 is the
    // lower left corner, and the rotateStart(2) calls below depend on this order.
    c->addPoint(x0 + s, y0 + s, 0);
    c->addPoint(x0, y0 + s, 0);
    c->addPoint(x0, y0, 0);
    c->addPoint(x0 + s, y0, 0);
    c->setClosed(true);
    return c;
}

std::unique_ptr<Polyline> nestingLine(double x0, double y0, double x1, double y1)
{
    auto c = std::make_unique<Polyline>();
    c->addPoint(x0, y0, 0);
    c->addPoint(x1, y1, 0);
    return c;
}

// Returns a copy, so the value does not change when the curve is rotated later. The curve must
// have at least one point, as the pointer is dereferenced unchecked.
Point3D first(const Polyline* c)
{
    return *c->firstPoint();
}

} // namespace

TEST(CurveNesting, ThreeNestedSquaresAlternateKinds)
{
    CurveList curves;
    Polyline* a = curves.add(nestingSquare(0, 0, 30));
    Polyline* b = curves.add(nestingSquare(5, 5, 20));
    Polyline* c = curves.add(nestingSquare(10, 10, 10));
    CurveNesting nesting(&curves, false);
    ASSERT_TRUE(nesting.calculate());
    ASSERT_EQ(nesting.regionCount(), 3);
    // The kind follows from the depth: the outermost is Outer, the hole in it Island, and the
    // solid part inside that hole NestedOuter.
    EXPECT_EQ(nesting.region(0)->kind(), CurveRegion::Outer);
    EXPECT_EQ(nesting.region(1)->kind(), CurveRegion::Island);
    EXPECT_EQ(nesting.region(2)->kind(), CurveRegion::NestedOuter);
    // Only direct containment is left.
    EXPECT_EQ(nesting.region(0)->children(), std::vector<CurveRegion*>{nesting.region(1)});
    EXPECT_EQ(nesting.region(1)->children(), std::vector<CurveRegion*>{nesting.region(2)});
    ASSERT_EQ(nesting.topRegions().size(), 1u);
    EXPECT_EQ(nesting.topRegions()[0]->curve(), a);
    EXPECT_TRUE(nesting.hasNestedCurves());

    // The innermost region around a point decides. (15, 15) lies in all three squares and gives
    // region 2. (7, 7) lies in the first two, and the inner of these is an island, so the answer
    // is null. (2, 2) lies in the first square alone.
    EXPECT_EQ(nesting.regionAt(15, 15), nesting.region(2));
    EXPECT_EQ(nesting.regionAt(7, 7), nullptr);
    EXPECT_EQ(nesting.regionAt(2, 2), nesting.region(0));
    EXPECT_FALSE(nesting.containsPoint(40, 40));

    // Numbering has to come before the levels are written to mark slot 0. Levels count from 1 at
    // the outermost curve, and the level-based calculations further down read them back.
    nesting.numberRegions();
    nesting.setCurveLevels(0);
    EXPECT_EQ(a->mark(0), 1);
    EXPECT_EQ(b->mark(0), 2);
    EXPECT_EQ(c->mark(0), 3);

    b->computeIds(7);
    EXPECT_TRUE(nesting.hasIslandWithHash(b->curveId()));
    EXPECT_FALSE(nesting.hasIslandWithHash(c->curveId() + 1));

    // The levels written above lead the linking by levels to the same tree.
    CurveNesting byLevel(&curves, false);
    ASSERT_TRUE(byLevel.calculate(nullptr, true, true));
    EXPECT_EQ(byLevel.region(2)->kind(), CurveRegion::NestedOuter);
    CurveNesting nearLevels(&curves, false);
    ASSERT_TRUE(nearLevels.calculate(nullptr, true, false));
    // One child means that the innermost square hangs below the island and is not linked to the
    // outermost square as well.
    EXPECT_EQ(nearLevels.region(0)->children().size(), 1u);
    EXPECT_EQ(nearLevels.region(2)->kind(), CurveRegion::NestedOuter);
}

TEST(CurveNesting, PairsAndEmptyLists)
{
    struct Case {
        const char* name;
        // A function instead of a stored vector: unique_ptr can't be copied out of an initializer
        // list, so the curves are made when the case runs.
        std::vector<std::unique_ptr<Polyline>> (*make)();
        int top;
        bool nested;
    };
    const Case cases[] = {
        {"identical curves: the first is the parent",
         [] {
             std::vector<std::unique_ptr<Polyline>> v;
             v.push_back(nestingSquare(0, 0, 10));
             v.push_back(nestingSquare(0, 0, 10));
             return v;
         },
         1, true},
        {"separate squares",
         [] {
             std::vector<std::unique_ptr<Polyline>> v;
             v.push_back(nestingSquare(0, 0, 10));
             v.push_back(nestingSquare(20, 0, 10));
             return v;
         },
         2, false},
        {"empty list", [] { return std::vector<std::unique_ptr<Polyline>>{}; }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveList curves;
        for (auto& p : c.make())
            curves.add(std::move(p));
        CurveNesting nesting(&curves, false);
        // An empty list is no error: calculate succeeds and leaves no top regions.
        ASSERT_TRUE(nesting.calculate());
        EXPECT_EQ(static_cast<int>(nesting.topRegions().size()), c.top);
        EXPECT_EQ(nesting.hasNestedCurves(), c.nested);
        if (c.nested) {
            EXPECT_EQ(nesting.region(0)->kind(), CurveRegion::Outer);
            EXPECT_EQ(nesting.region(1)->kind(), CurveRegion::Island);
            // Two equal squares could each claim to contain the other. The earlier one wins and
            // the later one gets a single parent, so the tree has no cycle.
            EXPECT_TRUE(nesting.region(1)->parents().size() == 1);
        }
    }
}

TEST(CurveNesting, GroupsAndOrientations)
{
    CurveList curves;
    curves.add(nestingSquare(0, 0, 30));
    Polyline* island = curves.add(nestingSquare(10, 10, 5));
    curves.add(nestingSquare(50, 0, 10));
    curves.add(nestingLine(100, 0, 110, 0));
    CurveNesting nesting(&curves, false);
    ASSERT_TRUE(nesting.calculate());
    CurveGroups groups;
    nesting.groupCurves(groups, true, true, true);
    // The three closed curves share the first group, with the island right after its outer square;
    // the open line goes into a group of its own.
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0]->size(), 3);
    EXPECT_TRUE((*groups[0])[0]->isCounterClockwise());
    // The island is clockwise in the group while its source, checked below, is still
    // counter-clockwise, so the group works on a copy.
    EXPECT_FALSE((*groups[0])[1]->isCounterClockwise());
    EXPECT_EQ((*groups[0])[1]->mark(0), 2);
    EXPECT_EQ(groups[1]->size(), 1);
    EXPECT_FALSE((*groups[1])[0]->isClosed());

    // The source curves are turned only by orientRegions.
    EXPECT_TRUE(island->isCounterClockwise());
    nesting.orientRegions();
    EXPECT_FALSE(island->isCounterClockwise());

    std::vector<Polyline*> top;
    nesting.topCurves(top);
    // The two separate squares and the open line lie in nothing and count as top curves; the
    // island does not.
    EXPECT_EQ(top.size(), 3u);
}

TEST(CurveNestingOrder, IslandStartsNearItsOuterCurveAndTheOuterNearTheIsland)
{
    CurveList curves;
    Polyline* outer = curves.add(nestingSquare(0, 0, 10));
    // nestingSquare begins at the top right, which is the very start expected below. Without this
    // rotation the check would pass even if the ordering moved no start.
    outer->rotateStart(2); // starts at (0, 0)
    Polyline* island = curves.add(nestingSquare(6, 6, 3));
    island->rotateStart(2); // starts at (6, 6)
    CurveNesting nesting(&curves, false);
    ASSERT_TRUE(nesting.calculate());
    // Corner (9, 9) of the island is 1 away from the outer square's sides while (6, 6) is 4 away,
    // so the island starts at (9, 9). The outer square then starts at its corner nearest to that,
    // (10, 10).
    nesting.orderForMachining(false, false, false, true, false);
    EXPECT_EQ(first(island), Point3D(9, 9, 0));
    EXPECT_EQ(first(outer), Point3D(10, 10, 0));
    EXPECT_EQ(curves[0], outer);
    EXPECT_EQ(curves[1], island);

    // deepestFirst machines the island before its outer curve.
    CurveNesting deepest(&curves, false);
    // The earlier run rotated and may reorder the curves, so a new nesting is calculated from the
    // list as it is now.
    ASSERT_TRUE(deepest.calculate());
    deepest.orderForMachining(true, false, true, true, false);
    EXPECT_EQ(curves[0], island);
    EXPECT_EQ(curves[1], outer);
    EXPECT_FALSE(island->isCounterClockwise());
    EXPECT_TRUE(outer->isCounterClockwise());
}

TEST(CurveNestingOrder, SeparateSquaresAreChainedFromTheLeftmost)
{
    CurveList curves;
    Polyline* right = curves.add(nestingSquare(10, 0, 2));
    Polyline* left = curves.add(nestingSquare(0, 0, 2));
    Polyline* middle = curves.add(nestingSquare(5, 0, 2));
    CurveNesting nesting(&curves, false);
    ASSERT_TRUE(nesting.calculate());
    // The squares were added out of order. From the leftmost, the middle one is entered at (5, 0),
    // 3 away from (2, 0). A closed curve ends where it starts, so the way goes on from (5, 0) to
    // (10, 0).
    nesting.orderForMachining(false, false, false, true, false);
    ASSERT_EQ(curves.size(), 3);
    EXPECT_EQ(curves[0], left);
    EXPECT_EQ(curves[1], middle);
    EXPECT_EQ(curves[2], right);
    EXPECT_EQ(first(middle), Point3D(5, 0, 0));
    EXPECT_EQ(first(right), Point3D(10, 0, 0));
    // The first square ends (closed: starts) next to the second's start.
    EXPECT_EQ(first(left), Point3D(2, 0, 0));
}

TEST(CurveNestingOrder, OpenChildIsReversedOnlyWhenAllowed)
{
    for (const bool allowReverse : {false, true}) {
        SCOPED_TRACE(allowReverse);
        CurveList curves;
        curves.add(nestingSquare(0, 0, 10));
        // The far end is 0.5 from the square's side x = 10 and the near end 5 from any side, so
        // starting at (9.5, 5) is better but requires turning the line round.
        Polyline* open = curves.add(nestingLine(5, 5, 9.5, 5));
        CurveNesting nesting(&curves, false);
        ASSERT_TRUE(nesting.calculate());
        ASSERT_EQ(nesting.region(1)->parents().size(), 1u);
        nesting.orderForMachining(false, allowReverse, false, true, false);
        EXPECT_EQ(first(open), allowReverse ? Point3D(9.5, 5, 0) : Point3D(5, 5, 0));
    }
}

TEST(CurveNestingOrder, SingleCurveSourceIsLeftAlone)
{
    CurveList curves;
    Polyline* only = curves.add(nestingSquare(0, 0, 10));
    CurveNesting nesting(&curves, false);
    ASSERT_TRUE(nesting.calculate());
    // With a single curve there is nothing to order, so start and direction stay as nestingSquare
    // made them, whatever the flags ask for.
    nesting.orderForMachining(false, true, true, false, false);
    EXPECT_EQ(first(only), Point3D(10, 10, 0));
    EXPECT_TRUE(only->isCounterClockwise());
}

} // namespace kelvora
