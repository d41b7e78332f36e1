#pragma once
// The two folders the program finds its data in: the per-user data folder (drivers, samples,
// supports, wizards, scripts, the debug log) and the read-only installed data beside the
// program. What goes into them is left to their users.

#include <filesystem>

namespace kelvora::platform {

// "$XDG_DATA_HOME/Kelvora 8.1/" with a trailing separator. XDG_DATA_HOME that is unset,
// empty or relative is ignored in favour of "$HOME/.local/share" (HOME, else the password
// database). When no home is found either, the base is empty: "/Kelvora 8.1/". The folder
// is not created.
std::filesystem::path sharedDataFolder();

// "<program folder>/../share/kelvora", normalised: the installed layout and the build tree
// (binaries in bin/, data staged in share/kelvora/) both have it. Before the application
// object exists, the program folder comes from /proc/self/exe.
std::filesystem::path installedDataDir();

} // namespace kelvora::platform
