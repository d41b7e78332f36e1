#pragma once
// Two dialogs the vector operation pages open belong to other dialog families: the clean-up
// dialog that chooses a V-carving clean-up's cutter, and the editor of the NC commands before
// and after an operation. The pages reach them through the application shell
// (ui/toolkit/i_app_shell.h); without it the page's button does nothing (the clean-up answers
// Cancel, the commands stay as they are).

#include <QString>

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
kelvora::Cutter* runVCarveCleanupDialog(QWidget* parent, kelvora::VectorOperation& vCarve, const std::string& name,
                                        const QString& title);

// Edits commands in place; true when the dialog was accepted and reports a change.
bool runStartEndCommandsDialog(QWidget* parent, kelvora::OperationBase& operation, bool defaultsMode,
                               kelvora::OperationStartEndCommands& commands, double feedrate, int spindlespeed);
