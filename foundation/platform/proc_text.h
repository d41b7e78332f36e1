#pragma once
// Reading the small pseudo files of /proc and /sys, which report a size of 0 and so must be
// read to their end rather than by size. Shared by the platform readers only.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kelvora::platform {

// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> readProcText(const std::filesystem::path& path);

// Takes the first line (without its line end) off text and returns it.
std::string_view takeLine(std::string_view& text);

// The text without leading and trailing blanks, tabs and line ends.
std::string_view trimBlanks(std::string_view text);

} // namespace kelvora::platform
