#pragma once
// Handing an NC program to an external program: the program is written to a file in a folder
// of its own that only this user can enter, and the program gets the file's path as its only
// argument, started without a shell.

#include <filesystem>
#include <string>

namespace kelvora {

// Makes a new private folder (mode 0700) in the system's temporary folder and creates in it
// the empty file "TempNC" + ("." + extension unless it is empty), exclusively and without
// following links. The path, or empty when either could not be made.
std::filesystem::path createPrivateNcFile(const std::string& extension);

// Starts program detached with the one argument path (made absolute and clean). False when
// it could not be started.
bool startExternalNcProgram(const std::filesystem::path& program, const std::filesystem::path& path);

} // namespace kelvora
