#pragma once
// The program's one top-level window: it owns the command controller (and through it the
// current project), carries the menus, toolbar and status bar, shows the active part's scene in
// its view area and remembers its geometry, toolbar state, button size and status bar for the
// user. Its first show starts the rest of the start-up; a close request goes through the
// controller, which may veto it.

#include "app/commands/i_view_window.h"
#include "app/gui_mode.h"
#include "app/main_control.h"
#include "app/main_window_form.h"

#include <QMainWindow>
#include <QString>

#include <memory>
#include <string>

class QShortcut;
class QToolBar;

namespace kelvora {

struct ActionStateInput;
class Drawing_ViewScene;
class KvProject;
class KvDrawViewSet;
class KvMainViewSet;
class KvNaviViewSet;
class KvStatusBar;
class MainViewShell;
class MenuRecentFiles;
class SpaceMouseController;

class KvMainWindow : public QMainWindow, public IViewWindow {
    Q_OBJECT

public:
    static constexpr int kDefaultToolbarButtonSize = 32;
    static constexpr int kInitialWidth = 1080;
    static constexpr int kInitialHeight = 760;

    // Builds everything and ends with an untitled project installed.
    KvMainWindow();
    // Writes "ToolbarButtonSize" and "ShowStatusBar".
    ~KvMainWindow() override;

    MainControl& mainControl() { return m_mainControl; }
    // Every action, menu, the toolbar and the status bar.
    const MainWindowForm& form() const override { return m_form; }
    // The view area: the navigation pane beside the framed set of four draw views; null where
    // the platform offers no OpenGL.
    KvMainViewSet* mainViewSet() const override { return m_mainViewSet; }
    // The project tree and the NC file list; null where the view area is.
    KvNaviViewSet* naviViewSet() const override { return m_naviViewSet; }
    KvDrawViewSet* drawViewSet() const override;
    // Moves the current view's camera by the 3D mouse; owned by the window.
    SpaceMouseController* spaceMouseController() const { return m_spaceMouseController; }
    QToolBar* mainToolBar() const;

    void setToolbarVisible(bool visible) override;
    // The toolbar's icons become size x size pixels with no spacing between the buttons.
    void setToolbarButtonSize(int size) override;
    int toolbarButtonSize() const { return m_toolbarButtonSize; }
    void setStatusBarVisible(bool visible) override;
    bool isStatusBarShown() const { return m_statusBarShown; }

    // The active part's window layout (0 without a project); an unchanged layout is only
    // repainted.
    void applyActivePartLayout();
    void updateActiveView() override;
    // Makes the views' shared context current, so that drawings releasing their buffers find it.
    void makeViewContextCurrent();
    // The views let go of their scenes (before a project goes) or take the active part's again.
    void detachViewScenes();
    void assignScenesToViews();

    // The title from the window file path: the file name (or "Untitled"), "*" in front while
    // the project has unsaved changes, then " - " and the product name with its version.
    QString composeWindowTitle(const QString& filePath) const;
    void updateWindowTitle();
    // The path is UTF-8.
    void setProjectFilePath(const std::string& path);
    // The recent projects of the file menu.
    void addRecentFile(const QString& path);
    void removeRecentFile(const QString& path);
    // The new path takes the first row; the old one leaves the list.
    void replaceRecentFile(const QString& oldPath, const QString& newPath);
    QAction* recentFileAction(int index) const;
    // The project's file was renamed: the title and the recent files follow (an empty path
    // leaves the recent files alone).
    void changeProjectFilePath(const std::string& path);
    const QString& projectFilePath() const { return m_projectFilePath; }

    void setWizardMode(bool running);
    void setAnimationMode(bool shown, bool playing);
    GUIMode guiMode() const { return m_guiMode; }
    bool isGUIModeActive() const { return m_guiMode != GUIModeNormal; }
    bool isWizardMode() const { return m_guiMode == GUIModeWizard; }
    bool isAnimationMode() const { return m_guiMode == GUIModeAnimationShown || m_guiMode == GUIModeAnimationPlays; }

    // Brings every action's enabled and checked state, the load actions' texts and the send
    // actions' tips in step with the project, the preferences, the panes and the GUI mode.
    void updateActionStates();
    // The same, after the project's data changed.
    void updateLoadBitmapAction() { updateActionStates(); }
    void updateLoadActionTexts() { updateActionStates(); }

signals:
    void initialized();
    void closed();

public slots:
    void onInitialize();
    void onChangeViewLayout();
    void onCurrentProjectChanged(kelvora::KvProject* project);
    void setGUIMode(kelvora::GUIMode guiMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The 3D mouse's button functions for the window's own commands (Items Visible and the rest).
    void runSpaceMouseCommand(int function);
    // The send actions show the external NC program's icon while the output goes to it and no
    // machine picture is installed; looked up again only when the program changes.
    void updateSendActionIcon(const ActionStateInput& input);
    void setupWindow();
    void readLayoutSettings();
    void restoreWindowState();
    void saveWindowState();
    void connectSignals();
    void connectStatusBar(KvStatusBar& bar);
    Drawing_ViewScene* activeViewScene();

    MainWindowForm m_form; // its objects are owned by the window
    std::unique_ptr<MainViewShell> m_viewShell;
    KvMainViewSet* m_mainViewSet = nullptr;                 // the central widget, owned by the window
    KvNaviViewSet* m_naviViewSet = nullptr;                 // the view area's left pane
    SpaceMouseController* m_spaceMouseController = nullptr; // owned by the window
    MenuRecentFiles* m_recentFiles = nullptr;               // owned by its menu
    MainControl m_mainControl;
    QShortcut* m_helpShortcut;
    QShortcut* m_notesShortcut;
    bool m_initialized = false;
    int m_toolbarButtonSize = kDefaultToolbarButtonSize;
    QString m_sendIconProgram; // the program whose icon the send actions show; empty for none
    bool m_statusBarShown = true;
    GUIMode m_guiMode = GUIModeNormal;
    QString m_projectFilePath;
};

} // namespace kelvora
