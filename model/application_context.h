#pragma once
// The process-wide owner of what outlives a project: the user preferences, the three driver
// libraries and the user settings store. There is one context per process, reached through
// instance().

#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"

#include <boost/signals2/signal.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace kelvora {

class DefaultProject;
class IContextLoadControl;
class MillingMachine;

class ApplicationContext {
public:
    // Registers itself as the instance and its preferences as the active ones.
    ApplicationContext();
    ~ApplicationContext();
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

    // Null before the context is built and after it is gone.
    static ApplicationContext* instance();

    // Around every load of the driver libraries; projects drop and re-take their drivers.
    boost::signals2::signal<void()> librariesAboutToReload;
    boost::signals2::signal<void()> librariesReloaded;

    Preferences& preferences() { return m_preferences; }
    const Preferences& preferences() const { return m_preferences; }
    Settings& settings() { return m_settings; }
    Library_Cutter& cutterLibrary() { return m_cutterLibrary; }
    Library_PostProcessor& postProcessorLibrary() { return m_postProcessorLibrary; }
    Library_MillingMachine& machineLibrary() { return m_machineLibrary; }

    // Reads the running release's preferences. A drivers folder that does not exist is
    // reported, replaced by the default one, and that folder is created.
    void loadPreferences(IContextLoadControl& control);
    // Writes the preferences, folders included, and flushes the store.
    void savePreferences();

    // Loads the postprocessors, then the machines (which find their postprocessors by name),
    // then the cutters (older cutter feeds converted by the default machine's postprocessor)
    // from the drivers folder, the pending driver files first. An empty library gets its
    // default driver, written at once. Reports through the control: unreadable files (left
    // out, the rest loads), defaults created, drivers of a newer release, postprocessors
    // with the retired laser setting. Empties the pending list. Adds to what the libraries
    // hold: reloading clears them first.
    void loadDriverLibraries(IContextLoadControl& control);
    // Loads the listed ".ppr", ".mch" and ".ctr" files (extension case ignored) into their
    // libraries, in that order, and keeps the list to be loaded first by the next
    // loadDriverLibraries. Returns the files that could not be read.
    std::vector<DriverFileError> loadDriverFiles(const std::vector<std::filesystem::path>& paths);
    // Empties the postprocessor, machine and cutter libraries.
    void clearLibraries();
    // Writes every changed driver: postprocessors, machines, cutters. Returns the files that
    // could not be written; their drivers stay modified.
    std::vector<DriverFileError> saveDriverLibraries();
    // The machine the user defaults name for new projects ("Kelvora Project/Machine"),
    // looked up by name; null when the library has none of that name.
    MillingMachine* defaultMillingMachine() const;

    // The holder of the default project; the project file subsystem makes it.
    DefaultProject* defaultProject() const { return m_defaultProject.get(); }
    void setDefaultProject(std::unique_ptr<DefaultProject> holder);
    void destroyDefaultProject();
    // Reads the default project from the settings store and reports a missing machine or
    // default cutter, then readies its operations as templates.
    void loadDefaultProject(IContextLoadControl& control);
    // Writes the default project when it changed and flushes the store.
    void saveDefaultProject();
    // At exit: changed drivers, preferences, the default project, then "LastRevisionUsed".
    // Returns the driver files that could not be written.
    std::vector<DriverFileError> saveAll();
    // "Settings"/"LastRevisionUsed", this build's number when absent.
    int lastRevisionUsed() const;

private:
    Preferences m_preferences;
    // The machine library refers to the postprocessor library, so it is declared after it.
    Library_Cutter m_cutterLibrary;
    Library_PostProcessor m_postProcessorLibrary;
    Library_MillingMachine m_machineLibrary{&m_postProcessorLibrary};
    Settings m_settings;
    std::vector<std::filesystem::path> m_pendingDriverFiles;
    std::unique_ptr<DefaultProject> m_defaultProject;
};

} // namespace kelvora
