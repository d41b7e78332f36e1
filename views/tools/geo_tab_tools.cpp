/*
 * Adds, activates, deletes, moves and resizes geo tabs with the mouse, leaving the changes of the
 * data to one controller. The delete and move tools only fill in hooks of their base classes,
 * while the resize tool handles its own events. It works in two ways: in a side view it drags one
 * box edge, held in m_tab and m_edge; in a top or bottom view hovering chooses m_handle, the press
 * grabs what it names, and the moves scale the tab, shift a side or turn it until the release
 * commits.
 */
#include "views/tools/geo_tab_tools.h"

#include "drawing/scene/drawing_view_scene.h"
#include "foundation/math/angle_functions.h"
#include "foundation/math/angles.h"
#include "ui/toolkit/gui_functions.h"
#include "views/edit/edit_geo_tabs_controller.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

#include <cmath>

namespace kelvora {

AddGeoTabTool::AddGeoTabTool(EditGeoTabsController* control)
    : m_control(control),
      m_cursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_geotab_add.svg"), false))
{
}

void AddGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->addTabAt(m_window->toDevicePixels(event->position()));
}

void AddGeoTabTool::mouseMoveEvent(QMouseEvent* event)
{
    // Set on moves with the left button up, so the cursor also comes back after leaveEvent has
    // removed it.
    if (!(event->buttons() & Qt::LeftButton))
        setWindowCursor(m_cursor);
}

void AddGeoTabTool::leaveEvent(QEvent* /*event*/)
{
    unsetWindowCursor();
}

ActivateGeoTabTool::ActivateGeoTabTool(EditGeoTabsController* control) : m_control(control) {}

void ActivateGeoTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    // The mapping is refreshed before the hit test, so the pixel is compared with the view as it
    // is now.
    m_control->updateScreenMapping();
    m_control->setCurrentAndHovered(m_control->tabAt(m_window->toDevicePixels(event->position())));
    setWindowCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_hand_pointing.svg"), true));
}

void ActivateGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const int tab = m_control->tabAt(m_window->toDevicePixels(event->position()));
    // A click beside every tab clears the selection.
    if (tab != m_control->selectedPolygon())
        m_control->setSelected(tab);
}

void ActivateGeoTabTool::leaveEvent(QEvent* /*event*/)
{
    m_control->clearCurrent();
    unsetWindowCursor();
}

DeleteGeoTabTool::DeleteGeoTabTool(EditGeoTabsController* control) : DeleteItemTool(control), m_control(control) {}

int DeleteGeoTabTool::itemAt(const QPoint& devicePixel) const
{
    return m_control->tabAt(devicePixel);
}

void DeleteGeoTabTool::deleteItem(int index)
{
    m_control->deleteTab(index);
}

MoveGeoTabTool::MoveGeoTabTool(EditGeoTabsController* control) : MoveItemTool(control), m_control(control) {}

bool MoveGeoTabTool::picksInThisView() const
{
    // The move is a dx, dy in the XY plane, which only these views show face on.
    return m_control->isTopOrBottomView();
}

int MoveGeoTabTool::itemAt(const QPoint& devicePixel) const
{
    return m_control->tabAt(devicePixel);
}

void MoveGeoTabTool::picked(int index)
{
    m_control->setSelected(index);
}

void MoveGeoTabTool::translateItem(int index, double dx, double dy)
{
    m_control->translateTab(index, dx, dy);
}

void MoveGeoTabTool::commit()
{
    m_control->commitChange();
}

ResizeGeoTabTool::ResizeGeoTabTool(EditGeoTabsController* control)
    : m_control(control), m_verticalCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_ver.svg"), false)),
      m_horizontalCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_hor.svg"), false)),
      m_scaleCursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_poly_size.svg"), false)),
      m_sideCursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_move_free_line.svg"), false)),
      m_turnCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_rotate_topright.svg"), false)),
      // Axis-aligned tabs keep their turn; on a rotary part the buttons turn a tab half round only.
      m_turnDisabled(control->isAxisAligned() || control->isRotaryPart())
{
}

void ResizeGeoTabTool::deactivate()
{
    // The next tool must not start under an edge cursor or in the middle of a drag.
    m_tab = -1;
    m_edge = EditGeoTabsController::NoEdge;
    m_pressed = false;
    m_grabbed = {};
    m_handle = Handle::None;
    // Needs the window, which the base class forgets in the call below.
    unsetWindowCursor();
    AbstractTool::deactivate();
}

void ResizeGeoTabTool::setHandle(Handle handle)
{
    // Hovering calls this on every move; the cursor is touched only when the handle changes.
    if (handle == m_handle)
        return;
    m_handle = handle;
    switch (handle) {
    case Handle::Corner: setWindowCursor(m_scaleCursor); break;
    case Handle::Side: setWindowCursor(m_sideCursor); break;
    case Handle::Turn: setWindowCursor(m_turnCursor); break;
    case Handle::None: unsetWindowCursor(); break;
    }
}

void ResizeGeoTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    const QPoint p = m_window->toDevicePixels(event->position());
    const bool held = event->buttons() & Qt::LeftButton;
    // A tab index of 0 or more means an edge is being dragged in a side view. Hovering stays off
    // until the release, even for a move that reports no button.
    if (m_tab >= 0) {
        if (held)
            m_control->setTabEdge(m_tab, static_cast<EditGeoTabsController::BoxEdge>(m_edge), p);
        return;
    }
    // Between press and release the handle stays; a move without the button then is only the
    // pointer being put onto the grabbed corner.
    if (m_pressed) {
        if (held)
            dragAlongZ(p, event->modifiers());
        return;
    }
    m_control->updateScreenMapping();
    if (m_control->isTopOrBottomView())
        hoverAlongZ(p);
    else
        hoverSideView(p);
}

void ResizeGeoTabTool::hoverSideView(const QPoint& p)
{
    // Set directly and not through setHandle, because the edge decides the cursor below. It also
    // keeps a handle chosen in a top or bottom view from surviving a change of view.
    m_handle = Handle::None;
    EditGeoTabsController::BoxEdge edge = EditGeoTabsController::NoEdge;
    const int tab = m_control->tabEdgeAt(p, edge);
    // A grabbed edge names its tab; only away from every edge does the tab under the pointer
    // count.
    m_control->setCurrentAndHovered(tab >= 0 ? tab : m_control->tabAt(p));
    if (edge == EditGeoTabsController::TopEdge || edge == EditGeoTabsController::BottomEdge)
        setWindowCursor(m_verticalCursor);
    else if (edge != EditGeoTabsController::NoEdge)
        setWindowCursor(m_horizontalCursor);
    else
        unsetWindowCursor();
}

void ResizeGeoTabTool::hoverAlongZ(const QPoint& p)
{
    // Without tabs there is nothing to hit, and a handle left from a deleted tab must not stay
    // active.
    if (m_control->records().empty()) {
        setHandle(Handle::None);
        return;
    }
    // A tab's corners never move alone: a corner scales the whole tab.
    if (const PolygonVertex corner = m_control->tabCornerNear(p, EditBaseControl::pointRadiusPixels);
        corner.isValid()) {
        m_control->setCurrentAndHovered(corner.polygon);
        setHandle(Handle::Corner);
        return;
    }
    // Tested after the corner, since the ends of a side lie at corners and would otherwise hide
    // them.
    if (const PolygonVertex side = m_control->tabSideNear(p); side.isValid()) {
        // Kept for the press, which grabs this side without searching again.
        m_side = side;
        m_control->setCurrentAndHovered(side.polygon);
        setHandle(Handle::Side);
        return;
    }
    if (!m_turnDisabled) {
        // The same corners with the grip radius. This is reached only where neither a corner nor a
        // side was hit, so turning takes the space just outside a corner.
        if (const PolygonVertex corner = m_control->tabCornerNear(p, EditBaseControl::gripRadiusPixels);
            corner.isValid()) {
            // Inside a tab the handle stays what it was.
            if (m_handle != Handle::Turn && m_control->tabAt(p) < 0) {
                m_control->setCurrentAndHovered(corner.polygon);
                setHandle(Handle::Turn);
            }
            // Returns even when nothing was set, so the plain tab case below cannot take the
            // handle away near a corner.
            return;
        }
    }
    m_control->setCurrentAndHovered(m_control->tabAt(p));
    setHandle(Handle::None);
}

void ResizeGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const QPoint p = m_window->toDevicePixels(event->position());
    if (m_control->isTopOrBottomView()) {
        pressAlongZ(p);
        return;
    }
    EditGeoTabsController::BoxEdge edge = EditGeoTabsController::NoEdge;
    const int grabbed = m_control->tabEdgeAt(p, edge);
    // An edge wins over the tab body. Nothing is changed until the first move, but the tab is
    // selected at once.
    if (grabbed >= 0) {
        m_tab = grabbed;
        m_edge = edge;
        if (grabbed != m_control->selectedPolygon())
            m_control->setSelected(grabbed);
        return;
    }
    // A click beside every edge picks the tab under it, or clears the selection.
    const int tab = m_control->tabAt(p);
    if (tab != m_control->selectedPolygon())
        m_control->setSelected(tab);
}

void ResizeGeoTabTool::pressAlongZ(const QPoint& p)
{
    // Set even when nothing gets grabbed: moves then go to dragAlongZ, which ignores them, and the
    // release takes the pressed branch and commits nothing.
    m_pressed = true;
    m_last = p;
    m_grabbed = {};
    const int count = static_cast<int>(m_control->records().size());
    // The press acts on the handle the last hover chose, so it does what the cursor shows.
    if (m_handle == Handle::Side) {
        // The side was remembered at hover time; the list may have become shorter since.
        if (m_side.polygon < count)
            m_grabbed = m_side;
    } else if (m_handle == Handle::Corner || m_handle == Handle::Turn) {
        // Must be the radius hoverAlongZ used for this handle, or the press could miss the corner
        // the cursor promised.
        const int radius =
            m_handle == Handle::Turn ? EditBaseControl::gripRadiusPixels : EditBaseControl::pointRadiusPixels;
        m_grabbed = m_control->tabCornerNear(p, radius);
        // Makes scale() take a new start box on the first step of this drag.
        m_resizing = false;
        if (m_grabbed.isValid()) {
            const Point3D& corner =
                *m_control->records()[static_cast<std::size_t>(m_grabbed.polygon)].outline.getPoint(m_grabbed.point);
            // Copied, because the outline changes during the drag while the factors stay relative
            // to this point.
            m_startPoint = corner.toPoint2D();
            const EditScreenMapping& m = m_control->screenMapping();
            // The drag starts at the corner's pixel, not at the press: with the corner at (200,
            // 80) and a press at (203, 82), the first turn is measured from (200, 80).
            m_last = QPoint(m.planeToPixelX(corner.x), m.planeToPixelY(corner.y));
            // The pointer goes onto the grabbed corner, from which the drag is measured.
            if (m_last != p)
                QCursor::setPos(m_window->mapToGlobalPixels(m_last));
        }
    } else {
        // A click beside every handle picks the tab under it, or clears the selection.
        const int tab = m_control->tabAt(p);
        if (tab != m_control->selectedPolygon())
            m_control->setSelected(tab);
        return;
    }
    if (m_grabbed.isValid() && m_grabbed.polygon != m_control->selectedPolygon())
        m_control->setSelected(m_grabbed.polygon);
}

void ResizeGeoTabTool::dragAlongZ(const QPoint& p, Qt::KeyboardModifiers modifiers)
{
    // Covers a press that grabbed nothing and a tab that no longer exists.
    if (!m_grabbed.isValid() || m_grabbed.polygon >= static_cast<int>(m_control->records().size()))
        return;
    m_control->updateScreenMapping();
    const EditScreenMapping& m = m_control->screenMapping();
    const Point2D at(m.pixelToPlaneX(p.x()), m.pixelToPlaneY(p.y()));
    switch (m_handle) {
    case Handle::Side: {
        const int side = m_grabbed.point;
        m_control->changeTab(m_grabbed.polygon,
                             [side, at](GeoTabRecord& record) { moveGeoTabSide(record, side, at.x, at.y); });
        break;
    }
    case Handle::Turn: turn(p, modifiers); break;
    case Handle::Corner: scale(at, modifiers); break;
    case Handle::None: break;
    }
    // Set after the switch, because turn() needs the previous position to get the angle of this
    // step. Sides follow the pointer itself, and corners are measured from m_startPoint.
    m_last = p;
}

void ResizeGeoTabTool::turn(const QPoint& p, Qt::KeyboardModifiers modifiers)
{
    const GeoTabRecord& record = m_control->records()[static_cast<std::size_t>(m_grabbed.polygon)];
    const Box3D& bounds = record.outline.bounds();
    const EditScreenMapping& m = m_control->screenMapping();
    // The centre is taken in pixels, so the angle is the one seen on screen.
    const QPoint c(m.planeToPixelX(bounds.centerX()), m.planeToPixelY(bounds.centerY()));
    // Both directions run from the pointer to the centre, so their half turn cancels out. With the
    // centre at (100, 100), a move from (110, 100) to (100, 110) gives -90 - 180 = -270 degrees,
    // normalized to 90; in the top view the sign change below makes it -90, clockwise.
    double delta = normalizeRadiansSigned(std::atan2(c.y() - p.y(), c.x() - p.x())
                                          - std::atan2(c.y() - m_last.y(), c.x() - m_last.x()));
    if (delta == 0.0)
        return;
    // Pixel rows run downwards; seen from below the picture is mirrored as well.
    if (m_control->ownScene().camera().standardView() == ViewTop)
        delta = -delta;
    // m_turn carries state from step to step within a drag; the release resets it.
    m_control->rotatePolygon(m_grabbed.polygon, m_turn.turnFor(delta, modifiers, m_control->rotationAngle()));
}

void ResizeGeoTabTool::scale(const Point2D& pointer, Qt::KeyboardModifiers modifiers)
{
    // Refers into the controller's list, so everything needed from it is read before changeTab
    // alters the record.
    const GeoTabRecord& record = m_control->records()[static_cast<std::size_t>(m_grabbed.polygon)];
    const bool axisAligned = m_control->isAxisAligned();
    const double frame = geoTabResizeFrame(record, axisAligned);
    const Box3D& bounds = record.outline.bounds();
    Point2D centre(bounds.centerX(), bounds.centerY());
    Point2D start = m_startPoint;
    Point2D at = pointer;
    // The factors are those of the tab's own axes, and so is the axis along which the pointer
    // moved more.
    if (frame > 1e-6) {
        // Turns the three points by -frame into the tab's own axes. With a frame of 90 degrees, c
        // = 0 and s = -1, so (0, 5) becomes (5, 0).
        const double c = std::cos(-frame);
        const double s = std::sin(-frame);
        for (Point2D* q : {&centre, &start, &at})
            *q = Point2D(c * q->x - s * q->y, s * q->x + c * q->y);
    }
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Ctrl has an effect only together with Shift.
    ResizeFactors f = resizeFactors(centre, start, at, m_control->screenMapping().unitsPerPixel, shift, shift && ctrl);
    if (!f.apply)
        return;
    // The box is taken once per drag, on the first step that applies, and every size is the factor
    // times this box. From a width of 10, factors of 1.5 and then 1.2 give 15 and then 12, not 18,
    // so steps do not pile up.
    if (!m_resizing) {
        m_startBox = geoTabFrameBounds(record, frame);
        m_resizing = true;
    }
    // A factor mirrors the tab only on the step at which it turns negative.
    if ((f.fx < 0.0) == m_flippedX)
        f.fx = std::abs(f.fx);
    else
        m_flippedX = f.fx < 0.0;
    if ((f.fy < 0.0) == m_flippedY)
        f.fy = std::abs(f.fy);
    else
        m_flippedY = f.fy < 0.0;
    const double width = m_startBox.sizeX() * f.fx;
    const double height = m_startBox.sizeY() * f.fy;
    m_control->changeTab(m_grabbed.polygon,
                         [=](GeoTabRecord& r) { resizeGeoTabInFrame(r, frame, width, height, !axisAligned); });
}

void ResizeGeoTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    if (m_pressed) {
        m_pressed = false;
        // Read before m_grabbed is cleared, since it decides on the commit: a press beside every
        // handle only changed the selection and commits nothing.
        const bool grabbed = m_grabbed.isValid();
        m_grabbed = {};
        m_turn.reset();
        m_resizing = false;
        if (grabbed)
            m_control->commitChange();
        return;
    }
    if (m_tab < 0)
        return;
    // The edge takes the release position first, so the commit includes a last stretch no move
    // event reported.
    m_control->setTabEdge(m_tab, static_cast<EditGeoTabsController::BoxEdge>(m_edge),
                          m_window->toDevicePixels(event->position()));
    // The drag state is cleared before the commit, so the tool is already idle when the controller
    // reacts.
    m_tab = -1;
    m_edge = EditGeoTabsController::NoEdge;
    m_control->commitChange();
}

void ResizeGeoTabTool::leaveEvent(QEvent* /*event*/)
{
    // A drag goes on outside the view under its handle's cursor.
    if (m_tab >= 0 || m_pressed)
        return;
    m_control->clearCurrent();
    // Coming back in chooses the handle, and shows its cursor, afresh.
    m_handle = Handle::None;
    unsetWindowCursor();
}

} // namespace kelvora
