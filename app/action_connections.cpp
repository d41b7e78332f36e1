/*
 * Turns a static table of form actions and slot names into live Qt connections. connectActions
 * first lets wireNewProjectMenu connect the four new-project actions, then walks the table for the
 * rest and picks each receiver by the row's runner. Every connection ends in connectByName, which
 * looks up signal and slot in the meta-objects at run time, so a misspelt slot name still compiles
 * and shows up only as a warning and an entry in the returned list. The order of the calls
 * matters, because slots on one signal run in the order they were connected.
 */
#include "app/action_connections.h"

#include "ui/toolkit/menus.h"

#include <QAction>
#include <QFont>
#include <QMenu>
#include <QMetaMethod>
#include <QObject>
#include <QtGlobal>

#include <algorithm>
#include <array>

namespace kelvora {
namespace {

using F = MainWindowForm;

// A row that stops after the slot name takes the defaults: "onAbout" runs on the Control target
// with no after step. Slot names may repeat, as onViewViewpoint does for two actions, but an
// action listed twice would be connected twice and run its command twice per trigger. The compiler
// checks the action but not the slot name, so renaming a slot in a controller means changing its
// row here as well.
const ActionSlot kSlots[] = {
    {&F::actionProject_Open, "chooseProjectFile", CommandRunner::ProjectFiles, AfterStep::MarkTitle},
    {&F::actionProject_Save, "save", CommandRunner::ProjectFiles},
    {&F::actionProject_SaveAs, "saveAs", CommandRunner::ProjectFiles},
    {&F::actionProject_LoadVectorFile, "chooseVectorFile", CommandRunner::DataFiles, AfterStep::MarkTitle},
    {&F::actionProject_SaveVectorDataAs, "saveVectorData", CommandRunner::DataFiles},
    {&F::actionProject_LoadGeometryFile, "chooseGeometryFile", CommandRunner::DataFiles, AfterStep::MarkTitle},
    {&F::actionProject_SaveGeometryDataAs, "saveGeometryData", CommandRunner::DataFiles},
    {&F::actionProject_LoadBitmapFile, "chooseBitmapFile", CommandRunner::DataFiles, AfterStep::MarkTitle},
    {&F::actionProject_SaveBitmapDataAs, "saveBitmapData", CommandRunner::DataFiles},
    {&F::actionShowStartScreen, "onShowStartScreen"},
    {&F::actionStartWizard, "onStartWizard"},
    {&F::actionStartCustomWizard, "onStartCustomWizard"},
    {&F::actionRunScript, "onRunScript"},
    {&F::actionProgram_Exit, "close", CommandRunner::Window},
    {&F::actionVector_Project_New, "newVectorProject", CommandRunner::ProjectFiles},
    {&F::actionGeometry_Project_New, "newGeometryProject", CommandRunner::ProjectFiles},
    {&F::actionBitmap_Project_New, "newBitmapProject", CommandRunner::ProjectFiles},
    {&F::actionProject_New, "newProject", CommandRunner::ProjectFiles},
    {&F::actionPrintImage, "printImage", CommandRunner::Print},
    {&F::actionPrintImagePreview, "printImagePreview", CommandRunner::Print},
    {&F::actionPrintImagePageSetup, "printImagePageSetup", CommandRunner::Print},
    {&F::actionPrintProjectData, "printProjectData", CommandRunner::Print},
    {&F::actionPrintProjectDataPreview, "printProjectDataPreview", CommandRunner::Print},
    {&F::actionPrintProjectDataPageSetup, "printProjectDataPageSetup", CommandRunner::Print},
    {&F::actionEdit_Copy, "onEditCopy"},
    {&F::actionEdit_Properties, "onEditProperties"},
    {&F::actionView_Toolbar, "toggleToolbar", CommandRunner::Views},
    {&F::actionView_StatusBar, "toggleStatusBar", CommandRunner::Views},
    {&F::actionView_GeoInfo, "togglePartInformation", CommandRunner::Panes},
    {&F::actionView_ProjectTree, "toggleProjectTree", CommandRunner::Views},
    {&F::actionView_NCFileList, "toggleNCFileList", CommandRunner::Views},
    {&F::actionView_Thumbwheels, "toggleThumbWheels", CommandRunner::Views},
    {&F::actionView_Layout, "onViewLayout"},
    {&F::actionView_Objects, "onViewObjects"},
    // The slot reads the size from the end of the sending action's object name.
    {&F::actionView_ToolbarBtnSize_16, "chooseToolbarButtonSize", CommandRunner::Views},
    {&F::actionView_ToolbarBtnSize_24, "chooseToolbarButtonSize", CommandRunner::Views},
    {&F::actionView_ToolbarBtnSize_32, "chooseToolbarButtonSize", CommandRunner::Views},
    {&F::actionView_ToolbarBtnSize_48, "chooseToolbarButtonSize", CommandRunner::Views},
    {&F::actionView_ToolbarBtnSize_64, "chooseToolbarButtonSize", CommandRunner::Views},
    {&F::actionView_Top, "showTopView", CommandRunner::Views},
    {&F::actionView_Front, "showFrontView", CommandRunner::Views},
    {&F::actionView_Left, "showLeftView", CommandRunner::Views},
    {&F::actionView_Bottom, "showBottomView", CommandRunner::Views},
    {&F::actionView_Back, "showBackView", CommandRunner::Views},
    {&F::actionView_Right, "showRightView", CommandRunner::Views},
    {&F::actionView_Isometric, "showIsometricView", CommandRunner::Views},
    {&F::actionView_Default, "showDefaultView", CommandRunner::Views},
    {&F::actionView_Previous, "showPreviousViewpoint", CommandRunner::Views},
    {&F::actionView_Next, "showNextViewpoint", CommandRunner::Views},
    {&F::actionView_Viewpoint, "onViewViewpoint"},
    {&F::actionView_ZoomIn, "zoomIn", CommandRunner::Views},
    {&F::actionView_ZoomOut, "zoomOut", CommandRunner::Views},
    {&F::actionView_ZoomAll, "zoomAll", CommandRunner::Views},
    {&F::actionView_ZoomCustom, "onViewViewpoint"},
    {&F::actionView_MouseRotation, "useRotateTool", CommandRunner::Views},
    {&F::actionView_MousePanning, "usePanTool", CommandRunner::Views},
    {&F::actionView_MouseZooming, "useZoomTool", CommandRunner::Views},
    {&F::actionView_MouseZoomWindow, "useZoomWindowTool", CommandRunner::Views},
    {&F::actionView_Measuring, "useMeasuringTool", CommandRunner::Views},
    {&F::actionParameters_EditProject, "onParametersEditProject"},
    {&F::actionParameters_EditPart, "onParametersEditPart"},
    {&F::actionParameters_EditOperation, "onParametersEditOperation"},
    {&F::actionCalculateToolpaths, "calculateToolpaths", CommandRunner::Calculation},
    {&F::actionWriteNcFile, "writeNcFile", CommandRunner::Output},
    {&F::actionSendToolpaths, "sendToolpaths", CommandRunner::Output},
    {&F::actionCalculateMillingTime, "calculateMachiningTime", CommandRunner::Calculation},
    {&F::actionShowSimulation, "onToggleSimulation"},
    {&F::actionShowAnimation, "onToggleAnimation"},
    {&F::actionCalculateAllToolpaths, "calculateAllToolpaths", CommandRunner::Calculation},
    {&F::actionCalculateZGrids, "calculateZGrids", CommandRunner::Calculation},
    {&F::actionCalculateAllZGrids, "calculateAllZGrids", CommandRunner::Calculation},
    {&F::actionSendNcProgram, "sendNcProgram", CommandRunner::Output},
    {&F::actionExportZGrid, "onExportZGrid"},
    {&F::actionExportSimulation, "onExportSimulation"},
    {&F::actionLibrary_Machines, "showMachineLibrary", CommandRunner::Libraries},
    {&F::actionLibrary_Postprocessors, "showPostProcessorLibrary", CommandRunner::Libraries},
    {&F::actionLibrary_Cutters, "showCutterLibrary", CommandRunner::Libraries},
    {&F::actionDefault_Project, "onDefaultProjectEdit"},
    {&F::actionDefault_Part, "onDefaultProjectEditPart"},
    {&F::actionDefault_VectorOperation, "onDefaultProjectEditVectorOperation"},
    {&F::actionDefault_GeometryOperation, "onDefaultProjectEditGeometryOperation"},
    {&F::actionDefault_BitmapOperation, "onDefaultProjectEditBitmapOperation"},
    {&F::actionDefault_ItemsVisible, "onOptionsDefaultItemsVisible"},
    {&F::actionDefault_Viewpoint, "onOptionsDefaultViewpoint"},
    {&F::actionPreferences, "showPreferences", CommandRunner::Preferences},
    {&F::actionHelp, "onShowHelpContents"},
    {&F::actionQuickStart, "onQuickStart"},
    {&F::actionCreateProblemReport, "onCreateProblemReport"},
    {&F::actionCheckForUpdate, "onCheckForUpdate"},
    {&F::actionAbout, "onAbout"},
};

// Shared by the submenu's default entry and the toolbar's action, so both run the same command.
constexpr const char* kNewProjectSlot = "newProject";

// The New Project submenu's actions by project kind (0 vector, 1 geometry, 2 bitmap).
std::array<QAction*, 3> newProjectActions(const MainWindowForm& form)
{
    // The position in this array is the project kind, and wireNewProjectMenu indexes it with that
    // number, so reordering the entries would bind kind 1 to something other than geometry.
    return {form.actionVector_Project_New, form.actionGeometry_Project_New, form.actionBitmap_Project_New};
}

// Tells connectActions which table rows wireNewProjectMenu has already dealt with. Without this
// test the default submenu entry would end up running both newProject and its own slot from the
// table.
bool isNewProjectAction(const MainWindowForm& form, const QAction* action)
{
    const auto kinds = newProjectActions(form);
    return action == form.actionProject_New || std::find(kinds.begin(), kinds.end(), action) != kinds.end();
}

// Resolves each row's member pointer on this form and compares the resulting action, so it works
// for whichever form is passed. Null means the action has no row; the submenu actions it is called
// with all have one.
const char* slotOf(const MainWindowForm& form, const QAction* action)
{
    for (const ActionSlot& entry : kSlots)
        if (form.*entry.action == action)
            return entry.slot;
    return nullptr;
}

// The connection from an action runs the slot's overload without arguments: the checked flag
// of triggered(bool) means nothing to a command, and moc gives a slot with defaulted
// arguments such an overload.
bool connectTriggered(QAction* action, QObject* target, const char* slot, QStringList& missing)
{
    // connectByName has already logged the warning when it returns false; here the name is only
    // collected for the caller.
    if (connectByName(action, "triggered()", target, slot))
        return true;
    // Keeps each name once although several rows may share it: if chooseToolbarButtonSize were not
    // found, five warnings would be logged but the list would gain one entry.
    if (!missing.contains(QLatin1String(slot)))
        missing << QLatin1String(slot);
    return false;
}

} // namespace

std::span<const ActionSlot> actionSlots()
{
    // The span views the static table, so it stays valid for the whole run.
    return kSlots;
}

// Both objects must exist, because their meta-objects are read before anything is checked. The
// lookup starts at the object's actual class and goes on through its bases, which is how an
// inherited slot such as a window's "close" is found.
bool connectByName(QObject* sender, const char* signal, QObject* target, const char* slot)
{
    const QMetaObject* senderMeta = sender->metaObject();
    // Normalizing removes extra whitespace, so the text matches the form in which the meta-object
    // stores signatures. An unknown signature gives -1.
    const int signalIndex = senderMeta->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    // "zoomIn" becomes "zoomIn()", which is matched as a whole signature. A slot with a required
    // argument is therefore not found, even if its name is right.
    const QByteArray slotSignature = QByteArray(slot) + "()";
    const QMetaObject* targetMeta = target->metaObject();
    const int slotIndex = targetMeta->indexOfSlot(slotSignature.constData());
    if (signalIndex < 0 || slotIndex < 0) {
        // When both are missing, the message reports only the signal.
        qWarning("Cannot connect %s::%s of \"%s\" to %s::%s: %s not found", senderMeta->className(), signal,
                 qPrintable(sender->objectName()), targetMeta->className(), slotSignature.constData(),
                 signalIndex < 0 ? "signal" : "slot");
        return false;
    }
    // A direct connection runs the slot inside the trigger call, so a command has returned before
    // the next slot on the same signal starts. The cast reports whether Qt really made the
    // connection.
    return static_cast<bool>(QObject::connect(sender, senderMeta->method(signalIndex), target,
                                              targetMeta->method(slotIndex), Qt::DirectConnection));
}

// Can be called again when the default kind changes, since it first undoes what an earlier call
// set up. With kind 1 the geometry entry turns bold, gets the New key and runs newProject, while
// the vector and bitmap entries run newVectorProject and newBitmapProject.
QStringList wireNewProjectMenu(const MainWindowForm& form, QObject* target, int defaultProjectKind)
{
    const auto kinds = newProjectActions(form);
    // Both -1 and 3 become 0, which also keeps the index into the three-element array valid
    // further down.
    const int defaultIndex = defaultProjectKind >= 0 && defaultProjectKind < 3 ? defaultProjectKind : 0;
    QStringList missing;
    for (QAction* action : kinds) {
        // The null signal and null method act as wildcards: every connection from this action to
        // target goes, while those to other receivers stay.
        QObject::disconnect(action, nullptr, target, nullptr);
        // All three are cleared before one gets the New key. If the previous default kept it, two
        // actions would share the key, and Qt treats such a shortcut as ambiguous and triggers
        // neither.
        action->setShortcuts(QList<QKeySequence>());
    }
    // Only the connections are removed here; this action's shortcuts and font are left as they
    // are.
    QObject::disconnect(form.actionProject_New, nullptr, target, nullptr);

    for (int kind = 0; kind < 3; ++kind) {
        QAction* action = kinds[kind];
        // The menu is drawn with the default entry in bold but sized with the action's own
        // font: a bold font of its own gives the entry room beside its shortcut.
        QFont font = action->font();
        // Set for every entry, not just the default, so an entry that was the default before loses
        // its bold font.
        font.setBold(kind == defaultIndex);
        action->setFont(font);
        if (kind == defaultIndex) {
            connectTriggered(action, target, kNewProjectSlot, missing);
            // The standard key expands to the platform's own list of key sequences for New, hence
            // the plural setter.
            action->setShortcuts(QKeySequence::New);
        } else {
            connectTriggered(action, target, slotOf(form, action), missing);
        }
    }
    form.menuProject_New->setDefaultAction(kinds[defaultIndex]);
    connectTriggered(form.actionProject_New, target, kNewProjectSlot, missing);
    return missing;
}

// Every runner named in the table needs its target set beforehand, since an unset one is a null
// pointer. Only the new-project actions are disconnected first, so a second call with the same
// form and targets would make the other commands run twice per trigger; for a changed default
// kind, wireNewProjectMenu alone is enough.
QStringList connectActions(const MainWindowForm& form, const CommandTargets& targets, int defaultProjectKind)
{
    QStringList missing = wireNewProjectMenu(form, targets.of(CommandRunner::ProjectFiles), defaultProjectKind);
    for (const ActionSlot& entry : kSlots) {
        QAction* action = form.*entry.action;
        if (isNewProjectAction(form, action))
            continue;
        // For actionProject_Open this connects chooseProjectFile on the ProjectFiles target, and
        // the after step then adds the title check on the Control target. The after step is
        // connected even if the command's own slot was not found.
        connectTriggered(action, targets.of(entry.runner), entry.slot, missing);
        // Connected after the command's own slot, so it runs once the command is done.
        if (entry.after == AfterStep::MarkTitle)
            connectTriggered(action, targets.of(CommandRunner::Control), kMarkTitleSlot, missing);
    }
    return missing;
}

} // namespace kelvora
