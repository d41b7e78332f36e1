#pragma once
// The floating windows beside the main window that the command controller keeps: the part
// information window (and whether the user wants it shown, "ShowPartInfo") and the project
// notes. Both follow the installed project.

#include <QMetaObject>
#include <QObject>

class DlgProjectNotes;

namespace kelvora {

class ICommandHost;
class DlgViewPartInformation;
class KvProject;

class PaneCommands : public QObject {
    Q_OBJECT

public:
    // Reads whether the part information window is wanted.
    explicit PaneCommands(ICommandHost& host);
    // The windows outlive the controller (the main window owns them): their signals stop here.
    ~PaneCommands() override;
    PaneCommands(const PaneCommands&) = delete;
    PaneCommands& operator=(const PaneCommands&) = delete;

    // The windows made so far show the project (null: none).
    void setProject(KvProject* project);

    // Whether the user wants the part information window shown ("ShowPartInfo").
    bool isPartInformationWanted() const { return m_partInformationWanted; }
    // Built with the main window as parent at the first call; kept for the program's lifetime.
    DlgViewPartInformation* partInformationWindow();
    // True when the window was made and is the active window.
    bool isPartInformationActive() const;

public slots:
    // The View menu's toggle.
    void togglePartInformation();

public:
    // Shows or hides the part information window as the View menu's toggle does.
    void setPartInformationVisible(bool visible);
    void updatePartInformation();
    // Writes whether the window is wanted.
    void saveLayout() const;

    // The floating project notes window; a change without a project does nothing.
    bool isProjectNotesVisible() const;
    void setProjectNotesVisible(bool visible);
    // Before the project closes: the shown notes are committed and whether they are shown is
    // kept with the project (ShowNotesOnOpen). Returns whether they are shown.
    bool saveProjectNotesState();
    // The notes window rereads the project's notes, after a dialog changed them.
    void reloadProjectNotes();

private:
    // The window's own hide: it is no longer wanted.
    void partInformationHidden();

    ICommandHost& m_host;
    DlgProjectNotes* m_projectNotes = nullptr;           // built at the first toggle, owned by the main window
    DlgViewPartInformation* m_partInformation = nullptr; // owned by the main window
    bool m_partInformationWanted = false;
    QMetaObject::Connection m_partInformationHidden;
    QMetaObject::Connection m_notesChanged;
};

} // namespace kelvora
