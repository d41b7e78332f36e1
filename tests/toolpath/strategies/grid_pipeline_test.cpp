// The calculation pipeline of a grid-fed strategy end to end over a stub layer: layer planning,
// connection, sub-area order, flattening into the arrays and cancellation.

#include "stub_grid_strategy.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace kelvora::toolpath {
namespace {

using test::StubGridStrategy;

// Plain copies of the planned figures, so a plan can still be read after plannedLayers has cleared
// the strategy that owned the layers.
struct LayerPlan {
    double z;
    double upperZ;
    int index;
    bool isFinal;
};

// Plans without tracing: initCalculation has to take over the settings before createLayers can
// divide the depth. The settings are read afresh on each call, so a test may change them and plan
// the same strategy again.
std::vector<LayerPlan> plannedLayers(StubGridStrategy& s)
{
    s.initCalculation(s.readSettings());
    s.createLayers();
    std::vector<LayerPlan> plan;
    for (TCLayer* l : s.layerNodes())
        plan.push_back({l->z(), l->upperZ(), l->layerIndex(), l->isFinalLevel()});
    s.clear();
    return plan;
}

TEST(GridPipeline, RoughingLayersFromTopToBottom)
{
    StubGridStrategy s;
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 2.0;
    const auto plan = plannedLayers(s);
    // From the top at 5 the levels step down by 2 to 3, then 1; the next would be -1, below the
    // bottom at 0, so the last layer is only 1 thick.
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_DOUBLE_EQ(plan[0].z, 3.0);
    EXPECT_DOUBLE_EQ(plan[0].upperZ, 5.0);
    // The plan lists layers from the top down, but the index counts up from the bottom: 2 for the
    // highest, 0 for the lowest.
    EXPECT_EQ(plan[0].index, 2);
    EXPECT_DOUBLE_EQ(plan[1].z, 1.0);
    EXPECT_DOUBLE_EQ(plan[2].z, 0.0);
    EXPECT_DOUBLE_EQ(plan[2].upperZ, 1.0);
    EXPECT_EQ(plan[2].index, 0);
    // the deepest level was raised to the bottom
    EXPECT_FALSE(plan[2].isFinal);

    s.pipeline.useRoughingLayers = false;
    const auto single = plannedLayers(s);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_DOUBLE_EQ(single[0].z, 0.0);
    EXPECT_TRUE(single[0].isFinal);
}

TEST(GridPipeline, LevelsThatRoundAlikeShareOneLayer)
{
    StubGridStrategy s;
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 0.6;
    s.gridValues.areaTopZ = 10.0;
    s.gridValues.gridMinZ = 8.0;
    s.pipeline.roundZ = [](double z) { return std::round(z); };
    // planned 9.4, 8.8, 8.2, 8.0 round to 9, 9, 8, 8
    const auto plan = plannedLayers(s);
    // Of levels that round alike the higher one stays, with its unrounded height and the index it
    // had among the four planned levels. The second layer therefore reaches up to 9.4, the last
    // level kept, and not to the dropped 8.8.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_DOUBLE_EQ(plan[0].z, 9.4);
    EXPECT_EQ(plan[0].index, 3);
    EXPECT_DOUBLE_EQ(plan[1].z, 8.2);
    EXPECT_DOUBLE_EQ(plan[1].upperZ, 9.4);
    EXPECT_EQ(plan[1].index, 1);
}

TEST(GridPipeline, LayerCount)
{
    struct Case {
        double depth;
        double step;
        int layers;
    };
    // The count is depth over step, rounded up: 5/2 needs 3 layers, while 4/2 divides evenly and
    // gets no extra one. A step or a depth of zero still gives one layer.
    const Case cases[] = {{5, 2, 3}, {4, 2, 2}, {2, 2, 1}, {5, 0, 1}, {0, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << "/" << c.step);
        StubGridStrategy s;
        s.pipeline.useRoughingLayers = true;
        s.pipeline.roughingLayerHeight = c.step;
        s.gridValues.areaTopZ = c.depth;
        s.initCalculation(s.readSettings());
        EXPECT_EQ(s.layerCount(), c.layers);
    }
}

// The cutting records (not links) of the array, as (island, layer number) in order.
std::vector<std::pair<int, int>> cuttingOrder(const TypeRoot& root)
{
    // Consecutive records with the same key collapse into one entry, but a return to an earlier
    // pair adds it again, so needless jumping between islands shows up as extra entries.
    std::vector<std::pair<int, int>> order;
    for (const auto& m : root.movements().movements()) {
        if (m.isNonCutting())
            continue;
        // The islands lie on either side of x = 10. A record without a layer number gets -1, which
        // matches no expected pair and so fails the comparison.
        const std::pair<int, int> key{m.x() < 10.0 ? 0 : 1, m.hasExtraValue() ? m.extraValue() : -1};
        if (order.empty() || order.back() != key)
            order.push_back(key);
    }
    return order;
}

TEST(GridPipeline, CompletePerIslandMachinesIslandAThroughAllLayersThenB)
{
    StubGridStrategy s;
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 2.0;
    s.gridValues.completeRoughingPerIsland = true;
    test::FakeProgress progress;
    ASSERT_EQ(s.calculate(&progress), 0);
    EXPECT_TRUE(s.isCalculated());
    // A finished calculation keeps its result only in the flat arrays; the tree and the chain
    // order are emptied.
    EXPECT_EQ(s.childCount(), 0);
    EXPECT_TRUE(s.chainOrder().empty());

    const std::vector<std::pair<int, int>> expected{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    EXPECT_EQ(cuttingOrder(s), expected);

    const auto& moves = s.movements().movements();
    ASSERT_GT(moves.size(), 4u);
    EXPECT_TRUE(moves.front().isRapid());
    EXPECT_TRUE(moves.front().hasFlags(NoCut));
    EXPECT_DOUBLE_EQ(moves.front().z(), 10.0);
    EXPECT_TRUE(moves.back().isRapid());
    EXPECT_DOUBLE_EQ(moves.back().z(), 10.0);
    EXPECT_EQ(s.layers().values(), (std::vector<double>{3.0, 5.0, 3.0, 1.0}));

    // every chain starts with the chain-start bit: the approach of each chain after a retract
    int chainStarts = 0;
    for (const auto& m : moves)
        chainStarts += m.hasFlags(ChainStart) ? 1 : 0;
    // Two islands with three layers each give six chains.
    EXPECT_EQ(chainStarts, 6);
    EXPECT_EQ(progress.lastPercent(), 100);
}

TEST(GridPipeline, LayerByLayerWithoutIslandCompletion)
{
    StubGridStrategy s;
    s.pipeline.useRoughingLayers = true;
    s.pipeline.roughingLayerHeight = 2.0;
    ASSERT_EQ(s.calculate(nullptr), 0);
    const std::vector<std::pair<int, int>> expected{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}};
    EXPECT_EQ(cuttingOrder(s), expected);
    // links between chains far apart retract to the link height
    bool linkHeight = false;
    // The first and last moves are rapids at 10, so a rapid at 8 can only come from a link.
    for (const auto& m : s.movements().movements())
        linkHeight = linkHeight || (m.isRapid() && m.z() == 8.0);
    EXPECT_TRUE(linkHeight);
}

TEST(GridPipeline, NoIslandsGiveNoToolpath)
{
    StubGridStrategy s;
    s.islands.clear();
    // Code 3 still counts as calculated, with no movements, whereas a cancelled run returns 1 and
    // does not.
    EXPECT_EQ(s.calculate(nullptr), 3);
    EXPECT_TRUE(s.isCalculated());
    EXPECT_EQ(s.movementCount(), 0);

    // A fresh strategy keeps its islands, so here the empty grid alone leads to the 3.
    StubGridStrategy empty;
    empty.grid.clear();
    EXPECT_EQ(empty.calculate(nullptr), 3);
}

TEST(GridPipeline, CancelAtAnAdvanceReturnsOneWithAnEmptyTree)
{
    // Each limit stops the run at a different point, and the tree, chain order and movements must
    // be empty after all of them. The run has to report often enough to reach even the largest
    // limit, or calculate would not return 1.
    for (int accepted : {0, 1, 2, 3, 5, 8, 13}) {
        SCOPED_TRACE(accepted);
        StubGridStrategy s;
        s.pipeline.useRoughingLayers = true;
        s.pipeline.roughingLayerHeight = 2.0;
        s.gridValues.completeRoughingPerIsland = true;
        test::FakeProgress progress;
        progress.acceptedReports = accepted;
        EXPECT_EQ(s.calculate(&progress), 1);
        EXPECT_FALSE(s.isCalculated());
        EXPECT_EQ(s.childCount(), 0);
        EXPECT_TRUE(s.chainOrder().empty());
        EXPECT_EQ(s.movementCount(), 0);
    }
}

} // namespace
} // namespace kelvora::toolpath
