// The export and import of the settings file and the carry-over steps shared with the
// migration of older releases.

#include "model/settings/settings_transfer.h"

#include "drivers/file_tool_base.h"
#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "foundation/settings/user_settings.h"
#include "foundation/text/base64.h"
#include "foundation/text/path_utils.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kelvora {

namespace {

QString versionText(const ProductVersion& version)
{
    return QString::fromStdString(version.toString());
}

std::string groupOrSource(const std::string& group, const ProductVersion& source)
{
    return group.empty() ? source.toString() : group;
}

// Removes the temporary group when the import ends, however it ends.
class TemporaryGroup {
public:
    TemporaryGroup(Settings& store, QString name) : m_store(store), m_name(std::move(name)) { clear(); }
    ~TemporaryGroup() { clear(); }
    TemporaryGroup(const TemporaryGroup&) = delete;
    TemporaryGroup& operator=(const TemporaryGroup&) = delete;
    const QString& name() const { return m_name; }

private:
    void clear()
    {
        m_store.qsettings().remove(m_name);
        m_store.sync();
    }

    Settings& m_store;
    QString m_name;
};

bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

std::filesystem::path backupPath(const std::filesystem::path& target)
{
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = target;
        candidate += ".bak" + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
            return candidate;
    }
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("could not write driver file " + toUtf8String(path));
}

void copyKeys(QSettings& from, QSettings& to, const QStringList& keys)
{
    for (const QString& key : keys)
        if (from.contains(key))
            to.setValue(key, from.value(key));
}

} // namespace

const QStringList& exportExcludedNames()
{
    static const QStringList names = {
        QStringLiteral("Debug"),
        QStringLiteral("Settings"),
        QStringLiteral("UserInitSettings"),
        QStringLiteral("SystemInitSettings"),
        QStringLiteral("File Locations"),
        QStringLiteral("Language"),
    };
    return names;
}

std::string migrationGroupName()
{
    return "Pre " + ProductVersion::current().toString() + " Migration";
}

// ---- export ----

bool exportSettingsXml(Settings& store, const std::string& path)
{
    const std::vector<DriverFileEntry> drivers = collectDefaultDriverFiles(nullptr);
    // Written beside the target and moved over it at the end: a failed export never leaves
    // half a file in place of an earlier one.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    if (!writeSettingsDocument(store, &file, versionText(ProductVersion::current()), exportExcludedNames(), drivers)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::set<std::string> collectDefaultCutterNames(const std::string& versionText)
{
    std::set<std::string> names;
    UserSettings defaults(QStringLiteral("Defaults"), versionText);
    for (const QString& key : defaults.allKeys()) {
        if (key.section(u'/', -1) == QStringLiteral("Cutter"))
            names.insert(defaults.value(key).toString().toStdString());
    }
    return names;
}

std::vector<DriverFileEntry> collectDefaultDriverFiles(const ProductVersion* version)
{
    const std::string text = (version ? *version : ProductVersion::current()).toString();
    const std::string folder = UserSettings(QStringLiteral("Preferences"), text)
                                   .value("File Locations/DriversLocation")
                                   .toString()
                                   .toStdString();
    const std::string machine =
        UserSettings(QStringLiteral("Defaults"), text).value("Kelvora Project/Machine").toString().toStdString();
    const std::vector<std::filesystem::path> paths =
        findDefaultDriverPaths(toPath(folder), machine, collectDefaultCutterNames(text), std::string());
    return readDriverFiles(paths, false, std::string());
}

std::vector<std::filesystem::path> findDefaultDriverPaths(const std::filesystem::path& folder,
                                                          const std::string& machineName,
                                                          const std::set<std::string>& cutterNames,
                                                          const std::string& languageSuffix)
{
    Library_Cutter cutters;
    cutters.loadFilesWithSuffix(folder, languageSuffix, {});
    Library_PostProcessor postProcessors;
    postProcessors.loadFiles(folder, {});
    Library_MillingMachine machines(&postProcessors);
    machines.loadFiles(folder, {});

    std::vector<std::filesystem::path> paths;
    if (auto* machine = static_cast<MillingMachine*>(machines.findByName(machineName, false))) {
        if (machine->getPostProcessor() && machine->isPostProcessorFound())
            if (const File_ToolBase* file = postProcessors.fileOfTool(machine->getPostProcessor()))
                paths.push_back(file->getPath());
        if (const File_ToolBase* file = machines.fileOfTool(machine))
            paths.push_back(file->getPath());
    }
    for (const std::string& name : cutterNames)
        if (const ToolBase* cutter = cutters.findByName(name, false))
            if (const File_ToolBase* file = cutters.fileOfTool(cutter))
                paths.push_back(file->getPath());
    return paths;
}

std::vector<DriverFileEntry> readDriverFiles(const std::vector<std::filesystem::path>& paths, bool strip,
                                             const std::string& suffix)
{
    std::vector<DriverFileEntry> entries;
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        std::string name = toUtf8String(path.filename());
        if (strip && name.size() > suffix.size()
            && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            name.erase(name.size() - suffix.size());
        entries.push_back({std::move(name), encodeBase64(bytes)});
    }
    return entries;
}

// ---- installing driver files ----

bool isMachineOrPostProcessorFile(const std::string& name)
{
    return name.find(".mch") != std::string::npos || name.find(".ppr") != std::string::npos;
}

bool isDriverFileName(const std::string& name)
{
    if (!isPlainFileName(name))
        return false;
    const auto endsWith = [&name](std::string_view suffix) {
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    if (endsWith(".ppr") || endsWith(".mch") || endsWith(".ctr"))
        return true;
    const auto at = name.rfind(".ctr.");
    if (at == std::string::npos || at == 0 || at + 5 == name.size())
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at) + 5, name.end(),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

void checkDriverFileNames(const std::vector<DriverFileEntry>& entries)
{
    for (const DriverFileEntry& entry : entries)
        if (!isDriverFileName(entry.name))
            throw std::runtime_error("Not a driver file name: \"" + entry.name + "\"");
}

InstalledDriverFile installDriverFile(const std::filesystem::path& driversFolder, bool keepExisting,
                                      const DriverFileEntry& entry)
{
    const std::string bytes = decodeBase64(entry.content);
    if (bytes.empty())
        return {};
    std::string name = entry.name;
    // Older releases stored cutter files with a language ending: "Ball 6mm.ctr.Deutsch".
    if (const auto at = name.find(".ctr."); name.size() >= 5 && at != std::string::npos)
        name.erase(at + 4);
    if (!isPlainFileName(name))
        return {};
    ensureDirectoryExists(driversFolder);
    const std::filesystem::path target = driversFolder / toPath(name);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
        if (keepExisting && isMachineOrPostProcessorFile(name))
            return {{}, target};
        std::filesystem::rename(target, backupPath(target));
    }
    writeBytes(target, bytes);
    return {target, {}};
}

void installDriverFiles(const std::vector<DriverFileEntry>& entries, const std::filesystem::path& driversFolder,
                        const ProductVersion& source, std::vector<std::filesystem::path>* installed, bool keepExisting,
                        const ConfirmDriverCopy& confirm)
{
    if (!keepExisting && confirm && source < ProductVersion::current())
        keepExisting = !confirm(entries, source);
    for (const DriverFileEntry& entry : entries) {
        const InstalledDriverFile result = installDriverFile(driversFolder, keepExisting, entry);
        if (!installed)
            continue;
        if (!result.written.empty())
            installed->push_back(result.written);
        if (!result.kept.empty())
            installed->push_back(result.kept);
    }
}

void existingDefaultMachineFiles(const std::vector<DriverFileEntry>& entries,
                                 const std::filesystem::path& driversFolder, std::vector<std::string>& out)
{
    for (const DriverFileEntry& entry : entries) {
        std::error_code error;
        if (isMachineOrPostProcessorFile(entry.name) && isPlainFileName(entry.name)
            && std::filesystem::exists(driversFolder / toPath(entry.name), error))
            out.push_back(entry.name);
    }
}

void existingDefaultMachineFiles(const ProductVersion& version, const std::filesystem::path& driversFolder,
                                 std::vector<std::string>& out)
{
    existingDefaultMachineFiles(collectDefaultDriverFiles(&version), driversFolder, out);
}

// ---- import ----

bool importSettingsXml(Settings& store, const std::string& path, const std::string& driversFolder,
                       const ConfirmDriverCopy& confirm, std::string* error)
{
    std::string folder = driversFolder;
    if (folder.empty())
        folder = UserSettings(QStringLiteral("Preferences"))
                     .value("File Locations/DriversLocation")
                     .toString()
                     .toStdString();

    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "The file cannot be opened: " + path;
        return false;
    }
    const TemporaryGroup temporary(store, QString::fromStdString(migrationGroupName()));
    SettingsDocument document;
    SettingsDocumentError documentError;
    if (!readSettingsDocument(store, &file, temporary.name(), document, documentError)) {
        if (error)
            *error = documentError.text();
        return false;
    }
    file.close();
    store.sync();
    const std::string group = temporary.name().toStdString();
    // The preferences reader refuses some values by throwing (a number that is not finite):
    // such a file is refused before any driver file is touched, as is a driver name that
    // would reach outside the drivers folder or is no driver file at all.
    try {
        checkDriverFileNames(document.drivers);
        Preferences probe(false);
        probe.load(store, group, &document.version);
    } catch (const std::exception& refused) {
        if (error)
            *error = refused.what();
        return false;
    }

    std::vector<std::filesystem::path> installed;
    installDriverFiles(document.drivers, toPath(folder), document.version, &installed, false, confirm);

    ApplicationContext* context = ApplicationContext::instance();
    try {
        if (context)
            context->loadDriverFiles(installed);
        Settings preferencesStore;
        Preferences preferences(false);
        migratePreferences(preferencesStore, preferences, document.version, group);
        migrateDefaultProject(document.version, group);
        migrateCustomSettings(document.version, group);
    } catch (const std::exception&) {
        // The values and drivers are in place; a failed carry-over step leaves its
        // defaults, as a first run would.
    }
    if (context)
        context->clearLibraries();
    return true;
}

// ---- carry-over ----

void migratePreferences(Settings& store, Preferences& preferences, const ProductVersion& source,
                        const std::string& group)
{
    preferences.load(store, groupOrSource(group, source), &source);
    if (source < ProductVersion(7, 1)) {
        store.beginGroup(source.toString());
        store.beginGroup("Preferences");
        store.beginGroup("General");
        preferences.loadNcOutput(store);
        store.endGroup();
        store.endGroup();
        store.endGroup();
    }
    preferences.save(store, true);
    store.sync();
}

void migrateDefaultProject(const ProductVersion& source, const std::string& group)
{
    ApplicationContext* context = ApplicationContext::instance();
    if (!context)
        return;
    std::unique_ptr<DefaultProject> holder = context->makeDefaultProject();
    if (!holder)
        return;
    Settings store;
    holder->loadFrom(store, groupOrSource(group, source), source);
    if (source <= ProductVersion(7, 1) && holder->project())
        holder->project()->setSkipBackfaces(true);
    holder->save(store, true);
    store.sync();
}

void migrateCustomSettings(const ProductVersion& source, const std::string& group)
{
    const std::string from = groupOrSource(group, source);
    UserCustomSettings custom;
    if (source < ProductVersion(7, 1)) {
        UserSettings settings(QStringLiteral("Settings"), from);
        copyKeys(settings, custom, {QStringLiteral("NumReducedInitialPaths"), QStringLiteral("NeverStayLow")});
    } else {
        UserSettings settings(QStringLiteral("Custom"), from);
        copyKeys(settings, custom, settings.childKeys());
    }
    custom.sync();
}

} // namespace kelvora
