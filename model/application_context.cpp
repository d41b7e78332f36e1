/*
 * Publishes one context and its preferences process-wide, and withdraws both on destruction.
 * Loading repairs a missing drivers folder in memory, and saving writes the preferences and then
 * syncs the store.
 */
#include "model/application_context.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preference_folders.h"
#include "foundation/text/path_utils.h"
#include "model/context_load_control.h"
#include "projectfile/default_project.h"

#include <system_error>
#include <utility>

namespace kelvora {

namespace {
ApplicationContext* g_instance = nullptr;
} // namespace

ApplicationContext::ApplicationContext()
    : m_preferences(false)
{
    g_instance = this;
    setActivePreferences(&m_preferences);
}

ApplicationContext::~ApplicationContext()
{
    // Released while instance() and the active preferences still answer; left to member
    // destruction, it would go after both were cleared.
    m_defaultProject.reset();
    // Cleared first, so nothing reaches a half-destroyed context.
    if (activePreferences() == &m_preferences)
        setActivePreferences(nullptr);
    // A context constructed later has replaced this pointer and stays registered.
    if (g_instance == this)
        g_instance = nullptr;
}

ApplicationContext* ApplicationContext::instance()
{
    return g_instance;
}

void ApplicationContext::loadPreferences(IContextLoadControl& control)
{
    m_preferences.load(m_settings, std::string(), nullptr);
    std::error_code error;
    // With the error code overload a failed query throws nothing and counts as a missing folder.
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

} // namespace kelvora
