#include "model/settings/settings_migration.h"

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "model/settings/application_context.h"
#include "model/settings/settings_transfer.h"

#include <exception>

namespace kelvora {

namespace {

std::string productKeyPath()
{
    return "Software\\" + organizationName() + "\\" + productName();
}

} // namespace

std::string oldSettingsKeyPath(const ProductVersion& version)
{
    const std::string organisation = "Software\\" + organizationName() + "\\";
    if (version < ProductVersion(5, 0))
        return organisation + "KvKernel";
    if (version < ProductVersion(6, 1))
        return organisation + "KvKernel " + version.toString();
    return productKeyPath() + "\\" + version.toString();
}

std::set<ProductVersion> installedVersions(const ILegacyKeyStore& keys)
{
    std::set<ProductVersion> versions;
    const std::string machineKey = "SOFTWARE\\" + organizationName() + "\\" + productName();
    for (const std::string& name : keys.subKeyNames(ILegacyKeyStore::Root::LocalMachine, machineKey)) {
        ProductVersion version;
        if (version.parse(name) && version.isKnown())
            versions.insert(version);
    }
    return versions;
}

bool findPreviousVersion(const ILegacyKeyStore& keys, ProductVersion& out)
{
    const std::set<ProductVersion> versions = installedVersions(keys);
    if (versions.size() < 2 || !(*versions.rbegin() == ProductVersion::current()))
        return false;
    out = *std::next(versions.rbegin());
    return true;
}

bool hasOldSettings(const ILegacyKeyStore& keys, const ProductVersion& version)
{
    return keys.keyExists(ILegacyKeyStore::Root::CurrentUser, oldSettingsKeyPath(version));
}

void copyDefaultDrivers(const ProductVersion& version, const std::filesystem::path& driversFolder, bool keepExisting,
                        std::vector<std::filesystem::path>& installed)
{
    for (const DriverFileEntry& entry : collectDefaultDriverFiles(&version)) {
        const InstalledDriverFile result = installDriverFile(driversFolder, keepExisting, entry);
        if (!result.written.empty())
            installed.push_back(result.written);
        if (!result.kept.empty())
            installed.push_back(result.kept);
    }
}

bool migrateFromVersionGroup(const ProductVersion& version, const std::filesystem::path& driversFolder,
                             bool keepExisting, std::uint64_t settingsDate)
{
    ApplicationContext* context = ApplicationContext::instance();
    bool done = true;
    try {
        std::vector<std::filesystem::path> installed;
        copyDefaultDrivers(version, driversFolder, keepExisting, installed);
        if (context)
            context->loadDriverFiles(installed);
        Settings store;
        Preferences preferences(false);
        if (settingsDate == 1)
            preferences.load(store, std::string(), nullptr);
        migratePreferences(store, preferences, version, std::string());
        migrateDefaultProject(version, std::string());
        migrateCustomSettings(version, std::string());
    } catch (const std::exception&) {
        done = false;
    }
    if (context)
        context->clearLibraries();
    return done;
}

} // namespace kelvora
