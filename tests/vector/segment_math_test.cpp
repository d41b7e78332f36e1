/*
 * Checks segment intersection, interval overlap and interpolation against hand-sized numbers. A
 * table runs each segment pair twice, with shared ends counted and not counted, and the remaining
 * tests call the helpers directly with literal arguments. No state is shared between tests, so
 * they can run in any order.
 */
#include "vector/segment_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvora {
namespace {

// Rows fill these fields by position, so their order matters. A collinear overlap meets without a
// single point, hence hasCrossing apart from the expected results.
struct SegmentCase {
    const char* name;
    Point2D a, b, c, d;
    bool expectWithEnds;
    bool expectWithoutEnds;
    bool expectAtEnd;
    bool hasCrossing;
    Point2D crossing;
};

TEST(SegmentMath, IntersectSegmentsTable)
{
    const SegmentCase cases[] = {
        {"proper crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, true, false, true, {1, 1}},
        {"meet at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true, false, true, true, {1, 0}},
        {"parallel apart within box tolerance",
         {0, 0},
         {1, 0},
         {0, 0.00005},
         {1, 0.00005},
         false,
         false,
         false,
         false,
         {}},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true, false, true, false, {}},
        {"beyond the end within box tolerance",
         {0, 0},
         {1, 0},
         {1.00005, -1},
         {1.00005, 1},
         false,
         false,
         false,
         false,
         {}},
        {"boxes apart", {0, 0}, {1, 1}, {2, 2}, {3, 0}, false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool includeEnds : {true, false}) {
            // Starts as the opposite of the expected value, so a call that leaves it unwritten
            // fails.
            bool atEnd = !c.expectAtEnd;
            Point2D crossing(-99, -99);
            const bool r = intersectSegments(c.a, c.b, c.c, c.d, includeEnds, &atEnd, &crossing);
            EXPECT_EQ(r, includeEnds ? c.expectWithEnds : c.expectWithoutEnds);
            // Expected to be the same in both passes: segments meeting at an end report it even
            // when includeEnds is false and the result is false.
            EXPECT_EQ(atEnd, c.expectAtEnd);
            if (r && c.hasCrossing) {
                EXPECT_NEAR(crossing.x, c.crossing.x, 1e-12);
                EXPECT_NEAR(crossing.y, c.crossing.y, 1e-12);
            } else {
                // No point is written when there is none to report.
                EXPECT_EQ(crossing.x, -99.0);
            }
        }
    }
}

TEST(SegmentMath, NullOutputsAndThreeDForm)
{
    EXPECT_TRUE(intersectSegments({0, 0}, {2, 2}, {0, 2}, {2, 0}, false, nullptr, nullptr));
    bool atEnd = false;
    // Heights at the shared end are 5 and -3, yet the segments meet: z plays no part.
    EXPECT_TRUE(segmentsCross({0, 0, 5}, {1, 0, 5}, {1, 0, -3}, {1, 1, 0}, true, &atEnd));
    EXPECT_TRUE(atEnd);
    Point2D crossing;
    EXPECT_TRUE(intersectSegmentsAt({0, 0}, {2, 2}, {0, 2}, {2, 0}, false, &crossing));
    EXPECT_EQ(crossing, Point2D(1, 1));
}

TEST(SegmentMath, NanCoordinatesNeverMeet)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bool atEnd = true;
    EXPECT_FALSE(intersectSegments({0, 0}, {2, 2}, {0, 2}, {nan, 0}, true, &atEnd, nullptr));
    EXPECT_FALSE(atEnd);
}

TEST(SegmentMath, IntervalsOverlapEitherOrder)
{
    EXPECT_TRUE(intervalsOverlap(3, 1, 2, 5, 0));
    // The gap of 0.00005 is within the tolerance of 0.0001; the 0.0002 below is not.
    EXPECT_TRUE(intervalsOverlap(0, 1, 1.00005, 2, 1e-4));
    EXPECT_FALSE(intervalsOverlap(0, 1, 1.0002, 2, 1e-4));
}

TEST(SegmentMath, LiftAndInterpolate)
{
    // y runs from 0 to 10, so y = 4 gives 0.4 and z = 0.4 * 5 = 2; the point's x of 3 is dropped.
    const Point3D lifted = liftPointOntoSegment({0, 0, 0}, {0, 10, 5}, {3, 4});
    EXPECT_EQ(lifted, Point3D(0, 4, 2));
    // Horizontal segment: the parameter comes from x.
    const Point3D flat = liftPointOntoSegment({0, 2, 0}, {10, 2, 10}, {4, 7});
    EXPECT_EQ(flat, Point3D(4, 2, 4));
    // Height 2.5 of 10 is a quarter of the way, giving x = 2.5 and y = 5.
    EXPECT_EQ(pointAtHeight({0, 0, 0}, {10, 20, 10}, 2.5), Point3D(2.5, 5, 2.5));
    EXPECT_EQ(midpoint2D({0, 0, 7}, {2, 4, 1}), Point2D(1, 2));
    EXPECT_EQ(interpolate3D({0, 0, 0}, {4, 8, 12}, 0.25), Point3D(1, 2, 3));
    EXPECT_EQ(interpolate2D({0, 0, 0}, {4, 8, 12}, 0.75), Point2D(3, 6));
}

} // namespace
} // namespace kelvora
