// The contour strategy and the helix of a continuous rotation on a rotary part, calculated end
// to end through the operation and checked against the exact drop-cutter on the part turned to
// each movement's angle.

#include "operation_fixture.h"
#include "rotary_checks.h"

#include "model/material_block.h"
#include "model/operation.h"
#include "model/operation_calculation.h"
#include "model/strategy_factory.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kGougeTol = 0.005;

using Moves = std::vector<TCMovementBaseData>;

bool isCut(const TCMovementBaseData& m)
{
    return !(m.isRapid() || m.isNonCutting());
}

// Runs of cutting movements that follow each other without a lift.
std::vector<Moves> cuttingRuns(const Moves& moves)
{
    std::vector<Moves> runs;
    bool open = false;
    for (const auto& m : moves) {
        if (!isCut(m)) {
            open = false;
            continue;
        }
        if (!open)
            runs.emplace_back();
        runs.back().push_back(m);
        open = true;
    }
    return runs;
}

// A part on a machine whose A axis turns on past 360 degrees.
struct RotaryRun : test::MeshOperation {
    RotaryRun(const std::vector<Facet>& mesh, StrategyType strategy, int direction)
        : MeshOperation(mesh, strategy, direction)
    {
        machine.setRotationAxis(true, 0.0);
        machine.setRotationAxisExceeds360(true, false);
        part->setUseRotationAxis(true, false);
        part->updateBoundings(true);
    }
    const Moves& moves() const { return op->toolpathRoot()->movements().movements(); }
};

class RotaryContourHelixTest : public ::testing::Test {
protected:
    RotaryContourHelixTest() { registerStrategyFactory(); }
    ~RotaryContourHelixTest() override
    {
        setStrategyFactory({});
        setStrategyInputsSupplier({});
    }
};

// Beside the ends of a bar in a longer block the tool reaches down to the axis: the contour
// runs one full turn round each end, at the axis height, just clear of the end face, and climb
// and conventional milling turn each ring the other way.
TEST_F(RotaryContourHelixTest, ContourRingsEachEndOfTheBarWhereTheToolReachesTheAxis)
{
    for (const int direction : {2, 1}) {
        SCOPED_TRACE(direction);
        RotaryRun run(test::collaredBar(), ContourOnly, direction);
        MaterialBlock block = run.part->materialBlock();
        Box3D box = block.box();
        box.minX = -10.0;
        box.maxX = 50.0;
        block.setCustom(true, box, block.minR(), block.maxR());
        run.part->setMaterialBlock(block, true);

        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const std::vector<Moves> rings = cuttingRuns(run.moves());
        ASSERT_EQ(rings.size(), 2u);
        const double radius = run.ball.getBallRadius();
        int senseBefore = 0, senseAfter = 0; // the rings before and after the bar
        for (const Moves& ring : rings) {
            double minA = 1e9, maxA = -1e9;
            for (const auto& m : ring) {
                EXPECT_NEAR(m.x(), ring.front().x(), 1e-6) << "a ring keeps its X";
                EXPECT_NEAR(m.z(), 0.0, 1e-6) << "at the axis";
                minA = std::min(minA, m.y());
                maxA = std::max(maxA, m.y());
            }
            EXPECT_NEAR(minA, 0.0, 1e-6);
            EXPECT_NEAR(maxA, 360.0, 1e-6);
            // just beside an end face: no more than one grid cell off the ball's reach
            const double x = ring.front().x();
            const double gap = x < 20.0 ? -radius - x : x - (40.0 + radius);
            EXPECT_GE(gap, 0.0);
            EXPECT_LE(gap, 0.25 + 1e-6);
            (x < 20.0 ? senseBefore : senseAfter) = ring.back().y() > ring.front().y() ? 1 : -1;
        }
        EXPECT_EQ(senseBefore, direction == 2 ? 1 : -1);
        EXPECT_EQ(senseAfter, -senseBefore) << "the two ends are mirror images";

        const test::RotaryGouges r = test::checkRotaryGouges(run.moves(), run.placedMesh(),
                                                             test::OracleCutter::fromCutter(run.ball));
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
    }
}

} // namespace
} // namespace kelvora::toolpath
