/*
 * Builds the ownership tree behind the model and chooses each node's icon. A node owns its
 * children through raw pointers but only watches its project item, so the item may vanish first;
 * name() then gives an empty string and the derived nodes fall back to their error icons. The icon
 * pointers handed out belong to the node or its icon set and end with the node.
 */
#include "app/navi/kv_tree_item.h"

#include "model/operation/operation_base.h"
#include "model/project/project_item.h"

#include <algorithm>

namespace kelvora {

namespace {

QIcon projectIcon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/project/") + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

KvTreeItem::KvTreeItem(ProjectItem* item) : m_projectItem(item) {}

// Deletes the whole subtree. A node does not take itself out of its parent's list, so a tree is
// freed from its root.
KvTreeItem::~KvTreeItem()
{
    for (KvTreeItem* child : m_children)
        delete child;
}

ProjectItem* KvTreeItem::projectItem() const
{
    return m_projectItem.data();
}

std::string KvTreeItem::name() const
{
    return m_projectItem ? m_projectItem->name() : std::string();
}

const QIcon* KvTreeItem::icon() const
{
    return m_active ? &m_activeIcon : &m_inactiveIcon;
}

KvTreeItem* KvTreeItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(row)];
}

// Searches the parent's list, so the cost grows with the number of siblings. A node without a
// parent answers 0.
int KvTreeItem::row() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void KvTreeItem::appendChild(KvTreeItem* child)
{
    child->m_parent = this;
    m_children.push_back(child);
}

// Two icons are enough here: setActive() does nothing for the project, and icon() looks at
// validity alone.
KvTreeItemProject::KvTreeItemProject(ProjectItem* project) : KvTreeItem(project)
{
    m_activeIcon = projectIcon("project");
    m_activeErrorIcon = projectIcon("project_error");
}

const QIcon* KvTreeItemProject::icon() const
{
    return projectItem() && projectItem()->isValid() ? &m_activeIcon : &m_activeErrorIcon;
}

KvTreeItemPart::KvTreeItemPart(ProjectItem* part) : KvTreeItem(part)
{
    m_activeIcon = projectIcon("part");
    m_inactiveIcon = projectIcon("part_inactive");
    m_activeErrorIcon = projectIcon("part_error");
    m_inactiveErrorIcon = projectIcon("part_inactive_error");
}

const QIcon* KvTreeItemPart::icon() const
{
    if (projectItem() && projectItem()->isValid())
        return isActive() ? &m_activeIcon : &m_inactiveIcon;
    return isActive() ? &m_activeErrorIcon : &m_inactiveErrorIcon;
}

KvTreeItemOperation::KvTreeItemOperation(ProjectItem* operation) : KvTreeItem(operation)
{
    // The argument must be a non-null OperationBase, as the cast does not check it. Type 2, for
    // example, gives the stem operationBMP and the file :/icons/project/operationBMP_error.png.
    // The error icons stay as chosen here, while icon() asks for the type again each time.
    const int type = static_cast<OperationBase*>(operation)->type();
    const char* stem = type == 0 ? "operation2D" : type == 2 ? "operationBMP" : "operation";
    const QString base = QLatin1String(stem);
    m_activeErrorIcon = projectIcon((base + QStringLiteral("_error")).toLatin1().constData());
    m_inactiveErrorIcon = projectIcon((base + QStringLiteral("_inactive_error")).toLatin1().constData());
}

const QIcon* KvTreeItemOperation::icon() const
{
    const auto* operation = static_cast<const OperationBase*>(projectItem());
    if (operation && projectItem()->isValid())
        return isActive() ? &m_icons.iconForType(operation->type()) : &m_icons.inactiveIconForType(operation->type());
    return isActive() ? &m_activeErrorIcon : &m_inactiveErrorIcon;
}

} // namespace kelvora
