#pragma once
// The per-user data folder is filled from the read-only copy installed with the program:
// drivers, samples, support-tab shapes, custom wizards and scripts. Start-up runs it on a
// first run and after a new set-up; a file the user already has is never overwritten.

#include <filesystem>
#include <vector>

namespace kelvora::platform {

struct SeedResult {
    std::vector<std::filesystem::path> copied; // target paths, in the order copied
    std::vector<std::filesystem::path> failed; // targets that could not be written
};

// For each of "Drivers", "Samples", "Supports", "CustomWizards" and "Scripts": creates the
// folder below target and copies every regular file of the same folder below source (sub-
// folders included) that is missing there. A missing source folder gives an empty target
// folder. Symbolic links in the source are not followed.
SeedResult seedDataFolders(const std::filesystem::path& source, const std::filesystem::path& target);
// From installedDataDir() into sharedDataFolder().
SeedResult seedDataFolders();

} // namespace kelvora::platform
