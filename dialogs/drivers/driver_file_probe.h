#pragma once
// The system's reason why a new driver file cannot be written at its path, for the message of
// the library dialogs (the library reports only that it failed).

#include <filesystem>
#include <string>

namespace kelvora {

std::string driverFileWriteError(const std::filesystem::path& file);

} // namespace kelvora
