/*
 * Checks that moving, mirroring or inverting a mesh keeps stored corners and stored normals in
 * agreement, using a GeometryBuilder as the mesh. A small tetrahedron is built, changed, and then
 * tested facet by facet against a point known to lie inside the changed solid. The last test
 * covers the matrix and transform set, which are kept apart from the vertex records.
 */
#include "geometry/geometry_base.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

constexpr double kNormalTol = 1e-6;

// A closed tetrahedron with outward normals.
void addTetrahedron(GeometryBuilder& b)
{
    const Point3D o(0, 0, 0), x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // The normals come from corner order alone, so the order matters here: o, y, x gives (0, 0,
    // -1), which points out through the base.
    b.addFacet(Facet::fromVertices(o, y, x));
    b.addFacet(Facet::fromVertices(o, x, z));
    b.addFacet(Facet::fromVertices(o, z, y));
    b.addFacet(Facet::fromVertices(x, y, z));
}

// Whether each facet's stored normal agrees with the right-hand rule over its stored corners
// and points away from the centroid of the solid.
void expectOutwardAndConsistent(const GeometryBuilder& b, const Point3D& inside)
{
    for (std::uint64_t f = 0; f < b.getFacetCount(); ++f) {
        SCOPED_TRACE(f);
        // Records in storage order: corners 0, 1, 2 of the triple.
        const Point3D p0 = b.getVertexPosition(3 * f), p1 = b.getVertexPosition(3 * f + 1),
                      p2 = b.getVertexPosition(3 * f + 2);
        const Point3D n = b.getVertexNormal(3 * f);
        EXPECT_NEAR(n.length(), 1.0, kNormalTol);
        // A dot product of 0.999 allows about 2.5 degrees between the stored normal and the one
        // from the corners.
        EXPECT_GT(Point3D::dot(n, Facet::fromVertices(p0, p1, p2).normal), 0.999);
        // This holds for a convex solid only, and the inside point must already be in transformed
        // coordinates.
        EXPECT_GT(Point3D::dot(n, p0 - inside), 0.0);
    }
}

TEST(GeometryBase, MirrorTransformKeepsNormalsOutward)
{
    GeometryBuilder b;
    addTetrahedron(b);
    // Read before the transform, which rewrites the records in place. Facet 0 is o, y, x, so its
    // corner 0 ends up at (-1, 0, 0) and its corner 2 at the origin.
    const Point3D firstBefore = b.getVertexPosition(0);
    const Point3D thirdBefore = b.getVertexPosition(2);
    Matrix4x4 mirror;
    mirror.scale(-1, 1, 1);
    b.transform(mirror);
    // Corners 0 and 2 swap so the winding follows the mirrored normal.
    EXPECT_EQ(b.getVertexPosition(0), Point3D(-thirdBefore.x, thirdBefore.y, thirdBefore.z));
    EXPECT_EQ(b.getVertexPosition(2), Point3D(-firstBefore.x, firstBefore.y, firstBefore.z));
    expectOutwardAndConsistent(b, {-0.25, 0.25, 0.25});
    EXPECT_TRUE(b.getMatrix().isIdentity()); // the caller keeps matrix and record in step
}

TEST(GeometryBase, TransformMovesCornersAndTurnsNormals)
{
    struct Case {
        const char* name;
        Matrix4x4 m;
        Point3D inside;
    };
    Matrix4x4 turn;
    turn.rotateZ(HALF_PI);
    turn.translate(5, 0, 0);
    Matrix4x4 stretch;
    stretch.scale(3, 1, 0.5);
    // Each inside point is the centroid (0.25, 0.25, 0.25) put through the same matrix. The
    // unequal scale shows that normals cannot simply be multiplied like corners: the slanted face
    // would get the direction (3, 1, 0.5), while its true normal follows (1/3, 1, 2).
    const Case cases[] = {
        {"turn and move", turn, {4.75, 0.25, 0.25}},
        {"unequal scale", stretch, {0.75, 0.25, 0.125}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryBuilder b;
        addTetrahedron(b);
        b.transform(c.m);
        expectOutwardAndConsistent(b, c.inside);
    }
}

TEST(GeometryBase, SingularTransformOnlyRenormalisesNormals)
{
    GeometryBuilder b;
    b.addFacet({0, 0, 0}, {1, 0, 1}, {0, 1, 0}, {});
    const Point3D before = b.getVertexNormal(0);
    Matrix4x4 flatten;
    flatten.scale(1, 1, 0);
    b.transform(flatten);
    EXPECT_EQ(b.getVertexPosition(1), Point3D(1, 0, 0));
    // The flattening matrix has no inverse to turn normals with, so the normal stays along (-1, 0,
    // 1) although the corners now lie in the plane z = 0.
    EXPECT_TRUE(b.getVertexNormal(1).equals(before, kNormalTol));
}

TEST(GeometryBase, InvertTurnsTrianglesInsideOut)
{
    GeometryBuilder b;
    addTetrahedron(b);
    b.invert();
    for (std::uint64_t f = 0; f < b.getFacetCount(); ++f) {
        const Point3D p0 = b.getVertexPosition(3 * f), p1 = b.getVertexPosition(3 * f + 1),
                      p2 = b.getVertexPosition(3 * f + 2);
        const Point3D n = b.getVertexNormal(3 * f + 1);
        EXPECT_GT(Point3D::dot(n, Facet::fromVertices(p0, p1, p2).normal), 0.999);
        EXPECT_LT(Point3D::dot(n, p0 - Point3D(0.25, 0.25, 0.25)), 0.0);
    }
}

TEST(GeometryBase, SetTransformSetRebuildsTheMatrixOnly)
{
    GeometryBuilder b;
    addTetrahedron(b);
    TransformSet ts;
    ts.setTranslation(1, 2, 3);
    b.setTransformSet(ts);
    EXPECT_EQ(b.getMatrix().translation(), Point3D(1, 2, 3));
    EXPECT_EQ(b.getVertexPosition(1), Point3D(0, 1, 0));
    Matrix4x4 other;
    other.scale(2, 2, 2);
    b.setMatrix(other);
    // Setting the matrix directly does not write back to the transform set, so the two may
    // disagree afterwards.
    EXPECT_TRUE(b.getTransformSet().equals(ts));
}

} // namespace
} // namespace kelvora
