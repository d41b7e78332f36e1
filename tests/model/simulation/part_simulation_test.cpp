// The part's material-removal simulation end to end on hand-made movements: grooves, plunges,
// incremental cuts, the comparison classes, the memory it needs, the collet and motor, the
// meshes and the settings that go with the part.

#include "model/simulation/part_simulation_grid.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/platform/memory_info.h"
#include "geometry/geometry.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/simulation/part_simulation_fixture.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/calculation_pool.h"
#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Memory figures fixed by the test: only availableVirtual and a total (figures were read).
class FixedSimulationMemory final : public platform::IMemoryInfo {
public:
    MemoryStatus memoryStatus(bool) const override { return status; }
    MemoryStatus status;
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
    EXPECT_EQ(classAt(25, 10), 2); // removed too much
    EXPECT_EQ(classAt(25, 23), 1); // rest material left
    EXPECT_EQ(classAt(25, 18), 0); // on the model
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

} // namespace
} // namespace kelvora
