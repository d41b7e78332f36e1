// The grid layers traced end to end over synthetic Z-grids: line indices, roughing layers and
// their chain starts, the grid never undercut, chain placement by touch, the island order that
// keeps every chain, the tilt band, the helix passes and cancellation.

#include "grid_layer_fixture.h"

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

// The deepest dip below the grid along the cutting moves of a toolpath: the end points and
// points sampled between them.
double deepestLayerDip(const TypeRoot& root, const DoubleArray2D& grid)
{
    double dip = 0.0;
    const TCMovementBaseData* previous = nullptr;
    for (const auto& m : root.movements().movements()) {
        if (m.isNonCutting()) {
            previous = &m;
            continue;
        }
        const int samples = previous ? 16 : 0;
        for (int k = 0; k <= samples; ++k) {
            const double t = samples ? double(k) / samples : 1.0;
            const double x = previous ? previous->x() + (m.x() - previous->x()) * t : m.x();
            const double y = previous ? previous->y() + (m.y() - previous->y()) * t : m.y();
            const double z = previous ? previous->z() + (m.z() - previous->z()) * t : m.z();
            dip = std::max(dip, bilinear(grid, x, y) - z);
        }
        previous = &m;
    }
    return dip;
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

double hemisphereHeight(int row, int column)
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
        // the chain ends over the wall were trimmed to the material top
        EXPECT_LE(m.z(), s.values.areaTopZ + 1e-6);
    }
    EXPECT_EQ(floors, (std::set<double>{0.0, 1.0, 3.0}));
    EXPECT_LT(deepestLayerDip(s, s.grid), 1e-6);
}

TEST(GridLayer, HemisphereIsNeverUndercutAndKeepsItsLineIndices)
{
    for (bool roughing : {false, true}) {
        SCOPED_TRACE(roughing);
        PatternGridStrategy s(21, 21, hemisphereHeight);
        s.values.areaTopZ = 10.0;
        s.alternateLines = true;
        s.pipeline.useRoughingLayers = roughing;
        s.pipeline.roughingLayerHeight = 4.0;
        ASSERT_EQ(s.calculate(nullptr), 0);
        const auto cuts = test::cuttingRecords(s.movements().movements());
        ASSERT_FALSE(cuts.empty());
        std::set<double> columns;
        for (const auto& m : cuts)
            columns.insert(m.y());
        EXPECT_EQ(columns, (std::set<double>{0.0, 4.0, 8.0, 12.0, 16.0, 20.0}));
        // the moves run along grid lines, where the grid between nodes is linear
        EXPECT_LT(deepestLayerDip(s, s.grid), 1e-6);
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

// The sides of the wall (0 before, 1 after) the chains of the first layer's order lie on.
std::vector<int> orderedSides(bool freeform)
{
    PatternGridStrategy s(20, 11, wall);
    s.pipeline.root.useSort = true;
    s.values.cuttingDirection =
        CuttingDirection::Conventional; // one way: chains are not turned round to follow each other
    s.values.isFreeformArea = freeform;
    s.initCalculation(s.readSettings());
    s.createLayers();
    s.prepareStrategy();
    auto* layer = dynamic_cast<TCLayerGridSrc*>(s.layerNodes().front());
    layer->prepareCellRecord(true);
    std::vector<int> sides;
    if (layer->calculateFromPattern() != 0)
        return sides;
    layer->orderChains();
    for (auto* c : layer->sequence().children())
        sides.push_back(static_cast<TCChain*>(c)->firstMovement()->gridRow() < 10 ? 0 : 1);
    s.clear();
    return sides;
}

TEST(GridLayer, FreeformAreaIsMachinedIslandByIslandWithEveryChain)
{
    // by touch alone the order crosses the wall twice; by islands once, and no chain is lost
    EXPECT_EQ(orderedSides(false), (std::vector<int>{0, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(orderedSides(true), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
}

// A tilted part: row levels rise by 0.1 per row and movements stay inside the band.
class TiltedLayerStrategy : public PatternGridStrategy, public ITiltableGridSource {
public:
    TiltedLayerStrategy() : PatternGridStrategy(21, 11, [](int, int) { return 0.0; })
    {
        band = {2.0, 12.0, 0.0, std::tan(30.0 * M_PI / 180.0)};
        pipeline.tiltAngleDeg = 30.0;
        pipeline.tiltPivotX = 4.0;
        pipeline.tiltPivotZ = -1.0;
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
    TiltedLayerStrategy s;
    ASSERT_EQ(s.calculate(nullptr), 0);
    const auto cuts = test::cuttingRecords(s.movements().movements());
    ASSERT_FALSE(cuts.empty());
    for (const auto& m : cuts) {
        const double v = m.x() - s.band.originX + m.z() * s.band.zFactor;
        EXPECT_GE(v, s.band.low - 1e-3) << m.x() << " " << m.z();
        EXPECT_LE(v, s.band.high + 1e-3) << m.x() << " " << m.z();
    }

    // the layer array carries the tool tilt to NC output
    EXPECT_DOUBLE_EQ(s.layers().tiltAngle(), 30.0);
    EXPECT_DOUBLE_EQ(s.layers().tiltPivotX(), 4.0);
    EXPECT_DOUBLE_EQ(s.layers().tiltPivotZ(), -1.0);

    TiltedLayerStrategy t;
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
        PatternGridStrategy s(21, 21, hemisphereHeight);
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

namespace kelvora::toolpath {
namespace {

// Offset rings (octagons, so most sides are slanted) around the top of the hemisphere.
class OffsetRings : public PatternGridStrategy {
public:
    OffsetRings() : PatternGridStrategy(21, 21, hemisphereHeight)
    {
        values.areaTopZ = 10.0;
        values.mainStrategy = 5;
        values.strategyType = 16;
        values.toolpathDistance = 2.0;
        pipeline.root.useSort = true;
    }
    void prepareStrategy() override
    {
        pattern().clear();
        for (int k = 1; k <= 4; ++k) {
            const double a = 2.2 * k;
            const double b = 0.4 * a;
            auto& tour = pattern().addTour();
            tour.setGapFill(k % 2 == 0);
            auto& line = tour.newLine();
            const double ring[][2] = {{-a, -b}, {-b, -a}, {b, -a}, {a, -b}, {a, b}, {b, a}, {-b, a}, {-a, b}, {-a, -b}};
            for (const auto& p : ring) {
                const Point3D position{10.0 + p[0], 10.0 + p[1], 0.0};
                line.appendPoint(position, position);
            }
        }
    }
};

TEST(GridLayer, OffsetRingsAreTracedSlantedAndNeverUndercut)
{
    for (bool roughing : {false, true}) {
        SCOPED_TRACE(roughing);
        OffsetRings s;
        s.values.offsetSmoothTransitions = true;
        s.pipeline.useRoughingLayers = roughing;
        s.pipeline.roughingLayerHeight = 3.0;
        ASSERT_EQ(s.calculate(nullptr), 0);
        const auto cuts = test::cuttingRecords(s.movements().movements());
        ASSERT_GT(cuts.size(), 20u);
        bool offGrid = false;
        for (const auto& m : cuts) {
            offGrid = offGrid || std::fabs(m.x() - std::round(m.x())) > 1e-3;
            EXPECT_GE(m.z(), bilinear(s.grid, m.x(), m.y()) - 1e-6) << m.x() << " " << m.y();
        }
        EXPECT_TRUE(offGrid);
        // slanted moves 1.4 mm long cross grid cells near the steep rim, where the bilinear
        // grid bends above the straight move (0.25 mm on this 1 mm grid)
        EXPECT_LT(deepestLayerDip(s, s.grid), 0.3);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// One slanted Offset line across a sharp ridge.
class RidgeCrossing : public PatternGridStrategy {
public:
    RidgeCrossing() : PatternGridStrategy(13, 13, [](int, int c) { return c == 5 ? 10.0 : 0.0; })
    {
        values.areaTopZ = 10.0;
        values.mainStrategy = 5;
    }
    void prepareStrategy() override
    {
        pattern().clear();
        auto& line = pattern().addTour().newLine();
        for (const Point3D& p : {Point3D{0.3, 0.3, 0.0}, Point3D{12.2, 9.82, 0.0}})
            line.appendPoint(p, p);
    }
};

TEST(GridLayer, SmoothingOfSlantedOffsetPathsNeverLowersAPeakIntoTheGrid)
{
    RidgeCrossing s;
    ASSERT_EQ(s.calculate(nullptr), 0);
    double top = 0.0;
    for (const auto& m : test::cuttingRecords(s.movements().movements()))
        top = std::max(top, m.z());
    EXPECT_GT(top, 5.0);
    // the path samples the knife-edge ridge 1.3 mm apart, so the straight moves between its
    // points cut 1.75 below the ridge's crest there; the lowered peak had cut 7.4 below it
    EXPECT_LT(deepestLayerDip(s, s.grid), 1.8);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

TEST(GridLayer, RoughingRampsAndEngagementFeed)
{
    PatternGridStrategy s(20, 11, [](int, int) { return 0.0; });
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 2.0;
    s.values.highChipLoadRatePercent = 50.0;
    s.values.fluteDiameter = 6.0;
    s.values.usesRoughingRamping = true;
    s.values.rampingAngleDeg = 5.0;
    ASSERT_EQ(s.calculate(nullptr), 0);
    const auto& moves = s.movements().movements();
    int reduced = 0;
    int ramps = 0;
    double steepest = 0.0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const auto& m = moves[i];
        const auto& p = moves[i - 1];
        if (m.isNonCutting())
            continue;
        reduced += m.feedFactor() < 1.0 ? 1 : 0;
        // straight plunges stay where the engagement finds the cells around machined
        const double run = std::hypot(m.x() - p.x(), m.y() - p.y());
        if (m.z() < p.z() - 1e-9 && run > 1e-9) {
            ++ramps;
            steepest = std::max(steepest, (p.z() - m.z()) / run);
        }
    }
    // the first path of each layer cuts at full width
    EXPECT_GT(reduced, 0);
    EXPECT_GT(ramps, 0);
    EXPECT_LE(steepest, std::tan(5.0 * M_PI / 180.0) + 1e-6);
}

} // namespace
} // namespace kelvora::toolpath
