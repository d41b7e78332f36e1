/*
 * Turns the mouse events of the segment editor into steps on its controller. A move without the
 * left button finds the handle or region under the pointer, a press records the view and the angle
 * where the drag begins, and moves with the button held ask for a new outline, radius or angle. A
 * refused rectangle is restored and the pointer put back. The drag relies on what the last free
 * move found, so a press alone grabs nothing.
 */
#include "views/tools/segment_tools.h"

#include "drawing/scene/drawing_view_scene.h"
#include "ui/toolkit/gui_functions.h"
#include "views/edit/edit_segment_control.h"
#include "views/gl_base_window.h"
#include "views/tools/segment_handles.h"

#include <QCursor>
#include <QMouseEvent>

#include <cmath>

namespace kelvora {

namespace {

QPoint toDevice(const QPointer<GLBaseWindow>& window, const QPointF& logical)
{
    return window ? window->toDevicePixels(logical) : logical.toPoint();
}

QCursor toolCursor(const char* path)
{
    return cursorFromResource(QString::fromLatin1(path), false);
}

} // namespace

ResizeSegmentTool::ResizeSegmentTool(EditSegmentControl* control)
    : m_control(control), m_radiusCursor(toolCursor(":/cursors/viewdialog/cursor_move_free_point.svg")),
      m_angleCursor(toolCursor(":/cursors/cursor_rotate_topright.svg")),
      m_horizontalCursor(toolCursor(":/cursors/cursor_size_hor.svg")),
      m_verticalCursor(toolCursor(":/cursors/cursor_size_ver.svg")),
      m_diagonalNwseCursor(toolCursor(":/cursors/cursor_size_diag_nwse.svg")),
      m_diagonalNeswCursor(toolCursor(":/cursors/cursor_size_diag_nesw.svg"))
{
}

void ResizeSegmentTool::deactivate()
{
    // The next tool must not start under this tool's handle cursor.
    m_handle = HandleNone;
    unsetWindowCursor();
    AbstractTool::deactivate();
}

QPoint ResizeSegmentTool::devicePixel(QMouseEvent* event) const
{
    return toDevice(m_window, event->position());
}

// Finds the handle on freshly updated screen geometry and shows its cursor. m_handle then stays
// fixed for the whole drag, because moves with the left button held do not come here.
void ResizeSegmentTool::updateHandle(const QPoint& pos)
{
    m_control->updateScreenGeometry();
    const EditSegment& s = m_control->segment();
    if (m_control->usesRadialHandles()) {
        RadialHandleQuery q;
        q.radius = m_control->radiusAt(pos.x(), pos.y());
        q.angle = m_control->angleAt(pos.x(), pos.y());
        q.minR = s.minR;
        q.maxR = s.maxR;
        q.minA = s.minA;
        q.maxA = s.maxA;
        // The tolerance is given in pixels but compared with model radii: at 0.5 mm per pixel, 4
        // pixels become 2 mm. The angle tolerance stays at 2 degrees whatever the zoom.
        q.radiusTolerance = radiusTolerance * m_control->worldPerPixel();
        q.angleTolerance = angleTolerance;
        q.areaEdit = m_control->isOperationArea();
        q.lowerLocked = m_control->isLowerLimitLocked();
        m_handle = radialSegmentHandle(q);
    } else {
        const bool axialOnly = m_control->usesAxialHandlesOnly();
        // An axial view offers the left and right edges alone, so the lower limit is out of reach
        // there even when it is not locked.
        const bool lowerAllowed = !axialOnly && !m_control->isLowerLimitLocked();
        m_handle = planarSegmentHandle(m_control->screenRect(), pos, pixelTolerance, axialOnly, lowerAllowed);
    }
    switch (m_handle) {
    case HandleLeft:
    case HandleRight: setWindowCursor(m_horizontalCursor); break;
    case HandleTop:
    case HandleBottom: setWindowCursor(m_verticalCursor); break;
    case HandleTopLeft:
    case HandleBottomRight: setWindowCursor(m_diagonalNwseCursor); break;
    case HandleTopRight:
    case HandleBottomLeft: setWindowCursor(m_diagonalNeswCursor); break;
    case HandleMinAngle:
    case HandleMaxAngle: setWindowCursor(m_angleCursor); break;
    case HandleMinRadius:
    case HandleMaxRadius: setWindowCursor(m_radiusCursor); break;
    default: unsetWindowCursor(); break;
    }
}

void ResizeSegmentTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_handle == HandleNone)
        return;
    m_viewRect = m_control->ownScene().camera().viewport();
    const QPoint pos = devicePixel(event);
    const EditSegment& s = m_control->segment();
    if (m_handle == HandleMinAngle || m_handle == HandleMaxAngle) {
        m_pressAngle = m_control->angleAt(pos.x(), pos.y());
        // With minA at 30 the far side of the line is at 210, and a press at 209 is 1 off, so it
        // counts as flipped. The bound of 3 is wider than the 2 degree grab tolerance.
        const double limit = m_handle == HandleMinAngle ? s.minA : s.maxA;
        // Grabbed on the far side of the axis: the drag measures its angle half a turn round.
        m_pressFlipped = std::fabs(m_pressAngle - wrapDegrees(limit + 180.0)) < 3.0;
    } else if (m_handle == HandleMinRadius || m_handle == HandleMaxRadius) {
        m_pressAngle = m_control->angleAt(pos.x(), pos.y());
        // A negative limit already lies across the axis from its angle. The flag tells
        // signedDragRadius so, and the radius keeps its negative sign near the press instead of
        // jumping to the positive side on the first step.
        m_pressFlipped = (m_handle == HandleMinRadius ? s.minR : s.maxR) < 0.0;
    }
}

void ResizeSegmentTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = devicePixel(event);
    if (!(event->buttons() & Qt::LeftButton))
        updateHandle(pos);
    else if (m_handle != HandleNone)
        drag(pos);
    // Stored last, because drag still needs the previous position as the start of the step.
    m_lastPos = pos;
}

void ResizeSegmentTool::drag(const QPoint& pos)
{
    // Relies on the order of SegmentHandle: the angle and radius handles, 9 to 12, come after the
    // eight sides and corners.
    if (m_handle >= HandleMinAngle) {
        dragRadial(pos);
        return;
    }
    // The outline before the step: a step the limits refuse must not leave the next one
    // starting from a rectangle they never took.
    const QRect kept = m_control->screenRect();
    const SegmentResizeStep step = segmentResizeStep(m_handle, kept, m_viewRect, m_lastPos, pos, pixelTolerance);
    if (step.kind == SegmentResizeStep::Warp) {
        warpTo(step.warpTo);
        return;
    }
    if (step.kind != SegmentResizeStep::Apply)
        return;
    const QRect& r = step.rect;
    // An area dragged over the block's side is clipped to it; one that misses it beeps.
    if (m_control->applyScreenRect({.rect = r,
                                    .edges = {step.left, step.top, step.right, step.bottom},
                                    .includeAxis = true,
                                    .beepOnFailure = true})) {
        repaint();
        return;
    }
    // Refused: the outline as it was, and the pointer back on the grabbed edge.
    m_control->restoreScreenRect(kept);
    warpTo(segmentHandleWarpPoint(m_handle, kept, m_lastPos));
}

// The zeros passed to applyRadiusAngle belong to the limits whose flag is false. Unlike a
// rectangle step, a refused one here leaves the pointer where it is.
void ResizeSegmentTool::dragRadial(const QPoint& pos)
{
    const EditSegment& s = m_control->segment();
    bool changed = false;
    if (m_handle == HandleMinAngle || m_handle == HandleMaxAngle) {
        double c = m_control->angleAt(pos.x(), pos.y());
        // A pointer at 215 on the far side stands for 35 on the near one: 215 + 180 = 395, wrapped
        // to 35.
        if (m_pressFlipped)
            c = wrapDegrees(c + 180.0);
        const bool mayExceed360 = m_control->aValuesMayExceed360();
        const auto angles = m_handle == HandleMinAngle ? dragMinAngle(c, s.minA, s.maxA, mayExceed360)
                                                       : dragMaxAngle(c, s.minA, s.maxA, mayExceed360);
        // Both limits are sent although one line is dragged, since the step may shift the whole
        // range by full turns.
        if (angles)
            changed = m_control->applyRadiusAngle(0, 0, angles->first, angles->second, false, false, true, true);
    } else {
        const double r = signedDragRadius(m_control->radiusAt(pos.x(), pos.y()), m_control->angleAt(pos.x(), pos.y()),
                                          m_pressAngle, m_pressFlipped);
        // An unchanged radius is skipped, and the limits may not meet or cross: with a maximum of
        // 20, a minimum dragged to 20 is ignored.
        if (m_handle == HandleMinRadius && r != s.minR && r < s.maxR)
            changed = m_control->applyRadiusAngle(r, 0, 0, 0, true, false, false, false);
        else if (m_handle == HandleMaxRadius && r != s.maxR && r > s.minR)
            changed = m_control->applyRadiusAngle(0, r, 0, 0, false, true, false, false);
    }
    if (changed)
        repaint();
}

void ResizeSegmentTool::warpTo(const QPoint& pos) const
{
    if (m_window)
        QCursor::setPos(m_window->mapToGlobalPixels(pos));
}

MoveSegmentTool::MoveSegmentTool(EditSegmentControl* control)
    : m_control(control), m_cursor(toolCursor(":/cursors/cursor_pan.svg"))
{
}

void MoveSegmentTool::deactivate()
{
    // Without this a press after the next activation could still drag on the old hover, before a
    // move had tested the region.
    m_hover = false;
    unsetWindowCursor();
    AbstractTool::deactivate();
}

QPoint MoveSegmentTool::devicePixel(QMouseEvent* event) const
{
    return toDevice(m_window, event->position());
}

void MoveSegmentTool::updateHover(const QPoint& pos)
{
    // A cylinder is moved by its fields only, except a box-defined one that is not symmetric.
    if (m_control->isCylindrical() && !m_control->isAsymmetricBoxCylinderBlock())
        return;
    m_control->updateScreenGeometry();
    m_hover = m_control->screenRect().contains(pos);
    if (m_hover)
        setWindowCursor(m_cursor);
    else
        unsetWindowCursor();
}

void MoveSegmentTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_hover)
        m_viewRect = m_control->ownScene().camera().viewport();
}

void MoveSegmentTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = devicePixel(event);
    if (!(event->buttons() & Qt::LeftButton))
        updateHover(pos);
    else if (m_hover)
        drag(pos);
    m_lastPos = pos;
}

void MoveSegmentTool::drag(const QPoint& pos)
{
    if (!m_hover)
        return;
    const QRect kept = m_control->screenRect();
    // The region follows only a pointer that stays inside the view and started on the region.
    if (kept.contains(m_lastPos) && m_viewRect.contains(pos)) {
        // The size stays as it is: from (100, 50) to (103, 48) the whole region moves 3 right and
        // 2 up.
        const QRect r = kept.translated(pos - m_lastPos);
        if (m_control->applyScreenRect({.rect = r})) {
            repaint();
            return;
        }
        m_control->restoreScreenRect(kept);
    }
    // Reached when the pointer left the view, the last position was off the region, or the
    // controller refused; the pointer returns to the last position.
    warpTo(m_lastPos);
}

void MoveSegmentTool::warpTo(const QPoint& pos) const
{
    if (m_window)
        QCursor::setPos(m_window->mapToGlobalPixels(pos));
}

GuidedRectTracker::GuidedRectTracker(Drawing_ViewScene* scene) : RectTracker(scene)
{
    // The callback is looked up when the band is finished, so it may be set or replaced after
    // construction. Without one the rectangle is dropped.
    rectangleSelected.connect([this](const QRect& r) {
        if (!m_callback)
            return;
        m_callback(QRect(toDevice(m_window, r.topLeft()), toDevice(m_window, r.bottomRight())));
    });
}

void GuidedRectTracker::activate(GLBaseWindow* window)
{
    RectTracker::activate(window);
    m_crosshair.attach(window);
}

void GuidedRectTracker::deactivate()
{
    m_crosshair.detach();
    unsetWindowCursor();
    RectTracker::deactivate();
}

void GuidedRectTracker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setWindowCursor(QCursor(Qt::CrossCursor));
    // The guide lines go before the band starts, and they stay away for the drag because moves
    // with the button held do not reach moveTo.
    m_crosshair.hide();
    RectTracker::mousePressEvent(event);
}

void GuidedRectTracker::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        RectTracker::mouseMoveEvent(event);
        return;
    }
    if (m_window && m_scene)
        m_crosshair.moveTo(m_window->toDevicePixels(event->position()), *m_scene);
}

void GuidedRectTracker::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    RectTracker::mouseReleaseEvent(event);
    unsetWindowCursor();
}

void GuidedRectTracker::leaveEvent(QEvent* /*event*/)
{
    m_crosshair.hide();
}

void GuidedRectTracker::wheelEvent(QWheelEvent* /*event*/)
{
    m_crosshair.reset();
}

} // namespace kelvora
