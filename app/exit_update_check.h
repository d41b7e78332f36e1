#pragma once
// The update check after the main window closed, when the user's preference asks for it.

namespace kelvora {

class IHttpGet;
class Preferences;

// Whether the run ends with the check: the preference is set, and the run was not a batch
// output or told to suppress user interaction (its question would hold an unattended run).
bool updateCheckAtExitWanted(const Preferences& preferences, bool batchOutput, bool interactionSuppressed);

// Runs the check in its exit mode over http when wanted; true when it ran. Under the program's
// own end-to-end test hook it is logged and not sent: tests never reach a network.
bool runUpdateCheckAtExit(const Preferences& preferences, bool batchOutput, bool interactionSuppressed, IHttpGet& http);

} // namespace kelvora
