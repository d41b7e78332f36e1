#pragma once
// The main controller's side of the scripts: what the script object model asks of the window
// (IScriptShell), and the Run Script command and the command line's script, which it runs
// through a RunScriptControl made for each.

#include "script/i_script_shell.h"

#include <QObject>
#include <QString>

namespace kvscript {
struct ScriptResult;
} // namespace kvscript

namespace kelvora {

class KvApp;
class MainControl;

class ScriptShell : public QObject, public kvscript::IScriptShell {
    Q_OBJECT

public:
    explicit ScriptShell(MainControl& control);

    QWidget* mainWindow() override;
    KvProject* currentProject() override;
    bool flag(kvscript::ScriptFlag flag) override;
    void setFlag(kvscript::ScriptFlag flag, bool on) override;
    void enableDebugLogging() override;
    void disableDebugLogging() override;
    bool isPartInformationVisible() override;
    void setPartInformationVisible(bool visible) override;
    int activePartInfoTab() override;
    void selectPartInfoTab(int tab) override;
    bool openProject(const QString& path) override;
    bool closeProject(bool askToSave) override;
    bool saveProject(const QString& path) override;
    bool loadGeometryFile(const QString& path, bool replace) override;
    bool loadVectorFile(const QString& path, bool replace, bool ignoreZ) override;
    bool loadBitmapFile(const QString& path) override;
    bool calculateToolpaths() override;
    bool writeNcFile(const QString& path) override;
    void showMachineLibrary() override;
    void showPostProcessorLibrary() override;
    void showCutterLibrary() override;
    void showSimulation(bool show) override;
    void setViewpoint(int partIndex, int code) override;
    void refreshAfterEdit() override;
    void refreshAll() override;
    void exitProgram(int status) override;

private:
    MainControl& m_control;
};

// The controller's script shell, made at its first use.
ScriptShell& scriptShellOf(MainControl& control);
// Runs a script file as the Run Script command does; the command line's bare name is looked up
// in the scripts folder by the caller.
kvscript::ScriptResult runScriptFile(MainControl& control, const QString& path);
// The command line's script: run as the command runs it; a script that fails while user
// interaction is suppressed ends the program with a failure status, since nobody is there to
// read the window.
void runCommandLineScript(MainControl& control, const QString& path);
// A script on the command line with /userinteractionsuppressed: nobody is there to answer.
bool isUnattendedScript(KvApp& app);
// The scripts folder's file of a bare name (no folder in it) when the folder holds it; any other
// path, and a bare name it does not hold, as it is (cleaned).
QString scriptPathOf(const QString& nameOrPath);

} // namespace kelvora
