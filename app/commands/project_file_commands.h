#pragma once
// The project file commands of the command controller: new projects (also of a type), open,
// save and save as with the backup and the toolpath file beside the project file, and close.

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace kelvora {

class ICommandHost;
class DataFileCommands;
class PaneCommands;
class IProjectFileHost;
class KvProject;

class ProjectFileCommands : public QObject {
    Q_OBJECT

public:
    ProjectFileCommands(ICommandHost& host, IProjectFileHost& files, PaneCommands& panes, DataFileCommands& dataFiles);
    ProjectFileCommands(const ProjectFileCommands&) = delete;
    ProjectFileCommands& operator=(const ProjectFileCommands&) = delete;

    // Closes the current project, asking to save unsaved changes when askToSave is set (and
    // no batch output is pending). False when the user cancelled: the project stays.
    bool closeProject(bool askToSave);
    // Closes the current project and installs an untitled one made from the default project.
    // False when the user cancelled the close or the new project is not unchanged.
    bool newProject(bool askToSave);
    // A new project made from the default project while the current one, after the question
    // to save its changes, is handed to kept instead of deleted (null without one). False when
    // the user cancelled: nothing changed.
    bool newProjectKeepingCurrent(std::unique_ptr<KvProject>& kept);
    // The kept project becomes the current one again, deleting the current one; without a
    // kept project an untitled one takes its place.
    void reinstallProject(std::unique_ptr<KvProject> kept);
    // Opens a project file (empty path: asks for one); the current project is closed first,
    // asking to save. False when nothing was opened.
    bool openProject(const std::string& path);
    // Opens a project from the samples folder.
    void openSampleProject();

public slots:
    // The Open command: asks for the project file.
    void chooseProjectFile();
    // Saves to the project's file, or asks for one (save as) when it has none.
    bool save();
    // Asks for the file and whether the toolpaths go with it, then saves.
    bool saveAs();
    // The New Project commands: asking to save the current project's changes, or without
    // asking, one of a data type without a file.
    bool newProject() { return newProject(true); }
    void newVectorProject();
    void newGeometryProject();
    void newBitmapProject();

public:
    // Writes the project file, after a backup of the existing one, and the toolpath file when
    // the project keeps its toolpaths. False when the user declined or writing failed.
    bool saveProject(const std::string& path);
    // A new project of data type 0 vector, 1 geometry, 2 bitmap, then a file of it when asked.
    void newProjectOfType(int dataType, bool loadFile);
    // The data type of the default project's first operation.
    static int defaultProjectType();

    // "Save changes to '%1'?"
    static QString saveChangesQuestion(const QString& projectName);
    // The messages of the commands, for their callers and tests.
    static QString projectNotFoundMessage(const QString& path);
    static QString invalidProjectQuestion(int projectType);

private:
    // "Save changes?" for a modified project: false when the user cancels or the save fails.
    bool askToSaveChanges();

    ICommandHost& m_host;
    IProjectFileHost& m_files;
    PaneCommands& m_panes;
    DataFileCommands& m_dataFiles;
};

} // namespace kelvora
