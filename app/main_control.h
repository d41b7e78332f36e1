#pragma once
// The command controller behind the main window: it owns the current project, runs every menu
// and toolbar command (one slot each, always on the GUI thread) and brings the window back in
// step with the project after each command through its refresh operations. The commands of
// printing, NC output, project and data files, calculations, the floating panes, the driver
// libraries, the preferences, the views and the tree's questions live in controllers of their
// own, which it makes and which reach it through ICommandHost (and IProjectFileHost,
// IPreferencesHost); the navigation pane reaches it through INaviPaneHost, which adds its own
// needs to ICommandHost.

#include "app/commands/i_command_host.h"
#include "app/commands/i_preferences_host.h"
#include "app/commands/i_project_file_host.h"
#include "app/navi/i_navi_pane_host.h"
#include "app/navi/kv_tree_model.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>

class QAction;
class QWidget;

namespace kelvora {

enum class BatchOutputResult;
class CalculationCommands;
class DataFileCommands;
class Drawing_Scene;
class KvMainWindow;
class KvProject;
class LibraryCommands;
class NCProgramListModel;
class OperationBase;
class OutputCommands;
class PaneCommands;
class Part;
class PreferencesCommands;
class PrintCommands;
class ProjectFileCommands;
class ProjectItem;
class SpaceMouseDriver;
class TreeCommands;
class ViewCommands;

class MainControl : public QObject,
                    public IKvTreeModelHost,
                    public INaviPaneHost,
                    public IProjectFileHost,
                    public IPreferencesHost {
    Q_OBJECT

public:
    // No Qt parent: the window holds the controller as a member.
    explicit MainControl(KvMainWindow* mainWindow);
    ~MainControl() override;
    MainControl(const MainControl&) = delete;
    MainControl& operator=(const MainControl&) = delete;

    KvMainWindow* mainWindow() const { return m_mainWindow; }
    // Null before the first installation and while a project is closed or opened.
    KvProject* project() const override { return m_project.get(); }
    // Takes ownership and deletes the previous project; installing the current one again
    // changes nothing, null leaves no project.
    void installProject(KvProject* project) override;
    // Installs project as installProject does, but hands the previous project back instead
    // of deleting it (null when there was none or project is the current one).
    std::unique_ptr<KvProject> exchangeProject(KvProject* project) override;
    // The active part's scene of the active view, or null.
    Drawing_Scene* activeScene() const override;
    int activeViewIndex() const override { return m_activeViewIndex; }
    QWidget* dialogParent() const override;
    bool isGUIModeActive() const override;
    void updateActionStates() override;
    void applyActivePartLayout() override;
    const QAction* sendNcProgramAction() const override;
    // A clicked view becomes the active one: the active scene's signals move to its scene.
    // False without change when it is already active, outside the part's views, or while the
    // window shows the animation.
    bool setActiveView(int view);
    // A click into a view: it becomes the active and the current view. True only when the
    // active view changed (a first click into another view then only selects it).
    bool activateView(int view);

    // Before the window closes: a running custom wizard is cancelled, its previous project back.
    void cancelCustomWizard();

    // The project file commands: new, open, save, save as and close.
    ProjectFileCommands& projectFiles() { return *m_projectFiles; }

    // The data file commands.
    DataFileCommands& dataFiles() { return *m_dataFiles; }

    // The View menu's viewpoint, zoom, mouse tool and pane commands.
    ViewCommands& viewCommands() { return *m_views; }

    // The print commands, which the File menu's print actions run.
    PrintCommands& print() { return *m_print; }

    // The NC output commands and the NC file list's file commands.
    OutputCommands& output() override { return *m_output; }

    // False when the driver's OpenGL version is below 2.1 (after the optional warning).
    bool checkOpenGLVersion(QWidget* parent);
    // Start-up: warns when the driver found a 3D mouse but could not open it (no access
    // rights); nothing without a driver.
    void warnSpaceMouseNotOpened(const SpaceMouseDriver* driver);
    // The files of the command line; true when the batch output ran (batchResult: what it wrote).
    bool openCommandLineFiles(BatchOutputResult* batchResult = nullptr);

    // The part information window and the project notes.
    PaneCommands& panes() { return *m_panes; }
    // The main window's title already shows the unsaved mark.
    bool isTitleMarkedUnsaved() const { return m_titleMarkedUnsaved; }

    // The driver library commands.
    LibraryCommands& libraries() { return *m_libraries; }
    // The Preferences command.
    PreferencesCommands& preferences() { return *m_preferences; }
    // The item selected in the project tree; the project when none is.
    ProjectItem* treeCurrentItem() const override;

    // The models of the navigation pane, owned for the window's life.
    KvTreeModel& treeModel() { return *m_treeModel; }
    NCProgramListModel& ncListModel() { return *m_ncListModel; }
    // The project file takes the cleaned name in its folder; the error is shown here.
    bool renameProjectFile(const QString& name) override;
    bool isItemCheckable(const ProjectItem* item) const override;
    QWidget* messageParent() const override;
    // Code 2 "already exists", 3 "unable to rename"; other codes show nothing.
    void showFileError(int code, const QString& path);
    // A part becomes the active part; an operation of the active part is shown or hidden in
    // the active view, with withOthers the part's other operations by othersVisible. 1 when
    // something changed.
    int setItemActive(ProjectItem* item, bool visible, bool withOthers, bool othersVisible) override;

    // The refresh family that every command ends with.
    void refreshProjectTree() override;
    void refreshNCFileList();
    void refreshLayout() override;
    // The New Project submenu's default (bold, with the shortcut) follows the default project's kind.
    void updateNewProjectMenu();
    void redrawActiveView();
    void updatePartInformation();
    void updateSimulationItems() override;
    void updateStatusBar();
    void refreshAll(bool updateSimulation = true) override;
    void refreshAfterCalculation() override;
    void refreshAfterDataChange() override;
    void refreshInfo() override;
    // Copies the active scene's display state to the part's other scenes when the part shows
    // one state in all views; false when it does not.
    bool syncViews();
    // Runs what the views need calculated to show their items; see refreshViews.
    bool updateViews(ViewUpdate how = {}, int* errorCount = nullptr) override;
    // updateViews, then one warning when items could not be shown.
    bool refreshViews(ViewUpdate how = {}) override;
    void recalculateAndRefresh(bool check, int viewIndex);
    // The refresh that dialogs of other parts of the program call after they changed the
    // project.
    bool refreshAfterEdit();
    // Runs the operation dialog on a geometry or bitmap operation; true when the dialog stored
    // something (an edit that was cancelled recalculates nothing and keeps the wizard type).
    bool editOperation(OperationBase* operation);
    bool editVectorOperation(OperationBase* operation);
    // Runs the part dialog; true when the dialog stored a change.
    bool editPart(Part* part);
    // Runs the project dialog; true when the dialog was modified at any time, also when it was
    // cancelled (parts added meanwhile had reached the views).
    bool editProject(KvProject* project);
    // The floating project notes window; a toggle without a project does nothing.
    bool isProjectNotesVisible() const override;
    void refreshAfterTreeEdit() override;

    // The services of the project tree's commands (main_control_tree.cpp).
    // The project, part or operation parameters dialog of the item.
    bool editItem(ProjectItem* item) override;
    // The questions and warnings of the tree's structure commands.
    TreeCommands& treeCommands() override { return *m_treeCommands; }
    // Carries out an action key of the start screen ("recent1" opens the first recent project).
    void carryOutStartAction(const QString& key);

    // The calculation commands and what the views need calculated.
    CalculationCommands& calculation() { return *m_calculation; }

    // The text of the warning refreshViews shows.
    static QString itemsNotShownWarning();
    // The messages of the commands, for their callers and tests.
    static QString commandLineFileMissingMessage(const QString& path);
    static QString commandLineFileUnknownMessage();
    static QString dataTypeMismatchMessage();
    static QString simulationCrashMessage();
    // The output file of part partIndex: "prog.nc" gives "prog#02.nc" for the second part,
    // "prog" gives "prog02".
    static QString batchOutputPath(const QString& outputPath, int partIndex);

signals:
    void projectFilepathChanged(QString filePath);
    void currentProjectChanged(kelvora::KvProject* project);
    void simulationToggled();
    void toolpathsToggled();

public slots:
    // Slots in the order of the command table; menus connect to them by name (the commands
    // the table gives another runner to that controller's own).
    bool onMainWindowInitialized();
    void onMainWindowClosed();
    void onShowStartScreen();
    void onStartWizard();
    void onStartCustomWizard();
    void onRunScript();
    void onEditCopy();
    void onEditProperties();
    void onViewLayout();
    void onViewObjects();
    void onViewViewpoint();
    void onParametersEditProject();
    void onParametersEditPart();
    void onParametersEditOperation();
    void onToggleProjectNotes() override;
    void onToggleSimulation();
    void onToggleAnimation();
    void onExportZGrid();
    void onExportSimulation();
    void onDefaultProjectEdit();
    void onDefaultProjectEditPart();
    void onDefaultProjectEditGeometryOperation();
    void onDefaultProjectEditVectorOperation();
    void onDefaultProjectEditBitmapOperation();
    void onOptionsDefaultItemsVisible();
    void onOptionsDefaultViewpoint();
    void onShowHelpContents();
    void onShowHelpContext();
    void onQuickStart();
    void onCreateProblemReport();
    void onCheckForUpdate();
    void onAbout();
    void onProjectEdited(kelvora::KvProject* pProject);
    void onPartEdited(kelvora::Part* pPart);
    void onOperationEdited(kelvora::OperationBase* pOperation);
    void updateOnViewpointHistoryChange(int backwards, int forwards);
    void updateOnTempDrawFinished();
    void checkMarkTitleBarProjectUnsaved() override;
    void onHideSimulationDialog();
    void onHideAnimationDialog();
    void onProjectNotesChanged();

private:
    std::unique_ptr<KvProject> swapProject(KvProject* project, bool keepOld);
    void connectProjectSignals();
    void connectActiveScene();
    void disconnectActiveScene();
    void onActivePartChanged(const Part* previous);
    void onDataChanged(bool bitmap);
    void checkSimulationCrash();
    void createNaviModels();
    // Before the project they point into goes.
    void clearNaviModels();
    // What the project file commands need of the controller and its window.
    void addRecentFile(const QString& path) override;
    void removeRecentFile(const QString& path) override;
    void showProjectFilePath(const std::string& path) override;
    void clearTitleUnsavedMark() override;
    void announceProjectFilePath(const QString& path) override;
    bool closeRunningWizard() override;
    void continueWizardProject() override;
    void hideProjectWindows() override;
    // What the Preferences command needs of the window.
    KvDrawViewSet* drawViewSet() const override;
    void makeViewContextCurrent() override;
    SpaceMouseController* spaceMouseController() const override;

    KvMainWindow* m_mainWindow;
    std::unique_ptr<KvProject> m_project;
    bool m_titleMarkedUnsaved = false;
    // The view of the set that the commands act on.
    int m_activeViewIndex = 0;
    // The scene whose signals reach updateOnViewpointHistoryChange and updateOnTempDrawFinished.
    QPointer<QObject> m_connectedScene;
    // The connections to the project's signals; resetting it ends them.
    struct ProjectConnections;
    std::unique_ptr<ProjectConnections> m_projectConnections;
    std::unique_ptr<KvTreeModel> m_treeModel;
    std::unique_ptr<NCProgramListModel> m_ncListModel;
    std::unique_ptr<PrintCommands> m_print;
    std::unique_ptr<PaneCommands> m_panes;
    std::unique_ptr<CalculationCommands> m_calculation;
    std::unique_ptr<LibraryCommands> m_libraries;
    std::unique_ptr<TreeCommands> m_treeCommands;
    std::unique_ptr<OutputCommands> m_output;
    std::unique_ptr<DataFileCommands> m_dataFiles;
    std::unique_ptr<ProjectFileCommands> m_projectFiles;
    std::unique_ptr<PreferencesCommands> m_preferences;
    std::unique_ptr<ViewCommands> m_views;
};

} // namespace kelvora
