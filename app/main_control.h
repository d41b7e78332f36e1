#pragma once
// The command controller behind the main window: it owns the current project, runs every menu
// and toolbar command (one slot each, always on the GUI thread) and brings the window back in
// step with the project after each command through its refresh operations.

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/signals2/connection.hpp>

#include <functional>
#include <memory>
#include <vector>

class QAction;

namespace kelvora {

class Drawing_Scene;
class KvMainWindow;
class KvProject;
class OperationBase;
class Part;

// What the calculations that the views need did: whether any were queued (and then run), how
// many, and how many items could not be shown because of an error.
struct ViewCalculation {
    bool anyQueued = false;
    int queued = 0;
    int errors = 0;
};
// Queues and runs the calculations the views of a project need; with simulationOnly only the
// part simulations shown are brought up to date.
using ViewCalculator = std::function<ViewCalculation(KvProject& project, bool simulationOnly)>;

class MainControl : public QObject {
    Q_OBJECT

public:
    // No Qt parent: the window holds the controller as a member.
    explicit MainControl(KvMainWindow* mainWindow);
    ~MainControl() override;
    MainControl(const MainControl&) = delete;
    MainControl& operator=(const MainControl&) = delete;

    KvMainWindow* mainWindow() const { return m_mainWindow; }
    // Null before the first installation and while a project is closed or opened.
    KvProject* project() const { return m_project.get(); }
    // Takes ownership and deletes the previous project; installing the current one again
    // changes nothing, null leaves no project.
    void installProject(KvProject* project);
    // The active part's scene of the active view, or null.
    Drawing_Scene* activeScene() const;
    int activeViewIndex() const { return m_activeViewIndex; }

    // Closes the current project, asking to save unsaved changes when askToSave is set (and
    // no batch output is pending). False when the user cancelled: the project stays.
    bool closeProject(bool askToSave);
    // Closes the current project and installs an untitled one made from the default project.
    // False when the user cancelled the close or the new project is not unchanged.
    bool newProject(bool askToSave);
    // Whether the user wants the part information window shown ("ShowPartInfo").
    bool isPartInformationWanted() const { return m_partInformationWanted; }
    // The main window's title already shows the unsaved mark.
    bool isTitleMarkedUnsaved() const { return m_titleMarkedUnsaved; }

    // The refresh family that every command ends with.
    void refreshProjectTree();
    void refreshNCFileList();
    void refreshLayout();
    void redrawActiveView();
    void updatePartInformation();
    void updateSimulationItems();
    void updateStatusBar();
    void refreshAll(bool updateSimulation = true);
    void refreshAfterCalculation();
    void refreshAfterDataChange();
    void refreshInfo();
    // Copies the active scene's display state to the part's other scenes when the part shows
    // one state in all views; false when it does not.
    bool syncViews();
    // Runs what the views need calculated to show their items; see refreshViews.
    bool updateViews(int* errorCount = nullptr, bool noTimeDialog = false, bool simulationOnly = false);
    // updateViews, then one warning when items could not be shown.
    bool refreshViews(bool noTimeDialog, bool simulationOnly);
    void recalculateAndRefresh(bool check, int viewIndex);
    // The refresh that dialogs of other parts of the program call after they changed the
    // project.
    bool refreshAfterEdit();
    void refreshAfterSimulationItemsChange();
    void refreshAfterTreeEdit();

    // Replaces how updateViews runs the calculations (tests script the outcome); an empty
    // function restores the calculation controller.
    void setViewCalculator(ViewCalculator calculator) { m_viewCalculator = std::move(calculator); }

    // The text of the warning refreshViews shows.
    static QString itemsNotShownWarning();
    // "Save changes to '%1'?"
    static QString saveChangesQuestion(const QString& projectName);

signals:
    void projectFilepathChanged(QString filePath);
    void currentProjectChanged(kelvora::KvProject* project);
    void simulationToggled();
    void toolpathsToggled();
    void measurementToolStarted();
    void measurementToolStopped();
    void measurementStarted();
    void measurementTaken(int horPX, int verPX, double horMM, double verMM, double xMM, double yMM, double zMM);
    void measurementStopped();

public slots:
    // Slots in the order of the command table; menus connect to them by name. Those of
    // commands that are not built yet are defined together in main_control_pending.cpp.
    bool onMainWindowInitialized();
    void onMainWindowClosed();
    void onNewProject();
    void onOpenProject();
    bool onSaveProject();
    bool onSaveProjectAs();
    void onLoadGeometryFile();
    void onSaveGeometryData();
    void onLoadVectorFile();
    void onSaveVectorData();
    void onLoadBitmapFile();
    void onSaveBitmapData();
    void onNewGeometryProject();
    void onNewVectorProject();
    void onNewBitmapProject();
    void onOpenSampleProject();
    void onShowStartScreen();
    void onStartWizard();
    void onStartCustomWizard();
    void onRunScript();
    void onPrintImage();
    void onPrintImagePreview();
    void onPrintImagePageSetup();
    void onPrintProjectData();
    void onPrintProjectDataPreview();
    void onPrintProjectDataPageSetup();
    void onEditCopy();
    void onEditProperties();
    void onViewPartInformation();
    void onViewToolbar();
    void onViewToolbarBtnSize();
    void onViewStatusBar();
    void onViewProjectTree();
    void onToggleProjectTree();
    void onViewNCFileList();
    void onViewThumbWheels();
    void onViewLayout();
    void onViewObjects();
    void onViewViewpoint();
    void onViewCopy();
    void onViewZoomIn();
    void onViewZoomOut();
    void onViewZoomAll();
    void onViewRotation();
    void onViewPanning();
    void onViewZooming();
    void onViewZoomWindow();
    void onViewMeasuring();
    void onViewTop();
    void onViewFront();
    void onViewRight();
    void onViewBottom();
    void onViewBack();
    void onViewLeft();
    void onViewIsoMetric();
    void onViewDefault();
    void onViewPrevious();
    void onViewNext();
    void onViewMeasurementToolStopped();
    void onViewMeasurementStarted();
    void onViewMeasurementTaken(int horPX, int verPX, double horMM, double verMM, double xMM, double yMM,
                                double zMM);
    void onViewMeasurementStopped();
    void onParametersEditProject();
    void onParametersEditPart();
    void onParametersEditOperation();
    void onCalculateMillingTime();
    void onToggleProjectNotes();
    void onToggleSimulation();
    void onToggleAnimation();
    void onCalculateToolpaths(bool justOnlyVisible = false);
    void onCalculateZGrids();
    void onCalculateAllToolpaths();
    void onCalculateAllZGrids();
    void onWriteNcFile();
    void onSendNcProgram();
    void onSendToolpaths(bool skipVisibilityAndChainChecks = false);
    void onExportZGrid();
    void onExportSimulation();
    void onShowMachineLibrary();
    void onShowPostProcessorLibrary();
    void onShowCutterLibrary();
    void onDefaultProjectEdit();
    void onDefaultProjectEditPart();
    void onDefaultProjectEditGeometryOperation();
    void onDefaultProjectEditVectorOperation();
    void onDefaultProjectEditBitmapOperation();
    void onOptionsDefaultItemsVisible();
    void onOptionsDefaultViewpoint();
    void onOptionsPreferences();
    void onShowHelpContents();
    void onShowHelpContext();
    void onQuickStart();
    void onCreateProblemReport();
    void onCheckForUpdate();
    void onAbout();
    void onExit();
    void onCursorKey(QKeySequence keySequence);
    void onCursorKeyTest();
    void onProjectEdited(kelvora::KvProject* pProject);
    void onPartEdited(kelvora::Part* pPart);
    void onOperationEdited(kelvora::OperationBase* pOperation);
    void updateOnViewpointHistoryChange(int backwards, int forwards);
    void updateOnTempDrawFinished();
    void checkMarkTitleBarProjectUnsaved();
    void onHidePartInfoDialog();
    void onHideSimulationDialog();
    void onHideAnimationDialog();
    void onProjectNotesChanged();

private:
    void connectProjectSignals();
    void connectActiveScene();
    void disconnectActiveScene();
    void onActivePartChanged(const Part* previous);
    void onDataChanged(bool bitmap);
    // The calculation controller's share of updateViews and recalculateAndRefresh.
    ViewCalculation runViewCalculations(bool simulationOnly);
    void offerMachiningTime();
    void checkViewItems(int viewIndex);

    KvMainWindow* m_mainWindow;
    std::unique_ptr<KvProject> m_project;
    // Read from and written to "ShowPartInfo"; the part information window comes later.
    bool m_partInformationWanted = false;
    bool m_titleMarkedUnsaved = false;
    // One view for now: the view set of four comes with the 3D views.
    int m_activeViewIndex = 0;
    // The scene whose signals reach updateOnViewpointHistoryChange and updateOnTempDrawFinished.
    QPointer<QObject> m_connectedScene;
    std::vector<boost::signals2::scoped_connection> m_projectConnections;
    ViewCalculator m_viewCalculator;
};

} // namespace kelvora
