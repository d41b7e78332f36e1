/*
 * Loads six operation pictures once in the constructor and hands out references to them by data
 * kind. The lookups by operation and by type end in the same map search, one map for active and
 * one for inactive pictures. A returned reference stays valid as long as this object lives.
 */
#include "ui/toolkit/project_item_icons.h"

#include "model/operation/operation_base.h"
#include "ui/toolkit/toolkit_resources.h"

namespace {

const QIcon& lookUp(const std::map<int, const QIcon*>& icons, int type)
{
    // Static because callers get a reference: an icon local to the call would be gone by the time
    // they used it.
    static const QIcon none;
    const auto it = icons.find(type);
    return it == icons.end() ? none : *it->second;
}

} // namespace

ProjectItemIcons::ProjectItemIcons()
{
    ensureToolkitResources();
    m_operationIcon = QIcon(":/icons/project/operation.png");
    m_operation2DIcon = QIcon(":/icons/project/operation2D.png");
    m_operationBitmapIcon = QIcon(":/icons/project/operationBMP.png");
    m_inactiveOperationIcon = QIcon(":/icons/project/operation_inactive.png");
    m_inactiveOperation2DIcon = QIcon(":/icons/project/operation2D_inactive.png");
    m_inactiveOperationBitmapIcon = QIcon(":/icons/project/operationBMP_inactive.png");
    using Kind = kelvora::OperationBase;
    m_active = {{Kind::kVector, &m_operation2DIcon},
                {Kind::kGeometry, &m_operationIcon},
                {Kind::kBitmap, &m_operationBitmapIcon}};
    m_inactive = {{Kind::kVector, &m_inactiveOperation2DIcon},
                  {Kind::kGeometry, &m_inactiveOperationIcon},
                  {Kind::kBitmap, &m_inactiveOperationBitmapIcon}};
}

const QIcon& ProjectItemIcons::icon(const kelvora::OperationBase* operation) const
{
    // A null operation becomes type -1, which neither map holds, so it ends at the empty icon.
    return iconForType(operation ? operation->type() : -1);
}

const QIcon& ProjectItemIcons::inactiveIcon(const kelvora::OperationBase* operation) const
{
    return inactiveIconForType(operation ? operation->type() : -1);
}

const QIcon& ProjectItemIcons::iconForType(int type) const
{
    return lookUp(m_active, type);
}
const QIcon& ProjectItemIcons::inactiveIconForType(int type) const
{
    return lookUp(m_inactive, type);
}
