/*
 * Checks how a mesh is split into chunks, loaded, drawn, picked, placed and compared, by reading
 * what the fake containers logged. The drawing tests install the hooks first, build a geometry
 * while they are in place, since building is what loads the chunks, and then compare draw counts,
 * bind offsets or the last loaded records with numbers worked out from the mesh. Where the log
 * keeps just the latest load, a test relies on the order of loads. The later tests need no hooks
 * and work on the stored facets, bounds and placement.
 */
#include "geometry/geometry.h"

#include "geometry/facet.h"
#include "geometry/geometry_builder.h"
#include "geometry/transform_set.h"
#include "flat_grid.h"
#include "geometry_fakes.h"
#include "mesh_chunk_sizes.h"
#include "support/hemisphere_on_floor.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <utility>

namespace kelvora {
namespace {

using test::kChunkFacets;

// Puts unit triangles facing +z side by side along x and starts again at x = 0 after 1000, so
// facet 1000 lies exactly on facet 0. Each facet still adds three stored vertices, while far fewer
// distinct points remain to be drawn.
std::unique_ptr<Geometry> geometryOfFacets(std::uint64_t count, double z = 0.0)
{
    GeometryBuilder b;
    for (std::uint64_t i = 0; i < count; ++i) {
        const double x = double(i % 1000);
        b.addFacet({x, 0, z}, {x + 1, 0, z}, {x, 1, z}, {0, 0, 1});
    }
    return b.createGeometry();
}

// The mesh fills two chunks and puts 5 facets in a third. With one load allowed, the first chunk
// stays in a buffer, the second fails over to an array, and the third goes to an array as well.
TEST(Geometry, FailedBufferLoadFallsBackToClientArraysFromThatChunkOn)
{
    struct Case {
        const char* name;
        bool buffersSupported;
        int loadsAllowed;
        int bufferChunks;
        int arrayChunks;
    };
    const Case cases[] = {
        {"all buffer objects", true, 100, 3, 0},
        {"second chunk's buffer fails", true, 1, 1, 2},
        {"no buffer objects", false, 100, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeGraphicsHooks hooks(c.buffersSupported);
        // Has to be set before the geometry is built, because createGeometry already loads the
        // chunks.
        hooks.log.loadsAllowed = c.loadsAllowed;
        std::unique_ptr<Geometry> g = geometryOfFacets(2 * kChunkFacets + 5);
        EXPECT_EQ(g->getBufferChunks(), c.bufferChunks);
        EXPECT_EQ(g->getArrayChunks(), c.arrayChunks);
        EXPECT_EQ(hooks.log.arraysCreated, c.arrayChunks);
        // Destroyed while the hooks and their log still exist; the releases are read after that.
        g.reset();
        // Vertex and index container for each of three chunks make 6. The failed buffer chunk adds
        // two more, so 8 are expected in that case.
        EXPECT_EQ(hooks.log.released, 2 * 3 + (c.loadsAllowed == 1 ? 2 : 0));
    }
}

// Depends on no hooks being installed, which holds because each FakeGraphicsHooks sets them back
// to null when it goes.
TEST(Geometry, WithoutGraphicsHooksTheMeshIsKeptAndNothingIsDrawn)
{
    std::unique_ptr<Geometry> g = geometryOfFacets(4);
    EXPECT_EQ(g->getFacetCount(), 4u);
    EXPECT_EQ(g->getBufferChunks() + g->getArrayChunks(), 0);
    EXPECT_EQ(g->reloadBuffers(), 0);
    g->draw(false, 0, nullptr); // no containers: nothing to call
}

TEST(Geometry, ReducedDrawingDrawsTheFirstShareOfEachChunk)
{
    test::FakeGraphicsHooks hooks;
    std::unique_ptr<Geometry> g = geometryOfFacets(kChunkFacets + 100);
    test::FakeVertexData colours(hooks.log, false);
    // The count has to equal the drawn vertices for the colours to be used at all; the values do
    // not matter here, so none are passed.
    colours.load({}, nullptr, std::uint32_t(g->drawnVertexCount()));
    // The budget is half the facets, and each chunk gives the same share: the second draws 50 of
    // its 100 triangles, which is 150 indices.
    g->draw(true, std::uint32_t((kChunkFacets + 100) / 2), &colours);
    ASSERT_EQ(hooks.log.drawCounts.size(), 2u);
    // A count that is no multiple of 3 would cut a triangle apart.
    EXPECT_EQ(hooks.log.drawCounts[0] % 3, 0u);
    EXPECT_NEAR(double(hooks.log.drawCounts[0]), MeshChunk::kGrowingCapacity / 2.0, 3.0);
    EXPECT_EQ(hooks.log.drawCounts[1], 150u);
    // Colours are bound per chunk at 16 bytes per vertex before it.
    EXPECT_EQ(hooks.log.colourOffsets.front(), 0u);
    hooks.log.drawCounts.clear();
    // A budget of 1 has no effect on a draw that is not reduced: the second chunk shows all 100
    // triangles.
    g->draw(false, 1, nullptr);
    EXPECT_EQ(hooks.log.drawCounts[1], 300u);
}

TEST(Geometry, CornersAtOnePositionAreDrawnOnceAndColoursFollowTheDrawnVertices)
{
    test::FakeGraphicsHooks hooks;
    // Facet i lies at x = i % 1000, all facing up: the first chunk's corners fall on 1001 points
    // of y 0 and 1000 of y 1, the second's (x 254 to 353) on 101 and 100.
    std::unique_ptr<Geometry> g = geometryOfFacets(kChunkFacets + 100);
    // One entry per drawn vertex, naming the stored vertex it stands for, so colours can be made
    // in drawing order.
    const std::vector<std::uint64_t> records = g->drawnVertexRecords();
    ASSERT_EQ(records.size(), 2001u + 201u);
    for (std::uint64_t r : records)
        ASSERT_LT(r, g->getVertexCount());
    test::FakeVertexData colours(hooks.log, false);
    colours.load({}, nullptr, std::uint32_t(records.size()));
    g->draw(false, 0, &colours);
    // Colours and vertices bind in turn; the vertices of each chunk from their start.
    const std::vector<std::size_t> binds = {0, 0, 16 * 2001, 0};
    EXPECT_EQ(hooks.log.colourOffsets, binds);
    EXPECT_EQ(hooks.log.drawCounts[0], MeshChunk::kGrowingCapacity) << "every triangle is drawn";

    // Colours of another count (made before the mesh changed) are not read.
    test::FakeVertexData stale(hooks.log, false);
    // Three per facet was the count without shared corners and is far above the 2202 drawn
    // vertices here, so just the two vertex binds are left.
    stale.load({}, nullptr, std::uint32_t(3 * g->getFacetCount()));
    hooks.log.colourOffsets.clear();
    g->draw(false, 0, &stale);
    EXPECT_EQ(hooks.log.colourOffsets, std::vector<std::size_t>(2, 0));
}

// Each facet is drawn with its corners in its turning order and shaded by its own normal.
void expectDrawnAsStored(const Geometry& g, const test::FakeBufferLog& log)
{
    // The log holds one load, so this helper suits a mesh of a single chunk whose own indices were
    // loaded last. The size check stops it on any other.
    ASSERT_EQ(log.lastIndices.size(), 3 * g.getFacetCount());
    const auto drawn = [&log](std::uint32_t v) {
        const float* r = &log.lastRecords[std::size_t(v) * 6];
        return std::array<Point3D, 2>{Point3D(r[0], r[1], r[2]), Point3D(r[3], r[4], r[5])};
    };
    for (std::uint64_t f = 0; f < g.getFacetCount(); ++f) {
        SCOPED_TRACE(f);
        const Facet stored = g.getFacet(f);
        const Point3D corners[3] = {stored.vertex0, stored.vertex1, stored.vertex2};
        const Point3D first = drawn(log.lastIndices[3 * f])[0];
        // Finds which stored corner is drawn first. The other two must then follow in cyclic
        // order: a start at corner 1 has to go on with 2 and 0. A reversed winding fails.
        int turn = 0;
        while (turn < 3 && !(corners[turn] == first))
            ++turn;
        ASSERT_LT(turn, 3);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(drawn(log.lastIndices[3 * f + k])[0], corners[(turn + k) % 3]) << "corner " << k;
        // Looks at the third drawn corner alone, from which OpenGL takes flat shading by default.
        // Vertices are shared, so the other two may carry a neighbour's normal.
        EXPECT_EQ(drawn(log.lastIndices[3 * f + 2])[1], g.getFacetNormal(f));
    }
}

TEST(Geometry, TheDrawnMeshFollowsAMirroringPlacementAndTurningInsideOut)
{
    // A pyramid without a floor: four faces round one apex, sharing their edges.
    const Point3D apex(0, 0, 2), a(-1, -1, 0), b(1, -1, 0), c(1, 1, 0), d(-1, 1, 0);
    GeometryBuilder builder;
    for (const auto& [p, q] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}})
        builder.addFacet(Facet::fromVertices(p, q, apex));
    // Installed before createGeometry, as the first comparison reads what that call loaded.
    test::FakeGraphicsHooks hooks;
    std::unique_ptr<Geometry> g = builder.createGeometry();
    expectDrawnAsStored(*g, hooks.log);

    TransformSet mirrored;
    mirrored.setMirror(true, false, false);
    // No reloadBuffers follows, so applying the placement has to load the mirrored mesh by itself.
    g->applyTransformSet(mirrored);
    {
        SCOPED_TRACE("mirrored");
        expectDrawnAsStored(*g, hooks.log);
    }
    g->invert();
    // Turning inside out changes the stored mesh, and this call brings the drawn one up to date.
    // It returns 1 for this mesh of one chunk.
    EXPECT_EQ(g->reloadBuffers(), 1);
    SCOPED_TRACE("inside out");
    expectDrawnAsStored(*g, hooks.log);
}

TEST(Geometry, AReducedDrawShowsTheWholeCoarseFormWithinTheBudgetAndFollowsAPlacement)
{
    test::FakeGraphicsHooks hooks;
    GeometryBuilder builder;
    for (const Facet& f : test::hemisphereOnFloor(100.0, 30.0, 200, 300))
        builder.addFacet(f);
    std::unique_ptr<Geometry> g = builder.createGeometry();
    const std::uint64_t facets = g->getFacetCount();
    ASSERT_GE(facets, Geometry::kCoarseFormMinFacets);
    const std::uint32_t coarse = g->coarseTriangleCount();
    // The coarse form must have more than an eighth and less than half of the triangles. The
    // 64-bit factor keeps the product from overflowing.
    EXPECT_GT(coarse * 8ull, facets);
    EXPECT_LT(coarse * 2ull, facets);
    // The coarse form was loaded last: all of it faces up, as the dome and its floor do.
    const auto normalsZ = [&hooks](double sign) {
        int wrong = 0;
        for (std::size_t r = 0; r < hooks.log.lastRecords.size(); r += 6)
            wrong += sign * hooks.log.lastRecords[r + 5] < -1e-6 ? 1 : 0;
        return wrong;
    };
    EXPECT_EQ(hooks.log.lastIndices.size(), 3u * coarse);
    EXPECT_EQ(normalsZ(1.0), 0);

    struct Case {
        const char* name;
        bool reduced;
        std::uint32_t budget;
        bool colours;
        std::vector<std::uint32_t> counts; // indices drawn per call
    };
    const std::uint32_t chunkIndices = std::uint32_t(3 * test::kChunkFacets);
    // Rounds up: 25 facets in chunks of 10 would give 3 chunks, and the last would draw 75 - 60 =
    // 15 indices.
    const auto chunks = std::uint32_t((facets + test::kChunkFacets - 1) / test::kChunkFacets);
    std::vector<std::uint32_t> whole(chunks, chunkIndices);
    whole.back() = std::uint32_t(3 * facets - std::uint64_t(chunkIndices) * (chunks - 1));
    // One facet less than the mesh in the budget already switches to the coarse form, drawn in a
    // single call. A budget of 1000 cuts that form to 1000 triangles, or 3000 indices, and a
    // budget equal to the mesh draws all of it.
    const std::vector<Case> cases = {
        {"at rest", false, 1000, false, whole},
        {"budget just below the mesh", true, std::uint32_t(facets - 1), false, {3 * coarse}},
        {"budget below the coarse form", true, 1000, false, {3000}},
        {"budget above the mesh", true, std::uint32_t(facets), false, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hooks.log.drawCounts.clear();
        g->draw(c.reduced, c.budget, nullptr);
        EXPECT_EQ(hooks.log.drawCounts, c.counts);
    }
    {
        SCOPED_TRACE("coloured faces keep the prefix of each chunk");
        test::FakeVertexData colours(hooks.log, false);
        colours.load({}, nullptr, std::uint32_t(g->drawnVertexCount()));
        hooks.log.drawCounts.clear();
        // Half the facets would do for the coarse form, but the colours belong to the mesh's drawn
        // vertices, so one draw per chunk is expected.
        g->draw(true, std::uint32_t(facets / 2), &colours);
        EXPECT_EQ(hooks.log.drawCounts.size(), chunks);
    }

    TransformSet mirrored;
    mirrored.setMirror(false, false, true);
    // Mirroring z turns the whole form over. The coarse form has to be loaded last again, since
    // both checks below read the latest load.
    g->applyTransformSet(mirrored);
    EXPECT_EQ(hooks.log.lastIndices.size(), 3u * g->coarseTriangleCount());
    EXPECT_EQ(normalsZ(-1.0), 0) << "the coarse form faces down with the mirrored mesh";
}

// Object x and y in mm land on window pixels scale * x + offset in a square viewport of size.
PixelWindow orthographicWindow(double scale, double offsetX, double offsetY, int size)
{
    // Column-major as in OpenGL: 0, 5 and 10 scale, 12 and 13 shift. With scale 10, no offset and
    // size 2000, x = 180 gives 1.8 - 1 = 0.8 in clip space, which is pixel (0.8 + 1) / 2 * 2000 =
    // 1800.
    PixelWindow w;
    w.clip[0] = 2.0 * scale / size;
    w.clip[12] = 2.0 * offsetX / size - 1.0;
    w.clip[5] = 2.0 * scale / size;
    w.clip[13] = 2.0 * offsetY / size - 1.0;
    w.clip[10] = 1.0;
    w.clip[15] = 1.0;
    w.width = size;
    w.height = size;
    return w;
}

TEST(Geometry, ARestDrawInAWindowDrawsTheTrianglesOverItsPixelCentresAndPicksThemAgainOnAChange)
{
    test::FakeGraphicsHooks hooks;
    GeometryBuilder builder;
    for (const Facet& f : test::flatGrid(180))
        builder.addFacet(f);
    std::unique_ptr<Geometry> g = builder.createGeometry();
    ASSERT_EQ(g->getFacetCount(), 64800u);
    ASSERT_EQ(g->getBufferChunks(), 2);
    // Returns the indices of one draw summed over its chunks. The old counts are cleared first, so
    // the calls do not depend on each other's order.
    const auto drawn = [&](const PixelWindow* window, bool reduced = false) {
        hooks.log.drawCounts.clear();
        g->draw(reduced, 1000, nullptr, window);
        return std::accumulate(hooks.log.drawCounts.begin(), hooks.log.drawCounts.end(), 0u);
    };
    // 10 px a square: every triangle covers many centres.
    const PixelWindow whole = orthographicWindow(10.0, 0.0, 0.0, 2000);
    EXPECT_EQ(drawn(&whole), 3u * 64800);
    EXPECT_EQ(g->drawnTriangleCount(), 64800u);
    // A 1 x 1 viewport whose one centre falls on (5.3, 5.7) mm: inside the upper left triangle
    // of square (5, 5), 0.06 px from its sides and 0.057 px from its diagonal.
    const PixelWindow oneCentre = orthographicWindow(0.2, 0.5 - 0.2 * 5.3, 0.5 - 0.2 * 5.7, 1);
    EXPECT_EQ(drawn(&oneCentre), 3u);
    EXPECT_EQ(hooks.log.drawCounts.size(), 1u) << "the chunk left without triangles is not drawn";
    EXPECT_EQ(g->drawnTriangleCount(), 1u);
    const int loads = hooks.log.indexLoads;
    EXPECT_EQ(drawn(&oneCentre), 3u);
    EXPECT_EQ(hooks.log.indexLoads, loads) << "the same window keeps its pick";
    EXPECT_EQ(drawn(&whole), 3u * 64800);
    // Taken once both windows have a pick, so the two draws that follow may not load any indices.
    const int both = hooks.log.indexLoads;
    EXPECT_EQ(drawn(&oneCentre), 3u);
    EXPECT_EQ(drawn(&whole), 3u * 64800);
    EXPECT_EQ(hooks.log.indexLoads, both) << "views drawn in turn keep their picks";
    EXPECT_EQ(drawn(nullptr), 3u * 64800);
    EXPECT_EQ(drawn(&oneCentre, true), drawn(nullptr, true)) << "a reduced draw takes no pick";

    // Moved 100 mm along x, nothing lies under the centre any more.
    TransformSet moved;
    moved.setTranslation(100, 0, 0);
    // Draws with the same window as before, so a pick kept past the new placement would still show
    // its triangle.
    g->applyTransformSet(moved);
    EXPECT_EQ(drawn(&oneCentre), 0u);
    EXPECT_EQ(g->drawnTriangleCount(), 0u);
}

TEST(Geometry, BoundsOfAnEmptyGeometryAreTheZeroBox)
{
    Geometry g({});
    // With no vertices there is nothing to span, so the default box is expected from both calls,
    // also without a matrix.
    EXPECT_EQ(g.computeBounds(nullptr), Box3D());
    EXPECT_EQ(g.getBoundingBox(), Box3D());
}

TEST(Geometry, ApplyTransformSetMovesFromTheOldPlacementToTheNew)
{
    std::unique_ptr<Geometry> g = geometryOfFacets(1, 2.0);
    const Box3D initial = g->getBoundingBox();
    TransformSet first;
    first.setTranslation(10, 0, 0);
    g->applyTransformSet(first);
    TransformSet second;
    second.setScale({2, 2, 2});
    second.setMirror(false, true, false);
    // The corners x 0 to 1, y 0 to 1, z 2 become x 0 to 2, y -2 to 0, z 4. Applied on top of the
    // first placement, x would start at 20.
    g->applyTransformSet(second);
    // From file coordinates straight to the second placement, normals and winding following.
    EXPECT_EQ(g->getBoundingBox(), Box3D::fromValues(0, -2, 4, 2, 0, 4));
    EXPECT_EQ(g->getInitialBounds(), initial);
    EXPECT_TRUE(g->getTransformSet().equals(second));
    EXPECT_TRUE(g->getMatrix() == second.toMatrix());
    const Facet f = g->getFacet(0);
    EXPECT_TRUE(f.normal.equals({0, 0, 1}, 1e-6));
    // One mirrored axis reverses the winding, so two corners must be swapped as well; otherwise
    // the normal worked out from the corners would point to -z.
    EXPECT_GT(Facet::fromVertices(f.vertex0, f.vertex1, f.vertex2).normal.z, 0.999);
}

TEST(Geometry, FindNearestVertexHonoursTheLimit)
{
    GeometryBuilder b;
    b.addFacet({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {});
    std::unique_ptr<Geometry> g = b.createGeometry();
    struct Case {
        const char* name;
        double x, y, maxDistance;
        bool found;
        Point3D at;
    };
    // The point (8, 8) is equally far, about 8.25, from both outer corners, and the one stored
    // first is expected. From (5, 5) every corner is about 7.07 away, beyond the limit of 1.
    const Case cases[] = {
        {"no limit", 8, 8, 0, true, {10, 0, 0}},
        {"negative is no limit", 3, 9, -1, true, {0, 10, 0}},
        {"within the limit", 9.5, 0.5, 1, true, {10, 0, 0}},
        {"everything too far", 5, 5, 1, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Point3D found(-1, -1, -1);
        EXPECT_EQ(g->findNearestVertex(c.x, c.y, found, nullptr, c.maxDistance), c.found);
        // Without a hit the caller's point must stay as it was.
        EXPECT_EQ(found, c.found ? c.at : Point3D(-1, -1, -1));
    }
    Matrix4x4 shift;
    shift.translate(100, 0, 0);
    Point3D found;
    // The distance is taken to the shifted vertices, here about 1.41 to (100, 0, 0), and the
    // shifted position is what comes back.
    ASSERT_TRUE(g->findNearestVertex(101, 1, found, &shift, 5));
    EXPECT_EQ(found, Point3D(100, 0, 0));
}

TEST(Geometry, EqualityComparesBoundsMatrixAndTabShape)
{
    std::unique_ptr<Geometry> a = geometryOfFacets(3);
    std::unique_ptr<Geometry> b = geometryOfFacets(3);
    EXPECT_TRUE(a->equals(*b));
    EXPECT_EQ(a->hash(), b->hash());
    b->setTabShape("Block");
    EXPECT_FALSE(a->equals(*b));
    b->setTabShape("");
    Matrix4x4 m;
    // A shift of a thousandth in the matrix is enough to tell the two apart.
    m.translate(0, 0, 1e-3);
    b->setMatrix(m);
    EXPECT_FALSE(a->equals(*b));
}

} // namespace
} // namespace kelvora
