/*
 * Turns left-button clicks and drags into calls on an editor's items. A delete looks its item up
 * where the button is released. A move picks its item on the press, shifts it step by step between
 * mouse events and commits once on the release; an item index of -1 means that no drag is running.
 */
#include "views/tools/item_tools.h"

#include "views/edit/edit_base_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

DeleteItemTool::DeleteItemTool(EditBaseControl* control) : m_base(control) {}

void DeleteItemTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_base->updateScreenMapping();
    const int index = itemAt(m_window->toDevicePixels(event->position()));
    if (index >= 0)
        deleteItem(index);
}

MoveItemTool::MoveItemTool(EditBaseControl* control) : m_base(control) {}

void MoveItemTool::deactivate()
{
    m_item = -1;
    AbstractTool::deactivate();
}

void MoveItemTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window || !picksInThisView())
        return;
    m_base->updateScreenMapping();
    m_last = m_window->toDevicePixels(event->position());
    m_item = itemAt(m_last);
    if (m_item >= 0)
        picked(m_item);
}

void MoveItemTool::mouseMoveEvent(QMouseEvent* event)
{
    if (m_item < 0 || !m_window)
        return;
    const QPoint p = m_window->toDevicePixels(event->position());
    const EditScreenMapping& m = m_base->screenMapping();
    // Both pixels go through the same mapping and are subtracted, so the step comes out in plane
    // units whatever the view's offset.
    translateItem(m_item, m.pixelToPlaneX(p.x()) - m.pixelToPlaneX(m_last.x()),
                  m.pixelToPlaneY(p.y()) - m.pixelToPlaneY(m_last.y()));
    m_last = p;
}

void MoveItemTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_item < 0)
        return;
    // The release may come at a pixel that no move event reported, so one last step is applied
    // before the commit.
    mouseMoveEvent(event);
    m_item = -1;
    commit();
}

} // namespace kelvora
