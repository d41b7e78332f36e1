// Tracing one pattern line through a grid column into chains, the per-chain steps of grid
// chains, the seam marking of round layers and the strategy's per-layer column step.

#include "grid_layer_fixture.h"

#include "toolpath/strategies/grid/grid_tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
namespace {

using test::PatternGridStrategy;
using Rows = std::vector<std::vector<int>>;

// The rows of the chains traced along one line down a single grid column with these heights,
// in a layer between z and upperZ (the top of the material is 5).
Rows traceProfile(const std::vector<double>& heights, double z, double upperZ, int excludedRow = -1,
                  std::vector<int> waypoints = {})
{
    PatternGridStrategy s(int(heights.size()), 1, [&](int r, int) { return heights[std::size_t(r)]; });
    BitBooleanArray2D mask;
    if (excludedRow >= 0) {
        mask.resize(int(heights.size()), 1, false);
        mask.setBit(excludedRow, 0);
        s.pipeline.skipMask = &mask;
    }
    s.initCalculation(s.readSettings());
    auto* layer = new TCLayerSquareGrid(&s);
    s.append(layer);
    layer->setLevels(z, upperZ, false, 0);
    auto* tour = new TCTourGridSrc(&s, false);
    layer->append(tour);
    ToolpathStrategyPatternTour pattern;
    auto& line = pattern.newLine();
    if (waypoints.empty())
        waypoints = {0, int(heights.size()) - 1};
    for (int r : waypoints)
        line.appendGridPoint(r, 0);
    Rows rows;
    if (tour->tracePattern(pattern, true) != 0)
        return rows;
    for (auto* c : tour->children()) {
        rows.emplace_back();
        for (auto* m : static_cast<TCChain*>(c)->children())
            rows.back().push_back(static_cast<TCMovement*>(m)->gridRow());
    }
    s.clear();
    return rows;
}

TEST(GridTour, ChainsStartAndEndWhereTheLineLeavesTheLayer)
{
    // a line entirely above the layer gives nothing
    EXPECT_TRUE(traceProfile({8, 8, 8, 8}, 0, 5).empty());
    // above for several cells: the first chain ends with the first cell above, the second
    // starts with the last one, so the tool leaves and comes back from above
    EXPECT_EQ(traceProfile({0, 0, 0, 8, 8, 8, 0, 0}, 0, 5), (Rows{{0, 1, 2, 3}, {5, 6, 7}}));
    // one cell above the layer but below the material top stays in the chain
    EXPECT_EQ(traceProfile({0, 0, 4, 0, 0}, 0, 3), (Rows{{0, 1, 2, 3, 4}}));
    // one cell above the material top: the path comes down into a new chain whose first cell
    // is held twice
    EXPECT_EQ(traceProfile({0, 0, 8, 0, 0}, 0, 5), (Rows{{0, 1, 2}, {3, 3, 4}}));
    // an excluded cell splits the line without a held start cell
    EXPECT_EQ(traceProfile({0, 0, 0, 0, 0, 0}, 0, 5, 3), (Rows{{0, 1, 2}, {4, 5}}));
    // the cell two segments share is traced once
    EXPECT_EQ(traceProfile({0, 0, 0, 0, 0, 0}, 0, 5, -1, {0, 2, 5}), (Rows{{0, 1, 2, 3, 4, 5}}));
}

// A drop height along one grid direction that the grid sees only at its nodes (1 mm apart):
// straight between the given points, a step where two share a position (the upper side counts).
struct Profile {
    std::vector<std::pair<double, double>> points;

    double at(double u) const
    {
        double h = -1e9;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto [u0, h0] = points[i - 1];
            const auto [u1, h1] = points[i];
            if (u < u0 || u > u1)
                continue;
            h = std::max(h, u1 > u0 ? h0 + (h1 - h0) * (u - u0) / (u1 - u0) : std::max(h0, h1));
        }
        return h;
    }
};

constexpr double kDipAllowed = 0.005; // mm a cut may pass under the drop height

// Slanted traces stop between the nodes. Where the drop height bends down inside a cell (a
// flat end's rim reaching an edge just past a node, or a step on a slope), the neighbouring
// cells' slopes show it, and the trace keeps above it; on a plane it stays on the plane.
TEST(GridTour, SlantedTracesStayAboveTheDropHeightBetweenTheNodes)
{
    struct Case {
        const char* name;
        Profile across; // the drop height across the columns
        bool plane;
    };
    const Case cases[] = {
        {"rising into a flat just past a node", {{{0, 0}, {1, 0.5}, {1.1, 0.55}, {6, 0.55}}}, false},
        {"a step on a 30 degree slope", {{{0, 0}, {1.2, 0.6928}, {1.2, 0.7928}, {6, 3.5624}}}, false},
        {"a plane", {{{0, 0}, {6, 1.8}}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatternGridStrategy s(8, 6, [&](int, int column) { return c.across.at(column); });
        s.initCalculation(s.readSettings());
        auto* layer = new TCLayerSquareGrid(&s);
        s.append(layer);
        layer->setLevels(-10.0, 5.0, false, 0);
        auto* tour = new TCTourGridSrc(&s, false);
        layer->append(tour);
        // six rows on, two columns across: a stop every third of a column
        ToolpathStrategyPatternTour pattern;
        auto& line = pattern.newLine();
        line.appendGridPoint(0, 1);
        line.appendGridPoint(6, 3);
        ASSERT_EQ(tour->tracePattern(pattern, false), 0);
        int between = 0;
        for (auto* chain : tour->children())
            for (auto* child : static_cast<TCChain*>(chain)->children()) {
                const auto* m = static_cast<TCMovement*>(child);
                const double column = m->calc().gridColumnPosition;
                between += std::fabs(column - std::round(column)) > 1e-6;
                if (c.plane)
                    EXPECT_NEAR(m->z(), c.across.at(column), 1e-9) << column;
                else
                    EXPECT_GE(m->z(), c.across.at(column) - kDipAllowed) << column;
            }
        EXPECT_EQ(between, 4);
        s.clear();
    }
}

// Step corners hold a straight cut between two nodes above a drop height that bends down
// between them. A kink just past a node shows a small rise from its flat side and a steep one
// from the other: the straight cut dips by nearly the small rise. A roughing layer's level holds
// the node beyond the flat above the drop height (levels slanted under a tilted tool): its
// height says nothing of the slope. An even gentle bend keeps its cuts.
TEST(GridChain, StepCornersKeepCutsAboveABendNextToANode)
{
    struct Case {
        const char* name;
        Profile along;              // the drop height along the rows
        std::vector<double> levels; // a layer's level at each row, or none
        bool cornered;
    };
    Profile gentle;
    for (int k = 0; k <= 60; ++k)
        gentle.points.emplace_back(k / 10.0, 2.0 - 0.004 * (k / 10.0 - 3.0) * (k / 10.0 - 3.0));
    const Case cases[] = {
        {"rising into a flat 0.016 mm past a node", {{{0, 0}, {3, 1.5}, {3.016, 1.508}, {6, 1.508}}}, {}, true},
        {"rising into a flat, the rows beyond held at a slanted level",
         {{{0, 0}, {3, 1.5}, {3.05, 1.525}, {6, 1.525}}},
         {-1, -1, -1, -1, -1, 1.532, 1.732},
         true},
        {"an even gentle bend", gentle, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatternGridStrategy s(7, 3, [&](int row, int) { return c.along.at(row); });
        s.initCalculation(s.readSettings());
        auto* chain = new TCChainGridSrc(&s);
        std::unique_ptr<TCChainGridSrc> owner(chain);
        for (int r = 0; r <= 6; ++r) {
            const double level = c.levels.empty() ? -1e9 : c.levels[std::size_t(r)];
            chain->appendMovement(TCMovement::atCell(r, 1, std::max(level, c.along.at(r)), CalcCopy));
        }
        chain->finishChain();
        chain->addStepCorners();
        std::vector<const TCMovement*> path;
        for (auto* child : chain->children())
            path.push_back(static_cast<const TCMovement*>(child));
        EXPECT_EQ(path.size() > 7, c.cornered);
        double worst = 0.0, worstAt = 0.0;
        for (std::size_t i = 1; i < path.size(); ++i)
            for (int k = 0; k <= 1000; ++k) {
                const double t = k / 1000.0;
                const double x = path[i - 1]->x() + (path[i]->x() - path[i - 1]->x()) * t;
                const double z = path[i - 1]->z() + (path[i]->z() - path[i - 1]->z()) * t;
                if (c.along.at(x) - z > worst) {
                    worst = c.along.at(x) - z;
                    worstAt = x;
                }
            }
        EXPECT_LE(worst, kDipAllowed) << "at x " << worstAt;
        s.clear();
    }
}

// A grid chain of movements at the given cells (x = row, y = column, 1 mm grid).
struct ChainFixture {
    ChainFixture() : s(20, 20, [](int, int) { return 0.0; }) { s.initCalculation(s.readSettings()); }
    TCChainGridSrc* make(const std::vector<std::pair<int, int>>& cells, double z = 0.0, std::int32_t flags = CalcCopy)
    {
        auto* chain = new TCChainGridSrc(&s);
        chains.emplace_back(chain);
        for (auto [r, c] : cells)
            chain->appendMovement(TCMovement::atCell(r, c, z, flags));
        chain->finishChain();
        return chain;
    }
    PatternGridStrategy s;
    std::vector<std::unique_ptr<TCChainGridSrc>> chains;
};

TEST(GridChain, ThreePointLoopLosesItsClosingPoint)
{
    ChainFixture f;
    EXPECT_EQ(f.make({{0, 0}, {0, 3}, {0, 0}})->childCount(), 2);
    EXPECT_EQ(f.make({{0, 0}, {0, 3}, {2, 3}, {0, 0}})->childCount(), 4);
}

TEST(GridChain, TouchAndEnclosure)
{
    ChainFixture f;
    TCChainGridSrc* a = f.make({{0, 0}, {0, 4}});
    TCChainGridSrc* beside = f.make({{2, 0}, {2, 4}});
    TCChainGridSrc* diagonal = f.make({{1, 5}, {1, 8}});
    EXPECT_TRUE(a->touches(*beside, 2, 2));
    EXPECT_FALSE(a->touches(*beside, 1, 1));
    // one row and one column apart: the boxes overlap in neither direction
    EXPECT_FALSE(a->touches(*diagonal, 4, 4));

    TCChainGridSrc* square = f.make({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    TCChainGridSrc* inside = f.make({{4, 4}, {5, 6}});
    TCChainGridSrc* outside = f.make({{12, 4}, {13, 6}});
    EXPECT_TRUE(square->encloses(*inside));
    EXPECT_FALSE(square->encloses(*outside));
    EXPECT_FALSE(inside->encloses(*square));
}

TEST(GridChain, HelixRangeCutsAndEmpties)
{
    ChainFixture f;
    TCChainGridSrc* beyond = f.make({{16, 0}, {18, 0}});
    beyond->clipToHelixRange(2.0, 15.0);
    EXPECT_TRUE(beyond->isEmpty());

    TCChainGridSrc* across = f.make({{0, 0}, {10, 10}, {19, 0}});
    across->clipToHelixRange(2.0, 15.0);
    ASSERT_EQ(across->childCount(), 3);
    EXPECT_DOUBLE_EQ(across->firstMovement()->x(), 2.0);
    EXPECT_DOUBLE_EQ(across->firstMovement()->y(), 2.0);
    EXPECT_DOUBLE_EQ(across->lastMovement()->x(), 15.0);
    EXPECT_NEAR(across->lastMovement()->y(), 10.0 * 4.0 / 9.0, 1e-12);

    TCChainGridSrc* ring = f.make({{3, 0}, {3, 5}}, 0.0, CalcCopy | CalcRingEnd);
    ring->clipToHelixRange(2.0, 15.0);
    EXPECT_DOUBLE_EQ(ring->firstMovement()->x(), 15.0);
    EXPECT_DOUBLE_EQ(ring->lastMovement()->x(), 15.0);
}

// Between a node under the top and the next one above it the drop height may rise anywhere (a
// wall): a chain ends at its last node under the top, never on the straight line towards the
// node above it.
TEST(GridChain, EndsAboveTheTopStopAtTheLastNodeUnderIt)
{
    ChainFixture f; // the top at 5
    auto* chain = new TCChainGridSrc(&f.s);
    f.chains.emplace_back(chain);
    const double heights[] = {9.0, 3.0, 3.0, 4.0, 9.0};
    for (int r = 0; r < 5; ++r) {
        // as traced: the movement remembers the grid height it was placed at
        TCMovement m = TCMovement::atCell(r, 2, heights[r], CalcCopy | (heights[r] > 5.0 ? CalcAboveTop : 0));
        m.calc().initialZ = heights[r];
        chain->appendMovement(m);
    }
    chain->finishChain();
    chain->trimEndsToTop();
    std::vector<double> xs, zs;
    for (auto* c : chain->children()) {
        xs.push_back(static_cast<TCMovement*>(c)->x());
        zs.push_back(static_cast<TCMovement*>(c)->z());
    }
    EXPECT_EQ(xs, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(zs, (std::vector<double>{3.0, 3.0, 4.0}));
}

// Two traced pieces joined to stay low across a stretch above the top carry that stretch into
// the middle of a chain: it is cut out again, every piece starting and ending at a node under the
// top; runs at the ends are left to the trimming of the ends.
TEST(GridChain, RunsAboveTheTopInsideAChainSplitIt)
{
    struct Case {
        std::vector<double> heights; // along one column, a row per movement; the top at 5
        Rows pieces;                 // the rows of the chains that result
    };
    const Case cases[] = {
        {{3, 2, 9, 4, 3}, {{0, 1}, {3, 4}}},
        {{3, 9, 8, 4, 2, 7, 3}, {{0}, {3, 4}, {6}}},
        // at the top itself a movement cuts
        {{3, 5, 2}, {{0, 1, 2}}},
        {{9, 3, 2, 4, 8}, {{0, 1, 2, 3, 4}}},
        {{3, 2, 4, 1}, {{0, 1, 2, 3}}},
    };
    for (const Case& c : cases) {
        ChainFixture f;
        auto* chain = new TCChainGridSrc(&f.s);
        f.chains.emplace_back(chain);
        for (std::size_t r = 0; r < c.heights.size(); ++r)
            chain->appendMovement(TCMovement::atCell(int(r), 2, c.heights[r], CalcCopy));
        chain->finishChain();
        Rows pieces;
        for (TCChainGridSrc* piece = chain; piece;) {
            TCChain* tail = piece->cutRunAboveTop();
            pieces.emplace_back();
            for (auto* m : piece->children())
                pieces.back().push_back(static_cast<TCMovement*>(m)->gridRow());
            piece = static_cast<TCChainGridSrc*>(tail);
            if (piece)
                f.chains.emplace_back(piece);
        }
        EXPECT_EQ(pieces, c.pieces) << "heights from " << c.heights.front();
    }
}

// A tilted tour keeps only the band's part of a chain. Where a run in the middle lies beyond the
// high limit, what stands there (a post, here 3 mm over the cuts inside the band) is not cut
// around: the movements on either side must not be joined by one straight cut under it, so the
// chain goes on as a new chain after it, in the tour right after the first piece.
TEST(GridChain, RunsBeyondTheTiltBandInsideAChainSplitIt)
{
    struct Case {
        std::vector<int> rows; // the row of each movement, a column apart; beyond the band past 10
        Rows pieces;           // the columns of the chains the tour holds afterwards
    };
    const Case cases[] = {
        // the crossings next to the band stay, the run between them goes
        {{9, 11, 11, 11, 11, 9}, {{0, 1}, {4, 5}}},
        {{9, 11, 11, 11, 9, 11, 11, 11, 9}, {{0, 1}, {3, 4, 5}, {7, 8}}},
        // runs at the ends are only left out
        {{11, 11, 11, 9, 9}, {{2, 3, 4}}},
        {{9, 9, 11, 11, 11}, {{0, 1, 2}}},
        // a lone movement beyond is a crossing on both sides
        {{9, 11, 9}, {{0, 1, 2}}},
        {{11, 11, 11}, {}},
    };
    TiltBand band;
    band.low = -100.0;
    band.high = 10.0;
    for (const Case& c : cases) {
        ChainFixture f;
        auto tour = std::make_unique<TCTourGridSrc>(&f.s, false);
        auto* chain = new TCChainGridSrc(&f.s);
        tour->append(chain);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            chain->appendMovement(TCMovement::atCell(c.rows[i], int(i), c.rows[i] > 10 ? 3.0 : 0.0, CalcCopy));
        chain->finishChain();
        tour->applyChainFilter(band);
        Rows pieces;
        for (auto* piece : tour->children()) {
            pieces.emplace_back();
            for (auto* m : static_cast<TCChain*>(piece)->children())
                pieces.back().push_back(static_cast<TCMovement*>(m)->gridColumn());
        }
        EXPECT_EQ(pieces, c.pieces) << "case with " << c.rows.size() << " movements";
    }
}

// A tilted tool's axis leans out of the band at its high limit: a chain's start reached from
// above, or its end left upwards, at one position on the limit would stand past it. The
// movements above come down along the limit line (x - originX + z zFactor = high) instead.
TEST(GridChain, EndsReachedFromAboveComeDownAlongTheHighLimit)
{
    struct Move {
        int row;
        int column;
        double z;
        bool onLimit; // expected at the limit line's X for its height, else at its own row
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    TiltBand band;
    band.low = -100.0;
    band.high = 8.0;
    band.originX = 2.0;
    band.zFactor = 0.5;
    // the limit's X at a height: row 9 at z 2, row 8 at z 4
    const Case cases[] = {
        {"an entry down to a start on the limit and a corner climbing from the end",
         {{9, 0, 8.0, true},
          {9, 0, 4.0, true},
          {9, 0, 2.0, false},
          {8, 1, 2.0, false},
          {8, 2, 0.0, false},
          {8, 2, 5.0, true}}},
        {"an entry whose lowest movement stands past the limit stays",
         {{11, 0, 4.0, false}, {11, 0, 1.0, false}, {8, 1, 0.0, false}}},
        {"a movement past the limit inside the chain is the band filter's",
         {{8, 0, 0.0, false}, {9, 1, 4.0, false}, {8, 2, 0.0, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        auto* chain = new TCChainGridSrc(&f.s);
        f.chains.emplace_back(chain);
        for (const Move& m : c.moves)
            chain->appendMovement(TCMovement::atCell(m.row, m.column, m.z, CalcCopy));
        chain->finishChain();
        chain->holdEndsAtHighLimit(band);
        ASSERT_EQ(chain->childCount(), int(c.moves.size()));
        std::size_t i = 0;
        for (auto* node : chain->children()) {
            const auto* m = static_cast<const TCMovement*>(node);
            const Move& e = c.moves[i++];
            const double x = e.onLimit ? band.originX + band.high - e.z * band.zFactor : double(e.row);
            EXPECT_NEAR(m->x(), x, 1e-9) << "movement " << i - 1;
            EXPECT_EQ(m->z(), e.z) << "movement " << i - 1;
            EXPECT_EQ(m->y(), double(e.column)) << "movement " << i - 1;
        }
    }
}

TEST(GridChain, EntryIsShapedOnlyAfterAnApproach)
{
    // with full chip load and plunge feed only the free move above the top is added; a reduced
    // chip load also steps in at the top at full feed
    for (double chipLoad : {100.0, 50.0}) {
        SCOPED_TRACE(chipLoad);
        ChainFixture f;
        f.s.values.highChipLoadRatePercent = chipLoad;
        f.s.initCalculation(f.s.readSettings());
        f.s.createLayers();
        TCLayer* layer = f.s.layerNodes().front();
        auto* chain = new TCChainGridSrc(&f.s);
        layer->append(chain);
        chain->appendMovement(TCMovement::atCell(2, 2, 0.0, CalcCopy));
        chain->appendMovement(TCMovement::atCell(3, 2, 0.0, CalcCopy));
        chain->finishChain();
        chain->shapeEntry();
        EXPECT_EQ(chain->childCount(), 2);

        // approach from the link height down into (2, 2)
        chain->prependMovement(TCMovement(*chain->firstMovement(), 15.0, CalcLink));
        chain->shapeEntry();
        std::vector<double> heights;
        for (auto* c : chain->children())
            heights.push_back(static_cast<TCMovement*>(c)->z());
        if (chipLoad == 100.0)
            EXPECT_EQ(heights, (std::vector<double>{15.0, 6.0, 0.0, 0.0}));
        else
            EXPECT_EQ(heights, (std::vector<double>{15.0, 6.0, 5.0, 0.0, 0.0}));
        EXPECT_TRUE(TCChain::movementAt(std::next(chain->begin()))->isRapid());
        f.s.clear();
    }
}

// A grid strategy whose tool leans 30 degrees in XZ: the band value x + z tan(a) stays constant
// down the world's vertical, and the material's top and the link height slant at tan(a), as world
// levels do in the tool's frame. Both are given at row 10.
class TiltedChainStrategy : public PatternGridStrategy, public ITiltableGridSource {
public:
    static constexpr double kTilt = std::numbers::pi / 6.0;
    explicit TiltedChainStrategy(const std::function<double(int, int)>& f) : PatternGridStrategy(20, 5, f)
    {
        band = {-100.0, 100.0, 0.0, std::tan(kTilt)};
    }
    const TiltBand& tiltBand() const override { return band; }
    double tiltRise() const override { return 0.0; }
    void fillRowLevels(DoubleArray&, double, double) const override {}
    bool crossesTiltBoundary(const TCMovement&, const TCMovement&) const override { return false; }
    void placeTiltBoundaryPoint(TCMovement&, const TCMovement&, const TCMovement&) const override {}
    double rowTopZ(int row) const override { return top + (row - 10) * band.zFactor; }
    double linkZAt(int row) const override { return roof + (row - 10) * band.zFactor; }

    TiltBand band;
    double top = 5.0;
    double roof = 15.0;
};

TEST(GridChain, ATiltedToolsEntryComesDownTheWorldsVerticalWhereTheWayIsClear)
{
    // The chain starts at node (10, 2) at height 0, approached from the link height. Down the
    // tool's axis its entry would start over a point further out in the world; down the world's
    // vertical, direction (-sin a, cos a), it meets a level L given at row 10 where
    // (10 - t sin a, t cos a) lies on L + (x - 10) tan a: t = L cos a.
    struct Case {
        const char* what;
        int bumpRow;
        double bump;
        double roof;
        std::vector<double> levels; // of the points added before the chain's first, top down
        bool vertical;
    };
    const Case cases[] = {
        {"entry clearance under the link", -1, 0.0, 15.0, {6.0, 5.0}, true},
        {"the link under the entry clearance: the link's height", -1, 0.0, 5.5, {5.5, 5.0}, true},
        // the vertical passes row 8 at z = 2 / tan(a) = 3.46
        {"a node under the way", 8, 3.3, 15.0, {6.0, 5.0}, true},
        {"a node over the way: down the tool's axis", 8, 3.6, 15.0, {6.0, 5.0}, false},
    };
    const double a = TiltedChainStrategy::kTilt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiltedChainStrategy s([&](int r, int) { return r == c.bumpRow ? c.bump : 0.0; });
        s.roof = c.roof;
        s.values.highChipLoadRatePercent = 50.0;
        s.initCalculation(s.readSettings());
        TCChainGridSrc chain(&s);
        chain.appendMovement(TCMovement::atCell(10, 2, 0.0, CalcCopy));
        chain.appendMovement(TCMovement::atCell(11, 2, 0.0, CalcCopy));
        chain.finishChain();
        chain.prependMovement(TCMovement(*chain.firstMovement(), c.roof, CalcLink));
        chain.shapeEntry();

        std::vector<TCMovement*> m;
        for (auto* child : chain.children())
            m.push_back(static_cast<TCMovement*>(child));
        ASSERT_EQ(m.size(), c.levels.size() + 3);
        for (std::size_t k = 0; k < c.levels.size(); ++k) {
            const double level = c.levels[k];
            const TCMovement& p = *m[k + 1];
            EXPECT_NEAR(p.x(), c.vertical ? 10.0 - level * std::sin(a) * std::cos(a) : 10.0, 1e-9) << k;
            EXPECT_NEAR(p.z(), c.vertical ? level * std::cos(a) * std::cos(a) : level, 1e-9) << k;
            EXPECT_DOUBLE_EQ(p.y(), m.back()->y());
        }
        EXPECT_TRUE(m[1]->isRapid());
        EXPECT_FALSE(m[c.levels.size()]->isRapid());
        // the chain's own points stay where they were
        EXPECT_DOUBLE_EQ(m[c.levels.size() + 1]->x(), 10.0);
        EXPECT_DOUBLE_EQ(m[c.levels.size() + 1]->z(), 0.0);
        s.clear();
    }
}

// A link arrives over the chain's first cut at node (10, 2), height 0, and the movements above
// the cut stand on the tool's axis. Down the world's vertical, direction (-sin a, cos a), the
// tool is at x = 10 - z tan a at height z; along the band's high limit (v = 12) at 12 - z tan a.
TEST(GridChain, ATiltedToolsLinkedEntryComesDownTheWorldsVerticalWhereTheWayIsClear)
{
    enum class At { Axis, Limit, Vertical };
    struct Point {
        double z;
        At at;
    };
    struct Case {
        const char* what;
        double bump;                 // the node at row 8 (the vertical passes it at 2 / tan a = 3.46)
        std::vector<double> above;   // heights of the movements over the cut, the link's arrival first
        std::vector<Point> expected; // the chain's movements before its first cut
        double high = 12.0;
        double corner = -1.0; // a step's corner after the cut at its position, when not negative
    };
    const Case cases[] = {
        {"an arrival past the limit stays held there, then over to the vertical and down it",
         0.0,
         {6.0},
         {{6.0, At::Limit}, {6.0, At::Vertical}}},
        {"an arrival inside the band stays on the axis", 0.0, {3.0}, {{3.0, At::Axis}, {3.0, At::Vertical}}},
        {"a corner under the arrival goes onto the vertical too",
         3.3,
         {6.0, 4.0},
         {{6.0, At::Limit}, {6.0, At::Vertical}, {4.0, At::Vertical}}},
        {"a node over the way: down along the limit", 3.6, {6.0, 4.0}, {{6.0, At::Limit}, {4.0, At::Limit}}},
        {"a cut past the limit: nothing moves", 0.0, {6.0}, {{6.0, At::Axis}}, 9.5},
        {"a step's corner after the cut stays over it", 0.0, {6.0}, {{6.0, At::Limit}, {6.0, At::Vertical}}, 12.0, 0.5},
    };
    const double t = std::tan(TiltedChainStrategy::kTilt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TiltedChainStrategy s([&](int r, int) { return r == 8 ? c.bump : 0.0; });
        s.band.high = c.high;
        s.initCalculation(s.readSettings());
        TCChainGridSrc chain(&s);
        for (double z : c.above)
            chain.appendMovement(TCMovement::atCell(10, 2, z, CalcLinkPoint));
        chain.appendMovement(TCMovement::atCell(10, 2, 0.0, CalcCopy));
        if (c.corner >= 0.0)
            chain.appendMovement(TCMovement::atCell(10, 2, c.corner, CalcWallStep));
        chain.appendMovement(TCMovement::atCell(11, 2, 0.0, CalcCopy));
        chain.finishChain();
        chain.holdEndsAtHighLimit(s.band);

        std::vector<TCMovement*> m;
        for (auto* child : chain.children())
            m.push_back(static_cast<TCMovement*>(child));
        if (c.corner >= 0.0) {
            ASSERT_EQ(m.size(), c.expected.size() + 3);
            EXPECT_DOUBLE_EQ(m[m.size() - 2]->x(), 10.0);
            EXPECT_DOUBLE_EQ(m[m.size() - 2]->z(), c.corner);
            m.erase(m.end() - 2);
        }
        ASSERT_EQ(m.size(), c.expected.size() + 2);
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            const Point& e = c.expected[k];
            const double x = e.at == At::Axis ? 10.0 : (e.at == At::Limit ? c.high : 10.0) - e.z * t;
            EXPECT_NEAR(m[k]->x(), x, 1e-9) << k;
            EXPECT_DOUBLE_EQ(m[k]->z(), e.z) << k;
            EXPECT_DOUBLE_EQ(m[k]->y(), 2.0) << k;
            EXPECT_TRUE(m[k]->hasCalcFlags(CalcLinkPoint)) << k;
        }
        // the chain's own cuts stay where they were
        EXPECT_DOUBLE_EQ(m[m.size() - 2]->x(), 10.0);
        EXPECT_DOUBLE_EQ(m[m.size() - 2]->z(), 0.0);
        EXPECT_DOUBLE_EQ(m.back()->x(), 11.0);
        s.clear();
    }
}

TEST(GridChain, DetourRemovalKeepsPointsBetweenCoincidentNeighbours)
{
    ChainFixture f;
    f.s.values.toolpathStepsize = 2.0;
    f.s.initCalculation(f.s.readSettings());
    // A and C coincide: nothing goes
    auto* back = new TCChainGridSrc(&f.s);
    f.chains.emplace_back(back);
    for (int r : {0, 1, 0})
        back->appendMovement(TCMovement(r, 0, r, 0.0, 0.0));
    back->finishGridChain();
    EXPECT_EQ(back->childCount(), 3);
    // a point barely off the straight line goes
    auto* kink = new TCChainGridSrc(&f.s);
    f.chains.emplace_back(kink);
    kink->appendMovement(TCMovement(0, 0, 0.0, 0.0, 0.0));
    kink->appendMovement(TCMovement(1, 0, 1.0, 0.1, 0.0));
    kink->appendMovement(TCMovement(2, 0, 2.0, 0.0, 0.0));
    kink->finishGridChain();
    EXPECT_EQ(kink->childCount(), 2);
}

TEST(GridChain, DetourRemovalKeepsPointsTheToolMustStayAbove)
{
    // x, y, z of each movement; a 2.5 mm step. A flat end's step down: the corner at the upper
    // height stays above the ledge, the straight cut past it would dip 0.05 mm into the ledge's
    // edge; a ridge point the same. A valley point and a kink in the plane go.
    struct Case {
        const char* name;
        std::vector<Point3D> points;
        int kept;
    };
    const Case cases[] = {
        {"corner of a step down", {{0, 0, 7.0}, {2.0, 0, 7.0}, {2.0, 0, 6.9}}, 3},
        {"corner of a step up", {{0, 0, 6.9}, {0, 0, 7.0}, {2.0, 0, 7.0}}, 3},
        {"ridge", {{0, 0, 5.0}, {1.0, 0, 5.2}, {2.0, 0, 5.0}}, 3},
        {"valley", {{0, 0, 5.0}, {1.0, 0, 4.8}, {2.0, 0, 5.0}}, 2},
        {"kink in the plane", {{0, 0, 5.0}, {1.0, 0.1, 5.0}, {2.0, 0, 5.0}}, 2},
    };
    ChainFixture f;
    f.s.values.toolpathStepsize = 2.5;
    f.s.initCalculation(f.s.readSettings());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* chain = new TCChainGridSrc(&f.s);
        f.chains.emplace_back(chain);
        for (const Point3D& p : c.points)
            chain->appendMovement(TCMovement(int(std::lround(p.x)), int(std::lround(p.y)), p.x, p.y, p.z));
        chain->finishGridChain();
        EXPECT_EQ(chain->childCount(), c.kept);
    }
}

TEST(GridChain, PointsPutInBetweenNodesMoveAtTheFeedOfTheCutTheySplit)
{
    // A ridge 0.5 mm high halfway between two nodes 3 mm apart, which the drop between them
    // finds: asked at fractional grid positions (a ball on a square grid) or in the plane (a
    // ball and a flat end on a polar grid). The cut starts from a full-feed entry onto the top:
    // its pieces move at the feed of the cut to the next node and are no full-feed entry.
    auto ridge = [](double x, double floor) { return std::max(floor, 0.5 - std::fabs(x - 1.5)); };
    struct Case {
        const char* name;
        bool inPlane;
        double roundedEndRadius;
    };
    const Case cases[] = {
        {"ball, square grid", false, 3.0},
        {"ball, polar grid", true, 3.0},
        {"flat end, polar grid", true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChainFixture f;
        f.s.values.roundedEndRadius = c.roundedEndRadius;
        if (c.inPlane)
            f.s.values.dropAtXY = [&](double x, double, double floor) { return ridge(x, floor); };
        else
            f.s.values.dropAt = [&](double row, double, double floor) { return ridge(row, floor); };
        f.s.initCalculation(f.s.readSettings());
        TCChainGridSrc* chain = f.make({{0, 0}, {3, 0}}, 0.0, CalcCopy | CalcFullFeed);
        chain->lastMovement()->setFeedFactor(0.4);
        chain->addOffNodeDrops();
        ASSERT_GT(chain->childCount(), 2);
        double top = 0.0;
        for (auto* child : chain->children()) {
            const auto* m = static_cast<const TCMovement*>(child);
            if (m == chain->firstMovement() || m == chain->lastMovement())
                continue;
            EXPECT_FALSE(m->hasCalcFlags(CalcFullFeed)) << m->x();
            EXPECT_DOUBLE_EQ(m->feedFactor(), 0.4) << m->x();
            top = std::max(top, m->z());
        }
        EXPECT_NEAR(top, 0.5, 1e-9);
    }
}

// A round grid of 8 rings and 12 columns; the first ring of every ray is 3.
class RoundStrategy : public PatternGridStrategy, public IRoundGridSource {
public:
    RoundStrategy() : PatternGridStrategy(8, 12, [](int, int) { return 0.0; }) {}
    bool wrapsColumns() const override { return wrap; }
    int lastColumnIndex() const override { return 11; }
    bool isRadial() const override { return radial; }
    bool isSpiral() const override { return false; }
    bool mapAcrossSeam(int&, int&) const override { return false; }
    bool stepAcrossSeam(int, int, int&, int&) const override { return false; }
    bool optimizeCurvesAtConstantZ() const override { return true; }
    double simplificationRadius() const override { return 1000.0; }
    Point2D centreXY() const override { return {}; }
    double operationLength() const override { return 0.0; }
    int firstRowOfColumn(int) const override { return 3; }

    bool wrap = true;
    bool radial = false;
};

TEST(RoundGridLayer, SeamColumnsAreMarkedTogetherAndRaysFromTheCentre)
{
    for (bool wrap : {true, false}) {
        SCOPED_TRACE(wrap);
        RoundStrategy s;
        s.wrap = wrap;
        TCLayerRoundGrid layer(&s);
        layer.sizeMachinedCells(8, 12);
        layer.markCell(5, 0);
        EXPECT_EQ(layer.isCellMarked(5, 11), wrap);
        EXPECT_EQ(layer.isMachined(5, -1), wrap);
        layer.markCells(6, 11, 7, 11, false);
        EXPECT_EQ(layer.isCellMarked(7, 0), wrap);
    }
    RoundStrategy s;
    s.radial = true;
    TCLayerRoundGrid radial(&s);
    radial.sizeMachinedCells(8, 12);
    radial.markCell(3, 5);
    for (int r = 0; r <= 3; ++r)
        EXPECT_TRUE(radial.isCellMarked(r, 5)) << r;
    EXPECT_FALSE(radial.isCellMarked(4, 5));
}

TEST(RoundGridLayer, RingPointsAtOneHeightGoOnlyInTheCompletingPass)
{
    for (bool completing : {false, true}) {
        SCOPED_TRACE(completing);
        RoundStrategy s;
        s.initCalculation(s.readSettings());
        auto* layer = new TCLayerRoundGrid(&s);
        s.append(layer);
        auto* chain = new TCChainRoundGrid(&s);
        layer->append(chain);
        for (int c = 0; c <= 5; ++c)
            chain->appendMovement(TCMovement::atCell(5, c, 0.0, CalcCopy));
        chain->removeRedundantPointsInLayer(nullptr, nullptr, completing);
        std::vector<int> columns;
        for (auto* m : chain->children())
            columns.push_back(static_cast<TCMovement*>(m)->gridColumn());
        EXPECT_EQ(columns, completing ? (std::vector<int>{0, 2, 3, 5}) : (std::vector<int>{0, 1, 2, 3, 4, 5}));
        s.clear();
    }
}

TEST(GridSourceStrategy, ColumnStepFollowsTheRadiusOfRotaryLayers)
{
    struct Case {
        double z;
        double upperZ;
        double angleRange;
        int step;
    };
    // first layer top 40, bottom 0, 40 columns, 4 columns between paths
    const Case cases[] = {
        {30, 40, 0, 4},  // outermost layer: factor 1
        {10, 20, 0, 8},  // half the radius: twice the step
        {5, 10, 0, 16},  // a quarter: four times
        {5, 10, 360, 5}, // but at least 8 paths round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.z << " " << c.upperZ << " " << c.angleRange);
        PatternGridStrategy s(10, 40, [](int, int) { return 0.0; });
        s.values.areaTopZ = 40.0;
        s.pipeline.root.areaAngleRangeDeg = c.angleRange;
        s.initCalculation(s.readSettings());
        s.adaptColumnStepToLayer(c.z, c.upperZ);
        EXPECT_EQ(s.pathColumnStep(), c.step);
    }
}

TEST(GridSourceStrategy, RotaryRoughingAlongXWrapsItsLayers)
{
    struct Case {
        bool rotary;
        bool roughing;
        int strategyType;
        int mainStrategy;
        bool wraps;
    };
    const Case cases[] = {
        {true, true, 0, 0, true},   // along X
        {true, true, 1, 0, false},  // along Y
        {true, true, 3, 2, true},   // Block
        {false, true, 0, 0, false}, // not rotary
        {true, false, 0, 0, false}, // one layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotary << c.roughing << c.strategyType << c.mainStrategy);
        PatternGridStrategy s(4, 4, [](int, int) { return 0.0; });
        s.pipeline.root.rotary = c.rotary;
        s.pipeline.useRoughingLayers = c.roughing;
        s.pipeline.roughingLayerHeight = 1.0;
        s.values.strategyType = c.strategyType;
        s.values.mainStrategy = c.mainStrategy;
        s.initCalculation(s.readSettings());
        EXPECT_EQ(s.wrapRoughingLayers(), c.wraps);
    }
}

TEST(GridSourceStrategy, TopFollowsThePerColumnMaterialTop)
{
    PatternGridStrategy s(4, 4, [](int, int) { return 0.0; });
    s.values.materialTopByColumn = {6.0, 3.0};
    s.initCalculation(s.readSettings());
    EXPECT_DOUBLE_EQ(s.topZ(0, 0), 5.0);
    EXPECT_DOUBLE_EQ(s.topZ(0, 1), 3.0);
    EXPECT_DOUBLE_EQ(s.topZ(0, 3), 5.0);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

TEST(GridLayerOrder, ClosedToursLeaveTheirLargestGapUntravelled)
{
    struct Case {
        std::vector<std::vector<int>> chains; // columns of each chain on row 0
        std::vector<int> firstColumns;        // first column of each chain afterwards
    };
    const Case cases[] = {
        // gaps 2, 6 and 2 back to the start: the tour starts after the gap of 6
        {{{0, 1}, {3, 4}, {10, 2}}, {10, 0, 3}},
        // the largest gap is the one back to the start: unchanged
        {{{0, 1}, {3, 4}, {10, 11}}, {0, 3, 10}},
        // all gaps equal: unchanged
        {{{0, 1}, {3, 4}, {6, -2}}, {0, 3, 6}},
    };
    for (const Case& c : cases) {
        PatternGridStrategy s(4, 20, [](int, int) { return 0.0; });
        s.initCalculation(s.readSettings());
        auto* layer = new TCLayerSquareGrid(&s);
        s.append(layer);
        auto* tour = new TCTourGridSrc(&s, false);
        layer->append(tour);
        for (const auto& columns : c.chains) {
            auto* chain = new TCChainGridSrc(&s);
            tour->append(chain);
            for (int column : columns)
                chain->appendMovement(TCMovement::atCell(0, column, 0.0, CalcCopy));
            chain->finishChain();
        }
        layer->rotateClosedTours();
        std::vector<int> first;
        for (auto* chain : tour->children())
            first.push_back(static_cast<TCChain*>(chain)->firstMovement()->gridColumn());
        EXPECT_EQ(first, c.firstColumns);
        s.clear();
    }
}

} // namespace
} // namespace kelvora::toolpath
