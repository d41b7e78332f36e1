#pragma once
// The wizards' pictures live in a static library: nothing would pull their resource file into
// the program, so the dialog and the step bar register it before they use it.

namespace kelvora {

void ensureWizardResources();

} // namespace kelvora
