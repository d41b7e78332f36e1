#pragma once
// The vector operation pages' custom tab and dog-bone editors: the dialogs of the operation
// dialogs run on the views' edit controllers through small adapters; the program installs
// them at start-up.

namespace kelvora {

void installCurveSupportEditors();

} // namespace kelvora
