/*
 * The root object a script sees: it passes switches, window requests and file commands on to the
 * shell and owns the project and library objects. Work on the shell goes through guarded(), and
 * the errors found here are thrown inside it. File commands share one path: the given name is made
 * absolute, for those that open or load its folder is remembered, the shell does the work and
 * commandResult turns the outcome into a return value or an exception.
 */
#include "script/script_kelvora.h"

#include "foundation/core/product_version.h"
#include "foundation/preferences/preferences.h"
#include "model/settings/application_context.h"
#include "script/i_script_shell.h"
#include "script/script_libraries.h"
#include "script/script_project.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace kvscript {

// The three sub-objects are children of this one, so they live exactly as long as it does unless
// deleted earlier.
ScriptKelvora::ScriptKelvora(IScriptShell& shell, QObject* parent)
    : ScriptObject(shell, parent), m_project(new ScriptProject(shell, this)),
      m_cutters(new ScriptCutterLibrary(shell, this)), m_machines(new ScriptMillingMachineLibrary(shell, this))
{
}

ScriptKelvora::~ScriptKelvora() = default;

// The switch travels as an int and is cast back unchecked, so callers must pass a ScriptFlag
// value, as the named accessors below do.
bool ScriptKelvora::flag(int which) const
{
    return guarded([&] { return shell().flag(static_cast<ScriptFlag>(which)); });
}

void ScriptKelvora::setFlag(int which, bool on)
{
    guarded([&] { shell().setFlag(static_cast<ScriptFlag>(which), on); });
}

bool ScriptKelvora::userInteractionSuppressed() const
{
    return flag(static_cast<int>(ScriptFlag::UserInteractionSuppressed));
}

void ScriptKelvora::setUserInteractionSuppressed(bool on)
{
    setFlag(static_cast<int>(ScriptFlag::UserInteractionSuppressed), on);
}

bool ScriptKelvora::calculationWarningsDisabled() const
{
    return flag(static_cast<int>(ScriptFlag::CalculationWarningsDisabled));
}

void ScriptKelvora::setCalculationWarningsDisabled(bool on)
{
    setFlag(static_cast<int>(ScriptFlag::CalculationWarningsDisabled), on);
}

bool ScriptKelvora::chainWarningDisabled() const
{
    return flag(static_cast<int>(ScriptFlag::ChainWarningDisabled));
}

void ScriptKelvora::setChainWarningDisabled(bool on)
{
    setFlag(static_cast<int>(ScriptFlag::ChainWarningDisabled), on);
}

bool ScriptKelvora::templateLoadCADdataDialogsDisabled() const
{
    return flag(static_cast<int>(ScriptFlag::TemplateLoadCADdataDialogsDisabled));
}

void ScriptKelvora::setTemplateLoadCADdataDialogsDisabled(bool on)
{
    setFlag(static_cast<int>(ScriptFlag::TemplateLoadCADdataDialogsDisabled), on);
}

bool ScriptKelvora::cadDataTransformationDialogsDisabled() const
{
    return flag(static_cast<int>(ScriptFlag::CadDataTransformationDialogsDisabled));
}

void ScriptKelvora::setCadDataTransformationDialogsDisabled(bool on)
{
    setFlag(static_cast<int>(ScriptFlag::CadDataTransformationDialogsDisabled), on);
}

bool ScriptKelvora::partInformationVisible() const
{
    return guarded([&] { return shell().isPartInformationVisible(); });
}

void ScriptKelvora::setPartInformationVisible(bool visible)
{
    guarded([&] { shell().setPartInformationVisible(visible); });
}

int ScriptKelvora::activePartInfoTab() const
{
    return guarded([&] { return shell().activePartInfoTab(); });
}

void ScriptKelvora::setActivePartInfoTab(int tab)
{
    guarded([&] {
        // The getter gives -1 when the window does not exist, so a script that saves the tab and
        // later sets it back can end up here.
        if (tab < 0)
            throw std::runtime_error("activePartInfoTab can not be negative.");
        // Checked before the selection, so a script gets an error instead of a request for a tab
        // in a window that is not shown.
        if (!shell().isPartInformationVisible())
            throw std::runtime_error("activePartInfoTab: the part information window is not shown.");
        shell().selectPartInfoTab(tab);
    });
}

QString ScriptKelvora::version()
{
    return QString::fromStdString(kelvora::ProductVersion::current().toString());
}

int ScriptKelvora::revision()
{
    return kelvora::buildNumber();
}

void ScriptKelvora::enableDebugLogging()
{
    guarded([&] { shell().enableDebugLogging(); });
    // Emitted after the shell call, so listeners hear of it once the request has been made.
    emit debugLoggingEnabled();
}

void ScriptKelvora::disableDebugLogging()
{
    guarded([&] { shell().disableDebugLogging(); });
}

QString ScriptKelvora::resolvedPath(const QString& path) const
{
    // An empty path stays empty, because to the shell it means asking the user for the file;
    // joined to the base folder it would name that folder.
    if (path.isEmpty() || QFileInfo(path).isAbsolute())
        return path;
    // With the base folder /jobs/a, part.stl becomes /jobs/a/part.stl. Without a base folder the
    // process's current directory is used.
    return QDir(m_baseFolder.isEmpty() ? QDir::currentPath() : m_baseFolder).absoluteFilePath(path);
}

void ScriptKelvora::rememberFolder(const QString& path) const
{
    if (path.isEmpty())
        return;
    // Without an application context there are no preferences to write to, and the command goes on
    // regardless.
    if (auto* context = kelvora::ApplicationContext::instance())
        context->preferences().addDataFolder(QFileInfo(path).absolutePath());
}

bool ScriptKelvora::commandResult(const char* command, const QString& path, bool done) const
{
    // A failure with a named file is an error the script must notice. With an empty path the user
    // was asked and may have cancelled, so false is returned instead.
    if (!done && !path.isEmpty())
        throw std::runtime_error(std::string(command) + " failed for \"" + path.toStdString() + "\".");
    return done;
}

bool ScriptKelvora::openProject(const QString& pathGiven)
{
    return guarded([&] {
        const QString path = resolvedPath(pathGiven);
        // Done before the command runs, so the folder is remembered even if the file then fails to
        // open. A file picked by the user after an empty path is not recorded here.
        rememberFolder(path);
        return commandResult("openProject", path, shell().openProject(path));
    });
}

bool ScriptKelvora::closeProject(bool askToSave)
{
    // There is no path to tell a cancel from a failure, so the shell's answer is returned as it
    // is.
    return guarded([&] { return shell().closeProject(askToSave); });
}

bool ScriptKelvora::saveProject(const QString& pathGiven)
{
    return guarded([&] {
        // Unlike the commands that open or load, saving does not add to the remembered data
        // folders; writeNcFile does the same.
        const QString path = resolvedPath(pathGiven);
        return commandResult("saveProject", path, shell().saveProject(path));
    });
}

bool ScriptKelvora::loadGeometryFile(const QString& pathGiven, bool replace)
{
    return guarded([&] {
        const QString path = resolvedPath(pathGiven);
        rememberFolder(path);
        return commandResult("loadGeometryFile", path, shell().loadGeometryFile(path, replace));
    });
}

bool ScriptKelvora::loadVectorFile(const QString& pathGiven, bool replace, bool ignoreZ)
{
    return guarded([&] {
        const QString path = resolvedPath(pathGiven);
        rememberFolder(path);
        return commandResult("loadVectorFile", path, shell().loadVectorFile(path, replace, ignoreZ));
    });
}

bool ScriptKelvora::loadBitmapFile(const QString& pathGiven)
{
    return guarded([&] {
        const QString path = resolvedPath(pathGiven);
        rememberFolder(path);
        return commandResult("loadBitmapFile", path, shell().loadBitmapFile(path));
    });
}

void ScriptKelvora::calculateToolpaths()
{
    guarded([&] {
        // There is no return value to carry the failure, so it has to be thrown.
        if (!shell().calculateToolpaths())
            throw std::runtime_error("calculateToolpaths: an operation the view shows has no toolpath.");
    });
}

bool ScriptKelvora::writeNcFile(const QString& pathGiven)
{
    return guarded([&] {
        const QString path = resolvedPath(pathGiven);
        return commandResult("writeNcFile", path, shell().writeNcFile(path));
    });
}

void ScriptKelvora::showMachineLibrary()
{
    guarded([&] { shell().showMachineLibrary(); });
}

void ScriptKelvora::showPostProcessorLibrary()
{
    guarded([&] { shell().showPostProcessorLibrary(); });
}

void ScriptKelvora::showCutterLibrary()
{
    guarded([&] { shell().showCutterLibrary(); });
}

void ScriptKelvora::showSimulation(bool show)
{
    guarded([&] { shell().showSimulation(show); });
}

void ScriptKelvora::exit(int status)
{
    // Only notes the wish and announces it; the shell is not called, so the program goes on after
    // this method. The status is stored before the signal, so a listener that reads it back finds
    // the new value. A second call replaces the first status.
    m_exitRequested = true;
    m_exitStatus = status;
    emit exitAsked(status);
}

} // namespace kvscript
