#pragma once
// The set-graphically editors of the views reach the operation pages and the calculation
// controller through hooks; the program installs them at start-up.

namespace kelvora {

void installEditControllerHooks();

} // namespace kelvora
