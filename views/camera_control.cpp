/*
 * Turns wheel steps, native zoom gestures, mouse buttons and controller motion into changes of the
 * scene's camera, and owns the navigation tool in use. Continuous input marks the scene as moving
 * while it changes the camera; that state ends when the wheel has been quiet long enough, the
 * gesture ends or finishCameraMove is called. A wheel run and a controller move each push the view
 * to the history once, before their first change, so the whole run can be stepped back at once.
 */
#include "views/camera_control.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "ui/toolkit/gui_functions.h"
#include "views/gl_base_window.h"
#include "views/tools/navigation_tools.h"
#include "views/tools/rect_tracker.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>

namespace kelvora {

namespace {

// The timer only polls: a run ends at the first tick more than kCameraWheelRunEndMs after the last
// step, so usually 300 to 400 ms after it.
constexpr int kCameraWheelTimerMs = 100;
// A wheel zoom ends this long after its last step: a burst makes one history entry.
constexpr int kCameraWheelRunEndMs = 300;

} // namespace

CameraControl::CameraControl(QObject* parent)
    : QObject(parent), m_buttonViewpoints{{1, ViewPrevious},   {2, ViewNext},    {4, ViewFront}, {5, ViewTop},
                                          {6, ViewBottom},     {7, ViewRight},   {8, ViewBack},  {9, ViewLeft},
                                          {10, ViewIsometric}, {11, ViewDefault}},
      m_zoomInCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_zoom_pos.svg"), false)),
      m_zoomOutCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_zoom_neg.svg"), false))
{
}

CameraControl::~CameraControl()
{
    if (m_tool)
        m_tool->deactivate();
}

GLBaseWindow* CameraControl::window() const
{
    return m_window;
}

void CameraControl::setWindow(GLBaseWindow* window)
{
    m_window = window;
}

// The tool has its own scene, given when it was made, so a new scene has to be passed on to it as
// well.
void CameraControl::setScene(Drawing_ViewScene* scene)
{
    m_scene = scene;
    if (m_tool && m_tool->scene() != scene)
        m_tool->setScene(scene);
}

// The old tool is deactivated before the assignment destroys it, and the new one is activated once
// m_tool holds it. A null tool leaves none active. Pointers to the previous tool are invalid
// afterwards.
void CameraControl::setTool(std::unique_ptr<AbstractTool> tool)
{
    if (m_tool)
        m_tool->deactivate();
    m_tool = std::move(tool);
    if (m_tool)
        m_tool->activate(m_window);
}

void CameraControl::setRotateTool()
{
    setTool(std::make_unique<RotateTool>(m_scene));
}

void CameraControl::setPanTool()
{
    setTool(std::make_unique<PanTool>(m_scene));
}

void CameraControl::setZoomTool()
{
    setTool(std::make_unique<ZoomTool>(m_scene));
}

void CameraControl::setZoomWindowTool()
{
    setTool(std::make_unique<ZoomWindowTool>(m_scene));
}

void CameraControl::setMeasurementTool()
{
    setTool(std::make_unique<MeasurementTool>(m_scene));
}

bool CameraControl::isRotateToolActive() const
{
    return dynamic_cast<RotateTool*>(m_tool.get()) != nullptr;
}

bool CameraControl::isPanToolActive() const
{
    return dynamic_cast<PanTool*>(m_tool.get()) != nullptr;
}

bool CameraControl::isZoomToolActive() const
{
    return dynamic_cast<ZoomTool*>(m_tool.get()) != nullptr;
}

bool CameraControl::isZoomWindowToolActive() const
{
    return dynamic_cast<ZoomWindowTool*>(m_tool.get()) != nullptr;
}

bool CameraControl::isMeasurementToolActive() const
{
    return dynamic_cast<MeasurementTool*>(m_tool.get()) != nullptr;
}

bool CameraControl::isZoomWindowTracking() const
{
    const auto* tool = dynamic_cast<ZoomWindowTool*>(m_tool.get());
    return tool && tool->isTracking();
}

// The wheel timer and clock exist from the first wheel step until onWheelTimer drops them, so
// moveCamera, finishCameraMove and the button functions do nothing during a wheel run or while a
// zoom window is being tracked.
bool CameraControl::canNavigate() const
{
    return m_window && m_scene && !isZoomWindowTracking() && !m_wheelTimer && !m_wheelClock;
}

QCursor CameraControl::zoomCursor() const
{
    return drawingPreferences().isZoomingDirectionReversed() ? m_zoomInCursor : m_zoomOutCursor;
}

void CameraControl::repaint()
{
    if (m_window)
        m_window->update();
}

int CameraControl::setViewpoint(int code)
{
    if (!m_scene)
        return ViewFree;
    m_scene->camera().setViewpoint(code);
    repaint();
    return m_scene->camera().standardView();
}

void CameraControl::rotateByWheel(int mode, double x, double y, double z)
{
    if (!m_window || !m_scene)
        return;
    m_scene->setMoving(true);
    m_scene->camera().rotate(x, y, z, mode, true);
    repaint();
}

void CameraControl::panByWheel(int mode, double x, double y)
{
    if (!m_window || !m_scene)
        return;
    m_scene->setMoving(true);
    m_scene->camera().pan(x, y, mode);
    repaint();
}

void CameraControl::zoomByWheel(double percent)
{
    if (!m_window || !m_scene)
        return;
    m_scene->setMoving(true);
    m_scene->camera().zoom(percent, ZoomChangePercent);
    repaint();
}

void CameraControl::wheelEvent(QWheelEvent* e)
{
    // A purely horizontal step has a y delta of 0 and is ignored, as is a wheel turned while a
    // mouse button is held.
    if (!m_window || !m_scene || e->buttons() != Qt::NoButton || e->angleDelta().y() == 0)
        return;
    // An existing timer means the run goes on, so only its clock starts again. The first step
    // saves the view before zooming, so ViewPrevious can return to where the burst began.
    if (m_wheelTimer) {
        m_wheelClock->restart();
    } else {
        m_scene->camera().pushViewpointHistory();
        m_wheelTimer = std::make_unique<QTimer>();
        connect(m_wheelTimer.get(), &QTimer::timeout, this, &CameraControl::onWheelTimer);
        m_wheelTimer->start(kCameraWheelTimerMs);
        m_wheelClock = std::make_unique<QElapsedTimer>();
        m_wheelClock->start();
    }
    if (!m_zoomCursorShown) {
        m_zoomCursorShown = true;
        m_window->setCursor(zoomCursor());
    }
    m_scene->setMoving(true);
    wheelZoom(*e);
    repaint();
}

void CameraControl::wheelZoom(const QWheelEvent& e)
{
    const Preferences& p = drawingPreferences();
    const double notches = e.angleDelta().y() / 120.0;
    // Qt reports 120 per notch of a common wheel. At speed 1 a delta of +120 gives b = -1 and the
    // factor 1.1^-1 = 0.909, or 1.1 when the direction is reversed. Since powers multiply, two
    // steps of 60 from a finer wheel zoom as far as one full notch.
    const double b = -p.wheelZoomSpeed() * notches;
    const double factor = std::pow(1.1, p.isZoomingDirectionReversed() ? -b : b);
    const QPointF at = e.position();
    m_scene->camera().zoom(factor, ZoomMultiplyAtPoint, at.x(), at.y());
}

void CameraControl::onWheelTimer()
{
    if (!m_window || !m_scene || !m_wheelClock || m_wheelClock->elapsed() <= kCameraWheelRunEndMs)
        return;
    m_wheelTimer.reset();
    m_wheelClock.reset();
    m_scene->setMoving(false);
    if (isZoomWindowTracking())
        return; // the zoom-window tool keeps its cursor
    m_zoomCursorShown = false;
    m_window->unsetCursor();
    repaint();
}

bool CameraControl::gestureEvent(QNativeGestureEvent* e)
{
    if (!m_window || !m_scene)
        return false;
    switch (e->gestureType()) {
    case Qt::BeginNativeGesture:
        m_scene->setMoving(true);
        m_zoomCursorShown = false;
        m_gestureZoom = 1.0;
        return true;
    case Qt::EndNativeGesture:
        m_scene->setMoving(false);
        m_gestureZoom = 1.0;
        if (m_zoomCursorShown) {
            m_zoomCursorShown = false;
            m_window->unsetCursor();
        }
        return true;
    case Qt::ZoomNativeGesture: {
        const double v = e->value();
        const QPointF at = e->position();
        // The event values add up while the camera multiplies, so the factor is the new total over
        // the old one. Two events of 0.1 give 1.1 / 1.0 and 1.2 / 1.1, together 1.2.
        m_scene->camera().zoom((m_gestureZoom + v) / m_gestureZoom, ZoomMultiplyAtPoint, at.x(), at.y());
        m_gestureZoom += v;
        if (!m_zoomCursorShown) {
            m_zoomCursorShown = true;
            m_window->setCursor(zoomCursor());
        }
        return true;
    }
    default: return false;
    }
}

// A middle drag borrows the opposite tool: rotate becomes pan and pan becomes rotate until the
// release. With another tool, or none, the press is ignored.
void CameraControl::mousePressEvent(QMouseEvent* e)
{
    if (!m_window || e->button() != Qt::MiddleButton)
        return;
    const QPoint pos = e->position().toPoint();
    if (isRotateToolActive()) {
        setPanTool();
    } else if (isPanToolActive()) {
        setRotateTool();
    } else {
        return;
    }
    // One of the two setters has just run, so m_tool holds a PanTool or RotateTool and the
    // downcast holds.
    static_cast<DragNavigationTool*>(m_tool.get())->startDrag(pos);
    m_middleDrag = true;
}

void CameraControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_window)
        return;
    // Swapping once more restores the kind of tool used before the press: rotate became pan there,
    // and pan becomes rotate here.
    if (m_middleDrag) {
        if (isRotateToolActive()) {
            setPanTool();
        } else if (isPanToolActive()) {
            setRotateTool();
        } else {
            return;
        }
        static_cast<DragNavigationTool*>(m_tool.get())->endDrag();
        m_middleDrag = false;
        return;
    }
    if (e->button() == Qt::BackButton)
        setViewpoint(ViewPrevious);
    else if (e->button() == Qt::ForwardButton)
        setViewpoint(ViewNext);
}

void CameraControl::moveCamera(double panX, double panY, double zoom, double rotX, double rotY, double rotZ)
{
    if (!canNavigate())
        return;
    if (!m_moveStarted) {
        m_scene->camera().pushViewpointHistory();
        m_moveStarted = true;
    }
    m_scene->setMoving(true);
    ViewCamera& camera = m_scene->camera();
    camera.pan(panX, panY, PanAdd);
    camera.zoom(zoom, ZoomChangePercent);
    camera.rotate(rotX, rotY, rotZ, RotateXYZ, true);
    repaint();
}

void CameraControl::finishCameraMove()
{
    if (!canNavigate())
        return;
    // Read before the moving state ends, since it is the drawing during the move that matters:
    // only a view drawn quickly is painted again.
    const bool wasQuick = m_scene->isQuickDrawing();
    m_scene->setMoving(false);
    if (wasQuick)
        repaint();
    m_moveStarted = false;
}

// Uses m_scene unchecked, so a caller must have passed canNavigate first, as executeButtonFunction
// does. Each turn is its own history entry.
void CameraControl::turnBy90(int mode, double x, double y, double z)
{
    m_scene->camera().pushViewpointHistory();
    m_scene->camera().rotate(x, y, z, mode, false);
    repaint();
}

// Numbers in m_buttonViewpoints are dealt with first and never reach the switch: 4 shows the front
// view. The others go by case, 15 turning by -90 degrees about Z, and a number without a case,
// such as 17, is handed to m_buttonCommand when one is set.
void CameraControl::executeButtonFunction(int function)
{
    if (function < 0 || !canNavigate())
        return;
    if (auto it = m_buttonViewpoints.find(function); it != m_buttonViewpoints.end()) {
        setViewpoint(it->second);
        return;
    }
    Preferences* preferences = activePreferences();
    switch (function) {
    case 12:
        m_scene->camera().zoom(0.0, ZoomReset);
        repaint();
        break;
    case 13:
        if (preferences)
            preferences->setUseRotation(!preferences->useRotation());
        break;
    case 14:
        if (preferences)
            preferences->setUsePanning(!preferences->usePanning());
        break;
    case 15: turnBy90(RotateZ, 0, 0, -90); break;
    case 16: turnBy90(RotateZ, 0, 0, 90); break;
    case 18: turnBy90(RotateY, 0, -90, 0); break;
    case 19: turnBy90(RotateY, 0, 90, 0); break;
    case 20: turnBy90(RotateX, -90, 0, 0); break;
    case 21: turnBy90(RotateX, 90, 0, 0); break;
    default: // 3 is the controller's view cycle
        if (m_buttonCommand)
            m_buttonCommand(function);
        break;
    }
}

} // namespace kelvora
