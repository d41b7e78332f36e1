/*
 * Edits freeform polygons with the mouse: inserts a point on the nearest edge and drags it,
 * deletes points by click or by box, and draws a new polygon corner by corner. Pointer positions
 * become device pixels and then plane coordinates through the control's screen mapping, which a
 * press refreshes before using it. Inserting and box deletion change a copy of the polygons, hand
 * it back with setPolygons and finish with commitChange. Drawing keeps its unfinished polygon in
 * the control's sketch, not in the tool.
 */
#include "views/tools/point_tools.h"

#include "drawing/gl/gl_functions.h"

#include "foundation/math/rect2d.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/messenger.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace kelvora {

namespace {

struct PointToolsText {
    // tr() looks texts up under this class name, so a different name here would miss the
    // translations filed under it.
    Q_DECLARE_TR_FUNCTIONS(EditFreeformSegmentControl)
};

// The angle step of a drawn edge: Ctrl 1 degree, Shift 15, both 5; none without them.
double edgeAngleStep(Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    if (shift && ctrl)
        return 5.0;
    if (shift)
        return 15.0;
    return ctrl ? 1.0 : 0.0;
}

// With Alt a placed point lands on the nearest point of the part's geometry near it.
void snapWithAlt(const EditFreeformSegmentControl& control, const QMouseEvent& event, Point2D& at)
{
    if (event.modifiers() & Qt::AltModifier)
        control.snapToGeometryVertex(at.x, at.y);
}

} // namespace

NewPointTool::NewPointTool(EditFreeformSegmentControl* control)
    : m_control(control),
      m_cursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_point_add.svg"), true))
{
}

void NewPointTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    setWindowCursor(m_cursor);
}

void NewPointTool::deactivate()
{
    unsetWindowCursor();
    AbstractTool::deactivate();
}

void NewPointTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window || !m_control->isTopOrBottomView())
        return;
    m_control->updateScreenMapping();
    const Point2D at = m_control->toPlane(m_window->toDevicePixels(event->position()));
    if (!m_control->isInsideMaterialBlock(at.x, at.y)) {
        beep();
        return;
    }
    if (m_control->polygons().empty()) {
        Messenger::warning(
            m_window->container(),
            PointToolsText::tr("There are no polygons left. Therefore it is impossible to add point. First you "
                               "need to draw a new polygon."));
        return;
    }
    Point2D placed = at;
    snapWithAlt(*m_control, *event, placed);
    std::vector<Polyline> edited = m_control->polygons();
    m_newPoint = insertPointNearestEdge(edited, placed.x, placed.y);
    // An invalid result means that no point was inserted; the copy is dropped and the moves and
    // release that follow do nothing.
    if (m_newPoint.isValid())
        m_control->setPolygons(std::move(edited));
}

void NewPointTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    setWindowCursor(m_cursor);
    if (!m_newPoint.isValid() || !(event->buttons() & Qt::LeftButton) || !m_control->isTopOrBottomView())
        return;
    Point2D at = m_control->toPlane(m_window->toDevicePixels(event->position()));
    // A press outside the block is refused, but a drag that leaves it goes on with the point held
    // at the border. Snapping comes after the clamp, so with Alt the geometry decides the final
    // place.
    m_control->clampToMaterialBlockXY(at.x, at.y);
    snapWithAlt(*m_control, *event, at);
    std::vector<Polyline> edited = m_control->polygons();
    // The polygons are fetched afresh on each move, so the indices remembered from the press are
    // checked against the current list before use.
    if (m_newPoint.polygon >= static_cast<int>(edited.size()))
        return;
    Polyline& polygon = edited[static_cast<std::size_t>(m_newPoint.polygon)];
    if (m_newPoint.point >= polygon.count())
        return;
    *polygon.getPoint(m_newPoint.point) = Point3D(at.x, at.y, 0.0);
    // The point was overwritten through its pointer, so the polygon's bounds have to be brought up
    // to date here.
    polygon.updateBounds();
    m_control->setPolygons(std::move(edited));
}

void NewPointTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_newPoint.isValid())
        return;
    const int edited = m_newPoint.polygon;
    // The index is saved first because the reset clears it. With m_newPoint invalid, later moves
    // no longer drag the point. The commit covers the insertion and all drag steps together.
    m_newPoint = {};
    m_control->commitChange(edited);
}

void NewPointTool::leaveEvent(QEvent*)
{
    unsetWindowCursor();
}

DeletePointTool::DeletePointTool(EditFreeformSegmentControl* control)
    : m_control(control),
      m_pointCursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_point_del.svg"), true))
{
    rectangleSelected.connect([this](const QRect& r) { deletePointsIn(r); });
}

void DeletePointTool::mousePressEvent(QMouseEvent* event)
{
    // Cleared before the checks, so that a press with another button or in a side view cannot
    // leave an earlier box pending.
    m_boxPending = false;
    if (event->button() != Qt::LeftButton || !m_window || !m_control->isTopOrBottomView())
        return;
    m_control->updateScreenMapping();
    const QPoint pixel = m_window->toDevicePixels(event->position());
    const PolygonVertex vertex = m_control->pointNear(pixel, EditBaseControl::pointRadiusPixels);
    if (!vertex.isValid()) {
        // Away from any point the press may start a box.
        m_boxPending = true;
        RectTracker::mousePressEvent(event);
        return;
    }
    m_control->deletePoint(vertex);
    // The point under the pointer may be gone now, and the cursor should show that without waiting
    // for a mouse move.
    updateHoverCursor(pixel);
}

void DeletePointTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    if (m_boxPending && (event->buttons() & Qt::LeftButton)) {
        // Up to 4 pixels the press stays a click.
        const QPoint d = event->position().toPoint() - startPos();
        // The added 1 counts the starting pixel: an offset of 3 covers 4 pixels and is still a
        // click, an offset of 4 covers 5 and starts the box. Once tracking, moves pass through at
        // any distance, so the box can shrink again.
        if (isTracking() || std::abs(d.x()) + 1 > 4 || std::abs(d.y()) + 1 > 4)
            RectTracker::mouseMoveEvent(event);
        setWindowCursor(Qt::CrossCursor);
        return;
    }
    updateHoverCursor(m_window->toDevicePixels(event->position()));
}

void DeletePointTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Read before the base class handles the release, since that may end the tracking.
    const bool wasBox = isTracking();
    m_boxPending = false;
    RectTracker::mouseReleaseEvent(event);
    if (wasBox)
        unsetWindowCursor();
}

void DeletePointTool::leaveEvent(QEvent*)
{
    unsetWindowCursor();
}

// OpenGL keeps line width and colour after the call, so both are put back to width 1 and white for
// whatever is drawn next.
void DeletePointTool::drawRectangle(const QRect& r)
{
    EditPolygonControllerBase::setRubberBandColour();
    glLineWidth(2.0f);
    RectTracker::drawRectangle(r);
    glLineWidth(1.0f);
    EditPolygonControllerBase::setWhite();
}

void DeletePointTool::updateHoverCursor(const QPoint& pixel)
{
    // Hovering has no press before it that would have refreshed the mapping, and the view may have
    // changed since the last one.
    m_control->updateScreenMapping();
    if (m_control->pointNear(pixel, EditBaseControl::pointRadiusPixels).isValid())
        setWindowCursor(m_pointCursor);
    else
        setWindowCursor(Qt::ArrowCursor);
}

void DeletePointTool::deletePointsIn(const QRect& r)
{
    if (!m_window || !m_control->isTopOrBottomView())
        return;
    m_control->updateScreenMapping();
    const Point2D a = m_control->toPlane(m_window->toDevicePixels(QPointF(r.topLeft())));
    const Point2D b = m_control->toPlane(m_window->toDevicePixels(QPointF(r.bottomRight())));
    std::vector<Polyline> edited = m_control->polygons();
    // A box that holds no points leaves the polygons alone and commits nothing, so no empty change
    // arises.
    if (deletePointsInRect(edited, Rect2D::fromCorners(a.x, a.y, b.x, b.y)) == 0)
        return;
    m_control->setPolygons(std::move(edited));
    m_control->commitChange();
}

DrawPolygonTool::DrawPolygonTool(EditFreeformSegmentControl* control) : m_control(control) {}

void DrawPolygonTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    if (window)
        connect(window, &GLBaseWindow::keyPressed, this, &DrawPolygonTool::checkKeyPress);
}

void DrawPolygonTool::deactivate()
{
    // The key connection lasts only while the tool is active. It is undone before the base class
    // deactivates, while m_window is still at hand.
    if (m_window)
        disconnect(m_window, &GLBaseWindow::keyPressed, this, &DrawPolygonTool::checkKeyPress);
    // Changing tools keeps a polygon of three or more corners and drops a shorter one unasked.
    finishPolygon(true);
    AbstractTool::deactivate();
}

// Refuses once after a left press, then allows again. The right click that ends a polygon thus
// opens no menu, while the next one does. Moving the mouse with no sketch open also lifts the
// refusal.
bool DrawPolygonTool::allowsContextMenu() const
{
    if (m_menuAllowed)
        return true;
    m_menuAllowed = true;
    return false;
}

bool DrawPolygonTool::checkKeyPress(int key)
{
    if (key != Qt::Key_Escape)
        return false;
    // Escape ends the polygon just as a right click does, and the key counts as handled even when
    // nothing is being drawn.
    finishPolygon(false);
    return true;
}

void DrawPolygonTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window || !m_control->isTopOrBottomView())
        return;
    m_menuAllowed = false;
    m_control->updateScreenMapping();
    Point2D at = m_control->toPlane(m_window->toDevicePixels(event->position()));
    // A polygon never starts outside the block.
    if (!m_control->isSketching() && !m_control->isInsideMaterialBlock(at.x, at.y)) {
        beep();
        return;
    }
    m_control->clampToMaterialBlockXY(at.x, at.y);
    // Only the corner snaps; the rubber-band point stays under the pointer.
    Point2D corner = at;
    snapWithAlt(*m_control, *event, corner);
    if (m_control->isSketching())
        m_control->addSketchCorner(corner.x, corner.y);
    else
        m_control->startSketch(corner.x, corner.y);
    m_control->moveSketchPoint(at.x, at.y);
}

void DrawPolygonTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    setWindowCursor(Qt::CrossCursor);
    if (!m_control->isSketching()) {
        m_menuAllowed = true;
        return;
    }
    m_control->updateScreenMapping();
    Point2D at = m_control->toPlane(m_window->toDevicePixels(event->position()));
    const Polyline& sketch = m_control->sketch();
    // The last sketch point is the loose one under the pointer, so the angle is measured from the
    // one before it: with three points, index 2 floats and index 1 is the anchor. The count check
    // keeps that index from going negative.
    if (const double step = edgeAngleStep(event->modifiers()); step > 0.0 && sketch.count() > 1) {
        const Point3D* anchor = sketch.getPoint(sketch.count() - 2);
        at = snapDirection(Point2D(anchor->x, anchor->y), at, step);
    }
    // Clamping after the angle step gives the block's border the last word over the chosen
    // direction.
    m_control->clampToMaterialBlockXY(at.x, at.y);
    m_control->moveSketchPoint(at.x, at.y);
}

void DrawPolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        finishPolygon(false);
}

void DrawPolygonTool::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click as this event instead of a press, so the last
    // corner is placed once, by the first press.
    if (event->button() == Qt::LeftButton)
        finishPolygon(true);
}

void DrawPolygonTool::leaveEvent(QEvent*)
{
    unsetWindowCursor();
}

// Does nothing without an open sketch, so tool changes, Escape, right clicks and double clicks can
// all call it unchecked. The cursor is released only when finishSketch returns true.
void DrawPolygonTool::finishPolygon(bool silent)
{
    if (!m_control->isTopOrBottomView() || !m_control->isSketching())
        return;
    if (m_control->finishSketch(silent))
        unsetWindowCursor();
}

} // namespace kelvora
