/*
 * Gives the program's lists their row handling, and adds a list with check boxes that can tell a
 * click on the check indicator from one elsewhere on the row. Clearing and removing go through the
 * virtual removeRow, so a derived list decides whether a removed row is deleted. The checkable
 * list mirrors its check states in m_bits, one entry per row in row order. Changes to the checks
 * bring m_bits and the all/none box up to date before checksChanged is emitted, so a receiver sees
 * a consistent state; the signal carries the item, or null after a change to the whole list.
 */
#include "ui/toolkit/list_widget.h"

#include "ui/toolkit/gui_functions.h"

#include <QCheckBox>
#include <QMouseEvent>

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    applyMessageBoxFont(this);
}

void ListWidget::clearItems()
{
    // Row by row through removeRow, because clear() alone would delete rows that a derived list
    // wants to keep.
    for (int row = count() - 1; row >= 0; --row)
        removeRow(row);
    clear();
}

void ListWidget::removeRow(int row)
{
    delete takeItem(row);
}

void ListWidget::removeCurrentRow()
{
    const int row = currentRow();
    if (row < 0)
        return;
    removeRow(row);
    if (count() == 0)
        return;
    // The next row takes over, or the new last one: removing row 2 of three gives min(2, 1) = 1.
    setCurrentRow(std::min(row, count() - 1));
    scrollToItem(currentItem());
}

// A true swap only for neighbouring rows, which is how the two callers use it, and the current row
// must be valid. Moving B down in A, B, C leaves A, C after the take, and inserting at 2 gives A,
// C, B.
void ListWidget::swapCurrentWith(int otherRow)
{
    const int row = currentRow();
    QListWidgetItem* item = takeItem(row);
    insertItem(otherRow, item);
    setCurrentRow(otherRow);
}

void ListWidget::moveCurrentUp()
{
    const int row = currentRow();
    if (row > 0)
        swapCurrentWith(row - 1);
}

void ListWidget::moveCurrentDown()
{
    const int row = currentRow();
    if (row >= 0 && row < count() - 1)
        swapCurrentWith(row + 1);
}

bool ListWidget::isFirstRowCurrent() const
{
    return currentRow() == 0;
}

bool ListWidget::isLastRowCurrent() const
{
    // In an empty list currentRow() and count() - 1 are both -1, hence the first test.
    return currentRow() >= 0 && currentRow() == count() - 1;
}

bool ListWidget::containsItem(const QListWidgetItem* item) const
{
    return item && row(item) >= 0;
}

void ListWidget::editCurrentItem()
{
    setFocus();
    if (currentIndex().isValid())
        edit(currentIndex());
}

int ListWidget::selectedCount() const
{
    return static_cast<int>(selectedItems().size());
}

void setCheckIndicatorStyle(QWidget* widget, bool on)
{
    const QString selected = QStringLiteral("ListWidget::item:selected {color: black;}");
    if (!on) {
        // A style sheet replaces the previous one as a whole, so the selection rule is part of
        // both variants.
        widget->setStyleSheet(selected);
        return;
    }
    widget->setStyleSheet(QStringLiteral("ListWidget::indicator {width : 15px; height : 15px;}"
                                         "ListWidget::indicator:unchecked {image: "
                                         "url(:/icons/project/treeitem_state_normal_inactive.png);}"
                                         "ListWidget::indicator:checked {image: "
                                         "url(:/icons/project/treeitem_state_normal.png);}"
                                         "ListWidget::indicator:checked:disabled {image: "
                                         "url(:/icons/project/treeitem_state_normal_disabled.png);}")
                          + selected);
}

ListBoxCheckable::ListBoxCheckable(QWidget* parent) : ListWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    connect(this, &QListWidget::itemClicked, this, &ListBoxCheckable::onItemClicked);
}

void ListBoxCheckable::clearItems()
{
    // The rows go first, as the box is updated from the row count.
    ListWidget::clearItems();
    m_bits.clear();
    updateAllNoneBox();
}

void ListBoxCheckable::addItem(const QIcon& icon, const QString& text, const QVariant& value, bool checked)
{
    auto* item = new QListWidgetItem(icon, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(Qt::UserRole, value);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    QListWidget::addItem(item);
    // The row was appended last, so its entry belongs at the end too. Adding emits no
    // checksChanged.
    m_bits.push_back(checked);
    updateAllNoneBox();
}

void ListBoxCheckable::setAllNoneCheckBox(QCheckBox* box)
{
    m_allNone = box;
    // clicked is emitted for the user's clicks and not for setCheckState, so updating the box from
    // the rows does not start onCheckAllNone.
    connect(box, &QCheckBox::clicked, this, &ListBoxCheckable::onCheckAllNone);
    updateAllNoneBox();
}

bool ListBoxCheckable::isItemChecked(const QListWidgetItem* item)
{
    return item->checkState() == Qt::Checked;
}

void ListBoxCheckable::setItemChecked(QListWidgetItem* item, bool checked)
{
    if (isItemChecked(item) == checked)
        return;
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    const int r = row(item);
    if (r >= 0 && r < static_cast<int>(m_bits.size()))
        m_bits[static_cast<size_t>(r)] = checked;
    updateAllNoneBox();
    emit checksChanged(item);
}

bool ListBoxCheckable::setAllChecked(bool checked, QListWidgetItem* except)
{
    bool changed = false;
    for (int r = 0; r < count(); ++r) {
        QListWidgetItem* it = item(r);
        // The excepted row keeps its state whatever it is; a caller that changed it quietly relies
        // on the rebuild below to record it.
        if (it == except || isItemChecked(it) == checked)
            continue;
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        changed = true;
    }
    rebuildBits();
    updateAllNoneBox();
    // One signal for the whole change, and none when the rows already had the wanted state. The
    // result tells the caller whether it was sent.
    if (changed)
        emit checksChanged(nullptr);
    return changed;
}

int ListBoxCheckable::checkedCount() const
{
    int n = 0;
    for (int r = 0; r < count(); ++r)
        n += isItemChecked(item(r)) ? 1 : 0;
    return n;
}

bool ListBoxCheckable::someChecked() const
{
    const int n = checkedCount();
    return n > 0 && n < count();
}

void ListBoxCheckable::rebuildBits()
{
    m_bits.assign(static_cast<size_t>(count()), false);
    for (int r = 0; r < count(); ++r)
        m_bits[static_cast<size_t>(r)] = isItemChecked(item(r));
}

void ListBoxCheckable::updateAllNoneBox()
{
    if (!m_allNone)
        return;
    // With fewer than two rows there is nothing to switch together.
    m_allNone->setEnabled(count() > 1);
    // Partly checked comes first; the count test leaves the box unchecked for an empty list.
    m_allNone->setCheckState(someChecked()                 ? Qt::PartiallyChecked
                             : allChecked() && count() > 0 ? Qt::Checked
                                                           : Qt::Unchecked);
}

void ListBoxCheckable::mouseReleaseEvent(QMouseEvent* event)
{
    // itemClicked is emitted inside the base handler and carries no modifiers, so they are held
    // for onItemClicked during that call and reset afterwards.
    m_clickModifiers = event->modifiers();
    ListWidget::mouseReleaseEvent(event);
    m_clickModifiers = {};
}

void ListBoxCheckable::onItemClicked(QListWidgetItem* clicked)
{
    const int r = row(clicked);
    if (r < 0 || r >= static_cast<int>(m_bits.size()))
        return;
    // Qt has already toggled the check by now, while m_bits still holds the state before the
    // click; a difference means the indicator was hit.
    const bool state = isItemChecked(clicked);
    if (state == m_bits[static_cast<size_t>(r)])
        return; // the click missed the check indicator
    if (!(m_clickModifiers & Qt::ControlModifier)) {
        m_bits[static_cast<size_t>(r)] = state;
        updateAllNoneBox();
        emit checksChanged(clicked);
        return;
    }
    // Control: the clicked item becomes the only checked one (with Shift: all follow it).
    const bool noneAfterClick = noneChecked();
    // Takes back Qt's toggle so that the cases below start from the state before the click. With A
    // and B checked, Control-click on C first unchecks C again, then checks it and unchecks A and
    // B, reported as one change.
    clicked->setCheckState(state ? Qt::Unchecked : Qt::Checked);
    if (m_clickModifiers & Qt::ShiftModifier) {
        // The clicked row was just set back, so it changes along with the others and the signal is
        // sent.
        setAllChecked(state);
        return;
    }
    if (noneAfterClick)
        return; // the only checked item was unchecked: it stays the only one
    // Nothing was checked before the click, so only the clicked row changes and setItemChecked
    // reports it.
    if (noneChecked()) {
        setItemChecked(clicked, true);
        return;
    }
    // Checked quietly, so the whole change is reported once.
    clicked->setCheckState(Qt::Checked);
    if (!setAllChecked(false, clicked)) {
        rebuildBits();
        updateAllNoneBox();
        emit checksChanged(clicked);
    }
}

void ListBoxCheckable::onCheckAllNone()
{
    // A click can step the box into the partial state, which is meant for display only.
    if (m_allNone && m_allNone->checkState() == Qt::PartiallyChecked)
        m_allNone->setCheckState(Qt::Checked);
    // Decided from the rows and not from the box: a partly checked list becomes fully checked, a
    // fully checked one is emptied. The box is then set from the result.
    setAllChecked(!allChecked());
}

void ListBoxCheckableHashItem::setItems(const std::vector<CheckableHashItem>& records)
{
    clearItems();
    // The key has to be stored as quint64, the type items() reads back; row order is the order of
    // the records.
    for (const CheckableHashItem& record : records)
        addItem(QIcon(), QString::fromStdString(record.name), QVariant::fromValue<quint64>(record.key), record.checked);
}

std::vector<CheckableHashItem> ListBoxCheckableHashItem::items() const
{
    std::vector<CheckableHashItem> records;
    for (int r = 0; r < count(); ++r) {
        const QListWidgetItem* it = item(r);
        records.push_back(
            {it->text().toStdString(), it->checkState() != Qt::Unchecked, it->data(Qt::UserRole).value<quint64>()});
    }
    return records;
}

ListView::ListView(QWidget* parent) : QListView(parent)
{
    applyMessageBoxFont(this);
}
