#include "views/tools/geo_tab_tools.h"

#include "ui/toolkit/gui_functions.h"
#include "views/edit/edit_geo_tabs_controller.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

AddGeoTabTool::AddGeoTabTool(EditGeoTabsController* control)
    : m_control(control), m_cursor(cursorFromResource(QStringLiteral(":/cursors/viewdialog/cursor_geotab_add.svg"), false))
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
    m_control->updateScreenMapping();
    m_control->setHoverTab(m_control->tabAt(m_window->toDevicePixels(event->position())));
    setWindowCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_hand_pointing.svg"), true));
}

void ActivateGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const int tab = m_control->tabAt(m_window->toDevicePixels(event->position()));
    // A click beside every tab clears the selection.
    if (tab != m_control->selectedIndex())
        m_control->selectTab(tab);
}

void ActivateGeoTabTool::leaveEvent(QEvent* /*event*/)
{
    m_control->setHoverTab(-1);
    unsetWindowCursor();
}

DeleteGeoTabTool::DeleteGeoTabTool(EditGeoTabsController* control) : m_control(control) {}

void DeleteGeoTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const int tab = m_control->tabAt(m_window->toDevicePixels(event->position()));
    if (tab >= 0)
        m_control->deleteTab(tab);
}

MoveGeoTabTool::MoveGeoTabTool(EditGeoTabsController* control) : m_control(control) {}

void MoveGeoTabTool::deactivate()
{
    m_tab = -1;
    AbstractTool::deactivate();
}

void MoveGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window || !m_control->isTopOrBottomView())
        return;
    m_control->updateScreenMapping();
    m_last = m_window->toDevicePixels(event->position());
    m_tab = m_control->tabAt(m_last);
    if (m_tab >= 0)
        m_control->selectTab(m_tab);
}

void MoveGeoTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tab < 0 || !m_window)
        return;
    const QPoint p = m_window->toDevicePixels(event->position());
    const EditScreenMapping& m = m_control->screenMapping();
    m_control->translateTab(m_tab, m.pixelToPlaneX(p.x()) - m.pixelToPlaneX(m_last.x()),
                            m.pixelToPlaneY(p.y()) - m.pixelToPlaneY(m_last.y()));
    m_last = p;
}

void MoveGeoTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_tab < 0)
        return;
    mouseMoveEvent(event);
    m_tab = -1;
    m_control->commitChange();
}

ResizeGeoTabTool::ResizeGeoTabTool(EditGeoTabsController* control)
    : m_control(control),
      m_verticalCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_ver.svg"), false)),
      m_horizontalCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_size_hor.svg"), false))
{
}

void ResizeGeoTabTool::deactivate()
{
    // The next tool must not start under an edge cursor or in the middle of a drag.
    m_tab = -1;
    m_edge = EditGeoTabsController::NoEdge;
    unsetWindowCursor();
    AbstractTool::deactivate();
}

void ResizeGeoTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_window)
        return;
    const QPoint p = m_window->toDevicePixels(event->position());
    if (m_tab >= 0) {
        if (event->buttons() & Qt::LeftButton)
            m_control->setTabEdge(m_tab, static_cast<EditGeoTabsController::BoxEdge>(m_edge), p);
        return;
    }
    m_control->updateScreenMapping();
    if (m_control->isTopOrBottomView()) {
        m_control->setHoverTab(m_control->tabAt(p));
        setWindowCursor(cursorFromResource(QStringLiteral(":/cursors/cursor_hand_pointing.svg"), true));
        return;
    }
    EditGeoTabsController::BoxEdge edge = EditGeoTabsController::NoEdge;
    const int tab = m_control->tabEdgeAt(p, edge);
    m_control->setHoverTab(tab >= 0 ? tab : m_control->tabAt(p));
    if (edge == EditGeoTabsController::TopEdge || edge == EditGeoTabsController::BottomEdge)
        setWindowCursor(m_verticalCursor);
    else if (edge != EditGeoTabsController::NoEdge)
        setWindowCursor(m_horizontalCursor);
    else
        unsetWindowCursor();
}

void ResizeGeoTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const QPoint p = m_window->toDevicePixels(event->position());
    EditGeoTabsController::BoxEdge edge = EditGeoTabsController::NoEdge;
    const int grabbed = m_control->tabEdgeAt(p, edge);
    if (grabbed >= 0) {
        m_tab = grabbed;
        m_edge = edge;
        if (grabbed != m_control->selectedIndex())
            m_control->selectTab(grabbed);
        return;
    }
    // A click beside every edge picks the tab under it, or clears the selection.
    const int tab = m_control->tabAt(p);
    if (tab != m_control->selectedIndex())
        m_control->selectTab(tab);
}

void ResizeGeoTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_tab < 0 || !m_window)
        return;
    m_control->setTabEdge(m_tab, static_cast<EditGeoTabsController::BoxEdge>(m_edge),
                          m_window->toDevicePixels(event->position()));
    m_tab = -1;
    m_edge = EditGeoTabsController::NoEdge;
    m_control->commitChange();
}

void ResizeGeoTabTool::leaveEvent(QEvent* /*event*/)
{
    if (m_tab < 0)
        m_control->setHoverTab(-1);
    unsetWindowCursor();
}

} // namespace kelvora
