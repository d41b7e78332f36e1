/*
 * Connects one 3D view of a set to its scene, renderer and camera controller. The scene is not
 * stored here but looked up through the set's shell whenever it is needed, and the camera
 * controller is switched over if it has changed. Mouse input passes through gates (current view,
 * running animation, a press that only activated the view) before GLBaseWindow hands it to the
 * observers; otherwise it gets Qt's plain handling. Press and release bracket two flags that moves
 * depend on.
 */
#include "views/kv_draw_view.h"

#include "drawing/gl/gl_graphics_hooks.h"
#include "drawing/scene/drawing_view_scene.h"
#include "geometry/graphics_data.h"
#include "model/part/part.h"
#include "views/kv_draw_view_set.h"
#include "views/tools/abstract_tool.h"
#include "views/view_set_shell.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QOpenGLContext>

#include <algorithm>
#include <cfloat>

namespace kelvora {

// The renderer gets callbacks instead of values, so it can ask for the scene and surface as they
// are at that moment.
KvDrawView::KvDrawView(KvDrawViewSet* viewSet)
    : m_viewSet(viewSet), m_render([this] { return scene(); }, [this] { return surface(); }, true, devicePixelRatio())
{
    // Frames follow each other quickly here; only the set-graphically views show a wait cursor.
    setWaitCursorWhilePainting(false);
    setRenderer(&m_render);
    m_camera.setWindow(this);
    addMouseObserver(&m_camera);
}

KvDrawView::~KvDrawView()
{
    // The tool leaves the observers before the window goes.
    m_camera.setTool(nullptr);
    // m_camera is destroyed before the base class that holds the observer list, so its pointer
    // must not stay there.
    removeMouseObserver(&m_camera);
}

Drawing_ViewScene* KvDrawView::scene()
{
    IViewSetShell* shell = m_viewSet ? m_viewSet->shell() : nullptr;
    Drawing_ViewScene* s = shell ? shell->viewScene(m_viewIndex) : nullptr;
    // Every lookup also keeps the controller in step: after the shell has exchanged the scene, the
    // next call here hands over the new one, or null.
    if (s != m_camera.scene())
        m_camera.setScene(s);
    return s;
}

RenderControl::Surface KvDrawView::surface() const
{
    const double ratio = devicePixelRatio();
    RenderControl::Surface s;
    // Adding 0.5 rounds to the nearest pixel: 101 at ratio 1.5 is 151.5 and becomes 152.
    s.width = int(width() * ratio + 0.5);
    s.height = int(height() * ratio + 0.5);
    s.sampleBuffers = format().samples() > 0 ? 1 : 0;
    s.clearNeeded = needsClear();
    s.zoomWindowDragging = m_camera.isZoomWindowTracking();
    return s;
}

bool KvDrawView::isCurrentView() const
{
    return m_viewSet && m_viewSet->currentViewIndex() == m_viewIndex;
}

// anyView lifts only the current-view condition; a missing scene or a running animation blocks in
// either case.
bool KvDrawView::isInputBlocked(bool anyView)
{
    if (!anyView && !isCurrentView())
        return true;
    Drawing_ViewScene* s = scene();
    return !s || s->isAnimationRunning();
}

bool KvDrawView::handleKeyPress(int key)
{
    if (isInputBlocked(false) || (QGuiApplication::mouseButtons() & Qt::LeftButton) || key != Qt::Key_Menu)
        return false;
    // A key event has no position, so the menu opens at the mouse cursor.
    showContextMenu(mapFromGlobal(QCursor::pos()));
    return true;
}

void KvDrawView::showContextMenu(const QPoint& pos)
{
    if (isInputBlocked(false) || (QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    if (IViewSetShell* shell = m_viewSet ? m_viewSet->shell() : nullptr)
        shell->showContextMenu(m_viewIndex, mapToGlobalScaled(pos));
}

void KvDrawView::setViewpoint(int code)
{
    // Called for its side effect: the controller must hold the set's present scene before its
    // viewpoint is changed.
    scene();
    m_camera.setViewpoint(code);
    clearCurrentCoordinates();
    if (IViewSetShell* shell = m_viewSet ? m_viewSet->shell() : nullptr)
        shell->checkMarkTitleBarProjectUnsaved();
}

void KvDrawView::pushViewpointHistory()
{
    if (Drawing_ViewScene* s = scene())
        s->camera().pushViewpointHistory();
}

void KvDrawView::applyRotationLock()
{
    if (Drawing_ViewScene* s = scene())
        s->camera().applyRotationLock();
}

void KvDrawView::reinitializeGL()
{
    m_render.requestReinitialisation();
    requestClear();
}

void KvDrawView::clearCurrentCoordinates()
{
    emit currentCoordinatesChanged(false, false, false, false, Point3D(), DBL_MAX);
}

QImage KvDrawView::grabShownFrame()
{
    if (!isValid() || !context())
        return QImage();
    // The shown picture is drawn again into the back buffer and read there without a swap: the
    // front buffer of a window cannot be read back on every platform.
    makeCurrent();
    requestClear();
    // The qualified call passes over the override below, so a grab does not emit drawn.
    GLBaseWindow::paintGL();
    glReadBuffer(GL_BACK);
    return grabFramebuffer();
}

bool KvDrawView::event(QEvent* e)
{
    if (e->type() == QEvent::Leave)
        clearCurrentCoordinates();
    // A view window that holds the keyboard focus hands keys to its set (arrows, Menu).
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && m_viewSet)
        return QCoreApplication::sendEvent(m_viewSet, e);
    // Leave, gestures and Escape take the plain window path in a draw view.
    return QPaintDeviceWindow::event(e);
}

void KvDrawView::mousePressEvent(QMouseEvent* e)
{
    IViewSetShell* shell = m_viewSet ? m_viewSet->shell() : nullptr;
    // When activateView answers true, this press counts as activation only: its moves and release
    // stay away from the observers until the release clears the flag.
    m_ignoreMouse = shell && shell->activateView(m_viewIndex);
    if (m_viewSet)
        m_viewSet->setFocus(Qt::MouseFocusReason);
    if (m_ignoreMouse || isInputBlocked(false)) {
        QOpenGLWindow::mousePressEvent(e);
    } else {
        GLBaseWindow::mousePressEvent(e);
        emitCurrentCoordinates(*e);
    }
    m_mousePressed = true;
}

void KvDrawView::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_ignoreMouse && !isInputBlocked(false)) {
        // Without a press in this view the observers get no moves, but the coordinates still
        // follow the mouse.
        if (m_mousePressed)
            GLBaseWindow::mouseMoveEvent(e);
        else
            QOpenGLWindow::mouseMoveEvent(e);
        emitCurrentCoordinates(*e);
    } else {
        QOpenGLWindow::mouseMoveEvent(e);
    }
}

void KvDrawView::mouseReleaseEvent(QMouseEvent* e)
{
    const bool blocked = isInputBlocked(false);
    Drawing_ViewScene* s = scene();
    // Read before the observers see the release, as they may end the movement; the test below
    // needs it to tell a right drag from a right click.
    const bool wasMoving = !blocked && s && s->isMoving();
    if (m_ignoreMouse || blocked) {
        QOpenGLWindow::mouseReleaseEvent(e);
    } else {
        if (m_mousePressed)
            GLBaseWindow::mouseReleaseEvent(e);
        else
            QOpenGLWindow::mouseReleaseEvent(e);
        emitCurrentCoordinates(*e);
        if (IViewSetShell* shell = m_viewSet ? m_viewSet->shell() : nullptr)
            shell->checkMarkTitleBarProjectUnsaved();
    }
    // m_ignoreMouse is not asked here, so a right click that just activated the view can still
    // open the menu.
    if (!blocked && e->button() == Qt::RightButton && !wasMoving)
        showContextMenu(e->position().toPoint());
    m_ignoreMouse = false;
    m_mousePressed = false;
}

void KvDrawView::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Qt sends press, release, double click, release. The first release has cleared
    // m_mousePressed, so the last one takes the plain path.
    if (isInputBlocked(false) || !m_viewSet || !m_viewSet->hasFocus()) {
        QOpenGLWindow::mouseDoubleClickEvent(e);
        return;
    }
    // The second press of a double click never starts a drag.
    GLBaseWindow::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton)
        if (IViewSetShell* shell = m_viewSet->shell())
            shell->showVisibleItems();
}

void KvDrawView::wheelEvent(QWheelEvent* e)
{
    // Passing true lets the wheel work over a view that is not the current one.
    if (isInputBlocked(true))
        return;
    GLBaseWindow::wheelEvent(e);
}

void KvDrawView::initializeGL()
{
    GLBaseWindow::initializeGL();
    // Loaded data reach the graphics card through the drawing layer's hooks, which need the
    // entry points the render control has just loaded.
    static gl::GlGraphicsHooks hooks;
    // One static object serves all views and outlives each of them; hooks installed earlier are
    // kept.
    if (!graphicsHooks())
        setGraphicsHooks(&hooks);
}

void KvDrawView::paintGL()
{
    GLBaseWindow::paintGL();
    emit drawn();
}

void KvDrawView::emitCurrentCoordinates(const QMouseEvent& e)
{
    Drawing_ViewScene* s = scene();
    if (!s)
        return;
    const QPoint at = toDevicePixels(e.position());
    const ViewCamera& camera = s->camera();
    const Point3D origin = s->part().sceneCentre() + s->part().translationPoint();
    Point3D coordinates;
    const bool valid = camera.windowToModel(at.x(), at.y(), origin, coordinates);
    const QRect pixels = devicePixelRect();
    // The shorter side in model units: for 800 x 600 pixels, the length that 600 pixels cover.
    const double minViewSize = camera.pixelsToModel(std::min(pixels.width(), pixels.height()));
    // The three flags after valid tell which of X, Y and Z the view can give: a top view has X and
    // Y but no Z, a front view X and Z.
    emit currentCoordinatesChanged(valid, !camera.isLeftOrRightView(), !camera.isFrontOrBackView(),
                                   !camera.isTopOrBottomView(), coordinates, minViewSize);
}

} // namespace kelvora
