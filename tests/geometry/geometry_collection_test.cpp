#include "geometry/geometry_collection.h"

#include "foundation/math/matrix4x4.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"

#include <QString>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kelvora {
namespace {

// count facets at height z, facet i starting at x = i.
Geometry* makeGeometry(int count, double z, const std::string& name = "")
{
    GeometryBuilder b;
    for (int i = 0; i < count; ++i)
        b.addFacet({double(i), 0, z}, {i + 1.0, 0, z}, {double(i), 1, z}, {0, 0, 1});
    b.setName(name);
    return b.createGeometry().release();
}

TEST(GeometryCollection, NumbersFacetsAndVerticesAcrossMembers)
{
    GeometryCollection c(true);
    c.addGeometry(makeGeometry(10, 0));
    c.addGeometry(makeGeometry(20, 5));
    EXPECT_EQ(c.facetTotal(), 30u);
    EXPECT_EQ(c.vertexTotal(), 90u);

    Facet f;
    std::uint64_t member = 99;
    c.getFacet(15, f, true, &member);
    EXPECT_EQ(member, 1u);
    EXPECT_EQ(f.vertex0, Point3D(5, 0, 5));
    const FacetVertexIndices idx = c.getFacetVertexIndices(15);
    EXPECT_EQ(idx.vertices[0], 30u + 15u);
    Point3D p;
    int vertexMember = -1;
    c.getVertexPosition(45, p, &vertexMember);
    EXPECT_EQ(vertexMember, 1);
    EXPECT_EQ(p, Point3D(5, 0, 5));

    // Past the end nothing is written and the member reported is 0.
    Facet untouched;
    untouched.setNormal(7, 7, 7);
    c.getFacet(30, untouched, true, &member);
    EXPECT_EQ(member, 0u);
    EXPECT_EQ(untouched.normal, Point3D(7, 7, 7));
}

TEST(GeometryCollection, ExportMatricesApplyPerMember)
{
    GeometryCollection c(true);
    c.addGeometry(makeGeometry(1, 0));
    c.addGeometry(makeGeometry(1, 0));
    Matrix4x4 lift;
    lift.translate(0, 0, 3);
    c.setExportMatrixCount(2);
    c.setExportMatrix(1, &lift);
    Facet f;
    c.getFacetTransformed(0, f);
    EXPECT_EQ(f.vertex0.z, 0.0);
    c.getFacetTransformed(1, f);
    EXPECT_EQ(f.vertex0.z, 3.0);
    Point3D p;
    c.getVertexPositionTransformed(4, p);
    EXPECT_EQ(p, Point3D(1, 0, 3));
}

TEST(GeometryCollection, MembershipAndTotals)
{
    GeometryCollection c(false);
    std::unique_ptr<Geometry> a(makeGeometry(2, 0, "first part"));
    std::unique_ptr<Geometry> b(makeGeometry(3, 1, "second"));
    c.addGeometry(a.get());
    c.addGeometry(a.get());
    EXPECT_EQ(c.count(), 1);
    EXPECT_EQ(c.facetTotal(), 2u);
    c.addGeometry(b.get(), 0);
    EXPECT_EQ(c.indexOf(b.get()), 0);
    EXPECT_EQ(c.getGeometry(-1), nullptr);
    EXPECT_EQ(c.getGeometry(2), nullptr);
    EXPECT_EQ(c.getBounds(), Box3D::fromValues(0, 0, 0, 3, 1, 1));
    EXPECT_EQ(c.findByName("first_part"), a.get());
    EXPECT_EQ(c.findByName(QString("second")), b.get());
    EXPECT_EQ(c.findByName(""), nullptr);

    c.removeGeometry(b.get());
    EXPECT_EQ(c.facetTotal(), 2u);
    EXPECT_EQ(c.getBounds(), a->getBoundingBox());
    c.removeGeometry(b.get()); // not a member: nothing
    EXPECT_EQ(c.count(), 1);
    c.clear();
    EXPECT_EQ(c.vertexTotal(), 0u);
    EXPECT_EQ(c.getBounds(), Box3D());
    c.setName("my project");
    EXPECT_EQ(c.getName(), "my_project");
}

TEST(GeometryCollection, ExtentsRadiusAndFloor)
{
    GeometryCollection c(true);
    GeometryBuilder b;
    b.addFacet({0, 3, 4}, {1, 3, 4}, {0, 4, 4}, {0, 0, 1}); // up-facing at z 4
    b.addFacet({0, 0, -2}, {0, 1, -2}, {1, 0, -2}, {});     // down-facing at z -2
    c.addGeometry(b.createGeometry().release());
    Box3D box;
    double radius = 0;
    double floor = 0;
    c.computeExtents(box, false, radius, floor, true, nullptr);
    EXPECT_EQ(box, Box3D::fromValues(0, 0, -2, 1, 4, 4));
    EXPECT_DOUBLE_EQ(radius, std::sqrt(32.0));
    EXPECT_EQ(floor, 4.0);
    c.computeExtents(box, true, radius, floor, false, nullptr);
    EXPECT_DOUBLE_EQ(floor, radius);
    c.computeExtents(box, false, radius, floor, false, nullptr);
    EXPECT_EQ(floor, -2.0);
    EXPECT_DOUBLE_EQ(c.maxDistanceFromXAxis(nullptr), std::sqrt(32.0));
    EXPECT_EQ(GeometryCollection(false).maxDistanceFromXAxis(nullptr), -DBL_MAX);
}

// A mesh of many chunks is gathered in parts: the extremes lie each in another member and in
// late chunks, and a lower facet facing down must not become the floor.
TEST(GeometryCollection, ExtentsOfLargeMeshesTakeEveryChunk)
{
    constexpr int kFacets = 150000; // a few chunks and facet blocks each
    auto member = [](int special, const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& normal) {
        GeometryBuilder builder;
        for (int i = 0; i < kFacets; ++i) {
            const double x = (i % 300) * 0.1, y = (i / 300) * 0.01;
            if (i == special)
                builder.addFacet(a, b, c, normal);
            else
                builder.addFacet({x, y, 1}, {x + 0.1, y, 1}, {x, y + 0.01, 1}, {0, 0, 1});
        }
        return builder.createGeometry().release();
    };
    GeometryCollection c(true);
    c.addGeometry(member(3, {0, 0, -9}, {0, 1, -9}, {1, 0, -9}, {0, 0, -1}));                // down-facing, lowest
    c.addGeometry(member(140000, {5, 2, -7}, {6, 2, -7}, {5, 3, -7}, {0, 0, 1}));            // up-facing, low
    c.addGeometry(member(kFacets - 1, {-4, 30, 40}, {-3, 30, 40}, {-4, 31, 40}, {0, 0, 1})); // far out
    Box3D box;
    double radius = 0;
    double floor = 0;
    c.computeExtents(box, false, radius, floor, true, nullptr);
    EXPECT_EQ(box, Box3D::fromValues(-4, 0, -9, 30, 31, 40));
    EXPECT_DOUBLE_EQ(radius, std::hypot(31.0, 40.0));
    EXPECT_EQ(floor, -7.0);
    // moved up by 2: the same extremes, moved
    Matrix4x4 up;
    up.translate(0, 0, 2);
    c.computeExtents(box, false, radius, floor, true, &up);
    EXPECT_EQ(box, Box3D::fromValues(-4, 0, -7, 30, 31, 42));
    EXPECT_EQ(floor, -5.0);
}

TEST(GeometryCollection, FloorJudgesUpwardFacetsByTheNormalOfThePlacedFacet)
{
    // a slope facing up and +X, flattened in Z and then tipped 30 degrees towards +X: the
    // placed facet still faces up, though its normal moved by the matrix itself points down
    GeometryCollection c(true);
    GeometryBuilder b;
    b.addFacet(Facet::fromVertices({0, 0, 1}, {1, 0, 0}, {0, 1, 1}));
    c.addGeometry(b.createGeometry().release());
    Matrix4x4 m;
    m.scale(1, 1, 0.1);
    m.rotateY(30.0 * std::acos(-1.0) / 180.0);
    Box3D box;
    double radius = 0;
    double floor = 0;
    c.computeExtents(box, false, radius, floor, true, &m);
    EXPECT_NEAR(floor, box.minZ, 1e-9);
}

TEST(GeometryCollection, NearestVertexSearchCarriesTheBestDistanceAcrossMembers)
{
    GeometryCollection c(true);
    c.addGeometry(makeGeometry(1, 0)); // corners (0,0) (1,0) (0,1)
    c.addGeometry(makeGeometry(1, 0)); // the same corners again
    GeometryBuilder far;
    far.addFacet({50, 50, 0}, {51, 50, 0}, {50, 51, 0}, {});
    c.addGeometry(far.createGeometry().release());
    Point3D found;
    // Exactly on a vertex of the first member: a later, farther vertex must not replace it.
    ASSERT_TRUE(c.findNearestVertex(1, 0, found, nullptr, 0));
    EXPECT_EQ(found, Point3D(1, 0, 0));
    ASSERT_TRUE(c.findNearestVertex(49, 49, found, nullptr, 0));
    EXPECT_EQ(found, Point3D(50, 50, 0));
}

TEST(GeometryCollection, EqualityFollowsTheMembers)
{
    GeometryCollection a(true), b(true);
    a.addGeometry(makeGeometry(2, 0));
    b.addGeometry(makeGeometry(2, 0));
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hash(), b.hash());
    b.addGeometry(makeGeometry(1, 9));
    EXPECT_FALSE(a.equals(b));
}

} // namespace
} // namespace kelvora
