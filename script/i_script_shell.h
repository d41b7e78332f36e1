#pragma once
// What the script object model asks of the main window and its controller: the current project,
// the commands a script may run (open, save, load, calculate, write, the libraries), the
// program's switches, the part information window and the end of the program. The script layer
// declares it; the application implements it (app/script_shell.*) and the tests fake it.
// Every call comes on the GUI thread.

#include <QString>

class QWidget;

namespace kelvora {
class KvProject;
} // namespace kelvora

namespace kvscript {

// The program's switches a script may set (each also reads true while user interaction is
// suppressed, but for that switch itself).
enum class ScriptFlag {
    UserInteractionSuppressed,
    CalculationWarningsDisabled,
    ChainWarningDisabled,
    TemplateLoadCADdataDialogsDisabled,
    CadDataTransformationDialogsDisabled,
};

class IScriptShell {
public:
    virtual ~IScriptShell() = default;

    // The main window: parent of the script's boxes; null when the program has none.
    virtual QWidget* mainWindow() = 0;
    // Null while no project is installed.
    virtual kelvora::KvProject* currentProject() = 0;

    virtual bool flag(ScriptFlag flag) = 0;
    virtual void setFlag(ScriptFlag flag, bool on) = 0;
    virtual void enableDebugLogging() = 0;
    virtual void disableDebugLogging() = 0;

    virtual bool isPartInformationVisible() = 0;
    virtual void setPartInformationVisible(bool visible) = 0;
    // The part information window's current tab; -1 when the window does not exist.
    virtual int activePartInfoTab() = 0;
    virtual void selectPartInfoTab(int tab) = 0;

    // The commands; an empty path asks for the file. False when nothing was done (cancelled, or
    // the failure has been reported).
    virtual bool openProject(const QString& path) = 0;
    virtual bool closeProject(bool askToSave) = 0;
    virtual bool saveProject(const QString& path) = 0;
    virtual bool loadGeometryFile(const QString& path, bool replace) = 0;
    virtual bool loadVectorFile(const QString& path, bool replace, bool ignoreZ) = 0;
    virtual bool loadBitmapFile(const QString& path) = 0;
    // Calculates the operations of the active part that the active view shows; false when one
    // of them has no toolpath afterwards (the calculation has reported why).
    virtual bool calculateToolpaths() = 0;
    virtual bool writeNcFile(const QString& path) = 0;
    virtual void showMachineLibrary() = 0;
    virtual void showPostProcessorLibrary() = 0;
    virtual void showCutterLibrary() = 0;
    virtual void showSimulation(bool show) = 0;
    // Turns the part's scene of the active view to a standard viewpoint (0 top ... 9 next).
    virtual void setViewpoint(int partIndex, int code) = 0;

    // After a script changed the project: the tree, the views and the title follow.
    virtual void refreshAfterEdit() = 0;
    virtual void refreshAll() = 0;

    // Ends the program with status once the script has ended, without asking to save.
    virtual void exitProgram(int status) = 0;
};

} // namespace kvscript
