/*
 * Exercises an axis-aligned box held as six limits: growing, clipping, mirroring, transforming,
 * hashing and containment. Results go largely through expectBox, which compares the limits
 * exactly, because the box's own == would hide differences of up to 1e-6. Two starting boxes must
 * be kept apart: the default one is the point at the origin, while emptyBox has inverted limits
 * that the first added item replaces. Each test builds its own boxes, so the tests do not depend
 * on their order.
 */
#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kelvora {
namespace {

// Both output points get this value when a ray misses. The ray test starts them at (1, 1), so
// outputs left unwritten would be noticed.
const Point2D kNone(DBL_MAX, DBL_MAX);

void expectBox(const Box3D& b, double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
{
    EXPECT_EQ(b.minX, minX);
    EXPECT_EQ(b.minY, minY);
    EXPECT_EQ(b.minZ, minZ);
    EXPECT_EQ(b.maxX, maxX);
    EXPECT_EQ(b.maxY, maxY);
    EXPECT_EQ(b.maxZ, maxZ);
}

TEST(Box3D, DefaultIsAValidPointBoxNotTheEmptyBox)
{
    const Box3D def;
    EXPECT_TRUE(def.isValid());
    EXPECT_TRUE(def.isZero());
    EXPECT_TRUE(def.isPoint());
    EXPECT_EQ(def.sizeX(), 0.0);

    const Box3D empty = Box3D::emptyBox();
    expectBox(empty, DBL_MAX, DBL_MAX, DBL_MAX, -DBL_MAX, -DBL_MAX, -DBL_MAX);
    EXPECT_FALSE(empty.isValid());
    // Plain subtraction would give -infinity on an inverted axis, so the size has to be reported
    // as 0.
    EXPECT_EQ(empty.sizeX(), 0.0);
    EXPECT_EQ(empty.sizeY(), 0.0);
    EXPECT_EQ(empty.sizeZ(), 0.0);
    EXPECT_EQ(empty.center(), Point3D(0, 0, 0));
    EXPECT_FALSE(empty.contains(Point3D()));

    Box3D extended = def;
    extended.extend(Point3D(5, 5, 5));
    expectBox(extended, 0, 0, 0, 5, 5, 5); // the origin stays inside
}

// Inverted limits are neutral for minimum and maximum: min(DBL_MAX, 1) is 1 and max(-DBL_MAX, 4)
// is 4. A union can therefore start from emptyBox without treating the first item specially.
TEST(Box3D, UnitingOrExtendingTheEmptyBoxYieldsTheOtherThing)
{
    const Box3D box = Box3D::fromValues(1, 2, 3, 4, 5, 6);
    struct Case {
        const char* name;
        Box3D got;
        Box3D expected;
    };
    Box3D united = Box3D::emptyBox();
    united.unite(box);
    Box3D unchanged = box;
    unchanged.unite(Box3D::emptyBox());
    Box3D pointBox = Box3D::emptyBox();
    pointBox.extend(7, 8, 9);
    Box3D tolerant = Box3D::emptyBox();
    // Only X gets real limits; Y and Z stay inverted until something extends them too.
    tolerant.extendX(3);
    Box3D rectUnited = Box3D::emptyBox();
    rectUnited.uniteRectXY(Rect2D{1, 2, 3, 4});
    rectUnited.setZRange(0, 0);
    const Case cases[] = {
        {"empty united with a box", united, box},
        {"box united with empty", unchanged, box},
        {"empty extended by a point", pointBox, Box3D::fromValues(7, 8, 9, 7, 8, 9)},
        {"empty extended on X", tolerant, Box3D::fromValues(3, DBL_MAX, DBL_MAX, 3, -DBL_MAX, -DBL_MAX)},
        {"empty united with a rectangle", rectUnited, Box3D::fromValues(1, 2, 0, 3, 4, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectBox(c.got, c.expected.minX, c.expected.minY, c.expected.minZ, c.expected.maxX, c.expected.maxY,
                  c.expected.maxZ);
    }
}

TEST(Box3D, ComparisonTolerances)
{
    const Box3D a = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(a == Box3D::fromValues(1e-6, 0, 0, 1, 1, 1));
    EXPECT_FALSE(a == Box3D::fromValues(1.1e-6, 0, 0, 1, 1, 1));
    EXPECT_TRUE(a.isAlmostEqual(Box3D::fromValues(0, 0, 0, 1, 1, 1.0001)));
    EXPECT_FALSE(a.isAlmostEqual(Box3D::fromValues(0, 0, 0, 1, 1, 1.00011)));
    // Comparisons with NaN are false, so the tolerance check must ask whether the difference is
    // small enough; asking whether it is too large would let NaN pass as equal.
    EXPECT_FALSE(a == Box3D::fromValues(std::nan(""), 0, 0, 1, 1, 1));
}

TEST(Box3D, SettersKeepTheAxisOrdered)
{
    Box3D b = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    // A limit moved past its opposite takes the opposite along: minX 5 is above maxX 1, so X
    // becomes 5 to 5, and maxY -2 is below minY 0, so Y becomes -2 to -2.
    b.setMinX(5);
    b.setMaxY(-2);
    expectBox(b, 5, -2, 0, 5, -2, 1);
    b.set(0, 0, 0, 1, 1, 1);
    b.setMaxZ(0.5);
    b.setMinZ(0.25);
    expectBox(b, 0, 0, 0.25, 1, 1, 0.5);
}

TEST(Box3D, IntersectLeavesDisjointBoxesUnchanged)
{
    Box3D a = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    // Touching counts as intersecting, and the shared corner remains as a point box.
    EXPECT_TRUE(a.intersect(Box3D::fromValues(1, 1, 1, 2, 2, 2)));
    expectBox(a, 1, 1, 1, 1, 1, 1);
    Box3D b = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    EXPECT_FALSE(b.intersect(Box3D::fromValues(1.1, 1.1, 1.1, 2, 2, 2)));
    expectBox(b, 0, 0, 0, 1, 1, 1);
    Box3D c = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    // X and Y overlap, so Z alone must be enough to refuse. Writing the limits before checking
    // would leave Z inverted, from 2 to 1.
    EXPECT_FALSE(c.intersect(Box3D::fromValues(0, 0, 2, 1, 1, 3))); // disjoint on Z only
    expectBox(c, 0, 0, 0, 1, 1, 1);
    Box3D d = Box3D::fromValues(0, 0, 0, 4, 4, 1);
    // The Z ranges 0 to 1 and 50 to 60 are far apart, but Z is neither tested nor changed here.
    EXPECT_TRUE(d.intersectXY(Box3D::fromValues(2, -1, 50, 6, 3, 60)));
    expectBox(d, 2, 0, 0, 4, 3, 1);
}

TEST(Box3D, ExtendVariants)
{
    Box3D b = Box3D::fromValues(0, 0, 2, 1, 1, 3);
    // The overload with two numbers also takes in Z = 0, which lowers minZ from 2 to 0; the
    // Point2D overload below leaves Z alone.
    b.extendXY(5, 5);
    expectBox(b, 0, 0, 0, 5, 5, 3);
    Box3D p = Box3D::fromValues(0, 0, 2, 1, 1, 3);
    p.extendXY(Point2D(5, -5));
    expectBox(p, 0, -5, 2, 5, 1, 3);
    Box3D t = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    t.extendX(1.0001); // within 1e-4: not moved
    t.extendX(-0.5);
    expectBox(t, -0.5, 0, 0, 1, 1, 1);
}

TEST(Box3D, RectanglesCentresAndUndefinedAxes)
{
    const Rect2D r = Box3D::emptyBox().rectXY();
    EXPECT_EQ(r.minX, DBL_MAX);
    EXPECT_EQ(r.maxY, -DBL_MAX);
    Box3D e = Box3D::emptyBox();
    e.zeroUndefinedAxes();
    EXPECT_TRUE(e.isZero());
    const Box3D c = Box3D::fromValues(-1, 0, 0, 1.00005, 2, 3);
    // The true midpoint of -1 and 1.00005 is 0.000025, yet exactly 0 is expected: a centre this
    // close to zero is snapped to it.
    EXPECT_EQ(c.centerX(), 0.0);
    EXPECT_EQ(c.centerZ(), 1.5);
    const Box3D yz = Box3D::fromValues(1, 2, 3, 4, 5, 6);
    // A Rect2D calls its axes X and Y whatever plane it comes from. Here its X holds the box's Y,
    // 2 to 5, and its Y holds the box's Z, 3 to 6.
    const Rect2D ryz = yz.rectYZ();
    EXPECT_EQ(ryz.minX, 2.0);
    EXPECT_EQ(ryz.maxY, 6.0);
    Box3D xz;
    xz.setRectXZ(Rect2D{1, 2, 3, 4});
    expectBox(xz, 1, 0, 2, 3, 0, 4);
    EXPECT_TRUE(xz.hasZ());
    EXPECT_EQ(Box3D::centered(2, 4, 6).maxZ, 3.0);
    EXPECT_DOUBLE_EQ(Box3D::fromValues(0, 0, 0, 1, 2, 2).diagonal(), 3.0);
    EXPECT_EQ(Box3D::fromValues(0, 0, 0, 1, 2, 2).largestSize(), 2.0);
}

TEST(Box3D, ScaleAndMirror)
{
    Box3D b = Box3D::fromValues(1, 1, 0, 3, 2, 1);
    // scaleXY puts the limits back in order after a negative factor: X from 1 to 3 becomes -3 to
    // -1. The uniform scale below does not, so a negative factor leaves that box inverted.
    b.scaleXY(-1, 2);
    expectBox(b, -3, 2, 0, -1, 4, 1);
    Box3D s = Box3D::fromValues(1, 1, 0, 3, 2, 1);
    s.scale(-1);
    EXPECT_EQ(s.minX, -1.0); // not reordered
    EXPECT_EQ(s.maxX, -3.0);
    Box3D m = Box3D::fromValues(1, 2, 3, 4, 5, 6);
    // The argument is an axis index. 1 turns Y from 2 to 5 into -5 to -2, and 7 names no axis and
    // changes nothing.
    m.mirror(1);
    m.mirror(7);
    expectBox(m, 1, -5, 3, 4, -2, 6);
    m.mirrorYAbout(0);
    expectBox(m, 1, 2, 3, 4, 5, 6);
    m.reflectThrough(Point3D(0, 0, 0));
    expectBox(m, -4, -5, -6, -1, -2, -3);
    Box3D g = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    // The amounts come in pairs, minimum side then maximum side, for X, Y and Z. Y gets -1 and 2:
    // the negative amount does not shrink the box, so minY stays 0 while maxY goes to 3.
    g.growSides(1, 0, -1, 2, 0, 3);
    expectBox(g, -1, 0, 0, 1, 3, 4);
}

TEST(Box3D, ContainmentIsInclusive)
{
    const Box3D b = Box3D::fromValues(0, 0, 0, 10, 10, 10);
    EXPECT_TRUE(b.contains(10, 0, 10));
    EXPECT_FALSE(b.contains(10.0001, 0, 0));
    EXPECT_TRUE(b.contains(Point3D(10.0001, 0, 0), 0.0001));
    EXPECT_FALSE(b.contains(Point3D(10.0002, 0, 0), 0.0001));
    EXPECT_TRUE(b.containsXY(Point2D(-0.5, 5), 0.5));
    EXPECT_TRUE(b.containsX(Point2D(10.5, 99), 0.5));
    EXPECT_FALSE(b.containsY(Point2D(0, 10.6), 0.5));
    EXPECT_TRUE(b.isOutsideX(-0.1));
    // The tolerance widens the outer box, so limits from -1 to 11 still fit; 11.5 in the next
    // check does not.
    EXPECT_TRUE(b.containsBox(Box3D::fromValues(-1, 0, 0, 10, 10, 11), 1));
    EXPECT_FALSE(b.containsBoxZ(Box3D::fromValues(0, 0, 0, 10, 10, 11.5), 1));
    EXPECT_TRUE(b.overlapsXY(Box3D::fromValues(10, 10, 50, 20, 20, 60)));
    EXPECT_FALSE(b.overlapsXY(Box3D::fromValues(10.5, 0, 0, 20, 10, 10)));
    EXPECT_TRUE(b.isOnBorderXY(Point2D(5, 0.0000005), false));
    EXPECT_FALSE(b.isOnBorderXY(Point3D(5, 0.0000005, 0)));
    // From (2, 3) the sides lie 2, 8, 3 and 7 away, and the largest distance counts.
    EXPECT_EQ(b.maxEdgeDistance(2, 3), 8.0);
    EXPECT_DOUBLE_EQ(b.maxCornerDistance(Point2D(0, 0)), std::sqrt(200.0));
}

// True means that all three corners lie beyond the same side. False does not prove contact, as the
// straddling case shows, so these tests serve to reject triangles early. For the XY form one
// separating axis is enough.
TEST(Box3D, TriangleOutsideTestsAreStrict)
{
    const Box3D b = Box3D::fromValues(0, 0, 0, 10, 10, 10);
    EXPECT_TRUE(b.isTriangleOutsideX({-1, 5, 0}, {-2, 5, 0}, {-0.1, 5, 0}));
    EXPECT_FALSE(b.isTriangleOutsideX({-1, 5, 0}, {-2, 5, 0}, {0, 5, 0}));  // touching
    EXPECT_FALSE(b.isTriangleOutsideX({-1, 5, 0}, {11, 5, 0}, {-1, 5, 0})); // straddling
    EXPECT_TRUE(b.isTriangleOutsideY({5, 11, 0}, {5, 12, 0}, {5, 10.5, 0}));
    EXPECT_TRUE(b.isTriangleOutsideXY({5, 11, 0}, {5, 12, 0}, {5, 10.5, 0}));
    EXPECT_FALSE(b.isTriangleOutsideXY({5, 5, 0}, {5, 12, 0}, {5, 10.5, 0}));
}

TEST(Box3D, RayIntersectionInXY)
{
    const Box3D b = Box3D::fromValues(0, 0, 0, 10, 10, 0);
    struct Case {
        const char* name;
        // The ray's x and y are its start and z is its direction in radians, not a height. From a
        // start inside the box there is no entry point, so near and far are both the exit.
        Point3D ray;
        bool hit;
        Point2D nearPoint, farPoint;
    };
    const Case cases[] = {
        {"from the centre along +X", {5, 5, 0}, true, {10, 5}, {10, 5}},
        {"from outside along +X", {-5, 5, 0}, true, {0, 5}, {10, 5}},
        {"from outside pointing away", {-5, 5, PI}, false, kNone, kNone},
        {"from outside along +Y", {5, -5, HALF_PI}, true, {5, 0}, {5, 10}},
        {"diagonal through corners", {-1, -1, PI / 4}, true, {0, 0}, {10, 10}},
        {"along the bottom edge", {-5, 0, 0}, true, {0, 0}, {10, 0}},
        {"missing the box", {-5, 20, 0}, false, kNone, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point2D nearPoint(1, 1);
        Point2D farPoint(1, 1);
        EXPECT_EQ(b.intersectRayXY(c.ray, nearPoint, farPoint), c.hit);
        EXPECT_TRUE(nearPoint.equals(c.nearPoint, 1e-9)) << nearPoint.x << ", " << nearPoint.y;
        EXPECT_TRUE(farPoint.equals(c.farPoint, 1e-9)) << farPoint.x << ", " << farPoint.y;
    }
}

TEST(Box3D, HashFollowsTheMillionthsOfTheValues)
{
    const Box3D a = Box3D::fromValues(0, 0, 0, 1, 1, 1);
    // 1.0000001 is cut to 1000000 millionths, the same as 1, while 1.000002 lands on a larger
    // number.
    EXPECT_EQ(a.hash(), Box3D::fromValues(0, 0, 0, 1.0000001, 1, 1).hash());
    EXPECT_NE(a.hash(), Box3D::fromValues(0, 0, 0, 1.000002, 1, 1).hash());
    // The order of the values matters: swapping X and Y limits changes the hash.
    EXPECT_NE(Box3D::fromValues(0, 1, 0, 2, 3, 0).hash(), Box3D::fromValues(1, 0, 0, 3, 2, 0).hash());
    // Defined for the empty box's extreme values.
    EXPECT_EQ(Box3D::emptyBox().hash(), Box3D::emptyBox().hash());
    EXPECT_NE(Box3D::emptyBox().hash(), Box3D().hash());
}

TEST(Box3D, TransformBoundsTheTransformedCorners)
{
    Matrix4x4 m;
    m.rotateZ(PI / 4);
    m.translate(0, 0, 5);
    // The result is the upright box around the eight moved corners, not the turned shape: at 45
    // degrees the corners reach sqrt(2) along X and Y, so the box grows.
    const Box3D b = Box3D::fromValues(-1, -1, 0, 1, 1, 1).transformed(m);
    const double r = std::sqrt(2.0);
    EXPECT_TRUE(b.isAlmostEqual(Box3D::fromValues(-r, -r, 5, r, r, 6)));

    const BoxCorners corners(Box3D::fromValues(0, 0, 0, 1, 2, 3));
    // The corner order is fixed: index 2 is maximum X and Y at the bottom, index 7 is minimum X
    // and maximum Y at the top.
    EXPECT_EQ(corners.points[2], Point3D(1, 2, 0));
    EXPECT_EQ(corners.points[7], Point3D(0, 2, 3));
    const Box3D back(corners);
    expectBox(back, 0, 0, 0, 1, 2, 3);
}

TEST(Box3D, SnapsLimitsOntoAnotherBox)
{
    Box3D b = Box3D::fromValues(0.001, 0, 0, 9.999, 10, 10);
    // Limits are snapped one by one: 0.001 and 9.999 lie within 0.01 of their targets and move,
    // while minY is 0.5 away and stays.
    b.snapTo(Box3D::fromValues(0, 0.5, 0, 10, 10, 10), 0.01);
    expectBox(b, 0, 0, 0, 10, 10, 10);
    b.snapXY(Rect2D{0.005, -0.005, 10.02, 10}, 0.01);
    expectBox(b, 0.005, -0.005, 0, 10, 10, 10);
}

} // namespace
} // namespace kelvora
