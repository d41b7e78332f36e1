#pragma once
// The application's side of the model shell: strategies from the strategy library, view scenes
// and silhouettes from the drawing layer.

namespace kelvora {

// Installs the shell through which the model reaches the strategies and the drawing layer.
// Called once at start-up.
void installModelShell();

} // namespace kelvora
