/*
 * Builds the main window around the command controller and keeps its actions, title, views and
 * stored layout in step with the current project. Construction sets up the form and view area,
 * registers the controller with the application, connects the signals and only then asks for an
 * untitled project. Action states are recomputed as a whole from a snapshot of mode, project,
 * preferences and panes. Without OpenGL the view area and navigation pane stay null. Button size
 * and status bar are stored on destruction, geometry and toolbar state on an accepted close.
 */
#include "app/kv_main_window.h"

#include "app/action_connections.h"
#include "app/action_states.h"
#include "app/action_states_apply.h"
#include "app/action_states_input.h"
#include "app/commands/calculation_commands.h"
#include "app/commands/data_file_commands.h"
#include "app/commands/library_commands.h"
#include "app/commands/output_commands.h"
#include "app/commands/pane_commands.h"
#include "app/commands/preferences_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/project_file_commands.h"
#include "app/commands/view_commands.h"
#include "app/default_part.h"
#include "app/kv_app.h"
#include "app/kv_status_bar.h"
#include "app/main_view_shell.h"
#include "app/menu_recent_files.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/platform/icon_extractor.h"
#include "app/progress_handler.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/core/product_version.h"
#include "foundation/settings/user_settings.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/menus.h"
#include "ui/toolkit/txt.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/kv_main_view_set.h"
#include "views/space_mouse/space_mouse_controller.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenu>
#include <QLayout>
#include <QOpenGLContext>
#include <QShortcut>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace kelvora {

namespace {

// These names are the users' stored keys: renaming one makes the saved value unreachable and
// brings the default back.
const char* const kToolbarButtonSizeKey = "ToolbarButtonSize";
const char* const kShowStatusBarKey = "ShowStatusBar";
const char* const kWindowGeometryName = "MainWindow"; // key "MainWindowGeometry"
const char* const kWindowStateKey = "MainWindowState";
// saveState and restoreState must get the same number; Qt refuses a stored state whose version
// differs.
constexpr int kWindowStateVersion = 0;
constexpr int kInitializeDelayMs = 100;

} // namespace

KvMainWindow::KvMainWindow()
    : QMainWindow(nullptr), m_mainControl(this), m_helpShortcut(new QShortcut(helpKeySequence(), this)),
      m_notesShortcut(new QShortcut(controlShiftNKeySequence(), this))
{
    // Both shortcuts work only while this window is the active one, not from a separate top-level
    // dialog.
    m_helpShortcut->setContext(Qt::WindowShortcut);
    m_notesShortcut->setContext(Qt::WindowShortcut);
    // Has to come before the rest of the body: it creates the menus, the views and the actions
    // that the following steps use.
    setupWindow();
    m_recentFiles = new MenuRecentFiles(m_form.menuProject_OpenRecent);
    connect(m_recentFiles, &MenuRecentFiles::openRequested, this, [this](const QString& path) {
        m_mainControl.projectFiles().openProject(path.toStdString());
        m_mainControl.checkMarkTitleBarProjectUnsaved();
    });
    // Registered before the first project is made, so that KvApp::mainWindow() already finds this
    // window during that step.
    if (KvApp* app = kvApp())
        app->setMainControl(&m_mainControl);
    m_spaceMouseController = new SpaceMouseController(this);
    SpaceMouseController::setEditTarget(m_spaceMouseController);
    if (KvApp* app = kvApp(); app && app->spaceMouseDriver())
        SpaceMouseController::connectDriver(m_spaceMouseController, app->spaceMouseDriver());
    // The 3D mouse moves the camera of the current view.
    if (KvDrawViewSet* views = drawViewSet()) {
        // Does nothing when there is no current view; the controller then keeps the camera it had.
        auto followCurrentView = [this, views] {
            if (KvDrawView* view = views->currentView())
                m_spaceMouseController->setViewCamera(&view->cameraControl());
        };
        // Called once by hand because the signal reports only later changes.
        followCurrentView();
        connect(views, &KvDrawViewSet::currentViewChanged, m_spaceMouseController, followCurrentView);
        for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i)
            if (KvDrawView* view = views->view(i))
                view->cameraControl().setButtonCommand([this](int function) { runSpaceMouseCommand(function); });
    }
    // Connected before newProject, so that a currentProjectChanged sent from there reaches the
    // window.
    connectSignals();
    m_mainControl.projectFiles().newProject(false);
    updateActionStates();
}

KvMainWindow::~KvMainWindow()
{
    // The hook captures this window, and the views hold a plain pointer to m_viewShell. That
    // member is destroyed before QWidget deletes its children, so the views would outlive their
    // shell; both links are cut first.
    if (m_mainViewSet) {
        ProgressHandler::setViewsBusyHook({});
        m_mainViewSet->drawViewSet().setShell(nullptr);
    }
    // The members are written, not the widgets' current state, so the values are those last passed
    // to the setters.
    UserLayoutSettings layout;
    layout.setValue(kToolbarButtonSizeKey, m_toolbarButtonSize);
    layout.setValue(kShowStatusBarKey, m_statusBarShown);
    // Nobody reaches the controller through the application once it is gone.
    if (KvApp* app = kvApp(); app && app->mainControl() == &m_mainControl)
        app->setMainControl(nullptr);
    // The project goes while the window is whole: the controller tells the window, and the
    // project's drawings release their buffers in the views' context.
    m_mainControl.installProject(nullptr);
}

namespace {

// The menu command behind a 3D mouse button function of the main views; null for the
// functions the camera carries out itself.
QAction* spaceMouseCommand(const MainWindowForm& form, int function)
{
    // For example, 22 gives the project tree action, while 18 falls to the default and
    // runSpaceMouseCommand does nothing.
    switch (function) {
    case 17: return form.actionView_Objects;
    case 22: return form.actionView_ProjectTree;
    case 23: return form.actionView_GeoInfo;
    case 24: return form.actionView_Viewpoint;
    case 25: return form.actionView_Layout;
    default: return nullptr;
    }
}

// Whether the platform can give a view an OpenGL context at all (the offscreen test platform
// cannot: the window then shows an empty area in place of the views).
bool isOpenGLAvailable()
{
    // The probe runs once, at the first call, and its answer holds for the whole process. Qt needs
    // the application object to exist by then.
    static const bool available = [] {
        QOpenGLContext probe;
        return probe.create();
    }();
    return available;
}

} // namespace

void KvMainWindow::runSpaceMouseCommand(int function)
{
    // Queued: a dialog it opens runs its loop outside the 3D mouse's report.
    QAction* action = spaceMouseCommand(m_form, function);
    // A disabled command is dropped here, at the press. The action is the receiver of the queued
    // call, so Qt discards the call if the action is deleted first.
    if (action && action->isEnabled())
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
}

void KvMainWindow::setupWindow()
{
    // Creates the form's objects; everything below reads or replaces them.
    m_form.setupUi(this);
    // The form's placeholder gives way to the view area. The toolbar gets no native handle of
    // its own: beside an OpenGL view, Qt composes the window through OpenGL, and a native child
    // with a raster surface breaks that composition on X11.
    if (isOpenGLAvailable()) {
        // The controller is handed to both lists before the pane goes into the view area.
        m_naviViewSet = new KvNaviViewSet;
        m_naviViewSet->setObjectName(QStringLiteral("naviPane"));
        m_naviViewSet->projectTreeView().setControl(&m_mainControl);
        connect(&m_mainControl, &MainControl::projectFilepathChanged, &m_naviViewSet->projectTreeView(),
                &KvProjectTreeView::onProjectFilepathChanged);
        m_naviViewSet->ncListView().setControl(&m_mainControl);
        m_mainViewSet = new KvMainViewSet(m_naviViewSet);
        m_mainViewSet->setParent(this);
        // The window owns the shell and the views only point to it, which is why the destructor
        // takes it back from them.
        m_viewShell = std::make_unique<MainViewShell>(*this);
        KvDrawViewSet& views = m_mainViewSet->drawViewSet();
        views.setShell(m_viewShell.get());
        // Arrow keys move the current view: the controller's active view follows.
        connect(&views, &KvDrawViewSet::currentViewChanged, &m_mainControl, &MainControl::setActiveView);
        connect(&views, &KvDrawViewSet::viewsLayoutChanged, this, &KvMainWindow::onChangeViewLayout);
        // No view paints while a task worker uses the shared context.
        ProgressHandler::setViewsBusyHook([this](bool busy) {
            // The view set is looked up at each call, so the hook does nothing when there is none.
            if (KvDrawViewSet* set = drawViewSet())
                set->setDrawingSuspended(busy);
        });
        setCentralWidget(m_mainViewSet);
    } else {
        // An empty widget keeps a central area; m_mainViewSet and m_naviViewSet stay null, and
        // code that uses them has to test for that.
        setCentralWidget(new QWidget(this));
    }
    // setCentralWidget disposes of the form's placeholder, so the form's pointer is moved to the
    // new widget and does not dangle.
    m_form.centralWidget = centralWidget();
    // The window filters its own events; eventFilter picks out activation and deactivation.
    installEventFilter(this);
    setToolbarButtonSize(m_toolbarButtonSize);
    KvApp* app = kvApp();
    decorateActionIcons(m_form, app ? app->machinePicture() : QPixmap(), QPixmap());
    // Also suppresses QMainWindow's built-in popup, through which the user could hide the toolbar.
    setContextMenuPolicy(Qt::NoContextMenu);
    if (auto* bar = qobject_cast<KvStatusBar*>(m_form.statusBar))
        connectStatusBar(*bar);
    // Comes after setupUi, since it applies the stored values to the toolbar and the status bar.
    readLayoutSettings();
    setWindowIcon(QIcon(QStringLiteral(":icons/misc/kvwindowicon.png")));
}

// The status bar follows the project tree, the draw view set and the controller.
void KvMainWindow::connectStatusBar(KvStatusBar& bar)
{
    // The tree and the views are missing without OpenGL; the measurement signals come from the
    // controller and are connected in either case.
    if (KvNaviViewSet* navi = naviViewSet())
        connect(&navi->projectTreeView(), &KvProjectTreeView::currentProjectItemChanged, &bar,
                &KvStatusBar::onChangedProjectItem);
    if (KvDrawViewSet* views = drawViewSet())
        connect(views, &KvDrawViewSet::currentCoordinatesChanged, &bar, &KvStatusBar::onChangedCoordinates);
    ViewCommands* views = &m_mainControl.viewCommands();
    connect(views, &ViewCommands::measurementToolStarted, &bar, &KvStatusBar::onViewMeasurementToolStarted);
    connect(views, &ViewCommands::measurementToolStopped, &bar, &KvStatusBar::onViewMeasurementToolStopped);
    connect(views, &ViewCommands::measurementStarted, &bar, &KvStatusBar::onViewMeasurementStarted);
    connect(views, &ViewCommands::measurementTaken, &bar, &KvStatusBar::onViewMeasurementTaken);
    connect(views, &ViewCommands::measurementStopped, &bar, &KvStatusBar::onViewMeasurementStopped);
}

void KvMainWindow::readLayoutSettings()
{
    // The members' present values serve as defaults: with nothing stored, the button size stays 32
    // and the status bar stays shown.
    UserLayoutSettings layout;
    const int size = layout.value(kToolbarButtonSizeKey, m_toolbarButtonSize).toInt();
    const bool statusBarShown = layout.value(kShowStatusBarKey, m_statusBarShown).toBool();
    setToolbarButtonSize(size);
    setStatusBarVisible(statusBarShown);
}

void KvMainWindow::connectSignals()
{
    // Names the object that carries out each group of commands; connectActions uses this table to
    // join the form's actions to them, so the table is filled first.
    CommandTargets targets;
    targets.set(CommandRunner::Control, &m_mainControl);
    targets.set(CommandRunner::Print, &m_mainControl.print());
    targets.set(CommandRunner::DataFiles, &m_mainControl.dataFiles());
    targets.set(CommandRunner::Panes, &m_mainControl.panes());
    targets.set(CommandRunner::Libraries, &m_mainControl.libraries());
    targets.set(CommandRunner::Preferences, &m_mainControl.preferences());
    targets.set(CommandRunner::Output, &m_mainControl.output());
    targets.set(CommandRunner::Calculation, &m_mainControl.calculation());
    targets.set(CommandRunner::ProjectFiles, &m_mainControl.projectFiles());
    targets.set(CommandRunner::Views, &m_mainControl.viewCommands());
    targets.set(CommandRunner::Window, this);
    connectActions(m_form, targets, defaultProjectKind());
    connect(m_helpShortcut, &QShortcut::activated, &m_mainControl, &MainControl::onShowHelpContext);
    connect(m_notesShortcut, &QShortcut::activated, &m_mainControl, &MainControl::onToggleProjectNotes);
    connect(&m_mainControl, &MainControl::currentProjectChanged, this, &KvMainWindow::onCurrentProjectChanged);
    // Refreshed as each of these menus opens, so that changes nobody announced, such as a pane
    // shown or hidden, are still reflected in it.
    for (MenuBarMenu* menu : {m_form.menuFile, m_form.menuView, m_form.menuCreate})
        connect(menu, &QMenu::aboutToShow, this, &KvMainWindow::updateActionStates);
}

void KvMainWindow::updateActionStates()
{
    // Collects the facts first, then computes and applies the states in one go. A new fact that
    // decides an action's state has to be filled in here before actionStates runs.
    ActionStateInput input;
    input.mode = m_guiMode;
    input.defaultProjectKind = defaultProjectKind();
    readProjectFacts(input, m_mainControl.project(), activeViewScene());
    // Without a context the preference fields keep the defaults of ActionStateInput.
    if (const ApplicationContext* context = ApplicationContext::instance())
        readPreferenceFacts(input, context->preferences());
    // isHidden rather than isVisible: before the window's first show isVisible is false for every
    // child, and the toolbar would count as switched off.
    input.toolbarVisible = !m_form.mainToolBar->isHidden();
    input.statusBarShown = m_statusBarShown;
    input.partInformationWanted = m_mainControl.panes().isPartInformationWanted();
    input.thumbWheelsVisible = m_mainViewSet && m_mainViewSet->controlSet().thumbWheelsVisible();
    input.projectTreeVisible = m_mainViewSet && m_mainViewSet->isNaviViewVisible();
    input.ncFileListVisible = m_naviViewSet && m_naviViewSet->isNCListVisible();
    input.toolbarButtonSizePx = m_toolbarButtonSize;
    applyActionStates(m_form, actionStates(input));
    updateSendActionIcon(input);
}

void KvMainWindow::updateSendActionIcon(const ActionStateInput& input)
{
    // With the device "External program" and the location /opt/nc/send the result is that path;
    // with another device it is empty, whatever location is set.
    const QString program = input.ncOutputDevice == "External program"
                                ? QString::fromStdString(input.ncExternalProgramLocation)
                                : QString();
    if (program == m_sendIconProgram)
        return;
    // Remembered before the lookup, so a program that yields no icon is not tried again until the
    // setting changes.
    m_sendIconProgram = program;
    KvApp* app = kvApp();
    const QPixmap machine = app ? app->machinePicture() : QPixmap();
    QPixmap icon;
    IconExtractor extractor;
    // The tests run from left to right: the extractor is asked only if no machine picture exists
    // and a program is set. If it fails, the icon stays null.
    if (machine.isNull() && !program.isEmpty() && extractor.extract(program))
        icon = *extractor.firstIcon();
    updateSendActionIcons(m_form, machine, icon);
}

Drawing_ViewScene* KvMainWindow::activeViewScene()
{
    // Null when there is no active scene or when it is of another type.
    return dynamic_cast<Drawing_ViewScene*>(m_mainControl.activeScene());
}

QToolBar* KvMainWindow::mainToolBar() const
{
    return m_form.mainToolBar;
}

void KvMainWindow::setToolbarVisible(bool visible)
{
    if (QToolBar* toolbar = mainToolBar())
        toolbar->setVisible(visible);
}

void KvMainWindow::setToolbarButtonSize(int size)
{
    // Kept even without a toolbar, because the destructor stores it and updateActionStates reads
    // it.
    m_toolbarButtonSize = size;
    if (QToolBar* toolbar = mainToolBar()) {
        toolbar->setIconSize(QSize(size, size));
        if (toolbar->layout())
            toolbar->layout()->setSpacing(0);
    }
}

void KvMainWindow::setStatusBarVisible(bool visible)
{
    // Records the choice itself; the widget's own visibility also depends on whether the window is
    // shown.
    m_statusBarShown = visible;
    statusBar()->setVisible(visible);
}

KvDrawViewSet* KvMainWindow::drawViewSet() const
{
    return m_mainViewSet ? &m_mainViewSet->drawViewSet() : nullptr;
}

void KvMainWindow::applyActivePartLayout()
{
    KvDrawViewSet* views = drawViewSet();
    if (!views)
        return;
    const KvProject* project = m_mainControl.project();
    const Part* part = project ? project->activePart() : nullptr;
    // The views take the part's scenes before the layout is set or repainted. Layout 0 stands in
    // when there is no project or no active part.
    assignScenesToViews();
    views->setLayoutOrRefresh(part ? part->windowLayout() : 0);
}

void KvMainWindow::updateActiveView()
{
    if (KvDrawViewSet* views = drawViewSet())
        views->updateCurrentView();
}

void KvMainWindow::makeViewContextCurrent()
{
    GLBaseWindow::makeShareContextCurrent();
}

void KvMainWindow::detachViewScenes()
{
    if (KvDrawViewSet* views = drawViewSet())
        for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i)
            views->view(i)->cameraControl().setScene(nullptr);
}

void KvMainWindow::assignScenesToViews()
{
    if (KvDrawViewSet* views = drawViewSet())
        for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i)
            views->view(i)->scene(); // the camera follows the view's scene
}

QString KvMainWindow::composeWindowTitle(const QString& filePath) const
{
    // For /work/plate.kv with unsaved changes the title starts with "*plate.kv - ". An empty path
    // has no file name and takes the untitled name, which can carry the asterisk too.
    QString name = QFileInfo(filePath).fileName();
    if (name.isEmpty())
        name = QString::fromStdString(::Txt::getUntitledName());
    const KvProject* project = m_mainControl.project();
    if (project && project->isModified())
        name.prepend(QLatin1Char('*'));
    return name + QStringLiteral(" - ") + QString::fromStdString(productNameWithVersion());
}

void KvMainWindow::updateWindowTitle()
{
    setWindowTitle(composeWindowTitle(m_projectFilePath));
}

void KvMainWindow::setProjectFilePath(const std::string& path)
{
    // Stored first, because updateWindowTitle composes the title from this member.
    m_projectFilePath = QString::fromStdString(path);
    setWindowFilePath(m_projectFilePath);
    updateWindowTitle();
}

void KvMainWindow::addRecentFile(const QString& path)
{
    m_recentFiles->addFile(path);
}

void KvMainWindow::removeRecentFile(const QString& path)
{
    m_recentFiles->removeFile(path);
}

void KvMainWindow::replaceRecentFile(const QString& oldPath, const QString& newPath)
{
    // Removing first matters when both paths are equal: the other order would drop the entry just
    // added.
    removeRecentFile(oldPath);
    addRecentFile(newPath);
}

QAction* KvMainWindow::recentFileAction(int index) const
{
    return m_recentFiles->action(index);
}

void KvMainWindow::changeProjectFilePath(const std::string& path)
{
    // Copied before setProjectFilePath overwrites the member; otherwise the old entry could not be
    // found in the list.
    const QString previous = m_projectFilePath;
    setProjectFilePath(path);
    if (!path.empty())
        replaceRecentFile(previous, m_projectFilePath);
}

void KvMainWindow::setWizardMode(bool running)
{
    setGUIMode(running ? GUIModeWizard : GUIModeNormal);
}

void KvMainWindow::setAnimationMode(bool shown, bool playing)
{
    // shown decides first: (false, true) gives the normal mode, (true, false) the shown but halted
    // animation.
    setGUIMode(!shown ? GUIModeNormal : playing ? GUIModeAnimationPlays : GUIModeAnimationShown);
}

void KvMainWindow::setGUIMode(GUIMode guiMode)
{
    // Set before the update, which reads the mode from this member.
    m_guiMode = guiMode;
    updateActionStates();
    // The thumb wheels are locked only while an animation plays; one that is merely shown leaves
    // them usable.
    if (m_mainViewSet)
        m_mainViewSet->controlSet().setThumbWheelsEnabled(guiMode != GUIModeAnimationPlays);
}

void KvMainWindow::onInitialize()
{
    emit initialized();
}

void KvMainWindow::onChangeViewLayout()
{
    // Brings the toolbar back above its sibling widgets after the views were rearranged.
    if (QToolBar* toolbar = mainToolBar())
        toolbar->raise();
}

void KvMainWindow::onCurrentProjectChanged(KvProject*)
{
    // The argument is not needed: the update asks the controller for the project.
    updateActionStates();
}

void KvMainWindow::restoreWindowState()
{
    restoreWindowGeometry(this, QLatin1String(kWindowGeometryName), true);
    UserWindowStateSettings states;
    // Without a stored state the form's own toolbar arrangement stays.
    if (states.contains(kWindowStateKey))
        restoreState(states.value(kWindowStateKey).toByteArray(), kWindowStateVersion);
}

void KvMainWindow::saveWindowState()
{
    saveWindowGeometry(this, QLatin1String(kWindowGeometryName));
    UserWindowStateSettings().setValue(kWindowStateKey, saveState(kWindowStateVersion));
}

void KvMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window
    // returns. Those and later shows must not restore the geometry or start the initialisation
    // again.
    if (event->spontaneous() || m_initialized)
        return;
    m_initialized = true;
    // Goes before the update of the actions, since a restored state can hide the toolbar and the
    // toolbar action has to show that.
    restoreWindowState();
    updateActionStates();
    // setChecked does not emit triggered(), so the rotate tool is switched on by the next call.
    m_form.actionView_MouseRotation->setChecked(true);
    m_mainControl.viewCommands().useRotateTool();
    // Lets the event loop run before initialized() is sent. With this window as context, the timer
    // does not fire once the window is gone.
    QTimer::singleShot(kInitializeDelayMs, this, &KvMainWindow::onInitialize);
}

void KvMainWindow::closeEvent(QCloseEvent* event)
{
    // A custom wizard ends first; the project it was started from is the one to save.
    m_mainControl.cancelCustomWizard();
    // A refusal keeps the window open: closed() is not emitted and no geometry is stored.
    if (!m_mainControl.projectFiles().closeProject(true)) {
        event->ignore();
        return;
    }
    emit closed();
    // Saved while the window is still shown, so the geometry and toolbar state are those the user
    // last saw.
    saveWindowState();
    QMainWindow::closeEvent(event);
}

void KvMainWindow::changeEvent(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed; the form then sets its texts
    // again in the new language.
    if (event->type() == QEvent::LanguageChange)
        m_form.retranslateUi();
    QMainWindow::changeEvent(event);
}

bool KvMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        // Returning true keeps both activation events from QMainWindow's own handling, so the menu
        // bar, if there is one, is repainted here.
        if (event->type() == QEvent::WindowActivate) {
            if (QWidget* bar = menuWidget())
                bar->update();
            return true;
        }
        if (event->type() == QEvent::WindowDeactivate)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kelvora
