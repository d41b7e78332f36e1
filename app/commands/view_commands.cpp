/*
 * Carries out the view commands by passing them to the window, the view set or the active scene,
 * without keeping any view state here. Viewpoint commands reach one view, the active one, through
 * setViewpoint, while zoom commands change the active scene's camera and then refresh the view and
 * the title bar. Tool commands go through installInAllViews, which walks the whole view set and
 * reports where a tool was newly placed. The measuring command needs that report to wire up new
 * tools once. The pane toggles read the checked state of their action, so that state has to be set
 * before they run.
 */
#include "app/commands/view_commands.h"

#include "app/commands/i_command_host.h"
#include "app/commands/i_view_window.h"
#include "app/main_window_form.h"
#include "app/navi/kv_navi_view_set.h"
#include "drawing/scene/drawing_view_scene.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "views/kv_main_view_set.h"
#include "views/tools/rect_tracker.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>

#include <vector>

namespace kelvora {

namespace {

// Step of one zoom command in percent; zoomIn passes 15 and zoomOut -15.
constexpr double kZoomStepPercent = 15.0;

// Installs the tool in each view whose camera does not hold one of its kind; the views it
// was installed in.
template <typename Has, typename Install>
std::vector<KvDrawView*> installInAllViews(IViewWindow& window, Has has, Install install)
{
    // Only views that received a new tool are listed. A view already holding this kind keeps its
    // tool, with whatever state it has, and stays out of the result.
    std::vector<KvDrawView*> installed;
    KvDrawViewSet* views = window.drawViewSet();
    if (!views)
        return installed;
    for (int i = 0; i < KvDrawViewSet::maxViewCount; ++i) {
        KvDrawView* view = views->view(i);
        view->scene(); // the tool works on the view's current scene
        CameraControl& camera = view->cameraControl();
        if (!(camera.*has)()) {
            (camera.*install)();
            installed.push_back(view);
        }
    }
    return installed;
}

} // namespace

// There is no QObject parent, so the creator has to manage the lifetime, and host and window must
// outlive this object as both are held by reference.
ViewCommands::ViewCommands(ICommandHost& host, IViewWindow& window) : QObject(nullptr), m_host(host), m_window(window)
{
}

void ViewCommands::setViewpoint(int code)
{
    // Without a view set the command does nothing.
    if (KvDrawViewSet* views = m_window.drawViewSet())
        views->view(m_host.activeViewIndex())->setViewpoint(code);
}

void ViewCommands::showTopView()
{
    setViewpoint(ViewTop);
}
void ViewCommands::showFrontView()
{
    setViewpoint(ViewFront);
}
void ViewCommands::showRightView()
{
    setViewpoint(ViewRight);
}
void ViewCommands::showBottomView()
{
    setViewpoint(ViewBottom);
}
void ViewCommands::showBackView()
{
    setViewpoint(ViewBack);
}
void ViewCommands::showLeftView()
{
    setViewpoint(ViewLeft);
}
void ViewCommands::showIsometricView()
{
    setViewpoint(ViewIsometric);
}
void ViewCommands::showDefaultView()
{
    setViewpoint(ViewDefault);
}
void ViewCommands::showPreviousViewpoint()
{
    setViewpoint(ViewPrevious);
}
void ViewCommands::showNextViewpoint()
{
    setViewpoint(ViewNext);
}

void ViewCommands::zoom(double value, int mode)
{
    // Without an active scene of this type the zoom is skipped, but the view update and the title
    // check below still run.
    if (auto* scene = dynamic_cast<Drawing_ViewScene*>(m_host.activeScene()))
        scene->camera().zoom(value, mode);
    m_window.updateActiveView();
    m_host.checkMarkTitleBarProjectUnsaved();
}

void ViewCommands::zoomIn()
{
    zoom(kZoomStepPercent, ZoomChangePercent);
}
void ViewCommands::zoomOut()
{
    zoom(-kZoomStepPercent, ZoomChangePercent);
}
void ViewCommands::zoomAll()
{
    zoom(0.0, ZoomReset);
}

void ViewCommands::useRotateTool()
{
    installInAllViews(m_window, &CameraControl::isRotateToolActive, &CameraControl::setRotateTool);
}

void ViewCommands::usePanTool()
{
    installInAllViews(m_window, &CameraControl::isPanToolActive, &CameraControl::setPanTool);
}

void ViewCommands::useZoomTool()
{
    installInAllViews(m_window, &CameraControl::isZoomToolActive, &CameraControl::setZoomTool);
}

void ViewCommands::useZoomWindowTool()
{
    installInAllViews(m_window, &CameraControl::isZoomWindowToolActive, &CameraControl::setZoomWindowTool);
}

void ViewCommands::useMeasuringTool()
{
    const std::vector<KvDrawView*> installed =
        installInAllViews(m_window, &CameraControl::isMeasurementToolActive, &CameraControl::setMeasurementTool);
    // Connecting just the newly installed tools keeps each signal connected once. If the command
    // is chosen again while all views still hold the tool, the list is empty and a measurement is
    // not reported twice.
    for (KvDrawView* view : installed) {
        // The cast relies on setMeasurementTool having just made this the camera's current tool.
        auto* tool = static_cast<MeasurementTool*>(view->cameraControl().tool());
        connect(tool, &MeasurementTool::measurementToolStopped, this, &ViewCommands::measurementToolStopped);
        connect(tool, &MeasurementTool::measurementStarted, this, &ViewCommands::measurementStarted);
        connect(tool, &MeasurementTool::measurementTaken, this, &ViewCommands::measurementTaken);
        connect(tool, &MeasurementTool::measurementStopped, this, &ViewCommands::measurementStopped);
        connect(view, &KvDrawView::drawn, tool, &RectTracker::onViewDrawn);
    }
    // Sent once per command, however many views took the tool, and after the connections are in
    // place.
    if (!installed.empty())
        emit measurementToolStarted();
}

void ViewCommands::copyViewImage()
{
    if (KvDrawViewSet* views = m_window.drawViewSet())
        QGuiApplication::clipboard()->setImage(views->grabImage(), QClipboard::Clipboard);
}

void ViewCommands::toggleToolbar()
{
    // The bar is set to the action's state rather than flipped, so running this twice with the
    // same check changes nothing.
    m_window.setToolbarVisible(m_window.form().actionView_Toolbar->isChecked());
}

void ViewCommands::toggleStatusBar()
{
    m_window.setStatusBarVisible(m_window.form().actionView_StatusBar->isChecked());
}

void ViewCommands::toggleProjectTree()
{
    if (KvMainViewSet* views = m_window.mainViewSet())
        views->setNaviViewVisible(m_window.form().actionView_ProjectTree->isChecked());
}

void ViewCommands::toggleNCFileList()
{
    if (KvNaviViewSet* navi = m_window.naviViewSet())
        navi->onChangeNCListVisibility(m_window.form().actionView_NCFileList->isChecked());
}

void ViewCommands::toggleThumbWheels()
{
    if (KvMainViewSet* main = m_window.mainViewSet())
        main->controlSet().setThumbWheelsVisible(m_window.form().actionView_Thumbwheels->isChecked());
}

void ViewCommands::chooseToolbarButtonSize()
{
    // sender() is null when the slot is called directly instead of by a signal, and then no size
    // can be read.
    const auto* a = qobject_cast<const QAction*>(sender());
    if (!a)
        return;
    const QString name = a->objectName();
    bool ok = false;
    // For a name ending in "_48" the part after the last underscore is "48", giving 48. Without an
    // underscore lastIndexOf returns -1, the whole name is parsed, and a name that is no number
    // leaves ok false.
    const int size = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1).toInt(&ok);
    if (ok && size > 0)
        m_window.setToolbarButtonSize(size);
}

} // namespace kelvora
