#include "dialogs/vector_operation/vector_dialog_hooks.h"

#include "foundation/core/hook_slot.h"

namespace {

kelvora::HookSlot<VCarveCleanupDialog> cleanupDialog("setVCarveCleanupDialog");
kelvora::HookSlot<StartEndCommandsDialog> commandsDialog("setStartEndCommandsDialog");

} // namespace

VCarveCleanupDialog setVCarveCleanupDialog(VCarveCleanupDialog dialog)
{
    return cleanupDialog.exchange(std::move(dialog));
}

kelvora::Cutter* runVCarveCleanupDialog(QWidget* parent, kelvora::VectorOperation& vCarve, const std::string& name,
                                        const QString& title)
{
    return cleanupDialog ? cleanupDialog.get()(parent, vCarve, name, title) : nullptr;
}

StartEndCommandsDialog setStartEndCommandsDialog(StartEndCommandsDialog dialog)
{
    return commandsDialog.exchange(std::move(dialog));
}

bool runStartEndCommandsDialog(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                               kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed)
{
    return commandsDialog && commandsDialog.get()(parent, operation, defaultsMode, commands, feedrate, spindlespeed);
}
