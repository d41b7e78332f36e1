/*
 * Builds facet meshes, turns them into a grid of tool-tip heights, wraps that grid in strategy
 * inputs and measures how far finished movements dip into the mesh. The constructor does the heavy
 * work once: it indexes the mesh for exact drops and computes the square tip grid with its highest
 * value. The square inputs point at that grid, and the round inputs start from the square ones and
 * swap in a polar grid sampled from it. The gouge check goes back to the facets instead of the
 * grids, so an error in the grids shows up as well. Inputs hold plain pointers into the fixture,
 * which must outlive them and stay where it is.
 */
#include "mesh_fixture.h"

#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "support/test_env.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

namespace kelvora::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Latitude-longitude hemisphere on a square plate at z = 0.
std::vector<Facet> hemisphereOnPlate(double cx, double cy, double radius, double plateMin, double plateMax)
{
    std::vector<Facet> m;
    const Point3D a(plateMin, plateMin, 0), b(plateMax, plateMin, 0), c(plateMax, plateMax, 0),
        d(plateMin, plateMax, 0);
    // The plate's two triangles must stay the first two facets: the two-hemisphere mesh skips them
    // by position and the walled pocket takes them by position.
    m.push_back(Facet::fromVertices(a, b, c));
    m.push_back(Facet::fromVertices(a, c, d));
    constexpr int kLat = 24;
    constexpr int kLon = 64;
    // Node i runs from the pole down to the plate, j round the axis. With radius 10, i = 12 is 45
    // degrees: 7.07 mm from the axis and 7.07 mm high. j = kLon comes back to the angle of j = 0,
    // which closes the ring.
    auto at = [&](int i, int j) {
        const double t = kPi / 2 * i / kLat; // 0 at the pole
        const double p = 2 * kPi * j / kLon;
        return Point3D(cx + radius * std::sin(t) * std::cos(p), cy + radius * std::sin(t) * std::sin(p),
                       radius * std::cos(t));
    };
    for (int i = 0; i < kLat; ++i)
        for (int j = 0; j < kLon; ++j) {
            const Point3D p00 = at(i, j), p01 = at(i, j + 1), p10 = at(i + 1, j), p11 = at(i + 1, j + 1);
            if (i > 0)
                m.push_back(Facet::fromVertices(p00, p10, p11));
            m.push_back(Facet::fromVertices(p00, p11, p01));
        }
    return m;
}

} // namespace

std::vector<Facet> MeshFixture::hemisphereFacets()
{
    return hemisphereOnPlate(15.0, 15.0, 10.0, -5.0, 35.0);
}

std::vector<Facet> MeshFixture::twoHemispheresFacets()
{
    // The centres are 16 mm apart and the radii take 9 mm of that, which leaves a 7 mm gap at
    // plate level.
    std::vector<Facet> m = hemisphereOnPlate(8.0, 15.0, 4.5, -5.0, 35.0);
    const std::vector<Facet> second = hemisphereOnPlate(24.0, 15.0, 4.5, -5.0, 35.0);
    // one plate under both
    m.insert(m.end(), second.begin() + 2, second.end());
    return m;
}

std::vector<Facet> MeshFixture::walledPocketFacets()
{
    std::vector<Facet> m;
    // The small hemisphere is thrown away; only its plate is wanted, so that all these meshes
    // stand on the same floor.
    auto plate = hemisphereOnPlate(15.0, 15.0, 1.0, -5.0, 35.0);
    m.insert(m.end(), plate.begin(), plate.begin() + 2);
    // Corners 0 to 3 go round the base and 4 to 7 lie above them in the same order. Each face
    // lists its corners in turn and is split along the diagonal from its first to its third, so a
    // block gives 12 facets.
    auto block = [&m](double x0, double y0, double x1, double y1, double h) {
        const Point3D p[8] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0},
                              {x0, y0, h}, {x1, y0, h}, {x1, y1, h}, {x0, y1, h}};
        const int faces[6][4] = {{4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}};
        for (const auto& f : faces) {
            m.push_back(Facet::fromVertices(p[f[0]], p[f[1]], p[f[2]]));
            m.push_back(Facet::fromVertices(p[f[0]], p[f[2]], p[f[3]]));
        }
    };
    // a wall 2 mm thick round a 20 mm pocket, and a post in the pocket, 5 mm high
    block(3, 3, 27, 5, 5);
    block(3, 25, 27, 27, 5);
    // The side walls run only from y = 5 to 25, between the two long walls, so the corners are not
    // built twice.
    block(3, 5, 5, 25, 5);
    block(25, 5, 27, 25, 5);
    // The post leaves 8 mm to the wall on each side, room for a 6 mm cutter.
    block(13, 13, 17, 17, 5);
    return m;
}

std::vector<Facet> MeshFixture::reliefFacets()
{
    return readBinaryStl(kelvora::test::dataPath("toolpath/strategies/data/relief.stl"));
}

std::vector<Facet> MeshFixture::domeFacets()
{
    return readBinaryStl(kelvora::test::dataPath("app/gl/batch_data/dome.stl"));
}

std::vector<Facet> MeshFixture::dataFacets(const std::string& path)
{
    return readBinaryStl(kelvora::test::dataPath(path));
}

MeshFixture MeshFixture::hemisphere()
{
    return MeshFixture(hemisphereFacets(), 30.0, 30.0, 10.0);
}

MeshFixture MeshFixture::relief()
{
    return MeshFixture(reliefFacets(), 40.0, 30.0, 14.0);
}

MeshFixture::MeshFixture(std::vector<Facet> mesh, double sizeX, double sizeY, double topZ, const Cutter& cutter)
    : m_sizeX(sizeX), m_sizeY(sizeY), m_topZ(topZ), m_mesh(std::move(mesh)), m_cutter(cutter)
{
    m_exact = OracleCutter::fromCutter(m_cutter);
    // A tool whose side just touches a vertical wall does not cut it: without this the exact
    // drop counts the bare touch at the full radius as a contact at the ball's equator.
    m_exact.radius -= 1e-6;
    // Built from the member, since the parameter has been moved from, and with the radius already
    // reduced, so that the index and the later drops use the same one.
    m_index = std::make_unique<FacetIndex>(m_mesh, m_exact.radius);

    // The CAD grid reaches a cutter radius and a cell beyond the area on every side, as the
    // operation's does, so that the tips along the area's edges see everything under the cutter.
    const int nx = int(std::lround(m_sizeX / kGridStep)) + 1;
    // Nodes lie on both edges, hence one more than the number of cells: 30 mm at 0.25 mm gives
    // 121. Rounding keeps a quotient just under a whole number from losing a node.
    const int ny = int(std::lround(m_sizeY / kGridStep)) + 1;
    // Half the cutter grid in cells for the fixed 3 mm reach: 3 / 0.25 + 0.5 = 12.5, rounded up to
    // 13, less 1 is 12. The margin is then 13 cells, or 3.25 mm.
    const int h = int(std::ceil(3.0 / kGridStep + 0.5)) - 1;
    const int margin = h + 1;
    const int cadX = nx + 2 * margin;
    const int cadY = ny + 2 * margin;
    // The CAD grid starts at zero, so a copy of the mesh is moved until the area's origin falls on
    // node (margin, margin). m_mesh itself stays in area coordinates, in which the movements are
    // checked.
    std::vector<Facet> shifted = m_mesh;
    const double shift = margin * kGridStep;
    for (Facet& f : shifted)
        for (Point3D* v : {&f.vertex0, &f.vertex1, &f.vertex2}) {
            v->x += shift;
            v->y += shift;
        }
    CadZGrid cad;
    cad.setThreadCount(2);
    cad.setup(CadGridFrame{.nominalRows = cadX,
                           .nominalColumns = cadY,
                           .stepX = kGridStep,
                           .stepY = kGridStep,
                           .blockBottomZ = -1.0,
                           .blockTopZ = m_topZ + 2.0});
    cad.allocate(false);
    cad.rasterizeFacets(shifted);
    CutterZGrid cutterGrid;
    cutterGrid.calculate(m_cutter, 2 * h + 1, 2 * h + 1, kGridStep, kGridStep, false);
    // Declared before the tip grid, which is given its address, so that it is destroyed after it.
    ZGridSettings settings;
    settings.stepX = settings.stepY = kGridStep;
    settings.threadCount = 2;
    InterZGrid tips(&settings, false);
    tips.initialiseWithCutter(
        InterGridLayout{
            .cadRows = cadX, .cadColumns = cadY, .rows = cadX, .columns = cadY, .stepX = kGridStep, .stepY = kGridStep},
        cutterGrid);
    double lo = DBL_MAX, hi = -DBL_MAX;
    tips.computeFromCad(nullptr, cad, lo, hi, 0, 100);
    m_tips.resizeAndFill(nx, ny, 0.0);
    m_gridMaxZ = -DBL_MAX;
    for (int r = 0; r < nx; ++r)
        for (int c = 0; c < ny; ++c) {
            // Drops the margin again, so node (0, 0) of m_tips is the area's corner. The maximum
            // is taken over these nodes only.
            const double z = tips.get(r + margin, c + margin);
            m_tips.set(r, c, z);
            m_gridMaxZ = std::max(m_gridMaxZ, z);
        }
}

std::shared_ptr<GridStrategyInputs> MeshFixture::squareInputs(int strategyType, int mainStrategy, int direction) const
{
    auto in = std::make_shared<GridStrategyInputs>();
    in->pipeline.grid = &m_tips;
    in->pipeline.feedRate = 1000.0;
    in->pipeline.freeMovementHeight = 5.0;
    in->pipeline.materialTopZ = m_topZ;
    in->grid.strategyType = strategyType;
    in->grid.mainStrategy = mainStrategy;
    in->grid.cuttingDirection = enumFromCode<CuttingDirection>(direction).value();
    in->grid.areaTopZ = m_gridMaxZ;
    in->grid.gridMinZ = 0.0;
    in->grid.gridDistanceX = in->grid.gridDistanceY = kGridStep;
    in->grid.toolpathDistance = kToolpathDistance;
    in->grid.toolpathStepsize = kGridStep;
    in->grid.freeMovementZ = m_topZ + 5.0;
    in->grid.linkZ = m_topZ + 2.0;
    in->grid.fluteDiameter = 6.0;
    in->options.gridMaxZ = m_gridMaxZ;
    in->options.waterlineDistanceMm = 1.0;
    // 1 mm between paths over 0.25 mm cells gives 4 grid lines per path.
    in->options.linesPerDistance = int(std::lround(kToolpathDistance / kGridStep));
    return in;
}

// Each call overwrites the fixture's one twister, polar grid and skip mask, so round inputs handed
// out earlier then see the new geometry.
std::shared_ptr<GridStrategyInputs> MeshFixture::roundInputs(int strategyType, int mainStrategy, int direction)
{
    auto in = squareInputs(strategyType, mainStrategy, direction);
    TwisterSetup s;
    s.radialStep = kGridStep;
    // radial rays lie a toolpath distance apart at the far edge; rings sample every grid step
    s.tangentialStep = mainStrategy == 4 ? kToolpathDistance : kGridStep;
    s.cutterHalf = 3.0;
    s.areaBox = Box3D::fromValues(0, 0, 0, m_sizeX, m_sizeY, m_topZ);
    s.box = s.areaBox;
    s.centre = Point2D(m_sizeX / 2, m_sizeY / 2);
    s.radial = mainStrategy == 4;
    s.startInside = strategyType == 15;
    s.angleOrderForward = strategyType != 12;
    s.meander = direction == 0;
    s.linesPerDistance = in->options.linesPerDistance;
    m_twister.setup(s);
    const int rings = m_twister.ringCount();
    const int angles = m_twister.count();
    // each polar cell takes the highest of the four square nodes around it
    m_roundTips.resizeAndFill(rings, angles, 0.0);
    // A set bit means skip. Masked cells keep the 0.0 fill in the polar grid, which is no measured
    // height, so grid and mask belong together.
    m_roundSkip.resize(rings, angles, false);
    const int lastX = m_tips.getNumRows() - 1;
    const int lastY = m_tips.getNumColumns() - 1;
    for (int r = 0; r < rings; ++r)
        for (int a = 0; a < angles; ++a) {
            const Point2D p = m_twister.cellPosition(r, a);
            // Position in square cells: x = 10.1 mm gives u = 40.4, between nodes 40 and 41. A
            // point exactly on the far edge still counts as inside.
            const double u = p.x / kGridStep, v = p.y / kGridStep;
            const bool inside = u >= 0 && v >= 0 && u <= lastX && v <= lastY;
            if (!inside || r < m_twister.firstRingOf(a) || r > m_twister.lastRingOf(a)) {
                m_roundSkip.setBit(r, a);
                continue;
            }
            const int i0 = int(std::floor(u)), j0 = int(std::floor(v));
            double z = -DBL_MAX;
            // The upper neighbour is clamped for that far edge: with lastX = 120, u = 120 reads
            // node 120 twice instead of going past the end.
            for (int i : {i0, std::min(i0 + 1, lastX)})
                for (int j : {j0, std::min(j0 + 1, lastY)})
                    z = std::max(z, m_tips.get(i, j));
            m_roundTips.set(r, a, z);
        }
    // The top heights set for the square grid still hold, because every unmasked polar cell
    // carries a value of one of its nodes.
    in->pipeline.grid = &m_roundTips;
    in->options.skipMasks[0] = &m_roundSkip;
    in->round.twister = &m_twister;
    in->round.angleOrderForward = s.angleOrderForward;
    in->round.startInside = s.startInside;
    in->round.spiral = false;
    return in;
}

GougeReport MeshFixture::checkGouges(const toolpath::TCMovementBaseDataArray& movements) const
{
    return checkGougesOver(*m_index, m_exact, movements);
}

GougeReport checkGougesOver(const FacetIndex& index, const OracleCutter& exact,
                            const toolpath::TCMovementBaseDataArray& movements)
{
    const auto& moves = movements.movements();
    // Returns the depth of the point below the exact height and records a new deepest place,
    // whether the move cuts or links.
    auto below = [&](GougeReport& r, double x, double y, double z) {
        // a drop at or below z counts as none (the report holds the deepest dip, 0 for none)
        const double d = index.dropAbove(exact, x, y, z) - z;
        if (d > r.deepest) {
            r.deepest = d;
            r.deepestX = x;
            r.deepestY = y;
            r.deepestZ = z;
        }
        return d;
    };
    // the oracle is the slow part: interleaved moves on a few threads, each with its own report
    constexpr int kThreads = 4;
    GougeReport reports[kThreads];
    std::vector<std::thread> threads;
    // t is captured by value because the loop goes on changing it while the threads run. Thread 1
    // takes moves 1, 5, 9 and so on, which spreads slow stretches over all threads, and each
    // writes only its own report, so no lock is needed.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            GougeReport& report = reports[t];
            for (std::size_t i = std::size_t(t); i < moves.size(); i += kThreads) {
                const auto& b = moves[i];
                // Links and lifts must clear the part as well: they only do not count as cuts.
                const bool cutting = !(b.isRapid() || b.isNonCutting());
                // For a link both references name the same field, so its end and its samples go
                // into one figure.
                double& worstEnd = cutting ? report.worstAtEnds : report.worstLinks;
                double& worstBetween = cutting ? report.worstAlongMoves : report.worstLinks;
                if (cutting)
                    ++report.cuttingMoves;
                worstEnd = std::max(worstEnd, below(report, b.x(), b.y(), b.z()));
                // The first move has no start point, so only its end is checked.
                if (i == 0)
                    continue;
                const auto& a = moves[i - 1];
                // Length is measured in XY only. A vertical move gets no samples: the exact height
                // is the same all along it, so its lowest point is one of its ends, and those are
                // checked as end points.
                const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
                // A 0.25 mm move gives n = 3 and samples at one and two thirds, about 0.083 mm
                // apart. The loop leaves out both ends.
                const int n = int(std::ceil(length / 0.1));
                for (int k = 1; k < n; ++k) {
                    const double f = double(k) / n;
                    const double d = below(report, a.x() + f * (b.x() - a.x()), a.y() + f * (b.y() - a.y()),
                                           a.z() + f * (b.z() - a.z()));
                    worstBetween = std::max(worstBetween, d);
                }
            }
        });
    // All threads must finish before the reports are merged, and before the locals they refer to
    // go away.
    for (std::thread& t : threads)
        t.join();
    GougeReport total;
    for (const GougeReport& r : reports) {
        total.cuttingMoves += r.cuttingMoves;
        total.worstAtEnds = std::max(total.worstAtEnds, r.worstAtEnds);
        total.worstAlongMoves = std::max(total.worstAlongMoves, r.worstAlongMoves);
        total.worstLinks = std::max(total.worstLinks, r.worstLinks);
        // The position is copied together with its depth, so the coordinates belong to the deepest
        // dip; with no dip they stay 0.
        if (r.deepest > total.deepest) {
            total.deepest = r.deepest;
            total.deepestX = r.deepestX;
            total.deepestY = r.deepestY;
            total.deepestZ = r.deepestZ;
        }
    }
    return total;
}

} // namespace kelvora::test
