// The levels of the contour layers (Waterline and Contour) and what the two strategies make of
// them: level planning, the waterline step, and the order of nested contours.

#include "grid_inputs_fixture.h"
#include "pattern_checks.h"

#include "toolpath/strategies/grid3d/tc_layer_grid_contour.h"
#include "toolpath/strategies/grid3d/type_contour.h"
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "grid/number_arrays.h"
#include "model/operation/operation.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

struct Plan {
    double z;
    int kind;
};

std::vector<Plan> summary(const std::vector<ContourLevelPlan>& levels)
{
    std::vector<Plan> out;
    for (const ContourLevelPlan& l : levels)
        out.push_back({l.z, l.kind});
    return out;
}

void expectPlan(const std::vector<ContourLevelPlan>& levels, const std::vector<Plan>& expected)
{
    const auto got = summary(levels);
    std::string text;
    for (const Plan& p : got)
        text += std::to_string(p.z) + "/" + std::to_string(p.kind) + " ";
    SCOPED_TRACE(text);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].z, expected[i].z, 1e-9);
        EXPECT_EQ(got[i].kind, expected[i].kind);
    }
}

// A band from 0 to 3 in steps of 1, well below the grid's top.
ContourLevelBand unitBand()
{
    ContourLevelBand band;
    band.z = 0.0;
    band.upperZ = 3.0;
    band.gridMaxZ = 10.0;
    band.levelStep = 1.0;
    return band;
}

TEST(ContourLevels, WaterlineLevelsFromTheBandTopDown)
{
    ContourLevelBand band = unitBand();
    const double noReference = -100.0;

    // the first layer gets one level more: its first level lies at its upper Z
    expectPlan(planWaterlineLevels(band, noReference, false, false, false), {{3, 4}, {2, 4}, {1, 4}, {0, 4}});
    band.firstLayer = false;
    expectPlan(planWaterlineLevels(band, noReference, false, false, false), {{2, 4}, {1, 4}, {0, 4}});

    // the last level of a roughing layer above the bottom is a finishing level; horizontal fill
    // makes the earlier ones fill levels; while every level lies above the reference height, the
    // finishing level first becomes the reference level and is then planned again
    band.roughing = true;
    band.lastLayer = false;
    expectPlan(planWaterlineLevels(band, noReference, false, false, false), {{2, 4}, {1, 4}, {0, 1}, {0, 14}});
    expectPlan(planWaterlineLevels(band, noReference, true, false, false), {{2, 6}, {1, 6}, {0, 1}, {0, 14}});
    // with the geometry's Z a fill level follows the last level
    expectPlan(planWaterlineLevels(band, noReference, true, true, false), {{2, 6}, {1, 6}, {0, 1}, {0, 14}, {0, 2}});

    // a band above every grid value has one level only
    band.z = 11.0;
    band.upperZ = 12.0;
    expectPlan(planWaterlineLevels(band, noReference, false, false, false), {{11, 15}});
}

TEST(ContourLevels, ReferenceLevels)
{
    const ContourLevelBand band = unitBand();
    // a reference on a planned level takes its place, and the level is planned again below it
    auto onLevel = planWaterlineLevels(band, 2.0, false, false, false);
    expectPlan(onLevel, {{3, 4}, {2, 1}, {2, 4}, {1, 4}, {0, 4}});
    EXPECT_FALSE(onLevel[1].addModelCells);
    EXPECT_TRUE(onLevel[2].trackAreaRegion);
    // a reference between levels is inserted, carrying the model's cells
    auto between = planWaterlineLevels(band, 1.5, false, false, true);
    expectPlan(between, {{3, 4}, {2, 4}, {1.5, 1}, {1, 4}, {0, 4}});
    EXPECT_TRUE(between[2].addModelCells);
    EXPECT_DOUBLE_EQ(between[3].upperZ, 2.0);
}

TEST(ContourLevels, ContourLevelLiesAtTheReferenceOrTheBand)
{
    ContourLevelBand band;
    band.z = 1.0;
    band.upperZ = 4.0;
    const ContourLevelPlan above = planContourLevel(band, 2.0);
    EXPECT_EQ(above, (ContourLevelPlan{2.0, 4.0, 2.0, 4, false, false}));
    const ContourLevelPlan below = planContourLevel(band, 0.0);
    EXPECT_EQ(below, (ContourLevelPlan{1.0, 4.0, 1.0, 4, false, false}));
}

// A flat floor at 0 with a square wall ring 5 high around a pocket and a post in the pocket;
// 1 mm cells.
struct WalledGrid {
    WalledGrid(int strategyType, int mainStrategy)
    {
        grid.resizeAndFill(40, 40, 0.0);
        for (int r = 8; r < 32; ++r)
            for (int c = 8; c < 32; ++c) {
                const bool wall = r < 12 || r >= 28 || c < 12 || c >= 28;
                const bool post = r >= 18 && r < 22 && c >= 18 && c < 22;
                if (wall || post)
                    grid.set(r, c, 5.0);
            }
        inputs = test::gridInputs(grid, strategyType, mainStrategy, 2, 5.0);
        inputs->options.waterlineDistanceMm = 1.0;
    }
    DoubleArray2D grid;
    std::shared_ptr<GridStrategyInputs> inputs;
};

using test::chainBoxes;

TEST(ContourStrategy, NestedContoursComeBeforeTheContourAroundThem)
{
    WalledGrid g(ContourOnly, Operation::Contour);
    TypeContour s;
    s.setInputs(g.inputs);
    test::FakeProgress progress;
    ASSERT_EQ(s.calculate(&progress), TypeRoot::kDone);
    for (const auto& m : s.movements().movements()) {
        if (!m.isNonCutting()) {
            EXPECT_DOUBLE_EQ(m.z(), 0.0);
        }
    }
    const auto boxes = chainBoxes(s.movements());
    // around the wall, inside the wall, around the post
    ASSERT_EQ(boxes.size(), 3u);
    test::expectInnerChainsFirst(boxes);
}

TEST(ContourStrategy, DepthAndMemoryFromTheFloor)
{
    WalledGrid g(ContourOnly, Operation::Contour);
    g.inputs->options.ambientLevelZ = 1.0;
    g.inputs->grid.roughingSkin = 0.5;
    g.inputs->grid.toolpathDistance = 2.0;
    TypeContour s;
    s.setInputs(g.inputs);
    s.initCalculation(s.readSettings());
    EXPECT_DOUBLE_EQ(s.floorHeight(), 1.5);
    // the top carries the skin as well
    EXPECT_DOUBLE_EQ(s.depthOfCut(), 5.5 - 1.5);
    // the contours along the grid's sides every second line, each point's level marks, and what
    // any calculation holds
    EXPECT_EQ(s.estimatedMemoryUse(0),
              TypeBaseWithGridSrc::calculationBaseMemory() + std::uint64_t(3 * (40 + 40) / 2 * 144 + 40 * 40 / 2 * 16));
}

TEST(WaterlineStrategy, StepAndOrderOfTheLevels)
{
    for (int type : {WaterlineTopDown, WaterlineBottomUp}) {
        SCOPED_TRACE(type);
        WalledGrid g(type, Operation::Waterline);
        g.inputs->options.waterlineDistanceMm = 2.0;
        TypeWaterline s;
        s.setInputs(g.inputs);
        test::FakeProgress progress;
        ASSERT_EQ(s.calculate(&progress), TypeRoot::kDone);
        EXPECT_DOUBLE_EQ(s.waterlineStep(), 2.0);
        const std::vector<double> zs = test::cuttingLevels(s.movements());
        // levels 2 mm apart from the top of the band down to the floor; the top level at 5 lies at
        // the wall's top, where no boundary is left to trace
        const std::vector<double> topDown = {3.0, 1.0, 0.0};
        EXPECT_EQ(zs, type == WaterlineTopDown ? topDown : std::vector<double>(topDown.rbegin(), topDown.rend()));
    }
}

TEST(WaterlineStrategy, RoughingLayersShareTheDepthInEqualSteps)
{
    WalledGrid g(WaterlineTopDown, Operation::Waterline);
    g.inputs->pipeline.useRoughingLayers = true;
    g.inputs->pipeline.roughingLayerHeight = 2.5;
    g.inputs->options.waterlineDistanceMm = 1.0;
    TypeWaterline s;
    s.setInputs(g.inputs);
    s.initCalculation(s.readSettings());
    s.createLayers();
    ASSERT_EQ(s.layerNodes().size(), 2u);
    EXPECT_DOUBLE_EQ(s.waterlineStep(), 2.5 / 3);
    s.clear();
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// Two posts 5 high on a floor: every waterline level has one contour round each.
struct TwoPosts {
    explicit TwoPosts(bool useSort)
    {
        grid.resizeAndFill(40, 40, 0.0);
        for (int r = 6; r < 14; ++r)
            for (int c = 6; c < 14; ++c)
                grid.set(r, c, 5.0);
        for (int r = 24; r < 33; ++r)
            for (int c = 22; c < 34; ++c)
                grid.set(r, c, 5.0);
        inputs = test::gridInputs(grid, WaterlineTopDown, Operation::Waterline, 2, 5.0);
        inputs->pipeline.root.useSort = useSort;
        inputs->options.waterlineDistanceMm = 1.0;
        // a floor below the grid: plain levels only, no reference level pocketing the floor
        inputs->options.ambientLevelZ = -1.0;
    }
    DoubleArray2D grid;
    std::shared_ptr<GridStrategyInputs> inputs;
};

TEST(WaterlineStrategy, IslandsAreMachinedOneAfterTheOther)
{
    TwoPosts g(true);
    TypeWaterline s;
    s.setInputs(g.inputs);
    test::FakeProgress progress;
    ASSERT_EQ(s.calculate(&progress), TypeRoot::kDone);
    std::string order;
    const int switches = test::islandSwitches(chainBoxes(s.movements()), 20.0, order);
    SCOPED_TRACE(order);
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(switches, 1);

    // the island order keeps every chain the level order has (which runs round both posts on
    // every level)
    TwoPosts plain(false);
    TypeWaterline unordered;
    unordered.setInputs(plain.inputs);
    ASSERT_EQ(unordered.calculate(&progress), TypeRoot::kDone);
    EXPECT_EQ(chainBoxes(unordered.movements()).size(), order.size());
}

} // namespace
} // namespace kelvora::toolpath
