// The Preferences dialog opened from the Options menu of the program's window: a drawing
// choice made on its pages as a person does, and what the program does with it once OK was pressed.

#include "dialog_tabs.h"
#include "program_scenario.h"

#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QDialog>

namespace kelvora::test {
namespace {

class PreferencesScenario : public ProgramScenario {
protected:
    // Advanced > Graphics: "use buffering" set as asked, then OK.
    void setSimulationBuffering(bool on)
    {
        modals.then<QDialog>([&](QDialog& dialog) {
            QAbstractButton* box = child<QAbstractButton>(showTab(dialog, "Advanced"), "checkUseBuffering");
            if (box && box->isChecked() != on)
                click(box);
            pressOk(dialog);
        });
        trigger("actionPreferences");
        EXPECT_TRUE(modals.allPlayed());
        EXPECT_EQ(context().preferences().simulationDrawMode(), on);
    }
};

// The simulation drawn directly keeps no meshes; buffered again, the shown simulation has its
// meshes back at once.
TEST_F(PreferencesScenario, TheSimulationDrawingModeReleasesAndRebuildsTheShownSimulationsMeshes)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    trigger("actionShowSimulation");
    ASSERT_TRUE(waitUntil([&] { return part.isTriangulationCurrent(); })) << "the shown simulation is drawn";

    setSimulationBuffering(false);
    EXPECT_FALSE(part.isTriangulationCurrent());
    settleFor(100); // drawn directly, without meshes
    EXPECT_FALSE(part.isTriangulationCurrent());

    setSimulationBuffering(true);
    EXPECT_TRUE(part.isTriangulationCurrent());
}

} // namespace
} // namespace kelvora::test
