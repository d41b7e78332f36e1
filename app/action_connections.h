#pragma once
// Which command controller slot each action of the main window's form runs, as one table,
// connected by slot name at run time so the form needs no controller header.

#include "app/main_window_form.h"

#include <QStringList>

#include <span>

class QObject;

namespace kelvora {

struct ActionSlot {
    FormAction action;
    const char* slot;  // a slot without arguments, or one whose arguments all have defaults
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
// of the four new-project actions to target and the three submenu actions' shortcuts, then
// wires the default one to onNewProject with the standard New key, the other two to their
// own slots, and the toolbar's New Project to onNewProject. Returns the slots not found.
QStringList wireNewProjectMenu(const MainWindowForm& form, QObject* target, int defaultProjectKind);

// The window's whole wiring: wireNewProjectMenu, then every other action's triggered() to its
// slot (the checked flag is not passed). Returns the slots target lacks, each also warned
// about; an empty list means every action reaches its slot.
QStringList connectActions(const MainWindowForm& form, QObject* target, int defaultProjectKind);

} // namespace kelvora
