// The fill from facets against a plain reference written here: every candidate point of every
// triangle (vertex, the ends and cell corners of its section with each row boundary, the edge
// crossings of each column boundary) raised into every node whose closed cell holds it, with
// the same coordinates of boundaries and the same interpolation, so that cells and quarters
// must agree bit for bit whatever order or grouping the fill uses. A grid with quarters fills
// its cells from the quarters' points: each cell is the highest of its four quarters.

#include "geometry/facet.h"
#include "grid/cad_zgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// A lattice of nodes at origin + k * step per axis (0: x, 1: y); each node's cell reaches half a
// step either side, boundary k between nodes k and k + 1.
struct RefLattice {
    double step[2];
    double inv[2];
    double origin[2];
};

// The nodes whose closed cell holds the coordinate: k, and k - 1 as well when it lies (within
// 1e-6 of a cell) on k's lower boundary.
struct NodeSpan {
    int first, last;
};

NodeSpan nodesHolding(const RefLattice& L, int axis, double value)
{
    const double g = (value - L.origin[axis]) * L.inv[axis] + 0.5;
    const int k = int(std::floor(g));
    return {g - k <= 1e-6 ? k - 1 : k, k};
}

double boundaryAt(const RefLattice& L, int axis, int k)
{
    return L.origin[axis] + (k + 0.5) * L.step[axis];
}

// The boundaries of an axis that lie within [lo, hi] (coordinates relative to the origin).
std::pair<int, int> boundariesWithin(const RefLattice& L, int axis, double lo, double hi)
{
    return {int(std::ceil(lo * L.inv[axis] - 0.5)), int(std::floor(hi * L.inv[axis] - 0.5))};
}

struct RefPoint {
    double b, z; // b: the coordinate along the line
};

// Where the line (coordinate `axis` equal to `line`) meets the triangle: the crossings of its
// slanted edges and both ends of an edge lying on it. Ends: the least and the greatest b, each
// with the highest z among equal b.
bool sectionEnds(const Point3D* v, int axis, double line, RefPoint& lo, RefPoint& hi)
{
    std::vector<RefPoint> points;
    auto along = [axis](const Point3D& p) { return axis == 0 ? p.x : p.y; };
    auto across = [axis](const Point3D& p) { return axis == 0 ? p.y : p.x; };
    for (int e = 0; e < 3; ++e) {
        const Point3D& p = v[e];
        const Point3D& q = v[(e + 1) % 3];
        if (along(p) == along(q)) {
            if (along(p) == line) {
                points.push_back({across(p), p.z});
                points.push_back({across(q), q.z});
            }
        } else if ((along(p) - line) * (along(q) - line) <= 0.0) {
            const double t = (line - along(p)) / (along(q) - along(p));
            points.push_back({across(p) + t * (across(q) - across(p)), p.z + t * (q.z - p.z)});
        }
    }
    if (points.empty())
        return false;
    lo = *std::min_element(points.begin(), points.end(),
                           [](const RefPoint& a, const RefPoint& c) { return a.b < c.b || (a.b == c.b && a.z > c.z); });
    hi = *std::max_element(points.begin(), points.end(),
                           [](const RefPoint& a, const RefPoint& c) { return a.b < c.b || (a.b == c.b && a.z < c.z); });
    return true;
}

// The highest candidate point per node of the lattice, rows [rowLo, rowLo + rows), columns
// [colLo, colLo + columns), row-major; -inf where nothing reached.
std::vector<double> referenceHeights(const std::vector<Facet>& facets, const RefLattice& L, int rowLo, int rows,
                                     int colLo, int columns)
{
    std::vector<double> out(std::size_t(rows) * std::size_t(columns), -HUGE_VAL);
    auto raise = [&](NodeSpan is, NodeSpan js, double z) {
        for (int i = is.first; i <= is.last; ++i)
            for (int j = js.first; j <= js.last; ++j)
                if (i >= rowLo && i < rowLo + rows && j >= colLo && j < colLo + columns) {
                    double& h = out[std::size_t(i - rowLo) * std::size_t(columns) + std::size_t(j - colLo)];
                    h = std::max(h, z);
                }
    };
    for (const Facet& f : facets) {
        const Point3D v[3] = {f.vertex0, f.vertex1, f.vertex2};
        NodeSpan vx[3], vy[3];
        for (int k = 0; k < 3; ++k) {
            vx[k] = nodesHolding(L, 0, v[k].x);
            vy[k] = nodesHolding(L, 1, v[k].y);
            raise(vx[k], vy[k], v[k].z);
        }
        // Within one cell the vertices are the only candidates.
        if (vx[0].last == vx[1].last && vx[1].last == vx[2].last && vy[0].last == vy[1].last
            && vy[1].last == vy[2].last)
            continue;
        for (int axis = 0; axis < 2; ++axis) {
            const auto [lo, hi] = std::minmax({v[0].x, v[1].x, v[2].x});
            const auto [ylo, yhi] = std::minmax({v[0].y, v[1].y, v[2].y});
            const auto [first, last] = axis == 0 ? boundariesWithin(L, 0, lo - L.origin[0], hi - L.origin[0])
                                                 : boundariesWithin(L, 1, ylo - L.origin[1], yhi - L.origin[1]);
            const int other = 1 - axis;
            for (int k = first; k <= last; ++k) {
                RefPoint a, c;
                if (!sectionEnds(v, axis, boundaryAt(L, axis, k), a, c))
                    continue;
                const NodeSpan both{k, k + 1};
                for (const RefPoint& end : {a, c}) {
                    const NodeSpan across = nodesHolding(L, other, end.b);
                    if (axis == 0)
                        raise(both, across, end.z);
                    else
                        raise(across, both, end.z);
                }
                if (axis == 1 || !(c.b > a.b))
                    continue;
                const auto [m0, m1] = boundariesWithin(L, 1, a.b - L.origin[1], c.b - L.origin[1]);
                const double slope = (c.z - a.z) / (c.b - a.b);
                for (int m = m0; m <= m1; ++m) {
                    const double y = std::clamp(boundaryAt(L, 1, m), a.b, c.b);
                    raise(both, NodeSpan{m, m + 1}, a.z + (y - a.b) * slope);
                }
            }
        }
    }
    return out;
}

float nearestFloatAtOrAbove(double z)
{
    float f = float(z);
    if (double(f) < z)
        f = std::nextafter(f, std::numeric_limits<float>::infinity());
    return f;
}

// A mesh that visits the fill's special cases: triangles across many cells, slivers, upright
// ones (some over a line of constant x or y), ones within a single cell, collinear and coincident vertices, vertices on
// nodes and on cell and quarter boundaries, edges along boundaries, and triangles partly or wholly off the grid.
std::vector<Facet> awkwardMesh(std::uint32_t seed, double sx, double sy, int rows, int columns)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(-3 * sx, (rows + 2) * sx), uy(-3 * sy, (columns + 2) * sy);
    std::uniform_real_distribution<double> uz(-4.0, 4.0), unit(0.0, 1.0), small(-1e-4, 1e-4);
    std::uniform_int_distribution<int> qx(-8, 4 * rows + 4), qy(-8, 4 * columns + 4), kind(0, 9);
    auto anywhere = [&] { return Point3D(ux(rng), uy(rng), uz(rng)); };
    auto onQuarterLines = [&] { return Point3D(qx(rng) * sx / 4, qy(rng) * sy / 4, uz(rng)); };
    auto near = [&](const Point3D& p, double reach) {
        return Point3D(p.x + reach * sx * (unit(rng) - 0.5), p.y + reach * sy * (unit(rng) - 0.5), uz(rng));
    };
    std::vector<Facet> out;
    for (int n = 0; n < 400; ++n) {
        Point3D p[3];
        switch (kind(rng)) {
        case 0: // large
            p[0] = anywhere(), p[1] = anywhere(), p[2] = anywhere();
            break;
        case 1: // a few cells across
            p[0] = anywhere(), p[1] = near(p[0], 6.0), p[2] = near(p[0], 6.0);
            break;
        case 2: // within about one cell
            p[0] = anywhere(), p[1] = near(p[0], 0.6), p[2] = near(p[0], 0.6);
            break;
        case 3: // sliver: the third vertex a hair off the first edge
            p[0] = anywhere(), p[1] = near(p[0], 8.0);
            p[2] = Point3D(p[0].x + 0.4 * (p[1].x - p[0].x) + small(rng), p[0].y + 0.4 * (p[1].y - p[0].y), uz(rng));
            break;
        case 4: { // upright: all three over one line
            p[0] = anywhere(), p[1] = near(p[0], 8.0);
            const double t = unit(rng) * 2.0 - 0.5;
            p[2] = Point3D(p[0].x + t * (p[1].x - p[0].x), p[0].y + t * (p[1].y - p[0].y), uz(rng));
            break;
        }
        case 5: // vertices on nodes and on cell and quarter boundaries
            p[0] = onQuarterLines(), p[1] = onQuarterLines(), p[2] = onQuarterLines();
            break;
        case 6: // an edge along a boundary line
            p[0] = onQuarterLines(), p[1] = Point3D(p[0].x, qy(rng) * sy / 4, uz(rng)), p[2] = anywhere();
            break;
        case 7: { // upright over a line of constant x or y, anywhere or on a boundary
            const bool alongY = unit(rng) < 0.5;
            p[0] = unit(rng) < 0.5 ? anywhere() : onQuarterLines();
            for (int k = 1; k < 3; ++k)
                p[k] = alongY ? Point3D(p[0].x, uy(rng), uz(rng)) : Point3D(ux(rng), p[0].y, uz(rng));
            break;
        }
        case 8: // degenerate: two vertices in one place
            p[0] = anywhere(), p[1] = Point3D(p[0].x, p[0].y, uz(rng)), p[2] = near(p[0], 4.0);
            break;
        default: // wholly off the grid
            p[0] = Point3D(-5 * sx - unit(rng), uy(rng), uz(rng)), p[1] = near(p[0], 3.0), p[2] = near(p[0], 3.0);
            break;
        }
        out.push_back(Facet::fromVertices(p[0], p[1], p[2]));
    }
    return out;
}

TEST(CadZGridFill, CellsAndQuartersMatchAPlainReferenceBitForBit)
{
    struct Case {
        const char* name;
        double sx, sy;
        bool border;
    };
    const Case cases[] = {
        {"uneven steps", 0.3, 0.2, false},
        {"uneven steps with a border", 0.3, 0.2, true},
        {"steps of a power of two", 0.25, 0.5, true},
        {"decimal step", 0.1, 0.1, false},
    };
    const int rows = 31, columns = 23;
    for (const Case& c : cases) {
        const std::vector<Facet> mesh = awkwardMesh(17, c.sx, c.sy, rows, columns);
        const int br = c.border ? 1 : 0, bc = c.border ? 1 : 0;
        const int arrayRows = rows + 2 * br, arrayColumns = columns + 2 * bc;
        const RefLattice cells{{c.sx, c.sy}, {1.0 / c.sx, 1.0 / c.sy}, {0.0, 0.0}};
        const RefLattice halves{{0.5 * c.sx, 0.5 * c.sy}, {2.0 / c.sx, 2.0 / c.sy}, {-0.25 * c.sx, -0.25 * c.sy}};
        const std::vector<double> expected = referenceHeights(mesh, cells, -br, arrayRows, -bc, arrayColumns);
        const std::vector<double> expectedHalves =
            referenceHeights(mesh, halves, -2 * br, 2 * arrayRows, -2 * bc, 2 * arrayColumns);

        // With quarters a cell holds the highest point of its four quarters; a plain grid
        // takes its own boundaries.
        auto quartersTop = [&](int i, int j) {
            double top = -HUGE_VAL;
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b)
                    top = std::max(top, expectedHalves[std::size_t(2 * i + a) * std::size_t(2 * arrayColumns)
                                                       + std::size_t(2 * j + b)]);
            return top;
        };
        for (const bool quarters : {false, true}) {
            for (int threads : {0, 1, 3, 8}) { // 0: one triangle at a time
                SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads)
                             + (quarters ? ", quarters" : ", plain"));
                CadZGrid g;
                g.setKeepsQuarterCells(quarters);
                g.setThreadCount(std::max(threads, 1));
                g.setup(CadGridFrame{.nominalRows = rows,
                                     .nominalColumns = columns,
                                     .stepX = c.sx,
                                     .stepY = c.sy,
                                     .blockBottomZ = -10.0,
                                     .blockTopZ = 10.0,
                                     .wantBorder = c.border});
                g.allocate(false);
                if (threads == 0)
                    for (const Facet& f : mesh)
                        g.rasterizeTriangle(f);
                else
                    g.rasterizeFacets(mesh);
                ASSERT_EQ(g.DoubleArray2D::getNumRows(), arrayRows);
                ASSERT_EQ(g.DoubleArray2D::getNumColumns(), arrayColumns);
                ASSERT_EQ(g.quarterCells(0, 0) != nullptr, quarters);
                int reached = 0;
                for (int i = 0; i < arrayRows; ++i)
                    for (int j = 0; j < arrayColumns; ++j) {
                        const double e = quarters
                                             ? quartersTop(i, j)
                                             : expected[std::size_t(i) * std::size_t(arrayColumns) + std::size_t(j)];
                        ASSERT_EQ(g.get(i, j), e == -HUGE_VAL ? NO_VALUE : e) << "cell " << i << "," << j;
                        reached += e != -HUGE_VAL;
                        if (!quarters)
                            continue;
                        for (int a = 0; a < 2; ++a)
                            for (int b = 0; b < 2; ++b) {
                                const double h = expectedHalves[std::size_t(2 * i + a) * std::size_t(2 * arrayColumns)
                                                                + std::size_t(2 * j + b)];
                                ASSERT_EQ(g.quarterCells(i, j)[2 * a + b], nearestFloatAtOrAbove(h))
                                    << "cell " << i << "," << j << " quarter " << a << b;
                            }
                    }
                // The mesh covers most of the grid: the comparison is not one of empty grids.
                EXPECT_GT(reached, arrayRows * arrayColumns / 2);
            }
        }
    }
}

} // namespace
} // namespace kelvora
