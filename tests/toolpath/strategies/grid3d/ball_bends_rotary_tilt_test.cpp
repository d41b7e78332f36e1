// A ball's drop height bends down sharply where it rolls over a thin wall's top or a bar's edge,
// and a straight cut between two grid nodes there passes under it. On a rotary part (lines along
// the axis and round it, and the helix of a continuous rotation) and with a tilted tool, at a
// grid as coarse as the default one, every cut sampled every 0.1 mm stays within 0.005 mm of
// the exact drop-cutter; a tilted tool's cuts at coarser grids and steeper tilts too.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "model/placement_fixture.h"

#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

// Node spacing along and across the lines, mm: that of the default grid for a 6 mm cutter.
constexpr double kStep = 0.667;

class BallBendsTest : public ::testing::Test {
protected:
    BallBendsTest() { test::installStrategies(); }
    ~BallBendsTest() override { test::removeStrategies(); }
};

// The collared bar with two thin rings round it (0.5 mm along X, standing 2 mm proud): the
// ball rolls over the rings' edges along X, and over the bar's and the collar's edges round it.
std::vector<Facet> ringedBar()
{
    std::vector<Facet> mesh = test::collaredBar();
    for (const double x : {7.31, 31.13}) {
        const std::vector<Facet> ring = test::boxFacets(Box3D::fromValues(x, -10, -10, x + 0.5, 12, 14));
        mesh.insert(mesh.end(), ring.begin(), ring.end());
    }
    return mesh;
}

TEST_F(BallBendsTest, RotaryCutsAndTheHelixStayOnTheBendsBetweenNodes)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
        bool helix;
    };
    const Case cases[] = {
        {"lines along the axis", ParallelX, 0, false},
        {"lines round the axis", ParallelY, 1, false},
        {"helix", ParallelY, 2, true},
    };
    const std::vector<Facet> mesh = ringedBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RotaryRun run(mesh, c.strategy, c.direction);
        ASSERT_NE(run.op, nullptr);
        // round stock, a radius about the axis
        MaterialBlock block = run.part->materialBlock();
        block.setCylinderKind(1, false);
        run.part->setMaterialBlock(block, true);
        ASSERT_TRUE(run.part->materialBlock().isRadiusCylinder());
        Operation& op = *run.op;
        op.setUseHelixRotation(c.helix);
        ASSERT_TRUE(op.setToolpathStepsizeDistance(kStep, kStep));
        ASSERT_EQ(op.useHelixRotation(), c.helix);

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = run.moves();
        // 0.1 mm along X, 0.1 degrees round the axis (under 0.1 mm of arc within 57 mm of it)
        const test::RotaryGouges r =
            test::checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter), 0.1, 0.1);
        EXPECT_GT(r.cuttingMoves, 100);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol) << "at X " << r.worstBetweenX << ", " << r.worstBetweenA << " degrees";
        std::printf("[ bends    ] rotary %s: %d cuts, deepest at ends %.4f, between %.4f mm\n", c.name, r.cuttingMoves,
                    r.worstAtEnds, r.worstBetween);
    }
}

TEST_F(BallBendsTest, TiltedToolCutsStayOnTheBendsBetweenNodes)
{
    struct Case {
        const char* mesh; // of the sweep's fixtures
        StrategyType strategy;
        double degrees; // the tool's tilt
        double step;    // mm between the lines and along them
    };
    // Without the drop along the tool's axis between the nodes the last four went 0.006 to
    // 0.015 mm under the edges.
    const Case cases[] = {
        {"walls", ParallelX, 30.0, kStep}, {"walls", ParallelY, 30.0, kStep}, {"walls", ParallelX, 30.0, 1.0},
        {"slots", ParallelX, 30.0, kStep}, {"slots", ParallelX, 45.0, 1.0},   {"bosses", ParallelX, 15.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + ", " + std::to_string(int(c.strategy)) + ", " + std::to_string(c.degrees)
                     + " degrees, " + std::to_string(c.step) + " mm");
        const std::vector<Facet> mesh =
            test::MeshFixture::dataFacets(std::string("toolpath/strategies/data/sweep/") + c.mesh + ".stl");
        ASSERT_GT(mesh.size(), 10u);
        test::TiltedRun run(mesh, c.strategy, 0, c.degrees);
        ASSERT_NE(run.op, nullptr);
        Operation& op = *run.op;
        ASSERT_TRUE(op.isTiltAngleActive());
        ASSERT_TRUE(op.setToolpathStepsizeDistance(c.step, c.step));

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const test::GougeReport r = run.gougesInToolFrame();
        EXPECT_GT(r.cuttingMoves, 100);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstAlongMoves, kGougeTol) << "at " << r.deepestX << " " << r.deepestY << " " << r.deepestZ;
    }
}

} // namespace
} // namespace kelvora::toolpath
