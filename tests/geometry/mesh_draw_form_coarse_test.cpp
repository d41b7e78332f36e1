#include "geometry/mesh_draw_form_coarse.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/mesh_chunk.h"
#include "flat_grid.h"
#include "mesh_chunk_sizes.h"
#include "support/hemisphere_on_floor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace kelvora {
namespace {

using Vec = std::array<double, 3>;

Vec sub(const float* a, const float* b)
{
    return {double(a[0]) - b[0], double(a[1]) - b[1], double(a[2]) - b[2]};
}
Vec cross(const Vec& u, const Vec& v)
{
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
double length(const Vec& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

using test::flatGrid;

// The coarse form stands for the surface while the camera moves: about a quarter of the
// triangles, every corner on the surface within a cell, every triangle shaded by the normal of
// its own merged corners and facing the way the surface faces, and no area lost but the cells
// along the border (a crack at a chunk seam would lose more).
TEST(MeshCoarseForm, AQuarterOfTheTrianglesCoverTheSurfaceFacingItsWay)
{
    struct Case {
        const char* name;
        std::vector<Facet> facets;
        double border; // length of its open border
        // Distance of a point from the surface, and the surface's outward normal there.
        std::function<double(const Vec&)> distance;
        std::function<Vec(const Vec&)> outward;
    };
    const double radius = 30.0;
    const double floor = 100.0;
    std::vector<Case> cases;
    cases.push_back({"flat grid over two chunks", flatGrid(180, 2.0), 4 * 180.0,
                     [](const Vec& p) { return std::abs(p[2] - 2.0); },
                     [](const Vec&) {
                         return Vec{0, 0, 1};
                     }});
    cases.push_back({"hemisphere on its floor", test::hemisphereOnFloor(floor, radius, 120, 300), 4 * floor,
                     [&](const Vec& p) {
                         const double r = length({p[0] - 50, p[1] - 50, p[2]});
                         return std::min(std::abs(r - radius), r >= radius ? std::abs(p[2]) : 1e9);
                     },
                     [&](const Vec& p) {
                         const Vec v{p[0] - 50, p[1] - 50, p[2]};
                         return p[2] > 1e-3 ? v : Vec{0, 0, 1};
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryBuilder builder;
        double surface = 0.0;
        for (const Facet& f : c.facets) {
            builder.addFacet(f);
            const Point3D u = f.vertex1 - f.vertex0, v = f.vertex2 - f.vertex0;
            surface += 0.5
                       * std::sqrt(std::pow(u.y * v.z - u.z * v.y, 2) + std::pow(u.z * v.x - u.x * v.z, 2)
                                   + std::pow(u.x * v.y - u.y * v.x, 2));
        }
        ASSERT_GT(c.facets.size(), test::kChunkFacets);
        const double cell = coarseCellSize(builder.chunks(), 4.0);
        ASSERT_GT(cell, 0.0);
        const MeshCoarseForm form = coarsenMesh(builder.chunks(), cell);
        const std::size_t triangles = form.indices.size() / 3;
        EXPECT_GT(triangles * 8, c.facets.size());
        EXPECT_LT(triangles * 5 / 2, c.facets.size());
        const auto at = [&form](std::uint32_t v) {
            return &form.records[std::size_t(v) * MeshChunk::kFloatsPerVertex];
        };
        double area = 0.0;
        int farOff = 0;
        int facingAway = 0;
        int shadedOtherwise = 0;
        for (std::size_t t = 0; t < form.indices.size(); t += 3) {
            const float* p[3] = {at(form.indices[t]), at(form.indices[t + 1]), at(form.indices[t + 2])};
            const Vec n = cross(sub(p[1], p[0]), sub(p[2], p[0]));
            area += 0.5 * length(n);
            for (const float* q : p)
                farOff += c.distance({q[0], q[1], q[2]}) > cell * std::sqrt(3.0) ? 1 : 0;
            const Vec centre{(double(p[0][0]) + p[1][0] + p[2][0]) / 3, (double(p[0][1]) + p[1][1] + p[2][1]) / 3,
                             (double(p[0][2]) + p[1][2] + p[2][2]) / 3};
            const Vec out = c.outward(centre);
            facingAway += n[0] * out[0] + n[1] * out[1] + n[2] * out[2] <= 0.0 ? 1 : 0;
            // Flat shading takes the last corner's normal: that of the triangle as drawn.
            const float* shade = p[2] + 3;
            const double l = length(n);
            shadedOtherwise +=
                std::abs(shade[0] - n[0] / l) + std::abs(shade[1] - n[1] / l) + std::abs(shade[2] - n[2] / l) > 1e-4
                    ? 1
                    : 0;
        }
        EXPECT_EQ(farOff, 0);
        EXPECT_EQ(facingAway, 0);
        EXPECT_EQ(shadedOtherwise, 0);
        EXPECT_LE(area, surface * 1.001);
        EXPECT_GE(area, surface - c.border * cell) << "cell " << cell;
    }
}

TEST(MeshCoarseForm, NothingToMergeGivesNoTriangles)
{
    GeometryBuilder empty;
    EXPECT_EQ(coarseCellSize(empty.chunks(), 4.0), 0.0);
    EXPECT_TRUE(coarsenMesh(empty.chunks(), 1.0).indices.empty());
    // One cell swallowing the whole square leaves nothing to draw.
    GeometryBuilder square;
    for (const Facet& f : flatGrid(4))
        square.addFacet(f);
    EXPECT_TRUE(coarsenMesh(square.chunks(), 100.0).indices.empty());
}

} // namespace
} // namespace kelvora
