#include "grid/cad_zgrid.h"

#include "grid_oracles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The oracle's cell is 1e-9 wider than the exact cell; steep random triangles rise up to about
// 1e3 per unit, so the two may differ by 1e-6.
constexpr double kHeightTol = 1e-6;

void setupGrid(CadZGrid& g, int rows, int columns, double sx, double sy)
{
    g.setup(CadGridFrame{.nominalRows = rows,
                         .nominalColumns = columns,
                         .stepX = sx,
                         .stepY = sy,
                         .blockBottomZ = -10.0,
                         .blockTopZ = 10.0});
    g.allocate(false);
}

// The exact maximum per cell, by clipping every triangle to every closed cell.
DoubleArray2D oracle(const std::vector<Facet>& facets, int rows, int columns, double sx, double sy)
{
    DoubleArray2D out;
    out.resizeAndFill(rows, columns, NO_VALUE);
    for (const Facet& f : facets)
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                const double m = test::maxOverCell(f, (i - 0.5) * sx, (i + 0.5) * sx, (j - 0.5) * sy, (j + 0.5) * sy);
                out.set(i, j, std::max(out.get(i, j), m));
            }
    return out;
}

TEST(CadZGrid, RasteriserMatchesExactClipping)
{
    struct Case {
        const char* name;
        double sx, sy;
        bool snapped;  // vertices on nodes and cell boundaries
        bool vertical; // triangles standing upright
    };
    const Case cases[] = {
        {"random", 0.7, 0.3, false, false},
        {"on boundaries", 0.5, 0.25, true, false},
        {"upright", 0.7, 0.3, false, true},
        {"upright on boundaries", 0.5, 0.25, true, true},
    };
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rows = 12, columns = 15;
        std::uniform_real_distribution<double> ux(-1.0, rows * c.sx + 0.5);
        std::uniform_real_distribution<double> uy(-1.0, columns * c.sy + 0.5);
        std::uniform_real_distribution<double> uz(-5.0, 5.0);
        std::uniform_int_distribution<int> hx(-2, 2 * rows + 1), hy(-2, 2 * columns + 1);
        for (int trial = 0; trial < 60; ++trial) {
            std::vector<Facet> facets;
            for (int n = 0; n < 4; ++n) {
                Point3D p[3];
                for (auto& q : p) {
                    q = c.snapped ? Point3D(hx(rng) * c.sx / 2, hy(rng) * c.sy / 2, uz(rng))
                                  : Point3D(ux(rng), uy(rng), uz(rng));
                }
                if (c.vertical) {
                    // All three on one vertical plane through the first two.
                    const double t = std::uniform_real_distribution<double>(-0.5, 1.5)(rng);
                    p[2].x = p[0].x + t * (p[1].x - p[0].x);
                    p[2].y = p[0].y + t * (p[1].y - p[0].y);
                }
                facets.push_back(Facet::fromVertices(p[0], p[1], p[2]));
            }
            CadZGrid g;
            // Every other trial keeps quarter cells: the cells must not change with them.
            g.setKeepsQuarterCells(trial % 2 == 1);
            setupGrid(g, rows, columns, c.sx, c.sy);
            for (const Facet& f : facets)
                g.rasterizeTriangle(f);
            const DoubleArray2D expected = oracle(facets, rows, columns, c.sx, c.sy);
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < columns; ++j) {
                    const double e = expected.get(i, j);
                    if (e == NO_VALUE)
                        ASSERT_EQ(g.get(i, j), NO_VALUE) << "trial " << trial << " cell " << i << "," << j;
                    else
                        ASSERT_NEAR(g.get(i, j), e, kHeightTol) << "trial " << trial << " cell " << i << "," << j;
                }
            if (!g.keepsQuarterCells())
                continue;
            // Each quarter against the triangles clipped to it. A point computed on the line
            // between two quarters may land on either side by rounding (either quarter then
            // bounds it, with the cutter's quarter on the same side), so a quarter holds at
            // least the highest point inside it by 1e-9 and at most the highest point of the
            // quarter widened by 1e-9 (the oracle's own margin).
            for (int i = 0; i < rows; ++i)
                for (int j = 0; j < columns; ++j) {
                    const float* q = g.quarterCells(i, j);
                    ASSERT_NE(q, nullptr);
                    for (int a = 0; a < 2; ++a)
                        for (int b = 0; b < 2; ++b) {
                            const double x0 = (i - 0.5 + 0.5 * a) * c.sx, x1 = x0 + 0.5 * c.sx;
                            const double y0 = (j - 0.5 + 0.5 * b) * c.sy, y1 = y0 + 0.5 * c.sy;
                            double inside = NO_VALUE, widened = NO_VALUE;
                            for (const Facet& f : facets) {
                                inside =
                                    std::max(inside, test::maxOverCell(f, x0 + 2e-9, x1 - 2e-9, y0 + 2e-9, y1 - 2e-9));
                                widened = std::max(widened, test::maxOverCell(f, x0, x1, y0, y1));
                            }
                            const double got = q[2 * a + b];
                            const std::string at = "trial " + std::to_string(trial) + " quarter " + std::to_string(i)
                                                   + "," + std::to_string(j) + "," + std::to_string(a)
                                                   + std::to_string(b);
                            if (widened == NO_VALUE) {
                                ASSERT_EQ(got, -HUGE_VAL) << at;
                                continue;
                            }
                            // Floats hold about seven digits of heights up to 5.
                            ASSERT_GE(got, inside - kHeightTol) << at;
                            ASSERT_LE(got, widened + kHeightTol + 1e-6) << at;
                        }
                }
        }
    }
}

TEST(CadZGrid, ParallelFillIsIdenticalToSerial)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 40.0), uz(0.0, 3.0), d(-1.5, 1.5);
    std::vector<Facet> facets;
    // Enough facets that the bands are listed by several threads at once.
    for (int n = 0; n < 20000; ++n) {
        const Point3D a(u(rng), u(rng), uz(rng));
        facets.push_back(
            Facet::fromVertices(a, a + Point3D(d(rng), d(rng), d(rng)), a + Point3D(d(rng), d(rng), d(rng))));
    }
    CadZGrid serial, parallel;
    for (CadZGrid* g : {&serial, &parallel}) {
        g->setKeepsQuarterCells(true);
        g->setup(CadGridFrame{.nominalRows = 201,
                              .nominalColumns = 160,
                              .stepX = 0.2,
                              .stepY = 0.25,
                              .blockBottomZ = 0.0,
                              .blockTopZ = 10.0,
                              .wantBorder = true});
        g->allocate(false);
    }
    serial.setThreadCount(1);
    parallel.setThreadCount(7);
    serial.rasterizeFacets(facets);
    parallel.rasterizeFacets(facets);
    ASSERT_EQ(serial.getNumRows(), parallel.getNumRows());
    for (int i = 0; i < serial.DoubleArray2D::getNumRows(); ++i)
        for (int j = 0; j < serial.DoubleArray2D::getNumColumns(); ++j) {
            ASSERT_EQ(serial.get(i, j), parallel.get(i, j)) << i << "," << j;
            for (int q = 0; q < 4; ++q)
                ASSERT_EQ(serial.quarterCells(i, j)[q], parallel.quarterCells(i, j)[q])
                    << i << "," << j << " quarter " << q;
        }
}

// A grid filled again (smaller, then larger) holds what a fresh grid of that size holds: no
// height of the earlier, higher mesh stays in a cell or quarter; a copy keeps the quarters.
TEST(CadZGrid, RefillHoldsWhatAFreshGridHolds)
{
    std::mt19937 rng(5);
    auto mesh = [&](double zLo, double zHi) {
        std::uniform_real_distribution<double> u(-1.0, 14.0), uz(zLo, zHi), d(-2.0, 2.0);
        std::vector<Facet> facets;
        for (int n = 0; n < 400; ++n) {
            const Point3D a(u(rng), u(rng), uz(rng));
            facets.push_back(
                Facet::fromVertices(a, a + Point3D(d(rng), d(rng), 0.3), a + Point3D(d(rng), d(rng), -0.3)));
        }
        return facets;
    };
    const std::vector<Facet> high = mesh(6.0, 9.0), low = mesh(0.0, 3.0);
    CadZGrid reused;
    reused.setKeepsQuarterCells(true);
    reused.setThreadCount(3);
    setupGrid(reused, 60, 50, 0.25, 0.3);
    reused.rasterizeFacets(high);
    for (const auto& [rows, columns] : {std::pair{40, 45}, std::pair{70, 61}}) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        setupGrid(reused, rows, columns, 0.25, 0.3);
        reused.rasterizeFacets(low);
        CadZGrid fresh;
        fresh.setKeepsQuarterCells(true);
        setupGrid(fresh, rows, columns, 0.25, 0.3);
        fresh.rasterizeFacets(low);
        const CadZGrid copy = reused;
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < columns; ++j) {
                ASSERT_EQ(reused.get(i, j), fresh.get(i, j)) << i << "," << j;
                ASSERT_NE(copy.quarterCells(i, j), nullptr);
                for (int q = 0; q < 4; ++q) {
                    ASSERT_EQ(reused.quarterCells(i, j)[q], fresh.quarterCells(i, j)[q]) << i << "," << j << " " << q;
                    ASSERT_EQ(copy.quarterCells(i, j)[q], fresh.quarterCells(i, j)[q]) << i << "," << j << " " << q;
                }
            }
    }
}

TEST(CadZGrid, BorderAndWindow)
{
    CadZGrid g;
    g.setup(CadGridFrame{.nominalRows = 2,
                         .nominalColumns = 2,
                         .stepX = 1.0,
                         .stepY = 1.0,
                         .blockBottomZ = 0.0,
                         .blockTopZ = 1.0,
                         .invertZ = true,
                         .wantBorder = true});
    EXPECT_FALSE(g.hasBorder()); // a 2 x 2 grid never gets a border

    g.setup(CadGridFrame{.nominalRows = 2,
                         .nominalColumns = 5,
                         .stepX = 1.0,
                         .stepY = 1.0,
                         .blockBottomZ = 0.00005,
                         .blockTopZ = 1.0,
                         .wantBorder = true});
    EXPECT_EQ(g.blockBottomZ(), 0.0);
    EXPECT_EQ(g.borderRows(), 0);
    EXPECT_EQ(g.borderColumns(), 1);
    g.allocate(true);
    EXPECT_EQ(g.DoubleArray2D::getNumColumns(), 7);
    // The border column -1 is in the window: a triangle there is kept, one beyond is dropped.
    g.rasterizeTriangle(Facet::fromVertices({0, -1, 3}, {0.2, -1, 3}, {0.1, -1.2, 3}));
    g.rasterizeTriangle(Facet::fromVertices({0, -3, 9}, {0.2, -3, 9}, {0.1, -3.2, 9}));
    EXPECT_EQ(g.get(0, 0), 3.0);

    // Erosion on a grid with a border along Y only uses the neighbours that exist.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 7; ++j)
            g.set(i, j, 10.0 * i + j);
    g.erodeAndDropBorder(false, false, NO_VALUE);
    EXPECT_EQ(g.get(0, 0), 0.0);
    EXPECT_EQ(g.get(1, 4), 4.0); // min of rows 0..1, columns 4..6 before the drop
}

TEST(CadZGrid, ClampAndInvert)
{
    CadZGrid g;
    g.setup(CadGridFrame{.nominalRows = 1,
                         .nominalColumns = 4,
                         .stepX = 1.0,
                         .stepY = 1.0,
                         .blockBottomZ = 0.0,
                         .blockTopZ = 10.0,
                         .floorValue = -1.0,
                         .bottomLimit = 2.0});
    g.allocate(true);
    g.set(0, 1, 2.0);  // equal to the bottom limit: kept
    g.set(0, 2, 1.5);  // below: floored
    g.set(0, 3, 12.0); // above the top
    g.clampRow(0, 10.0, 2.0, -1.0, true, -1.0);
    EXPECT_EQ(g.get(0, 0), -1.0);
    EXPECT_TRUE(g.isNoModelCell(0, 0));
    EXPECT_EQ(g.get(0, 1), 2.0);
    EXPECT_FALSE(g.isNoModelCell(0, 1));
    EXPECT_EQ(g.get(0, 2), -1.0);
    EXPECT_TRUE(g.isNoModelCell(0, 2));
    EXPECT_EQ(g.get(0, 3), 10.0);

    g.set(0, 0, NO_VALUE);
    EXPECT_EQ(g.invertZ(nullptr, 0, 100), GridResult::Done);
    EXPECT_EQ(g.get(0, 0), NO_VALUE);
    EXPECT_EQ(g.get(0, 1), 8.0);
}

// Quarters describe the mesh where the cells stand: the bottom-side transforms that move or
// rewrite every cell drop them, and a fresh allocation starts them empty.
TEST(CadZGrid, TransformsDropQuarterCells)
{
    const Facet f = Facet::fromVertices({-1, -1, 1}, {6, -1, 1}, {-1, 7, 5}); // z = 1 + (y + 1) / 2
    struct Case {
        const char* name;
        std::function<void(CadZGrid&)> transform;
    };
    const Case cases[] = {
        {"invert", [](CadZGrid& g) { g.invertZ(nullptr, 0, 0); }},
        {"mirror", [](CadZGrid& g) { g.mirrorColumns(); }},
        {"erode", [](CadZGrid& g) { g.erodeAndDropBorder(false, false, NO_VALUE); }},
        {"copy a column", [](CadZGrid& g) { g.copyColumnWithMask(g, 0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CadZGrid g;
        g.setKeepsQuarterCells(true);
        setupGrid(g, 6, 6, 1.0, 1.0);
        g.rasterizeTriangle(f);
        ASSERT_NE(g.quarterCells(1, 1), nullptr);
        EXPECT_EQ(g.quarterCells(1, 1)[0], 2.0f);  // highest along y = 1
        EXPECT_EQ(g.quarterCells(1, 1)[3], 2.25f); // along y = 1.5
        c.transform(g);
        EXPECT_EQ(g.quarterCells(1, 1), nullptr);
        g.allocate(false);
        ASSERT_NE(g.quarterCells(1, 1), nullptr);
        EXPECT_EQ(g.quarterCells(1, 1)[3], -HUGE_VALF);
    }
}

// A cell raised above its quarters after the fill, by the clamps or to a floor, has them set to
// the highest float, which bounds nothing; a cell lowered keeps them. quartersBoundEveryCell says
// whether the drop may leave out the check of each cell: not where a cell was raised through
// the plain setters, nor where cells are empty.
TEST(CadZGrid, RaisedCellsUnboundTheirQuarters)
{
    constexpr float kUnbound = FLT_MAX;
    const Facet lower = Facet::fromVertices({-1, -1, 1}, {6, -1, 1}, {-1, 7, 5}); // z = 1 + (y + 1) / 2
    const Facet upper = Facet::fromVertices({6, -1, 1}, {6, 7, 5}, {-1, 7, 5});
    struct Case {
        const char* name;
        bool wholeCover;
        std::function<void(CadZGrid&)> change;
        bool unbound;     // cell (2, 2)'s quarters are the highest float after the change
        bool boundsEvery; // quartersBoundEveryCell after it
    };
    const Case cases[] = {
        {"as filled", true, [](CadZGrid&) {}, false, true},
        {"floor above the cell", true, [](CadZGrid& g) { g.setFloorCell(2, 2, 9.0); }, true, true},
        {"floor below the cell", true, [](CadZGrid& g) { g.setFloorCell(2, 2, 0.5); }, false, true},
        {"raised through the array", true, [](CadZGrid& g) { g.set(2, 2, 9.0); }, false, false},
        {"clamped to the top", true, [](CadZGrid& g) { g.clampRow(2, 1.5, -10.0, -10.0, false, 0.0); }, false, true},
        {"raised to the floor by the clamp", true, [](CadZGrid& g) { g.clampRow(2, 10.0, 4.9, 6.0, false, 0.0); }, true,
         true},
        {"empty cells", false, [](CadZGrid&) {}, false, false},
        {"empty cells filled by the clamps", false,
         [](CadZGrid& g) {
             for (int r = 0; r < g.getNumRows(); ++r)
                 g.clampRow(r, 10.0, -10.0, -10.0, true, 0.5);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CadZGrid g;
        g.setKeepsQuarterCells(true);
        setupGrid(g, 6, 6, 1.0, 1.0);
        g.rasterizeTriangle(lower);
        if (c.wholeCover)
            g.rasterizeTriangle(upper);
        ASSERT_NE(g.quarterCells(2, 2), nullptr);
        const std::vector<float> before(g.quarterCells(2, 2), g.quarterCells(2, 2) + 4);
        c.change(g);
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(g.quarterCells(2, 2)[q], c.unbound ? kUnbound : before[std::size_t(q)]) << "quarter " << q;
        EXPECT_EQ(g.quartersBoundEveryCell(2), c.boundsEvery);
    }
    CadZGrid plain;
    setupGrid(plain, 6, 6, 1.0, 1.0);
    plain.rasterizeTriangle(lower);
    plain.rasterizeTriangle(upper);
    EXPECT_FALSE(plain.quartersBoundEveryCell(2)) << "a grid without quarters";
}

// The look over the grid finds a stale cell wherever it lies: at every place of a grid whose
// cell count is no multiple of four (the look takes four cells at a time, then the rest), raised
// just above its quarters or far above them, on one thread and on three.
TEST(CadZGrid, QuartersBoundEveryCellFindsAStaleCellAnywhere)
{
    const Facet lower = Facet::fromVertices({-1, -1, 1}, {8, -1, 1}, {-1, 6, 5});
    const Facet upper = Facet::fromVertices({8, -1, 1}, {8, 6, 5}, {-1, 6, 5});
    CadZGrid g;
    g.setKeepsQuarterCells(true);
    setupGrid(g, 5, 7, 1.0, 1.0);
    g.rasterizeTriangle(lower);
    g.rasterizeTriangle(upper);
    ASSERT_EQ(g.getNumRows() * g.getNumColumns() % 4, 3);
    ASSERT_TRUE(g.quartersBoundEveryCell(1));
    for (int r = 0; r < g.getNumRows(); ++r)
        for (int c = 0; c < g.getNumColumns(); ++c) {
            const double was = g.get(r, c);
            const float* q = g.quarterCells(r, c);
            const double top = std::max(std::max(q[0], q[1]), std::max(q[2], q[3]));
            for (const double raised : {std::nextafter(top, DBL_MAX), top + 7.0}) {
                g.set(r, c, raised);
                EXPECT_FALSE(g.quartersBoundEveryCell(1)) << "cell " << r << "," << c << " at " << raised;
                EXPECT_FALSE(g.quartersBoundEveryCell(3)) << "cell " << r << "," << c << " at " << raised;
            }
            g.set(r, c, top);
            EXPECT_TRUE(g.quartersBoundEveryCell(1)) << "cell " << r << "," << c << " level with its top quarter";
            g.set(r, c, was);
        }
}

} // namespace
} // namespace kelvora
