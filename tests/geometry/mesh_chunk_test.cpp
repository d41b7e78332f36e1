/*
 * Checks how a mesh chunk turns three corners and a file's normal into vertex records and indices.
 * Triangles go in through addTriangle, and the tests read back counts, indices, normals and
 * positions. A triangle without a finite normal must be refused by the chunk and by the
 * GeometryBuilder alike, and a chunk rebuilt from another's arrays must read the same.
 */
#include "geometry/mesh_chunk.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvora {
namespace {

TEST(MeshChunk, FileNormalDecidesOnlyTheWinding)
{
    // Corners clockwise seen from +Z: the counter-clockwise normal is (0, 0, -1).
    const Point3D a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
    struct Case {
        const char* name;
        Point3D fileNormal;
        bool reversed;
        Point3D stored;
    };
    // The computed normal is (0, 0, -1), so only a file normal within 0.1 of (0, 0, 1) in each
    // coordinate reverses the triangle. The last case also points up, but its x is off by 0.5, so
    // the winding stays.
    const Case cases[] = {
        {"file normal opposite", {0, 0, 1}, true, {0, 0, 1}},
        {"file normal within 0.1 of opposite", {0.09, -0.1, 0.95}, true, {0, 0, 1}},
        {"zero file normal", {0, 0, 0}, false, {0, 0, -1}},
        {"agreeing file normal", {0, 0, -1}, false, {0, 0, -1}},
        {"tilted beyond 0.1 per coordinate", {0.5, 0, 0.85}, false, {0, 0, -1}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        MeshChunk chunk(0);
        ASSERT_TRUE(chunk.addTriangle(a, b, c, t.fileNormal));
        EXPECT_EQ(chunk.vertexCount, 3u);
        EXPECT_EQ(chunk.indexCount, 3u);
        const auto idx = chunk.triangleIndices(0);
        EXPECT_EQ(idx[0], 0u);
        // Reversal swaps the last two indices, giving 0, 2, 1, and leaves the records alone.
        EXPECT_EQ(idx[1], t.reversed ? 2u : 1u);
        EXPECT_EQ(idx[2], t.reversed ? 1u : 2u);
        for (std::uint32_t v = 0; v < 3; ++v)
            EXPECT_EQ(chunk.vertexNormal(v), t.stored);
        EXPECT_EQ(chunk.vertexPosition(1), b); // records stay in file order
    }
}

TEST(MeshChunk, RejectsDegenerateTriangleWithNonFiniteNormal)
{
    struct Case {
        const char* name;
        Point3D p0, p1, p2;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"collinear corners (zero area, 0/0 normal)", {0, 0, 0}, {1, 1, 0}, {2, 2, 0}},
        {"one corner repeated", {1, 2, 3}, {1, 2, 3}, {4, 5, 6}},
        {"infinite corner", {0, 0, 0}, {inf, 0, 0}, {0, 1, 0}},
        {"NaN corner", {0, 0, 0}, {1, 0, 0}, {std::nan(""), 1, 0}},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        MeshChunk chunk(0);
        // A good triangle goes in first, so a refused one that left records or indices behind
        // would push the counts past 3.
        ASSERT_TRUE(chunk.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {}));
        EXPECT_FALSE(chunk.addTriangle(t.p0, t.p1, t.p2, {0, 0, 1}));
        EXPECT_EQ(chunk.vertexCount, 3u);
        EXPECT_EQ(chunk.indexCount, 3u);

        GeometryBuilder builder;
        EXPECT_FALSE(builder.addFacet(t.p0, t.p1, t.p2, {0, 0, 1}));
        EXPECT_EQ(builder.getFacetCount(), 0u);
        EXPECT_EQ(builder.getVertexCount(), 0u);
    }
}

TEST(MeshChunk, CompactedCopyKeepsRecordsAndNumbering)
{
    MeshChunk chunk(174762);
    // The file normal opposes the computed (0, 0, 1), so this triangle is stored reversed and the
    // copy has a swapped index order to preserve.
    chunk.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    chunk.addTriangle({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {});
    const MeshChunk copy(chunk.vertices.get(), chunk.vertexCount, chunk.indices.get(), chunk.indexCount,
                         chunk.indexBase);
    EXPECT_EQ(copy.capacity, 6u);
    EXPECT_EQ(copy.freeVertices(), 0u);
    EXPECT_EQ(copy.vertexPosition(4), Point3D(1, 0, 1));
    EXPECT_EQ(copy.triangleIndices(0), chunk.triangleIndices(0));
    // index() adds the chunk's base to the local index, here 3 for the second triangle's first
    // corner.
    EXPECT_EQ(copy.index(3), 174762u + 3u);
}

} // namespace
} // namespace kelvora
