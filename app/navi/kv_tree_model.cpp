/*
 * Presents the node tree to Qt as a single column of project, parts and operations. Each index
 * carries its node as the internal pointer, and the invalid index stands for the invisible root.
 * setProject() replaces all nodes inside a model reset, while refreshActiveStates() only changes
 * flags on the existing ones. Writes go through setData(), which answers a check with checkChanged
 * and a successful rename with dataChanged.
 */
#include "app/navi/kv_tree_model.h"

#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/edit_part_gui.h"

namespace kelvora {

KvTreeModel::KvTreeModel(IKvTreeModelHost& host, QObject* parent) : QAbstractItemModel(parent), m_host(host) {}

KvTreeModel::~KvTreeModel()
{
    delete m_root;
}

// The first drawing that belongs to the operation decides. No scene or no such drawing counts as
// not shown.
bool KvTreeModel::isOperationShown(const ProjectItem* operation, const Drawing_Scene* scene)
{
    if (!scene)
        return false;
    for (std::size_t i = 0; i < scene->operationDrawingCount(); ++i) {
        const Drawing_OperationBase* drawing = scene->operationDrawing(i);
        if (drawing && drawing->operation() == operation)
            return drawing->isVisible();
    }
    return false;
}

void KvTreeModel::setProject(KvProject* project, Drawing_Scene* scene)
{
    // The reset must begin before the old root is deleted: indexes held by views point to the old
    // nodes, and the reset makes the views drop them.
    beginResetModel();
    m_project = project;
    delete m_root;
    m_root = new KvTreeRootItem;
    if (project) {
        auto* projectNode = new KvTreeItemProject(project);
        m_root->appendChild(projectNode);
        const Part* active = project->activePart();
        for (Part* part : project->parts()) {
            auto* partNode = new KvTreeItemPart(part);
            partNode->setActive(part == active);
            projectNode->appendChild(partNode);
            for (OperationBase* operation : part->allOperations()) {
                auto* operationNode = new KvTreeItemOperation(operation);
                // An operation of an inactive part stays unchecked even if the scene holds a
                // visible drawing of it.
                operationNode->setActive(part == active && isOperationShown(operation, scene));
                partNode->appendChild(operationNode);
            }
        }
    }
    endResetModel();
}

// Keeps the nodes, so indexes stay valid, which onCheckChanged() in the view relies on when it
// uses its index afterwards. The caller has to repaint.
void KvTreeModel::refreshActiveStates(Drawing_Scene* scene)
{
    if (!m_project)
        return;
    KvTreeItem* projectNode = itemFromIndex(projectIndex());
    const Part* active = m_project->activePart();
    for (int row = 0; projectNode && row < projectNode->childCount(); ++row) {
        KvTreeItem* partNode = projectNode->child(row);
        auto* part = dynamic_cast<Part*>(partNode->projectItem());
        // The node's item is already gone; its flags are left alone until the next rebuild.
        if (!part)
            continue;
        partNode->setActive(part == active);
        for (int i = 0; i < partNode->childCount(); ++i) {
            KvTreeItem* node = partNode->child(i);
            node->setActive(part == active && isOperationShown(node->projectItem(), scene));
        }
    }
}

// Searches parts and operations in tree order. Null, the project itself and an unknown item all
// give the project's index, which is invalid while there are no rows.
QModelIndex KvTreeModel::indexOf(const ProjectItem* item) const
{
    const QModelIndex project = projectIndex();
    if (!item)
        return project;
    for (int row = 0; row < rowCount(project); ++row) {
        const QModelIndex partIndex = index(row, 0, project);
        if (itemFromIndex(partIndex)->projectItem() == item)
            return partIndex;
        for (int i = 0; i < rowCount(partIndex); ++i) {
            const QModelIndex operationIndex = index(i, 0, partIndex);
            if (itemFromIndex(operationIndex)->projectItem() == item)
                return operationIndex;
        }
    }
    return project;
}

KvTreeItem* KvTreeModel::itemFromIndex(const QModelIndex& index) const
{
    // Null before the first setProject() call, which is why index() and rowCount() test m_root
    // first.
    if (!index.isValid())
        return m_root;
    return static_cast<KvTreeItem*>(index.internalPointer());
}

QModelIndex KvTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_root || (parent.isValid() && parent.column() != 0))
        return {};
    // child() does the range check, so row 2 of a part with two operations gives an invalid index.
    KvTreeItem* child = itemFromIndex(parent)->child(row);
    return child && column == 0 ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex KvTreeModel::parent(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    KvTreeItem* parentNode = itemFromIndex(index)->parent();
    // The root is never shown, so the project reports no parent and becomes the top-level row.
    if (!parentNode || parentNode == m_root)
        return {};
    return createIndex(parentNode->row(), 0, parentNode);
}

int KvTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!m_root || (parent.isValid() && parent.column() != 0))
        return 0;
    return itemFromIndex(parent)->childCount();
}

int KvTreeModel::columnCount(const QModelIndex&) const
{
    return 1;
}

QVariant KvTreeModel::headerData(int, Qt::Orientation, int) const
{
    return {};
}

QVariant KvTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const KvTreeItem* node = itemFromIndex(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return QString::fromStdString(node->name());
    case Qt::DecorationRole: return *node->icon();
    case Qt::CheckStateRole:
        // An empty value, unlike Qt::Unchecked, draws no box at all.
        if (isProjectIndex(index))
            return {};
        return node->isActive() ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool KvTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    KvTreeItem* node = itemFromIndex(index);
    if (role == Qt::CheckStateRole) {
        if (isProjectIndex(index))
            return false;
        // The flag is stored before the signal, because the receiver reads it back from the node.
        // No dataChanged follows, so the receiver also takes care of the repaint.
        node->setActive(value.toInt() == Qt::Checked);
        emit checkChanged(index);
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    // A name of blanks alone is trimmed to nothing and refused, so the old name stays.
    const QString name = value.toString().trimmed();
    if (name.isEmpty())
        return false;
    if (isProjectIndex(index)) {
        if (!m_host.renameProjectFile(name))
            return false;
    } else {
        ProjectItem* item = node->projectItem();
        if (!item)
            return false;
        // The uniqueness check runs before setName(), so a refused name never reaches the item. A
        // false from either leaves without dataChanged.
        if (!EditPartGui::checkItemNameUnique(item, name.toStdString(), m_host.messageParent()))
            return false;
        if (!item->setName(name.toStdString()))
            return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags KvTreeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (!index.isValid() || index.column() != 0)
        return result;
    if (isProjectIndex(index)) {
        if (m_project && !m_project->hasNoFilePath())
            result |= Qt::ItemIsEditable;
        return result;
    }
    result |= Qt::ItemIsEditable;
    // A row without this flag still shows its box, since data() reports a state for it; the user
    // just cannot toggle it.
    if (m_host.isItemCheckable(itemFromIndex(index)->projectItem()))
        result |= Qt::ItemIsUserCheckable;
    return result;
}

} // namespace kelvora
