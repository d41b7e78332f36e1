// Grid triangulation (surface, walls, clipping at the floor), the marching-cubes case tables
// and surface, and the cutter's voxel shapes.

#include "grid/simulation/cutter_voxel_shape.h"
#include "grid/simulation/grid3d_triangulator.h"
#include "grid/simulation/grid_triangulator.h"

#include "drivers/cutter.h"
#include "geometry/geometry_builder.h"
#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <vector>

namespace kelvora {
namespace {

class CollectingTriangulator : public GridTriangulator {
public:
    std::vector<Facet> surface;
    std::vector<Facet> walls;

protected:
    void addSurfaceTriangle(const Facet& f, int, int, int, bool, int*) override { surface.push_back(f); }
    void addWallTriangle(const Facet& f) override { walls.push_back(f); }
};

GridWindow windowOf(const DoubleArray2D& grid, double floor)
{
    GridWindow w;
    w.grid = &grid;
    w.floorZ = floor;
    return w;
}

TEST(GridTriangulatorTest, FlatGridMergesEachRowAndPointsUp)
{
    DoubleArray2D grid;
    grid.resizeAndFill(4, 5, 2.0);
    CollectingTriangulator t;
    ASSERT_TRUE(t.triangulate(windowOf(grid, 0.0), nullptr, false, nullptr, 0, 100));
    EXPECT_EQ(t.surface.size(), 2u * 3u); // two per cell row
    for (const Facet& f : t.surface)
        EXPECT_GT(f.normal.z, 0.99);
    // Walls: every border is one equal-height piece of two triangles.
    EXPECT_EQ(t.walls.size(), 8u);
}

// With a colouring by cell (the simulation compared with the model), a flat row merges only
// over cells of one class: each merged piece starts at a cell whose classes hold for all of it,
// so a row that starts beside a wall in the rest colour does not paint a level face with it.
TEST(GridTriangulatorTest, AColouredFlatRowBreaksWhereTheClassChanges)
{
    DoubleArray2D grid;
    grid.resizeAndFill(3, 9, 2.0); // 2 cell rows of 8 cells
    ByteArray2D first, second;
    first.resize(3, 9);
    second.resize(3, 9);
    first.set(0, 0, 1);  // row 0: class 1, then 0 from cell 1 on
    second.set(1, 5, 2); // row 1: 0 up to cell 4, cell 5 alone, 0 again
    class Recording : public GridTriangulator {
    public:
        std::vector<std::pair<int, int>> pieces; // (row, column) of each surface piece
    protected:
        void addSurfaceTriangle(const Facet&, int, int row, int column, bool firstPiece, int*) override
        {
            if (firstPiece)
                pieces.emplace_back(row, column);
        }
        void addWallTriangle(const Facet&) override {}
    };
    GridWindow window = windowOf(grid, 0.0);
    window.firstClasses = &first;
    window.secondClasses = &second;
    Recording coloured;
    ASSERT_TRUE(coloured.triangulate(window, nullptr, false, nullptr, 0, 100));
    std::set<std::pair<int, int>> starts(coloured.pieces.begin(), coloured.pieces.end());
    EXPECT_EQ(starts, (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 5}, {1, 6}}));

    Recording plain; // without a colouring each row is one piece
    ASSERT_TRUE(plain.triangulate(windowOf(grid, 0.0), nullptr, false, nullptr, 0, 100));
    std::set<std::pair<int, int>> plainStarts(plain.pieces.begin(), plain.pieces.end());
    EXPECT_EQ(plainStarts, (std::set<std::pair<int, int>>{{0, 0}, {1, 0}}));
}

TEST(GridTriangulatorTest, ClippingAtTheFloor)
{
    struct Case {
        double a, b, c, d; // corners (0,0), (1,0), (0,1), (1,1)
        std::size_t surface;
    };
    // A single cell: the diagonal and the number of pieces above the floor at 0.
    const Case cases[] = {
        {1, 1, 1, 1, 2},    // whole
        {-1, 1, 1, 1, 3},   // one corner below: one triangle whole, one cut into two
        {-1, -1, -1, -1, 0} // all below
    };
    for (const Case& c : cases) {
        DoubleArray2D grid;
        grid.resize(2, 2);
        grid.set(0, 0, c.a);
        grid.set(1, 0, c.b);
        grid.set(0, 1, c.c);
        grid.set(1, 1, c.d);
        CollectingTriangulator t;
        ASSERT_TRUE(t.triangulate(windowOf(grid, 0.0), nullptr, false, nullptr, 0, 100));
        EXPECT_EQ(t.surface.size(), c.surface) << c.a;
        for (const Facet& f : t.surface)
            for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2})
                EXPECT_GE(p.z, -1e-9);
    }
}

TEST(GridTriangulatorTest, WallPiecesAtTheFloor)
{
    // One border node at the floor gives a single wall triangle; two neighbours at it none.
    DoubleArray2D grid;
    grid.resizeAndFill(3, 2, 1.0);
    grid.set(0, 0, 0.0);
    CollectingTriangulator t;
    ASSERT_TRUE(t.triangulate(windowOf(grid, 0.0), nullptr, false, nullptr, 0, 100));
    const auto underFirstColumn =
        std::count_if(t.walls.begin(), t.walls.end(), [](const Facet& f) { return f.normal.y < -0.5; });
    EXPECT_EQ(underFirstColumn, 3); // one triangle at the floor node, two for the next piece
    grid.set(1, 0, 0.0);
    CollectingTriangulator u;
    ASSERT_TRUE(u.triangulate(windowOf(grid, 0.0), nullptr, false, nullptr, 0, 100));
    EXPECT_EQ(std::count_if(u.walls.begin(), u.walls.end(), [](const Facet& f) { return f.normal.y < -0.5; }), 1);
}

TEST(GridTriangulatorTest, DiagonalFollowsTheExtremeHeights)
{
    // The split runs along the diagonal whose midpoint sits at an extreme: a valley along
    // (1,0)-(0,1) gives bit 1, a valley along (0,0)-(1,1) bit 0.
    EXPECT_TRUE(chooseDiagonal(5, 0, 0, 4));
    EXPECT_FALSE(chooseDiagonal(0, 5, 4, 0));
}

class CollectingCubes : public Grid3DTriangulator {
public:
    std::vector<Facet> facets;

protected:
    void addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, const Point3D& normal) override
    {
        Facet f;
        f.vertex0 = a;
        f.vertex1 = b;
        f.vertex2 = c;
        f.normal = normal;
        facets.push_back(f);
    }
};

std::multiset<int> edgesOf(const std::array<std::int8_t, 16>& row, int first)
{
    return {row[std::size_t(first)], row[std::size_t(first + 1)], row[std::size_t(first + 2)]};
}

TEST(MarchingCubesTest, TablesMatchThePublishedCases)
{
    CollectingCubes cubes;
    EXPECT_EQ(cubes.edgeMask(1), 0x109);
    EXPECT_EQ(cubes.edgeMask(0), 0);
    EXPECT_EQ(cubes.edgeMask(255), 0);
    EXPECT_EQ(edgesOf(cubes.triangles(1), 0), (std::multiset<int>{0, 8, 3}));
    EXPECT_EQ(cubes.triangles(1)[3], -1);
    EXPECT_EQ(edgesOf(cubes.triangles(254), 0), (std::multiset<int>{0, 3, 8}));
    // Case 1 and its complement are wound opposite ways: 0, 8, 3 against 0, 3, 8.
    const auto& one = cubes.triangles(1);
    const auto& other = cubes.triangles(254);
    auto rotation = [](const std::array<std::int8_t, 16>& r) {
        std::vector<int> v{r[0], r[1], r[2]};
        std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
        return v;
    };
    EXPECT_EQ(rotation(one), (std::vector<int>{0, 8, 3}));
    EXPECT_EQ(rotation(other), (std::vector<int>{0, 3, 8}));
    // Case 3: two triangles over edges 1, 3, 8, 9.
    std::set<int> edges;
    for (int k = 0; k < 6; ++k)
        edges.insert(cubes.triangles(3)[std::size_t(k)]);
    EXPECT_EQ(edges, (std::set<int>{1, 3, 8, 9}));
    EXPECT_EQ(cubes.triangles(3)[6], -1);
}

// Every directed edge of a closed, consistently wound mesh has its reverse.
bool isClosed(const std::vector<Facet>& facets)
{
    using Key = std::tuple<double, double, double>;
    std::map<std::pair<Key, Key>, int> edges;
    auto key = [](const Point3D& p) { return Key{p.x, p.y, p.z}; };
    for (const Facet& f : facets) {
        const Point3D v[3] = {f.vertex0, f.vertex1, f.vertex2};
        for (int k = 0; k < 3; ++k)
            ++edges[{key(v[k]), key(v[(k + 1) % 3])}];
    }
    for (const auto& [e, n] : edges) {
        const auto it = edges.find({e.second, e.first});
        if (it == edges.end() || it->second != n)
            return false;
    }
    return true;
}

TEST(MarchingCubesTest, SolidBlockGivesAClosedOutwardSurfaceThroughTheOuterVoxels)
{
    BitBooleanArray3D block;
    block.resize(4, 5, 6, true);
    VoxelWindow window;
    window.grid = &block;
    CollectingCubes cubes;
    ASSERT_TRUE(cubes.triangulate(window, nullptr, 0, 100));
    ASSERT_FALSE(cubes.facets.empty());
    EXPECT_TRUE(isClosed(cubes.facets));
    double lo = 1e9;
    double hi = -1e9;
    for (const Facet& f : cubes.facets) {
        for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2}) {
            lo = std::min(lo, p.z);
            hi = std::max(hi, p.z);
        }
        // Normals come from the vertices and point out of the block (its centre at 1.5, 2, 2.5).
        const Point3D n = Point3D::cross(f.vertex1 - f.vertex0, f.vertex2 - f.vertex0).normalized();
        EXPECT_NEAR(n.x, f.normal.x, 1e-9);
        EXPECT_NEAR(n.y, f.normal.y, 1e-9);
        EXPECT_NEAR(n.z, f.normal.z, 1e-9);
        const Point3D centre = (f.vertex0 + f.vertex1 + f.vertex2) / 3.0 - Point3D(1.5, 2.0, 2.5);
        EXPECT_GT(centre.x * n.x + centre.y * n.y + centre.z * n.z, 0.0);
    }
    EXPECT_DOUBLE_EQ(lo, 0.0); // the centres of the outermost voxels
    EXPECT_DOUBLE_EQ(hi, 5.0);
}

TEST(MarchingCubesTest, IsolatedVoxelGivesNothingAndCarvedVolumesStayClosed)
{
    BitBooleanArray3D single;
    single.resize(3, 3, 3, false);
    single.setBit(1, 1, 1);
    VoxelWindow window;
    window.grid = &single;
    CollectingCubes cubes;
    ASSERT_TRUE(cubes.triangulate(window, nullptr, 0, 100));
    EXPECT_TRUE(cubes.facets.empty());

    // A block with a diagonal notch and a tunnel: every ambiguous face must still close.
    BitBooleanArray3D carved;
    carved.resize(8, 8, 8, true);
    for (int i = 0; i < 8; ++i) {
        carved.getRow(i, i).clearBit(i);
        carved.getRow(i, 4).clearBit(3);
        carved.getRow(2, i).clearBit(5);
    }
    window.grid = &carved;
    CollectingCubes carvedCubes;
    ASSERT_TRUE(carvedCubes.triangulate(window, nullptr, 0, 100));
    EXPECT_TRUE(isClosed(carvedCubes.facets));
}

TEST(CutterVoxelShapeTest, RotatedSizeIsOddAndAtLeastTheShapePlusTwo)
{
    const auto [a, b] = CutterVoxelShape::rotatedSize(4, 4, 0.0);
    EXPECT_GE(a, 5);
    EXPECT_GE(b, 5);
    EXPECT_EQ(a % 2, 1);
    EXPECT_EQ(b % 2, 1);
}

TEST(CutterVoxelShapeTest, RotationsKeepTheCutterAndAQuarterTurnTransposes)
{
    Cutter ball(CutterType::BallNose, 6.0);
    ball.setCuttingLength(10.0);
    CutterVoxelShape fine;
    fine.voxelise(ball, 7, 7, 12, 1.0, false, 9);
    CutterVoxelShape plain;
    plain.voxelise(ball, 7, 7, 12, 1.0, false, 1);
    CutterVoxelShape reference;
    reference.buildRuns(plain, plain.getNumColumns(), plain.getNumRows());

    auto turn = [&](double angle) {
        CutterVoxelShape shape;
        BitBooleanArray3D bits;
        int n = 0;
        int m = 0;
        EXPECT_TRUE(shape.rotateFrom(fine, nullptr, bits, n, m, angle));
        shape.buildRuns(bits, m, n);
        return shape;
    };
    const CutterVoxelShape zero = turn(0.0);
    const CutterVoxelShape full = turn(2 * std::numbers::pi);
    const CutterVoxelShape right = turn(std::numbers::pi / 2);
    EXPECT_EQ(zero.countSetVoxels(), full.countSetVoxels());
    // The sampled solid keeps its size at every angle (a rim of one voxel may differ).
    for (const CutterVoxelShape* s : {&zero, &right})
        EXPECT_NEAR(double(s->countSetVoxels()), double(reference.countSetVoxels()),
                    0.25 * double(reference.countSetVoxels()));
    // At 0 the tool points down from its tip; at a quarter turn it lies along Y.
    EXPECT_GT(zero.usedColumns(), zero.usedRows());
    EXPECT_GT(right.usedRows(), right.usedColumns());

    CutterVoxelShape quarter;
    BitBooleanArray3D transposed;
    quarter.transposeFrom(plain, plain, transposed);
    quarter.buildRuns(transposed, transposed.getNumColumns(), transposed.getNumRows());
    EXPECT_EQ(quarter.countSetVoxels(), reference.countSetVoxels());
    EXPECT_NEAR(quarter.angle(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(quarter.usedRows(), reference.usedColumns());
    EXPECT_EQ(quarter.usedColumns(), reference.usedRows());
}

TEST(CutterVoxelShapeTest, EmptyLayerGivesEmptyRunsAndDoesNotMoveTheCrop)
{
    BitBooleanArray3D volume;
    volume.resize(2, 6, 8, false);
    volume.setBitRange(0, 2, 3, 4);
    volume.setBitRange(0, 3, 2, 5);
    CutterVoxelShape shape;
    shape.buildRuns(volume, 8, 6);
    EXPECT_EQ(shape.usedRows(), 2);
    EXPECT_EQ(shape.usedColumns(), 5);
    EXPECT_EQ(shape.runOf(1, 0), (std::pair<int, int>{1, 4})); // layer 1 mirrors stored layer 0, cropped by 2
    EXPECT_EQ(shape.runOf(0, 0), (std::pair<int, int>{0, 0})); // stored layer 1 is empty
    EXPECT_EQ(shape.runOf(2, 1), (std::pair<int, int>{0, 0}));
}

} // namespace
} // namespace kelvora
