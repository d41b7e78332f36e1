#pragma once
// Moving the user's settings between installations and releases: the export of the running
// release's settings with its default driver files into a settings file, the import of such
// a file, the installation of carried driver files, and the carry-over steps (preferences,
// default project, custom values) that the import and the migration of older releases
// share. Everything runs on the GUI thread.

#include "foundation/core/product_version.h"
#include "foundation/settings/settings_document.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kelvora {

class Preferences;
class Settings;

// Asked before driver files of an older release replace existing ones: true lets files of
// the same name be replaced; false keeps the existing machine and postprocessor files.
using ConfirmDriverCopy = std::function<bool(const std::vector<DriverFileEntry>&, const ProductVersion&)>;

// The group and key names an export leaves out at every depth: developer switches, run data
// and window layout, first-run and installer values, this computer's folders, the language.
const QStringList& exportExcludedNames();

// "Pre 8.1 Migration": the top-level group in which an import holds the foreign values while
// it carries them over.
std::string migrationGroupName();

// Writes the settings file: the running release's group of the store (without the excluded
// names) and its default driver files. False when the file cannot be written. Exceptions of
// the driver readers pass through.
bool exportSettingsXml(Settings& store, const std::string& path);

// Reads a settings file and takes it over: preferences (not folders and language), default
// project, "Custom" keys and the driver files (existing ones kept as backups). All or
// nothing: a file that is damaged or not a settings file changes nothing and returns false
// with the reason (and line) in error. An empty driversFolder means the one of the stored
// preferences. The context's libraries are left empty, to be reloaded by the caller.
bool importSettingsXml(Settings& store, const std::string& path, const std::string& driversFolder,
                       const ConfirmDriverCopy& confirm, std::string* error = nullptr);

// The default driver files of the user settings of that release (the running one for null):
// the default machine's postprocessor and machine, then the cutters of the default
// operations in byte order of their names, from that release's drivers folder.
std::vector<DriverFileEntry> collectDefaultDriverFiles(const ProductVersion* version);
// The "Cutter" values at any depth of that release's "Defaults" group, each once.
std::set<std::string> collectDefaultCutterNames(const std::string& versionText);
// Paths of the postprocessor and machine files of the named machine and of the named
// cutters, in that order, found with libraries made for this lookup only. Cutter files are
// those ending in "ctr" + languageSuffix.
std::vector<std::filesystem::path> findDefaultDriverPaths(const std::filesystem::path& folder,
                                                          const std::string& machineName,
                                                          const std::set<std::string>& cutterNames,
                                                          const std::string& languageSuffix);
// The files as entries (missing ones skipped, trailing zero bytes dropped); with strip, the
// suffix is cut off the names that end in it.
std::vector<DriverFileEntry> readDriverFiles(const std::vector<std::filesystem::path>& paths, bool strip,
                                             const std::string& suffix);

struct InstalledDriverFile {
    std::filesystem::path written;
    std::filesystem::path kept;
};
// Writes one entry into the folder. A name like "Ball 6mm.ctr.Deutsch" installs as
// "Ball 6mm.ctr"; a name that is not a plain file name, or content that does not decode,
// installs nothing. An existing file is renamed to "<name>.bak<n>" first (the first free
// n from 1), unless keepExisting holds for a machine or postprocessor file, which is then
// kept. A failed rename throws std::filesystem::filesystem_error.
InstalledDriverFile installDriverFile(const std::filesystem::path& driversFolder, bool keepExisting,
                                      const DriverFileEntry& entry);
// Installs every entry. Entries of an older release first ask confirm (when given and
// keepExisting is false). Appends the written and kept paths to installed when given.
void installDriverFiles(const std::vector<DriverFileEntry>& entries, const std::filesystem::path& driversFolder,
                        const ProductVersion& source, std::vector<std::filesystem::path>* installed, bool keepExisting,
                        const ConfirmDriverCopy& confirm);
bool isMachineOrPostProcessorFile(const std::string& name);
// A name a settings file may carry for a driver file: a plain file name ending in ".ppr",
// ".mch" or ".ctr" (older releases: ".ctr" with a language ending, "Ball 6mm.ctr.Deutsch").
bool isDriverFileName(const std::string& name);
// Throws std::runtime_error naming the first entry whose name isDriverFileName refuses.
void checkDriverFileNames(const std::vector<DriverFileEntry>& entries);
// Names of the machine and postprocessor files among the entries (or among that release's
// default driver files) that already exist in the folder; appended to out.
void existingDefaultMachineFiles(const std::vector<DriverFileEntry>& entries,
                                 const std::filesystem::path& driversFolder, std::vector<std::string>& out);
void existingDefaultMachineFiles(const ProductVersion& version, const std::filesystem::path& driversFolder,
                                 std::vector<std::string>& out);

// The carry-over steps. An empty group means the source release's own version group.
// Reads group/Preferences as source wrote it (NC output values of releases before 7.1 from
// their own "General" group) and writes them as the running release's, folders and
// language untouched. Values out of range are refused as the preference setters refuse them.
void migratePreferences(Settings& store, Preferences& preferences, const ProductVersion& source,
                        const std::string& group);
// Reads group/Defaults through a new default-project holder of the application context and
// writes it as the running release's default project; sources up to 7.1 get SkipBackfaces.
// Does nothing without a context or without a holder factory.
void migrateDefaultProject(const ProductVersion& source, const std::string& group);
// Copies the "Custom" keys of group (for sources before 7.1 "NumReducedInitialPaths" and
// "NeverStayLow" of group/Settings) into the running release's "Custom" group.
void migrateCustomSettings(const ProductVersion& source, const std::string& group);

} // namespace kelvora
