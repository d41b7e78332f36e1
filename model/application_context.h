#pragma once
// The process-wide owner of what outlives a project: the user preferences and the user
// settings store they live in. There is one context per process, reached through instance().

#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"

#include <memory>

namespace kelvora {

class DefaultProject;
class IContextLoadControl;

class ApplicationContext {
public:
    // Registers itself as the instance and its preferences as the active ones.
    ApplicationContext();
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

    // Null before the context is built and after it is gone.
    static ApplicationContext* instance();

    Preferences& preferences() { return m_preferences; }
    const Preferences& preferences() const { return m_preferences; }
    Settings& settings() { return m_settings; }

    // Reads the running release's preferences. A drivers folder that does not exist is
    // reported, replaced by the default one, and that folder is created.
    void loadPreferences(IContextLoadControl& control);
    // Writes the preferences, folders included, and flushes the store.
    void savePreferences();

    // The holder of the default project; the project file subsystem makes it.
    DefaultProject* defaultProject() const { return m_defaultProject.get(); }
    void setDefaultProject(std::unique_ptr<DefaultProject> holder);
    void destroyDefaultProject();

private:
    Preferences m_preferences;
    Settings m_settings;
    std::unique_ptr<DefaultProject> m_defaultProject;
};

} // namespace kelvora
