// A tilted tool's rows run out of the block: along Y past its sides, where the tool rolls off
// the edge and steps down to the floor, and in X to the band that keeps the tip over the area,
// which the turned block's corner crosses at a slant. Where a row's last node lies beyond the
// band, the cut is clipped onto the band's limit: it must stay on its own grid line there and
// never come down below a node's own height. A ball, a flat and a bull-nose end, the strategies
// a tilted grid is traced with (crosswise, whose rows along X and Y are the parallel ones, and
// block; any other becomes crosswise) and three tilts, on the slotted plate and a random plate
// openscad drew from a seed (slots that run out of the block's sides), stay within 0.005 mm of
// the exact drop-cutter in the tool's frame, at the nodes and between them.

#include "operation_fixture.h"
#include "rotary_checks.h"
#include "toolpath_checks.h"

#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/drop_cutter_oracle.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora::toolpath {
namespace {

class TiltedGridEdgesTest : public ::testing::Test {
protected:
    TiltedGridEdgesTest() { test::installStrategies(); }
    ~TiltedGridEdgesTest() override { test::removeStrategies(); }
};

Cutter bullNose()
{
    Cutter c(CutterType::BallNoseFlatTip, 6.0);
    c.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6.0, 2.0, 0.0);
    return c;
}

// One run at a node a millimetre apart each way, checked in the tool's frame.
void expectAboveTheExactDrop(const std::vector<Facet>& mesh, const Cutter& cutter, StrategyType strategy,
                             double degrees)
{
    test::TiltedRun run(mesh, strategy, 0, degrees, cutter);
    ASSERT_NE(run.op, nullptr);
    Operation& op = *run.op;
    ASSERT_TRUE(op.isTiltAngleActive());
    ASSERT_TRUE(op.setToolpathStepsizeDistance(1.0, 1.0));
    test::FakeProgress progress;
    ASSERT_EQ(op.calculate(&progress, false), TypeRoot::kDone);
    const test::GougeReport r = run.gougesInToolFrame();
    EXPECT_GT(r.cuttingMoves, 100);
    EXPECT_LE(r.worstAtEnds, kGougeTol);
    EXPECT_LE(r.worstAlongMoves, kGougeTol);
    EXPECT_LE(r.worstLinks, kGougeTol) << "deepest at " << r.deepestX << " " << r.deepestY << " " << r.deepestZ;
}

// Before the clip kept to the row's grid line, a ball's and a bull nose's rows leaving the
// slotted plate's Y sides at 45 and 60 degrees slid up the slanted limit across ten rows of the
// grid and went 0.08 to 1.4 mm into the block's corner; a flat end's rows along Y, climbing out
// of a slot next to the far X side, were brought down onto the far limit, 0.18 to 0.53 mm under
// their last node (0.28 mm on the random plate).
TEST_F(TiltedGridEdgesTest, RowsClippedToTheBandStayAboveTheExactDrop)
{
    struct Plate {
        const char* path;
        bool block; // the block strategy too: the random plate runs crosswise only, to keep it short
    };
    const Plate plates[] = {{"toolpath/strategies/data/sweep/slots.stl", true}, {"nc/data/plates/plate_7.stl", false}};
    const Cutter cutters[] = {Cutter(CutterType::BallNose, 6.0), Cutter(CutterType::Flat, 6.0), bullNose()};
    const char* const cutterNames[] = {"ball", "flat", "bull nose"};
    for (const Plate& plate : plates) {
        const std::vector<Facet> mesh = test::MeshFixture::dataFacets(plate.path);
        ASSERT_GT(mesh.size(), 10u) << plate.path;
        for (std::size_t k = 0; k < std::size(cutters); ++k)
            // crosswise traces rows along X and along Y, block both ways round
            for (const StrategyType strategy : {CrosswiseXY, BlockOutsideIn})
                for (const double degrees : {30.0, 45.0, 60.0}) {
                    if (strategy == BlockOutsideIn && !plate.block)
                        continue;
                    SCOPED_TRACE(std::string(plate.path) + ", " + cutterNames[k] + ", strategy "
                                 + std::to_string(int(strategy)) + ", " + std::to_string(degrees) + " degrees");
                    expectAboveTheExactDrop(mesh, cutters[k], strategy, degrees);
                }
    }
}

} // namespace
} // namespace kelvora::toolpath
