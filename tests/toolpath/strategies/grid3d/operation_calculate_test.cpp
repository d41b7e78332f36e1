// A 3D operation calculated end to end with the registered strategies: the operation fills its
// grids from the part's mesh and the strategy traces them. Every strategy makes movements inside
// the operation's area, and a second calculate changes nothing. The gouge check drops the exact
// cutter on the part's mesh under every movement (cuts, links and lifts) and every 0.1 mm along.

#include "mesh_fixture.h"
#include "operation_fixture.h"
#include "toolpath_checks.h"

#include "model/operation/operation.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/installed_strategies.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kelvora::toolpath {
namespace {

struct CalculateCase {
    const char* name;
    StrategyType strategy;
    int direction;
    double parallelAngle = 0.0; // degrees
};

const CalculateCase kCalculateCases[] = {
    {"parallel X", ParallelX, 0},       {"parallel Y", ParallelY, 2},
    {"crosswise", CrosswiseXY, 0},      {"block", BlockOutsideIn, 0},
    {"circular", CircularOutsideIn, 0}, {"radial", RadialCounterClockwise, 0},
    {"offset", OffsetOutsideIn, 2},     {"waterline", WaterlineTopDown, 2},
    {"contour", ContourOnly, 2},        {"parallel X at 30 degrees", ParallelX, 0, 30.0},
};

class OperationCalculateTest : public ::testing::Test {
protected:
    OperationCalculateTest() { test::installStrategies(); }
    ~OperationCalculateTest() override { test::removeStrategies(); }

    // Each strategy over the mesh; check receives the calculated operation and the exact
    // drop-cutter on the part's mesh as placed in the project.
    void runAll(const std::vector<Facet>& mesh, const std::string& meshName,
                const std::function<void(const std::string&, Operation&, const test::MeshFixture&)>& check,
                const Cutter& cutter = Cutter(CutterType::BallNose, 6.0))
    {
        std::unique_ptr<test::MeshFixture> oracle;
        for (const CalculateCase& c : kCalculateCases) {
            const std::string name = meshName + " " + c.name;
            SCOPED_TRACE(name);
            test::MeshOperation run(mesh, c.strategy, c.direction, c.parallelAngle, cutter);
            Operation* op = run.op;
            ASSERT_NE(op, nullptr);
            ASSERT_EQ(op->isParallelAngleUsed(), c.parallelAngle != 0.0);
            ASSERT_NE(op->toolpathRoot(), nullptr);
            if (!oracle) {
                const Box3D box = run.part->geometrySettings().geometryBox();
                oracle =
                    std::make_unique<test::MeshFixture>(run.placedMesh(), box.sizeX(), box.sizeY(), box.maxZ, cutter);
            }
            test::FakeProgress progress;
            ASSERT_EQ(op->calculate(&progress, false), TypeRoot::kDone);
            check(name, *op, *oracle);
        }
    }
};

// The operation's grids reach the strategy: movements, all inside the area (traced contours and
// polar cells placed in machine coordinates like grid nodes), and nothing is recalculated while
// nothing changed.
void tracesInsideArea(const std::string&, Operation& op, const test::MeshFixture&)
{
    const auto& moves = op.toolpathRoot()->movements().movements();
    ASSERT_GT(moves.size(), 10u);
    Box3D area;
    op.getAreaBox(area);
    int outside = 0;
    for (const auto& m : moves)
        if (m.x() < area.minX - 0.01 || m.x() > area.maxX + 0.01 || m.y() < area.minY - 0.01
            || m.y() > area.maxY + 0.01)
            ++outside;
    EXPECT_EQ(outside, 0);

    const std::size_t count = moves.size();
    test::FakeProgress again;
    EXPECT_EQ(op.calculate(&again, false), TypeRoot::kDone);
    EXPECT_TRUE(again.percents.empty()) << "the second calculate did work again";
    EXPECT_EQ(op.toolpathRoot()->movements().movements().size(), count);
}

void noGouges(const std::string& name, Operation& op, const test::MeshFixture& oracle)
{
    const test::GougeReport r = oracle.checkGouges(op.toolpathRoot()->movements());
    EXPECT_GT(r.cuttingMoves, 10);
    EXPECT_LE(r.worstAtEnds, kGougeTol);
    EXPECT_LE(r.worstAlongMoves, kGougeTol);
    EXPECT_LE(r.worstLinks, kGougeTol);
    ::testing::Test::RecordProperty(name + " worst between", std::to_string(r.worstAlongMoves));
    std::printf("%s: %zu movements, deepest dip at ends %.4f, between %.4f, links %.4f (deepest at %.3f %.3f %.3f)\n",
                name.c_str(), op.toolpathRoot()->movements().movements().size(), r.worstAtEnds, r.worstAlongMoves,
                r.worstLinks, r.deepestX, r.deepestY, r.deepestZ);
}

TEST_F(OperationCalculateTest, EveryStrategyTracesTheOperationGridsInsideTheArea)
{
    runAll(test::MeshFixture::hemisphereFacets(), "hemisphere", tracesInsideArea);
    runAll(test::MeshFixture::reliefFacets(), "relief", tracesInsideArea);
}

// The area reaches a cutter radius beyond the part, so the tool climbs over the plate's edge
// and onto the relief's walls, where the drop height between two grid samples follows the
// ball's arc above the straight cut; the polar grid's cells are long along their ray.
TEST_F(OperationCalculateTest, EveryStrategyStaysAboveTheExactDropCutter)
{
    runAll(test::MeshFixture::hemisphereFacets(), "hemisphere", noGouges);
    runAll(test::MeshFixture::reliefFacets(), "relief", noGouges);
}

// A tip with a flat part stands on a vertical wall's top edge until the edge leaves its disc:
// between two grid samples either side of that point the drop height is a step, and a straight
// cut (or link) from the upper sample to the lower one would run through the edge (up to 4.7 mm
// into the dome's plinth with a flat cutter, without the corner movements). The dome's plinth is vertical
// all round, its edges off the grid's nodes.
TEST_F(OperationCalculateTest, CuttersWithAFlatTipStayAboveTheExactDropCutterAtVerticalWalls)
{
    Cutter flat(CutterType::Flat, 6.0);
    Cutter bullNose(CutterType::BallNose, 6.0);
    bullNose.setTypeAndDimensions(CutterType::BallNoseFlatTip, 6.0, 4.0, 0.0);
    const std::pair<const char*, const Cutter*> cutters[] = {{"flat", &flat}, {"bull-nose", &bullNose}};
    for (const auto& [cutterName, cutter] : cutters)
        runAll(test::MeshFixture::domeFacets(), std::string(cutterName) + " dome", noGouges, *cutter);
}

} // namespace
} // namespace kelvora::toolpath
