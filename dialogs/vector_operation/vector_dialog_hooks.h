#pragma once
// Two dialogs the vector operation pages open belong to other dialog families: the clean-up
// dialog that chooses a V-carving clean-up's cutter, and the editor of the NC commands before
// and after an operation. The application installs them at start-up; without one the page's
// button does nothing (the clean-up answers Cancel, the commands stay as they are).

#include <QString>

#include <functional>
#include <string>

class QWidget;

namespace kelvora {
class Cutter;
class OperationBase;
class OperationStartEndCommands;
class VectorOperation;
} // namespace kelvora

// Shows the clean-up dialog for a V-carving operation (the dialog's values, not yet stored)
// with the clean-up's name and the window title; the chosen cutter, or null on Cancel.
using VCarveCleanupDialog = std::function<kelvora::Cutter*(QWidget* parent, kelvora::VectorOperation& vCarve,
                                                           const std::string& name, const QString& title)>;
VCarveCleanupDialog setVCarveCleanupDialog(VCarveCleanupDialog dialog);
kelvora::Cutter* runVCarveCleanupDialog(QWidget* parent, kelvora::VectorOperation& vCarve, const std::string& name,
                                        const QString& title);

// Edits commands in place; true when the dialog was accepted and reports a change.
using StartEndCommandsDialog =
    std::function<bool(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                       kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed)>;
StartEndCommandsDialog setStartEndCommandsDialog(StartEndCommandsDialog dialog);
bool runStartEndCommandsDialog(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                               kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed);
