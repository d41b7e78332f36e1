#pragma once
// What the project file commands need of the controller beyond ICommandHost: installing a
// project, the window's recent files and file path, the title's mark and the wizard that a
// close must end and an opened wizard project continues in.

#include <memory>
#include <string>

class QString;

namespace kelvora {

class KvProject;

class IProjectFileHost {
public:
    // Takes ownership and deletes the previous project; null leaves no project.
    virtual void installProject(KvProject* project) = 0;
    // Installs project and hands the previous one back to the caller.
    virtual std::unique_ptr<KvProject> exchangeProject(KvProject* project) = 0;
    virtual void refreshProjectTree() = 0;
    virtual void addRecentFile(const QString& path) = 0;
    virtual void removeRecentFile(const QString& path) = 0;
    // The window shows the project's file path.
    virtual void showProjectFilePath(const std::string& path) = 0;
    // After a save: the title's unsaved mark is shown again on the next change.
    virtual void clearTitleUnsavedMark() = 0;
    // After Save As: the controller's listeners learn the new path.
    virtual void announceProjectFilePath(const QString& path) = 0;
    // False when the user keeps a running wizard open.
    virtual bool closeRunningWizard() = 0;
    virtual void continueWizardProject() = 0;
    // The windows that show the closing project's items (the simulation's operation list and
    // the animation) are hidden with it.
    virtual void hideProjectWindows() = 0;

protected:
    ~IProjectFileHost() = default;
};

} // namespace kelvora
