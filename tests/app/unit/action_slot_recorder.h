/*
 * Turns a triggered command into text that a test can compare. A signal of an action enters
 * through the slot wired to it, the slot hands its own name to record(), and record() adds it to
 * the shared list and notes which object sent it. The slots do no work of their own, so what a
 * test reads back is purely what the wiring did. The list grows across calls, so a test that
 * checks one action at a time has to clear it before each trigger.
 */
#pragma once
// A stand-in for the controllers that run the commands: one slot per command, each recording
// its name, so the action wiring can be checked without the controllers' dependencies.

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvora::test {

// Q_OBJECT supplies the meta-object through which a slot can be looked up by its text name. The
// wiring test expects no slot to be missing, so a new row in the action table needs a slot of the
// same name here as well.
class ActionSlotRecorder : public QObject {
    Q_OBJECT

public:
    // Keeps call order and duplicates: a command wired twice shows as "save", "save", and a step
    // that must follow a command has to stand second.
    QStringList calls;
    // Object name of the sender of the latest recorded call only; clearing calls does not reset
    // it.
    QString lastSender;

public slots:
    void chooseProjectFile() { record("chooseProjectFile"); }
    // A signal discards the result of the slot it calls, so the returned true affects only direct
    // callers.
    bool save()
    {
        record("save");
        return true;
    }
    bool saveAs()
    {
        record("saveAs");
        return true;
    }
    void chooseVectorFile() { record("chooseVectorFile"); }
    void saveVectorData() { record("saveVectorData"); }
    void chooseGeometryFile() { record("chooseGeometryFile"); }
    void saveGeometryData() { record("saveGeometryData"); }
    void chooseBitmapFile() { record("chooseBitmapFile"); }
    void saveBitmapData() { record("saveBitmapData"); }
    void onShowStartScreen() { record("onShowStartScreen"); }
    void onStartWizard() { record("onStartWizard"); }
    void onStartCustomWizard() { record("onStartCustomWizard"); }
    void onRunScript() { record("onRunScript"); }
    bool close()
    {
        record("close");
        return true;
    }
    void newVectorProject() { record("newVectorProject"); }
    void newGeometryProject() { record("newGeometryProject"); }
    void newBitmapProject() { record("newBitmapProject"); }
    // Recorded apart from the three slots for the single kinds, so a test can tell whether an
    // entry ran the default project command or the command of its own kind.
    void newProject() { record("newProject"); }
    void printImage() { record("printImage"); }
    void printImagePreview() { record("printImagePreview"); }
    void printImagePageSetup() { record("printImagePageSetup"); }
    void printProjectData() { record("printProjectData"); }
    void printProjectDataPreview() { record("printProjectDataPreview"); }
    void printProjectDataPageSetup() { record("printProjectDataPageSetup"); }
    void onEditCopy() { record("onEditCopy"); }
    void onEditProperties() { record("onEditProperties"); }
    void toggleToolbar() { record("toggleToolbar"); }
    void toggleStatusBar() { record("toggleStatusBar"); }
    void togglePartInformation() { record("togglePartInformation"); }
    void toggleProjectTree() { record("toggleProjectTree"); }
    void toggleNCFileList() { record("toggleNCFileList"); }
    void toggleThumbWheels() { record("toggleThumbWheels"); }
    void onViewLayout() { record("onViewLayout"); }
    void onViewObjects() { record("onViewObjects"); }
    void chooseToolbarButtonSize() { record("chooseToolbarButtonSize"); }
    void showTopView() { record("showTopView"); }
    void showFrontView() { record("showFrontView"); }
    void showLeftView() { record("showLeftView"); }
    void showBottomView() { record("showBottomView"); }
    void showBackView() { record("showBackView"); }
    void showRightView() { record("showRightView"); }
    void showIsometricView() { record("showIsometricView"); }
    void showDefaultView() { record("showDefaultView"); }
    void showPreviousViewpoint() { record("showPreviousViewpoint"); }
    void showNextViewpoint() { record("showNextViewpoint"); }
    void onViewViewpoint() { record("onViewViewpoint"); }
    void zoomIn() { record("zoomIn"); }
    void zoomOut() { record("zoomOut"); }
    void zoomAll() { record("zoomAll"); }
    void useRotateTool() { record("useRotateTool"); }
    void usePanTool() { record("usePanTool"); }
    void useZoomTool() { record("useZoomTool"); }
    void useZoomWindowTool() { record("useZoomWindowTool"); }
    void useMeasuringTool() { record("useMeasuringTool"); }
    void onParametersEditProject() { record("onParametersEditProject"); }
    void onParametersEditPart() { record("onParametersEditPart"); }
    void onParametersEditOperation() { record("onParametersEditOperation"); }
    // The default argument makes the slot callable with or without the bool. Were the checked flag
    // of triggered(bool) passed on, a checkable action going from off to on would record
    // "calculateToolpaths(true)" instead of the plain name, and the comparison with the table's
    // slot name would fail.
    void calculateToolpaths(bool justOnlyVisible = false)
    {
        record(justOnlyVisible ? "calculateToolpaths(true)" : "calculateToolpaths");
    }
    void writeNcFile() { record("writeNcFile"); }
    // Follows the same scheme as calculateToolpaths. A passed false records the plain name, so it
    // looks the same as the default.
    void sendToolpaths(bool skipVisibilityAndChainChecks = false)
    {
        record(skipVisibilityAndChainChecks ? "sendToolpaths(true)" : "sendToolpaths");
    }
    void calculateMachiningTime() { record("calculateMachiningTime"); }
    void onToggleSimulation() { record("onToggleSimulation"); }
    void onToggleAnimation() { record("onToggleAnimation"); }
    void calculateAllToolpaths() { record("calculateAllToolpaths"); }
    void calculateZGrids() { record("calculateZGrids"); }
    void calculateAllZGrids() { record("calculateAllZGrids"); }
    void sendNcProgram() { record("sendNcProgram"); }
    void onExportZGrid() { record("onExportZGrid"); }
    void onExportSimulation() { record("onExportSimulation"); }
    void showMachineLibrary() { record("showMachineLibrary"); }
    void showPostProcessorLibrary() { record("showPostProcessorLibrary"); }
    void showCutterLibrary() { record("showCutterLibrary"); }
    void onDefaultProjectEdit() { record("onDefaultProjectEdit"); }
    void onDefaultProjectEditPart() { record("onDefaultProjectEditPart"); }
    void onDefaultProjectEditVectorOperation() { record("onDefaultProjectEditVectorOperation"); }
    void onDefaultProjectEditGeometryOperation() { record("onDefaultProjectEditGeometryOperation"); }
    void onDefaultProjectEditBitmapOperation() { record("onDefaultProjectEditBitmapOperation"); }
    void onOptionsDefaultItemsVisible() { record("onOptionsDefaultItemsVisible"); }
    void onOptionsDefaultViewpoint() { record("onOptionsDefaultViewpoint"); }
    void showPreferences() { record("showPreferences"); }
    void onShowHelpContents() { record("onShowHelpContents"); }
    void onQuickStart() { record("onQuickStart"); }
    void onCreateProblemReport() { record("onCreateProblemReport"); }
    void onCheckForUpdate() { record("onCheckForUpdate"); }
    void onAbout() { record("onAbout"); }
    void checkMarkTitleBarProjectUnsaved() { record("checkMarkTitleBarProjectUnsaved"); }

private:
    // Has to run directly inside the slot that a signal called, because sender() is only valid
    // during that call.
    void record(const char* slot)
    {
        calls << QString::fromLatin1(slot);
        // A slot called as a plain function has no sender; the name is then emptied, so that of an
        // earlier call does not linger.
        lastSender = sender() ? sender()->objectName() : QString();
    }
};

} // namespace kelvora::test
