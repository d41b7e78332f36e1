/*
 * Checks the geometric questions a Polyline can answer: containment, hits, nearest segments and
 * vertices, turn angles, crossings and the choice of a starting point. Expected indices follow
 * from the point order of two small builders, a square and a U, so that order matters to the
 * results. Many queries also report through pointer arguments, and the tests reuse those variables
 * from one call to the next.
 */
#include "vector/polyline.h"

#include "foundation/math/angles.h"
#include "foundation/math/rect2d.h"

#include "curve_builders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <random>

namespace kelvora {
namespace {

using test::makeCurve;

Polyline queriesSquare(double x0 = 0, double y0 = 0, double side = 10)
{
    // Counter-clockwise from the lower left: corner 2 is the upper right one, and side i starts at
    // corner i, with side 3 closing the ring. A different order would change the indices expected
    // below.
    return makeCurve({{x0, y0, 0}, {x0 + side, y0, 0}, {x0 + side, y0 + side, 0}, {x0, y0 + side, 0}}, true);
}

// A concave "U": the notch 2..8 x 4..10 is cut from the 10-square.
Polyline uShape()
{
    // Counter-clockwise as well, so the two bottom corners of the notch, indices 4 and 5, are the
    // only ones that turn right.
    return makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {8, 10, 0}, {8, 4, 0}, {2, 4, 0}, {2, 10, 0}, {0, 10, 0}},
                     true);
}

TEST(PolylineQueries, ContainsPointTable)
{
    struct Case {
        const char* name;
        Point2D p;
        int plain; // -1: points on an edge may go either way
        bool withBoundary;
        bool withoutBoundary;
    };
    const Case cases[] = {
        {"centre", {5, 2}, 1, true, true},
        {"in the notch", {5, 7}, 0, false, false},
        {"on an edge", {0, 5}, -1, true, false},
        {"outside the box", {11, 5}, 0, false, false},
    };
    const Polyline u = uShape();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call without a tolerance is skipped for the edge point (0, 5); the two calls with
        // 1e-4 pin that point down.
        if (c.plain >= 0) {
            EXPECT_EQ(u.containsPoint(c.p), c.plain == 1);
        }
        EXPECT_EQ(u.containsPoint(c.p, true, 1e-4), c.withBoundary);
        EXPECT_EQ(u.containsPoint(c.p, false, 1e-4), c.withoutBoundary);
    }
    const Polyline sq = queriesSquare();
    EXPECT_TRUE(sq.containsPoint(5, 5));
    EXPECT_TRUE(sq.containsPoint({10, 5}, true, 1e-4));
    EXPECT_FALSE(sq.containsPoint({10, 5}, false, 1e-4));
    // The open form treats its last point as the repeat of the first.
    const Polyline openU = makeCurve(
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {8, 10, 0}, {8, 4, 0}, {2, 4, 0}, {2, 10, 0}, {0, 10, 0}, {0, 0, 0}},
        false);
    EXPECT_TRUE(openU.containsPoint(5, 2));
    EXPECT_FALSE(openU.containsPoint(5, 7));
    // An empty curve contains nothing, not even the origin.
    EXPECT_FALSE(Polyline().containsPoint(0, 0));
}

TEST(PolylineQueries, AxisAlignedRectangle)
{
    EXPECT_TRUE(queriesSquare().isAxisAlignedRectangle());
    EXPECT_TRUE(makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false).isAxisAlignedRectangle());
    // The last point is (0, 0.5) and not a repeat of the first, so the open curve is no complete
    // rectangle.
    EXPECT_FALSE(
        makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0.5, 0}}, false).isAxisAlignedRectangle());
    EXPECT_FALSE(makeCurve({{0, 0, 0}, {10, 0, 0}, {12, 10, 0}, {0, 10, 0}}, true).isAxisAlignedRectangle());
}

TEST(PolylineQueries, HitTest)
{
    const Polyline sq = queriesSquare();
    CurveHit hit;
    Point3D* p1 = nullptr;
    Point3D* p2 = nullptr;
    // The point lies 0.00005 above side 0, inside the 1e-4 tolerance, and projects halfway along
    // it. The returned pointers are the curve's own point objects, not copies.
    ASSERT_TRUE(sq.hitTest(5, 0.00005, 1e-4, &hit, &p1, &p2));
    EXPECT_EQ(hit.segment, 0);
    EXPECT_NEAR(hit.fraction, 0.5, 1e-9);
    EXPECT_EQ(p1, sq.getPoint(0));
    EXPECT_EQ(p2, sq.getPoint(1));

    // Just outside corner (10, 0) the point projects past the end of side 0 and before the start
    // of side 1. The hit is reported as exactly the start of side 1, not as a slightly negative
    // fraction.
    ASSERT_TRUE(sq.hitTest(10.00005, -0.00005, 1e-4, &hit));
    EXPECT_EQ(hit.segment, 1);
    EXPECT_EQ(hit.fraction, 0.0);

    // A slanted corner: both segments match outside their ends, the later equal one wins.
    const Polyline tri = makeCurve({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, true);
    ASSERT_TRUE(tri.hitTest(10, 10.00005, 1e-4, &hit, &p1, &p2));
    EXPECT_EQ(hit.segment, 1);
    EXPECT_EQ(hit.fraction, 0.0);
    EXPECT_EQ(p1, tri.getPoint(1));

    // The centre is 5 away from every side: a hit concerns the line, not the enclosed area.
    EXPECT_FALSE(sq.hitTest(5, 5, 1e-4));
    EXPECT_TRUE(sq.hitTest(5, 0, 1e-4));
    Point2D at;
    // Side 3 runs down from (0, 10) to (0, 0), so a quarter of the way along is y = 7.5.
    EXPECT_TRUE(sq.pointAt({3, 0.25}, at));
    EXPECT_EQ(at, Point2D(0, 7.5));
    // The sides are numbered 0 to 3, so segment 4 is refused.
    EXPECT_FALSE(sq.pointAt({4, 0.5}, at));
}

TEST(PolylineQueries, NearestSegmentsAndVertices)
{
    const Polyline sq = queriesSquare();
    double d = 0;
    // Only segments onto which the point projects are candidates. From (-1, -1) no side qualifies,
    // which gives -1 and leaves DBL_MAX as the distance.
    EXPECT_EQ(sq.nearestSegment(5, -1, &d), 0);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(sq.nearestSegment(11, 5, &d), 1);
    EXPECT_EQ(sq.nearestSegment(-1, -1, &d), -1);
    EXPECT_EQ(d, DBL_MAX);
    // A curve of two points gives -1 here, even though (5, 1) projects onto its only segment.
    EXPECT_EQ(makeCurve({{0, 0, 0}, {10, 0, 0}}, false).nearestSegment(5, 1, &d), -1);
    // Beyond a corner no projection fits; the vertex form picks the segment that subtends the
    // larger angle at the point.
    EXPECT_EQ(sq.nearestEdge(12, -1, &d), 1);
    EXPECT_NEAR(d, std::hypot(2, 1), 1e-12);
    EXPECT_EQ(sq.nearestEdge(11, -2, &d), 0);

    // The bound is both input and output: it limits the search on entry and holds the distance
    // found on success.
    double bound = 3;
    EXPECT_EQ(sq.nearestPointIndex(9, 9, &bound, true), 2);
    EXPECT_NEAR(bound, std::sqrt(2.0), 1e-12);
    // Each corner is about 7.07 from the centre, beyond the bound of 1, so no index is found.
    bound = 1;
    EXPECT_EQ(sq.nearestPointIndex(5, 5, &bound, true), -1);

    int i = -1;
    int j = -1;
    EXPECT_NEAR(sq.closestPointPair(queriesSquare(12, 12, 3), &i, &j), std::hypot(2, 2), 1e-12);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 0);
}

TEST(PolylineQueries, TurnAnglesAndReflexCorners)
{
    Polyline sq = queriesSquare();
    // Left turns are negative: the corner at (10, 0) turns a quarter circle to the left.
    EXPECT_NEAR(sq.turnAngle(1), -HALF_PI, 1e-12);
    // Whether a turn is reflex depends on the direction the curve runs in, so the orientation is
    // computed before corners are classified.
    sq.computeOrientation();
    EXPECT_FALSE(sq.isReflexCorner(1, false));
    EXPECT_EQ(sq.straightestVertex(), -1);
    Polyline u = uShape();
    u.computeOrientation();
    EXPECT_TRUE(u.isReflexCorner(4, false));
    // An open ring whose last point repeats the first wraps around the repeat.
    const Polyline ring = makeCurve({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, false);
    EXPECT_NEAR(ring.turnAngle(0), -HALF_PI, 1e-12);
    const Polyline bent = makeCurve({{0, 0, 0}, {10, 0, 0}, {20, 1, 0}, {30, 20, 0}}, true);
    // Vertex 1 bends by only about 6 degrees, while vertex 2 bends by about 56. In the square
    // above every corner turns by 90 degrees and none is picked.
    EXPECT_EQ(bent.straightestVertex(), 1);
    EXPECT_NEAR(queriesSquare().length(), 40.0, 1e-12);
    // Length is measured in x and y only: 3 and 4 give 5, and the height difference of 9 does not
    // count.
    EXPECT_NEAR(makeCurve({{0, 0, 0}, {3, 4, 9}}, false).length(), 5.0, 1e-12);
}

TEST(PolylineQueries, ContainsCurveTable)
{
    struct Case {
        const char* name;
        Polyline outer;
        Polyline inner;
        bool withBoundary;
        bool withoutBoundary;
    };
    // In "across the notch" and "leaves and re-enters" every vertex of the inner curve lies in a
    // leg of the U and only the connecting segments leave it, so testing vertices alone would give
    // the wrong answer.
    const Case cases[] = {
        {"square in rectangle", queriesSquare(), queriesSquare(4, 4, 2), true, true},
        {"touching rectangle side", queriesSquare(), queriesSquare(0, 4, 2), true, false},
        {"square in the U's leg", uShape(), queriesSquare(0.5, 0.5, 1), true, true},
        {"across the notch", uShape(), makeCurve({{1, 5, 0}, {9, 5, 0}, {9, 6, 0}, {1, 6, 0}}, true), false, false},
        {"leaves and re-enters", uShape(), makeCurve({{1, 1, 0}, {1, 8, 0}, {9, 8, 0}, {9, 1, 0}}, false), false,
         false},
        {"corner on the notch", uShape(), makeCurve({{3, 2, 0}, {7, 2, 0}, {5, 4, 0}}, true), true, false},
        // A shared stretch of boundary counts as leaving the curve: its midpoint is not
        // strictly inside.
        {"along the notch edge", uShape(), makeCurve({{2, 2, 0}, {8, 2, 0}, {8, 4, 0}, {2, 4, 0}}, true), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outer.containsCurve(c.inner, true), c.withBoundary);
        EXPECT_EQ(c.outer.containsCurve(c.inner, false), c.withoutBoundary);
    }
}

// The chunked path for long curves must agree with testing every point and segment.
TEST(PolylineQueries, ContainsLongCurveMatchesPlainCheck)
{
    // The fixed seed makes a failing trial repeatable.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const Polyline u = uShape();
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        Polyline wiggle;
        // With a jitter of 0.3 the base run stays within y 1.2 to 1.8, well inside the base of
        // height 4. The other run leaves the U wherever x is between 2 and 8.
        const double y = trial % 2 ? 1.5 : 6.0; // through the base, or across the notch
        for (int i = 0; i < 900; ++i)
            wiggle.addPoint(0.6 + 8.8 * i / 899.0, y + jitter(rng), 0);
        bool plain = true;
        for (int i = 0; i < wiggle.count() && plain; ++i)
            plain = u.containsPoint(wiggle.getPoint(i)->toPoint2D(), false, 1e-4);
        plain = plain && !u.crossesSegments(wiggle.firstPoint(), wiggle, 1, wiggle.count() - 1, false);
        EXPECT_EQ(u.containsCurve(wiggle, false), plain);
        // Fixes the expected answer as well, so the two methods cannot pass by agreeing on a wrong
        // one.
        EXPECT_EQ(plain, trial % 2 == 1);
    }
}

TEST(PolylineQueries, CrossesCurveAndTouchesRect)
{
    const Polyline sq = queriesSquare();
    EXPECT_TRUE(sq.crossesCurve(queriesSquare(5, 5, 10)));
    // A curve lying wholly inside does not cross, since only the outlines are compared.
    EXPECT_FALSE(sq.crossesCurve(queriesSquare(2, 2, 2)));
    EXPECT_TRUE(sq.crossesCurve(queriesSquare(10, 0, 5))); // shared edge touches
    EXPECT_FALSE(sq.crossesCurve(queriesSquare(20, 0, 5)));

    EXPECT_FALSE(sq.touchesRect(Rect2D::fromCorners(4, 4, 6, 6)));
    EXPECT_TRUE(sq.touchesRect(Rect2D::fromCorners(8, 8, 12, 12)));
    // Neither shape has a corner inside the other here; the contact comes from sides passing
    // through.
    EXPECT_TRUE(sq.touchesRect(Rect2D::fromCorners(-1, 4, 11, 6)));
    EXPECT_FALSE(sq.touchesRect(Rect2D::fromCorners(20, 20, 30, 30)));
    const Polyline line = makeCurve({{0, 5, 0}, {10, 5, 0}}, false);
    EXPECT_TRUE(line.touchesRect(Rect2D::fromCorners(4, 4, 6, 6)));
    // Only the curve's points are tested, so a rectangle enclosed by the curve still passes.
    EXPECT_TRUE(sq.allPointsOutside(Rect2D::fromCorners(4, 4, 6, 6)));
    EXPECT_TRUE(sq.touchesPoint({10, 5, 0}, 1e-4));
    // The height counts here, unlike in the length: the point is on the side in x and y but 1
    // above it.
    EXPECT_FALSE(sq.touchesPoint({10, 5, 1}, 1e-4));
}

TEST(PolylineQueries, StartChoices)
{
    const Polyline sq = queriesSquare();
    int index = -1;
    bool other = true;
    double startDistance = 0;
    // On a closed curve the nearest corner may become the start: corner 2 is 1 away, while the
    // distance to the current start at (0, 0) is returned separately.
    EXPECT_NEAR(sq.distanceToStart({10, 11, 0}, true, &index, false, &other, false, &startDistance), 1.0, 1e-12);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(other);
    EXPECT_NEAR(startDistance, std::hypot(10, 11), 1e-12);

    const Polyline line = makeCurve({{0, 0, 0}, {10, 0, 0}}, false);
    // An open curve can start only at its ends. The far end is 1 away against 11 for the first
    // point, so the other end is chosen.
    EXPECT_NEAR(line.distanceToStart({11, 0, 0}, false, &index, true, &other, false, nullptr), 1.0, 1e-12);
    EXPECT_TRUE(other);
    bool reverse = false;
    line.chooseStart({11, 0, 0}, &index, true, &reverse, false);
    EXPECT_TRUE(reverse);
    // A closed curve moves its start to corner 2 instead of being reversed.
    sq.chooseStart({11, 11, 0}, &index, true, &reverse, false);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(reverse);
}

} // namespace
} // namespace kelvora
