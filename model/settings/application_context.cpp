#include "model/settings/application_context.h"

#include "foundation/core/product_version.h"
#include "foundation/core/program_state.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/settings/user_settings.h"
#include "foundation/text/path_utils.h"
#include "geometry/geometry_builder.h"
#include "model/settings/application_context_signals.h"
#include "model/settings/context_load_control.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/settings/settings_transfer.h"

#include <QDir>

#include <algorithm>
#include <system_error>
#include <utility>

namespace kelvora {

namespace {
ApplicationContext* g_instance = nullptr;
} // namespace

ApplicationContext::ApplicationContext()
    : m_signals(std::make_unique<ApplicationContextSignals>()), m_preferences(false)
{
    g_instance = this;
    installContextAnswers(this);
    setActivePreferences(&m_preferences);
    setInterfaceLanguage(m_preferences.language());
}

ApplicationContext::~ApplicationContext()
{
    m_defaultProject.reset();
    // Cleared first, so nothing reaches a half-destroyed context.
    if (activePreferences() == &m_preferences)
        setActivePreferences(nullptr);
    if (installedContextAnswers() == this)
        installContextAnswers(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

ApplicationContext* ApplicationContext::instance()
{
    return g_instance;
}

void ApplicationContext::initialize(IContextLoadControl& control, const std::string& settingsFile)
{
    if (!settingsFile.empty()) {
        Settings store;
        m_settingsImported = importSettingsXml(store, settingsFile, std::string(), ConfirmDriverCopy());
    }
    loadPreferences(control);
    loadDriverLibraries(control);
    if (!m_defaultProject)
        m_defaultProject = makeDefaultProject();
    loadDefaultProject(control);
}

bool ApplicationContext::exportSettings(const std::string& path)
{
    return exportSettingsXml(m_settings, path);
}

std::vector<std::string> ApplicationContext::availableLanguagesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> codes;
    const QDir root(QString::fromStdString(toUtf8String(folder)));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (name.size() == 2)
            codes.push_back(name.toStdString());
    if (std::find(codes.begin(), codes.end(), "en") == codes.end())
        codes.push_back("en");
    return codes;
}

std::unique_ptr<DefaultProject> ApplicationContext::makeDefaultProject() const
{
    return m_defaultProjectFactory ? m_defaultProjectFactory() : nullptr;
}

void ApplicationContext::loadPreferences(IContextLoadControl& control)
{
    m_preferences.load(m_settings, std::string(), nullptr);
    // The drivers below read the language as program state, never the preferences.
    setInterfaceLanguage(m_preferences.language());
    std::error_code error;
    if (!std::filesystem::is_directory(m_preferences.driversLocation(), error)) {
        control.driversDirectoryMissing();
        m_preferences.setDriversLocation(defaultDriversLocation());
        ensureDirectoryExists(m_preferences.driversLocation());
    }
}

void ApplicationContext::savePreferences()
{
    m_preferences.save(m_settings, false);
    m_settings.sync();
}

void ApplicationContext::setDefaultProject(std::unique_ptr<DefaultProject> holder)
{
    m_defaultProject = std::move(holder);
}

void ApplicationContext::destroyDefaultProject()
{
    m_defaultProject.reset();
}

void ApplicationContext::loadDefaultProject(IContextLoadControl& control)
{
    if (!m_defaultProject)
        return;
    const int result = m_defaultProject->load(m_settings, nullptr);
    KvProject* project = m_defaultProject->project();
    if (project && (result & DefaultProject::kMachineMissing))
        control.defaultMachineMissing(*project);
    if (project && (result & DefaultProject::kCutterMissing))
        control.defaultCutterMissing(*project);
    if (result & DefaultProject::kExactCutterMissing)
        control.exactDefaultCutterMissing(DefaultProject::kExactCutterMissing);
    m_defaultProject->prepareOperations();
}

void ApplicationContext::saveDefaultProject()
{
    if (m_defaultProject)
        m_defaultProject->save(m_settings, false);
    m_settings.sync();
}

std::vector<DriverFileError> ApplicationContext::saveAll()
{
    std::vector<DriverFileError> failed = saveDriverLibraries();
    m_preferences.save(m_settings, false);
    if (m_defaultProject)
        m_defaultProject->save(m_settings, false);
    m_settings.sync();
    UserSettings user("Settings");
    user.setValue("LastRevisionUsed", buildNumber());
    user.sync();
    return failed;
}

int ApplicationContext::lastRevisionUsed() const
{
    UserSettings user("Settings");
    return user.value("LastRevisionUsed", buildNumber()).toInt();
}

} // namespace kelvora
