// The grid layers traced end to end over synthetic Z-grids: line indices, roughing layers and
// their chain starts, the grid never undercut, chain placement by touch, the island order that
// keeps every chain, the tilt band, the helix passes and cancellation.

#include "grid_layer_fixture.h"

#include "toolpath/strategies/grid/grid_source.h"
#include "toolpath/strategies/grid/grid_tour.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace kelvora::toolpath {
namespace {

using test::PatternGridStrategy;

// The grid height between nodes (1 mm apart), bilinear.
double bilinear(const DoubleArray2D& g, double x, double y)
{
    const int r0 = std::clamp(int(std::floor(x)), 0, g.getNumRows() - 1);
    const int c0 = std::clamp(int(std::floor(y)), 0, g.getNumColumns() - 1);
    const int r1 = std::min(r0 + 1, g.getNumRows() - 1);
    const int c1 = std::min(c0 + 1, g.getNumColumns() - 1);
    const double fx = std::clamp(x - r0, 0.0, 1.0);
    const double fy = std::clamp(y - c0, 0.0, 1.0);
    const double a = g.get(r0, c0) + (g.get(r1, c0) - g.get(r0, c0)) * fx;
    const double b = g.get(r0, c1) + (g.get(r1, c1) - g.get(r0, c1)) * fx;
    return a + (b - a) * fy;
}

int chainStarts(const TypeRoot& root)
{
    int n = 0;
    for (const auto& m : root.movements().movements())
        n += m.hasFlags(ChainStart) ? 1 : 0;
    return n;
}

// A wall across every line: rows 6 to 13 stand 10 high, the rest is at 0.
double wall(int row, int)
{
    return row >= 6 && row <= 13 ? 10.0 : 0.0;
}

double hemisphere(int row, int column)
{
    const double d2 = (row - 10.0) * (row - 10.0) + (column - 10.0) * (column - 10.0);
    return std::sqrt(std::max(0.0, 100.0 - d2));
}

TEST(GridLayer, ParallelLinesLieOnEveryPathStepAndTheLastColumn)
{
    PatternGridStrategy s(21, 11, [](int, int) { return 0.0; });
    ASSERT_EQ(s.calculate(nullptr), 0);
    std::set<double> columns;
    for (const auto& m : test::cuttingRecords(s.movements().movements()))
        columns.insert(m.y());
    EXPECT_EQ(columns, (std::set<double>{0.0, 4.0, 8.0, 10.0}));
    EXPECT_EQ(chainStarts(s), 4);
}

TEST(GridLayer, RoughingLayersSplitEachLineAtAWallAboveTheLayer)
{
    PatternGridStrategy s(20, 11, wall);
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 2.0;
    ASSERT_EQ(s.calculate(nullptr), 0);
    // three layers (3, 1 and the bottom), each line leaves the layer over the wall and comes back
    EXPECT_EQ(chainStarts(s), 3 * 4 * 2);
    std::set<double> floors;
    for (const auto& m : test::cuttingRecords(s.movements().movements())) {
        if (m.x() < 5.0 || m.x() > 14.0)
            floors.insert(m.z());
        EXPECT_GE(m.z(), bilinear(s.grid, m.x(), m.y()) - 1e-6) << m.x() << " " << m.y();
        // the chain ends over the wall were trimmed to the material top
        EXPECT_LE(m.z(), s.values.areaTopZ + 1e-6);
    }
    EXPECT_EQ(floors, (std::set<double>{0.0, 1.0, 3.0}));
}

TEST(GridLayer, HemisphereIsNeverUndercutAndKeepsItsLineIndices)
{
    for (bool roughing : {false, true}) {
        SCOPED_TRACE(roughing);
        PatternGridStrategy s(21, 21, hemisphere);
        s.values.areaTopZ = 10.0;
        s.alternateLines = true;
        s.pipeline.useRoughingLayers = roughing;
        s.pipeline.roughingLayerHeight = 4.0;
        ASSERT_EQ(s.calculate(nullptr), 0);
        const auto cuts = test::cuttingRecords(s.movements().movements());
        ASSERT_FALSE(cuts.empty());
        std::set<double> columns;
        for (const auto& m : cuts) {
            columns.insert(m.y());
            EXPECT_GE(m.z(), bilinear(s.grid, m.x(), m.y()) - 1e-6) << m.x() << " " << m.y();
        }
        EXPECT_EQ(columns, (std::set<double>{0.0, 4.0, 8.0, 12.0, 16.0, 20.0}));
    }
}

TEST(GridLayer, ChainsFollowTheChainOfThePreviousLineTheyTouch)
{
    // with sorting on, the chains on either side of the wall are machined side after side
    PatternGridStrategy s(20, 11, wall);
    s.pipeline.root.useSort = true;
    ASSERT_EQ(s.calculate(nullptr), 0);
    std::vector<int> sides;
    for (const auto& m : test::cuttingRecords(s.movements().movements())) {
        const int side = m.x() < 9.5 ? 0 : 1;
        if (sides.empty() || sides.back() != side)
            sides.push_back(side);
    }
    EXPECT_EQ(sides, (std::vector<int>{0, 1}));
    EXPECT_EQ(chainStarts(s), 8);
}

// Island order that loses a chain, repeats one and names one the layer does not hold.
class LossyIslands : public IGridLayerServices {
public:
    void applyFeedFactor(TCLayerGridSrc&, TCMovement&, const TCMovement*, const TCMovement*, bool, bool, bool,
                         bool) override
    {
    }
    double feedFactor(TCLayerGridSrc&, const TCMovement& m, const TCMovement*, const TCMovement*, bool, bool) override
    {
        return m.feedFactor();
    }
    bool clearanceZ(TCLayerGridSrc&, const TCMovement&, double, double&) override { return true; }
    bool rampIn(TCChain&, bool, const TCChain*) override { return false; }
    std::vector<TCChain*> orderByIsland(const std::vector<TCChain*>& chains, int) override
    {
        input = chains;
        std::vector<TCChain*> out(chains.rbegin(), chains.rend() - 1);
        out.push_back(chains.back());
        out.push_back(&stranger);
        return out;
    }

    std::vector<TCChain*> input;
    TCChain stranger{nullptr};
};

struct ServicesScope {
    explicit ServicesScope(IGridLayerServices* s) { setGridLayerServices(s); }
    ~ServicesScope() { setGridLayerServices(nullptr); }
};

TEST(GridLayer, IslandOrderThatLeavesChainsOutKeepsEveryChain)
{
    LossyIslands islands;
    ServicesScope scope(&islands);
    PatternGridStrategy s(20, 11, wall);
    s.pipeline.root.useSort = true;
    s.values.isFreeformArea = true;
    s.initCalculation(s.readSettings());
    s.createLayers();
    s.prepareStrategy();
    auto* layer = dynamic_cast<TCLayerGridSrc*>(s.layerNodes().front());
    ASSERT_NE(layer, nullptr);
    layer->prepareCellRecord(true);
    ASSERT_EQ(layer->calculateFromPattern(), 0);
    layer->orderChains();
    ASSERT_EQ(islands.input.size(), 8u);
    std::vector<TCChain*> order;
    for (auto* c : layer->sequence().children())
        order.push_back(static_cast<TCChain*>(c));
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(std::set<TCChain*>(order.begin(), order.end()).size(), 8u);
    // the island order first, the chain it left out after it
    EXPECT_EQ(order.front(), islands.input.back());
    EXPECT_EQ(order.back(), islands.input.front());
    s.clear();
}

// A tilted part: row levels rise by 0.1 per row and movements stay inside the band.
class TiltedStrategy : public PatternGridStrategy, public ITiltableGridSource {
public:
    TiltedStrategy() : PatternGridStrategy(21, 11, [](int, int) { return 0.0; })
    {
        band = {2.0, 12.0, 0.0, std::tan(30.0 * M_PI / 180.0)};
        makeLayer = [](PatternGridStrategy* p) { return new TCLayerGridTiltable(p); };
    }
    const TiltBand& tiltBand() const override { return band; }
    double tiltRise() const override { return 0.0; }
    void fillRowLevels(DoubleArray& levels, double baseZ, double add) const override
    {
        for (int i = 0; i < levels.size(); ++i)
            levels.set(i, baseZ + add + 0.1 * i);
    }
    bool crossesTiltBoundary(const TCMovement&, const TCMovement&) const override { return false; }
    void placeTiltBoundaryPoint(TCMovement&, const TCMovement&, const TCMovement&) const override {}

    TiltBand band;
};

TEST(GridLayer, TiltedRunStaysInsideItsBand)
{
    TiltedStrategy s;
    ASSERT_EQ(s.calculate(nullptr), 0);
    const auto cuts = test::cuttingRecords(s.movements().movements());
    ASSERT_FALSE(cuts.empty());
    for (const auto& m : cuts) {
        const double v = m.x() - s.band.originX + m.z() * s.band.zFactor;
        EXPECT_GE(v, s.band.low - 1e-3) << m.x() << " " << m.z();
        EXPECT_LE(v, s.band.high + 1e-3) << m.x() << " " << m.z();
    }

    TiltedStrategy t;
    t.initCalculation(t.readSettings());
    t.createLayers();
    auto* layer = dynamic_cast<TCLayerGridSrc*>(t.layerNodes().front());
    ASSERT_NE(layer, nullptr);
    layer->prepareCellRecord(false);
    EXPECT_FALSE(layer->isFinalLevel());
    EXPECT_NEAR(layer->zAt(10) - layer->zAt(0), 1.0, 1e-9);
    t.clear();
}

TEST(GridLayer, HelixRingsTakeTheirXAndTheMainStateIsRestored)
{
    DoubleArray2D ringA;
    DoubleArray2D ringB;
    ringA.resizeAndFill(20, 11, 1.0);
    ringB.resizeAndFill(20, 11, 2.0);
    auto setUp = [&](PatternGridStrategy& s) {
        s.values.useHelixRotation = true;
        s.values.alternateGridA = &ringA;
        s.values.alternateGridB = &ringB;
        s.values.helixStartX = 2.0;
        s.values.helixEndX = 15.0;
    };
    PatternGridStrategy s(20, 11, [](int, int) { return 0.0; });
    setUp(s);
    ASSERT_EQ(s.calculate(nullptr), 0);
    std::set<double> ringHeights;
    for (const auto& m : test::cuttingRecords(s.movements().movements())) {
        EXPECT_GE(m.x(), 2.0 - 1e-9);
        EXPECT_LE(m.x(), 15.0 + 1e-9);
        if (m.z() > 0.5)
            ringHeights.insert(m.z());
    }
    // the start ring from grid A, the end ring from grid B
    EXPECT_EQ(ringHeights, (std::set<double>{1.0, 2.0}));
    EXPECT_EQ(s.zGrid(), &s.grid);

    for (int accepted : {0, 2, 4, 7, 11}) {
        SCOPED_TRACE(accepted);
        PatternGridStrategy c(20, 11, [](int, int) { return 0.0; });
        setUp(c);
        test::FakeProgress progress;
        progress.acceptedReports = accepted;
        const int r = c.calculate(&progress);
        EXPECT_TRUE(r == 0 || r == 1);
        EXPECT_EQ(c.zGrid(), &c.grid);
        EXPECT_EQ(c.layerFlags(), 0);
        double x = 0.0;
        double y = 0.0;
        c.gridXY(0, 3, x, y);
        EXPECT_DOUBLE_EQ(y, 3.0);
    }
}

TEST(GridLayer, CancelLeavesAnEmptyTree)
{
    int cancelled = 0;
    for (int accepted : {0, 1, 2, 3, 5, 8, 13, 21, 34, 55}) {
        SCOPED_TRACE(accepted);
        PatternGridStrategy s(21, 21, hemisphere);
        s.values.areaTopZ = 10.0;
        s.pipeline.useRoughingLayers = true;
        s.pipeline.roughingLayerHeight = 2.0;
        test::FakeProgress progress;
        progress.acceptedReports = accepted;
        const int r = s.calculate(&progress);
        if (r == 1) {
            ++cancelled;
            EXPECT_EQ(s.childCount(), 0);
            EXPECT_EQ(s.movementCount(), 0);
            EXPECT_FALSE(s.isCalculated());
        } else {
            EXPECT_EQ(r, 0);
        }
    }
    EXPECT_GE(cancelled, 5);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// The highest point of the link from a's end to b's start after the two were linked.
double linkPeak(const TCChain& a, const TCChain& b)
{
    double peak = a.lastMovement()->z();
    for (auto* c : a.children())
        if (static_cast<const TCMovement*>(c)->isNonCuttingLink())
            peak = std::max(peak, static_cast<const TCMovement*>(c)->z());
    for (auto* c : b.children())
        if (static_cast<const TCMovement*>(c)->isNonCuttingLink())
            peak = std::max(peak, static_cast<const TCMovement*>(c)->z());
    return peak;
}

TEST(GridLayer, HelixRingsAreLinkedOnTheirOwnGrid)
{
    // a ridge on the main grid between the two cells; the ring's grid is flat
    PatternGridStrategy s(10, 10, [](int, int column) { return column == 1 || column == 2 ? 10.0 : 0.0; });
    DoubleArray2D ring;
    ring.resizeAndFill(10, 10, 1.0);
    s.values.areaTopZ = 10.0;
    s.values.alternateGridA = &ring;
    // a link of 6 mm is beyond the near distance: its height comes from the grid
    s.pipeline.cutterFlatWidth = 3.0;
    s.pipeline.cutterMaxDiameter = 6.0;
    s.initCalculation(s.readSettings());
    s.prepareDistances();
    for (std::int32_t flag : {std::int32_t(0), std::int32_t(CalcRingStart)}) {
        SCOPED_TRACE(flag);
        TCChainGridSrc a(&s);
        TCChainGridSrc b(&s);
        a.appendMovement(TCMovement::atCell(2, 0, 1.0, CalcCopy | flag))->setXY(2.0, 0.0, false);
        b.appendMovement(TCMovement::atCell(2, 6, 1.0, CalcCopy | flag))->setXY(2.0, 6.0, false);
        s.linkChainsInLayer(a, b);
        if (flag)
            EXPECT_LE(linkPeak(a, b), 1.0 + 1e-6);
        else
            EXPECT_GE(linkPeak(a, b), 10.0 - 1e-6);
        EXPECT_EQ(s.zGrid(), &s.grid);
        a.clear();
        b.clear();
    }
}

} // namespace
} // namespace kelvora::toolpath
