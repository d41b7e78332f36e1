#include "grid/cad_zgrid.h"

#include "grid_oracles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kelvora {
namespace {

// The oracle's cell is 1e-9 wider than the exact cell; steep random triangles rise up to about
// 1e3 per unit, so the two may differ by 1e-6.
constexpr double kHeightTol = 1e-6;

void setupGrid(CadZGrid& g, int rows, int columns, double sx, double sy)
{
    g.setup(rows, columns, sx, sy, -10.0, 10.0, NO_VALUE, NO_VALUE, false, false);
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
        bool snapped; // vertices on nodes and cell boundaries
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
                    q = c.snapped ? Point3D(hx(rng) * c.sx / 2, hy(rng) * c.sy / 2, uz(rng)) : Point3D(ux(rng), uy(rng), uz(rng));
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
        }
    }
}

TEST(CadZGrid, ParallelFillIsIdenticalToSerial)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 40.0), uz(0.0, 3.0), d(-1.5, 1.5);
    std::vector<Facet> facets;
    for (int n = 0; n < 5000; ++n) {
        const Point3D a(u(rng), u(rng), uz(rng));
        facets.push_back(Facet::fromVertices(a, a + Point3D(d(rng), d(rng), d(rng)), a + Point3D(d(rng), d(rng), d(rng))));
    }
    CadZGrid serial, parallel;
    for (CadZGrid* g : {&serial, &parallel}) {
        g->setup(201, 160, 0.2, 0.25, 0.0, 10.0, NO_VALUE, NO_VALUE, false, true);
        g->allocate(false);
    }
    serial.setThreadCount(1);
    parallel.setThreadCount(7);
    serial.rasterizeFacets(facets);
    parallel.rasterizeFacets(facets);
    ASSERT_EQ(serial.getNumRows(), parallel.getNumRows());
    for (int i = 0; i < serial.DoubleArray2D::getNumRows(); ++i)
        for (int j = 0; j < serial.DoubleArray2D::getNumColumns(); ++j)
            ASSERT_EQ(serial.get(i, j), parallel.get(i, j)) << i << "," << j;
}

TEST(CadZGrid, BorderAndWindow)
{
    CadZGrid g;
    g.setup(2, 2, 1.0, 1.0, 0.0, 1.0, NO_VALUE, NO_VALUE, true, true);
    EXPECT_FALSE(g.hasBorder()); // a 2 x 2 grid never gets a border

    g.setup(2, 5, 1.0, 1.0, 0.00005, 1.0, NO_VALUE, NO_VALUE, false, true);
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
    g.setup(1, 4, 1.0, 1.0, 0.0, 10.0, -1.0, 2.0, false, false);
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
    EXPECT_EQ(g.invertZ(nullptr, 0, 100), 0);
    EXPECT_EQ(g.get(0, 0), NO_VALUE);
    EXPECT_EQ(g.get(0, 1), 8.0);
}

} // namespace
} // namespace kelvora
