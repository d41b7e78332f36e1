// The engagement feed of grid layers: lowered next to unmachined stock, full in free cutting,
// and the clearance query over the machined-cell record.

#include "toolpath/strategies/grid/engagement.h"

#include "stub_grid_strategy.h"

#include "toolpath/strategies/tc_chain.h"
#include "toolpath/strategies/tc_tour.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvora::toolpath {
namespace {

class FeedLayer : public TCLayer {
public:
    using TCLayer::TCLayer;
    int calculate(CalcProgressor&) override { return 3; }
};

// A 20 x 20 grid at Z 0, a layer band from 0 to 5, a 6 mm cutter and half feed at full
// engagement (factors 0.75 near, 0.625 far, 0.5 beyond two diameters).
struct Fixture {
    explicit Fixture(int mainStrategy = 0)
    {
        strategy.gridValues.fluteDiameter = 6.0;
        strategy.gridValues.highChipLoadRatePercent = 50.0;
        strategy.gridValues.mainStrategy = mainStrategy;
        strategy.initCalculation(strategy.readSettings());
        layer = std::make_unique<FeedLayer>(&strategy);
        layer->setLevels(0.0, 5.0, true, 0);
        layer->sizeMachinedCells(20, 20);
        feed = std::make_unique<EngagementFeed>(*layer, strategy);
        feed->setZGrid(&strategy.grid);
        feed->setSettings({true, false, 1});
    }
    void markRow(int row)
    {
        for (int c = 0; c < 20; ++c)
            layer->markCell(row, c);
    }
    void markColumn(int column)
    {
        for (int r = 0; r < 20; ++r)
            layer->markCell(r, column);
    }

    test::StubGridStrategy strategy;
    std::unique_ptr<FeedLayer> layer;
    std::unique_ptr<EngagementFeed> feed;
};

TCMovement at(int row, int column, double z)
{
    return TCMovement(row, column, row, column, z);
}

TEST(EngagementFeed, ReducedNextToUnmachinedStockFullInFreeCutting)
{
    // A first path of the layer: nothing beside it is machined, the cutter takes the whole
    // 5 mm band (within one diameter: 0.75).
    Fixture first;
    const TCMovement p = at(5, 4, 0.0);
    const TCMovement m = at(5, 5, 0.0);
    EXPECT_DOUBLE_EQ(first.feed->feedFactor(m, &p, nullptr, true, false), 0.75);
    EXPECT_DOUBLE_EQ(first.feed->feedFactor(m, nullptr, nullptr, true, false), 0.75);

    // The neighbouring paths at one path step are machined down to the movement's height.
    Fixture free;
    free.markRow(4);
    free.markRow(6);
    EXPECT_DOUBLE_EQ(free.feed->feedFactor(m, &p, nullptr, true, false), 1.0);

    // One side machined but standing 4 mm proud of the movement: 0.75 again.
    Fixture step;
    step.markRow(4);
    step.strategy.grid.set(4, 5, 4.0);
    step.strategy.grid.set(4, 4, 4.0);
    EXPECT_DOUBLE_EQ(step.feed->feedFactor(m, &p, nullptr, true, false), 0.75);

    // A band just a tenth of the diameter deep is still free cutting; above it is not.
    Fixture shallow;
    shallow.layer->setLevels(0.0, 0.6, true, 0);
    EXPECT_DOUBLE_EQ(shallow.feed->feedFactor(m, &p, nullptr, true, false), 1.0);
    shallow.layer->setLevels(0.0, 0.61, true, 0);
    EXPECT_DOUBLE_EQ(shallow.feed->feedFactor(m, &p, nullptr, true, false), 0.75);
}

TEST(EngagementFeed, LinkHeightAndSwitchesKeepFullFeed)
{
    Fixture f;
    const TCMovement p = at(5, 4, 8.0);
    const TCMovement m = at(5, 5, 8.0); // the link height of the stub strategy
    EXPECT_DOUBLE_EQ(f.feed->feedFactor(m, &p, nullptr, true, false), 1.0);

    // Neither switch: the factor is 1 and no cell is marked.
    f.feed->setSettings({false, false, 1});
    TCMovement cut = at(5, 5, 0.0);
    const TCMovement before = at(5, 4, 0.0);
    f.feed->applyFeedFactor(cut, &before, nullptr, true, false, false, false);
    EXPECT_DOUBLE_EQ(cut.feedFactor(), 1.0);
    EXPECT_FALSE(f.layer->isCellMarked(5, 5));

    // With the switch on, an accepted move marks its cells; helix rings never do.
    f.feed->setSettings({true, false, 1});
    f.feed->applyFeedFactor(cut, &before, nullptr, true, false, false, false);
    EXPECT_DOUBLE_EQ(cut.feedFactor(), 0.75);
    EXPECT_TRUE(f.layer->isCellMarked(5, 5));
    TCMovement ring = at(9, 9, 0.0);
    ring.addCalcFlags(CalcRingStart);
    f.feed->applyFeedFactor(ring, nullptr, nullptr, true, false, false, false);
    EXPECT_FALSE(f.layer->isCellMarked(9, 9));
}

TEST(EngagementFeed, ProbesAcrossTheTravelDirection)
{
    Fixture f(5); // an offset-family strategy probes
    const TCMovement p = at(5, 4, 0.0);
    const TCMovement m = at(5, 5, 0.0);
    // A slot: nothing machined within two path steps either side.
    EXPECT_DOUBLE_EQ(f.feed->feedFactor(m, &p, nullptr, true, false), 0.75);
    f.markRow(3);
    f.markRow(4);
    f.markRow(6);
    f.markRow(7);
    EXPECT_DOUBLE_EQ(f.feed->feedFactor(m, &p, nullptr, true, false), 1.0);
}

TEST(EngagementFeed, WaterlineRuleOnOuterTours)
{
    Fixture f;
    f.feed->setSettings({false, true, 1});
    TCTour tour(&f.strategy);
    f.layer->append(&tour);
    auto* chain = new TCChain(&f.strategy);
    tour.append(chain);
    TCMovement* a = chain->appendMovement(at(5, 4, 0.0));
    TCMovement* b = chain->appendMovement(at(5, 5, 0.0));
    EXPECT_DOUBLE_EQ(f.feed->engagementFeedFactor(*b, a, nullptr, false), 0.5);
    EXPECT_DOUBLE_EQ(f.feed->engagementFeedFactor(*b, nullptr, nullptr, false), 1.0);
    f.feed->setSettings({false, false, 1});
    EXPECT_DOUBLE_EQ(f.feed->engagementFeedFactor(*b, a, nullptr, false), 1.0);
    f.layer->children().setOwnsElements(false);
    f.layer->clear();
}

TEST(EngagementFeed, ClearanceOverTheMachinedNeighbours)
{
    Fixture f;
    const TCMovement m = at(5, 5, 0.0);
    double z = 10.0;
    EXPECT_TRUE(f.feed->clearanceZ(m, 1.0, z)); // nothing machined: z kept
    EXPECT_DOUBLE_EQ(z, 10.0);
    f.markRow(4);
    f.strategy.grid.set(4, 4, 2.0);
    f.strategy.grid.set(4, 5, 2.0);
    f.strategy.grid.set(4, 6, 2.0);
    EXPECT_TRUE(f.feed->clearanceZ(m, 1.0, z));
    EXPECT_DOUBLE_EQ(z, 3.0);
    // The lowest machined neighbour lies 3 below the movement, more than the margin.
    const TCMovement high = at(5, 5, 3.0);
    f.strategy.grid.set(4, 5, 0.0);
    z = 10.0;
    EXPECT_FALSE(f.feed->clearanceZ(high, 1.0, z));
    EXPECT_DOUBLE_EQ(z, 10.0);
}

TEST(EngagementFeed, StepCasesRasterCellsAndProbeOffsets)
{
    struct Case {
        int dr;
        int dc;
        int expected;
    } cases[] = {{0, 0, 0}, {3, 0, 1}, {0, -2, 2}, {2, 2, 3}, {2, 1, 4}, {1, 2, 5}, {1, 1, 6}};
    const TCMovement origin = at(10, 10, 0.0);
    for (const Case& c : cases)
        EXPECT_EQ(stepCase(origin, at(10 + c.dr, 10 + c.dc, 0.0), 1, 1), c.expected) << c.dr << "," << c.dc;
    // A diagonal step followed by a move along the rows reads as case 4.
    const TCMovement diagonal = at(11, 11, 0.0);
    const TCMovement along = at(12, 11, 0.0);
    EXPECT_EQ(neighbourCase(diagonal, &origin, &along, 1, 1), 4);

    std::vector<GridSample> cells;
    segmentRasterCells({0, 0, 0.0}, {0, 6, 6.0}, cells);
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[2].column, 3);
    EXPECT_DOUBLE_EQ(cells[2].z, 3.0);
    segmentRasterCells({0, 0, 0.0}, {5, 2, 0.0}, cells);
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells.back().row, 5);
    EXPECT_EQ(cells.back().column, 2);

    std::vector<std::pair<int, int>> offsets;
    perpendicularProbeOffsets(0.0, 1.0, 1, offsets); // travel along +Y: probe along the rows
    ASSERT_FALSE(offsets.empty());
    EXPECT_EQ(offsets.back(), (std::pair<int, int>{2, 0}));
    perpendicularProbeOffsets(0.0, 0.0, 1, offsets);
    EXPECT_TRUE(offsets.empty());
}

} // namespace
} // namespace kelvora::toolpath
