// Between the nodes of a rotary grid the machine moves X, A and Z together, and the drop of the
// cutter's end bends, kinks or peaks where it rolls over a thin ring's edge or a bar's corner
// round the axis. At a coarse grid, every cutter (ball, bull nose, flat end, cones, these with a
// roughing skin too) and every strategy that turns round the axis (lines round it, the helix,
// block and offset) stays within 0.005 mm of the exact drop-cutter on the part turned to each
// sample's angle, at the nodes and between them.

#include "cutter_shapes.h"
#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

class RotaryBetweenNodesTest : public ::testing::Test {
protected:
    RotaryBetweenNodesTest() { test::installStrategies(); }
    ~RotaryBetweenNodesTest() override { test::removeStrategies(); }
};

// The collared bar with two thin rings round it (0.5 mm along X, standing 2 mm proud).
std::vector<Facet> barWithThinRings()
{
    std::vector<Facet> mesh = test::collaredBar();
    for (const double x : {7.31, 31.13}) {
        const std::vector<Facet> ring = test::boxFacets(Box3D::fromValues(x, -10, -10, x + 0.5, 12, 14));
        mesh.insert(mesh.end(), ring.begin(), ring.end());
    }
    return mesh;
}

TEST_F(RotaryBetweenNodesTest, EveryCutterAndStrategyStaysOnTheExactDropBetweenNodes)
{
    struct Way {
        const char* name;
        StrategyType strategy;
        int direction;
        bool helix;
    };
    // Lines along the axis cut in one plane of the turned part, as a flat grid's rows do (the
    // ball's bends test takes them); these also turn round it.
    const Way ways[] = {
        {"lines round the axis", ParallelY, 1, false},
        {"helix", ParallelY, 2, true},
        {"block", BlockOutsideIn, 0, false},
        {"offset", OffsetInsideOut, 0, false},
    };
    // Without the drop between the nodes: the ball 0.021 (block) and 0.058 mm (offset) under, the
    // bull nose and the flat end 0.0065 round the axis and 0.015 (offset), the V-bit 0.19 (offset),
    // the ball-tipped cone 0.0062 round the axis and 0.088 (offset).
    struct Row {
        test::CutterShape shape;
        double skin; // mm, the roughing skin
    };
    std::vector<Row> rows;
    for (const test::CutterShape& shape : test::kCutterShapes)
        rows.push_back({shape, 0.0});
    // the cones with a roughing skin, the V-bit and the ball tip
    for (const test::CutterShape& shape : test::kCutterShapes)
        if (shape.type == CutterType::ConicalVBit || shape.type == CutterType::ConicalBallTip)
            rows.push_back({shape, 0.5});
    const std::vector<Facet> mesh = barWithThinRings();
    for (const Row& row : rows)
        for (const Way& way : ways) {
            const test::CutterShape& shape = row.shape;
            SCOPED_TRACE(std::string(shape.name) + ", skin " + std::to_string(row.skin) + ", " + way.name);
            Cutter cutter = test::shapedCutter(shape, 6.0);
            test::RotaryRun run(mesh, way.strategy, way.direction);
            ASSERT_NE(run.op, nullptr);
            run.op->setCutter(&cutter, false);
            run.op->setRoughingSkin(row.skin);
            // round stock, a radius about the axis
            MaterialBlock block = run.part->materialBlock();
            block.setCylinderKind(1, false);
            run.part->setMaterialBlock(block, true);
            Operation& op = *run.op;
            op.setUseHelixRotation(way.helix);
            ASSERT_TRUE(op.setToolpathStepsizeDistance(1.5, 1.5));

            test::FakeProgress progress;
            ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
            test::OracleCutter exact = test::OracleCutter::fromCutter(cutter);
            std::vector<TCMovementBaseData> moves = run.moves();
            if (row.skin > 0.0) {
                // A cone grown by a skin is its offset all round: a ball of the skin's radius
                // rolled over its point or round its ball tip, meeting the flank skin cos(half
                // angle) farther out, whose tip lies the skin below the cutter's own.
                const double half = shape.angle * M_PI / 180.0;
                exact = {test::OracleShape::ConeBallTip, 3.0 + row.skin,
                         shape.tipDiameter / 2.0 + row.skin * std::cos(half), shape.angle};
                for (TCMovementBaseData& m : moves)
                    m.setZ(m.z() - row.skin);
            }
            exact.radius -= 1e-6; // a side that only touches a wall does not cut it
            const test::RotaryGouges r = test::checkRotaryGouges(moves, run.placedMesh(), exact);
            EXPECT_GT(r.cuttingMoves, 500);
            EXPECT_LE(r.worstAtEnds, kGougeTol);
            EXPECT_LE(r.worstBetween, kGougeTol) << "at X " << r.worstBetweenX << ", " << r.worstBetweenA << " degrees";
        }
}

} // namespace
} // namespace kelvora::toolpath
