// Settings a user changes outside the operation's strategy page reach the toolpath through an
// operation's calculation: the engine's "NeverStayLow" of the user's "Custom" group, the machine's
// strip of curved movements, the contour strategy's "ignore enclosed contours", and the cutter's
// shape as the strategy reads it.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "toolpath_checks.h"

#include "foundation/settings/user_settings.h"
#include "grid/cutter_zgrid.h"
#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/grid3d/type_base_square_grid.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kelvora::toolpath {
namespace {

class OperationSettingsTest : public ::testing::Test {
protected:
    OperationSettingsTest() { test::installStrategies(); }
    ~OperationSettingsTest() override
    {
        UserCustomSettings().remove(QStringLiteral("NeverStayLow"));
        UserCustomSettings().remove(QStringLiteral("NumReducedInitialPaths"));
        test::removeStrategies();
    }

    static const std::vector<TCMovementBaseData>& moves(const Operation& op)
    {
        return op.toolpathRoot()->movements().movements();
    }
};

// Each run of non-cutting movements between two cuts: the highest Z it reaches.
std::vector<double> linkPeaks(const std::vector<TCMovementBaseData>& moves)
{
    std::vector<double> peaks;
    bool afterCut = false, inLink = false;
    double peak = -1e300;
    for (const TCMovementBaseData& m : moves) {
        if (isCut(m)) {
            if (inLink && afterCut)
                peaks.push_back(peak);
            afterCut = true;
            inLink = false;
            peak = -1e300;
        } else {
            inLink = true;
            peak = std::max(peak, m.z());
        }
    }
    return peaks;
}

// "NeverStayLow": even with the operation's "always stay low" every link between two lines
// rises to the free movement height; without it some stay low.
TEST_F(OperationSettingsTest, NeverStayLowLiftsEveryLinkBetweenChains)
{
    for (const bool never : {false, true}) {
        SCOPED_TRACE(never ? "never stay low" : "default");
        UserCustomSettings().setValue(QStringLiteral("NeverStayLow"), never);
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), ParallelX, 1);
        ASSERT_NE(run.op, nullptr);
        run.op->setAlwaysStayLow(true);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const std::vector<double> peaks = linkPeaks(moves(*run.op));
        ASSERT_GT(peaks.size(), 5u);
        const double free = run.op->freeMovementZ();
        int low = 0;
        for (double p : peaks)
            low += p < free - 1e-6 ? 1 : 0;
        if (never)
            EXPECT_EQ(low, 0);
        else
            EXPECT_GT(low, 0);
    }
}

// The machine's "OptimizeCurvesAtConstantZ" strips the ring points of circular paths where
// they run flat; switched off, every ring point stays. Both stay above the exact drop-cutter.
TEST_F(OperationSettingsTest, MachineStripOfFlatRingPointsFollowsItsSetting)
{
    std::size_t counts[2] = {0, 0};
    std::unique_ptr<test::MeshFixture> oracle;
    for (const bool strip : {false, true}) {
        SCOPED_TRACE(strip ? "strip" : "keep");
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), CircularOutsideIn, 0);
        ASSERT_NE(run.op, nullptr);
        run.machine.setOptimizeCurvesAtConstantZ(strip);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        counts[strip] = moves(*run.op).size();
        if (!oracle)
            oracle = std::make_unique<test::MeshFixture>(run.placedMesh(), 30.0, 30.0, 20.0);
        const test::GougeReport r = oracle->checkGouges(run.op->toolpathRoot()->movements());
        EXPECT_GT(r.cuttingMoves, 10);
        EXPECT_LE(r.deepest, kGougeTol);
    }
    EXPECT_LT(counts[1], counts[0]);
}

// "Ignore enclosed contours": the contour strategy leaves out the floor walled in by the model
// (the pocket inside the square wall round the post) and keeps the contour outside the wall.
TEST_F(OperationSettingsTest, ContourIgnoresTheFloorEnclosedByTheModel)
{
    for (const bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignore enclosed" : "all contours");
        test::MeshOperation run(test::MeshFixture::walledPocketFacets(), ContourOnly, 2);
        ASSERT_NE(run.op, nullptr);
        run.op->setContourOnlyIgnoreEnclosed(ignore);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        // the wall's inside spans 5 to 25 in X and Y, its outside 3 to 27
        int inside = 0, outside = 0;
        for (const TCMovementBaseData& m : moves(*run.op)) {
            if (!isCut(m))
                continue;
            const bool in = m.x() > 5.0 && m.x() < 25.0 && m.y() > 5.0 && m.y() < 25.0;
            const bool out = m.x() < 3.0 || m.x() > 27.0 || m.y() < 3.0 || m.y() > 27.0;
            inside += in ? 1 : 0;
            outside += out ? 1 : 0;
        }
        EXPECT_GT(outside, 0);
        if (ignore)
            EXPECT_EQ(inside, 0);
        else
            EXPECT_GT(inside, 0);
    }
}

// The cutter's shape reaches the grid strategy with the operation's calculation: the width its tip
// cuts flat (the stay-low links' distances), the rows of its grid (the feed probe's hit limit
// changes at 34 rows) and the step from the grid's centre cell to its diagonal neighbour (the
// ramps' margin over machined cells).
TEST_F(OperationSettingsTest, CutterShapeReachesTheGridStrategy)
{
    Cutter vBit(CutterType::ConicalVBit, 6.0);
    vBit.setTypeAndDimensions(CutterType::ConicalVBit, 6.0, 0.0, 45.0);
    Cutter flatTip(CutterType::ConicalFlatTip, 6.0);
    flatTip.setTypeAndDimensions(CutterType::ConicalFlatTip, 6.0, 2.0, 30.0);
    struct Case {
        const char* name;
        const Cutter& cutter;
        double flatWidth; // mm, from the cutter's settings
        bool manyRows;    // wider than 34 cells of the 0.25 mm grid
        bool flatCentre;  // the tip is flat across the centre cell and its neighbours
    };
    const Cutter flat10(CutterType::Flat, 10.0), ball6(CutterType::BallNose, 6.0);
    const Case cases[] = {
        {"flat 10", flat10, 10.0, true, true},
        {"ball 6", ball6, 6.0, false, false},
        {"v-bit", vBit, 0.0, false, false},
        {"conical, 2 mm flat tip", flatTip, 2.0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MeshOperation run(test::MeshFixture::hemisphereFacets(), ParallelX, 0, 0.0, c.cutter);
        ASSERT_NE(run.op, nullptr);
        test::FakeProgress progress;
        ASSERT_EQ(run.op->calculate(&progress, false), TypeRoot::kDone);
        const auto* state = dynamic_cast<const GridStrategyState*>(run.op->toolpathRoot());
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->inputs(), nullptr);
        const GridStrategyInputs& in = *state->inputs();
        EXPECT_NEAR(in.pipeline.cutterFlatWidth, c.flatWidth, 1e-9);
        const CutterZGrid& shape = *run.op->cutterZGrid();
        EXPECT_EQ(in.grid.cutterGridRows, shape.getNumRows());
        EXPECT_EQ(in.grid.cutterGridRows >= 34, c.manyRows) << in.grid.cutterGridRows;
        const int row = shape.getNumRows() / 2, column = shape.getNumColumns() / 2;
        EXPECT_DOUBLE_EQ(in.grid.cutterCentreStep, shape.get(row, column) - shape.get(row - 1, column - 1));
        if (c.flatCentre)
            EXPECT_NEAR(in.grid.cutterCentreStep, 0.0, 1e-9);
        else
            EXPECT_GT(in.grid.cutterCentreStep, 1e-3);
    }
}

} // namespace
} // namespace kelvora::toolpath
