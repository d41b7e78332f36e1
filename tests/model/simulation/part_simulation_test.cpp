// The part's material-removal simulation end to end on hand-made movements: grooves, plunges,
// incremental cuts, the comparison classes, a rotary pass through the voxel volume, and the
// exports (image, XYZ, STL) read back by independent readers.

#include "model/simulation/export_grid.h"
#include "model/simulation/part_simulation_3d_grid.h"
#include "model/simulation/part_simulation_grid.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "drivers/post_processor_settings.h"
#include "geometry/geometry.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "foundation/platform/memory_info.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/calculation_pool.h"
#include "support/fake_progress.h"
#include "support/golden.h"
#include "toolpath/core/type_root.h"
#include "model/placement_fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace kelvora {
namespace {

class HandRoot : public toolpath::TypeRoot {
public:
    std::uint64_t estimatedMemoryUse(int) const override { return 0; }
    int calculate(IProgress*) override { return 0; }
    void clear() override {}
};

struct Move {
    double x, y, z;
    bool rapid = false;
};

class PartSimulationTest : public test::PlacementTest {
protected:
    // Geometry 10..40 x 5..25 x -3..4; the block is raised to z 7 so uncut material is rest.
    void SetUp() override
    {
        addBoxGeometry(Box3D::fromValues(10, 5, -3, 40, 25, 4));
        MaterialBlock block = part->materialBlock();
        block.setCustom(true, Box3D::fromValues(10, 5, -3, 40, 25, 7), 0, 0);
        part->setMaterialBlock(block, false);
        part->setSimulationResolution(300); // 0.1 mm cells
    }

    OperationBase* addOperation(Cutter* cutter, const std::vector<Move>& moves)
    {
        OperationBase* operation = part->addOperation(OperationBase::kGeometry, cutter);
        setMoves(operation, moves);
        return operation;
    }

    // The part's coordinates, the frame every strategy hands its movements back in.
    void setMoves(OperationBase* operation, const std::vector<Move>& moves)
    {
        auto root = std::make_unique<HandRoot>();
        for (const Move& m : moves) {
            toolpath::TCMovementBaseData record(m.x, m.y, m.z);
            if (m.rapid)
                record.setRapid();
            root->movements().movements().push_back(record);
        }
        root->setCalculated();
        operation->setToolpathRoot(std::move(root));
    }

    double heightAt(double x, double y)
    {
        const PartSimulationGrid& grid = part->simulationGrid();
        const int row = int(std::lround((x - 10) / grid.stepX()));
        const int column = int(std::lround((y - 5) / grid.stepY()));
        return grid.get(row, column);
    }

    int run()
    {
        test::FakeProgress progress;
        return part->updateSimulation(&progress);
    }
};

TEST_F(PartSimulationTest, FlatMoveAcrossTheBlockCutsAGrooveOfExactDepthAndWidth)
{
    // Flat 3 mm cutter along X at y = 15, 2 mm deep.
    OperationBase* op = addOperation(drivers.flat, {{0, 15, 20, true}, {5, 15, 5}, {45, 15, 5}, {45, 15, 20, true}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    const PartSimulationGrid& grid = part->simulationGrid();
    ASSERT_NEAR(grid.stepX(), 0.1, 1e-9);
    EXPECT_DOUBLE_EQ(heightAt(25, 15), 5.0);
    EXPECT_DOUBLE_EQ(heightAt(12, 15), 5.0);
    EXPECT_DOUBLE_EQ(heightAt(25, 20), 7.0);
    // Width: nodes at depth across y at x = 25.
    int cut = 0;
    for (double y = 10; y <= 20; y += 0.1)
        cut += heightAt(25, y) < 6.0;
    EXPECT_NEAR(cut * 0.1, 3.0, 0.1 + 1e-9);
    EXPECT_FALSE(part->isSimulationModified());
}

// Memory figures fixed by the test: only availableVirtual and a total (figures were read).
class FixedSimulationMemory final : public platform::IMemoryInfo {
public:
    MemoryStatus memoryStatus(bool) const override { return status; }
    MemoryStatus status;
};

// The estimate holds before the first set-up (the cutter's grid at the simulation's steps
// included), and a simulation beyond what the process can get ends before its set-up
// allocates, with the out-of-memory result; with enough it runs.
TEST_F(PartSimulationTest, ASimulationBeyondTheFreeMemoryEndsBeforeAllocating)
{
    FixedSimulationMemory memory;
    CalcPoolEnvironment environment;
    environment.memoryInfo = &memory;
    project->resetCalculationPool(environment);
    addOperation(drivers.flat, {{12, 15, 10, true}, {12, 15, 5}, {38, 15, 5}});
    const std::uint64_t estimate = part->simulationMemoryEstimate();
    ASSERT_GT(estimate, 0u);
    struct Case {
        const char* name;
        std::uint64_t total;
        std::uint64_t available;
        int result;
    };
    const Case cases[] = {
        {"one byte short", 64 * estimate, estimate - 1, CalcResult::OutOfMemory},
        {"exactly enough", 64 * estimate, estimate, CalcResult::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->setSimulationModified(true);
        memory.status.totalPhysical = memory.status.totalVirtual = c.total;
        memory.status.availablePhysical = memory.status.availableVirtual = c.available;
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(part->simulationGrid().getNumRows() > 0, c.result == CalcResult::Done) << "grid set up";
        EXPECT_EQ(part->simulationMemoryEstimate(), estimate);
    }
}

TEST_F(PartSimulationTest, PlungeIsStampedOnceAtItsLowestZ)
{
    // Down in steps within one cell, up a little, then a level move away at z 4.5.
    OperationBase* op = addOperation(
        drivers.flat, {{20, 15, 20, true}, {20, 15, 6}, {20, 15, 3}, {20.01, 15, 2}, {20, 15, 4.5}, {30, 15, 4.5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(heightAt(20, 15), 2.0);
    EXPECT_DOUBLE_EQ(heightAt(21.2, 15), 2.0); // the full cutter, not only its centre
    EXPECT_DOUBLE_EQ(heightAt(25, 15), 4.5);
}

TEST_F(PartSimulationTest, AppendedOperationIsCutIncrementally)
{
    OperationBase* first = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({first});
    ASSERT_EQ(run(), 0);
    // Changed behind the simulation's back: an incremental run must not cut it again.
    setMoves(first, {{5, 10, 1}, {45, 10, 1}});
    OperationBase* second = addOperation(drivers.flat, {{5, 20, 6}, {45, 20, 6}});
    part->setSimulatedOperations({first, second});
    ASSERT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(heightAt(25, 10), 5.0);
    EXPECT_DOUBLE_EQ(heightAt(25, 20), 6.0);
    // Reordering without adding is a full recalculation, which sees the changed movements.
    part->setSimulatedOperations({second, first});
    ASSERT_EQ(run(), 0);
    EXPECT_DOUBLE_EQ(heightAt(25, 10), 1.0);
}

TEST_F(PartSimulationTest, ComparisonClassesOnAFlatModel)
{
    // A groove to z 2 (below the model at 4) and a pass at exactly the model's height.
    OperationBase* op = addOperation(drivers.flat, {{5, 10, 2}, {45, 10, 2}, {45, 18, 4}, {5, 18, 4}});
    // A changed check resets the simulation, list included: the list comes last.
    part->setSimulationCheckForRemoved(true, false, 0.01);
    part->setSimulationCheckForRest(true, false, 0.01);
    part->setSimulatedOperations({op});
    EXPECT_TRUE(part->comparisonNeedsUpdate());
    ASSERT_EQ(run(), 0);
    const PartSimulationGrid& grid = part->simulationGrid();
    ASSERT_EQ(grid.firstTriangleClass().getNumRows(), grid.getNumRows());
    auto classAt = [&](double x, double y) {
        const int row = int(std::lround((x - 10) / grid.stepX()));
        const int column = int(std::lround((y - 5) / grid.stepY()));
        return int(grid.firstTriangleClass().get(row, column));
    };
    EXPECT_EQ(classAt(25, 10), 2);  // removed too much
    EXPECT_EQ(classAt(25, 23), 1);  // rest material left
    EXPECT_EQ(classAt(25, 18), 0);  // on the model
    ASSERT_TRUE(part->triangulate(nullptr));
    EXPECT_NE(part->restMaterialMesh(), nullptr);
    EXPECT_NE(part->removedMaterialMesh(), nullptr);
}

TEST_F(PartSimulationTest, CancelledSimulationIsFullyReset)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({op});
    test::FakeProgress progress;
    progress.acceptedReports = 1;
    EXPECT_EQ(part->updateSimulation(&progress), 1);
    EXPECT_TRUE(part->isSimulationModified());
    EXPECT_TRUE(part->simulationGrid().isEmpty());
}

TEST_F(PartSimulationTest, ZGridImageHasNodeZeroAtTheBottomLeftAndTheExpectedGreys)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 6, 3}, {45, 6, 3}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_export") + "/sim.png";
    exporter.setFileName(path);
    test::FakeProgress progress;
    ASSERT_EQ(exporter.exportImage(&progress, GridImageType::Png), ExportGrid::Written);
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    const PartSimulationGrid& grid = part->simulationGrid();
    EXPECT_EQ(image.width(), grid.getNumRows());
    EXPECT_EQ(image.height(), grid.getNumColumns());
    // Node (0, 0) lies in the groove (z 3, the minimum): black at the bottom left.
    EXPECT_EQ(qGray(image.pixel(0, image.height() - 1)), 0);
    // The uncut top (z 7) is white; the top left pixel is node (0, last column).
    EXPECT_EQ(qGray(image.pixel(0, 0)), 255);
}

TEST_F(PartSimulationTest, ExportWithoutGridIsAFailureAndCancelLeavesNoFile)
{
    ExportGrid exporter(part);
    const std::string folder = test::makeTempDir("simulation_export_fail");
    exporter.setFileName(folder + "/none.stl");
    EXPECT_EQ(exporter.exportGeometry(nullptr, 2), ExportGrid::NoGrid);
    EXPECT_EQ(exporter.exportPoints(nullptr), ExportGrid::NoGrid);
    EXPECT_EQ(exporter.exportImage(nullptr, GridImageType::Png), ExportGrid::NoGrid);
    EXPECT_FALSE(std::filesystem::exists(folder + "/none.stl"));

    OperationBase* op = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    for (int kind : {0, 1}) {
        const std::string path = folder + (kind == 0 ? "/cancel.xyz" : "/cancel.png");
        exporter.setFileName(path);
        test::FakeProgress progress;
        progress.cancel = true;
        EXPECT_EQ(kind == 0 ? exporter.exportPoints(&progress) : exporter.exportImage(&progress, GridImageType::Png),
                  ExportGrid::Cancelled);
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
}

TEST_F(PartSimulationTest, ImageRangeIgnoresNodesWithoutValue)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 10, 5}, {45, 10, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    part->simulationGrid().set(3, 3, NO_VALUE);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_export_novalue") + "/sim.png";
    exporter.setFileName(path);
    ASSERT_EQ(exporter.exportImage(nullptr, GridImageType::Png), ExportGrid::Written);
    QImage image(QString::fromStdString(path));
    const int h = image.height();
    EXPECT_EQ(qGray(image.pixel(3, h - 1 - 3)), 0);       // drawn as floor
    EXPECT_EQ(qGray(image.pixel(0, h - 1 - 0)), 255);     // the top stays white
    EXPECT_LT(qGray(image.pixel(150, h - 1 - 50)), 10);   // the groove near the floor
}

// A custom field that is empty, zero or negative reaches the conversion below the smallest
// resolution; it converts as 10 steps, which the ladders put below the first rounding step of 50.
TEST(PartSimulationSettingsTest, ConvertResolutionTakesValuesBelowTenAsTen)
{
    const struct {
        int cells, from, to;
    } cases[] = {{-1, 0, 2}, {-3000, 2, 0}, {0, 0, 1}, {9, 1, 2}, {10, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        EXPECT_EQ(Part::convertResolution(c.cells, c.from, c.to), 0);
    }
    // a custom value of the ladder itself: 3000 steps in table 0 is 1400 in the rotary table
    EXPECT_EQ(Part::convertResolution(3000, 0, 2), 1400);
}

TEST(PartSimulationSettingsTest, PresetsConversionAndCellSizes)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    Part* part = project.part(0);
    part->setSimulationResolution(3);
    EXPECT_EQ(part->simulationResolution(), 10);
    EXPECT_EQ(Part::convertResolution(1000, 0, 2), 700);
    EXPECT_EQ(Part::convertResolution(1500, 0, 2) % 50, 0);
    EXPECT_EQ(Part::presetIndex(0, 1), 2);
    EXPECT_EQ(Part::presetIndex(1234, 0), -1);
    MaterialBlock block = part->materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, 0, 100, 50, 10), 0, 0);
    part->setMaterialBlock(block, false);
    part->setSimulationResolution(1000);
    EXPECT_NEAR(part->simulationCellSizeX(), 0.1, 1e-12);
    EXPECT_NEAR(part->simulationCellSizeY(), 0.1, 1e-12);
    EXPECT_EQ(part->simulationCellCountX(), 1001);
    EXPECT_EQ(part->simulationCellCountY(), 501);
    part->setSimulationResolution(999);
    EXPECT_NEAR(part->simulationCellSizeX(), 0.1, 1e-12);
    // A check switched off ignores the tolerance.
    part->setSimulationCheckForRemoved(false, false, 3.0);
    EXPECT_FALSE(part->simulationUseDefaultToleranceForRemoved());
    part->setUnmodified();
    part->setSimulationCheckForRemoved(false, false, 5.0);
    EXPECT_FALSE(part->isModified());
}

TEST(PartSimulationSettingsTest, MemoryEstimateDoesNotOverflowOnHugeGrids)
{
    test::ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    Part* part = project.part(0);
    MaterialBlock block = part->materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, 0, 5000, 5000, 10), 0, 0);
    part->setMaterialBlock(block, false);
    part->setSimulationResolution(100000); // 100001^2 nodes: far beyond 32 bits
    const std::uint64_t nodes = 100001ull * 100001ull;
    EXPECT_GE(part->simulationMemoryEstimate(), 8 * nodes);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_F(PartSimulationTest, XyzExportMatchesItsGoldenText)
{
    // Few nodes: resolution 10 over 30 x 20 gives 3 mm cells.
    part->setSimulationResolution(10);
    OperationBase* op = addOperation(drivers.flat, {{5, 14, 5}, {45, 14, 5}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    ExportGrid exporter(part);
    const std::string path = test::makeTempDir("simulation_xyz") + "/sim.xyz";
    exporter.setFileName(path);
    ASSERT_EQ(exporter.exportPoints(nullptr), ExportGrid::Written);
    test::expectMatchesGolden(readText(path), "model/golden/simulation.xyz");
}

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

class RotarySimulationTest : public test::PlacementTest {
protected:
    void SetUp() override
    {
        addBoxGeometry();
        enableRotationAxis();
        part->setUseRotationAxis(true, false);
        part->setMaterialBlockCylinderKind(1);
        part->setSimulationResolution(40);
    }

    // The operation with these movements (relative to its area corner), simulated alone.
    void simulateAlone(OperationBase* op, const std::vector<toolpath::TCMovementBaseData>& moves)
    {
        auto root = std::make_unique<HandRoot>();
        root->movements().movements() = moves;
        root->setCalculated();
        op->setToolpathRoot(std::move(root));
        part->setSimulatedOperations({op});
        test::FakeProgress progress;
        ASSERT_EQ(part->updateSimulation(&progress), 0);
    }

    // Whether the voxel at this machine position (x along the axis) holds material.
    bool materialAt(double x, double y, double z)
    {
        const PartSimulation3DGrid& grid = part->simulation3DGrid();
        const Point3D o = grid.displayOffset();
        return grid.get(int(std::lround((x + o.x) / grid.dx())), int(std::lround((y + o.y) / grid.dy())),
                        int(std::lround((z + o.z) / grid.dz())));
    }
};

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

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST(CutterVoxelModelTest, AngleIndexAndMirroredSelection)
{
    EXPECT_EQ(CutterVoxelModel::angleIndex(0.0), 0);
    EXPECT_EQ(CutterVoxelModel::angleIndex(2 * M_PI), 0);
    EXPECT_EQ(CutterVoxelModel::angleIndex(M_PI / 2), 180);
    EXPECT_EQ(CutterVoxelModel::angleIndex(M_PI), 360);
    EXPECT_EQ(CutterVoxelModel::angleIndex(-M_PI / 2), 540);
    CutterVoxelModel model(nullptr);
    model.selectAngle(270 * M_PI / 180);
    EXPECT_EQ(model.selectedIndex(), 180);
    EXPECT_TRUE(model.mirrorY());
    EXPECT_FALSE(model.mirrorZ());
    model.selectAngle(100 * M_PI / 180);
    EXPECT_EQ(model.selectedIndex(), 160);
    EXPECT_FALSE(model.mirrorY());
    EXPECT_TRUE(model.mirrorZ());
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

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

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

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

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

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

TEST_F(PartSimulationTest, ColletAndMotorStampWhereTheOperationChecksThem)
{
    // Flat 3 mm cutter, 2 mm free length, along X at z 3: the collet (12 mm) hangs at z 5, the
    // motor (30 mm, 1 mm toolholder) at z 6.
    drivers.flat->setFreeLength(2.0);
    drivers.machine->setColletDiameter(12.0);
    drivers.machine->setMotor(true, 30.0, 1.0);
    struct Case {
        bool collet, motor;
        double at4mm, at8mm;
    } cases[] = {{false, false, 7.0, 7.0}, {true, false, 5.0, 7.0}, {true, true, 5.0, 6.0}};
    std::uint64_t previousEstimate = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collet + 2 * c.motor);
        part->resetSimulation(true);
        OperationBase* op = addOperation(drivers.flat, {{5, 15, 3}, {45, 15, 3}});
        op->setCheckForColletCollision(c.collet);
        op->setCheckForMotorCollision(c.motor);
        part->setSimulatedOperations({op});
        ASSERT_EQ(run(), 0);
        EXPECT_DOUBLE_EQ(heightAt(25, 15), 3.0);
        EXPECT_DOUBLE_EQ(heightAt(25, 19), c.at4mm);
        EXPECT_DOUBLE_EQ(heightAt(25, 23), c.at8mm);
        // The cutter grid covers the holder parts, and the memory estimate grows with it.
        const std::uint64_t estimate = part->simulationGrid().estimateCutterGridMemory(op);
        EXPECT_GT(estimate, previousEstimate);
        previousEstimate = estimate;
    }
}

TEST_F(PartSimulationTest, MeshesAreBuiltAroundTheSceneCentreAndEndInMachineCoordinates)
{
    OperationBase* op = addOperation(drivers.flat, {{5, 15, 3}, {45, 15, 3}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);
    const Point3D centre = part->sceneCentre();
    const Point3D offset = part->simulationDisplayOffset();
    EXPECT_DOUBLE_EQ(offset.x, -10.0 + centre.x);
    EXPECT_DOUBLE_EQ(offset.y, -5.0 + centre.y);
    EXPECT_DOUBLE_EQ(offset.z, centre.z);
    ASSERT_TRUE(part->triangulate(nullptr));
    Geometry* mesh = part->simulationMesh();
    ASSERT_NE(mesh, nullptr);
    // The block's sides and top where they are in the machine (float vertices; flat runs are
    // widened by 0.005 along X to close hairline gaps).
    const Box3D bounds = mesh->computeBounds(nullptr);
    EXPECT_NEAR(bounds.minX, 9.995, 1e-5);
    EXPECT_NEAR(bounds.maxX, 40.005, 1e-5);
    EXPECT_NEAR(bounds.minY, 5.0, 1e-5);
    EXPECT_NEAR(bounds.maxY, 25.0, 1e-5);
    EXPECT_NEAR(bounds.maxZ, 7.0, 1e-5);
}

TEST_F(PartSimulationTest, CopiedPartKeepsTheSimulationSettings)
{
    part->setSimulationResolution(420);
    part->setSimulationCheckForRemoved(true, false, 0.25);
    part->setSimulationCheckForRest(true, true, 0.0);
    OperationBase* op = addOperation(drivers.flat, {{5, 15, 3}, {45, 15, 3}});
    part->setSimulatedOperations({op});
    ASSERT_EQ(run(), 0);

    Part* copy = project->part(project->addNewPart(drivers.flat));
    copy->copySettings(*part);
    EXPECT_EQ(copy->simulationResolution(), 420);
    EXPECT_TRUE(copy->simulationCheckForRemoved());
    EXPECT_FALSE(copy->simulationUseDefaultToleranceForRemoved());
    EXPECT_DOUBLE_EQ(copy->simulationToleranceForRemoved(), 0.25);
    EXPECT_TRUE(copy->simulationCheckForRest());
    EXPECT_TRUE(copy->simulationUseDefaultToleranceForRest());
    // Its own simulation starts afresh: nothing of the other part's operations is in it.
    EXPECT_TRUE(copy->simulatedOperations().empty());
    EXPECT_TRUE(copy->isSimulationModified());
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
