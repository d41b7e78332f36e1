// 3D operations on a rotary part and with a tilted tool calculated end to end. On a rotary part
// the operation fills its grid row by row, one row per angle step, and the strategy traces it
// into movements whose Y is the angle; a tilted tool's grid lies in the tool's frame. Every
// movement is checked against the exact drop-cutter on the part turned the same way.

#include "mesh_fixture.h"
#include "operation_fixture.h"

#include "model/placement_fixture.h"

#include "model/operation.h"
#include "model/operation_calculation.h"
#include "model/strategy_factory.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "grid/tilt_transform.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kGougeTol = 0.005;

// A bar along the axis, its sides 12 above, 10 towards +Y and 8 below and towards -Y, with a
// collar 1 mm proud round its middle: a turned or mirrored angle, or an X shifted, shows as a
// dip of a millimetre or more.
std::vector<Facet> collaredBar()
{
    std::vector<Facet> mesh = test::boxFacets(Box3D::fromValues(0, -8, -8, 40, 10, 12));
    const std::vector<Facet> collar = test::boxFacets(Box3D::fromValues(16, -9, -9, 24, 11, 13));
    mesh.insert(mesh.end(), collar.begin(), collar.end());
    return mesh;
}

struct RotaryGouges {
    int cuttingMoves = 0;
    double worstAtEnds = 0.0;
    double worstBetween = 0.0;
    double worstLinks = 0.0;
};

// End points and samples between them (0.25 mm along X, a quarter degree round the axis), the
// tool turned with the axis as the machine interpolates X, A and Z together.
RotaryGouges checkRotaryGouges(const std::vector<TCMovementBaseData>& moves, const std::vector<Facet>& mesh,
                               const test::OracleCutter& cutter)
{
    RotaryGouges r;
    auto below = [&](double x, double a, double z) {
        const std::vector<Facet> turned = test::turnedTo(mesh, a);
        return test::dropCutter(cutter, x, 0.0, turned) - z;
    };
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const auto& b = moves[i];
        const bool cutting = !(b.isRapid() || b.isNonCutting());
        if (cutting)
            ++r.cuttingMoves;
        double& atEnd = cutting ? r.worstAtEnds : r.worstLinks;
        double& between = cutting ? r.worstBetween : r.worstLinks;
        atEnd = std::max(atEnd, below(b.x(), b.y(), b.z()));
        if (i == 0)
            continue;
        const auto& a = moves[i - 1];
        const int n = int(std::ceil(std::max(std::fabs(b.x() - a.x()) / 0.25, std::fabs(b.y() - a.y()) / 0.25)));
        for (int k = 1; k < n; ++k) {
            const double f = double(k) / n;
            between = std::max(between, below(a.x() + f * (b.x() - a.x()), a.y() + f * (b.y() - a.y()),
                                               a.z() + f * (b.z() - a.z())));
        }
    }
    return r;
}

class OperationRotaryTest : public ::testing::Test {
protected:
    OperationRotaryTest() { registerStrategyFactory(); }
    ~OperationRotaryTest() override
    {
        setStrategyFactory({});
        setStrategyInputsSupplier({});
    }
};

// Every square-grid strategy that machines a turned part stays on or above it, and its angles
// cover the area's turn.
TEST_F(OperationRotaryTest, StrategiesStayAboveThePartTurnedToEachMovementsAngle)
{
    struct Case {
        const char* name;
        StrategyType strategy;
        int direction;
    };
    const Case cases[] = {
        {"parallel X", ParallelX, 0},
        {"parallel Y", ParallelY, 1},
        {"crosswise", CrosswiseXY, 0},
        {"block", BlockOutsideIn, 0},
        {"offset", OffsetOutsideIn, 2},
        {"waterline", WaterlineTopDown, 2},
    };
    const std::vector<Facet> mesh = collaredBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(mesh, c.strategy, c.direction);
        ASSERT_NE(run.op, nullptr);
        run.machine.setRotationAxis(true, 0.0);
        run.machine.setRotationAxisExceeds360(true, false);
        run.part->setUseRotationAxis(true, false);
        run.part->updateBoundings(true);
        Operation& op = *run.op;
        ASSERT_TRUE(op.usesRotationAxis());

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = op.toolpathRoot()->movements().movements();
        ASSERT_GT(moves.size(), 10u);
        double minA = 1e9, maxA = -1e9;
        for (const auto& m : moves)
            if (!(m.isRapid() || m.isNonCutting())) {
                minA = std::min(minA, m.y());
                maxA = std::max(maxA, m.y());
            }
        const OperationCalcState& st = op.calculationState();
        EXPECT_NEAR(minA, st.frame.minA, 1e-6);
        EXPECT_GT(maxA, st.frame.minA + 300.0) << "the movements' Y is the angle round the axis";

        const RotaryGouges r = checkRotaryGouges(moves, run.placedMesh(), test::OracleCutter::fromCutter(run.cutter));
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstBetween, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        std::printf("rotary %s: %zu movements, deepest dip at ends %.4f, between %.4f, links %.4f\n", c.name,
                    moves.size(), r.worstAtEnds, r.worstBetween, r.worstLinks);
    }
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// A tool tilted by 30 degrees in XZ: the operation fills its grid with the part turned into the
// tool's frame, and every movement stays on or above the turned part and inside the band the
// tilted area spans.
TEST_F(OperationRotaryTest, TiltedToolStaysAboveThePartInItsFrameAndOverTheArea)
{
    const StrategyType strategies[] = {ParallelX, ParallelY, BlockOutsideIn};
    for (StrategyType strategy : strategies) {
        SCOPED_TRACE(int(strategy));
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), strategy, 0);
        ASSERT_NE(run.op, nullptr);
        run.machine.set5thAxis(true, false, 0.0);
        run.part->setUseTiltOption(true);
        Operation& op = *run.op;
        op.setAxisTiltAngle(30.0);
        ASSERT_TRUE(op.isTiltAngleActive());

        test::FakeProgress progress;
        ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
        const auto& moves = op.toolpathRoot()->movements().movements();
        ASSERT_GT(moves.size(), 10u);

        const ToolTiltTransform& tilt = op.tiltTransform();
        std::vector<Facet> turned = run.placedMesh();
        for (Facet& f : turned)
            tilt.rotateFacet(f);
        const Box3D box = run.part->geometrySettings().geometryBox();
        test::MeshFixture oracle(turned, box.sizeX(), box.sizeY(), box.maxZ + 20.0);
        const test::GougeReport r = oracle.checkGouges(op.toolpathRoot()->movements());
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.worstAtEnds, kGougeTol);
        EXPECT_LE(r.worstAlongMoves, kGougeTol);
        EXPECT_LE(r.worstLinks, kGougeTol);
        std::printf("tilted %d: %zu movements, deepest dip at ends %.4f, between %.4f, links %.4f\n", int(strategy),
                    moves.size(), r.worstAtEnds, r.worstAlongMoves, r.worstLinks);

        // The band the tilted area spans: v = (x - originX) + z * zFactor between low and high.
        const auto* tiltable = dynamic_cast<const TypeBaseSquareGridTiltable*>(op.toolpathRoot());
        ASSERT_NE(tiltable, nullptr);
        const TiltBand& band = tiltable->tiltBand();
        ASSERT_LT(band.low, band.high);
        int outside = 0;
        for (const auto& m : moves) {
            const double v = m.x() - band.originX + m.z() * band.zFactor;
            if (!(m.isRapid() || m.isNonCutting()) && (v < band.low - 1e-3 || v > band.high + 1e-3))
                ++outside;
        }
        EXPECT_EQ(outside, 0) << "cuts outside the tilted area's band";
    }
}

} // namespace
} // namespace kelvora::toolpath
