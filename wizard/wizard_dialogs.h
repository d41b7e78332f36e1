#pragma once
// Installs the dialogs of the wizard types into the runner: the choose dialog and one dialog
// per type.

namespace kelvora {

void installWizardDialogs();

} // namespace kelvora
