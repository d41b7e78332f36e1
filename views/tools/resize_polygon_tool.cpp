/*
 * Edits the polygons or the Z range of a freeform area by dragging. Moves without the left button
 * pick the mode from what is under the pointer, and the press keeps that mode and looks up the
 * point again. Each drag step either hands the control a changed copy of its polygons or calls the
 * control directly, and the release commits once. The mode, m_edge and m_grabbed carry the choice
 * from one event to the next, and m_last carries the previous pixel.
 */
#include "views/tools/resize_polygon_tool.h"

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/math/angle_functions.h"
#include "model/part/part.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

#include <cmath>

namespace kelvora {

// The rotation setting is read once here; without a part, rotation stays enabled.
ResizePolygonTool::ResizePolygonTool(EditFreeformSegmentControl* control)
    : m_control(control), m_rotationDisabled(control->part() && control->part()->useRotationAxis())
{
}

void ResizePolygonTool::setMode(int mode)
{
    // Hovering calls this again and again; only a change of mode touches the cursor.
    if (mode == m_mode)
        return;
    m_mode = mode;
    switch (mode) {
    case TopEdge:
    case BottomEdge: setWindowCursor(Qt::SizeVerCursor); break;
    case MovePoint: setWindowCursor(Qt::SizeAllCursor); break;
    case MoveLine: setWindowCursor(Qt::OpenHandCursor); break;
    case Rotate: setWindowCursor(Qt::CrossCursor); break;
    case Resize: setWindowCursor(Qt::SizeFDiagCursor); break;
    default: unsetWindowCursor();
    }
}

void ResizePolygonTool::hover(const QPoint& pixel, Qt::KeyboardModifiers modifiers)
{
    if (m_control->polygons().empty()) {
        setMode(None);
        return;
    }
    m_control->updateScreenMapping();
    if (!m_control->isTopOrBottomView()) {
        bool top = false;
        if (EditPolygonControllerBase::hitRectTopBottom(pixel, m_control->areaScreenRect(), top))
            setMode(top ? TopEdge : BottomEdge);
        else
            setMode(None);
        return;
    }
    // Points come before edges, as an edge runs through its end points and would otherwise take
    // the hits near them.
    if (m_control->pointNear(pixel, EditBaseControl::pointRadiusPixels).isValid()) {
        const bool resize = modifiers & (Qt::ControlModifier | Qt::ShiftModifier);
        setMode(resize ? Resize : MovePoint);
        return;
    }
    if (const PolygonVertex edge = m_control->edgeNear(pixel); edge.isValid()) {
        // Remembered here, because the press looks up points only.
        m_edge = edge;
        setMode(MoveLine);
        return;
    }
    // The wider ring is tried last, so it gets just what points and edges have left.
    if (!m_rotationDisabled && m_control->pointNear(pixel, EditBaseControl::gripRadiusPixels).isValid()) {
        // Inside a polygon the handle stays what it was.
        if (m_mode != Rotate && m_control->polygonAt(pixel) < 0)
            setMode(Rotate);
        return;
    }
    setMode(None);
}

void ResizePolygonTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const QPoint pixel = m_window->toDevicePixels(event->position());
    m_pressed = true;
    m_last = pixel;
    m_grabbed = {};
    if (m_mode == MovePoint || m_mode == Rotate || m_mode == Resize) {
        // The same radius as in hover, so that the press finds the point that set the mode.
        const int radius = m_mode == Rotate ? EditBaseControl::gripRadiusPixels : EditBaseControl::pointRadiusPixels;
        m_grabbed = m_control->pointNear(pixel, radius);
        if (m_grabbed.isValid()) {
            const Point3D* p =
                m_control->polygons()[static_cast<std::size_t>(m_grabbed.polygon)].getPoint(m_grabbed.point);
            // Kept as a copy, since setPolygons is handed new polygons during the drag.
            m_startPoint = Point2D(p->x, p->y);
        }
        m_resizing = false;
    }
}

void ResizePolygonTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    const QPoint pixel = m_window->toDevicePixels(event->position());
    // A move without the left button held is hovering, even if no release has arrived.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        hover(pixel, event->modifiers());
        return;
    }
    drag(pixel, event->modifiers());
    m_last = pixel;
}

void ResizePolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A valid grab counts as a change even if the mouse has not moved. This and the polygon index
    // are worked out before m_grabbed is cleared; a change of the Z range goes with index -1.
    const bool changed =
        m_mode == TopEdge || m_mode == BottomEdge || m_grabbed.isValid() || (m_mode == MoveLine && m_edge.isValid());
    const int edited = m_grabbed.isValid() ? m_grabbed.polygon : (m_mode == MoveLine ? m_edge.polygon : -1);
    m_grabbed = {};
    m_turn.reset();
    m_resizing = false;
    if (changed)
        m_control->commitChange(edited);
}

void ResizePolygonTool::leaveEvent(QEvent*)
{
    unsetWindowCursor();
}

void ResizePolygonTool::drag(const QPoint& pixel, Qt::KeyboardModifiers modifiers)
{
    m_control->updateScreenMapping();
    Point2D at = m_control->toPlane(pixel);
    if (m_mode == TopEdge || m_mode == BottomEdge) {
        // The vertical plane coordinate of a side view is Z; the controller keeps it in the block.
        m_control->setAreaZEdge(m_mode == TopEdge, at.y);
        // Leaves before the clamp below, which would take this Z for a Y.
        return;
    }
    m_control->clampToMaterialBlockXY(at.x, at.y);
    if (m_mode == Rotate) {
        rotate(pixel, modifiers);
        return;
    }
    if (m_mode == Resize) {
        resize(at, modifiers);
        return;
    }
    // Works on a copy: an early return drops it, and the control keeps its polygons as they were.
    std::vector<Polyline> edited = m_control->polygons();
    if (m_mode == MovePoint && m_grabbed.isValid() && m_grabbed.polygon < static_cast<int>(edited.size())) {
        Polyline& polygon = edited[static_cast<std::size_t>(m_grabbed.polygon)];
        if (m_grabbed.point >= polygon.count())
            return;
        // With Alt the point lands on the nearest point of the part's geometry near it.
        if (modifiers & Qt::AltModifier)
            m_control->snapToGeometryVertex(at.x, at.y);
        *polygon.getPoint(m_grabbed.point) = Point3D(at.x, at.y, 0.0);
        polygon.updateBounds();
    } else if (m_mode == MoveLine && m_edge.isValid() && m_edge.polygon < static_cast<int>(edited.size())) {
        Polyline& polygon = edited[static_cast<std::size_t>(m_edge.polygon)];
        if (m_edge.point >= polygon.count())
            return;
        Point3D* a = polygon.getPoint(m_edge.point);
        // The last edge closes the polygon: with 4 points, edge 3 joins point 3 to point (3 + 1) %
        // 4 = 0.
        Point3D* b = polygon.getPoint((m_edge.point + 1) % polygon.count());
        polygon.moveEdgeThrough(a, b, at.x, at.y);
        // Only the pointer has been clamped so far; the ends of the edge can still lie outside the
        // block.
        for (Point3D* p : {a, b})
            m_control->clampToMaterialBlockXY(p->x, p->y);
        polygon.updateBounds();
    } else {
        return;
    }
    m_control->setPolygons(std::move(edited));
}

void ResizePolygonTool::rotate(const QPoint& pixel, Qt::KeyboardModifiers modifiers)
{
    if (!m_grabbed.isValid() || m_grabbed.polygon >= static_cast<int>(m_control->polygons().size()))
        return;
    const Polyline& polygon = m_control->polygons()[static_cast<std::size_t>(m_grabbed.polygon)];
    const Box3D& box = polygon.bounds();
    const QPoint c = m_control->toPixel(0.5 * (box.minX + box.maxX), 0.5 * (box.minY + box.maxY));
    // Both angles run from the pointer to the centre, so their difference is the pointer's own
    // turn since the last step. With the centre at (100, 100), going from (150, 100) to (150, 150)
    // gives -135 - 180 = -315 degrees, which wraps to 45, a clockwise turn on the screen.
    double delta = normalizeRadiansSigned(std::atan2(c.y() - pixel.y(), c.x() - pixel.x())
                                          - std::atan2(c.y() - m_last.y(), c.x() - m_last.x()));
    if (delta == 0.0)
        return;
    // Pixel rows run downwards; seen from below the picture is mirrored as well.
    if (m_control->ownScene().camera().standardView() == ViewTop)
        delta = -delta;
    m_control->rotatePolygon(m_grabbed.polygon, m_turn.turnFor(delta, modifiers, m_control->rotationAngle()));
}

void ResizePolygonTool::resize(const Point2D& pointer, Qt::KeyboardModifiers modifiers)
{
    std::vector<Polyline> edited = m_control->polygons();
    if (!m_grabbed.isValid() || m_grabbed.polygon >= static_cast<int>(edited.size()))
        return;
    Polyline& polygon = edited[static_cast<std::size_t>(m_grabbed.polygon)];
    polygon.updateBounds();
    const Box3D& box = polygon.bounds();
    const Point2D centre(0.5 * (box.minX + box.maxX), 0.5 * (box.minY + box.maxY));
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    ResizeFactors f =
        resizeFactors(centre, m_startPoint, pointer, m_control->screenMapping().unitsPerPixel, shift, shift && ctrl);
    if (!f.apply)
        return;
    if (!m_resizing) {
        // Taken at the first step and kept, as the factors refer to the point at the press: a box
        // 20 wide with a factor of 1.5 is asked to be 30 wide at each step instead of growing
        // again.
        m_startBox = box;
        m_resizing = true;
    }
    // A factor mirrors the polygon only on the step at which it turns negative.
    if ((f.fx < 0.0) == m_flippedX)
        f.fx = std::abs(f.fx);
    else
        m_flippedX = f.fx < 0.0;
    // Y goes like X: with m_flippedY false, a factor of -1.2 passes unchanged, and a following
    // -1.3 becomes 1.3 because the polygon is mirrored already.
    if ((f.fy < 0.0) == m_flippedY)
        f.fy = std::abs(f.fy);
    else
        m_flippedY = f.fy < 0.0;
    polygon.resize(m_startBox.sizeX() * f.fx, m_startBox.sizeY() * f.fy);
    polygon.updateBounds();
    m_control->setPolygons(std::move(edited));
}

} // namespace kelvora
