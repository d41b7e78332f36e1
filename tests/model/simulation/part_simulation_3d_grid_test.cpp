// The rotary part's voxel volume: a pass that carves a ring and exports a closed mesh (checked
// by admesh when installed), an empty or unset volume, quarter turns cutting their own sector, a
// linear move along the axis and a wrap to the full turn the output can write.

#include "model/simulation/part_simulation_3d_grid.h"

#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "drivers/post_processor_settings.h"
#include "model/simulation/export_grid.h"
#include "model/simulation/part_simulation_fixture.h"
#include "support/fake_progress.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// admesh's report, or empty when it is not installed.
std::string admeshReport(const std::string& path)
{
    const std::string command = "admesh '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return {};
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    pclose(pipe);
    return out;
}

int reportNumber(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return -1;
    std::size_t p = report.find(':', at);
    return p == std::string::npos ? -1 : std::atoi(report.c_str() + p + 1);
}

TEST_F(RotarySimulationTest, OneRotaryPassCarvesARingAndExportsAClosedMesh)
{
    ASSERT_TRUE(part->useRotationAxis());
    OperationBase* op = part->addOperation(OperationBase::kGeometry, drivers.ball);
    // One turn at x = 25 with the tip 15 mm from the axis.
    std::vector<toolpath::TCMovementBaseData> moves;
    for (int a = 0; a <= 360; a += 5)
        moves.emplace_back(25, a, 15.0);
    simulateAlone(op, moves);
    ASSERT_FALSE(part->simulation3DGrid().isEmpty());
    const double r = part->materialBlock().topZ();
    for (double angle : {0.0, 90.0, 200.0, 300.0}) {
        const double s = std::sin(angle * M_PI / 180);
        const double c = std::cos(angle * M_PI / 180);
        const double ring = (15 + r) / 2;
        EXPECT_FALSE(materialAt(25, s * ring, c * ring)) << angle; // in the ring: cut
        EXPECT_TRUE(materialAt(15, s * ring, c * ring)) << angle;  // beside the ring
        EXPECT_TRUE(materialAt(25, s * 10, c * 10)) << angle;      // below the tip
    }

    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_stl") + "/ring.stl";
    exporter.setFileName(path);
    ASSERT_EQ(exporter.exportGeometry(nullptr, 2), ExportGrid::Written);
    const std::string report = admeshReport(path);
    if (report.find("Number of facets") == std::string::npos)
        GTEST_SKIP() << "admesh is not installed";
    EXPECT_GT(reportNumber(report, "Number of facets"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Degenerate facets"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Edges fixed"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Facets removed"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Facets added"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Backwards edges"), 0) << report;
    EXPECT_EQ(reportNumber(report, "Normals fixed"), 0) << report;
}

TEST_F(RotarySimulationTest, EmptyListGivesLargeVoxelsAndAnUnsetVolumeIsGuarded)
{
    // Nothing set up yet: no volume, no mesh, no export, and no crash.
    PartSimulation3DGrid& grid = part->simulation3DGrid();
    EXPECT_EQ(grid.calculate(nullptr, 0, 100), GridResult::Done);
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_TRUE(part->triangulate(nullptr));
    EXPECT_EQ(part->simulationMesh(), nullptr);
    ExportGrid exporter(part);
    exporter.setFileName(test::makeTempDir("simulation_voxel_empty") + "/none.stl");
    EXPECT_EQ(exporter.exportGeometry(nullptr, 2), ExportGrid::NoGrid);
    EXPECT_EQ(part->simulationMemoryEstimate() > 0, true);

    // With an empty list a radius cylinder keeps its cross-section and is carved; two slices.
    test::FakeProgress progress;
    ASSERT_EQ(part->updateSimulation(&progress), 0);
    EXPECT_EQ(grid.getNumSlices(), 2);
    EXPECT_GT(grid.getNumRows(), 3);
    EXPECT_FALSE(grid.get(0, 0, 0)); // the corner lies outside the cylinder
    EXPECT_TRUE(grid.get(0, grid.getNumRows() / 2, grid.getNumColumns() / 2));
}

TEST_F(RotarySimulationTest, QuarterTurnPassesCutOnlyTheirOwnSector)
{
    // Every quarter tests another mirroring of the cutter shapes.
    for (int quarter = 0; quarter < 4; ++quarter) {
        SCOPED_TRACE(quarter);
        part->resetSimulation(true);
        OperationBase* op = part->addOperation(OperationBase::kGeometry, drivers.ball);
        auto root = std::make_unique<HandRoot>();
        for (int a = 0; a <= 90; a += 2)
            root->movements().movements().emplace_back(25, quarter * 90 + a, 15.0);
        root->setCalculated();
        op->setToolpathRoot(std::move(root));
        part->setSimulatedOperations({op});
        ASSERT_EQ(part->updateSimulation(nullptr), 0);
        const PartSimulation3DGrid& grid = part->simulation3DGrid();
        const double ring = (15 + part->materialBlock().topZ()) / 2;
        auto materialAt = [&](double angle) {
            const Point3D o = grid.displayOffset();
            const double s = std::sin(angle * M_PI / 180);
            const double c = std::cos(angle * M_PI / 180);
            return grid.get(int(std::lround((25 + o.x) / grid.dx())), int(std::lround((s * ring + o.y) / grid.dy())),
                            int(std::lround((c * ring + o.z) / grid.dz())));
        };
        EXPECT_FALSE(materialAt(quarter * 90 + 45));
        EXPECT_TRUE(materialAt(quarter * 90 + 45 + 180));
        EXPECT_TRUE(materialAt(quarter * 90 + 45 + 90));
        part->removeOperation(op, false);
    }
}

TEST_F(RotarySimulationTest, LinearMoveAlongXClearsTheWholeSweptShape)
{
    // At angle 0 the tool stands above the axis: a groove along X on top of the cylinder,
    // walked with unit steps that clear only the shape's leading face.
    OperationBase* op = part->addOperation(OperationBase::kGeometry, drivers.ball);
    auto root = std::make_unique<HandRoot>();
    root->movements().movements().emplace_back(15, 0.0, 15.0);
    root->movements().movements().emplace_back(35, 0.0, 15.0);
    root->setCalculated();
    op->setToolpathRoot(std::move(root));
    part->setSimulatedOperations({op});
    ASSERT_EQ(part->updateSimulation(nullptr), 0);
    const PartSimulation3DGrid& grid = part->simulation3DGrid();
    const Point3D o = grid.displayOffset();
    auto materialAt = [&](double x, double y, double z) {
        return grid.get(int(std::lround((x + o.x) / grid.dx())), int(std::lround((y + o.y) / grid.dy())),
                        int(std::lround((z + o.z) / grid.dz())));
    };
    for (double x : {20.0, 25.0, 30.0}) {
        SCOPED_TRACE(x);
        for (double y : {-2.0, 0.0, 2.0})
            EXPECT_FALSE(materialAt(x, y, 19.0)) << y; // above the ball: cut
        EXPECT_TRUE(materialAt(x, 0.0, 12.0));         // below the tip
        EXPECT_TRUE(materialAt(x, 6.0, 19.0));         // beside the groove
        EXPECT_TRUE(materialAt(x, 0.0, -19.0));        // the far side of the axis
    }
    EXPECT_TRUE(materialAt(10.5, 0.0, 19.0)); // before the start, beyond the cutter
}

TEST_F(RotarySimulationTest, WrapMoveToTheFullTurnTheOutputCanWriteCutsNothing)
{
    // The A axis written in radians with two decimals: a full turn is 6.28 rad, 359.817 degrees.
    PostProcessor* post = drivers.machine->getPostProcessor();
    ASSERT_NE(post, nullptr);
    post->setCoordinateOptions(false, false, false, "", 0, 1);
    post->setAxisFormat(axisA, "A", "", 1, 2, 1.0, "");
    const double fullTurn = post->roundToAResolution(360.0);
    ASSERT_NEAR(fullTurn, 6.28 * 180.0 / M_PI, 1e-9);

    auto* op = dynamic_cast<Operation*>(part->addOperation(OperationBase::kGeometry, drivers.ball));
    ASSERT_NE(op, nullptr);
    op->setStrategy(ParallelY);
    op->setOperationDirection(CuttingDirection::Climb);
    op->storeHelixDirection();
    ASSERT_EQ(op->storedHelixDirection(), 1);
    const double x = 25;
    // Down at A = full turn, then the wrap back to 0: the same position, relabelled.
    toolpath::TCMovementBaseData wrap(x, 0.0, 15.0);
    wrap.setWrapAround();
    simulateAlone(op, {{x, fullTurn, 30.0}, {x, fullTurn, 15.0}, wrap});
    const double ring = (15 + part->materialBlock().topZ()) / 2;
    auto ringMaterialAt = [&](double angle) {
        return materialAt(25, std::sin(angle * M_PI / 180) * ring, std::cos(angle * M_PI / 180) * ring);
    };
    // A turn through the whole ring would have cut it at 180 degrees.
    EXPECT_TRUE(ringMaterialAt(180.0));
    EXPECT_TRUE(ringMaterialAt(90.0));
}

} // namespace
} // namespace kelvora
