// The project tree's structure commands: copy, add, move and remove parts and operations, and
// the context menu that offers them. Each ends in the command controller, which rebuilds the
// tree, so no node pointer is used after the change.

#include "app/navi/kv_project_tree_view.h"

#include "app/commands/tree_commands.h"
#include "app/default_part.h"
#include "app/navi/context_menus.h"
#include "app/navi/i_navi_pane_host.h"
#include "app/navi/kv_tree_model.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/wait_cursor.h"

#include <QCoreApplication>
#include <QCursor>

namespace kelvora {

namespace {

// The macro fixes the translation context to the bare class name; the tr() of the class itself
// would use the name with its namespace.
struct KvProjectTreeViewText {
    Q_DECLARE_TR_FUNCTIONS(KvProjectTreeView)
};

} // namespace

QString KvProjectTreeView::removePartQuestion(const QString& partName)
{
    return KvProjectTreeViewText::tr("Do you really want to remove this part\n'%1' ?").arg(partName);
}

void KvProjectTreeView::onContextMenu(const QPoint&)
{
    if (isBusy())
        return;
    ProjectItem* item = currentProjectItem();
    std::unique_ptr<QMenu> menu;
    // The item's dynamic type picks the menu. Without a current item each cast yields null and no
    // menu appears.
    if (auto* project = dynamic_cast<KvProject*>(item))
        menu = std::make_unique<ContextMenuProject>(this, project, m_control->isProjectNotesVisible());
    else if (auto* part = dynamic_cast<Part*>(item))
        menu = std::make_unique<ContextMenuPart>(this, part);
    else if (auto* operation = dynamic_cast<OperationBase*>(item))
        menu = std::make_unique<ContextMenuOperation>(this, operation, m_control->activeScene());
    if (menu)
        runContextMenu(*menu, QCursor::pos());
}

// Selects the item's node and opens its name editor. For a new copy it must run after the refresh,
// since the node is looked up in the rebuilt tree; an item without a node is ignored.
void KvProjectTreeView::startRenaming(const ProjectItem* item)
{
    if (!m_treeModel)
        return;
    const QModelIndex index = m_treeModel->indexOf(item);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    edit(index);
}

// The result tells whether a part or operation was current, not whether the copy succeeded: a
// failed copy skips refresh and renaming but still returns true.
bool KvProjectTreeView::copyCurrentItem()
{
    if (!m_control || !m_control->project())
        return false;
    ProjectItem* item = currentProjectItem();
    if (auto* part = dynamic_cast<Part*>(item)) {
        if (Part* copy = m_control->project()->copyPart(*part)) {
            m_control->refreshAll(true);
            startRenaming(copy);
        }
        return true;
    }
    if (auto* operation = dynamic_cast<OperationBase*>(item)) {
        // The copy goes into the operation's own part, whose boundings are updated before the
        // refresh so that it works with the new extent.
        Part* part = operation->part();
        if (OperationBase* copy = part->copyOperation(operation)) {
            part->updateBoundings(true);
            m_control->refreshAfterTreeEdit();
            startRenaming(copy);
        }
        return true;
    }
    return false;
}

void KvProjectTreeView::onCopy()
{
    WaitCursor wait;
    copyCurrentItem();
}

void KvProjectTreeView::onAddPart()
{
    // A part is added only while the project's node is current. The new part is a copy of the
    // default part, so without one nothing happens.
    if (isBusy() || !m_control->project() || !m_treeModel->isProjectIndex(currentIndex()))
        return;
    Part* source = defaultPart();
    if (!source)
        return;
    WaitCursor wait;
    if (Part* part = m_control->project()->copyPart(*source)) {
        m_control->refreshAll(true);
        startRenaming(part);
    }
}

// Copies an operation of the given type, chosen from the default part, into the current part. The
// three add slots differ only in the type they pass.
void KvProjectTreeView::addOperation(int type)
{
    if (isBusy())
        return;
    auto* part = dynamic_cast<Part*>(currentProjectItem());
    if (!part)
        return;
    const OperationBase* source = m_control->treeCommands().selectOperation(defaultPart(), type, false);
    if (!source)
        return;
    // Set only after the choice is made, so the wait cursor does not cover a question to the user.
    WaitCursor wait;
    if (OperationBase* copy = part->copyOperation(source)) {
        part->updateBoundings(true);
        m_control->refreshAfterTreeEdit();
        startRenaming(copy);
    }
}

void KvProjectTreeView::onAddOperation()
{
    addOperation(OperationBase::kGeometry);
}

void KvProjectTreeView::onAdd2DOperation()
{
    addOperation(OperationBase::kVector);
}

void KvProjectTreeView::onAddBitmapOperation()
{
    addOperation(OperationBase::kBitmap);
}

// Direction 0 moves up, any other value down. The item is reordered within its owner, the part for
// an operation and the project for a part.
void KvProjectTreeView::move(int direction)
{
    if (isBusy())
        return;
    ProjectItem* item = currentProjectItem();
    ProjectItem* owner = nullptr;
    if (auto* operation = dynamic_cast<OperationBase*>(item)) {
        // Moving an operation can be declined here, whereas for a part the user is only warned and
        // the move goes ahead.
        if (!m_control->treeCommands().confirmMoveOperation(this, operation, direction))
            return;
        owner = operation->part();
    } else if (auto* part = dynamic_cast<Part*>(item)) {
        m_control->treeCommands().warnFirstPartTabsChanged(this, part, direction);
        owner = m_control->project();
    } else {
        return;
    }
    const bool moved = direction == 0 ? owner->moveChildUp(item) : owner->moveChildDown(item);
    // Only a completed move of an operation updates boundings; when a part moves the owner is the
    // project, so the cast yields null.
    if (auto* part = dynamic_cast<Part*>(owner); part && moved)
        part->updateBoundings(true);
    m_control->refreshAfterTreeEdit();
    // The item outlives a move, so it can be selected again in the refreshed tree.
    selectProjectItem(item);
}

void KvProjectTreeView::onMoveUp()
{
    move(0);
}

void KvProjectTreeView::onMoveDown()
{
    move(1);
}

void KvProjectTreeView::onRemove()
{
    if (isBusy())
        return;
    KvProject* project = m_control->project();
    ProjectItem* item = currentProjectItem();
    if (auto* operation = dynamic_cast<OperationBase*>(item)) {
        Part* part = operation->part();
        // The count is tested first, so a part's last operation is kept without any question: with
        // one operation the command ends, with two it asks and can leave one.
        if (part->numberOfOperations() < 2 || !m_control->treeCommands().confirmRemoveOperation(this, operation))
            return;
        // The rebuilt tree must not look for the removed item.
        setCurrentIndex(m_treeModel->indexOf(part));
        part->removeOperation(operation, true);
        part->updateBoundings(true);
        m_control->refreshAll(false);
        m_control->refreshAfterTreeEdit();
    } else if (auto* part = dynamic_cast<Part*>(item)) {
        // The same rule for parts: the project keeps at least one.
        if (project->numberOfParts() < 2
            || !Messenger::question(this, removePartQuestion(QString::fromStdString(part->name()))))
            return;
        // Runs before the removal, while the part still exists and can be examined.
        m_control->treeCommands().warnFirstPartRemoved(this, part);
        // Selects the project's node first, for the same reason as with operations above.
        setCurrentIndex(m_treeModel->projectIndex());
        project->removePartByPointer(part);
        m_control->refreshAll(false);
        m_control->refreshAfterTreeEdit();
    }
}

} // namespace kelvora
