#include "views/tools/vec_support_tools.h"

#include "views/edit/edit_base_control.h"
#include "views/gl_base_window.h"

#include <QMouseEvent>

namespace kelvora {

VecSupportTool::VecSupportTool(EditBaseControl* control) : m_control(control) {}

Point2D VecSupportTool::partPoint(QMouseEvent* event) const
{
    const QPoint pixel = m_window ? m_window->toDevicePixels(event->position()) : event->position().toPoint();
    Point3D p;
    m_control->screenMapping().pixelToWorld(pixel.x(), pixel.y(), p);
    return {p.x, p.y};
}

AddVecTabTool::AddVecTabTool(EditBaseControl* control, IVecTabTarget* target)
    : VecSupportTool(control), m_target(target)
{
}

void AddVecTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    if (m_target->addTabAt(partPoint(event)))
        emit tabListSizeChanged();
}

DeleteVecTabTool::DeleteVecTabTool(EditBaseControl* control, IVecTabTarget* target)
    : VecSupportTool(control), m_target(target)
{
}

void DeleteVecTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    if (m_target->deleteTabAt(partPoint(event)))
        emit tabListSizeChanged();
}

MoveVecTabTool::MoveVecTabTool(EditBaseControl* control, IVecTabTarget* target)
    : VecSupportTool(control), m_target(target)
{
}

void MoveVecTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    m_tab = m_target->tabAt(partPoint(event));
    m_moved = false;
}

void MoveVecTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (m_tab < 0 || !(event->buttons() & Qt::LeftButton))
        return;
    if (m_target->moveTabTo(m_tab, partPoint(event))) {
        m_moved = true;
        emit tabPositionChanged();
    }
}

void MoveVecTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool moved = m_tab >= 0 && m_moved;
    m_tab = -1;
    m_moved = false;
    if (moved)
        emit tabPositionChangeEnded();
}

AddVecBoneTool::AddVecBoneTool(EditBaseControl* control, IVecBoneTarget* target)
    : VecSupportTool(control), m_target(target)
{
}

void AddVecBoneTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    if (m_target->addDogBoneAt(partPoint(event)))
        emit boneListSizeChanged();
}

DeleteVecBoneTool::DeleteVecBoneTool(EditBaseControl* control, IVecBoneTarget* target)
    : VecSupportTool(control), m_target(target)
{
}

void DeleteVecBoneTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    if (m_target->deleteDogBoneAt(partPoint(event)))
        emit boneListSizeChanged();
}

} // namespace kelvora
