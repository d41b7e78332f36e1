/*
 * Fills the input of the action rules from the live project, scene and preferences. The two
 * readers write separate fields and can run in either order; the GUI mode, the default project
 * kind and the window's own pane and bar fields are set by neither.
 */
#include "app/action_states_input.h"

#include "app/action_states.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

namespace kelvora {

// Project and scene may each be null. Every field it covers is assigned on each call, so a reused
// input keeps nothing from a project closed since.
void readProjectFacts(ActionStateInput& input, const KvProject* project, const Drawing_ViewScene* activeScene)
{
    const Part* part = project ? project->activePart() : nullptr;
    input.hasProject = project != nullptr;
    input.projectHasGeometry = project && project->isGeometryDataPresent();
    input.projectHasVectorData = project && project->isVectorDataPresent();
    input.projectHasBitmap = project && project->isBitmapDataPresent();
    input.hasActivePart = part != nullptr;
    // Vector operations are left out: two geometry, one bitmap and three vector operations give 3.
    input.activePartGridOperations =
        part ? part->countOperations(OperationBase::kGeometry) + part->countOperations(OperationBase::kBitmap) : 0;
    input.activePartOperations = part ? part->numberOfOperations() : 0;
    input.activePartUsesTilt = part && part->useTiltOption();
    // Without an active part both scene flags are false, whatever the scene shows.
    input.sceneShowsSimulation = part && activeScene && activeScene->isSimulationShown();
    input.sceneShowsAnimation = part && activeScene && activeScene->isAnimationShown();
}

void readPreferenceFacts(ActionStateInput& input, const Preferences& preferences)
{
    input.ncOutputDevice = preferences.ncOutputDevice();
    input.ncOutputMachineName = preferences.ncOutputMachineName();
    input.ncExternalProgramLocation = preferences.ncExternalProgramLocation().string();
    input.zoomingDirectionReversed = preferences.isZoomingDirectionReversed();
}

} // namespace kelvora
