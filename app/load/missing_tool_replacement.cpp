/*
 * Checks for an application context and an installed factory, then builds a dialog over the
 * machine or the cutter library and passes it the missing names. The dialog belongs to the call
 * and is destroyed on return, so no answer carries over from one call to the next.
 */
#include "app/load/missing_tool_replacement.h"

#include "app/load/load_shell.h"
#include "model/settings/application_context.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "projectfile/project_load_report.h"
#include "app/hook_slot.h"

namespace kelvora {

namespace {

kelvora::HookSlot<MissingToolDialogFactory> missingToolSlot("setMissingToolDialogFactory");

const MissingToolDialogFactory& factory()
{
    return missingToolSlot.get();
}

} // namespace

void setMissingToolDialogFactory(MissingToolDialogFactory f)
{
    missingToolSlot.exchange(std::move(f));
}

void replaceMissingMachine(KvProject& project)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context || !factory())
        return;
    const std::unique_ptr<IMissingToolDialog> dialog = factory()(context->machineLibrary(), project, loadMainWindow());
    if (dialog)
        dialog->askReplacement(project.missingMachineName(), nullptr);
}

void replaceMissingCutters(KvProject& project)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context || !factory())
        return;
    // Collected before the first question, so replacements made during the loop don't change which
    // operations are visited.
    const std::vector<OperationBase*> operations = operationsWithMissingCutters(project);
    const std::unique_ptr<IMissingToolDialog> dialog = factory()(context->cutterLibrary(), project, loadMainWindow());
    if (!dialog)
        return;
    for (OperationBase* operation : operations) {
        dialog->askReplacement(operation->missingCutterName(), operation);
        // Tested after each question: skipping all at the second of three operations leaves out
        // only the third.
        if (dialog->isSkipAll())
            break;
    }
}

} // namespace kelvora
