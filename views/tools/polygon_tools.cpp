#include "views/tools/polygon_tools.h"

#include "views/edit/edit_freeform_segment_control.h"

namespace kelvora {

DeletePolygonTool::DeletePolygonTool(EditFreeformSegmentControl* control) : DeleteItemTool(control), m_control(control)
{
}

int DeletePolygonTool::itemAt(const QPoint& devicePixel) const
{
    return m_control->polygonAt(devicePixel);
}

void DeletePolygonTool::deleteItem(int index)
{
    m_control->deletePolygon(index);
}

MovePolygonTool::MovePolygonTool(EditFreeformSegmentControl* control) : MoveItemTool(control), m_control(control) {}

int MovePolygonTool::itemAt(const QPoint& devicePixel) const
{
    return m_control->polygonAt(devicePixel);
}

void MovePolygonTool::translateItem(int index, double dx, double dy)
{
    m_control->translatePolygon(index, dx, dy);
}

void MovePolygonTool::commit()
{
    m_control->commitChange();
}

} // namespace kelvora
