#include "geometry/mesh_draw_form.h"

#include "geometry/facet.h"
#include "geometry/mesh_chunk.h"
#include "flat_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <tuple>
#include <vector>

namespace kelvora {
namespace {

using Corner = std::tuple<float, float, float>;

Corner position(const float* r)
{
    return {r[0], r[1], r[2]};
}

// What flat shading shows must not change: every triangle keeps its corners in its turning
// order, and the vertex it is shaded by (its last) has the normal of the stored last corner.
void expectSamePicture(const MeshChunk& chunk, const MeshDrawForm& form)
{
    std::vector<float> drawn;
    gatherDrawRecords(chunk, form, drawn);
    ASSERT_EQ(form.indices.size(), chunk.indexCount);
    const auto at = [&drawn](std::uint32_t v) { return &drawn[std::size_t(v) * MeshChunk::kFloatsPerVertex]; };
    for (std::uint32_t t = 0; t < chunk.indexCount; t += 3) {
        SCOPED_TRACE(t / 3);
        for (int k = 0; k < 3; ++k)
            ASSERT_LT(form.indices[t + k], form.sourceRecords.size());
        const float* stored[3] = {chunk.record(chunk.indices[t]), chunk.record(chunk.indices[t + 1]),
                                  chunk.record(chunk.indices[t + 2])};
        const float* shown[3] = {at(form.indices[t]), at(form.indices[t + 1]), at(form.indices[t + 2])};
        int turn = -1;
        for (int s = 0; s < 3 && turn < 0; ++s)
            if (position(shown[0]) == position(stored[s]) && position(shown[1]) == position(stored[(s + 1) % 3])
                && position(shown[2]) == position(stored[(s + 2) % 3]))
                turn = s;
        ASSERT_GE(turn, 0) << "corners lost or the winding mirrored";
        for (int k = 3; k < 6; ++k)
            EXPECT_EQ(shown[2][k], stored[2][k]) << "shaded by another normal";
    }
}

MeshChunk& addFacets(MeshChunk& chunk, const std::vector<Facet>& facets)
{
    for (const Facet& f : facets)
        EXPECT_TRUE(chunk.addFacet(f));
    return chunk;
}

using test::flatGrid;

// A dome band by band: every triangle tilted its own way.
std::vector<Facet> dome(int rings, int segments)
{
    std::vector<Facet> out;
    auto p = [&](int r, int s) {
        const double polar = 0.2 + 1.2 * r / rings;
        const double a = 2 * std::numbers::pi * s / segments;
        return Point3D(10 * std::sin(polar) * std::cos(a), 10 * std::sin(polar) * std::sin(a), 10 * std::cos(polar));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            out.push_back(Facet::fromVertices(p(r, s), p(r + 1, s), p(r, s + 1)));
            out.push_back(Facet::fromVertices(p(r, s + 1), p(r + 1, s), p(r + 1, s + 1)));
        }
    return out;
}

TEST(MeshDrawForm, SharedCornersDrawTheSamePictureWithFewerVertices)
{
    struct Case {
        const char* name;
        std::vector<Facet> facets;
        std::size_t mostVertices; // of the drawn form
    };
    const Case cases[] = {
        // All one normal: a vertex per grid point, (n + 1)^2.
        {"flat grid", flatGrid(20), 21 * 21},
        // A vertex per triangle at least; the first band's upper ring once more.
        {"curved bands", dome(12, 40), 2 * 12 * 40 + 40},
        // Nothing shared: three apart.
        {"apart",
         {Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), Facet::fromVertices({5, 0, 0}, {6, 0, 1}, {5, 1, 0})},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshChunk chunk(0);
        addFacets(chunk, c.facets);
        const MeshDrawForm form = shareCorners(chunk);
        expectSamePicture(chunk, form);
        EXPECT_LE(form.sourceRecords.size(), c.mostVertices);
        std::set<Corner> positions;
        for (std::uint32_t r = 0; r < chunk.vertexCount; ++r)
            positions.insert(position(chunk.record(r)));
        EXPECT_GE(form.sourceRecords.size(), positions.size());
    }
}

TEST(MeshDrawForm, CornersOfOneTriangleWithDifferentNormalsKeepTheLastOnesShading)
{
    // Records copied as they are may carry a normal per corner; flat shading took the last's.
    MeshChunk chunk(0);
    const float a[6] = {0, 0, 0, 0, 0, 1};
    const float b[6] = {1, 0, 0, 0, 1, 0};
    const float c[6] = {0, 1, 0, 1, 0, 0};
    const float d[6] = {1, 1, 0, 0, 0, 1};
    chunk.addVertexRecords(a, b, c);
    chunk.addVertexRecords(c, b, d); // c and b seen, with other normals
    chunk.addVertexRecords(d, a, a); // a corner twice
    const MeshDrawForm form = shareCorners(chunk);
    expectSamePicture(chunk, form);
}

} // namespace
} // namespace kelvora
