#include "views/tools/polygon_tools.h"

#include "views/edit/edit_freeform_segment_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

DeletePolygonTool::DeletePolygonTool(EditFreeformSegmentControl* control) : m_control(control)
{
}

void DeletePolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    const int index = m_control->polygonAt(m_window->toDevicePixels(event->position()));
    if (index >= 0)
        m_control->deletePolygon(index);
}

MovePolygonTool::MovePolygonTool(EditFreeformSegmentControl* control) : m_control(control) {}

void MovePolygonTool::deactivate()
{
    m_polygon = -1;
    AbstractTool::deactivate();
}

void MovePolygonTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_window)
        return;
    m_control->updateScreenMapping();
    m_last = m_window->toDevicePixels(event->position());
    m_polygon = m_control->polygonAt(m_last);
}

void MovePolygonTool::mouseMoveEvent(QMouseEvent* event)
{
    if (m_polygon < 0 || !m_window)
        return;
    const QPoint p = m_window->toDevicePixels(event->position());
    const EditScreenMapping& m = m_control->screenMapping();
    m_control->translatePolygon(m_polygon, m.pixelToPlaneX(p.x()) - m.pixelToPlaneX(m_last.x()),
                                m.pixelToPlaneY(p.y()) - m.pixelToPlaneY(m_last.y()));
    m_last = p;
}

void MovePolygonTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_polygon < 0)
        return;
    mouseMoveEvent(event);
    m_polygon = -1;
    m_control->commitChange();
}

} // namespace kelvora
