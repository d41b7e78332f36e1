/*
 * Adapts two item tools to the freeform area control: looking up an item and editing it are
 * forwarded to the control. The move handlers add hover feedback by refreshing the control's
 * screen mapping, finding the item under the pointer, highlighting it and choosing the cursor.
 * Deactivating takes back both the highlight and the cursor.
 */
#include "views/tools/polygon_tools.h"

#include "ui/toolkit/gui_functions.h"
#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>
#include <QPixmap>

namespace kelvora {

namespace {

// What the pointer is over: highlighted, with the tool's cursor; the arrow elsewhere.
QCursor hoverCursor(EditFreeformSegmentControl& control, int index, const QCursor& onItem)
{
    // Called for a miss too, with the negative index, so the control learns that nothing is under
    // the pointer.
    control.setCurrentAndHovered(index);
    return index >= 0 ? onItem : QCursor(Qt::ArrowCursor);
}

} // namespace

DeletePolygonTool::DeletePolygonTool(EditFreeformSegmentControl* control)
    : DeleteItemTool(control), m_control(control),
      m_cursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_poly_del.svg"), false))
{
}

void DeletePolygonTool::deactivate()
{
    m_control->clearCurrent();
    unsetWindowCursor();
    DeleteItemTool::deactivate();
}

void DeletePolygonTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    // The lookup below works in device pixels, so the mapping is brought up to date first.
    m_control->updateScreenMapping();
    setWindowCursor(hoverCursor(*m_control, itemAt(m_window->toDevicePixels(event->position())), m_cursor));
}

void DeletePolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    DeleteItemTool::mouseReleaseEvent(event);
    // Whatever lies under the pointer now is the next one offered.
    mouseMoveEvent(event);
}

void DeletePolygonTool::leaveEvent(QEvent*)
{
    m_control->clearCurrent();
    unsetWindowCursor();
}

int DeletePolygonTool::itemAt(const QPoint& devicePixel) const
{
    return m_control->polygonAt(devicePixel);
}

void DeletePolygonTool::deleteItem(int index)
{
    m_control->deletePolygon(index);
}

MovePolygonTool::MovePolygonTool(EditFreeformSegmentControl* control)
    : MoveItemTool(control), m_control(control),
      m_cursor(QPixmap(QStringLiteral(":/cursors/cursor_pan.svg"))
                   .scaled(25, 25, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
{
}

void MovePolygonTool::deactivate()
{
    m_control->clearCurrent();
    unsetWindowCursor();
    MoveItemTool::deactivate();
}

void MovePolygonTool::mouseMoveEvent(QMouseEvent* event)
{
    if (isDragging()) {
        MoveItemTool::mouseMoveEvent(event);
        return;
    }
    if (!m_window)
        return;
    m_control->updateScreenMapping();
    setWindowCursor(hoverCursor(*m_control, itemAt(m_window->toDevicePixels(event->position())), m_cursor));
}

void MovePolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    MoveItemTool::mouseReleaseEvent(event);
    // The base class goes first: the hover branch is reached only once isDragging() is false.
    mouseMoveEvent(event);
}

void MovePolygonTool::leaveEvent(QEvent*)
{
    // A drag may run past the window's edge, so the highlight and the cursor stay until it ends.
    if (isDragging())
        return;
    m_control->clearCurrent();
    unsetWindowCursor();
}

int MovePolygonTool::itemAt(const QPoint& devicePixel) const
{
    // A side view hit-tests the area as a whole. The index then only tells a hit from a miss, as
    // translateItem ignores it there.
    return m_control->isTopOrBottomView() ? m_control->polygonAt(devicePixel) : m_control->areaAt(devicePixel);
}

void MovePolygonTool::translateItem(int index, double dx, double dy)
{
    if (m_control->isTopOrBottomView())
        m_control->translatePolygon(index, dx, dy);
    else
        m_control->translateArea(dx, dy);
}

void MovePolygonTool::commit()
{
    m_control->commitChange();
}

} // namespace kelvora
