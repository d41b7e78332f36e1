/*
 * Checks how Facet derives a normal from corner order, which degenerate triangles it reports, and
 * which changes carry the normal along. Corners and normal are stored side by side and can drift
 * apart, so the tests compare them separately. Comparisons are exact except where a rotation
 * brings in rounding.
 */
#include "geometry/facet.h"

#include "foundation/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

TEST(Facet, NormalFollowsTheRightHandRule)
{
    const Facet ccw = Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_EQ(ccw.normal, Point3D(0, 0, 1));
    EXPECT_TRUE(ccw.facesUp());
    const Facet cw = Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, false);
    EXPECT_EQ(cw.normal, Point3D(0, 0, -1));
    EXPECT_FALSE(cw.facesUp());
    const Facet scaled = Facet::fromVertices({0, 0, 0}, {0, 5, 0}, {0, 0, 5});
    EXPECT_EQ(scaled.normal, Point3D(1, 0, 0)); // unit length
    // Corners on one line give a zero cross product, and normalising that yields NaN rather than a
    // zero vector.
    const Facet flat = Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_TRUE(std::isnan(flat.normal.x));
}

TEST(Facet, IsValidIsACheapDegeneracyTest)
{
    struct Case {
        const char* name;
        Point3D a, b, c;
        bool valid;
    };
    // A true result does not promise an area: collinear corners along X are caught, but along the
    // diagonal they pass. In the 1e-6 row the first two corners differ by 1e-7 in x and 5e-7 in z,
    // so they count as one.
    const Case cases[] = {
        {"ordinary", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        {"collinear on X", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false},
        {"collinear diagonal", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, true},
        {"two corners within 1e-6", {0, 0, 0}, {1e-7, 0, 5e-7}, {0, 1, 0}, false},
        {"first and last equal", {3, 3, 3}, {1, 0, 0}, {3, 3, 3}, false},
        {"all zero", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Facet f;
        f.vertex0 = c.a;
        f.vertex1 = c.b;
        f.vertex2 = c.c;
        EXPECT_EQ(f.isValid(), c.valid);
    }
}

TEST(Facet, VertexIndexWrapsNonNegative)
{
    Facet f = Facet::fromVertices({1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    EXPECT_EQ(f.vertex(0).x, 1.0);
    // Index 4 wraps to corner 1, -1 to corner 2 and -3 to corner 0. The write below goes through
    // the returned reference, leaving x values 9, 2 and 3.
    EXPECT_EQ(f.vertex(4).x, 2.0);
    EXPECT_EQ(f.vertex(-1).x, 3.0);
    f.vertex(-3).x = 9;
    EXPECT_EQ(f.vertex0.x, 9.0);
    EXPECT_EQ(f.minX(), 2.0);
    EXPECT_EQ(f.maxX(), 9.0);
}

TEST(Facet, TransformMovesCornersAndOptionallyTheNormal)
{
    Matrix4x4 m;
    m.scale(1, 1, 2);
    m.rotateX(HALF_PI);
    m.translate(0, 0, 10);
    Facet f = Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Facet withNormal = f;
    withNormal.transform(m, true);
    // Steps apply in call order: (0, 1, 0) is untouched by the Z scale, turns to (0, 0, 1), then
    // moves to z = 11. The normal skips the move and is brought back to unit length.
    EXPECT_TRUE(withNormal.vertex2.equals({0, 0, 11}, 1e-12));
    EXPECT_TRUE(withNormal.normal.equals({0, -1, 0}, 1e-12));
    EXPECT_NEAR(withNormal.normal.length(), 1.0, 1e-15);
    Facet cornersOnly = f;
    cornersOnly.transform(m, false);
    EXPECT_EQ(cornersOnly.normal, Point3D(0, 0, 1));

    Matrix4x4 s;
    s.scale(2, 3, 4);
    s.translate(5, 5, 5);
    Facet xy = Facet::fromVertices({1, 1, 1}, {2, 0, 0}, {0, 2, 0});
    xy.setNormal(1, 1, 1);
    xy.transformXY(s, true);
    EXPECT_EQ(xy.vertex0, Point3D(2, 3, 1)); // no translation, z unchanged
    EXPECT_EQ(xy.normal, Point3D(2, 3, 1));  // not normalised
    Facet yz = Facet::fromVertices({1, 1, 1}, {2, 0, 0}, {0, 2, 0});
    yz.transformYZ(s);
    EXPECT_EQ(yz.vertex0, Point3D(1, 3, 4));
    yz.transformXZ(s);
    EXPECT_EQ(yz.vertex0, Point3D(2, 3, 16));
}

TEST(Facet, InPlaceChangesLeaveTheNormalAloneExceptMirror)
{
    Facet f = Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    f.translate(1, 2, 3);
    // Scaling is about the origin, so the earlier move doubles too: (1, 0, 0) goes to (2, 2, 3),
    // then (4, 4, 6).
    f.scale(2);
    EXPECT_EQ(f.vertex1, Point3D(4, 4, 6));
    EXPECT_EQ(f.normal, Point3D(0, 0, 1));
    f.setAllZ(7);
    EXPECT_EQ(f.minZ(), 7.0);
    EXPECT_EQ(f.maxZ(), 7.0);
    f.setNormal(0.5, 0.5, 0);
    f.mirrorY(0);
    EXPECT_EQ(f.vertex1, Point3D(4, -4, 7));
    EXPECT_EQ(f.normal, Point3D(0.5, -0.5, 0));
    f.setZero();
    EXPECT_TRUE(f.vertex0.isZero() && f.normal.isZero());
}

TEST(Facet, BoxAndTriangleFormsReadTheCorners)
{
    const Box3D box = Box3D::fromValues(0, 0, 0, 10, 10, 10);
    const Facet left = Facet::fromVertices({-3, 1, 0}, {-2, 5, 0}, {-1, 2, 0});
    // X spans -3 to -1, below the box, while Y spans 1 to 5 and overlaps it. Separation on one
    // axis is enough for the XY form.
    EXPECT_TRUE(isTriangleOutsideX(box, left));
    EXPECT_FALSE(isTriangleOutsideY(box, left));
    EXPECT_TRUE(isTriangleOutsideXY(box, left));
    const Facet inside = Facet::fromVertices({1, 1, 0}, {5, 1, 0}, {1, 5, 0});
    EXPECT_FALSE(isTriangleOutsideXY(box, inside));
    const Triangle2D t = triangleXY(inside);
    EXPECT_EQ(t.b, Point2D(5, 1));
    EXPECT_TRUE(t.contains({2, 2}));
}

} // namespace
} // namespace kelvora
