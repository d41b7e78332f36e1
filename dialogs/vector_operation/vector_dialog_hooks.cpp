/*
 * Forwards two dialog requests to the application shell, asking kelvora::appShell() for it again
 * on each call instead of keeping the pointer.
 */
#include "dialogs/vector_operation/vector_dialog_hooks.h"

#include "ui/toolkit/i_app_shell.h"

kelvora::Cutter* runVCarveCleanupDialog(QWidget* parent, kelvora::VectorOperation& vCarve, const std::string& name,
                                        const QString& title)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    return shell ? shell->chooseVCarveCleanupCutter(parent, vCarve, name, title) : nullptr;
}

bool runStartEndCommandsDialog(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                               kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed)
{
    kelvora::IAppShell* shell = kelvora::appShell();
    // Without a shell the && skips the call and yields false, the same answer as for no change.
    return shell && shell->editStartEndCommands(parent, operation, defaultsMode, commands, feedrate, spindlespeed);
}
