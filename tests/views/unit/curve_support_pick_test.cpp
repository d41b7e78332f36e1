/*
 * Checks how a click is turned into a place on a curve, an existing tab or dogbone, or a corner
 * slot for a new dogbone. Curves are built in their own coordinates and placed by shifted(), while
 * clicks are given in placed coordinates. A CurveSpot names a curve, a segment and a fraction
 * along it, and appendNewTab() turns such a spot into a record at the placed point. Existing
 * records are found by list order, not by distance. Dogbone candidates are measured on placed
 * copies but must point back into the source curves.
 */
#include "views/edit/curve_support_pick.h"
#include "views/edit/dog_bone_candidate.h"

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"
#include "vector/polyline.h"
#include "vector/polyline_segment_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kelvora {
namespace {

// Segment i runs from point i to the next one. A closed curve has one more segment, from the last
// point back to point 0, so a square's segment 3 is (0,10)-(0,0).
Polyline supportCurveOf(std::vector<Point2D> points, bool closed)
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
    // Row 3 holds the translation, so points are multiplied as row vectors.
    Matrix4x4 m;
    m.setRow(3, {100.0, 50.0, 0.0});
    return m;
}

TEST(CurveSupportPick, ASpotIsTheNearestPointOfTheNearestPlacedSegment)
{
    Polyline square = supportCurveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    Polyline open = supportCurveOf({{20, 0}, {30, 0}}, false);
    const std::vector<Polyline*> curves{&square, &open};
    struct Case {
        const char* name;
        Point2D at;
        const Polyline* curve;
        int segment;
        double fraction;
    };
    // Subtract (100, 50) to check a case by hand. (102.5, 49.5) becomes (2.5, -0.5), which is 0.5
    // from the bottom edge and 2.5 / 10 = 0.25 along it. (99.5, 54) becomes (-0.5, 4), and the
    // closing edge runs downwards from y = 10, so the fraction is 6 / 10. At the end of an open
    // curve no next segment exists, and the fraction stops at 0.999999, short of 1.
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
        // The bound is tight enough to tell the capped 0.999999 from a full 1.
        EXPECT_NEAR(spot.fraction, c.fraction, 1e-9);
    }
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
    // A record matches when both |dx| and |dy| are within 1. At (5.3, 0.1) tab 1 is 0.3 away in x
    // and tab 2 only 0.2, yet tab 1 wins. At (1.01, 0) the x distance alone rules tab 0 out.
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
    Polyline square = supportCurveOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    struct Case {
        const char* name;
        CurveSpot spot;
        bool appended;
    };
    // The closed square has segments 0 to 3, so 4 is the first index past the end. A spot that
    // gives no point must leave the list as it was.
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
        // Stops the test on a wrong size, because the checks below read the first element.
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

DogboneSettings slotSize(double size)
{
    // A size of 0 leaves the settings without a slot size, and the candidate is then not limited
    // by leg length.
    DogboneSettings s;
    if (size > 0.0)
        s.setSlotSize(2, size, 5); // 9.5 .. 10.5 for 10 at right angles
    return s;
}

// Counter-clockwise: turning left at a corner (cross product > 0) makes it convex.
bool convex(const Polyline& c, int i)
{
    const Point3D& p = *c.getPointWrapped(i - 1);
    const Point3D& q = *c.getPoint(i);
    const Point3D& r = *c.getPointWrapped(i + 1);
    return (q.x - p.x) * (r.y - q.y) - (q.y - p.y) * (r.x - q.x) > 0.0;
}

// Straight distance between two points. The indices are not wrapped, so the closing segment is
// passed with 0 as its end.
double legLength(const Polyline& c, int from, int to)
{
    return std::hypot(c.getPoint(to)->x - c.getPoint(from)->x, c.getPoint(to)->y - c.getPoint(from)->y);
}

// An L (legs 40, 10, 30, 20, 10, 30; the corner 3 turns right, the others left at 90 degrees),
// a 10 mm square whose corners have equal legs, and an open bend. The list starts with an
// inactive entry, so the candidate must name the source curve at the touched index.
TEST(DogBoneCandidate, TheCornersAndTheSlotLegFollowTheTouchTheSnapAndTheSlotSize)
{
    Polyline l = supportCurveOf({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}}, true);
    Polyline square = supportCurveOf({{60, 0}, {70, 0}, {70, 10}, {60, 10}}, true);
    Polyline open = supportCurveOf({{0, 60}, {20, 60}, {20, 80}}, false);
    const std::vector<Polyline*> curves{nullptr, &l, &square, &open};
    constexpr double tolerance = 1.0;
    // Measured along the touched segment to its ends: 1.5 from a corner picks that corner, while
    // 2.5 leaves both in play.
    constexpr double snap = 2.0;
    struct Case {
        const char* name;
        Point2D at; // as the curves lie before placing
        double slot;
        bool reversed;         // inside profiling: the orientation test turns round
        const Polyline* curve; // null: no candidate
        int start;             // the slot's segment
        int end;
        bool keepStart; // the corner at its start gets a bone
        bool keepEnd;
    };
    // Near a corner the slot may move to the other leg. At (1.5, 0.2) corner 0 joins the 40 leg
    // and the 30 leg; the shorter is segment 5, which ends at corner 0, so only keepEnd is set.
    // With slot 10 neither leg lies within 9.5 to 10.5 and nothing is found. Reversed at (25,
    // 10.3), both ends of segment 2 are 15 away, but only corner 3 turns right, so only that one
    // is kept.
    const Case cases[] = {
        {"near corner 0 on the 40 leg: the shorter 30 leg", {1.5, 0.2}, 0, false, &l, 5, 0, false, true},
        {"near corner 1 on the 40 leg: the shorter 10 leg", {38.5, -0.3}, 0, false, &l, 1, 2, true, false},
        {"near corner 1 on the 10 leg: it stays", {40.2, 1.5}, 0, false, &l, 1, 2, true, false},
        {"mid-segment: both corners", {20.0, 0.3}, 0, false, &l, 0, 1, true, true},
        {"beyond the snap distance of both ends: both", {2.5, 0.0}, 0, false, &l, 0, 1, true, true},
        {"slot 10 near corner 1 on the 40 leg: the 10 leg", {38.5, 0.0}, 10, false, &l, 1, 2, true, false},
        {"slot 10 near corner 5 on the 30 leg: the 10 leg", {0.3, 28.5}, 10, false, &l, 4, 5, false, true},
        {"slot 10 near corner 0: 30 is nearer 10 than 40 but not within its range",
         {1.5, 0.2},
         10,
         false,
         nullptr,
         0,
         0,
         false,
         false},
        {"slot 10 mid 40 leg: too long", {20.0, 0.0}, 10, false, nullptr, 0, 0, false, false},
        {"equal legs, touched on the bottom: the bottom", {61.0, 0.2}, 0, false, &square, 0, 1, true, false},
        {"equal legs, touched on the left: the left", {60.2, 1.5}, 0, false, &square, 3, 0, false, true},
        {"the turning corner 3 alone is no candidate", {10.5, 11.5}, 0, false, nullptr, 0, 0, false, false},
        {"reversed: of corners 2 and 3 only the turning 3", {25.0, 10.3}, 0, true, &l, 2, 3, false, true},
        {"reversed: corner 0 is no candidate", {1.5, 0.2}, 0, true, nullptr, 0, 0, false, false},
        {"reversed: corner 3 with the shorter 20 leg", {10.3, 11.5}, 0, true, &l, 3, 4, true, false},
        {"the open bend is no corner", {19.8, 60.5}, 0, false, nullptr, 0, 0, false, false},
        {"beyond the tolerance", {20.0, 2.0}, 0, false, nullptr, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PolylineSegmentData candidate;
        // The click is moved by the same (100, 50) as the curves. Copies and sources are passed
        // side by side and must keep the same indices, including the inactive entry.
        const bool found = findCandidate(placedCopies(curves, shifted()), curves, {c.at.x + 100.0, c.at.y + 50.0},
                                         tolerance, snap, slotSize(c.slot), c.reversed, candidate);
        EXPECT_EQ(found, c.curve != nullptr);
        // After a mismatch either the candidate is not filled or the expected curve is null, so
        // the checks below would fail or dereference null.
        if (found != (c.curve != nullptr))
            continue;
        if (!found)
            continue;
        EXPECT_EQ(candidate.curve, c.curve);
        // The inactive entry at index 0 still counts, which puts the L at 1 and the square at 2.
        EXPECT_EQ(candidate.curveIndex, c.curve == &l ? 1 : 2);
        EXPECT_EQ(candidate.startIndex, c.start);
        EXPECT_EQ(candidate.endIndex, c.end);
        // Compares addresses, not coordinates: the candidate must point at the source curve's own
        // point and not at the placed copy. A corner that gets no bone is null.
        EXPECT_EQ(candidate.segmentStart, c.keepStart ? c.curve->getPoint(c.start) : nullptr);
        EXPECT_EQ(candidate.segmentEnd, c.keepEnd ? c.curve->getPoint(c.end) : nullptr);
        EXPECT_DOUBLE_EQ(candidate.segmentLength, legLength(*c.curve, c.start, c.end));
        // The kept corners turn left on these counter-clockwise curves, right when reversed.
        if (c.keepStart) {
            // Being unequal works as an exclusive or: the corner must be convex when not reversed
            // and not convex when reversed.
            EXPECT_NE(convex(*c.curve, c.start), c.reversed);
        }
        if (c.keepEnd) {
            EXPECT_NE(convex(*c.curve, c.end), c.reversed);
        }
    }
}

} // namespace
} // namespace kelvora
