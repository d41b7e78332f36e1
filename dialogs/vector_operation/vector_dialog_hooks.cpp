#include "dialogs/vector_operation/vector_dialog_hooks.h"

#include <utility>

namespace {

VCarveCleanupDialog& cleanupDialog()
{
    static VCarveCleanupDialog dialog;
    return dialog;
}

StartEndCommandsDialog& commandsDialog()
{
    static StartEndCommandsDialog dialog;
    return dialog;
}

} // namespace

VCarveCleanupDialog setVCarveCleanupDialog(VCarveCleanupDialog dialog)
{
    return std::exchange(cleanupDialog(), std::move(dialog));
}

kelvora::Cutter* runVCarveCleanupDialog(QWidget* parent, kelvora::VectorOperation& vCarve, const std::string& name,
                                        const QString& title)
{
    return cleanupDialog() ? cleanupDialog()(parent, vCarve, name, title) : nullptr;
}

StartEndCommandsDialog setStartEndCommandsDialog(StartEndCommandsDialog dialog)
{
    return std::exchange(commandsDialog(), std::move(dialog));
}

bool runStartEndCommandsDialog(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                               kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed)
{
    return commandsDialog() && commandsDialog()(parent, operation, defaultsMode, commands, feedrate, spindlespeed);
}
