// From a project's part to the writer's input: the chained order across parts, and the
// written files recorded in the project's NC program list.

#include "model/bitmap_fixture.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvora::test {
namespace {

TEST(NcProgramCollect, ChainedModeWritesEveryOperationOfTheChainsInChainOrder)
{
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    project.addNewPart(drivers.ball);
    OperationBase* a = project.part(0)->firstOperation();
    OperationBase* b = project.part(1)->firstOperation();
    OperationBase* c = project.part(1)->addOperation(OperationBase::kGeometry, nullptr);
    a->setName("A");
    b->setName("B\r\nM30");
    c->setName("C");
    ASSERT_TRUE(a->setChainedOperation(c));
    ASSERT_TRUE(c->setChainedOperation(b));

    const NcProgramInput input = collectNcProgram(*project.part(1), 0, true);
    ASSERT_EQ(input.operations.size(), 3u);
    EXPECT_EQ(input.operations[0].name, "A");
    EXPECT_EQ(input.operations[1].name, "C");
    EXPECT_EQ(input.operations[2].name, "B\r\nM30");
    EXPECT_EQ(input.operations[0].partIndex, 0);
    EXPECT_EQ(input.operations[1].partIndex, 1);
    EXPECT_EQ(input.parts.size(), 2u);
    EXPECT_EQ(input.machine, drivers.machine);

    // Without a view showing them, part mode writes none of them.
    const NcProgramInput shown = collectNcProgram(*project.part(1), 0, false);
    ASSERT_EQ(shown.operations.size(), 2u);
    EXPECT_FALSE(shown.operations[0].visible);
}

// What the writer takes from the model besides the toolpath: a vector operation's zero point
// is the part's translation as set and its free height lies above the block, a 3D operation
// keeps its strategy, a part on the rotation
// axis machines rotary with its block's radii, and a laser writes its passes.
TEST(NcProgramCollect, OperationSettingsReachTheWriter)
{
    BitmapProject fixture;
    ModelDrivers& drivers = fixture.drivers;
    Part& part = *fixture.part;
    // The zero point at X 7, Y -3 and the block's top.
    part.setTranslation(4, 4, 1, 7.0, -3.0, 2.0, 0.0);
    auto* geometry = dynamic_cast<Operation*>(part.firstOperation());
    ASSERT_NE(geometry, nullptr);
    geometry->setStrategy(ParallelY);
    auto* vector = dynamic_cast<VectorOperation*>(part.addOperation(OperationBase::kVector, drivers.flat));
    ASSERT_NE(vector, nullptr);
    BitmapOperation* laser = part.addBitmapOperation(&fixture.laser);
    ASSERT_NE(laser, nullptr);
    laser->setLaserPassCount(3);

    NcProgramInput input = collectNcProgram(part, 0, false);
    ASSERT_EQ(input.operations.size(), 3u);
    EXPECT_EQ(input.operations[0].strategy, int(ParallelY));
    const NcOperationInput& drawing = input.operations[1];
    EXPECT_EQ(drawing.partOffsets[0], 7.0);
    EXPECT_EQ(drawing.partOffsets[1], -3.0);
    EXPECT_EQ(drawing.partOffsets[3], 0.0);
    // Free movements 5 mm above the block's top, which is the machine's Z 0.
    EXPECT_NEAR(drawing.partOffsets[2] + drawing.freeMovementHeightMm, 5.0, 1e-9);
    EXPECT_EQ(input.operations[1].laserPassCount, 1);
    EXPECT_EQ(input.operations[2].laserPassCount, 3);
    for (const NcOperationInput& op : input.operations)
        EXPECT_FALSE(op.rotaryMachining);

    drivers.machine->setRotationAxis(true, 0.0);
    part.setUseRotationAxis(true, false);
    ASSERT_TRUE(part.useRotationAxis());
    MaterialBlock tube = part.materialBlock();
    tube.setCylindrical(true, false);
    tube.setCylinderKind(1, true);
    tube.setRadialRange(2.0, 12.0);
    part.setMaterialBlock(tube, true);
    input = collectNcProgram(part, 0, false);
    for (const NcOperationInput& op : input.operations)
        EXPECT_TRUE(op.rotaryMachining);
    EXPECT_TRUE(input.parts[0].cylindricalBlock);
    EXPECT_EQ(input.parts[0].blockMinRadius, 2.0);
    EXPECT_EQ(input.parts[0].blockMaxRadius, 12.0);
}

TEST(NcProgramCollect, WrittenFilesAreRecordedInTheProject)
{
    ModelDrivers drivers;
    KvProject project(false, drivers.machine);
    project.addNewPart(drivers.ball);
    const std::string folder = makeTempDir("collect_record");
    NcProgramWriter writer(std::filesystem::path(folder) / "job.nc", false);
    ASSERT_EQ(writeNcProgram(writer, *project.part(0), 0, false, nullptr), NcWriteResult::Written)
        << writer.errorText();
    ASSERT_EQ(project.ncProgramList().size(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/job.nc"));

    NcProgramWriter temporary(std::filesystem::path(folder) / "temp.nc", true);
    ASSERT_EQ(writeNcProgram(temporary, *project.part(0), 0, false, nullptr), NcWriteResult::Written);
    EXPECT_EQ(project.ncProgramList().size(), 1) << "a temporary file is not recorded";
}

} // namespace
} // namespace kelvora::test
