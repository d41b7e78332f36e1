#pragma once
// The program as a script sees it (the global object "Kelvora" of a script, and what a custom
// wizard's pages are given): the switches that keep dialogs and warnings away, debug logging,
// the part information window, the project commands, the driver libraries and the end of the
// program. Every member runs on the GUI thread; a failed command is the script's exception.

#include "script/script_object.h"

#include <QString>
#include <QStringList>

namespace kvscript {

class ScriptCutterLibrary;
class ScriptMillingMachineLibrary;
class ScriptProject;

class ScriptKelvora : public ScriptObject {
    Q_OBJECT
    Q_MOC_INCLUDE("script/script_libraries.h")
    Q_MOC_INCLUDE("script/script_project.h")
    Q_PROPERTY(bool userInteractionSuppressed READ userInteractionSuppressed WRITE setUserInteractionSuppressed)
    Q_PROPERTY(bool calculationWarningsDisabled READ calculationWarningsDisabled WRITE setCalculationWarningsDisabled)
    Q_PROPERTY(bool chainWarningDisabled READ chainWarningDisabled WRITE setChainWarningDisabled)
    Q_PROPERTY(bool templateLoadCADdataDialogsDisabled READ templateLoadCADdataDialogsDisabled WRITE
                   setTemplateLoadCADdataDialogsDisabled)
    Q_PROPERTY(bool cadDataTransformationDialogsDisabled READ cadDataTransformationDialogsDisabled WRITE
                   setCadDataTransformationDialogsDisabled)
    Q_PROPERTY(bool partInformationVisible READ partInformationVisible WRITE setPartInformationVisible)
    Q_PROPERTY(int activePartInfoTab READ activePartInfoTab WRITE setActivePartInfoTab)
    Q_PROPERTY(kvscript::ScriptProject* project READ project CONSTANT)
    Q_PROPERTY(kvscript::ScriptCutterLibrary* cutterLibrary READ cutterLibrary CONSTANT)
    Q_PROPERTY(kvscript::ScriptMillingMachineLibrary* machineLibrary READ machineLibrary CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int revision READ revision CONSTANT)

public:
    explicit ScriptKelvora(IScriptShell& shell, QObject* parent = nullptr);
    ~ScriptKelvora() override;

    bool userInteractionSuppressed() const;
    void setUserInteractionSuppressed(bool on);
    bool calculationWarningsDisabled() const;
    void setCalculationWarningsDisabled(bool on);
    bool chainWarningDisabled() const;
    void setChainWarningDisabled(bool on);
    bool templateLoadCADdataDialogsDisabled() const;
    void setTemplateLoadCADdataDialogsDisabled(bool on);
    bool cadDataTransformationDialogsDisabled() const;
    void setCadDataTransformationDialogsDisabled(bool on);

    bool partInformationVisible() const;
    void setPartInformationVisible(bool visible);
    int activePartInfoTab() const;
    void setActivePartInfoTab(int tab);

    ScriptProject* project() const { return m_project; }
    ScriptCutterLibrary* cutterLibrary() const { return m_cutters; }
    ScriptMillingMachineLibrary* machineLibrary() const { return m_machines; }
    // The program's version ("8.1") and build number, which a script's MinKelvoraVersion and
    // MinKelvoraRevision are held to.
    static QString version();
    static int revision();

    // The folder that relative paths of the commands start from (the script's own folder); the
    // working folder while none is set.
    void setBaseFolder(const QString& folder) { m_baseFolder = folder; }
    QString resolvedPath(const QString& path) const;

    // The status exit() asked for; none while the script has not asked.
    bool exitRequested() const { return m_exitRequested; }
    int exitStatus() const { return m_exitStatus; }

    Q_INVOKABLE void enableDebugLogging();
    Q_INVOKABLE void disableDebugLogging();

    // The commands: an empty path asks for the file, a relative one starts from the script's
    // folder. A command given a path throws when it did nothing; one that asked returns false
    // when the user cancelled.
    Q_INVOKABLE bool openProject(const QString& path = QString());
    Q_INVOKABLE bool closeProject(bool askToSave = true);
    Q_INVOKABLE bool saveProject(const QString& path = QString());
    Q_INVOKABLE bool loadGeometryFile(const QString& path = QString(), bool replace = true);
    Q_INVOKABLE bool loadVectorFile(const QString& path = QString(), bool replace = true, bool ignoreZ = false);
    Q_INVOKABLE bool loadBitmapFile(const QString& path = QString());
    // Calculates the operations the active view shows; throws when one of them has no toolpath
    // afterwards.
    Q_INVOKABLE void calculateToolpaths();
    Q_INVOKABLE bool writeNcFile(const QString& path = QString());
    Q_INVOKABLE void showMachineLibrary();
    Q_INVOKABLE void showPostProcessorLibrary();
    Q_INVOKABLE void showCutterLibrary();
    Q_INVOKABLE void showSimulation(bool show = true);
    // Ends the script at once and then the program with status, without asking to save.
    Q_INVOKABLE void exit(int status = 0);

signals:
    void debugLoggingEnabled();
    // exit() was called; the runner stops the engine.
    void exitAsked(int status);

private:
    bool flag(int which) const;
    void setFlag(int which, bool on);
    // The folder of a file a command opens joins the data folder history.
    void rememberFolder(const QString& path) const;
    // A command that was given a path and did nothing fails; one that asked may be cancelled.
    bool commandResult(const char* command, const QString& path, bool done) const;

    ScriptProject* m_project;
    ScriptCutterLibrary* m_cutters;
    ScriptMillingMachineLibrary* m_machines;
    QString m_baseFolder;
    bool m_exitRequested = false;
    int m_exitStatus = 0;
};

} // namespace kvscript
