#pragma once
// The start-up switch of the debug log: with KELVORA_DEBUG_LOG set in the environment (to
// anything but "" or "0") the log is on from the first message of the run, so a support case
// can be logged from start-up on, before any window or script could switch it.

namespace kelvora {

// Whether the environment asks for the debug log.
bool debugLoggingRequested();
// Switches the log on through the application object when asked; true when it did.
bool enableRequestedDebugLogging();

} // namespace kelvora
