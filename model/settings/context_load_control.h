#pragma once
// How the application context tells the user interface what it found and repaired while it
// loaded the preferences, the driver libraries and the default project at start-up. The
// user interface implements it; the context calls it on the GUI thread.

#include <filesystem>
#include <string>

namespace kelvora {

class KvProject;
class Library_Cutter;
class Library_MillingMachine;
class Library_PostProcessor;

class IContextLoadControl {
public:
    virtual ~IContextLoadControl() = default;

    // The drivers folder of the preferences did not exist; the default one is used instead.
    virtual void driversDirectoryMissing() = 0;

    // The driver notifications have empty bodies: a control overrides what it shows.

    // Empty libraries got a default driver, which was written at once.
    virtual void defaultDriversCreated(bool /*cutter*/, bool /*postProcessor*/, bool /*machine*/) {}
    // Some library holds drivers written by a newer release. The control may call
    // markNewerDriversModified on each library to have them written as current drivers.
    virtual void newerDriversFound(Library_Cutter& /*cutters*/, Library_PostProcessor& /*postProcessors*/,
                                   Library_MillingMachine& /*machines*/)
    {
    }
    // Postprocessors carry the retired "spindle off for rapid moves" setting; the control may
    // call markOldLaserPostProcessorsModified to have them rewritten without it.
    virtual void obsoleteLaserSettingFound(Library_PostProcessor& /*postProcessors*/) {}
    // A driver file could not be read; it was left out and the rest of its library loaded.
    virtual void driverFileUnreadable(const std::filesystem::path& /*path*/, const std::string& /*message*/) {}
    // A default driver's file could not be written; the driver stays modified.
    virtual void driverFileNotWritten(const std::filesystem::path& /*path*/, const std::string& /*message*/) {}

    // The default project's machine (or a default cutter) was not found in the library.
    virtual void defaultMachineMissing(KvProject& /*defaultProject*/) {}
    virtual void defaultCutterMissing(KvProject& /*defaultProject*/) {}
    // Only a similar default cutter was found; the argument is the load's result bit.
    virtual void exactDefaultCutterMissing(int /*resultBit*/) {}
};

} // namespace kelvora
