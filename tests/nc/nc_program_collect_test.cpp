// From a project's part to the writer's input: the chained order across parts, and the
// written files recorded in the project's NC program list.

#include "model/kv_project.h"
#include "model/model_fixture.h"
#include "model/operation_base.h"
#include "model/part.h"
#include "nc/nc_program_collect.h"
#include "nc/nc_program_writer.h"

#include <gtest/gtest.h>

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
