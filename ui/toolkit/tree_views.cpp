/*
 * Fills a tree with a project's parts and operations and writes names edited in the tree back to
 * the project items. Each tree item holds a plain pointer to its project item, which onItemChanged
 * reads back, so the project items must live until setProject replaces or clears the tree.
 * edited() follows only a name that differs and was accepted.
 */
#include "ui/toolkit/tree_views.h"

#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/edit_part_gui.h"
#include "ui/toolkit/gui_functions.h"

#include <QHeaderView>
#include <QSignalBlocker>

using kelvora::KvProject;
using kelvora::OperationBase;
using kelvora::Part;
using kelvora::ProjectItem;

namespace {

QTreeWidgetItem* makeItem(ProjectItem* projectItem, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(projectItem->name()));
    item->setIcon(0, icon);
    item->setData(0, Qt::UserRole, QVariant::fromValue<QObject*>(projectItem));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

} // namespace

TreeView::TreeView(QWidget* parent) : QTreeView(parent)
{
    applyMessageBoxFont(this);
    applyMessageBoxFont(header());
}

ProjectTreeWidget::ProjectTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked);
}

void ProjectTreeWidget::setProject(KvProject* project)
{
    // Disconnecting here and connecting at the end leaves one connection however often a project
    // is set; a second one would handle each edit twice.
    disconnect(this, &QTreeWidget::itemChanged, this, &ProjectTreeWidget::onItemChanged);
    clear();
    if (project) {
        setRootIsDecorated(false);
        for (Part* part : project->parts()) {
            QTreeWidgetItem* partItem = makeItem(part, QIcon(":/icons/project/part.png"));
            addTopLevelItem(partItem);
            for (OperationBase* operation : part->allOperations())
                partItem->addChild(makeItem(operation, m_icons.iconForType(operation->type())));
        }
    }
    expandAll();
    connect(this, &QTreeWidget::itemChanged, this, &ProjectTreeWidget::onItemChanged);
}

void ProjectTreeWidget::onItemChanged(QTreeWidgetItem* item, int column)
{
    // The pointer is stored in column 0 only, so a change in another column yields null and is
    // ignored.
    auto* projectItem = qobject_cast<ProjectItem*>(item->data(column, Qt::UserRole).value<QObject*>());
    if (!projectItem)
        return;
    const std::string name = item->text(0).toStdString();
    // itemChanged also reports changes other than the text, and an edit confirmed without change;
    // equal names end here without edited().
    if (name == projectItem->name())
        return;
    if (!EditPartGui::checkItemNameUnique(projectItem, name, this)) {
        // The item shows the name the project item keeps; no second itemChanged.
        const QSignalBlocker blocker(this);
        item->setText(0, QString::fromStdString(projectItem->name()));
        return;
    }
    projectItem->setName(name);
    emit edited();
}
