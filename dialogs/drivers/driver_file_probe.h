#pragma once
// The system's reason why a new driver file could not be written into its folder, for the
// message of the library dialogs (the library reports only that it failed).

#include <filesystem>
#include <string>

namespace kelvora {

std::string driverFileWriteError(const std::filesystem::path& file);

} // namespace kelvora
