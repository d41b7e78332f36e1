/*
 * Exercises 2D points and triangles: tolerant comparison, angle conventions, rotation, segment
 * tests, orientation and matrix transforms. Many operations change the object in place, so the
 * tests start from a fresh point or continue deliberately from the changed one. EXPECT_EQ on
 * points goes through the tolerant operator==, while checks on single coordinates are exact.
 */
#include "foundation/math/matrix3x3.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "foundation/math/triangle2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvora {
namespace {

TEST(Point2D, ComparesWithinOneMillionth)
{
    EXPECT_TRUE(Point2D(0, 0) == Point2D(1e-6, -1e-6));
    EXPECT_FALSE(Point2D(0, 0) == Point2D(1.1e-6, 0));
    EXPECT_FALSE(Point2D(std::nan(""), 0) == Point2D(std::nan(""), 0));
    // The tolerance applies to each coordinate and not to the distance, which is about 0.707 here.
    EXPECT_TRUE(Point2D(0, 0).equals({0.5, -0.5}, 0.5));
}

TEST(Point2D, AnglesFollowTheirConventions)
{
    struct Case {
        const char* name;
        double got;
        double expected;
    };
    // The two angle functions part on the negative X axis: angle() returns pi there and
    // directionAngle -pi, so the latter never reaches pi. angleAt takes the vertex first and
    // measures from the second point to the third, positive when counterclockwise. Coinciding
    // points give 0, not NaN.
    const Case cases[] = {
        {"angle -X", Point2D(-1, 0).angle(), PI},
        {"angle -Y", Point2D(0, -1).angle(), -HALF_PI},
        {"angle third quadrant", Point2D(-1, -1).angle(), 1.25 * PI},
        {"angle origin", Point2D(0, 0).angle(), 0.0},
        {"direction -X", directionAngle(Point2D(-1, 0)), -PI},
        {"direction just above -X", directionAngle(Point2D(-1, 1e-9)), PI - 1e-9},
        {"direction from a point", directionAngle(Point2D(1, 3), Point2D(1, 1)), HALF_PI},
        {"direction of equal points", directionAngle(Point2D(2, 2), Point2D(2, 2)), 0.0},
        {"direction from 3D", directionAngle(Point2D(2, 1), Point3D(1, 1, 99)), 0.0},
        {"signed +", signedAngle({0, -1}, {1, 0}), HALF_PI},
        {"signed -", signedAngle({0, -1}, {-1, 0}), -HALF_PI},
        {"angleAt left turn", Point2D::angleAt({0, 0}, {1, 0}, {0, 1}), HALF_PI},
        {"angleAt right turn", Point2D::angleAt({0, 0}, {0, 1}, {1, 0}), -HALF_PI},
        {"angleAt straight", Point2D::angleAt({0, 0}, {1, 0}, {-1, 0}), PI},
        {"angleAt at a vertex", Point2D::angleAt({1, 0}, {1, 0}, {0, 1}), 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.expected, 1e-12);
    }
    EXPECT_LT(directionAngle(Point2D(-1, 1e-9)), PI);
}

TEST(Point2D, PerpendicularAndRotation)
{
    Point2D p(1, 2);
    // True turns the vector a quarter turn to the left, (1, 2) to (-2, 1); false turns it to the
    // right. The length stays the same.
    p.perpendicular(true);
    EXPECT_EQ(p, Point2D(-2, 1));
    Point2D q(1, 2);
    q.perpendicular(false);
    EXPECT_EQ(q, Point2D(2, -1));

    Point2D r(1, 0);
    r.rotate(HALF_PI);
    // The cosine of HALF_PI is about 6e-17 in double precision, and plain rotate must leave that
    // residue in x. rotateSnapped below removes it, hence the exact comparisons there.
    EXPECT_NE(r.x, 0.0); // nothing snapped
    EXPECT_NEAR(r.x, 0.0, 1e-15);
    EXPECT_NEAR(r.y, 1.0, 1e-15);
    Point2D s(1, 0);
    s.rotateSnapped(HALF_PI);
    EXPECT_EQ(s.x, 0.0);
    EXPECT_EQ(s.y, 1.0);

    Point2D n(0, 0);
    n.normalize();
    // A zero vector has no direction; normalizing it yields NaN without any error, so callers have
    // to rule it out themselves.
    EXPECT_TRUE(std::isnan(n.x));
    EXPECT_EQ(Point2D::cross({1, 0}, {0, 1}), 1.0);
    EXPECT_EQ(Point2D(3, 4).distanceTo(0, 0), 5.0);
}

TEST(Point2D, SegmentDistancesAndTests)
{
    const Point2D a(0, 0);
    const Point2D b(10, 0);
    EXPECT_DOUBLE_EQ(Point2D::distanceToSegment({5, 3}, a, b), 3.0);
    // The foot of the perpendicular lies beyond b, so the distance runs to the end point: 3 along
    // and 4 across give 5. Measured to the infinite line it would be 4.
    EXPECT_DOUBLE_EQ(Point2D::distanceToSegment({13, 4}, a, b), 5.0);
    EXPECT_DOUBLE_EQ(Point2D::distanceToSegment({-3, 4}, a, b), 5.0);
    // Two equal points define no line, and the result is NaN.
    EXPECT_TRUE(std::isnan(distanceToLine({1, 1}, a, a)));
    EXPECT_TRUE(Point2D::projectsInside({10, 5}, a, b));
    EXPECT_FALSE(Point2D::projectsInside({10.1, 5}, a, b));
    EXPECT_NEAR(Point2D::outsideAngleDegrees({-1, 1}, a, b), 45.0, 1e-12);
    EXPECT_NEAR(Point2D::outsideAngleDegrees({11, 1}, a, b), 45.0, 1e-12);
    // The angle is 0 as long as the point projects between the ends.
    EXPECT_EQ(Point2D::outsideAngleDegrees({5, 1}, a, b), 0.0);
}

TEST(Point2D, LiesOnSegmentWidensTheEndsOnlyWhenAsked)
{
    struct Case {
        const char* name;
        Point2D p;
        Point2D a, b;
        bool loose, exact;
    };
    // Points past an end by 0.0005 separate the two modes: the loose one extends the segment by
    // the tolerance, the exact one stops at the end. The sideways tolerance applies in both. On
    // the diagonal, 5.0005 is about 0.00035 off the line and passes, while 5.01 is about 0.007 off
    // and fails.
    const Case cases[] = {
        {"past the end", {10.0005, 0}, {0, 0}, {10, 0}, true, false},
        {"inside", {5, 0.0005}, {0, 0}, {10, 0}, true, true},
        {"vertical past the end", {0, -0.0005}, {0, 0}, {0, 10}, true, false},
        {"diagonal near", {5, 5.0005}, {0, 0}, {10, 10}, true, true},
        {"diagonal far", {5, 5.01}, {0, 0}, {10, 10}, false, false},
        {"outside the box", {12, 0}, {0, 0}, {10, 0}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Point2D::liesOnSegment(c.p, c.a, c.b, 0.001, false), c.loose);
        EXPECT_EQ(Point2D::liesOnSegment(c.p, c.a, c.b, 0.001, true), c.exact);
        // Omitting the flag means the exact mode, yet the overload with 3D ends below behaves like
        // the loose one. Swapping point types can therefore change the answer.
        EXPECT_EQ(Point2D::liesOnSegment(c.p, c.a, c.b, 0.001), c.exact);
        // The ends get different heights to show that z plays no part.
        const Point3D a3 = Point3D::fromPoint2D(c.a, 7);
        const Point3D b3 = Point3D::fromPoint2D(c.b, -7);
        EXPECT_EQ(Point2D::liesOnSegment(c.p, a3, b3, 0.001), c.loose);
    }
    EXPECT_TRUE(Point2D::isOnSegment({5, 0.0001}, {0, 0}, {10, 0}, 0.001, 0.001, 0.001));
    EXPECT_FALSE(Point2D::isOnSegment({11, 0}, {0, 0}, {10, 0}, 0.001, 0.001, 0.001));
    EXPECT_TRUE(Point2D::isOnSegment({5, 5.0005}, {0, 0}, {10, 10}, 0.0, 0.001, 0.001));
}

TEST(Point2D, OrientationHelpers)
{
    EXPECT_GT(orientation({0, 0}, {1, 0}, {0, 1}), 0.0);
    EXPECT_LT(orientation({0, 0}, {0, 1}, {1, 0}), 0.0);
    EXPECT_TRUE(isLeftTurn({0, 0}, {1, 0}, {0, 1}));
    // Collinear points are no left turn, because the test is strict.
    EXPECT_FALSE(isLeftTurn({0, 0}, {2, 0}, {1, 0}));
    EXPECT_TRUE(sameSide({0, 1}, {5, 2}, {0, 0}, {1, 0}));
    EXPECT_FALSE(sameSide({0, 1}, {5, -2}, {0, 0}, {1, 0}));
    EXPECT_FALSE(sameSide({0, 0}, {5, 2}, {0, 0}, {1, 0})); // on the line
}

TEST(Point2D, TransformsByBothMatrixKinds)
{
    Matrix4x4 m4;
    // The order matters: rotating first takes (1, 0) to (0, 1) and then to (10, 1). Translating
    // first would end at (0, 11).
    m4.rotateZ(HALF_PI);
    m4.translate(10, 0, 5);
    Point2D p(1, 0);
    p.transform(m4);
    EXPECT_EQ(p, Point2D(10, 1));
    Point2D v(1, 0);
    // Vectors take the rotation but not the translation.
    v.transformVector(m4);
    EXPECT_EQ(v, Point2D(0, 1));

    Matrix3x3 m3;
    // The translation in x sits in row 0, column 2.
    m3.m[0][2] = 4;
    Point2D q(1, 2);
    q.transform(m3);
    EXPECT_EQ(q, Point2D(5, 2));
}

TEST(Triangle2D, ContainsOnlyStrictlyInsidePoints)
{
    const Triangle2D t({0, 0}, {4, 0}, {0, 4});
    struct Case {
        const char* name;
        Point2D p;
        bool inside;
    };
    // The boundary does not count as inside: vertices, edges and the hypotenuse x + y = 4 all give
    // false.
    const Case cases[] = {
        {"centroid", {4.0 / 3, 4.0 / 3}, true}, {"vertex", {0, 0}, false},  {"on an edge", {2, 0}, false},
        {"on the hypotenuse", {2, 2}, false},   {"outside", {3, 3}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(t.contains(c.p), c.inside);
    }
    // A triangle collapsed to a line has no interior, so even a point on it is rejected.
    const Triangle2D flat({0, 0}, {1, 1}, {2, 2});
    EXPECT_FALSE(flat.contains({1, 1}));
    EXPECT_FALSE(flat.contains({0.5, 0.6}));
}

TEST(Triangle2D, OrientationCanBeSetAndReversed)
{
    Triangle2D t({0, 0}, {4, 0}, {0, 4});
    EXPECT_EQ(t.doubleArea(), 16.0);
    EXPECT_TRUE(t.isCounterClockwise());
    t.setCounterClockwise(false);
    EXPECT_EQ(t.doubleArea(), -16.0);
    // The orientation is flipped by moving the vertices, so b now holds the former c. Code that
    // remembers vertex positions must expect this.
    EXPECT_EQ(t.b, Point2D(0, 4));
    // Asking for the orientation it already has must not swap again.
    t.setCounterClockwise(false);
    EXPECT_EQ(t.b, Point2D(0, 4));
    t.reverse();
    EXPECT_TRUE(t.isCounterClockwise());

    const Triangle2D fromXY(Point3D(1, 2, 9), Point3D(3, 4, 9), Point3D(5, 6, 9));
    EXPECT_EQ(fromXY.c, Point2D(5, 6));

    Matrix4x4 m;
    m.translate(1, 1, 1);
    Triangle2D moved = fromXY;
    moved.transform(m);
    EXPECT_EQ(moved.a, Point2D(2, 3));
}

} // namespace
} // namespace kelvora
