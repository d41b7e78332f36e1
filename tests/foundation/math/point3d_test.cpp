/*
 * Exercises 3D points: comparison, angles, rotation, ordering, segment tests, matrix transforms
 * and Qt streaming. Equality between points is tolerant, so where snapping or rounding must be
 * exact the tests compare coordinates one by one. Mutating calls work in place on local points.
 * The stream test fixes the byte layout and the debug text, so changing either breaks data or
 * output in the old form.
 */
#include "foundation/math/matrix4x4.h"
#include "foundation/math/point3d.h"
#include "foundation/math/point3d_stream.h"
#include "math_test_values.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QDebug>
#include <QIODevice>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvora {
namespace {

using test::kNaN;

TEST(Point3D, ComparesWithinOneMillionthInclusive)
{
    struct Case {
        const char* name;
        Point3D a, b;
        bool equal;
    };
    // Each coordinate is compared on its own, and a difference of exactly 1e-6 still counts as
    // equal. NaN equals nothing, itself included, and operator!= has to report the opposite in
    // every row.
    const Case cases[] = {
        {"at the tolerance", {0, 0, 0}, {1e-6, 0, 0}, true},  {"beyond it", {0, 0, 0}, {1.1e-6, 0, 0}, false},
        {"z beyond it", {5, 5, 5}, {5, 5, 5.0000011}, false}, {"NaN against itself", {kNaN, 0, 0}, {kNaN, 0, 0}, false},
        {"NaN against zero", {0, 0, kNaN}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE(Point3D(1, 2, 3).equals({1.25, 2, 3}, 0.25));
    // 1.25 and both tolerances are exact in binary, so the limit is tested without rounding.
    EXPECT_FALSE(Point3D(1, 2, 3).equals({1.25, 2, 3}, 0.125));
    EXPECT_TRUE(Point3D(1, 2, 3).equalsZ({9, 9, 3.5}, 0.5));
}

TEST(Point3D, IsDefinedUnlessACoordinateIsDblMax)
{
    EXPECT_TRUE(Point3D(1, 2, 3).isDefined());
    // DBL_MAX of either sign in any one coordinate marks the whole point as undefined.
    EXPECT_FALSE(Point3D(DBL_MAX, 0, 0).isDefined());
    EXPECT_FALSE(Point3D(0, -DBL_MAX, 0).isDefined());
    EXPECT_FALSE(Point3D(0, 0, DBL_MAX).isDefined());
    EXPECT_TRUE(Point3D().isZero());
    // isZero has no tolerance, unlike operator==, which would take this point for the origin.
    EXPECT_FALSE(Point3D(0, 0, 1e-300).isZero());
}

TEST(Point3D, PolarAnglesLieFromMinus90To270)
{
    struct Case {
        Point3D p;
        double xy;
    };
    // The seam lies on the negative Y axis, not on negative X as with atan2: (-1, -1) gives 225
    // instead of -135, while (0, -1) gives -90 instead of 270.
    const Case cases[] = {
        {{0, 0, 0}, 0},  {{-1, 0, 0}, 180}, {{0, -1, 0}, -90}, {{-1, -1, 0}, 225},
        {{0, 1, 0}, 90}, {{1, 1, 0}, 45},   {{1, -1, 0}, -45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xy);
        EXPECT_NEAR(c.p.angleXY(), c.xy, 1e-12);
    }
    EXPECT_NEAR(Point3D(0, -1, -1).angleYZ(), 225, 1e-12);
    // The angle runs from +Z towards +X, so +X itself is at 90 degrees.
    EXPECT_NEAR(Point3D(1, 0, 0).angleZX(), 90, 1e-12);
    EXPECT_NEAR(Point3D(0, -1, -1).angleYZRadians(), 1.25 * PI, 1e-12);
}

TEST(Point3D, RotationsAreRightHandedAndSnapped)
{
    struct Case {
        const char* name;
        Point3D p;
        int axis;
        double deg;
        Point3D out;
    };
    // Positive angles turn Y to Z, Z to X and X to Y. The coordinate along the axis is kept, as x
    // = 5 and z = 3 show.
    const Case cases[] = {
        {"X 90", {5, 1, 0}, 0, 90, {5, 0, 1}},
        {"Y 90", {0, 0, 1}, 1, 90, {1, 0, 0}},
        {"Z 90", {1, 0, 0}, 2, 90, {0, 1, 0}},
        {"Z -90", {2, 0, 3}, 2, -90, {0, -2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point3D p = c.p;
        if (c.axis == 0)
            p.rotateAroundX(c.deg);
        else if (c.axis == 1)
            p.rotateAroundY(c.deg);
        else
            p.rotateAroundZ(c.deg);
        // Exact: the snapping must leave clean zeros and units.
        EXPECT_EQ(p.x, c.out.x);
        EXPECT_EQ(p.y, c.out.y);
        EXPECT_EQ(p.z, c.out.z);
    }
    // Even a rotation by 0 degrees snaps, so the 1e-7 is lost. Repeated calls are not neutral for
    // tiny coordinates.
    Point3D tiny(1, 1e-7, 0);
    tiny.rotateAroundZ(0);
    EXPECT_EQ(tiny.y, 0.0);
    EXPECT_NEAR(tiny.x, 1.0, 1e-12);
}

TEST(Point3D, ArithmeticAndNormalisation)
{
    const Point3D a(1, 2, 3);
    const Point3D b(4, 5, 6);
    EXPECT_EQ(Point3D::cross(a, b), Point3D(-3, 6, -3));
    EXPECT_EQ(Point3D::dot(a, b), 32.0);
    EXPECT_EQ(Point3D::midpoint(a, b), Point3D(2.5, 3.5, 4.5));
    EXPECT_EQ(-a, a.negated());
    EXPECT_EQ(a.distanceTo(b), std::sqrt(27.0));
    // The height difference of 9 is ignored; 3 and 4 give 5.
    EXPECT_EQ(Point3D(3, 0, 0).distanceXY({0, 4, 9}), 5.0);
    Point3D n(0, 0, 0);
    n.normalize();
    EXPECT_TRUE(std::isnan(n.x) && std::isnan(n.y) && std::isnan(n.z));
    Point3D l(3, 4, 0);
    // The length is 5, so both coordinates double.
    l.setLength(10);
    EXPECT_EQ(l, Point3D(6, 8, 0));
    Point3D s(1e-6, -1e-6, 1.1e-6);
    s.snapToZero();
    // The limit of 1e-6 is inclusive and works on the magnitude; 1.1e-6 stays untouched.
    EXPECT_EQ(s.x, 0.0);
    EXPECT_EQ(s.y, 0.0);
    EXPECT_EQ(s.z, 1.1e-6);
    Point3D c(1, 2, 3);
    c.coordinate(7) = 9; // any axis beyond 1 is z
    c.negateCoordinate(0);
    EXPECT_EQ(c, Point3D(-1, 2, 9));
    c += Point2D(1, 1);
    EXPECT_EQ(c, Point3D(0, 3, 9));
    EXPECT_NEAR(Point3D(1, 0, 0).angleTo({0, 5, 0}), HALF_PI, 1e-15);
}

TEST(Point3D, RoundToWorksOnTheBinaryValuesWithHalvesUp)
{
    // Scaled by 100 in double arithmetic, 1.005 comes out just below 100.5 and rounds to 100,
    // while 2.675 comes out as exactly 267.5 and goes up to 268. Halves go up, not away from zero,
    // so -12.5 becomes -12.
    Point3D p(1.005, -0.125, 2.675);
    p.roundTo(2);
    EXPECT_EQ(p.x, 1.0);
    EXPECT_EQ(p.y, -0.12);
    EXPECT_EQ(p.z, 2.68);
}

TEST(Point3D, IsNearXYIsStrictAndWritesTheDistanceOnlyOnSuccess)
{
    const Point3D p(0, 0, 0);
    // The -1 is a marker: it must survive a failed call, so callers may read the distance only
    // after true.
    double d = -1;
    EXPECT_TRUE(p.isNearXY(0.3, 0.4, 0.6, &d));
    EXPECT_DOUBLE_EQ(d, 0.5);
    d = -1;
    EXPECT_FALSE(p.isNearXY(0.3, 0.4, 0.5, &d)); // distance equal to tol is not near
    EXPECT_EQ(d, -1);
    // The distance pointer may be left out.
    EXPECT_FALSE(p.isNearXY(0.5, 0.0, 0.5));
    EXPECT_TRUE(p.isNearXY(0.1, 0.1, 0.5));
}

TEST(Point3D, IsBeforeFollowsEachCriterion)
{
    // Both points share x, so any order between them comes from y or z: a has the smaller y, b the
    // smaller z.
    const Point3D a(1, 5, 3);
    const Point3D b(1, 6, 2);
    struct Case {
        int criterion;
        bool aFirst;
        bool bFirst;
    };
    // Both directions are checked because a strict order may never put each point before the
    // other. With criterion 7 neither comes first, so the two count as equivalent.
    const Case cases[] = {
        {0, true, false}, {1, false, true}, {2, true, false}, {3, false, true},
        {4, true, false}, {5, false, true}, {6, true, false}, {7, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(a.isBefore(b, c.criterion), c.aFirst);
        EXPECT_EQ(b.isBefore(a, c.criterion), c.bFirst);
    }
}

TEST(Point3D, IsOnSegmentTakesThePointFirst)
{
    const Point3D s(0, 0, 0);
    const Point3D e(10, 0, 0);
    struct Case {
        const char* name;
        Point3D p;
        bool on;
    };
    // The tolerance is 0.001: an offset of 0.0001 passes and one of 0.01 fails, as does a point on
    // the line but 1 past the end.
    const Case cases[] = {
        {"axis shortcut", {5, 0.0001, 0}, true},
        {"beyond the end", {11, 0, 0}, false},
        {"off the line", {5, 0.01, 0}, false},
        {"at the start", {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Point3D::isOnSegment(c.p, s, e, 0.001), c.on);
    }
    // A diagonal segment needs the line distance.
    EXPECT_TRUE(Point3D::isOnSegment({5, 5.0005, 5}, {0, 0, 0}, {10, 10, 10}, 0.001));
    // The point is about 0.08 away from the diagonal, far beyond the tolerance; the one above is
    // only about 0.0004 away.
    EXPECT_FALSE(Point3D::isOnSegment({5, 5.1, 5}, {0, 0, 0}, {10, 10, 10}, 0.001));
    // A zero-length segment that fails the axis shortcut yields false, not true.
    EXPECT_FALSE(Point3D::isOnSegment({2, 2, 1}, {1, 1, 1}, {1, 1, 1}, 0.0, 1.0, 5.0));
}

TEST(Point3D, TransformsByMatrix)
{
    Matrix4x4 m;
    // Scaling comes first: 1 * 2 plus 1, 2 and 3 gives (3, 4, 5). In the reverse order the result
    // would be (4, 6, 8).
    m.scale(2, 2, 2);
    m.translate(1, 2, 3);
    Point3D p(1, 1, 1);
    p.transform(m);
    EXPECT_EQ(p, Point3D(3, 4, 5));
    Point3D n(0, 0, 3);
    n.transformNormal(m);
    // The normal ignores the translation and comes back with length 1, although 3 went in and the
    // matrix scales by 2.
    EXPECT_EQ(n, Point3D(0, 0, 1));
    Matrix4x4 r;
    r.rotateZ(HALF_PI);
    Point3D xy(1, 0, 7);
    xy.transformXY(r);
    EXPECT_EQ(xy, Point3D(0, 1, 7));
}

TEST(Point3D, AlignmentAnglesTurnPlusZOntoAnXYDirection)
{
    const Point3D a(0, 0, 1);
    for (const Point3D b : {Point3D(1, 0, 0), Point3D(0, 1, 0), Point3D(-1, 1, 0), Point3D(0.3, -0.7, 0)}) {
        SCOPED_TRACE(b.angleXY());
        const AlignmentAngles angles = Point3D::alignmentAngles(a, b);
        Matrix4x4 m;
        // The X rotation must come first, as it tips +Z into the XY plane. A Z rotation leaves +Z
        // where it is, so in the reverse order its angle would have no effect.
        m.rotateX(angles.angleXRad);
        m.rotateZ(angles.angleZRad);
        Point3D turned = a;
        turned.transform(m);
        // Rotation keeps the length of 1, so the target has to be normalized, as (-1, 1, 0) and
        // (0.3, -0.7, 0) are not unit vectors.
        EXPECT_TRUE(turned.equals(b.normalized(), 1e-9));
    }
}

TEST(Point3DStream, WritesThreeDoublesAndDebugText)
{
    QByteArray bytes;
    {
        // The inner scope destroys the writing stream before the bytes are examined.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << Point3D(1.5, -2, 3);
    }
    // Three doubles of 8 bytes each, with no header. ASSERT ends the test on a mismatch, because
    // the reads below rely on this layout.
    ASSERT_EQ(bytes.size(), 24);
    QDataStream in(bytes);
    double x = 0;
    in >> x;
    EXPECT_EQ(x, 1.5); // x comes first
    QDataStream again(bytes);
    Point3D back;
    again >> back;
    EXPECT_EQ(back.x, 1.5);
    EXPECT_EQ(back.y, -2.0);
    EXPECT_EQ(back.z, 3.0);

    QString text;
    // The temporary QDebug writes into the string and is gone at the end of the statement, so the
    // text is complete on the next line. trimmed() drops the space QDebug appends.
    QDebug(&text) << Point3D(1, 2.5, -3);
    EXPECT_EQ(text.trimmed(), QStringLiteral("1 / 2.5 / -3"));

    // The round trip requires Point3D to be usable as a Qt meta type.
    const QVariant v = QVariant::fromValue(Point3D(4, 5, 6));
    EXPECT_EQ(v.value<Point3D>(), Point3D(4, 5, 6));
}

} // namespace
} // namespace kelvora
