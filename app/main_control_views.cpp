// The commands of the 3D views: viewpoints, zoom steps, the mouse tools of the four views, the
// thumb wheels and the picture of the views for the clipboard.

#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_control_text.h"
#include "app/main_window_form.h"
#include "app/navi/kv_navi_view_set.h"
#include "app/navi/kv_project_tree_view.h"
#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/messenger.h"
#include "views/kv_draw_view.h"
#include "views/kv_main_view_set.h"
#include "views/tools/rect_tracker.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

namespace kelvora {

namespace {

// Passes the view commands on to the cameras and views. Viewpoints and zoom steps act on the
// active view, while a mouse tool goes into all the views through installInAllViews. Measuring
// also connects each newly installed tool to the controller, whose slots pass the tool's signals
// on as the controller's own. Copy puts a picture of the views on the clipboard unless the project
// tree has the focus.
constexpr double kZoomStepPercent = 15.0;

} // namespace

// The view set follows only after setActiveView has accepted the index, so a refused index leaves
// both unchanged. Without a view set the result is still true.
bool MainControl::activateView(int view)
{
    if (!setActiveView(view))
        return false;
    if (KvDrawViewSet* views = m_mainWindow->drawViewSet())
        views->setCurrentView(view);
    return true;
}

namespace {

void setViewpointOfActiveView(KvMainWindow* window, int code)
{
    if (KvDrawViewSet* views = window->drawViewSet())
        views->view(window->mainControl().activeViewIndex())->setViewpoint(code);
}

// Installs the tool in each view whose camera does not hold one of its kind; the views it
// was installed in.
template <typename Has, typename Install>
std::vector<KvDrawView*> installInAllViews(KvMainWindow* window, Has has, Install install)
{
    // Holds only the views that received a new tool. If one of four views already has the tool,
    // three are returned and the fourth keeps its running one.
    std::vector<KvDrawView*> installed;
    KvDrawViewSet* views = window->drawViewSet();
    if (!views)
        return installed;
    for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i) {
        KvDrawView* view = views->view(i);
        view->scene(); // the tool works on the view's current scene
        CameraControl& camera = view->cameraControl();
        // has and install are pointers to CameraControl members. The inner parentheses are
        // required, since a call binds tighter than the .* operator.
        if (!(camera.*has)()) {
            (camera.*install)();
            installed.push_back(view);
        }
    }
    return installed;
}

} // namespace

void MainControl::onViewTop() { setViewpointOfActiveView(m_mainWindow, ViewTop); }
void MainControl::onViewFront() { setViewpointOfActiveView(m_mainWindow, ViewFront); }
void MainControl::onViewRight() { setViewpointOfActiveView(m_mainWindow, ViewRight); }
void MainControl::onViewBottom() { setViewpointOfActiveView(m_mainWindow, ViewBottom); }
void MainControl::onViewBack() { setViewpointOfActiveView(m_mainWindow, ViewBack); }
void MainControl::onViewLeft() { setViewpointOfActiveView(m_mainWindow, ViewLeft); }
void MainControl::onViewIsoMetric() { setViewpointOfActiveView(m_mainWindow, ViewIsometric); }
void MainControl::onViewDefault() { setViewpointOfActiveView(m_mainWindow, ViewDefault); }
void MainControl::onViewPrevious() { setViewpointOfActiveView(m_mainWindow, ViewPrevious); }
void MainControl::onViewNext() { setViewpointOfActiveView(m_mainWindow, ViewNext); }

namespace {

// The mode decides how the value is read. Without a suitable active scene nothing is zoomed, and
// the callers still redraw and update the title.
void zoomActiveScene(MainControl& control, double value, int mode)
{
    if (auto* scene = dynamic_cast<Drawing_ViewScene*>(control.activeScene()))
        scene->camera().zoom(value, mode);
}

} // namespace

void MainControl::onViewZoomIn()
{
    zoomActiveScene(*this, kZoomStepPercent, ZoomChangePercent);
    redrawActiveView();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onViewZoomOut()
{
    // The same step with its sign reversed: -15 percent here against +15 for zooming in.
    zoomActiveScene(*this, -kZoomStepPercent, ZoomChangePercent);
    redrawActiveView();
    checkMarkTitleBarProjectUnsaved();
}

void MainControl::onViewZoomAll()
{
    zoomActiveScene(*this, 0.0, ZoomReset);
    redrawActiveView();
    checkMarkTitleBarProjectUnsaved();
}

// Choosing the command again leaves views that already rotate untouched; it does not switch the
// tool off.
void MainControl::onViewRotation()
{
    installInAllViews(m_mainWindow, &CameraControl::isRotateToolActive, &CameraControl::setRotateTool);
}

void MainControl::onViewPanning()
{
    installInAllViews(m_mainWindow, &CameraControl::isPanToolActive, &CameraControl::setPanTool);
}

void MainControl::onViewZooming()
{
    installInAllViews(m_mainWindow, &CameraControl::isZoomToolActive, &CameraControl::setZoomTool);
}

void MainControl::onViewZoomWindow()
{
    installInAllViews(m_mainWindow, &CameraControl::isZoomWindowToolActive, &CameraControl::setZoomWindowTool);
}

void MainControl::onViewMeasuring()
{
    // Only new tools come back, so repeating the command does not connect a running tool a second
    // time, which would deliver each measurement twice.
    const std::vector<KvDrawView*> installed =
        installInAllViews(m_mainWindow, &CameraControl::isMeasurementToolActive, &CameraControl::setMeasurementTool);
    for (KvDrawView* view : installed) {
        // The cast relies on the tool just installed in this view still being the camera's current
        // one, so nothing may replace it between the installation and this loop.
        auto* tool = static_cast<MeasurementTool*>(view->cameraControl().tool());
        connect(tool, &MeasurementTool::measurementToolStopped, this, &MainControl::onViewMeasurementToolStopped);
        connect(tool, &MeasurementTool::measurementStarted, this, &MainControl::onViewMeasurementStarted);
        connect(tool, &MeasurementTool::measurementTaken, this, &MainControl::onViewMeasurementTaken);
        connect(tool, &MeasurementTool::measurementStopped, this, &MainControl::onViewMeasurementStopped);
        // Runs the other way round: the view tells the tool that it has been drawn, through the
        // slot the tool has from RectTracker.
        connect(view, &KvDrawView::drawn, tool, &RectTracker::onViewDrawn);
    }
    // Sent once per command however many views got a tool, and not at all when each of them
    // already had one.
    if (!installed.empty())
        emit measurementToolStarted();
}

// Runs for each tool's own signal, so with tools in several views the stop can be reported more
// often than the start.
void MainControl::onViewMeasurementToolStopped()
{
    emit measurementToolStopped();
}

void MainControl::onViewMeasurementStarted()
{
    emit measurementStarted();
}

void MainControl::onViewMeasurementTaken(int horPX, int verPX, double horMM, double verMM, double xMM, double yMM,
                                         double zMM)
{
    emit measurementTaken(horPX, verPX, horMM, verMM, xMM, yMM, zMM);
}

void MainControl::onViewMeasurementStopped()
{
    emit measurementStopped();
}

// Takes the state from the action's check mark instead of flipping the wheels, so the menu and the
// wheels agree.
void MainControl::onViewThumbWheels()
{
    if (KvMainViewSet* main = m_mainWindow->mainViewSet())
        main->controlSet().setThumbWheelsVisible(m_mainWindow->form().actionView_Thumbwheels->isChecked());
}

void MainControl::onEditCopy()
{
    // With the focus in the project tree the command copies the part or operation chosen there.
    if (KvNaviViewSet* navi = m_mainWindow->naviViewSet(); navi && navi->projectTreeView().hasFocus()) {
        if (!navi->projectTreeView().copyCurrentItem())
            Messenger::warning(m_mainWindow,
                               MainControlText::tr("The Copy command can be used to copy a Part, an Operation or the "
                                                   "graphics. First click to activate the item you want to copy and "
                                                   "then select the Copy command."));
        // Returns even when the tree had nothing to copy, so a failed copy does not replace the
        // clipboard's content with a picture.
        return;
    }
    onViewCopy();
}

void MainControl::onViewCopy()
{
    // Without a view set the clipboard keeps what it holds.
    if (KvDrawViewSet* views = m_mainWindow->drawViewSet())
        QGuiApplication::clipboard()->setImage(views->grabImage(), QClipboard::Clipboard);
}

} // namespace kelvora
