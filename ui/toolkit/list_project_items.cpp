/*
 * Shows operations and other project items as rows that carry a pointer to their object under
 * Qt::UserRole, through which a row is mapped back to its object. Removing a row frees at most the
 * row, not the object. In the checkable list a changed check comes back through checksChanged and
 * switches the row's icon. The restorable list holds a second set of row pointers, m_kept, which
 * keeps removed rows alive until they are restored or the present state is committed. The chain
 * list builds on it, with composed row texts and rows that can move to another list.
 */
#include "ui/toolkit/list_project_items.h"

#include "model/part/drawing_scene.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"

#include <QScrollBar>

#include <algorithm>

using kelvora::OperationBase;
using kelvora::Part;
using kelvora::ProjectItem;

namespace {

// The rows store a plain QObject pointer, so the callers cast it down and get null for an object
// of another type.
QObject* objectOf(const QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).value<QObject*>() : nullptr;
}

OperationBase* operationOf(const QListWidgetItem* item)
{
    return dynamic_cast<OperationBase*>(objectOf(item));
}

bool contains(const std::vector<OperationBase*>& list, const OperationBase* operation)
{
    return std::find(list.begin(), list.end(), operation) != list.end();
}

} // namespace

// ---- ListBoxCheckableOperation ----

ListBoxCheckableOperation::ListBoxCheckableOperation(QWidget* parent) : ListBoxCheckable(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(this, &ListBoxCheckable::checksChanged, this, &ListBoxCheckableOperation::onChecksChanged);
}

void ListBoxCheckableOperation::setPart(Part* part)
{
    m_part = part;
    // Read before the rows go and set again at the end, because emptying the list and choosing a
    // current row can both scroll.
    const int scroll = verticalScrollBar()->value();
    clearItems();
    if (part)
        for (OperationBase* operation : part->allOperations())
            addOperation(operation);
    if (count() > 0)
        setCurrentRow(count() - 1);
    verticalScrollBar()->setValue(scroll);
}

void ListBoxCheckableOperation::addOperation(OperationBase* operation)
{
    // Added unchecked with the inactive icon, since adding a row emits no checksChanged that would
    // set it.
    addItem(m_icons.inactiveIcon(operation), QString::fromStdString(operation->name()),
            QVariant::fromValue<QObject*>(operation), false);
}

void ListBoxCheckableOperation::setPartChecked(Part* part, const std::vector<OperationBase*>& checked)
{
    setPart(part);
    // Rows start unchecked, so setItemChecked reports just the rows that become checked, and that
    // signal gives them their active icon.
    for (int row = 0; row < count(); ++row)
        setItemChecked(item(row), contains(checked, operationAt(row)));
}

void ListBoxCheckableOperation::setScene(Part* part, const kelvora::Drawing_Scene* scene)
{
    setPart(part);
    if (!scene)
        return;
    for (int row = 0; row < count(); ++row) {
        // Rows and drawings are paired by index alone. A row beyond the scene's drawings gets null
        // and stays unchecked.
        const kelvora::Drawing_OperationBase* drawing =
            static_cast<std::size_t>(row) < scene->operationDrawingCount() ? scene->operationDrawing(row) : nullptr;
        setItemChecked(item(row), drawing && drawing->isVisible());
    }
}

bool ListBoxCheckableOperation::checkedOperations(std::vector<OperationBase*>& out) const
{
    bool found = false;
    for (int row = 0; row < count(); ++row) {
        if (isItemChecked(item(row))) {
            // Appends without clearing, so results of several lists can be gathered in one vector.
            out.push_back(operationAt(row));
            found = true;
        }
    }
    return found;
}

void ListBoxCheckableOperation::refresh()
{
    // Collected before setPartChecked empties the list. The operations in the present rows must
    // still exist, as reading a row casts its stored pointer. A checked operation that the part no
    // longer has simply drops out.
    std::vector<OperationBase*> checked;
    checkedOperations(checked);
    setPartChecked(m_part, checked);
}

OperationBase* ListBoxCheckableOperation::operationAt(int row) const
{
    return row >= 0 && row < count() ? operationOf(item(row)) : nullptr;
}

void ListBoxCheckableOperation::onChecksChanged(QListWidgetItem* changed)
{
    if (count() == 0)
        return;
    // A single change brings its item; setAllChecked sends null, and then each icon is set again.
    if (changed) {
        updateIcon(changed);
        return;
    }
    for (int row = 0; row < count(); ++row)
        updateIcon(item(row));
}

void ListBoxCheckableOperation::updateIcon(QListWidgetItem* listItem)
{
    const OperationBase* operation = operationOf(listItem);
    if (!operation)
        return;
    listItem->setIcon(isItemChecked(listItem) ? m_icons.icon(operation) : m_icons.inactiveIcon(operation));
}

// ---- ListBoxProjectItem ----

ListBoxProjectItem::ListBoxProjectItem(QWidget* parent) : ListWidget(parent) {}

ListBoxProjectItem::~ListBoxProjectItem()
{
    // QListWidget deletes the rows it still contains; kept rows that were taken out belong to
    // m_kept alone and have to be freed here.
    dropRemovedKeptItems();
}

QListWidgetItem* ListBoxProjectItem::addItem(ProjectItem* projectItem, const QIcon& icon, bool keep)
{
    auto* listItem = new QListWidgetItem(icon, QString::fromStdString(projectItem->name()));
    listItem->setData(Qt::UserRole, QVariant::fromValue<QObject*>(projectItem));
    listItem->setFlags(listItem->flags() | Qt::ItemIsEditable);
    // Qualified because this class's own addItem hides the one that takes a finished row.
    QListWidget::addItem(listItem);
    if (keep) {
        m_kept.push_back(listItem);
        setCurrentRow(0);
    } else {
        setCurrentRow(count() - 1);
    }
    return listItem;
}

void ListBoxProjectItem::removeRow(int row)
{
    // takeItem hands the row to the caller. A kept row lives on in m_kept; for a row out of range
    // the result is null and the delete does nothing.
    QListWidgetItem* listItem = takeItem(row);
    if (!isKept(listItem))
        delete listItem;
}

void ListBoxProjectItem::removeAllExcept(const ProjectItem* projectItem)
{
    // From the end, so a removal does not shift the rows still to be visited.
    for (int row = count() - 1; row >= 0; --row)
        if (projectItemAt(row) != projectItem)
            removeRow(row);
}

ProjectItem* ListBoxProjectItem::projectItemAt(int row) const
{
    return row >= 0 && row < count() ? dynamic_cast<ProjectItem*>(objectOf(item(row))) : nullptr;
}

bool ListBoxProjectItem::isKept(const QListWidgetItem* listItem) const
{
    return listItem && std::find(m_kept.begin(), m_kept.end(), listItem) != m_kept.end();
}

void ListBoxProjectItem::restoreKeptItems()
{
    // Takes kept rows out without deleting them and frees the others. With A, B, C kept, B removed
    // and D added, D is deleted and A, B, C return. They are the same row objects, so a text
    // changed meanwhile stays changed.
    clearItems();
    for (QListWidgetItem* listItem : m_kept)
        QListWidget::addItem(listItem);
}

void ListBoxProjectItem::commitItems()
{
    // Must come before the clear: m_kept holds the last pointers to removed rows. With A, B, C
    // kept and A, C, D present, B is freed and A, C, D become the kept rows.
    dropRemovedKeptItems();
    m_kept.clear();
    for (int row = 0; row < count(); ++row)
        m_kept.push_back(item(row));
}

void ListBoxProjectItem::dropRemovedKeptItems()
{
    std::vector<QListWidgetItem*> present;
    for (QListWidgetItem* listItem : m_kept) {
        // row() gives -1 for an item that is not in this list.
        if (row(listItem) >= 0)
            present.push_back(listItem);
        else
            delete listItem;
    }
    m_kept = std::move(present);
}

void ListBoxProjectItem::projectItems(std::vector<ProjectItem*>& out) const
{
    for (int row = 0; row < count(); ++row)
        out.push_back(projectItemAt(row));
}

void ListBoxProjectItem::itemTexts(std::vector<std::string>& out) const
{
    // The text of the row, which the user may have edited, and not the item's own name; the
    // entries follow the same row order as projectItems.
    for (int row = 0; row < count(); ++row)
        out.push_back(item(row)->text().toStdString());
}

// ---- ListBoxChainOperation ----

ListBoxChainOperation::ListBoxChainOperation(QWidget* parent) : ListBoxProjectItem(parent)
{
    // addItem marks rows as editable, but the text here is put together from two names and is no
    // name to edit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListBoxChainOperation::addOperation(OperationBase* operation)
{
    QListWidgetItem* listItem = addItem(operation, m_icons.icon(operation), false);
    const QString partName = operation->part() ? QString::fromStdString(operation->part()->name()) : QString();
    // Replaces the bare name set by addItem. Both names go in with one arg call, so a percent sign
    // in a part name is not taken for a placeholder. Without a part the text starts with "()".
    listItem->setText(QStringLiteral("(%1) -> %2").arg(partName, QString::fromStdString(operation->name())));
}

void ListBoxChainOperation::setOperations(const std::vector<OperationBase*>* operations)
{
    if (!operations)
        return;
    clearItems();
    for (OperationBase* operation : *operations)
        addOperation(operation);
    if (count() > 0)
        setCurrentRow(0);
}

OperationBase* ListBoxChainOperation::operationAt(int row) const
{
    return dynamic_cast<OperationBase*>(projectItemAt(row));
}

void ListBoxChainOperation::moveCurrentTo(ListBoxChainOperation& other)
{
    const int current = currentRow();
    if (!operationAt(current))
        return;
    // takeItem instead of removeRow, which would delete the row that the other list is about to
    // own.
    QListWidgetItem* listItem = takeItem(current);
    other.QListWidget::addItem(listItem);
    other.setCurrentItem(listItem);
    // The row that moved up becomes current, or the new last one: after moving row 3 of four, row
    // 2 is current.
    setCurrentRow(count() == 0 ? 0 : std::min(current, count() - 1));
}

void ListBoxChainOperation::sortLike(const std::vector<OperationBase*>& order)
{
    QListWidgetItem* current = currentItem();
    int next = 0;
    for (const OperationBase* operation : order) {
        // Rows before next are already in place. For A, B, C, D and the order D, B, the first pass
        // gives D, A, B, C and the second D, B, A, C; A and C keep their order. An operation
        // without a row is passed over.
        for (int row = next; row < count(); ++row) {
            if (operationAt(row) != operation)
                continue;
            if (row != next)
                insertItem(next, takeItem(row));
            ++next;
            break;
        }
    }
    // Taking rows out can change the current row, so the one from before the sort is set again.
    if (current)
        setCurrentItem(current);
}

void ListBoxChainOperation::removeOperationsOfPart(const Part* part)
{
    for (int row = count() - 1; row >= 0; --row) {
        const OperationBase* operation = operationAt(row);
        if (operation && operation->part() == part)
            removeRow(row);
    }
}
