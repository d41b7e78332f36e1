#include "views/edit/curve_support_pick.h"

#include "model/dogbones.h"
#include "model/profiling_tabs.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

Polyline curveOf(std::vector<Point2D> points, bool closed)
{
    Polyline c;
    for (const Point2D& p : points)
        c.addPoint(p, 0.0);
    c.setClosed(closed);
    return c;
}

// The part holds its curves moved by (100, 50): a click is measured against the moved curve.
Matrix4x4 shifted()
{
    Matrix4x4 m;
    m.setRow(3, {100.0, 50.0, 0.0});
    return m;
}

TEST(CurveSupportPick, ASpotIsTheNearestPointOfTheNearestPlacedSegment)
{
    Polyline square = curveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Polyline open = curveOf({{20, 0}, {30, 0}}, false);
    const std::vector<Polyline*> curves{&square, &open};
    struct Case {
        const char* name;
        Point2D at;
        const Polyline* curve;
        int segment;
        double fraction;
    };
    const Case cases[] = {
        {"bottom edge, a quarter along", {102.5, 49.5}, &square, 0, 0.25},
        {"closing edge of the square", {99.5, 54.0}, &square, 3, 0.6},
        {"a corner belongs to the segment that starts there", {110.0, 50.0}, &square, 1, 0.0},
        {"the open curve's end", {130.5, 50.0}, &open, 0, 0.999999},
        {"beyond the tolerance", {105.0, 45.0}, nullptr, -1, 0.0},
        {"the unplaced position is not where the curve is", {5.0, 0.0}, nullptr, -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveSpot spot = nearestCurveSpot(curves, shifted(), c.at, 1.0);
        EXPECT_EQ(spot.curve, c.curve);
        EXPECT_EQ(spot.segment, c.segment);
        EXPECT_NEAR(spot.fraction, c.fraction, 1e-9);
    }
}

TEST(CurveSupportPick, CornersAreThoseOfClosedCurvesOnly)
{
    Polyline square = curveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Polyline open = curveOf({{20, 0}, {30, 0}, {30, 10}}, false);
    const std::vector<Polyline*> curves{&square, &open};
    EXPECT_EQ(nearestCorner(curves, shifted(), {110.4, 60.3}, 1.0).corner, 2);
    EXPECT_EQ(nearestCorner(curves, shifted(), {110.4, 60.3}, 1.0).curve, &square);
    // The open curve's bend is no corner a dog-bone can relieve.
    EXPECT_EQ(nearestCorner(curves, shifted(), {130.0, 50.0}, 1.0).curve, nullptr);
    EXPECT_EQ(nearestCorner(curves, shifted(), {105.0, 55.0}, 1.0).curve, nullptr);
}

TEST(CurveSupportPick, TheFirstRecordInListOrderWithinTheToleranceSquareIsFound)
{
    std::vector<TabRecord> tabs(3);
    tabs[0].position = {0, 0};
    tabs[1].position = {5, 0};
    tabs[2].position = {5.5, 0};
    std::vector<DogboneRecord> bones(3);
    bones[0].corner = {0, 0};
    bones[1].corner = {10, 0};
    bones[2].corner = {10.4, 0};
    struct Case {
        const char* name;
        Point2D at;
        int tab;
        int bone;
    };
    const Case cases[] = {
        // Nearer to the third tab, but the second comes first in the list.
        {"two within the square: the first in list order", {5.3, 0.1}, 1, -1},
        {"two bones within the square: the first in list order", {10.3, 0.0}, -1, 1},
        // 1.27 away, outside a circle of radius 1 but inside the square.
        {"the square's corner counts", {0.9, 0.9}, 0, 0},
        {"just beyond the square's side", {1.01, 0.0}, -1, -1},
        {"nothing near", {2.5, 3.0}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firstTabAt(tabs, c.at, 1.0), c.tab);
        EXPECT_EQ(firstDogboneAt(bones, c.at, 1.0), c.bone);
    }
    EXPECT_EQ(firstTabAt({}, {0.0, 0.0}, 1.0), -1);
}

TEST(CurveSupportPick, ANewTabIsAppendedOnlyWithAComputedPointAndOnlyOnce)
{
    Polyline square = curveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    struct Case {
        const char* name;
        CurveSpot spot;
        bool appended;
    };
    const Case cases[] = {
        {"a spot on the closing edge", {&square, 3, 0.5}, true},
        {"no curve", {nullptr, 0, 0.5}, false},
        {"a segment the curve does not have", {&square, 4, 0.5}, false},
        {"a negative segment", {&square, -1, 0.5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TabRecord> tabs;
        EXPECT_EQ(appendNewTab(tabs, c.spot, shifted()), c.appended);
        ASSERT_EQ(tabs.size(), c.appended ? 1u : 0u);
        if (c.appended) {
            // Half along (0,10)-(0,0), moved by (100, 50).
            EXPECT_NEAR(tabs[0].position.x, 100.0, 1e-12);
            EXPECT_NEAR(tabs[0].position.y, 55.0, 1e-12);
            EXPECT_FALSE(appendNewTab(tabs, c.spot, shifted())) << "an equal tab is there already";
            EXPECT_EQ(tabs.size(), 1u);
        }
    }
}

} // namespace
} // namespace kelvora
