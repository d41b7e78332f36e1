// What the project tree's structure commands ask of the controller: which template operation a
// new one copies, and the questions and warnings before a
// part or operation is removed or moved.

#include "app/commands/tree_commands.h"

#include "app/commands/i_command_host.h"
#include "app/main_control_text.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/data/operation_removal_question.h"
#include "model/operation/bitmap_operation.h"
#include "model/operation/operation_base.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "ui/toolkit/messenger.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

namespace kelvora {

namespace {

// A null item gives an empty name, so moveOperationQuestion can pass an operation's part without
// checking it first.
QString nameOf(const ProjectItem* item)
{
    return item ? QString::fromStdString(item->name()) : QString();
}

// The operation's part's bitmap size is taken from this operation's precision factor.
bool givesBitmapSize(const OperationBase& operation)
{
    const Part* part = operation.part();
    if (!part || !operation.isBitmapOperation())
        return false;
    const BitmapSettings& settings = part->bitmapSettings();
    // Compares addresses, not contents: the size depends on this very operation, and another one
    // with equal settings does not count.
    return settings.sizeMethod() == BitmapSettings::SizeFromPrecisionFactor
           && static_cast<const OperationBase*>(settings.precisionFactorOperation()) == &operation;
}

} // namespace

TreeCommands::TreeCommands(const ICommandHost& host) : m_host(host) {}

QString TreeCommands::firstPartTabsWarning()
{
    return MainControlText::tr("The supporttabs of the 1st part might be changed. Check all other parts with the "
                               "Support-setting 'Use tabs of 1st part'.");
}

QString TreeCommands::projectionOffNote()
{
    return MainControlText::tr("For all vector operations that do not have a geometry operation in front of them, "
                               "projection will be turned off.");
}

QString TreeCommands::moveOperationQuestion(const OperationBase& operation)
{
    // The two-argument arg() fills both places in one pass, so an operation whose own name
    // contains "%2" is not filled in a second time.
    return MainControlText::tr("Do you really want to move this operation \n'%1' of part '%2' ?")
        .arg(nameOf(&operation), nameOf(operation.part()));
}

OperationBase* TreeCommands::selectOperation(Part* part, int type, bool edit)
{
    if (!part)
        return nullptr;
    std::vector<ProjectItem*> candidates;
    for (OperationBase* operation : part->allOperations())
        if (type < 0 || operation->type() == type)
            candidates.push_back(operation);
    // With no candidate or just one there is nothing to choose, so no dialog appears. For type 1
    // in a part with one vector and one geometry operation, the list holds one entry and the
    // geometry operation is returned directly.
    if (candidates.size() < 2) {
        if (type < 0)
            return part->lastOperation();
        OperationBase* last = part->lastOperationOfType(type);
        // Only a typed request falls back to the part's default operation, and only when the part
        // owns such defaults; with type < 0 an empty part has no substitute.
        if (!last && part->ownsDefaultOperations())
            last = part->defaultOperation(type);
        return last;
    }
    DlgSelectProjectItem dialog(candidates, DlgSelectProjectItem::Operations, edit, m_host.dialogParent());
    // Any result but 1, the accepted code of QDialog, counts as cancelled. Callers therefore
    // cannot tell a cancel from a part without a match, as both give null.
    if (dialog.exec() != 1)
        return nullptr;
    return dynamic_cast<OperationBase*>(dialog.selectedItem());
}

void TreeCommands::warnFirstPartRemoved(QWidget* parent, const Part* part)
{
    KvProject* project = m_host.project();
    if (!project || !part)
        return;
    // The position is read from the project as it stands, so this has to run before the part is
    // taken out.
    if (project->indexOfChild(part) == 0 && project->firstPartTabChangeAffectsOthers(nullptr))
        Messenger::warning(parent, firstPartTabsWarning());
}

void TreeCommands::warnFirstPartTabsChanged(QWidget* parent, const Part* part, int direction)
{
    KvProject* project = m_host.project();
    if (!project || !part)
        return;
    const int index = project->indexOfChild(part);
    // The first place changes hands in two cases: part 0 moves down or part 1 moves up. Part 2
    // moving up lands at 1 and leaves the first part alone, so no warning comes.
    const bool changesFirst = (index == 0 && direction == 1) || (index == 1 && direction == 0);
    if (changesFirst && project->firstPartTabChangeAffectsOthers(nullptr))
        Messenger::warning(parent, firstPartTabsWarning());
}

bool TreeCommands::confirmRemoveOperation(QWidget* parent, const OperationBase* operation)
{
    if (!operation || !operation->part())
        return false;
    // The last argument names the operation only if the part's bitmap size hangs on it, otherwise
    // it is null.
    return Messenger::question(
        parent, operationRemovalQuestion(*operation, nullptr, givesBitmapSize(*operation) ? operation : nullptr));
}

bool TreeCommands::confirmMoveOperation(QWidget* parent, const OperationBase* operation, int direction)
{
    const Part* part = operation ? operation->part() : nullptr;
    if (!part)
        return false;
    // Down passes 5 and any other direction 6. When the part keeps its projection the move goes
    // ahead unasked; the question is only for moves that would turn projection off.
    if (part->keepsProjection(direction == 1 ? 5 : 6, operation))
        return true;
    return Messenger::question(parent,
                               projectionOffNote() + QStringLiteral("\n\n") + moveOperationQuestion(*operation));
}

} // namespace kelvora
