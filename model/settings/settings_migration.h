#pragma once
// Taking over the settings of the release installed before this one, on its first run.
// Releases from 7.0 on kept their settings in a version group of the user store, which is
// read straight from there; the installed releases are found through the legacy key store
// (on Linux always empty, so start-up offers no migration there).

#include "foundation/core/product_version.h"
#include "foundation/settings/legacy_key_store.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kelvora {

// Where a release kept its user settings, below the current user's root: the shared
// "KvKernel" key (before 5.0), "KvKernel <version>" (5.0, 6.0), else its version group.
std::string oldSettingsKeyPath(const ProductVersion& version);
// The known releases recorded below the machine's product key.
std::set<ProductVersion> installedVersions(const ILegacyKeyStore& keys);
// The release installed before the running one; false unless the running release is the
// newest installed and an older one exists.
bool findPreviousVersion(const ILegacyKeyStore& keys, ProductVersion& out);
// That release's settings key exists and can be read.
bool hasOldSettings(const ILegacyKeyStore& keys, const ProductVersion& version);

// The default driver files of that release, read from the drivers folder its preferences
// name, written one by one into driversFolder; written and kept paths go into installed.
void copyDefaultDrivers(const ProductVersion& version, const std::filesystem::path& driversFolder, bool keepExisting,
                        std::vector<std::filesystem::path>& installed);
// Takes over a release from 7.0 on: its default drivers, preferences (the running release's
// loaded first when settingsDate is 1), default project and custom values. False when any
// step failed; the steps before stay done. The context's libraries are left empty.
bool migrateFromVersionGroup(const ProductVersion& version, const std::filesystem::path& driversFolder,
                             bool keepExisting, std::uint64_t settingsDate);

} // namespace kelvora
