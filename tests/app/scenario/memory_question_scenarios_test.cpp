// The memory question of Calculate Toolpaths in the program's window, on memory figures the test
// fixes: the user who answers No to "Proceed anyway" ends the calculation there, and nothing
// else comes.

#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "foundation/platform/memory_info.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "toolpath/core/calculation_pool.h"

namespace kelvora::test {
namespace {

// 1 KB of physical memory and 2 KB in all: every calculation is beyond both.
class TinyMemory final : public platform::IMemoryInfo {
public:
    MemoryStatus memoryStatus(bool) const override
    {
        MemoryStatus status;
        status.totalPhysical = status.totalVirtual = std::uint64_t(1) << 40;
        status.availablePhysical = 1024;
        status.availableVirtual = 2048;
        return status;
    }
};

class MemoryQuestionScenario : public ProgramScenario {
protected:
    void TearDown() override
    {
        // The pool lets go of the figures before they go.
        if (hasWindow())
            project().resetCalculationPool({});
        ProgramScenario::TearDown();
    }

    TinyMemory memory;
};

// No ends the calculation without the out-of-memory error that tells the user to restart (an
// unexpected box fails the scenario); with the machine's own figures the same command then
// calculates and shows its machining time.
TEST_F(MemoryQuestionScenario, NoToProceedAnywayEndsTheCalculationWithoutAnError)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    CalcPoolEnvironment environment;
    environment.memoryInfo = &memory;
    project().resetCalculationPool(environment);
    messages.expect(QStringLiteral("Proceed anyway (at your own risk)?"), QMessageBox::No);
    trigger("actionCalculateToolpaths");
    EXPECT_TRUE(messages.allShown());
    EXPECT_EQ(messageTexts().size(), 1) << messageTexts().join("\n---\n").toStdString();
    EXPECT_EQ(calculatedMoves(*project().activePart()), 0);

    project().resetCalculationPool({});
    modals.then<DlgMillingTime>([](DlgMillingTime& time) { click(&time, "Close"); });
    trigger("actionCalculateToolpaths");
    EXPECT_TRUE(modals.allPlayed());
    EXPECT_GT(calculatedMoves(*project().activePart()), 0);
}

} // namespace
} // namespace kelvora::test
