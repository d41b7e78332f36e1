/*
 * Tracks a dragged rectangle, which the subclasses zoom to or measure. A press stores the start,
 * the first move opens the overlay, further moves erase and redraw the outline, and the release
 * erases it, closes the overlay and emits the selection. Since a second drawing undoes the first,
 * m_drawnRect has to match what is on the screen, while m_rect follows the pointer.
 */
#include "views/tools/rect_tracker.h"

#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/gui_functions.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

#include <algorithm>
#include <cfloat>

namespace kelvora {

namespace {

bool trackerLeftOrRight(Qt::MouseButton b)
{
    return b == Qt::LeftButton || b == Qt::RightButton;
}

} // namespace

RectTracker::RectTracker(Drawing_ViewScene* scene) : AbstractTool(scene) {}

void RectTracker::activate(GLBaseWindow* window)
{
    m_overlayOpen = false;
    m_keptShown = false;
    AbstractTool::activate(window);
    m_front.hold(window);
}

void RectTracker::deactivate()
{
    if (m_keepAfterRelease)
        setKeptRectangleShown(false);
    if (m_overlayOpen)
        gl::endOverlay();
    m_overlayOpen = false;
    m_front.release();
    AbstractTool::deactivate();
}

void RectTracker::drawRectangle(const QRect& r)
{
    glLineStipple(3, 0xAAAA);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINE_LOOP);
    glVertex2i(r.left(), r.top());
    glVertex2i(r.right(), r.top());
    glVertex2i(r.right(), r.bottom());
    glVertex2i(r.left(), r.bottom());
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

void RectTracker::drawValid(const QRect& r)
{
    // A default QRect runs from 0 to -1 and fails this test, so an empty m_drawnRect means there
    // is nothing to erase.
    if (r.left() <= r.right() && r.top() <= r.bottom())
        drawRectangle(r);
}

void RectTracker::startAt(const QPoint& pos)
{
    // A second button pressed during a drag must not move the start corner.
    if (m_pressed)
        return;
    m_startPos = pos;
    m_pressed = true;
    m_tracking = false;
    m_finished = false;
}

void RectTracker::mousePressEvent(QMouseEvent* e)
{
    if (m_keepAfterRelease)
        setKeptRectangleShown(false);
    startAt(e->position().toPoint());
}

void RectTracker::beginTracking()
{
    // Runs at the first move rather than at the press, so a plain click opens no overlay and
    // leaves m_finished false.
    m_tracking = true;
    if (m_window && m_window->context()) {
        m_window->makeCurrent();
        gl::beginOverlay(true);
        m_overlayOpen = true;
    }
    m_rect = QRect(m_startPos, QSize(minimumSize, minimumSize));
    m_drawnRect = QRect();
    // Remembered as drawn, so that the next step erases it again.
    if (m_overlayOpen) {
        drawRectangle(m_rect);
        m_drawnRect = m_rect;
    }
}

void RectTracker::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_pressed)
        return;
    if (!m_tracking)
        beginTracking();
    QPoint pos = e->position().toPoint();
    if (m_window) {
        // With pixels 0 to 799 across, x stops at 798. std::max keeps the upper limit from falling
        // below the lower one in an empty window, which std::clamp does not allow.
        QRect bounds = m_window->devicePixelRect();
        bounds.setRight(bounds.right() - 1);
        bounds.setBottom(bounds.bottom() - 1);
        pos.setX(std::clamp(pos.x(), bounds.left(), std::max(bounds.left(), bounds.right())));
        pos.setY(std::clamp(pos.y(), bounds.top(), std::max(bounds.top(), bounds.bottom())));
    }
    m_rect = QRect(m_startPos, pos).normalized();
    // A rectangle without width or height is not drawn; the previous outline stays visible while
    // m_rect already holds the new corners.
    if (m_rect.right() != m_rect.left() && m_rect.bottom() != m_rect.top())
        redrawRectangle();
}

void RectTracker::redrawRectangle()
{
    if (!m_overlayOpen)
        return;
    // Widened where needed, because the next erase goes through drawValid: it skips a rectangle
    // with its edges out of order, and the outline would stay on the screen.
    QRect copy = m_rect;
    if (copy.right() < copy.left() + 1)
        copy.setRight(copy.left() + 1);
    if (copy.bottom() < copy.top() + 1)
        copy.setBottom(copy.top() + 1);
    drawValid(m_drawnRect);
    drawRectangle(copy);
    m_drawnRect = copy;
    glFlush();
    glFinish();
}

void RectTracker::eraseDrawnRectangle()
{
    if (m_overlayOpen)
        drawValid(m_drawnRect);
}

void RectTracker::finishTracking()
{
    if (m_tracking) {
        // Erase before closing: eraseDrawnRectangle does nothing once m_overlayOpen is false.
        eraseDrawnRectangle();
        if (m_overlayOpen) {
            glFlush();
            glFinish();
            gl::endOverlay();
        }
        m_overlayOpen = false;
        // QRect counts both end pixels: 100 to 107 is 8 wide and is dropped, 100 to 108 is 9 wide
        // and is reported.
        if (m_rect.width() > minimumSize && m_rect.height() > minimumSize)
            rectangleSelected(m_rect);
        m_tracking = false;
        m_finished = true;
    }
    m_pressed = false;
    // Draws m_drawnRect again in an overlay of its own. After a click without a drag that is still
    // the previous rectangle.
    if (m_keepAfterRelease)
        setKeptRectangleShown(true);
}

void RectTracker::mouseReleaseEvent(QMouseEvent*)
{
    finishTracking();
}

void RectTracker::setKeptRectangleShown(bool show)
{
    // Showing and hiding are the same XOR drawing, so a repeated request would do the opposite of
    // what was asked.
    if (show == m_keptShown)
        return;
    if (m_window && m_window->context() && !m_overlayOpen) {
        m_window->makeCurrent();
        gl::beginOverlay(true);
        drawValid(m_drawnRect);
        glFlush();
        glFinish();
        gl::endOverlay();
    }
    m_keptShown = show;
}

ZoomWindowTool::ZoomWindowTool(Drawing_ViewScene* scene)
    : RectTracker(scene), m_cursor(cursorFromResource(QStringLiteral(":/cursors/cursor_zoomwindow.svg"), false))
{
}

void ZoomWindowTool::mousePressEvent(QMouseEvent* e)
{
    if (!trackerLeftOrRight(e->button()))
        return;
    setWindowCursor(m_cursor);
    RectTracker::mousePressEvent(e);
}

void ZoomWindowTool::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_scene || !(e->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    // The left button starts the box at once, the right one only beyond the click tolerance. Once
    // the scene is moving, a right drag may come back near its start without being dropped.
    const bool taken = !(e->buttons() & Qt::RightButton) || m_scene->isMoving()
                       || movedBeyondClickTolerance(e->position().toPoint(), startPos());
    if (!taken)
        return;
    m_scene->setMoving(true);
    RectTracker::mouseMoveEvent(e);
}

void ZoomWindowTool::mouseReleaseEvent(QMouseEvent* e)
{
    if (!trackerLeftOrRight(e->button()))
        return;
    // The base class settles rect() and isFinished() first; after a click without a drag
    // isFinished() is false and the view stays.
    RectTracker::mouseReleaseEvent(e);
    if (m_scene) {
        m_scene->setMoving(false);
        const QRect& r = rect();
        if (isFinished() && r.width() > minimumSize && r.height() > minimumSize) {
            // Records the viewpoint history itself.
            m_scene->camera().zoomWindow(r.left(), r.top(), r.right(), r.bottom());
            repaint();
        }
    }
    unsetWindowCursor();
}

MeasurementTool::MeasurementTool(Drawing_ViewScene* scene)
    : RectTracker(scene), m_cursor(cursorFromResource(QStringLiteral(":/cursors/cursor_ruler.svg"), false))
{
    setKeepAfterRelease(true);
}

MeasurementTool::~MeasurementTool()
{
    emit measurementToolStopped();
}

void MeasurementTool::mousePressEvent(QMouseEvent* e)
{
    if (!trackerLeftOrRight(e->button()))
        return;
    setWindowCursor(m_cursor);
    RectTracker::mousePressEvent(e);
    if (m_scene) {
        const ViewCamera& c = m_scene->camera();
        m_xVisible = !c.isLeftOrRightView();
        m_yVisible = !c.isFrontOrBackView();
        m_zVisible = !c.isTopOrBottomView();
    }
    emit measurementStarted();
}

void MeasurementTool::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_scene || !(e->buttons() & (Qt::LeftButton | Qt::RightButton)))
        return;
    if ((e->buttons() & Qt::RightButton) && !m_scene->isMoving()
        && !movedBeyondClickTolerance(e->position().toPoint(), startPos()))
        return;
    m_scene->setMoving(true);
    RectTracker::mouseMoveEvent(e);
    const QRect& r = rect();
    // Distances between the corner pixels, not pixel counts.
    const int hor = std::max(0, r.right() - r.left());
    const int ver = std::max(0, r.bottom() - r.top());
    const double horMM = m_scene->camera().pixelsToModel(hor);
    const double verMM = m_scene->camera().pixelsToModel(ver);
    // From the front X gets horMM, Z verMM and Y DBL_MAX; from the left Y gets horMM, Z verMM and
    // X DBL_MAX. With all three axes visible X gets horMM, and both Y and Z get verMM.
    const double xMM = m_xVisible ? horMM : DBL_MAX;
    const double yMM = m_yVisible ? (m_xVisible ? verMM : horMM) : DBL_MAX;
    const double zMM = m_zVisible ? ((m_yVisible || m_xVisible) ? verMM : horMM) : DBL_MAX;
    emit measurementTaken(hor, ver, horMM, verMM, xMM, yMM, zMM);
}

void MeasurementTool::mouseReleaseEvent(QMouseEvent* e)
{
    if (!trackerLeftOrRight(e->button()))
        return;
    RectTracker::mouseReleaseEvent(e);
    if (m_scene)
        m_scene->setMoving(false);
    unsetWindowCursor();
    emit measurementStopped();
}

} // namespace kelvora
