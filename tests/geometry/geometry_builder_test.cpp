/*
 * Checks how GeometryBuilder collects triangles into fixed-capacity chunks and hands them over as
 * a Geometry. Facets and vertices are numbered across the whole mesh, with three vertex records
 * stored per facet, and the tests look them up by those numbers on both sides of a chunk border.
 * Other tests cover refused triangles, corner order against a given normal, and the different ways
 * of copying between builders.
 */
#include "geometry/geometry_builder.h"

#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "mesh_chunk_sizes.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::kChunkFacets;

// Facet i is a small upward triangle at x = i, so every facet is recognisable after lookups.
void addNumberedFacets(GeometryBuilder& b, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = double(i);
        // A failed ASSERT returns from this helper only; the calling test goes on, and its own
        // count checks then fail.
        ASSERT_TRUE(b.addFacet({x, 0, 0}, {x + 0.5, 0, 0}, {x, 0.5, 0}, {0, 0, 1}));
    }
}

TEST(GeometryBuilder, FullChunkStartsTheNextAtItsCapacity)
{
    GeometryBuilder b;
    addNumberedFacets(b, kChunkFacets);
    ASSERT_EQ(b.chunks().size(), 1u);
    EXPECT_EQ(b.chunks()[0]->freeVertices(), 0u);
    addNumberedFacets(b, 1);
    ASSERT_EQ(b.chunks().size(), 2u);
    // A full chunk holds 174762 vertices, which is 58254 facets of three, so the second chunk
    // starts at that vertex number.
    EXPECT_EQ(b.chunks()[1]->indexBase, 174762u);
    EXPECT_EQ(b.getFacetCount(), kChunkFacets + 1);
    EXPECT_EQ(b.getVertexCount(), 3 * (kChunkFacets + 1));
    // Mesh-wide numbers reach into the second chunk.
    const FacetVertexIndices last = b.getFacetIndices(kChunkFacets);
    EXPECT_EQ(last.vertices[0], 174762u);
    // The second call to the helper counts from 0 again, so the first facet of the new chunk sits
    // at x = 0.
    EXPECT_EQ(b.getFacet(kChunkFacets).vertex0, Point3D(0, 0, 0));
    EXPECT_EQ(b.getFacet(kChunkFacets - 1).vertex0, Point3D(double(kChunkFacets - 1), 0, 0));
}

TEST(GeometryBuilder, CreateGeometryCompactsOnlyAMostlyEmptyLastChunk)
{
    struct Case {
        const char* name;
        std::uint64_t facets;
        std::size_t chunks;
        std::uint32_t lastCapacity;
    };
    // With 58254 facets to a chunk, the first case leaves one triangle over and its chunk shrinks
    // to 3 vertices. The second has 43691 facets and keeps the full growing capacity. The third
    // has 14563 and shrinks to exactly 43689 vertices.
    const Case cases[] = {
        {"two full chunks and one triangle", 2 * kChunkFacets + 1, 3, 3},
        {"last chunk three quarters full", kChunkFacets * 3 / 4 + 1, 1, MeshChunk::kGrowingCapacity},
        {"last chunk one quarter full", kChunkFacets / 4, 1, 3 * (kChunkFacets / 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeometryBuilder b;
        b.setName("my \"best\" part's shape");
        addNumberedFacets(b, c.facets);
        // Taken before createGeometry, which empties the builder.
        const Box3D bounds = b.getBounds();
        std::unique_ptr<Geometry> g = b.createGeometry();
        ASSERT_TRUE(g);
        ASSERT_EQ(g->chunks().size(), c.chunks);
        EXPECT_EQ(g->chunks().back()->capacity, c.lastCapacity);
        EXPECT_EQ(g->getFacetCount(), c.facets);
        EXPECT_EQ(g->getVertexCount(), 3 * c.facets);
        // The mesh reports the capacity of its first chunk, which differs from the last one once
        // that has been compacted.
        EXPECT_EQ(g->getChunkCapacity(), g->chunks().front()->capacity);
        EXPECT_EQ(g->getBoundingBox(), bounds);
        EXPECT_EQ(g->getFacet(c.facets - 1).vertex0.x, double(c.facets - 1));
        // Spaces become underscores, while both kinds of quote are dropped.
        EXPECT_EQ(g->getName(), "my_best_parts_shape");
        // The builder is left empty and reusable.
        EXPECT_EQ(b.getFacetCount(), 0u);
        EXPECT_TRUE(b.chunks().empty());
        addNumberedFacets(b, 1);
        EXPECT_EQ(b.getFacetCount(), 1u);
    }
}

TEST(GeometryBuilder, CreateGeometryOfAnEmptyBuilderIsNull)
{
    GeometryBuilder b;
    EXPECT_EQ(b.createGeometry(), nullptr);
    // Only refused triangles: still nothing, and the builder keeps its state.
    b.addFacet({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {});
    EXPECT_EQ(b.createGeometry(), nullptr);
    EXPECT_EQ(b.getFacetCount(), 0u);
}

TEST(GeometryBuilder, RefusedTriangleAfterAFullChunkLeavesNoEmptyChunkBehind)
{
    GeometryBuilder b;
    addNumberedFacets(b, kChunkFacets);
    EXPECT_FALSE(b.addFacet({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {}));
    std::unique_ptr<Geometry> g = b.createGeometry();
    ASSERT_TRUE(g);
    // The refused triangle arrives when the first chunk has no room left, so a chunk opened for it
    // would otherwise show up here as an empty second one.
    EXPECT_EQ(g->chunks().size(), 1u);
    EXPECT_EQ(g->getFacetCount(), kChunkFacets);
}

TEST(GeometryBuilder, BottomRectangleFacesDownInFileOrder)
{
    GeometryBuilder b;
    b.addBottomRectangle(Box3D::fromValues(1, 2, -3, 4, 6, 9));
    ASSERT_EQ(b.getFacetCount(), 2u);
    const Facet first = b.getFacet(0);
    EXPECT_EQ(first.vertex0, Point3D(1, 2, -3));
    EXPECT_EQ(first.vertex1, Point3D(1, 6, -3));
    EXPECT_EQ(first.vertex2, Point3D(4, 2, -3));
    // The edges (0, 4) and (3, 0) have the cross product -12, so this corner order faces down by
    // itself.
    EXPECT_EQ(first.normal, Point3D(0, 0, -1));
    const Facet second = b.getFacet(1);
    EXPECT_EQ(second.vertex0, Point3D(4, 6, -3));
    EXPECT_EQ(second.normal, Point3D(0, 0, -1));
    // Facet 1 owns records 3, 4 and 5. Were it reversed, its third corner, 5, would be read in the
    // middle.
    EXPECT_EQ(b.getFacetIndices(1).vertices[1], 4u); // not reversed
}

TEST(GeometryBuilder, CopiesKeepRecordsOrRebuildThem)
{
    GeometryBuilder source;
    // Stored reversed: the file normal points against the corners' own normal.
    source.addFacet({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1});
    source.addFacet({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {});

    GeometryBuilder records;
    records.appendVertexRecords(source);
    EXPECT_EQ(records.getFacetCount(), 2u);
    EXPECT_EQ(records.getVertexNormal(0), Point3D(0, 0, 1));
    // Copying records drops the reversed indices of the source but keeps its normal, so here the
    // corner order and the normal disagree. Copying facets, below, stores the corners in the order
    // they are read and the two agree.
    EXPECT_EQ(records.getFacetIndices(0).vertices[1], 1u); // record order, a, b, c

    GeometryBuilder copied;
    source.copyFacetsTo(copied);
    EXPECT_EQ(copied.getFacet(0).vertex1, Point3D(1, 0, 0)); // read through the reversed indices
    EXPECT_EQ(copied.getFacet(0).normal, Point3D(0, 0, 1));

    Matrix4x4 lift;
    lift.translate(0, 0, 10);
    GeometryBuilder moved;
    source.copyFacetsTransformedTo(moved, lift);
    // The corner moves from z = 1 to 11, while the normal ignores the translation.
    EXPECT_EQ(moved.getFacet(1).vertex0, Point3D(0, 0, 11));
    EXPECT_EQ(moved.getFacet(1).normal, Point3D(0, 0, 1));
}

TEST(GeometryBuilder, SingleVerticesAreLookedUpByNumber)
{
    GeometryBuilder b;
    for (int i = 0; i < 5; ++i)
        b.addVertex(i, 2 * i, 3 * i);
    EXPECT_EQ(b.getVertexCount(), 5u);
    // Loose vertices never form facets, even though five would be enough for one. They have a zero
    // normal and still count towards the bounds.
    EXPECT_EQ(b.getFacetCount(), 0u);
    EXPECT_EQ(b.getVertexPosition(4), Point3D(4, 8, 12));
    EXPECT_EQ(b.getVertexNormal(4), Point3D(0, 0, 0));
    EXPECT_EQ(b.getBounds(), Box3D::fromValues(0, 0, 0, 4, 8, 12));
}

} // namespace
} // namespace kelvora
