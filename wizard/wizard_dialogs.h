#pragma once
// The dialogs of the wizard types, which the application's wizard shell makes for the runner:
// the choose dialog and one dialog per type.

class QWidget;

namespace kelvora {

class DlgWizardBase;
class KvProject;
class Wizard;

// The dialog of a wizard type (1 the choose dialog), or null for a type it does not know.
DlgWizardBase* createWizardDialog(int type, QWidget* parent, Wizard* runner, KvProject* project);
// The type chosen in an accepted choose dialog; 0 for none.
int chosenWizardType(DlgWizardBase* chooseDialog);

} // namespace kelvora
