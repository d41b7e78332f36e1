#pragma once
// The process-wide owner of what outlives a project: the user preferences, the three driver
// libraries, the user settings store, the default project and the support-tab shapes. There is
// one context per process, reached through instance().

#include "drivers/library_cutter.h"
#include "drivers/library_milling_machine.h"
#include "drivers/library_post_processor.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/settings.h"
#include "model/settings/context_access.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {

struct ApplicationContextSignals;
class DefaultProject;
class GeometryBuilder;
class IContextLoadControl;
class MillingMachine;
enum class LoadResult : int;

// It answers the questions of parts and operations (context_access.h) while it exists.
class ApplicationContext : public ContextAnswers {
public:
    // Registers itself as the instance, its preferences as the active ones and its answers.
    ApplicationContext();
    ~ApplicationContext() override;
    ApplicationContext(const ApplicationContext&) = delete;
    ApplicationContext& operator=(const ApplicationContext&) = delete;

    // Null before the context is built and after it is gone.
    static ApplicationContext* instance();

    // The signals around every load of the driver libraries; connecting needs
    // model/settings/application_context_signals.h.
    ApplicationContextSignals& contextSignals() { return *m_signals; }

    Preferences& preferences() { return m_preferences; }
    const Preferences& preferences() const { return m_preferences; }
    Settings& settings() { return m_settings; }
    Library_Cutter& cutterLibrary() { return m_cutterLibrary; }
    Library_PostProcessor& postProcessorLibrary() { return m_postProcessorLibrary; }
    Library_MillingMachine& machineLibrary() { return m_machineLibrary; }

    // Start-up: imports settingsFile first when one is given, then loads the preferences, the
    // driver libraries and the default project (made by the factory when there is none).
    void initialize(IContextLoadControl& control, const std::string& settingsFile);
    // True when initialize took over a settings file.
    bool settingsImported() const { return m_settingsImported; }
    // Writes the settings file of the user settings; the caller saves everything first
    // (saveAll). False when the file cannot be written.
    bool exportSettings(const std::string& path);
    // The installed interface languages: the two-letter sub-folders of the language folder
    // root, in directory order, then "en" when it is not among them.
    static std::vector<std::string> availableLanguagesIn(const std::filesystem::path& root);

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
    // How new default-project holders are made (the project file subsystem supplies it);
    // initialize and the settings carry-over use it.
    using DefaultProjectFactory = std::function<std::unique_ptr<DefaultProject>()>;
    void setDefaultProjectFactory(DefaultProjectFactory factory) { m_defaultProjectFactory = std::move(factory); }
    // A new holder, or null without a factory.
    std::unique_ptr<DefaultProject> makeDefaultProject() const;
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

    // Support-tab shapes (application_context_shapes.cpp). Scans the preferences' supports
    // folder and loads every shape file into the unit cube under its name; a shape that fails
    // to load is left out, and a name already loaded is kept. False when the folder holds no
    // shape file: the user must then be told to re-install.
    bool loadSupportTabShapes();
    // Refills the map from shape name (file name without extension) to path with the regular
    // files whose name ends in ".stl", case ignored; the first found wins a repeated name. A
    // file-system error ends the scan with what was found. Returns the number of entries.
    int scanSupportTabShapeFiles();
    const std::map<std::string, std::filesystem::path>& supportTabShapeFiles() const { return m_shapeFiles; }
    // The loaded unit shape of that name; null when there is none.
    const GeometryBuilder* cachedGeometry(const std::string& name) const;

private:
    // Destroyed last: listeners stay connected while the default project and libraries go.
    std::unique_ptr<ApplicationContextSignals> m_signals;
    Preferences m_preferences;
    // The machine library refers to the postprocessor library, so it is declared after it.
    Library_Cutter m_cutterLibrary;
    Library_PostProcessor m_postProcessorLibrary;
    Library_MillingMachine m_machineLibrary{&m_postProcessorLibrary};
    Settings m_settings;
    std::vector<std::filesystem::path> m_pendingDriverFiles;
    std::unique_ptr<DefaultProject> m_defaultProject;
    DefaultProjectFactory m_defaultProjectFactory;
    bool m_settingsImported = false;
    std::map<std::string, std::filesystem::path> m_shapeFiles;
    std::map<std::string, std::unique_ptr<GeometryBuilder>> m_shapes;
    // ContextAnswers (application_context_answers.cpp)
    bool answerInchUnits() const override;
    FeedDisplayUnits answerFeedUnits() const override;
    Cutter* answerDefaultCutter(bool flat) override;
    Cutter* answerDefaultCutterOfUnit(bool flat, bool inch) override;
    MillingMachine* answerFirstMillingMachine() override;
    Part* answerTemplatePart() override;
    bool answerSimulationDrawMode() const override;
    const GeometryBuilder* answerTabShape(const std::string& shapeName) const override;
};

} // namespace kelvora
