/*
 * Owns the current project and keeps the window, the navigation models and the signal connections
 * in step when the project, its active part or the active view changes. Every replacement goes
 * through swapProject, which takes the old project's connections and models down before it lets go
 * of it and then builds them up for the new one. Signals of two kinds arrive here: Boost signals
 * of the project, held in ProjectConnections, and Qt signals of the one active scene, remembered
 * in m_connectedScene. Whatever moves the active scene has to disconnect the old one first and
 * connect again afterwards.
 */
#include "app/main_control.h"

#include "app/action_states.h"
#include "app/commands/calculation_commands.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/library_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/preferences_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/commands/tree_commands.h"
#include "app/commands/view_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control_text.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "app/navi/nc_program_list_model.h"
#include "model/part/drawing_scene.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/project/kv_project_signals.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>

#include <boost/signals2/connection.hpp>

#include <algorithm>

namespace kelvora {

namespace {

// A command whose feature is not built stays disabled whatever its own rule says.
void enableIfAvailable(const MainWindowForm& form, FormAction action, bool on)
{
    const auto pending = commandsNotYetAvailable();
    (form.*action)->setEnabled(on && std::find(pending.begin(), pending.end(), action) == pending.end());
}

} // namespace

// Each scoped_connection disconnects in its destructor, so dropping this struct ends all
// subscriptions to the project at once.
struct MainControl::ProjectConnections {
    std::vector<boost::signals2::scoped_connection> list;
};

// Members are initialised in the order the header declares them, not in the order of this list.
// m_projectFiles takes references to *m_panes and *m_dataFiles, and m_preferences one to
// *m_projectFiles, so those must stay declared earlier.
MainControl::MainControl(KvMainWindow* mainWindow)
    : QObject(nullptr), m_mainWindow(mainWindow), m_print(std::make_unique<PrintCommands>(*this)),
      m_panes(std::make_unique<PaneCommands>(*this)), m_calculation(std::make_unique<CalculationCommands>(*this)),
      m_libraries(std::make_unique<LibraryCommands>(*this)), m_treeCommands(std::make_unique<TreeCommands>(*this)),
      m_output(std::make_unique<OutputCommands>(*this)), m_dataFiles(std::make_unique<DataFileCommands>(*this)),
      m_projectFiles(std::make_unique<ProjectFileCommands>(*this, *this, *m_panes, *m_dataFiles)),
      m_preferences(std::make_unique<PreferencesCommands>(*this, *this, *m_projectFiles)),
      m_views(std::make_unique<ViewCommands>(*this, *mainWindow))
{
    // Queued and spied connections name the project type by its text.
    qRegisterMetaType<KvProject*>("kelvora::KvProject*");
    createNaviModels();
    connect(m_mainWindow, &KvMainWindow::initialized, this, &MainControl::onMainWindowInitialized);
    connect(m_mainWindow, &KvMainWindow::closed, this, &MainControl::onMainWindowClosed);
}

// The window installs no project while it is still whole; here it is half destroyed, so the
// project goes without telling it.
MainControl::~MainControl()
{
    // The project goes last: with the connections ended first, nothing it emits while being
    // destroyed can call back into this controller.
    disconnectActiveScene();
    m_projectConnections.reset();
    clearNaviModels();
    m_project.reset();
}

void MainControl::installProject(KvProject* project)
{
    // Passing the current project on would be fatal: swapProject would hold it in two owners and
    // delete the one just installed. exchangeProject makes the same check.
    if (project != m_project.get())
        swapProject(project, false);
}

std::unique_ptr<KvProject> MainControl::exchangeProject(KvProject* project)
{
    if (project == m_project.get())
        return nullptr;
    return swapProject(project, true);
}

std::unique_ptr<KvProject> MainControl::swapProject(KvProject* project, bool keepOld)
{
    disconnectActiveScene();
    m_projectConnections.reset();
    // The old project's drawings hold buffers of the views' shared context; the views' cameras
    // let go of its scenes first.
    m_mainWindow->detachViewScenes();
    m_mainWindow->makeViewContextCurrent();
    clearNaviModels();
    // release() gives up ownership without deleting, so the new project is already installed when
    // the old one is destroyed or returned.
    std::unique_ptr<KvProject> previous(m_project.release());
    m_project.reset(project);
    if (!keepOld)
        previous.reset();
    // An empty path stands for no project; the steps below also run with a null project.
    m_mainWindow->setProjectFilePath(m_project ? m_project->filePath() : std::string());
    if (m_project)
        connectProjectSignals();
    m_panes->setProject(m_project.get());
    // The view asks activeScene at each paint: handing it the scenes is repainting it.
    emit currentProjectChanged(m_project.get());
    refreshProjectTree();
    refreshNCFileList();
    refreshLayout();
    connectActiveScene();
    // Starts afresh for the new project, so that its first change can mark the title again.
    m_titleMarkedUnsaved = false;
    return previous;
}

// Needs a project. The handlers ignore the bool of the data signals, and a new list replaces any
// earlier one.
void MainControl::connectProjectSignals()
{
    KvProjectSignals& p = m_project->projectSignals();
    m_projectConnections = std::make_unique<ProjectConnections>();
    std::vector<boost::signals2::scoped_connection>& list = m_projectConnections->list;
    list.emplace_back(
        p.activePartChanged.connect([this](const Part*, const Part* previous) { onActivePartChanged(previous); }));
    list.emplace_back(p.bitmapDataChanged.connect([this](bool) { onDataChanged(true); }));
    list.emplace_back(p.geometryDataChanged.connect([this](bool) { onDataChanged(false); }));
    list.emplace_back(p.vectorDataChanged.connect([this](bool) { onDataChanged(false); }));
}

void MainControl::onActivePartChanged(const Part* previous)
{
    checkMarkTitleBarProjectUnsaved();
    if (previous)
        disconnectActiveScene();
    m_mainWindow->assignScenesToViews();
    redrawActiveView();
    connectActiveScene();
    updatePartInformation();
}

// Geometry and vector changes share the update of the load action texts; bitmap changes have an
// action of their own to update.
void MainControl::onDataChanged(bool bitmap)
{
    checkMarkTitleBarProjectUnsaved();
    if (bitmap)
        m_mainWindow->updateLoadBitmapAction();
    else
        m_mainWindow->updateLoadActionTexts();
}

// Looked up anew at each call, so the answer follows the project, its active part and
// m_activeViewIndex; null when there is no project or no active part.
Drawing_Scene* MainControl::activeScene() const
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    return part ? part->scene(m_activeViewIndex) : nullptr;
}

bool MainControl::setActiveView(int view)
{
    if (view == m_activeViewIndex || view < 0 || view >= Part::kSceneCount || m_mainWindow->isAnimationMode())
        return false;
    // The index has to change between these two calls: connectActiveScene finds its scene through
    // m_activeViewIndex and would otherwise connect the old view's scene again.
    disconnectActiveScene();
    m_activeViewIndex = view;
    connectActiveScene();
    redrawActiveView();
    refreshProjectTree();
    updateSimulationItems();
    return true;
}

bool MainControl::activateView(int view)
{
    // A refused change leaves the view set untouched as well, so both keep the same view.
    if (!setActiveView(view))
        return false;
    if (KvDrawViewSet* views = m_mainWindow->drawViewSet())
        views->setCurrentView(view);
    return true;
}

void MainControl::connectActiveScene()
{
    // The drawing layer's scenes are QObjects; a scene without signals has nothing to connect.
    auto* scene = dynamic_cast<QObject*>(activeScene());
    if (!scene)
        return;
    // The scene is known here only as a QObject, hence the connections by text. Qt checks these
    // signatures at run time: a renamed signal or slot still compiles, but the connection fails.
    connect(scene, SIGNAL(viewpointHistoryChanged(int, int)), this, SLOT(updateOnViewpointHistoryChange(int, int)));
    connect(scene, SIGNAL(tempDrawFinished()), this, SLOT(updateOnTempDrawFinished()));
    m_connectedScene = scene;
}

void MainControl::disconnectActiveScene()
{
    // Uses the remembered scene, because activeScene() may already answer with another one. The
    // QPointer turns null by itself when the scene is deleted.
    if (m_connectedScene)
        m_connectedScene->disconnect(this);
    m_connectedScene = nullptr;
}

// Cheap enough to call after any change: once the title is marked, the flag ends the call before
// the window is updated again.
void MainControl::checkMarkTitleBarProjectUnsaved()
{
    if (!m_project || m_titleMarkedUnsaved || !m_project->isModified())
        return;
    m_titleMarkedUnsaved = true;
    m_mainWindow->updateWindowTitle();
}

void MainControl::updateOnTempDrawFinished()
{
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onProjectNotesChanged()
{
    checkMarkTitleBarProjectUnsaved();
}

// Only zero or not matters: 3 backwards and 0 forwards enable Previous and disable Next, though a
// command not yet available stays disabled in either case.
void MainControl::updateOnViewpointHistoryChange(int backwards, int forwards)
{
    const MainWindowForm& form = m_mainWindow->form();
    enableIfAvailable(form, &MainWindowForm::actionView_Previous, backwards != 0);
    enableIfAvailable(form, &MainWindowForm::actionView_Next, forwards != 0);
    if (KvDrawViewSet* views = m_mainWindow->drawViewSet())
        views->view(m_activeViewIndex)->clearCurrentCoordinates();
}

QWidget* MainControl::dialogParent() const
{
    return m_mainWindow;
}

bool MainControl::isGUIModeActive() const
{
    return m_mainWindow->isGUIModeActive();
}

void MainControl::updateActionStates()
{
    m_mainWindow->updateActionStates();
}

void MainControl::applyActivePartLayout()
{
    m_mainWindow->applyActivePartLayout();
}

const QAction* MainControl::sendNcProgramAction() const
{
    return m_mainWindow->form().actionSendNcProgram;
}

ProjectItem* MainControl::treeCurrentItem() const
{
    KvNaviViewSet* navi = m_mainWindow ? m_mainWindow->naviViewSet() : nullptr;
    ProjectItem* item =
        navi && navi->projectTreeView().currentTreeItem() ? navi->projectTreeView().currentProjectItem() : nullptr;
    // Falls back to the project when nothing is selected, so the result is null only if there is
    // no project either.
    return item ? item : project();
}

KvDrawViewSet* MainControl::drawViewSet() const
{
    return m_mainWindow ? m_mainWindow->drawViewSet() : nullptr;
}

// Does nothing without a window, and the caller is not told that no context was made current.
void MainControl::makeViewContextCurrent()
{
    if (m_mainWindow)
        m_mainWindow->makeViewContextCurrent();
}

SpaceMouseController* MainControl::spaceMouseController() const
{
    return m_mainWindow ? m_mainWindow->spaceMouseController() : nullptr;
}

} // namespace kelvora
