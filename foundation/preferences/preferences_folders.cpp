// The folder preferences, their repairs, the folder histories and the language-dependent
// file paths.

#include "foundation/preferences/preference_folders.h"
#include "foundation/preferences/preferences.h"

#include "foundation/platform/data_folders.h"
#include "foundation/text/path_utils.h"
#include "foundation/text/path_utils_qt.h"

#include <QDir>
#include <QFileInfo>

#include <system_error>

namespace kelvora {

namespace {

// Supplies the default folders, replaces folder preferences that cannot be used here with those
// defaults, keeps the folder histories in step with the preferences and builds the paths of the
// language files. Folders are held as std::filesystem::path but cross the Qt interfaces as
// QString, so the helpers at the top convert in both directions through UTF-8. The setters of the
// data and NC folders update the member, its history and the modified mark together. Loading
// repairs relative paths first, then missing subfolders, and fills the histories last, because
// each step works on the members the one before has settled.
QString toQString(const std::filesystem::path& path)
{
    return QString::fromStdString(toUtf8String(path));
}

std::filesystem::path fromQString(const QString& text)
{
    return toPath(text.toStdString());
}

std::filesystem::path documentsFolder()
{
    return fromQString(documentsLocation());
}

std::filesystem::path sharedDataPath()
{
    return fromQString(dataLocation());
}

// A folder that cannot be asked about counts as missing.
bool pathExists(const std::filesystem::path& path)
{
    // This overload reports a failed query through the error code instead of throwing, so an
    // unreadable drive cannot abort the loading of the preferences.
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

std::filesystem::path defaultSupportsLocation()
{
    return sharedDataPath() / "Supports";
}

std::filesystem::path defaultWizardsLocation()
{
    return sharedDataPath() / customWizardsFolderName().toStdString();
}

std::filesystem::path defaultScriptsLocation()
{
    return sharedDataPath() / "Scripts";
}

} // namespace

// ---- fixed folders and language files ----

std::filesystem::path samplesLocation()
{
    return sharedDataPath() / "Samples";
}

std::filesystem::path defaultDriversLocation()
{
    return sharedDataPath() / "Drivers";
}

// The name is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QString& customWizardsFolderName()
{
    static const QString name = QStringLiteral("CustomWizards");
    return name;
}

std::filesystem::path languageRootFolder()
{
    return platform::installedDataDir() / "Language";
}

QString languageFolder(const QString& code)
{
    return QDir::toNativeSeparators(toQString(languageRootFolder()) + '/' + code);
}

// The code appears twice, as the folder and inside the file name: "de" with ".qch" gives a file in
// folder "de" whose name ends in "_de.qch". The separators are converted again because a forward
// slash is added after the folder.
QString languageFile(const QString& code, const QString& suffix)
{
    return QDir::toNativeSeparators(languageFolder(code) + "/Kelvora_" + code + suffix);
}

// ---- folder preferences ----

void Preferences::initFolderHistories()
{
    // Each assignment replaces the whole history, so this has to run before entries are added, not
    // after.
    const QString documents = toNativeAbsolutePath(documentsLocation());
    m_generalHistory = FolderHistory(documents);
    m_dataHistory = FolderHistory(documents);
    m_ncHistory = FolderHistory(documents);
    m_scriptsHistory = FolderHistory(toNativeAbsolutePath(toQString(defaultScriptsLocation())));
}

void Preferences::setDefaultLocations()
{
    m_dataLocation = documentsFolder();
    m_driversLocation = defaultDriversLocation();
    m_ncFileLocation = documentsFolder();
    resetSubfolderLocations();
}

void Preferences::setDataLocation(const std::filesystem::path& path)
{
    // An unchanged folder returns early, so setting the same path again neither adds to the
    // history nor marks the preferences as modified.
    if (path == m_dataLocation)
        return;
    m_dataLocation = path;
    m_dataHistory.add(path);
    markModified();
}

void Preferences::setNcFileLocation(const std::filesystem::path& path)
{
    if (path == m_ncFileLocation)
        return;
    m_ncFileLocation = path;
    m_ncHistory.add(path);
    markModified();
}

void Preferences::setDriversLocation(const std::filesystem::path& path)
{
    change(m_driversLocation, path);
}

// Overwrites the three folders whatever they held, unlike repairSubfolderLocations, which replaces
// them one by one and only when missing.
void Preferences::resetSubfolderLocations()
{
    change(m_supportsLocation, defaultSupportsLocation());
    change(m_wizardsLocation, defaultWizardsLocation());
    change(m_scriptsLocation, defaultScriptsLocation());
}

void Preferences::repairSubfolderLocations()
{
    // An existing path is kept even when it names a file.
    if (!pathExists(m_supportsLocation))
        change(m_supportsLocation, defaultSupportsLocation());
    if (!pathExists(m_wizardsLocation))
        change(m_wizardsLocation, defaultWizardsLocation());
    if (!pathExists(m_scriptsLocation))
        change(m_scriptsLocation, defaultScriptsLocation());
}

// Settings written on Windows hold drive letters, backslashes and UNC names. Here they would
// be relative paths, resolved against whatever folder the program was started in.
void Preferences::repairForeignFolderLocations()
{
    const auto repair = [this](std::filesystem::path& member, const std::filesystem::path& fallback) {
        // An empty path is not absolute either, so it gets the fallback too.
        if (!member.is_absolute())
            change(member, fallback);
    };
    repair(m_dataLocation, documentsFolder());
    repair(m_driversLocation, defaultDriversLocation());
    repair(m_ncFileLocation, documentsFolder());
    repair(m_supportsLocation, defaultSupportsLocation());
    repair(m_wizardsLocation, defaultWizardsLocation());
    repair(m_scriptsLocation, defaultScriptsLocation());
}

// ---- folder histories ----

void Preferences::applyFolderHistoriesAfterLoad(const QString& lastDataLocation)
{
    // Unlike the NC and scripts folders below, the data folder is only added to its history;
    // m_dataLocation itself is not read back from it.
    m_dataHistory.add(m_dataLocation);
    if (m_rememberLastDirectory)
        m_dataHistory.add(lastDataLocation);
    // While NC files share the data folder, the stored NC folder stays out of the history, and
    // m_ncFileLocation below is taken from the entries already there.
    if (!m_useDataDirForNc)
        m_ncHistory.add(m_ncFileLocation);
    m_scriptsHistory.add(m_scriptsLocation);
    // A folder that is gone falls back to one used before, finally to the first entry.
    m_ncFileLocation = fromQString(m_ncHistory.current());
    m_scriptsLocation = fromQString(m_scriptsHistory.current());
}

// The choice is made at each call, so a reference kept across a change of m_useDataDirForNc still
// points to the former history.
FolderHistory& Preferences::ncFolderHistory()
{
    return m_useDataDirForNc ? m_dataHistory : m_ncHistory;
}

void Preferences::addDataFolder(const QString& path)
{
    m_dataHistory.add(path);
}

void Preferences::addDataFolder(const std::filesystem::path& path)
{
    m_dataHistory.add(path);
}

QString Preferences::currentDataFolder()
{
    return m_dataHistory.current();
}

QString Preferences::currentNcFolder()
{
    return m_ncHistory.current();
}

QString Preferences::currentScriptsFolder()
{
    return m_scriptsHistory.current();
}

// ---- language files ----

QString Preferences::localizedFile(const QString& suffix) const
{
    const QString english = languageFile(QString::fromStdString(defaultLanguage()), suffix);
    if (storedLanguage() == QString::fromStdString(defaultLanguage()))
        return english;
    const QString localized = languageFile(QString::fromStdString(m_language), suffix);
    // A language without its own file for this suffix gets the English one, whose existence is not
    // checked.
    return QFileInfo::exists(localized) ? localized : english;
}

QString Preferences::helpFile() const
{
    return localizedFile(".qch");
}

QString Preferences::helpCollectionFile() const
{
    return localizedFile(".qhc");
}

} // namespace kelvora
