#pragma once
// What a windowed start does before the application object exists. The process entry calls it,
// and so do the tests that start the program in their own process, so both start alike.

namespace kelvora {

// The end-to-end test hook (when its environment asks for it), the screen probe, the contexts
// shared between windows and the default format of every OpenGL surface: the shared context is
// made with the application object and must already have that format.
void prepareWindowedStart();

} // namespace kelvora
