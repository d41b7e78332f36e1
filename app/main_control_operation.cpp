// Editing an operation's parameters: the command of the parameters menu and what happens
// around the operation dialog.

#include "app/main_control.h"

#include "app/commands/tree_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control_text.h"
#include "dialogs/data/dlg_select_project_item.h"
#include "dialogs/operation/dlg_operation.h"
#include "dialogs/vector_operation/dlg_2d_operation.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/messenger.h"

#include <vector>

namespace kelvora {

// Lets the user edit one operation, of the active part or of the default project, and brings the
// project up to date afterwards. The choice of an operation leads to editOperation, which sends
// vector operations to their own dialog and handles the others itself. While a dialog is open, its
// commits reach the controller as signals and refresh the display; recalculation waits until the
// dialog has closed with something stored. Operations of a part that owns default operations skip
// both.
void MainControl::onParametersEditOperation()
{
    Part* part = m_project ? m_project->activePart() : nullptr;
    if (!part)
        return;
    std::vector<OperationBase*> candidates;
    for (OperationBase* operation : part->allOperations())
        candidates.push_back(operation);
    if (candidates.empty())
        return;
    OperationBase* chosen = candidates.back();
    if (candidates.size() > 1) {
        // The dialog takes ProjectItem pointers, and a vector of OperationBase pointers does not
        // convert to that, so the pointers are copied one by one.
        const std::vector<ProjectItem*> items(candidates.begin(), candidates.end());
        DlgSelectProjectItem dialog(items, DlgSelectProjectItem::Operations, true, m_mainWindow);
        if (dialog.exec() != 1)
            return;
        // A selection that is not an operation becomes null here, which editOperation answers with
        // false.
        chosen = dynamic_cast<OperationBase*>(dialog.selectedItem());
    }
    editOperation(chosen);
}

// True only when the dialog stored something. A null operation, or one without a part, returns
// false before a dialog is built.
bool MainControl::editOperation(OperationBase* operation)
{
    Part* part = operation ? operation->part() : nullptr;
    if (!part)
        return false;
    if (operation->isVectorOperation())
        return editVectorOperation(operation);
    const bool defaultsMode = part->ownsDefaultOperations();
    DlgOperation dialog(operation, defaultsMode, m_mainWindow);
    // Connected before exec, since commits arrive while the dialog is still open. Default
    // operations are not part of the open project, so their edits must not refresh it.
    if (!defaultsMode)
        connect(&dialog, &DlgOperation::committed, this, &MainControl::onOperationEdited);
    dialog.exec();
    // Only a store changes the project: a cancelled edit recalculates nothing.
    if (!dialog.wasStored())
        return false;
    if (defaultsMode)
        return true;
    // what the edit left to calculate is checked first, so its own error reaches the user
    recalculateAndRefresh(operation->needsCalculationForView(m_activeViewIndex), m_activeViewIndex);
    if (m_project)
        m_project->setWizardType(0);
    return true;
}

// Expects an operation that has a part, as editOperation has checked; here the part is used
// without a test.
bool MainControl::editVectorOperation(OperationBase* operation)
{
    Part* part = operation->part();
    const bool defaultsMode = part->ownsDefaultOperations();
    Dlg2DOperation dialog(operation, defaultsMode, m_mainWindow);
    if (!defaultsMode) {
        connect(&dialog, &Dlg2DOperation::committed, this, &MainControl::onOperationEdited);
        // The vector dialog can also report changes to the part, which go to a slot of their own.
        connect(&dialog, &Dlg2DOperation::partEdited, this, &MainControl::onPartEdited);
    }
    dialog.exec();
    if (!dialog.wasStored())
        return false;
    if (defaultsMode)
        return true;
    // what the edit left to calculate is checked first, so its own error reaches the user
    recalculateAndRefresh(operation->needsCalculationForView(m_activeViewIndex), m_activeViewIndex);
    if (m_project)
        m_project->setWizardType(0);
    return true;
}

void MainControl::onDefaultProjectEditVectorOperation()
{
    Messenger::warningOptional(
        m_mainWindow, QStringLiteral("EditDefaultVectorOperationWarning"),
        MainControlText::tr("You're about to change the settings for the default vector operation(s)."
                            "\n\nThese settings only will be used for every new project you create and "
                            "for every new vector operation you will add."));
    ApplicationContext* context = ApplicationContext::instance();
    DefaultProject* holder = context ? context->defaultProject() : nullptr;
    Part* part = holder ? holder->defaultPart() : nullptr;
    OperationBase* operation = m_treeCommands->selectOperation(part, OperationBase::kVector, true);
    // The default project is saved only after a stored edit, so a cancelled dialog leaves the
    // saved defaults as they were.
    if (operation && editOperation(operation))
        context->saveDefaultProject();
}

// Runs for each commit, possibly several times before the dialog closes. The operation is not
// used, because the refresh covers the whole display and not one item.
void MainControl::onOperationEdited(OperationBase* /*operation*/)
{
    updatePartInformation();
    updateSimulationItems();
    refreshAfterEdit();
    refreshProjectTree();
    checkMarkTitleBarProjectUnsaved();
}

} // namespace kelvora
