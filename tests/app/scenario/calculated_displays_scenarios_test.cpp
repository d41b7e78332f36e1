// What the views keep of calculated results when a calculation of the part fails or is given up:
// only the pictures of operations that became invalid go, a still-valid toolpath stays shown.

#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/test_env.h"

#include <QMessageBox>

namespace kelvora::test {
namespace {

class CalculatedDisplaysScenarios : public ProgramScenario {};

// Show Simulation on a simulation grid too fine for the memory, the memory question declined:
// the part's simulation job is given up, the operation's toolpath, still valid, stays drawn.
TEST_F(CalculatedDisplaysScenarios, ADeclinedSimulationLeavesTheValidToolpathShown)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    trigger(QStringLiteral("actionCalculateToolpaths"));
    ASSERT_TRUE(waitUntil([&] { return calculatedMoves(part) > 0; }, 20000));
    auto* scene = dynamic_cast<Drawing_ViewScene*>(part.scene(control().activeViewIndex()));
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->operationState(0)->isToolpathVisible());

    part.setSimulationResolution(4'000'000); // terabytes of cells
    // Declined, the simulation ends there: no out-of-memory error follows the user's own No.
    messages.expect(QStringLiteral("not sufficient memory available"), QMessageBox::No);
    trigger(QStringLiteral("actionShowSimulation"));
    ASSERT_FALSE(messageTexts().isEmpty());
    EXPECT_TRUE(messageTexts().front().contains(QStringLiteral("memory"), Qt::CaseInsensitive))
        << messageTexts().front().toStdString();
    EXPECT_TRUE(part.operation(0)->isToolpathCalculated());
    EXPECT_TRUE(scene->operationState(0)->isToolpathVisible()) << "the valid operation's toolpath stays shown";
}

} // namespace
} // namespace kelvora::test
