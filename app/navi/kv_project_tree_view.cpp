/*
 * Turns clicks, keys and slot calls into check state writes and name edits on the KvTreeModel, and
 * carries the results on to the host in m_control. A box, whether clicked or set by setCheck(),
 * goes through the model's setData(), whose checkChanged signal ends in onCheckChanged(); that
 * method settles the sibling rows and tells the host. A finished rename comes back by dataChanged
 * to onDataChanged(). Both m_control and m_treeModel can be null until they are set, and commands
 * that need the host test isBusy() first.
 */
#include "app/navi/kv_project_tree_view.h"

#include "app/navi/i_navi_pane_host.h"
#include "app/navi/kv_tree_model.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/gui_functions.h"

#include <QHeaderView>
#include <QKeySequence>
#include <QMouseEvent>

namespace kelvora {

namespace {

const char* const kStyleSheet =
    "TreeView::indicator {width : 15px; height : 15px; }"
    "TreeView::indicator:unchecked {image: url(:/icons/project/treeitem_state_normal_inactive.png);}"
    "TreeView::indicator:checked {image: url(:/icons/project/treeitem_state_normal.png);}"
    "TreeView::indicator:checked:disabled {image: url(:/icons/project/treeitem_state_normal_disabled.png);}"
    "TreeView::item:selected {color: black;}";

} // namespace

// The two actions are members and also children of the view. Members are destroyed before the
// QObject base, so they have left its child list by the time it deletes its children.
KvProjectTreeView::KvProjectTreeView()
    : m_removeAction(QStringLiteral("[[DUMMYTEXT]]"), this), m_renameAction(QStringLiteral("[[DUMMYTEXT]]"), this)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    // A double-click opens the item's parameters in mouseDoubleClickEvent(); it must not fold the
    // row as well.
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setStyleSheet(QString::fromLatin1(kStyleSheet));
    m_removeAction.setShortcut(QKeySequence::Delete);
    m_renameAction.setShortcut(QKeySequence(Qt::Key_F2));
    for (QAction* action : {&m_removeAction, &m_renameAction}) {
        // With the widget context the keys act while the view itself has the focus, so Delete
        // typed into the in-place name editor edits the text and does not remove the row's item.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(false);
        addAction(action);
    }
    setMinimumHeight(80);
    connect(this, &QWidget::customContextMenuRequested, this, &KvProjectTreeView::onContextMenu);
    connect(&m_removeAction, &QAction::triggered, this, &KvProjectTreeView::onRemove);
    connect(&m_renameAction, &QAction::triggered, this, &KvProjectTreeView::onRename);
}

void KvProjectTreeView::setModel(QAbstractItemModel* model)
{
    // Compared before the base call, which replaces the model; afterwards the two would be equal.
    const bool newModel = model != QTreeView::model();
    TreeView::setModel(model);
    m_treeModel = qobject_cast<KvTreeModel*>(model);
    if (!m_treeModel)
        return;
    // Connecting again for a model already set would run both handlers twice for each signal. The
    // lambda below cannot be guarded by Qt::UniqueConnection, hence the flag.
    if (newModel) {
        connect(m_treeModel, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& index) { onDataChanged(index); });
        m_checkConnection = connect(m_treeModel, &KvTreeModel::checkChanged, this, &KvProjectTreeView::onCheckChanged);
    }
    // The selection model is new with every new model; the same model set again keeps its own,
    // which stays connected once.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &KvProjectTreeView::onChangedCurrentItem,
            Qt::UniqueConnection);
    // Comes after the connection to currentChanged, so that a move to the project row is announced
    // through currentProjectItemChanged.
    setCurrentIndex(m_treeModel->projectIndex());
}

KvTreeItem* KvProjectTreeView::currentTreeItem() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() && m_treeModel ? m_treeModel->itemFromIndex(index) : nullptr;
}

// A current row whose item is already gone gives null, not the project; the project stands in just
// when there is no current node.
ProjectItem* KvProjectTreeView::currentProjectItem() const
{
    if (KvTreeItem* node = currentTreeItem())
        return node->projectItem();
    return m_control ? m_control->project() : nullptr;
}

// indexOf() answers with the project's index for an item it does not find, so an unknown item
// makes the project row current. The index is invalid while the model has no rows.
void KvProjectTreeView::selectProjectItem(const ProjectItem* item)
{
    if (!m_treeModel)
        return;
    const QModelIndex index = m_treeModel->indexOf(item);
    if (index.isValid())
        setCurrentIndex(index);
}

// A missing host or model counts as busy, so one test lets a caller use both pointers.
bool KvProjectTreeView::isBusy() const
{
    return !m_control || !m_treeModel || m_control->isGUIModeActive();
}

void KvProjectTreeView::editCurrentItem()
{
    if (isBusy())
        return;
    ProjectItem* item = currentProjectItem();
    auto* operation = dynamic_cast<OperationBase*>(item);
    // An operation leads to its part, a part to itself, and the project to null, which skips the
    // activation below.
    Part* part = operation ? operation->part() : dynamic_cast<Part*>(item);
    // Editing an operation of an inactive part first checks that part's box, which runs
    // onCheckChanged() before setCheck() returns. The index of the edited item is then looked up
    // anew from the item.
    if (part && part != m_control->project()->activePart()) {
        setCheck(m_treeModel->indexOf(part), true);
        // The check handler made the part current; the edited item stays current.
        setCurrentIndex(m_treeModel->indexOf(item));
    }
    m_control->editItem(item);
}

// The nodes ask their items for the name at paint time, so a repaint is enough and the path itself
// is not used.
void KvProjectTreeView::onProjectFilepathChanged(QString)
{
    viewport()->update();
}

void KvProjectTreeView::onChangedCurrentItem(QModelIndex)
{
    emit currentProjectItemChanged(currentProjectItem());
}

void KvProjectTreeView::onEdit()
{
    editCurrentItem();
}

void KvProjectTreeView::onRename()
{
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !m_treeModel)
        return;
    // Agrees with KvTreeModel::flags(), which does not make a project without a file path
    // editable.
    if (m_treeModel->isProjectIndex(index) && m_treeModel->project() && m_treeModel->project()->hasNoFilePath())
        return;
    // An explicit edit() call opens the editor whatever edit triggers are set, so F2 also works on
    // the project row, where mousePressEvent() turns them off.
    edit(index);
}

// Writes straight to the model and does not ask flags(), so it also sets boxes the user cannot
// click. The model answers each call with checkChanged, even when the state stays the same. Needs
// m_treeModel.
void KvProjectTreeView::setCheck(const QModelIndex& index, bool checked)
{
    m_treeModel->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

QModelIndexList KvProjectTreeView::operationSiblings(const QModelIndex& index) const
{
    QModelIndexList rows;
    const QModelIndex partIndex = index.parent();
    for (int row = 0; row < m_treeModel->rowCount(partIndex); ++row)
        rows.append(m_treeModel->index(row, 0, partIndex));
    return rows;
}

void KvProjectTreeView::onActivatePart()
{
    KvTreeItem* node = currentTreeItem();
    if (node && dynamic_cast<Part*>(node->projectItem()))
        setCheck(currentIndex(), true);
}

void KvProjectTreeView::onActivateOperation()
{
    KvTreeItem* node = currentTreeItem();
    if (node && dynamic_cast<OperationBase*>(node->projectItem()))
        setCheck(currentIndex(), !node->isActive());
}

void KvProjectTreeView::onActivateAllOperations()
{
    KvTreeItem* node = currentTreeItem();
    if (!node || !dynamic_cast<OperationBase*>(node->projectItem()))
        return;
    for (const QModelIndex& row : operationSiblings(currentIndex()))
        setCheck(row, true);
}

// With three operations and the second one current, row 1 is checked first, then rows 0 and 2 are
// unchecked. Each write runs onCheckChanged() on its own.
void KvProjectTreeView::onActivateOperationAndHideOthers()
{
    KvTreeItem* node = currentTreeItem();
    if (!node || !dynamic_cast<OperationBase*>(node->projectItem()))
        return;
    const QModelIndex current = currentIndex();
    setCheck(current, true);
    for (const QModelIndex& row : operationSiblings(current))
        if (row != current)
            setCheck(row, false);
}

void KvProjectTreeView::onCheckChanged(const QModelIndex& index)
{
    if (!m_control)
        return;
    // The other rows this handler checks must not come back into it.
    disconnect(m_checkConnection);
    // setData() stores the flag before it emits, so isActive() is already the state after the
    // click.
    KvTreeItem* node = m_treeModel->itemFromIndex(index);
    ProjectItem* item = node->projectItem();
    bool active = node->isActive();
    bool applyToOthers = false;
    bool othersState = false;
    if (dynamic_cast<OperationBase*>(item) && isControlPressed()) {
        applyToOthers = true;
        // With Shift the siblings copy the clicked row: unchecking one of three unchecks the other
        // two. Without Shift, a Control-click on a shown operation has just unchecked it, so it is
        // checked again and its siblings are unchecked.
        if (isShiftPressed()) {
            othersState = active;
        } else {
            // Control-click shows this operation alone.
            if (!active) {
                active = true;
                setCheck(index, true);
            }
            othersState = false;
        }
        for (const QModelIndex& row : operationSiblings(index))
            if (row != index)
                setCheck(row, othersState);
    }
    // One call reports the row and its siblings together, since the sibling writes above did not
    // reach this handler.
    m_control->setItemActive(item, active, applyToOthers, othersState);
    // The refresh has to follow setItemActive(), because it reads the project's active part and
    // the active scene. It also clears the box of the part that was active before.
    if (dynamic_cast<Part*>(item)) {
        m_treeModel->refreshActiveStates(m_control->activeScene());
        setCurrentIndex(index);
    }
    // Called directly, as a check state write emits checkChanged but no dataChanged.
    onDataChanged(index);
    // A return added between the disconnect and this line would leave later clicks without a
    // handler.
    m_checkConnection = connect(m_treeModel, &KvTreeModel::checkChanged, this, &KvProjectTreeView::onCheckChanged);
}

void KvProjectTreeView::onDataChanged(const QModelIndex& index)
{
    // Repaints even without a host, because refreshActiveStates() changes flags without a signal.
    viewport()->update();
    if (!m_control || !m_treeModel)
        return;
    if (index.isValid() && dynamic_cast<OperationBase*>(m_treeModel->itemFromIndex(index)->projectItem()))
        m_control->updateSimulationItems();
    m_control->checkMarkTitleBarProjectUnsaved();
}

void KvProjectTreeView::focusInEvent(QFocusEvent* event)
{
    m_removeAction.setEnabled(true);
    m_renameAction.setEnabled(true);
    TreeView::focusInEvent(event);
}

void KvProjectTreeView::focusOutEvent(QFocusEvent* event)
{
    m_removeAction.setEnabled(false);
    m_renameAction.setEnabled(false);
    TreeView::focusOutEvent(event);
}

void KvProjectTreeView::mousePressEvent(QMouseEvent* event)
{
    // The base call moves the current index to the pressed row, so the triggers are chosen after
    // it. They count at the release: a click on an already selected part or operation starts a
    // rename, one on the project does not.
    TreeView::mousePressEvent(event);
    const bool onProject = m_treeModel && m_treeModel->isProjectIndex(currentIndex());
    setEditTriggers(onProject ? QAbstractItemView::NoEditTriggers : QAbstractItemView::SelectedClicked);
}

void KvProjectTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    TreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        onEdit();
}

} // namespace kelvora
