// The drop-cutter grids (CAD grid, cutter grid, intermediate grid) against the exact
// drop-cutter on models with vertical walls between the nodes, where a cutter sampled only at
// cell centres misses the wall edges that reach into its rim cells, with the plain bounds and
// with the nodes settled on the quarter cells; and how close the settled grid comes to the
// exact heights on a seeded relief.

#include "drivers/cutter.h"
#include "geometry/facet.h"
#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"
#include "grid/off_node_drop.h"
#include "grid/operation_zgrid.h"
#include "support/drop_cutter_oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kelvora {
namespace {

// How far a grid node may lie below the exact tip height: the cutter grid's allowance for the
// profile inside one cell, plus rounding. The program prints positions to 0.001 mm, so that a
// cut may stand half of that lower again: with it, a node stays within 0.005 mm.
constexpr double kGougeTol = 0.004 + 1e-9;

using Mesh = std::vector<Facet>;

// A closed box from (x0, y0, z0) to (x1, y1, z1), turned by angleDeg about its centre.
void addBox(Mesh& m, double x0, double y0, double x1, double y1, double z0, double z1, double angleDeg = 0.0)
{
    const double a = angleDeg * std::acos(-1.0) / 180.0;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    auto at = [&](double x, double y, double z) {
        const double dx = x - cx, dy = y - cy;
        return Point3D(cx + dx * std::cos(a) - dy * std::sin(a), cy + dx * std::sin(a) + dy * std::cos(a), z);
    };
    const Point3D c[8] = {at(x0, y0, z0), at(x1, y0, z0), at(x1, y1, z0), at(x0, y1, z0),
                          at(x0, y0, z1), at(x1, y0, z1), at(x1, y1, z1), at(x0, y1, z1)};
    const int quads[6][4] = {{4, 5, 6, 7}, {0, 3, 2, 1}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& q : quads) {
        m.push_back(Facet::fromVertices(c[q[0]], c[q[1]], c[q[2]]));
        m.push_back(Facet::fromVertices(c[q[0]], c[q[2]], c[q[3]]));
    }
}

// The models lie on a plate at z = 0 that covers every CAD cell, 6 mm from the grid's edges so
// that tips beside every wall are checked. Walls stand at fractions of a cell in both
// directions; the box's lie 2.96 mm from nodes at 0.1 mm, just inside the rim cells.
Mesh plate()
{
    const Point3D a(-2, -2, 0), b(18, -2, 0), c(18, 18, 0), d(-2, 18, 0);
    return {Facet::fromVertices(a, b, c), Facet::fromVertices(a, c, d)};
}

Mesh boxModel()
{
    Mesh m = plate();
    addBox(m, 6.463, 6.8551, 9.537, 9.1449, 0, 5);
    return m;
}

Mesh turnedBoxModel()
{
    Mesh m = plate();
    addBox(m, 6.537, 6.8449, 9.4831, 9.171, 0, 4, 23.0);
    return m;
}

// Three stacked steps, then a slot narrower than the cutters and a thin wall.
Mesh steppedModel()
{
    Mesh m = plate();
    addBox(m, 6.037, 6.063, 9.03, 9.917, 0, 1.5);
    addBox(m, 6.681, 6.3177, 8.438, 9.555, 0, 3.25);
    addBox(m, 7.2529, 7.61, 7.97, 8.81, 0, 4.0);
    addBox(m, 9.645, 6.37, 10.0262, 9.42, 0, 2.75);
    return m;
}

struct WalledModel {
    const char* name;
    Mesh mesh;
};

std::vector<WalledModel> walledModels()
{
    return {{"box", boxModel()}, {"turned box", turnedBoxModel()}, {"steps and slot", steppedModel()}};
}

struct DropCutterCase {
    const char* name;
    std::function<void(Cutter&)> make;
};

std::vector<DropCutterCase> millingCutters()
{
    auto shaped = [](CutterType t, double d, double tip, double angle) {
        return [=](Cutter& c) { c.setTypeAndDimensions(t, d, tip, angle); };
    };
    return {
        {"ball", shaped(CutterType::BallNose, 6, 0, 0)},
        {"flat", shaped(CutterType::Flat, 6, 0, 0)},
        {"bull-nose", shaped(CutterType::BallNoseFlatTip, 6, 4, 0)},
        {"V-bit", shaped(CutterType::ConicalVBit, 6, 0, 45)},
        {"conical flat tip", shaped(CutterType::ConicalFlatTip, 6, 1, 30)},
        {"conical ball tip", shaped(CutterType::ConicalBallTip, 6, 1.5, 20)},
    };
}

// Cutter cells reach to offset k while (k - 1/2) steps lie inside the radius.
int halfSize(double radius, double step)
{
    return int(std::ceil(radius / step + 0.5)) - 1;
}

struct Worst {
    double gouge = 0.0;
    int row = -1, column = -1;
};

// The CAD grid over the 16 mm square and the cutter's grid at the steps; quarters: the CAD
// grid keeps quarter cells.
void makeGrids(const Mesh& model, const Cutter& cutter, double stepX, double stepY, bool quarters, CadZGrid& cad,
               CutterZGrid& cutterGrid)
{
    const int rows = int(16.0 / stepX) + 1;
    const int columns = int(16.0 / stepY) + 1;
    cad.setThreadCount(2);
    cad.setKeepsQuarterCells(quarters);
    cad.setup(CadGridFrame{.nominalRows = rows,
                           .nominalColumns = columns,
                           .stepX = stepX,
                           .stepY = stepY,
                           .blockBottomZ = -1.0,
                           .blockTopZ = 10.0});
    cad.allocate(false);
    cad.rasterizeFacets(model);

    const double radius = cutter.getFluteRadius();
    const int hr = halfSize(radius, stepX), hc = halfSize(radius, stepY);
    EXPECT_EQ(cutterGrid.calculate(cutter, 2 * hr + 1, 2 * hc + 1, stepX, stepY, false), GridResult::Done);
}

// Tip heights over the 16 mm square from the grids; quarters: the CAD grid keeps quarter
// cells, so that the drop-cutter settles its nodes.
void dropGrid(const Mesh& model, const Cutter& cutter, double stepX, double stepY, bool quarters, InterZGrid& tips)
{
    const int rows = int(16.0 / stepX) + 1;
    const int columns = int(16.0 / stepY) + 1;
    CadZGrid cad;
    CutterZGrid cutterGrid;
    makeGrids(model, cutter, stepX, stepY, quarters, cad, cutterGrid);
    tips.initialiseWithCutter(
        InterGridLayout{
            .cadRows = rows, .cadColumns = columns, .rows = rows, .columns = columns, .stepX = stepX, .stepY = stepY},
        cutterGrid);
    double lo = DBL_MAX, hi = -DBL_MAX;
    EXPECT_EQ(tips.computeFromCad(nullptr, cad, lo, hi, 0, 100), GridResult::Done);
}

// The grid against the exact drop-cutter at every node whose cutter lies wholly inside the CAD
// grid.
Worst worstGouge(const Mesh& model, const Cutter& cutter, double stepX, double stepY, bool quarters)
{
    const int rows = int(16.0 / stepX) + 1;
    const int columns = int(16.0 / stepY) + 1;
    const double radius = cutter.getFluteRadius();
    const int hr = halfSize(radius, stepX), hc = halfSize(radius, stepY);
    ZGridSettings settings;
    settings.stepX = stepX;
    settings.stepY = stepY;
    settings.threadCount = 3;
    InterZGrid tips(&settings, false);
    dropGrid(model, cutter, stepX, stepY, quarters, tips);

    const test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
    // The oracle is the slow part: bands of rows on a few threads, each with its own worst.
    const int j0 = std::max(tips.firstColumn(), hc), j1 = std::min(tips.lastColumn(), columns - hc - 1);
    constexpr int kBands = 4;
    Worst bandWorst[kBands];
    std::vector<std::thread> bands;
    for (int b = 0; b < kBands; ++b)
        bands.emplace_back([&, b] {
            for (int i = hr + b; i < rows - hr; i += kBands)
                for (int j = j0; j <= j1; ++j) {
                    const double gouge = test::dropCutter(exact, i * stepX, j * stepY, model) - tips.get(i, j);
                    if (gouge > bandWorst[b].gouge)
                        bandWorst[b] = {gouge, i, j};
                }
        });
    for (std::thread& t : bands)
        t.join();
    Worst worst;
    for (const Worst& w : bandWorst)
        if (w.gouge > worst.gouge)
            worst = w;
    return worst;
}

// No node of the intermediate grid lies more than the cell allowance below the exact tip
// height, whatever the cutter shape and wherever the wall edges fall between the nodes (at
// 0.1 mm a 6 mm ball went up to 0.49 mm too deep next to walls).
struct Steps {
    double x, y;
};

// Runs `check` for every milling cutter on every model at a square and an uneven step, with
// plain and settled nodes.
void forEachGridCase(
    const std::vector<WalledModel>& models,
    const std::function<void(const DropCutterCase&, const Cutter&, const WalledModel&, Steps, bool)>& check)
{
    for (const DropCutterCase& cc : millingCutters())
        for (const WalledModel& model : models)
            for (Steps s : {Steps{0.1, 0.1}, Steps{0.25, 0.15}})
                for (bool quarters : {false, true}) {
                    SCOPED_TRACE(std::string(cc.name) + " on " + model.name + " at " + std::to_string(s.x) + " x "
                                 + std::to_string(s.y) + (quarters ? ", settled" : ""));
                    Cutter cutter;
                    cc.make(cutter);
                    check(cc, cutter, model, s, quarters);
                }
}

TEST(DropCutterGrid, NoNodeBelowTheExactDropCutter)
{
    forEachGridCase(walledModels(),
                    [](const DropCutterCase&, const Cutter& cutter, const WalledModel& model, Steps s, bool quarters) {
                        const Worst w = worstGouge(model.mesh, cutter, s.x, s.y, quarters);
                        EXPECT_LE(w.gouge, kGougeTol) << "node " << w.row << "," << w.column;
                    });
}

// Between the nodes, halfway along a row, a column and a diagonal and a quarter of the way, the
// drop from the grid's own cells never lies more than the cell allowance below the exact tip
// height, whatever the shape and wherever the walls fall, with and without quarter cells; and
// halfway, where the quarters line up as they do at a node, it stands on average no further
// above the exact height than the settled nodes do.
TEST(DropCutterGrid, DropsBetweenTheNodesStayAboveTheExactDropCutter)
{
    const std::vector<WalledModel> models = walledModels();
    struct Offset {
        double row, column;
        bool halfway;
    };
    const Offset offsets[] = {
        {0.5, 0.0, true}, {0.0, 0.5, true}, {0.5, 0.5, true}, {0.25, 0.0, false}, {0.5, 0.75, false}};
    constexpr double kStepX = 0.25, kStepY = 0.15;
    for (const DropCutterCase& cc : millingCutters())
        for (const WalledModel& model : models)
            for (bool quarters : {false, true}) {
                SCOPED_TRACE(std::string(cc.name) + " on " + model.name + (quarters ? ", quarter cells" : ""));
                Cutter cutter;
                cc.make(cutter);
                CadZGrid cad;
                CutterZGrid cutterGrid;
                makeGrids(model.mesh, cutter, kStepX, kStepY, quarters, cad, cutterGrid);
                ZGridSettings settings;
                settings.stepX = kStepX;
                settings.stepY = kStepY;
                InterZGrid tips(&settings, false);
                dropGrid(model.mesh, cutter, kStepX, kStepY, quarters, tips);
                const test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
                auto exactAt = [&](double row, double column) {
                    return test::dropCutter(exact, row * kStepX, column * kStepY, model.mesh);
                };
                const int hr = halfSize(exact.radius, kStepX) + 1, hc = halfSize(exact.radius, kStepY) + 1;
                double nodesAbove = 0.0, halfwayAbove = 0.0;
                int nodes = 0, halfway = 0;
                for (int i = hr; i < cad.getNumRows() - hr; i += 2)
                    for (int j = hc; j < cad.getNumColumns() - hc; j += 3) {
                        nodesAbove += tips.get(i, j) - exactAt(i, j);
                        ++nodes;
                        for (const Offset& o : offsets) {
                            const double row = i + o.row, column = j + o.column;
                            const double above = dropOffNode(cad, cutterGrid, row, column) - exactAt(row, column);
                            ASSERT_GE(above, -kGougeTol) << "at " << row << "," << column;
                            if (o.halfway) {
                                halfwayAbove += above;
                                ++halfway;
                            }
                        }
                    }
                nodesAbove /= nodes;
                halfwayAbove /= halfway;
                if (quarters) {
                    EXPECT_LE(halfwayAbove, 1.2 * nodesAbove + 0.005);
                }
                std::printf("[ between  ] %s on %s%s: %.4f mm above halfway, nodes %.4f\n", cc.name, model.name,
                            quarters ? ", quarter cells" : "", halfwayAbove, nodesAbove);
            }
}

// A block with two square holes through it onto the plate, their walls off the nodes: one a
// little wider than the 6 mm cutters, which fit through it and fall to the plate, one just
// narrower.
Mesh holedBlockModel()
{
    Mesh m = plate();
    const double x0 = 0.537, x1 = 15.463, y0 = 3.0371, y1 = 12.9629, top = 6.0;
    const double narrow0 = 1.563, narrow1 = 7.473, wide0 = 8.263, wide1 = 14.853; // 5.91 and 6.59 mm
    addBox(m, x0, y0, narrow0, y1, 0, top);
    addBox(m, narrow1, y0, wide0, y1, 0, top);
    addBox(m, wide1, y0, x1, y1, 0, top);
    for (const auto& [a, b] : {std::pair{narrow0, narrow1}, std::pair{wide0, wide1}}) {
        const double side = 0.5 * ((y1 - y0) - (b - a));
        addBox(m, a, y0, b, y0 + side, 0, top);
        addBox(m, a, y1 - side, b, y1, 0, top);
    }
    return m;
}

// No node stands higher than the exact drop-cutter somewhere within the grid's own reach: a CAD
// cell holds its highest point wherever it lies in the cell, and a cutter cell the profile where
// it stands highest over the cell (its point nearest the axis), so that a node stands on a contact
// moved by at most one step along each axis, never more (a wider cutter grid would hold the
// cutter up on walls it never touches). Where a node stands above the drop under it, the drop
// rises to it within that square: steps beside walls, and the rim of a hole the cutter fits
// through, from which the exact drop falls to the plate (a 6 mm ball at 0.1 mm stands 3.5 mm
// above the drop under it there).
TEST(DropCutterGrid, NodesStandOnTheExactDropWithinOneStep)
{
    std::vector<WalledModel> models = walledModels();
    models.push_back({"holed block", holedBlockModel()});
    forEachGridCase(models, [](const DropCutterCase& cc, const Cutter& cutter, const WalledModel& model, Steps s,
                               bool quarters) {
        ZGridSettings settings;
        settings.stepX = s.x;
        settings.stepY = s.y;
        settings.threadCount = 3;
        InterZGrid tips(&settings, false);
        dropGrid(model.mesh, cutter, s.x, s.y, quarters, tips);
        const test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
        auto exactAt = [&](double x, double y) { return test::dropCutter(exact, x, y, model.mesh); };
        const int rows = int(16.0 / s.x) + 1, columns = int(16.0 / s.y) + 1;
        const int hr = halfSize(exact.radius, s.x) + 1, hc = halfSize(exact.radius, s.y) + 1;
        // the square is sampled on a 5 x 5 lattice, its rim 4 times denser: a sample
        // lies no higher than the square's highest drop, so a node passes only where
        // the drop really reaches it
        constexpr int kLattice = 4, kRim = 16;
        double worst = -1.0, highest = 0.0;
        int worstRow = -1, worstColumn = -1;
        for (int i = hr; i < rows - hr; i += 2)
            for (int j = std::max(hc, tips.firstColumn()); j <= std::min(columns - hc - 1, tips.lastColumn()); j += 2) {
                const double x = i * s.x, y = j * s.y, tip = tips.get(i, j);
                double top = exactAt(x, y);
                highest = std::max(highest, tip - top);
                for (int a = 0; a <= kLattice && top < tip - kGougeTol; ++a)
                    for (int b = 0; b <= kLattice && top < tip - kGougeTol; ++b)
                        top = std::max(
                            top, exactAt(x + s.x * (2.0 * a / kLattice - 1.0), y + s.y * (2.0 * b / kLattice - 1.0)));
                for (int k = 0; k < 4 * kRim && top < tip - kGougeTol; ++k) {
                    const double t = 2.0 * (k % kRim) / kRim - 1.0, side = k < 2 * kRim ? 1.0 : -1.0;
                    top = std::max(top, k % (2 * kRim) < kRim ? exactAt(x + side * s.x, y + t * s.y)
                                                              : exactAt(x + t * s.x, y + side * s.y));
                }
                if (tip - top > worst) {
                    worst = tip - top;
                    worstRow = i, worstColumn = j;
                }
            }
        EXPECT_LE(worst, kGougeTol) << "node " << worstRow << "," << worstColumn;
        std::printf("[ reach    ] %s on %s at %.2f x %.2f%s: nodes up to %.3f mm above the drop under "
                    "them\n",
                    cc.name, model.name, s.x, s.y, quarters ? ", settled" : "", highest);
    });
}

// A seeded relief from a jittered 0.45 mm triangulation over the 16 mm square: rolling waves,
// a dome and a plateau whose flanks rise up to about 80 degrees. The numbers come from a small
// linear congruential generator, the same on every platform.
Mesh seededRelief()
{
    std::uint64_t state = 20261217;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    auto height = [](double x, double y) {
        const double plateau = 4.0 / (1.0 + std::exp(-5.0 * (2.5 - std::hypot(x - 5.0, y - 11.0))));
        const double dome = 4.0 * std::exp(-((x - 11.0) * (x - 11.0) + (y - 5.0) * (y - 5.0)) / 5.0);
        return 1.0 * std::sin(0.9 * x) * std::cos(0.7 * y) + plateau + dome;
    };
    constexpr double kSpacing = 0.45;
    constexpr int kCount = 45; // -2 .. 18 mm
    std::vector<Point3D> v;
    for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < kCount; ++j) {
            const bool edge = i == 0 || j == 0 || i == kCount - 1 || j == kCount - 1;
            const double x = -2.0 + i * kSpacing + (edge ? 0.0 : (next() - 0.5) * 0.3);
            const double y = -2.0 + j * kSpacing + (edge ? 0.0 : (next() - 0.5) * 0.3);
            v.emplace_back(x, y, height(x, y));
        }
    Mesh m;
    auto at = [&](int i, int j) { return v[std::size_t(i * kCount + j)]; };
    for (int i = 0; i + 1 < kCount; ++i)
        for (int j = 0; j + 1 < kCount; ++j) {
            m.push_back(Facet::fromVertices(at(i, j), at(i + 1, j), at(i + 1, j + 1)));
            m.push_back(Facet::fromVertices(at(i, j), at(i + 1, j + 1), at(i, j + 1)));
        }
    return m;
}

// Settled on the quarter cells, the grid of a ball, a bull-nose and a conical ball tip at
// 0.1 mm on the seeded relief never stands more than the cell allowance below the exact tip
// height nor above the plain bound, and comes as close to the exact height as the operations
// need on average and at the 99th percentile (a ball stood 0.14 mm above it on average with the
// plain bounds alone).
TEST(DropCutterGrid, SettledNodesOnASeededRelief)
{
    const Mesh relief = seededRelief();
    constexpr double kStep = 0.1;
    constexpr double kMeanAbove = 0.07;
    constexpr double kP99Above = 0.44;
    for (const DropCutterCase& cc : millingCutters()) {
        if (std::string(cc.name) != "ball" && std::string(cc.name) != "bull-nose"
            && std::string(cc.name) != "conical ball tip")
            continue;
        SCOPED_TRACE(cc.name);
        Cutter cutter;
        cc.make(cutter);
        ZGridSettings settings;
        settings.stepX = settings.stepY = kStep;
        settings.threadCount = 3;
        InterZGrid plain(&settings, false), settled(&settings, false);
        dropGrid(relief, cutter, kStep, kStep, false, plain);
        dropGrid(relief, cutter, kStep, kStep, true, settled);

        const test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
        const int h = halfSize(exact.radius, kStep);
        const int nodes = int(16.0 / kStep) + 1;
        std::vector<std::pair<int, int>> checked;
        for (int i = h; i < nodes - h; ++i)
            for (int j = std::max(h, settled.firstColumn()); j <= std::min(nodes - h - 1, settled.lastColumn()); ++j)
                checked.emplace_back(i, j);
        std::vector<double> above(checked.size()), plainAbove(checked.size());
        constexpr int kThreads = 4;
        std::vector<std::thread> pool;
        for (int t = 0; t < kThreads; ++t)
            pool.emplace_back([&, t] {
                Mesh near;
                for (std::size_t n = std::size_t(t); n < checked.size(); n += kThreads) {
                    const double x = checked[n].first * kStep, y = checked[n].second * kStep;
                    near.clear();
                    for (const Facet& f : relief)
                        if (f.minX() <= x + exact.radius && f.maxX() >= x - exact.radius && f.minY() <= y + exact.radius
                            && f.maxY() >= y - exact.radius)
                            near.push_back(f);
                    const double drop = test::dropCutter(exact, x, y, near);
                    above[n] = settled.get(checked[n].first, checked[n].second) - drop;
                    plainAbove[n] = plain.get(checked[n].first, checked[n].second) - drop;
                }
            });
        for (std::thread& t : pool)
            t.join();

        double sum = 0.0;
        for (std::size_t n = 0; n < checked.size(); ++n) {
            ASSERT_GE(above[n], -kGougeTol) << "node " << checked[n].first << "," << checked[n].second;
            ASSERT_LE(above[n], plainAbove[n]) << "node " << checked[n].first << "," << checked[n].second;
            sum += above[n];
        }
        std::vector<double> sorted = above;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_LE(sum / double(checked.size()), kMeanAbove);
        EXPECT_LE(sorted[std::size_t(0.99 * double(sorted.size()))], kP99Above);
    }
}

// The drop of `cutter` from `cad` into `tips` (made on settings of the grid's step), on a
// target grid of `nodes` x `nodes` as large as the CAD grid.
GridResult dropOnto(const CadZGrid& cad, int nodes, double step, const CutterZGrid& cutter, InterZGrid& tips)
{
    tips.initialiseWithCutter(
        InterGridLayout{
            .cadRows = nodes, .cadColumns = nodes, .rows = nodes, .columns = nodes, .stepX = step, .stepY = step},
        cutter);
    double lo = DBL_MAX, hi = -DBL_MAX;
    return tips.computeFromCad(nullptr, cad, lo, hi, 0, 100);
}

// How a settled grid is set up for its check against brute force.
struct SettlingRun {
    int threads;
    int rowOffset; // CAD row k lies over target row k - rowOffset
    const CutterZGrid* cutterGrid;
};

// Settles the target grid of `nodes` x `nodes` over `cad` as `run` says and checks every
// `rowStep`-th row against settling done by brute force over every pair of CAD and cutter
// cells: a node stands at the best of min(plain bound, quarter bound) over all pairs where each
// pair that gives it its plain height is a lowered cutter cell, at its plain height where none
// is, and at either where both kinds tie. Returns how many checked nodes were settled below
// their plain height.
int checkSettlingAgainstBruteForce(const CadZGrid& cad, int nodes, double step, const SettlingRun& run, int rowStep)
{
    const CutterZGrid& g = *run.cutterGrid;
    const int cr = g.getNumRows() / 2, cc = g.getNumColumns() / 2; // the centre cell
    ZGridSettings settings;
    settings.stepX = settings.stepY = step;
    settings.threadCount = run.threads;
    settings.interRowOffset = run.rowOffset;
    InterZGrid tips(&settings, false);
    EXPECT_EQ(dropOnto(cad, nodes, step, g, tips), GridResult::Done);

    int settledNodes = 0;
    for (int r = 0; r < nodes; r += rowStep)
        for (int c = tips.firstColumn(); c <= tips.lastColumn(); ++c) {
            double plain = NO_VALUE;
            for (int I = 0; I < g.getNumRows(); ++I)
                for (int J = 0; J < g.getNumColumns(); ++J) {
                    const int k = r + run.rowOffset + I - cr, cj = c + J - cc;
                    if (k >= 0 && k < nodes && cj >= 0 && cj < nodes && g.get(I, J) != NO_VALUE)
                        plain = std::max(plain, cad.get(k, cj) + g.get(I, J));
                }
            double settled = NO_VALUE;
            bool loweredBest = false, sampledBest = false;
            for (int I = 0; I < g.getNumRows(); ++I)
                for (int J = 0; J < g.getNumColumns(); ++J) {
                    const int k = r + run.rowOffset + I - cr, cj = c + J - cc;
                    if (k < 0 || k >= nodes || cj < 0 || cj >= nodes || g.get(I, J) == NO_VALUE)
                        continue;
                    const double pair = cad.get(k, cj) + g.get(I, J);
                    if (pair == plain)
                        (g.isLoweredCell(I, J) ? loweredBest : sampledBest) = true;
                    const float* qc = cad.quarterCells(k, cj);
                    const float* qg = g.quarterCells(I, J);
                    double quarter = -DBL_MAX;
                    double top = -DBL_MAX;
                    for (int u = 0; u < 4; ++u) {
                        quarter = std::max(quarter, double(qc[u]) + double(qg[u]));
                        top = std::max(top, double(qc[u]));
                    }
                    // A cell raised after the fill stands above all its quarters: they no longer
                    // describe it, and its pair keeps the plain bound.
                    settled = std::max(settled, top < cad.get(k, cj) ? pair : std::min(pair, quarter));
                }
            const double got = tips.get(r, c);
            if (loweredBest && !sampledBest)
                EXPECT_EQ(got, settled) << "node " << r << "," << c;
            else if (!loweredBest)
                EXPECT_EQ(got, plain) << "node " << r << "," << c;
            else
                EXPECT_TRUE(got == plain || got == settled) << "node " << r << "," << c;
            if (::testing::Test::HasFailure())
                return settledNodes;
            settledNodes += got < plain ? 1 : 0;
        }
    return settledNodes;
}

// CAD grid with quarter cells of `nodes` x `nodes` at `step` over `model`.
void rasterizeWithQuarters(const Mesh& model, int nodes, double step, CadZGrid& cad)
{
    cad.setThreadCount(2);
    cad.setKeepsQuarterCells(true);
    cad.setup(CadGridFrame{.nominalRows = nodes,
                           .nominalColumns = nodes,
                           .stepX = step,
                           .stepY = step,
                           .blockBottomZ = -1.0,
                           .blockTopZ = 10.0});
    cad.allocate(false);
    cad.rasterizeFacets(model);
}

// The seeded relief settled against brute force. An 8 mm ball at 0.1 mm has rows of 81 cells,
// longer than one word of the settling's column marks. A row offset between the CAD and the
// target grid leaves the first or the last target rows with CAD rows beyond the grid; a cutter
// grid with an even number of rows is not symmetric about its centre row, so its rows are
// scanned whole, as are the rows of a cutter grid with cells of no value among its values.
TEST(DropCutterGrid, SettledNodesMatchBruteForceSettling)
{
    const Mesh relief = seededRelief();
    constexpr double kStep = 0.1;
    Cutter cutter;
    cutter.setTypeAndDimensions(CutterType::BallNose, 8, 0, 0);
    const int nodes = int(16.0 / kStep) + 1;
    CadZGrid cad;
    rasterizeWithQuarters(relief, nodes, kStep, cad);
    const int h = halfSize(cutter.getFluteRadius(), kStep);
    CutterZGrid odd, even;
    ASSERT_EQ(odd.calculate(cutter, 2 * h + 1, 2 * h + 1, kStep, kStep, false), GridResult::Done);
    ASSERT_EQ(even.calculate(cutter, 2 * h, 2 * h + 1, kStep, kStep, false), GridResult::Done);
    CutterZGrid gapped;
    ASSERT_EQ(gapped.calculate(cutter, 2 * h + 1, 2 * h + 1, kStep, kStep, false), GridResult::Done);
    for (const auto& [di, dj] : {std::pair{0, -3}, {2, 5}, {-7, -10}, {12, 0}, {-20, 14}, {30, 1}})
        gapped.set(h + di, h + dj, NO_VALUE);
    ASSERT_GT(odd.getNumColumns(), 64);
    ASSERT_NE(odd.quarterCells(0, 0), nullptr);
    ASSERT_NE(even.quarterCells(0, 0), nullptr);
    ASSERT_NE(cad.quarterCells(0, 0), nullptr);

    for (const SettlingRun& run : {SettlingRun{1, 0, &odd}, SettlingRun{3, 0, &odd}, SettlingRun{3, 7, &odd},
                                   SettlingRun{2, -5, &odd}, SettlingRun{3, 0, &even}, SettlingRun{3, 0, &gapped}}) {
        const CutterZGrid& g = *run.cutterGrid;
        SCOPED_TRACE(std::to_string(run.threads) + " threads, row offset " + std::to_string(run.rowOffset) + ", "
                     + std::to_string(g.getNumRows()) + " cutter rows");
        const int settledNodes = checkSettlingAgainstBruteForce(cad, nodes, kStep, run, 3);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(settledNodes, nodes * nodes / 3 / 10);
    }
}

// Needles 0.07 mm thick and of seeded heights, standing off the nodes on a plate: the needles
// caught in a ball's steep rim cells give nodes plain heights far above their settled ones, and
// the needle that settles a node may lie in the last column of a cutter row whose left side also
// holds a needle above the settled height (node 33,19 with a 2 mm ball at 0.1 mm is one).
Mesh needleField()
{
    std::uint64_t state = 6;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return double(state >> 11) / double(1ULL << 53);
    };
    Mesh m;
    const Point3D a(-1, -1, 0), b(5, -1, 0), c(5, 5, 0), d(-1, 5, 0);
    m.push_back(Facet::fromVertices(a, b, c));
    m.push_back(Facet::fromVertices(a, c, d));
    for (double x = -0.6; x < 4.6; x += 0.6)
        for (double y = -0.6; y < 4.6; y += 0.678) {
            const double px = x + 0.2 * next(), py = y + 0.2 * next();
            addBox(m, px, py, px + 0.07, py + 0.07, 0, 0.5 + 1.5 * next());
        }
    return m;
}

// The 2 mm ball-nose of the needle field's tests, and its grid at their 0.1 mm step over the
// field's 4 mm square.
struct SmallBall {
    static constexpr double kStep = 0.1;
    static constexpr int kNodes = int(4.0 / kStep) + 1;
    Cutter cutter;
    int h = 0; // the grid's half size
    CutterZGrid grid;
    GridResult calculated;

    SmallBall()
    {
        cutter.setTypeAndDimensions(CutterType::BallNose, 2, 0, 0);
        h = halfSize(cutter.getFluteRadius(), kStep);
        calculated = grid.calculate(cutter, 2 * h + 1, 2 * h + 1, kStep, kStep, false);
    }
};

// The needle field settled against brute force with a 2 mm ball, whose rows of up to 21 cells
// are runs of many lengths, most of them not a multiple of four.
TEST(DropCutterGrid, SettledNeedlesMatchBruteForceSettling)
{
    const SmallBall ball;
    ASSERT_EQ(ball.calculated, GridResult::Done);
    constexpr double kStep = SmallBall::kStep;
    const int nodes = SmallBall::kNodes;
    CadZGrid cad;
    rasterizeWithQuarters(needleField(), nodes, kStep, cad);
    for (const SettlingRun& run : {SettlingRun{1, 0, &ball.grid}, SettlingRun{3, 2, &ball.grid}}) {
        SCOPED_TRACE(std::to_string(run.threads) + " threads, row offset " + std::to_string(run.rowOffset));
        const int settledNodes = checkSettlingAgainstBruteForce(cad, nodes, kStep, run, 1);
        ASSERT_FALSE(HasFailure());
        EXPECT_GT(settledNodes, 0);
    }
}

// Cells raised to the floor, then in part by later facets (as the fill of tabs after the part's
// does): the floor still holds under the whole cell, and the cell's pairs keep their plain
// bound through the later fill, so that the drop leaves out the check of each cell. Needles on
// a plate below the floor: no node may stand below the exact drop-cutter over the needles and
// the floor.
TEST(DropCutterGrid, FacetsFilledOverFloorCellsKeepTheFloor)
{
    const SmallBall ball;
    ASSERT_EQ(ball.calculated, GridResult::Done);
    constexpr double kStep = SmallBall::kStep;
    constexpr double kFloor = 0.5;
    const int nodes = SmallBall::kNodes;
    const int h = ball.h;
    CadZGrid cad;
    rasterizeWithQuarters(plate(), nodes, kStep, cad);
    for (int r = 0; r < cad.getNumRows(); ++r)
        cad.clampRow(r, 10.0, kFloor, kFloor, true, kFloor);
    const Mesh needles = needleField();
    cad.rasterizeFacets(needles);
    ASSERT_TRUE(cad.quartersBoundEveryCell(1));

    Mesh surface = needles;
    const Point3D a(-2, -2, kFloor), b(6, -2, kFloor), c(6, 6, kFloor), d(-2, 6, kFloor);
    surface.push_back(Facet::fromVertices(a, b, c));
    surface.push_back(Facet::fromVertices(a, c, d));
    const test::OracleCutter exact = test::OracleCutter::fromCutter(ball.cutter);
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        ZGridSettings settings;
        settings.stepX = settings.stepY = kStep;
        settings.threadCount = threads;
        InterZGrid tips(&settings, false);
        ASSERT_EQ(dropOnto(cad, nodes, kStep, ball.grid, tips), GridResult::Done);
        int low = 0;
        // The nodes whose cutter lies wholly over the grid.
        for (int i = h; i < nodes - h; ++i)
            for (int j = std::max(h, tips.firstColumn()); j <= std::min(nodes - h - 1, tips.lastColumn()); ++j) {
                ASSERT_NE(tips.get(i, j), NO_VALUE) << "node " << i << "," << j;
                const double below = test::dropCutter(exact, i * kStep, j * kStep, surface) - tips.get(i, j);
                if (below > kGougeTol && ++low <= 3)
                    ADD_FAILURE() << "node " << i << "," << j << " stands " << below << " low";
            }
        EXPECT_EQ(low, 0);
    }
}

// Cells raised after the fill have quarters that no longer describe them: their pairs keep the
// plain bound, whether the raise unbounded the quarters (setFloorCell) or left them below the
// cell (the plain setter, which the drop must notice). A floor 0.3 above a plate, on a band of
// cells: a node beside the band, which a steep rim cell of the ball sets on the band's edge,
// must stand on the raised cells, not on the plate's quarters under them. Needles, and the same
// floor 1.1 above the plate among them: the raised cells then also bound nodes that a needle
// settles.
TEST(DropCutterGrid, CellsRaisedAfterTheFillKeepTheirPlainBound)
{
    const SmallBall ball;
    ASSERT_EQ(ball.calculated, GridResult::Done);
    constexpr double kStep = SmallBall::kStep;
    const int nodes = SmallBall::kNodes;
    struct Case {
        const char* name;
        Mesh model;
        double floor;
    };
    for (const Case& m : {Case{"plate", plate(), 0.3}, Case{"needles", needleField(), 1.1}}) {
        for (const bool throughSetter : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (throughSetter ? ", raised through the setter" : ", floor cells"));
            CadZGrid cad;
            rasterizeWithQuarters(m.model, nodes, kStep, cad);
            int raised = 0;
            for (int k = 8; k < 24; ++k)
                for (int c = 5; c < 21; ++c)
                    if (cad.get(k, c) < m.floor) {
                        if (throughSetter)
                            cad.set(k, c, m.floor);
                        else
                            cad.setFloorCell(k, c, m.floor);
                        ++raised;
                    }
            ASSERT_GT(raised, 100);
            ASSERT_EQ(cad.quartersBoundEveryCell(1), !throughSetter);
            for (const SettlingRun& run : {SettlingRun{1, 0, &ball.grid}, SettlingRun{3, 1, &ball.grid}}) {
                SCOPED_TRACE(std::to_string(run.threads) + " threads, row offset " + std::to_string(run.rowOffset));
                checkSettlingAgainstBruteForce(cad, nodes, kStep, run, 1);
                ASSERT_FALSE(HasFailure());
            }
        }
    }
    // Beside the band on the plate, 0.5 from its edge cell's centre, the ball reaches that cell
    // 0.45 from its axis, where its surface stands 1 - sqrt(1 - 0.45^2) above the tip: the tip
    // stands on the floor less that.
    CadZGrid cad;
    rasterizeWithQuarters(plate(), nodes, kStep, cad);
    for (int k = 8; k < 24; ++k)
        for (int c = 5; c < 21; ++c)
            cad.setFloorCell(k, c, 0.3);
    ZGridSettings settings;
    settings.stepX = settings.stepY = kStep;
    InterZGrid tips(&settings, false);
    ASSERT_EQ(dropOnto(cad, nodes, kStep, ball.grid, tips), GridResult::Done);
    EXPECT_GE(tips.get(16, 25), 0.3 - (1.0 - std::sqrt(1.0 - 0.45 * 0.45)) - kGougeTol);
}

} // namespace
} // namespace kelvora
