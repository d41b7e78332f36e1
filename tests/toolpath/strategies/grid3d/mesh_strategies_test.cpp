// Every 3D grid strategy over a hemisphere and over a relief rendered by openscad, with a 6 mm
// ball-nose and a 1 mm toolpath distance: each makes movements, and none of its movements (cuts,
// links and lifts), nor any point along them, lies below the exact drop-cutter height.

#include "mesh_fixture.h"
#include "toolpath_checks.h"

#include "toolpath/strategies/grid3d/type_block.h"
#include "toolpath/strategies/grid3d/type_circular.h"
#include "toolpath/strategies/grid3d/type_contour.h"
#include "toolpath/strategies/grid3d/type_crosswise.h"
#include "toolpath/strategies/grid3d/type_offset.h"
#include "toolpath/strategies/grid3d/type_parallel.h"
#include "toolpath/strategies/grid3d/type_radial.h"
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "toolpath/core/record_archive.h"
#include "toolpath/core/toolpath_records.h"

#include "foundation/platform/thread_budget.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace kelvora::toolpath {
namespace {

struct MeshStrategyCase {
    const char* name;
    int strategyType;
    int mainStrategy;
    int direction;
    bool round;
    std::function<std::unique_ptr<TypeRoot>(std::shared_ptr<GridStrategyInputs>)> make;
};

template <class T>
std::unique_ptr<TypeRoot> made(std::shared_ptr<GridStrategyInputs> in)
{
    auto s = std::make_unique<T>();
    s->setInputs(std::move(in));
    return s;
}

const MeshStrategyCase kMeshStrategyCases[] = {
    {"parallel X meander", 0, 0, 0, false, made<TypeParallel>},
    {"parallel Y climb", 1, 0, 2, false, made<TypeParallel>},
    {"crosswise", 4, 1, 0, false, made<TypeCrosswise>},
    {"block outside-in", 2, 2, 0, false, made<TypeBlock>},
    {"block inside-out conventional", 3, 2, 1, false, made<TypeBlock>},
    {"circular outside-in", 14, 3, 0, true, made<TypeCircular>},
    {"circular inside-out", 15, 3, 2, true, made<TypeCircular>},
    {"radial", 13, 4, 0, true, made<TypeRadial>},
    {"offset outside-in", 16, 5, 2, false, made<TypeOffset>},
    {"offset inside-out", 17, 5, 1, false, made<TypeOffset>},
    {"waterline top down", 5, 6, 2, false, made<TypeWaterline>},
    {"waterline bottom up", 6, 6, 2, false, made<TypeWaterline>},
    {"contour", 9, 7, 2, false, made<TypeContour>},
};

// Each case on the mesh; the depths reach the test report (XML output), not the console.
void runAll(test::MeshFixture& mesh, const std::string& meshName, double floorZ)
{
    for (const MeshStrategyCase& c : kMeshStrategyCases) {
        SCOPED_TRACE(c.name);
        auto inputs = c.round ? mesh.roundInputs(c.strategyType, c.mainStrategy, c.direction)
                              : mesh.squareInputs(c.strategyType, c.mainStrategy, c.direction);
        inputs->options.ambientLevelZ = floorZ;
        std::unique_ptr<TypeRoot> strategy = c.make(inputs);
        test::FakeProgress progress;
        ASSERT_EQ(strategy->calculate(&progress), TypeRoot::kDone);
        const test::GougeReport r = mesh.checkGouges(strategy->movements());
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstAlongMoves, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        const std::string name = meshName + " " + c.name;
        ::testing::Test::RecordProperty(name + " worst between", std::to_string(r.worstAlongMoves));
        ::testing::Test::RecordProperty(name + " worst end", std::to_string(r.worstAtEnds));
        ::testing::Test::RecordProperty(name + " worst link", std::to_string(r.worstLinks));
        ::testing::Test::RecordProperty(name + " cutting moves", r.cuttingMoves);
    }
}

TEST(MeshStrategies, HemisphereCutWithoutGouging)
{
    test::MeshFixture mesh = test::MeshFixture::hemisphere();
    runAll(mesh, "hemisphere", 0.0);
}

// The block's top is the floor of its contours.
TEST(MeshStrategies, ReliefCutWithoutGouging)
{
    test::MeshFixture mesh = test::MeshFixture::relief();
    runAll(mesh, "relief", 8.0);
}

// A run reports up to 100 (a progress dialog waits for it), and a second run of the same
// strategy on the same progress reports the same percentages from the start of its range
// again, not from where the first run ended; a run without a progress reports nothing into
// the one before.
TEST(MeshStrategies, ARecalculationReportsItsProgressFromTheStart)
{
    test::MeshFixture mesh = test::MeshFixture::hemisphere();
    for (const MeshStrategyCase& c : kMeshStrategyCases) {
        SCOPED_TRACE(c.name);
        auto inputs = c.round ? mesh.roundInputs(c.strategyType, c.mainStrategy, c.direction)
                              : mesh.squareInputs(c.strategyType, c.mainStrategy, c.direction);
        std::unique_ptr<TypeRoot> strategy = c.make(inputs);
        test::FakeProgress progress;
        ASSERT_EQ(strategy->calculate(&progress), TypeRoot::kDone);
        const std::vector<int> first = progress.percents;
        ASSERT_GT(first.size(), 3u);
        EXPECT_LT(first.front(), 100);
        EXPECT_EQ(first.back(), 100);
        progress.percents.clear();
        ASSERT_EQ(strategy->calculate(&progress), TypeRoot::kDone);
        EXPECT_EQ(progress.percents, first);
        progress.percents.clear();
        ASSERT_EQ(strategy->calculate(nullptr), TypeRoot::kDone);
        EXPECT_TRUE(progress.percents.empty());
    }
}

// The tracing, the waterline levels, the chains' cleaning and their feeds run on the
// calculation's threads: one thread and four give the same movements, byte for byte as the
// toolpath file stores them, for every strategy, in one layer and in roughing layers (which
// hand the waterline's masks on from layer to layer), at full feed and with the feed lowered
// for chip load (each movement's feed then depends on the cells the movements before it cut).
void expectTheSameMovementsOnOneThreadAndFour(test::MeshFixture& mesh, double floorZ)
{
    for (const bool layers : {false, true}) {
        for (const double chipLoadPercent : {100.0, 50.0}) {
            for (const MeshStrategyCase& c : kMeshStrategyCases) {
                SCOPED_TRACE(std::string(layers ? "in layers " : "") + (chipLoadPercent < 100.0 ? "chip load " : "")
                             + c.name);
                auto bytesOn = [&](int threads) {
                    const platform::ThreadBudgetScope budget(threads);
                    auto inputs = c.round ? mesh.roundInputs(c.strategyType, c.mainStrategy, c.direction)
                                          : mesh.squareInputs(c.strategyType, c.mainStrategy, c.direction);
                    inputs->options.ambientLevelZ = floorZ;
                    inputs->pipeline.useRoughingLayers = layers;
                    inputs->pipeline.roughingLayerHeight = 3.0;
                    inputs->grid.highChipLoadRatePercent = chipLoadPercent;
                    std::unique_ptr<TypeRoot> strategy = c.make(inputs);
                    EXPECT_EQ(strategy->calculate(nullptr), TypeRoot::kDone);
                    std::ostringstream out;
                    RecordWriter writer(out);
                    writeMovementArray(writer, strategy->movements());
                    return std::pair{strategy->movementCount(), out.str()};
                };
                const auto [oneCount, one] = bytesOn(1);
                const auto [fourCount, four] = bytesOn(4);
                EXPECT_GT(oneCount, 10);
                EXPECT_EQ(fourCount, oneCount);
                EXPECT_TRUE(four == one) << "the movements differ";
            }
        }
    }
}

TEST(MeshStrategies, OneThreadAndFourGiveTheSameMovementsOnTheHemisphere)
{
    test::MeshFixture mesh = test::MeshFixture::hemisphere();
    expectTheSameMovementsOnOneThreadAndFour(mesh, 0.0);
}

TEST(MeshStrategies, OneThreadAndFourGiveTheSameMovementsOnTheRelief)
{
    test::MeshFixture mesh = test::MeshFixture::relief();
    expectTheSameMovementsOnOneThreadAndFour(mesh, 8.0);
}

} // namespace
} // namespace kelvora::toolpath
