/*
 * Answers a running script by passing its requests on to the main controller's command groups,
 * panes and current project, or to the application object for flags, logging and the exit status.
 * The shell holds no state but a reference to the controller and looks the project up anew at each
 * call, so a script may open and close projects in between. The free functions find or make the
 * controller's shell, run a script file through it and decide how a command-line script ends: with
 * user interaction suppressed a failure becomes an exit status, otherwise it does not close the
 * window.
 */
#include "app/script_shell.h"

#include "app/calc_control.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/library_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/kv_app.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_simulation.h"
#include "dialogs/view/dlg_view_part_information.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation_base.h"
#include "model/part/drawing_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "script/run_script_control.h"
#include "ui/toolkit/messenger.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <cstdio>

namespace kelvora {
namespace {

// The status of an unattended run whose script failed or was refused.
constexpr int kFailedScriptStatus = 1;

} // namespace

using kvscript::ScriptFlag;

// The controller becomes the QObject parent and so owns the shell; scriptShellOf relies on this to
// find it again among the controller's direct children.
ScriptShell::ScriptShell(MainControl& control) : QObject(&control), m_control(control) {}

QWidget* ScriptShell::mainWindow()
{
    return m_control.mainWindow();
}

KvProject* ScriptShell::currentProject()
{
    return m_control.project();
}

// Without an application object, or for a value outside the listed flags, the answer is false.
bool ScriptShell::flag(ScriptFlag flag)
{
    KvApp* app = kvApp();
    if (!app)
        return false;
    switch (flag) {
    case ScriptFlag::UserInteractionSuppressed: return app->userInteractionSuppressed();
    case ScriptFlag::CalculationWarningsDisabled: return app->calculationWarningsDisabled();
    case ScriptFlag::ChainWarningDisabled: return app->chainWarningDisabled();
    case ScriptFlag::TemplateLoadCADdataDialogsDisabled: return app->templateLoadCADdataDialogsDisabled();
    case ScriptFlag::CadDataTransformationDialogsDisabled: return app->cadDataTransformationDialogsDisabled();
    }
    return false;
}

// The value is written through a reference into the application's own flags and is not put back
// here when the script ends. Without an application object the request is dropped.
void ScriptShell::setFlag(ScriptFlag flag, bool on)
{
    KvApp* app = kvApp();
    if (!app)
        return;
    SuppressionFlags& flags = app->suppressionFlags();
    switch (flag) {
    case ScriptFlag::UserInteractionSuppressed: flags.userInteractionSuppressed = on; break;
    case ScriptFlag::CalculationWarningsDisabled: flags.calculationWarnings = on; break;
    case ScriptFlag::ChainWarningDisabled: flags.chainWarning = on; break;
    case ScriptFlag::TemplateLoadCADdataDialogsDisabled: flags.templateLoadCADdataDialogs = on; break;
    case ScriptFlag::CadDataTransformationDialogsDisabled: flags.cadDataTransformationDialogs = on; break;
    }
}

void ScriptShell::enableDebugLogging()
{
    KvApp::enableDebugLogging();
}

void ScriptShell::disableDebugLogging()
{
    KvApp::disableDebugLogging();
}

bool ScriptShell::isPartInformationVisible()
{
    return m_control.panes().partInformationWindow()->isVisible();
}

void ScriptShell::setPartInformationVisible(bool visible)
{
    m_control.panes().setPartInformationVisible(visible);
}

int ScriptShell::activePartInfoTab()
{
    return m_control.panes().partInformationWindow()->currentTab();
}

void ScriptShell::selectPartInfoTab(int tab)
{
    m_control.panes().partInformationWindow()->selectTab(tab);
}

// The path goes on as given, in UTF-8: unlike saveProject and writeNcFile, the opening and loading
// calls do not make it absolute here.
bool ScriptShell::openProject(const QString& path)
{
    return m_control.projectFiles().openProject(path.toStdString());
}

bool ScriptShell::closeProject(bool askToSave)
{
    return m_control.projectFiles().closeProject(askToSave);
}

// An empty path selects the plain save, any other a save to that file. A relative path is first
// resolved against the working folder: in /work, out/a.kvj becomes /work/out/a.kvj.
bool ScriptShell::saveProject(const QString& path)
{
    if (path.isEmpty())
        return m_control.projectFiles().save();
    return m_control.projectFiles().saveProject(QFileInfo(path).absoluteFilePath().toStdString());
}

bool ScriptShell::loadGeometryFile(const QString& path, bool replace)
{
    return m_control.dataFiles().loadGeometryFile(path.toStdString(), replace);
}

bool ScriptShell::loadVectorFile(const QString& path, bool replace, bool ignoreZ)
{
    return m_control.dataFiles().loadVectorFile(path.toStdString(), replace, ignoreZ);
}

bool ScriptShell::loadBitmapFile(const QString& path)
{
    return m_control.dataFiles().loadBitmapFile(path.toStdString());
}

// True only when, after the calculation, every operation shown in the active view holds a
// toolpath. Without a project or an active part nothing is calculated and the result is false; a
// view that shows no operations gives true.
bool ScriptShell::calculateToolpaths()
{
    KvProject* project = m_control.project();
    const Part* part = project ? project->activePart() : nullptr;
    if (!part)
        return false;
    // As the Calculate command, without offering the machining time: a script reads it itself.
    CalcControl calculation(project, nullptr);
    calculation.calculateToolpaths(m_control.activeViewIndex(), true);
    m_control.refreshAfterCalculation();
    // Runs after the calculation, as the result is read from the operations themselves. The part
    // pointer was taken before it, so the calculation and the refresh must leave that part alive.
    for (const OperationBase* operation : part->operationsShownInView(m_control.activeViewIndex()))
        if (!operation->isToolpathCalculated())
            return false;
    return true;
}

bool ScriptShell::writeNcFile(const QString& path)
{
    return m_control.output().writeNcFile(path.isEmpty() ? std::string()
                                                         : QFileInfo(path).absoluteFilePath().toStdString());
}

void ScriptShell::showMachineLibrary()
{
    m_control.libraries().showMachineLibrary();
}

void ScriptShell::showPostProcessorLibrary()
{
    m_control.libraries().showPostProcessorLibrary();
}

void ScriptShell::showCutterLibrary()
{
    m_control.libraries().showCutterLibrary();
}

void ScriptShell::showSimulation(bool show)
{
    // The namespace is needed: inside the class the bare name finds this one-argument method and
    // hides the free function that takes the controller.
    kelvora::showSimulation(m_control, show);
    m_control.refreshViews();
}

// A missing project, part or scene skips the preset without telling the script; the active view is
// redrawn in either case. The scene is that of the active view's index, within the part the script
// named.
void ScriptShell::setViewpoint(int partIndex, int code)
{
    KvProject* project = m_control.project();
    Part* part = project ? project->part(partIndex) : nullptr;
    if (Drawing_Scene* scene = part ? part->scene(m_control.activeViewIndex()) : nullptr)
        scene->setViewpointPreset(code);
    m_control.redrawActiveView();
}

void ScriptShell::refreshAfterEdit()
{
    m_control.refreshAfterEdit();
}

void ScriptShell::refreshAll()
{
    // A script that closed the project leaves the window an untitled one, as closing does.
    if (!m_control.project())
        m_control.projectFiles().newProject(false);
    // Comes after the untitled project is made, so that the refresh already finds a project.
    m_control.refreshAll();
}

// The status is stored at once, but the closing is queued, so the script goes on after this call
// until it returns. The controller is the context object of the queued call: if it is destroyed
// first, Qt drops the call and the captured shell is not touched.
void ScriptShell::exitProgram(int status)
{
    KvApp* app = kvApp();
    if (app)
        app->setExitStatus(status);
    // Decided now and captured by value, so a later change of the flag does not alter how this
    // exit closes. Without an application object the answer is to ask.
    const bool ask = !(app && app->userInteractionSuppressed());
    // After the command that ran the script has returned: the window closes from the event loop.
    QMetaObject::invokeMethod(
        &m_control,
        [this, ask] {
            // With nobody to answer, the project is taken out before the window closes.
            if (!ask)
                m_control.installProject(nullptr);
            m_control.mainWindow()->close();
        },
        Qt::QueuedConnection);
}

// The first call makes the shell, later ones return the same object. The plain new leaves no owner
// to find, because the constructor hands the shell to the controller.
ScriptShell& scriptShellOf(MainControl& control)
{
    if (auto* shell = control.findChild<ScriptShell*>(QString(), Qt::FindDirectChildrenOnly))
        return *shell;
    return *new ScriptShell(control);
}

kvscript::ScriptResult runScriptFile(MainControl& control, const QString& path)
{
    // The runner lives for this one run, while the shell it refers to stays with the controller.
    kvscript::RunScriptControl runner(scriptShellOf(control), &control);
    return runner.runFile(path);
}

void runCommandLineScript(MainControl& control, const QString& path)
{
    ScriptShell& shell = scriptShellOf(control);
    const bool unattended = shell.flag(ScriptFlag::UserInteractionSuppressed);
    if (!QFileInfo::exists(path)) {
        const QString message = MainControl::commandLineFileMissingMessage(path);
        if (unattended) {
            std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
            shell.exitProgram(kFailedScriptStatus);
        } else {
            Messenger::critical(control.mainWindow(), message);
        }
        return;
    }
    const kvscript::ScriptResult result = runScriptFile(control, QFileInfo(path).absoluteFilePath());
    // The flag is read again instead of using the earlier value, because the script may have
    // changed it through setFlag: one that turns the suppression off and then fails leaves the
    // window open.
    if (result.end == kvscript::ScriptResult::End::Failed && shell.flag(ScriptFlag::UserInteractionSuppressed))
        shell.exitProgram(kFailedScriptStatus);
}

bool isUnattendedScript(KvApp& app)
{
    // By the suffix alone: before start-up the default project that a DXF's kind needs is not there.
    return app.userInteractionSuppressed() && app.hasInputFile()
           && QFileInfo(app.positionalArguments().at(0)).suffix().compare(QLatin1String("kvs"), Qt::CaseInsensitive)
                  == 0;
}

QString scriptPathOf(const QString& nameOrPath)
{
    const QString cleaned = QDir::cleanPath(nameOrPath);
    const Preferences* preferences = activePreferences();
    // The separator test looks at the text as given, before cleaning. So ./drill.kvs is a path and
    // becomes drill.kvs in the working folder, while a plain drill.kvs is looked for in the
    // scripts folder first.
    if (!preferences || nameOrPath.contains(QLatin1Char('/')) || nameOrPath.contains(QLatin1Char('\\')))
        return cleaned;
    // A bare name the scripts folder does not hold is the working folder's, as any other file.
    const QString inScripts =
        QDir(QString::fromStdString(preferences->scriptsLocation().string())).filePath(nameOrPath);
    return QFileInfo::exists(inScripts) ? inScripts : cleaned;
}

} // namespace kelvora
