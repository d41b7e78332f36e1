// What each grid strategy lays and makes when a 3D operation calculates it over a real mesh
// with a 6 mm ball-nose and a 1 mm toolpath distance: the same checks as on the strategies'
// own synthetic grids, now on the grids and inputs the operation hands over. The plan is
// laid again from the strategy's inputs after the calculation, since the calculation frees it.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "pattern_checks.h"

#include "toolpath/strategies/grid3d/type_circular.h"
#include "toolpath/strategies/grid3d/type_parallel.h"
#include "toolpath/strategies/grid3d/type_radial.h"
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kelvora::toolpath {
namespace {

template <class S>
S& replanned(Operation& op)
{
    auto* s = dynamic_cast<S*>(op.toolpathRoot());
    if (!s)
        throw std::runtime_error("unexpected strategy");
    s->initCalculation(s->readSettings());
    s->prepareStrategy();
    return *s;
}

// One-way parallel along X: lines on every fourth grid column (1 mm over 0.25 mm cells) and on
// the last, and every cut runs on one of them.
void parallelLines(Operation& op)
{
    const auto moves = op.toolpathRoot()->movements().movements();
    auto& s = replanned<TypeParallel>(op);
    const GridStrategyInputs& in = *s.inputs();
    const int step = int(std::lround(in.grid.toolpathDistance / in.grid.gridDistanceY));
    ASSERT_EQ(step, 4);
    const int last = in.pipeline.grid->getNumColumns() - 1;
    ASSERT_NE(last % step, 0) << "the last line would fall on a step anyway";
    const std::vector<int> lines = test::parallelLineColumns(s.pattern());
    EXPECT_EQ(lines, test::stepLines(last, step));
    std::set<int> cutColumns;
    for (const auto& m : moves) {
        if (m.isNonCutting())
            continue;
        const double c = (m.y() - in.pipeline.areaOrigin.y) / in.grid.gridDistanceY;
        EXPECT_NEAR(c, std::round(c), 1e-6) << m.x() << " " << m.y();
        cutColumns.insert(int(std::lround(c)));
    }
    EXPECT_EQ(std::vector<int>(cutColumns.begin(), cutColumns.end()), lines);
}

void radialRays(Operation& op)
{
    // one ray per angle index, the closing one left out (the ray count is set by the polar grid):
    // it is the first direction a full turn on, so no ray of its own is lost
    auto& s = replanned<TypeRadial>(op);
    const Twister& twister = op.twister();
    const TwisterSetup& t = twister.setupValues();
    test::expectOneRayPerAngle(s.pattern(), twister, t.angleOrderForward, t.startInside);
    const int last = twister.count() - 1;
    EXPECT_NEAR(std::fabs(twister.direction(last) - twister.direction(0)), 2.0 * std::numbers::pi, 1e-9);
    for (int j = 1; j < last; ++j)
        EXPECT_GT(std::fabs(twister.direction(j) - twister.direction(0)), 1e-6) << "a repeated ray " << j;
}

void circularRings(Operation& op)
{
    auto& s = replanned<TypeCircular>(op);
    test::expectRingsCloseAtTheSeam(s, s.pattern(), op.twister());
}

// Levels one waterline step apart from one step below the top of the grid down, and the floor
// as the last: as many as whole or part steps fit between the two.
void waterlineLevels(Operation& op)
{
    std::vector<double> zs = test::cuttingLevels(op.toolpathRoot()->movements());
    auto& s = replanned<TypeWaterline>(op);
    const double step = s.waterlineStep();
    ASSERT_GT(step, 0.0);
    std::sort(zs.begin(), zs.end(), std::greater<>());
    zs.erase(std::unique(zs.begin(), zs.end()), zs.end());
    const double top = s.inputs()->grid.areaTopZ;
    const double floor = s.inputs()->grid.gridMinZ;
    const int count = int(std::ceil((top - floor) / step - 1e-9));
    ASSERT_GT(count, 5);
    ASSERT_EQ(int(zs.size()), count);
    for (int i = 0; i + 1 < count; ++i)
        EXPECT_NEAR(zs[std::size_t(i)], top - (i + 1) * step, 1e-6) << i;
    EXPECT_NEAR(zs.back(), floor, 1e-6);
}

// Next to unmachined stock the feed drops below the full feed, never below the chip-load rate;
// with the rate at 100 % nothing is reduced.
void engagementFeed(Operation& op)
{
    const double rate = op.highChipLoadRate() / 100.0;
    int reduced = 0;
    for (const auto& m : op.toolpathRoot()->movements().movements()) {
        if (m.isRapid() || m.isNonCutting())
            continue;
        EXPECT_GE(m.feedFactor(), rate - 1e-9);
        EXPECT_LE(m.feedFactor(), 1.0);
        if (m.isFeedReduced())
            ++reduced;
    }
    EXPECT_EQ(reduced > 0, rate < 1.0);
}

void waterlineIslands(Operation& op)
{
    std::string order;
    // the chains round the hemispheres, above the plate's level
    const int switches = test::islandSwitches(test::chainBoxes(op.toolpathRoot()->movements()), 16.0, order, 0.1);
    SCOPED_TRACE(order);
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(std::count(order.begin(), order.end(), 'A'), std::count(order.begin(), order.end(), 'B'));
    EXPECT_EQ(switches, 1);
}

void contourNesting(Operation& op)
{
    const auto boxes = test::chainBoxes(op.toolpathRoot()->movements());
    ASSERT_GE(boxes.size(), 3u);
    test::expectInnerChainsFirst(boxes);
}

constexpr auto hemisphere = &test::MeshFixture::hemisphereFacets;
constexpr auto twoHemispheres = &test::MeshFixture::twoHemispheresFacets;
constexpr auto walledPocket = &test::MeshFixture::walledPocketFacets;

struct PatternCase {
    const char* name;
    StrategyType strategy;
    int direction;
    std::vector<Facet> (*mesh)();
    std::function<void(Operation&)> check;
    std::function<void(Operation&)> configure = {};
};

class OperationPatterns : public ::testing::Test {
protected:
    OperationPatterns() { test::installStrategies(); }
    ~OperationPatterns() override { test::removeStrategies(); }
};

TEST_F(OperationPatterns, EachStrategyLaysItsPatternThroughTheCalculation)
{
    const PatternCase cases[] = {
        // four grid lines per toolpath distance
        {"parallel lines", ParallelX, 1, hemisphere, parallelLines,
         [](Operation& op) {
             op.setToolpathStepsizeDistance(0.25, 1.0, 4);
             // Borders of about 3 mm that end on nodes: no edge correction moves the outer lines
             // off the grid. The end ones leave the last line off a step.
             double start[2], end[2];
             for (int axis = 0; axis < 2; ++axis) {
                 const double d = axis == 0 ? op.gridDistanceX() : op.gridDistanceY();
                 const double length = axis == 0 ? op.area().box().sizeX() : op.area().box().sizeY();
                 const double k = std::round(3.0 / d);
                 double m = std::ceil((length + 3.0) / d);
                 if (int(std::lround(m + k - 1)) % 4 == 0)
                     m += 1.0;
                 start[axis] = k * d - d / 2;
                 end[axis] = m * d - length - d / 2;
             }
             op.setBorders(3, start[0], start[1], end[0], end[1]);
             op.updateBorderAlignment();
             ASSERT_FALSE(op.borderShiftsNeeded());
         }},
        {"radial rays", RadialCounterClockwise, 0, hemisphere, radialRays},
        {"circular rings", CircularInsideOut, 0, hemisphere, circularRings},
        {"waterline levels", WaterlineTopDown, 2, hemisphere, waterlineLevels},
        {"waterline islands", WaterlineTopDown, 2, twoHemispheres, waterlineIslands},
        {"contour nesting", ContourOnly, 2, walledPocket, contourNesting},
        {"engagement feed", ParallelX, 0, hemisphere, engagementFeed,
         [](Operation& op) {
             op.setUseRoughingLayers(true);
             op.setRoughingLayerMethod(1, 3.0);
             op.setHighChipLoadRate(50);
         }},
        {"full feed", ParallelX, 0, hemisphere, engagementFeed,
         [](Operation& op) {
             op.setUseRoughingLayers(true);
             op.setRoughingLayerMethod(1, 3.0);
             op.setHighChipLoadRate(100);
         }},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(c.mesh(), c.strategy, c.direction);
        ASSERT_NE(run.op, nullptr);
        if (c.configure)
            c.configure(*run.op);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        c.check(*run.op);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// Cancels from the first report past the given percentage on: the strategy traces the grids
// from 85 to 90 percent and reports its end from 90 on.
struct CancelPast : test::FakeProgress {
    explicit CancelPast(int percent) : past(percent) {}
    bool setPercentage(int percent) override
    {
        cancel = cancel || percent > past;
        return FakeProgress::setPercentage(percent);
    }
    int past;
};

// A cancel while the strategy traces the grids, or after it has traced them, answers 1 and leaves
// no movements and nothing marked calculated; the next calculate makes the whole toolpath.
TEST_F(OperationPatterns, ACancelInTheStrategyLeavesNoPartialToolpath)
{
    const std::pair<StrategyType, int> strategies[] = {
        {ParallelX, 0},       {CrosswiseXY, 0},     {BlockOutsideIn, 0},   {CircularOutsideIn, 0},
        {RadialClockwise, 0}, {OffsetOutsideIn, 2}, {WaterlineTopDown, 2}, {ContourOnly, 2},
    };
    for (const auto& [strategy, direction] : strategies) {
        SCOPED_TRACE(int(strategy));
        test::MeshOperation whole(test::MeshFixture::hemisphereFacets(), strategy, direction);
        ASSERT_NE(whole.op, nullptr);
        test::FakeProgress counting;
        ASSERT_EQ(whole.op->calculate(&counting, false), TypeRoot::kDone);
        const int movements = whole.op->toolpathMovementCount();
        ASSERT_GT(movements, 10);

        // While the strategy traces, and at its last reports once it has traced everything.
        for (int past : {85, 89}) {
            SCOPED_TRACE(past);
            test::MeshOperation run(test::MeshFixture::hemisphereFacets(), strategy, direction);
            CancelPast cancelling(past);
            EXPECT_EQ(run.op->calculate(&cancelling, false), TypeRoot::kCancelled);
            EXPECT_EQ(run.op->toolpathMovementCount(), 0);
            EXPECT_FALSE(run.op->isToolpathCalculated(false));

            test::FakeProgress again;
            EXPECT_EQ(run.op->calculate(&again, false), TypeRoot::kDone);
            EXPECT_EQ(run.op->toolpathMovementCount(), movements);
        }
    }
}

} // namespace
} // namespace kelvora::toolpath
