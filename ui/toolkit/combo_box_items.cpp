/*
 * Fills combos whose entries hold pointers to chains, operations or tools as item data. The combos
 * own none of these objects: removing an entry deletes nothing, and an object must leave the list
 * before it is destroyed, since its pointer is read back and handed out. Reads go through
 * itemPointer, and searches compare pointers, not texts, except where ComboBoxToolBase falls back
 * to the display name.
 */
#include "ui/toolkit/combo_box_items.h"

#include "drivers/file_tool_base.h"
#include "drivers/library_tool_base.h"
#include "drivers/tool_base.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "ui/toolkit/operation_chain.h"
#include "ui/toolkit/txt.h"

#include <QSignalBlocker>
#include <QStandardItemModel>

Q_DECLARE_METATYPE(kelvora::OperationBase*)
Q_DECLARE_METATYPE(kelvora::ToolBase*)

namespace {

template <typename T>
T* itemPointer(const QComboBox& combo, int index)
{
    if (index < 0 || index >= combo.count())
        return nullptr;
    // Gives null when the entry holds no T*. T must be the type that was stored, which is why
    // operations go in and come out as OperationBase*, not as a derived type.
    return combo.itemData(index).template value<T*>();
}

} // namespace

// ---- chains ----

ComboBoxChain::ComboBoxChain(QWidget* parent) : ComboBox(parent) {}

int ComboBoxChain::addChain(OperationChain* chain)
{
    QComboBox::addItem(tr("Chain") + QStringLiteral(" %1").arg(chain->id()), QVariant::fromValue(chain));
    // Each added chain becomes current, so setChains has to select the first one again at the end.
    setCurrentIndex(count() - 1);
    return currentIndex();
}

void ComboBoxChain::setChains(const QList<OperationChain*>& chains)
{
    clear();
    for (OperationChain* chain : chains)
        addChain(chain);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

OperationChain* ComboBoxChain::chainAt(int index) const
{
    return itemPointer<OperationChain>(*this, index);
}

OperationChain* ComboBoxChain::currentChain() const
{
    return count() == 0 ? nullptr : chainAt(currentIndex());
}

OperationChain* ComboBoxChain::removeChainAt(int index)
{
    // Read before removeItem, which discards the item data.
    OperationChain* chain = chainAt(index);
    if (index < 0 || index >= count())
        return nullptr;
    const bool wasCurrent = index == currentIndex();
    removeItem(index);
    // The follower takes over, or else the new last entry: of three chains, removing current index
    // 2 selects min(2, 1) = 1, and removing current index 0 selects 0.
    if (wasCurrent && count() > 0)
        setCurrentIndex(std::min(index, count() - 1));
    return chain;
}

bool ComboBoxChain::removeChain(OperationChain* chain)
{
    for (int i = 0; i < count(); ++i)
        if (chainAt(i) == chain) {
            removeChainAt(i);
            return true;
        }
    return false;
}

// ---- operations ----

ComboBoxOperation::ComboBoxOperation(QWidget* parent) : ComboBox(parent) {}

int ComboBoxOperation::addOperation(kelvora::OperationBase* operation)
{
    QString text = QString::fromStdString(operation->name());
    if (operation->type() != 0) {
        const auto* grid = dynamic_cast<const kelvora::Operation*>(operation);
        // An operation of another class supplies half the distance, so it is doubled: 0.15 is
        // shown as 0.3.
        const double distance = grid ? grid->toolpathDistance() : 2.0 * operation->halfToolpathDistance();
        text += QStringLiteral(" (") + QString::fromStdString(Txt::formatDistanceWithUnit(distance)) + u')';
    }
    QComboBox::addItem(text, QVariant::fromValue(operation));
    setCurrentIndex(count() - 1);
    return currentIndex();
}

// items, when given, replaces the part's own operations even if it is empty; part then still
// serves the bitmap check.
void ComboBoxOperation::setOperations(kelvora::Part* part, const QList<kelvora::ProjectItem*>* items,
                                      bool onlyWithBitmap)
{
    clear();
    QList<kelvora::OperationBase*> operations;
    if (items) {
        for (kelvora::ProjectItem* item : *items)
            if (auto* operation = dynamic_cast<kelvora::OperationBase*>(item))
                operations.append(operation);
    } else if (part) {
        for (kelvora::OperationBase* operation : part->allOperations())
            operations.append(operation);
    }
    const bool bitmapPresent = part && part->project() && part->project()->isBitmapDataPresent();
    // All or nothing: the bitmap test is on the project, not on each operation, so without bitmap
    // data, or without a part, onlyWithBitmap leaves the list empty.
    if (!onlyWithBitmap || bitmapPresent)
        for (kelvora::OperationBase* operation : operations)
            if (operation->type() == 2)
                addOperation(operation);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

kelvora::OperationBase* ComboBoxOperation::operationAt(int index) const
{
    return itemPointer<kelvora::OperationBase>(*this, index);
}

kelvora::OperationBase* ComboBoxOperation::currentOperation() const
{
    return count() == 0 ? nullptr : operationAt(currentIndex());
}

bool ComboBoxOperation::setCurrentOperation(kelvora::OperationBase* operation)
{
    if (count() == 0 || !operation)
        return false;
    for (int i = 0; i < count(); ++i)
        if (operationAt(i) == operation) {
            setCurrentIndex(i);
            return true;
        }
    return false;
}

// ---- drivers ----

ComboBoxToolBase::ComboBoxToolBase(QWidget* parent) : ComboBox(parent)
{
    setEditable(false);
}

void ComboBoxToolBase::setLibrary(kelvora::Library_ToolBase* library)
{
    m_library = library;
    if (count() > 0)
        clear();
    // Entries without a tool are skipped, so combo positions can differ from library positions.
    if (m_library)
        for (int i = 0; i < m_library->count(); ++i)
            if (kelvora::ToolBase* tool = m_library->entryAt(i)->getTool())
                QComboBox::addItem(QString::fromStdString(tool->getDisplayName()), QVariant::fromValue(tool));
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void ComboBoxToolBase::setCurrentTool(kelvora::ToolBase* tool)
{
    if (!tool)
        return;
    for (int i = 0; i < count(); ++i)
        if (itemPointer<kelvora::ToolBase>(*this, i) == tool) {
            setCurrentIndex(i);
            return;
        }
    // A tool whose pointer is not in the list can still match an entry by display name; without a
    // match the selection stays.
    const int byName = findText(QString::fromStdString(tool->getDisplayName()), Qt::MatchExactly);
    if (byName >= 0)
        setCurrentIndex(byName);
}

kelvora::ToolBase* ComboBoxToolBase::currentTool() const
{
    if (!m_library)
        return nullptr;
    if (kelvora::ToolBase* tool = itemPointer<kelvora::ToolBase>(*this, currentIndex()))
        return tool;
    return m_library->findByName(currentText().toStdString(), false);
}

void ComboBoxToolBase::selectFirstEnabled()
{
    const auto* items = qobject_cast<const QStandardItemModel*>(model());
    // Without a standard item model the first entry is taken. If no entry is enabled, the
    // selection stays.
    for (int i = 0; i < count(); ++i)
        if (!items || (items->item(i) && items->item(i)->isEnabled())) {
            setCurrentIndex(i);
            return;
        }
}

void ComboBoxToolBase::reload()
{
    if (!m_library)
        return;
    // Taken before setLibrary clears the list. The tool must still exist afterwards, as
    // setCurrentTool may read its name. Signals stay blocked meanwhile, so listeners hear nothing
    // even if another tool ends up current.
    kelvora::ToolBase* tool = currentTool();
    const QSignalBlocker blocker(this);
    setLibrary(m_library);
    setCurrentTool(tool);
}
