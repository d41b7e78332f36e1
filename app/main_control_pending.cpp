// The commands that come with later work, in one place: each slot exists so that the menus can
// connect to it, and does nothing until its command is built. Their actions stay disabled in
// the meantime (the action states keep that rule), so a user never reaches them.

#include "app/main_control.h"

namespace kelvora {

// Project, data file and start screen commands.
void MainControl::onShowStartScreen() {}
void MainControl::onStartWizard() {}
void MainControl::onStartCustomWizard() {}
void MainControl::onRunScript() {}

// Printing.
void MainControl::onPrintImage() {}
void MainControl::onPrintImagePreview() {}
void MainControl::onPrintImagePageSetup() {}
void MainControl::onPrintProjectData() {}
void MainControl::onPrintProjectDataPreview() {}
void MainControl::onPrintProjectDataPageSetup() {}

// View, pane and display commands.
void MainControl::onEditCopy() {}
void MainControl::onEditProperties() {}
void MainControl::onViewPartInformation() {}
void MainControl::onViewProjectTree() {}
void MainControl::onToggleProjectTree() {}
void MainControl::onViewNCFileList() {}
void MainControl::onViewThumbWheels() {}
void MainControl::onViewLayout() {}
void MainControl::onViewObjects() {}
void MainControl::onViewViewpoint() {}
void MainControl::onViewCopy() {}
void MainControl::onViewZoomIn() {}
void MainControl::onViewZoomOut() {}
void MainControl::onViewZoomAll() {}
void MainControl::onViewRotation() {}
void MainControl::onViewPanning() {}
void MainControl::onViewZooming() {}
void MainControl::onViewZoomWindow() {}
void MainControl::onViewMeasuring() {}
void MainControl::onViewTop() {}
void MainControl::onViewFront() {}
void MainControl::onViewRight() {}
void MainControl::onViewBottom() {}
void MainControl::onViewBack() {}
void MainControl::onViewLeft() {}
void MainControl::onViewIsoMetric() {}
void MainControl::onViewDefault() {}
void MainControl::onViewPrevious() {}
void MainControl::onViewNext() {}
void MainControl::onViewMeasurementToolStopped() {}
void MainControl::onViewMeasurementStarted() {}
void MainControl::onViewMeasurementTaken(int, int, double, double, double, double, double) {}
void MainControl::onViewMeasurementStopped() {}
void MainControl::onToggleProjectNotes() {}
void MainControl::onToggleSimulation() {}
void MainControl::onToggleAnimation() {}
void MainControl::onHidePartInfoDialog() {}
void MainControl::onHideSimulationDialog() {}
void MainControl::onHideAnimationDialog() {}

// Parameter, default project, library and preference commands.
void MainControl::onParametersEditProject() {}
void MainControl::onDefaultProjectEdit() {}
void MainControl::onDefaultProjectEditPart() {}
void MainControl::onDefaultProjectEditGeometryOperation() {}
void MainControl::onDefaultProjectEditBitmapOperation() {}
void MainControl::onOptionsDefaultItemsVisible() {}
void MainControl::onOptionsDefaultViewpoint() {}
void MainControl::onOptionsPreferences() {}
void MainControl::onProjectEdited(KvProject*) {}

// Calculation and NC output commands.
void MainControl::onExportZGrid() {}
void MainControl::onExportSimulation() {}

// Help and program commands.
void MainControl::onShowHelpContents() {}
void MainControl::onShowHelpContext() {}
void MainControl::onQuickStart() {}
void MainControl::onCreateProblemReport() {}
void MainControl::onCheckForUpdate() {}
void MainControl::onAbout() {}
void MainControl::onCursorKey(QKeySequence) {}
void MainControl::onCursorKeyTest() {}

} // namespace kelvora
