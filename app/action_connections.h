#pragma once
// Which controller's slot each action of the main window's form runs, as one table, connected
// by slot name at run time so the form needs no controller header.

#include "app/main_window_form.h"

#include <QStringList>

#include <array>
#include <cstddef>
#include <span>

class QObject;

namespace kelvora {

// The controller that runs a command: the command controller itself, the controller of a
// family of commands that the actions reach directly, or the main window.
enum class CommandRunner {
    Control,
    Print,
    DataFiles,
    Panes,
    Libraries,
    Preferences,
    Output,
    Calculation,
    ProjectFiles,
    Views,
    Window,
};
inline constexpr std::size_t kCommandRunnerCount = 11;

// What the command controller does once a command's slot returned.
enum class AfterStep {
    Nothing,
    // The title takes the unsaved mark when the command changed the project (the loads).
    MarkTitle,
};
// The command controller's slot that MarkTitle runs.
inline constexpr const char* kMarkTitleSlot = "checkMarkTitleBarProjectUnsaved";

struct ActionSlot {
    FormAction action;
    const char* slot; // a slot without arguments, or one whose arguments all have defaults
    CommandRunner runner = CommandRunner::Control;
    AfterStep after = AfterStep::Nothing;
};

// The objects whose slots the table names, one for each runner.
struct CommandTargets {
    std::array<QObject*, kCommandRunnerCount> objects{};

    QObject* of(CommandRunner runner) const { return objects[static_cast<std::size_t>(runner)]; }
    void set(CommandRunner runner, QObject* target) { objects[static_cast<std::size_t>(runner)] = target; }
};

// Every action of the form once, with its slot. The three New Project actions carry the
// slots they run while they are not the default one (see wireNewProjectMenu).
std::span<const ActionSlot> actionSlots();

// Connects sender's signal (a normalised signature, "activated()") to target's slot (a name,
// "onShowHelpContext") directly. Returns false, with a warning naming both, when either is
// missing; then nothing is connected.
bool connectByName(QObject* sender, const char* signal, QObject* target, const char* slot);

// The kind of the default project picks the New Project submenu's default action: 0 vector,
// 1 geometry, 2 bitmap (any other value counts as vector). Removes the earlier connections
// of the four new-project actions to target (the project file controller) and the three
// submenu actions' shortcuts, then wires the default one to newProject with the standard New
// key, the other two to their own slots, and the toolbar's New Project to newProject. Returns
// the slots not found.
QStringList wireNewProjectMenu(const MainWindowForm& form, QObject* target, int defaultProjectKind);

// The window's whole wiring: wireNewProjectMenu, then every other action's triggered() to the
// slot of its runner's target (the checked flag is not passed), followed by its after step.
// Returns the slots the targets lack, each also warned about; an empty list means every
// action reaches its slot.
QStringList connectActions(const MainWindowForm& form, const CommandTargets& targets, int defaultProjectKind);

} // namespace kelvora
