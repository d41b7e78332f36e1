#include "app/app_shell.h"

#include "app/calc_control.h"
#include "app/commands/pane_commands.h"
#include "app/kv_app.h"
#include "app/main_control.h"
#include "app/library_dialogs.h"
#include "app/load/missing_tool_replacement.h"
#include "app/main_control_text.h"
#include "app/platform/file_manager.h"
#include "dialogs/data/dlg_vcarve_flattening.h"
#include "dialogs/drivers/dlg_milling_machine_library.h"
#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/ncoutput/dlg_nc_code.h"
#include "dialogs/operation/dlg_operation_start_end_commands.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/shell_hooks.h"

#include <QCoreApplication>
#include <QWidget>

namespace kelvora {

QPixmap AppShell::machinePicture() const
{
    auto* app = qobject_cast<KvApp*>(QCoreApplication::instance());
    return app ? app->machinePicture() : QPixmap();
}

namespace {

// What the project tree of the program's window has selected, when it belongs to project (a
// dialog may be editing another one, the default project say); else the project itself.
ProjectItem* treeItem(KvProject* project)
{
    const KvApp* app = kvApp();
    ProjectItem* item = app && app->mainControl() ? app->mainControl()->treeCurrentItem() : nullptr;
    return item && (item == project || item->project() == project) ? item : project;
}

} // namespace

bool AppShell::showCutterLibrary(Cutter* preselect, bool, QWidget* parent)
{
    // A library opened from a dialog leaves the main window's refresh to that dialog.
    return runCutterLibrary(parent, currentProject(), treeItem(currentProject()), preselect);
}

bool AppShell::showPostProcessorLibrary(PostProcessor* preselect, QWidget* parent)
{
    return runPostProcessorLibrary(parent, currentProject(), treeItem(currentProject()), preselect);
}

void AppShell::showMachineLibrary(MillingMachine* preselect, bool, QWidget* parent)
{
    runMachineLibrary(parent, currentProject(), treeItem(currentProject()), preselect);
}

bool AppShell::isProjectNotesVisible() const
{
    auto* app = qobject_cast<KvApp*>(QCoreApplication::instance());
    MainControl* control = app ? app->mainControl() : nullptr;
    return control && control->isProjectNotesVisible();
}

void AppShell::togglePartInformation()
{
    const KvApp* app = kvApp();
    if (MainControl* control = app ? app->mainControl() : nullptr)
        control->panes().togglePartInformation();
}

void AppShell::checkEditedOperation(OperationBase* operation, QWidget* parent)
{
    Part* part = operation ? operation->part() : nullptr;
    if (!part || !part->project())
        return;
    // The messages inform; they never undo what the editor stored.
    CalcControl control(part->project(), parent);
    if (control.checkOperation(operation, true) && part->isValid())
        control.checkPart(part, false, true, -1, false);
}

bool AppShell::editNcCommands(std::string& commands, const OperationBase* operation, double feedRate, int spindleSpeed,
                              QWidget* parent)
{
    DlgNCCode dialog(commands, operation, feedRate, spindleSpeed, parent);
    if (dialog.exec() != QDialog::Accepted || dialog.commands() == commands)
        return false;
    commands = dialog.commands();
    return true;
}

void AppShell::checkEditedPart(Part* part, QWidget* parent)
{
    if (!part || !part->project())
        return;
    // the result only informs: the dialog's values stay stored
    CalcControl control(part->project(), parent);
    control.checkPart(part, true, false, -1, false);
}

void installAppShell()
{
    static AppShell shell;
    setAppShell(&shell);
    installMissingToolDialogFactory();
    CalcControl::setMachiningTimeDialog(
        [](Part& part, int count, std::int64_t length, std::int64_t time, std::int64_t correctedTime, QWidget* parent) {
            DlgMillingTime dialog(&part, count, length, time, correctedTime, parent);
            dialog.exec();
        });
}

// "Open location" and the file context menus show the file selected in its folder.
void AppShell::openFileLocation(const QString& path)
{
    platform::showInFileManager(path, true);
}

KvProject* AppShell::currentProject() const
{
    // The units page, the postprocessor's examples and the NC code editor read the window's project.
    const KvApp* app = kvApp();
    return app && app->mainControl() ? app->mainControl()->project() : nullptr;
}

void AppShell::showHelp(QWidget* parent, const QString& topic, const QString& anchor)
{
    KvApp::showHelp(anchor.isEmpty() ? topic : topic + u'#' + anchor, parent);
}

// The vector pages edit their extra NC commands in the operation family's dialog.
bool AppShell::editStartEndCommands(QWidget* parent, OperationBase& operation, bool defaultsMode,
                                    OperationStartEndCommands& commands, double feedRate, int spindleSpeed)
{
    DlgOperationStartEndCommands dialog(&operation, defaultsMode, &commands, feedRate, spindleSpeed, parent);
    return dialog.exec() == QDialog::Accepted && dialog.hasBeenModified();
}

// The V-carving page asks the data family's dialog for its clean-up's flat cutter.
Cutter* AppShell::chooseVCarveCleanupCutter(QWidget* parent, VectorOperation& vCarve, const std::string& name,
                                            const QString& title)
{
    DlgVCarveFlattening dialog(&vCarve, name, title, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedCutter() : nullptr;
}

} // namespace kelvora
