// The application context's part in the driver libraries: loading them in the order their
// links need, reporting what the user must know, and writing changed drivers back.

#include "model/settings/application_context.h"

#include "drivers/file_tool_base.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/settings/user_settings.h"
#include "model/settings/application_context_signals.h"
#include "model/settings/context_load_control.h"

namespace kelvora {

namespace {

void reportUnreadable(Library_ToolBase& library, IContextLoadControl& control)
{
    for (const DriverFileError& error : library.takeLoadErrors())
        control.driverFileUnreadable(error.path, error.message);
}

void append(std::vector<DriverFileError>& to, std::vector<DriverFileError> from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

} // namespace

void ApplicationContext::loadDriverLibraries(IContextLoadControl& control)
{
    // Listeners must let go of their driver pointers before the first loadFiles call, and may look
    // drivers up again once the reloaded signal below has been emitted.
    m_signals->librariesAboutToReload();
    const std::filesystem::path folder = m_preferences.driversLocation();
    // Postprocessors come first because machines link to them; cutters come last because their
    // conversion takes the default machine's postprocessor, which both earlier loads must have
    // supplied.
    m_postProcessorLibrary.loadFiles(folder, m_pendingDriverFiles);
    m_machineLibrary.loadFiles(folder, m_pendingDriverFiles);
    // Null when the configured machine name is not in the library just loaded; the cutters are
    // then converted with a null postprocessor.
    const MillingMachine* defaultMachine = defaultMillingMachine();
    m_cutterLibrary.loadFilesConverting(folder, m_pendingDriverFiles,
                                        defaultMachine ? defaultMachine->getPostProcessor() : nullptr);
    m_signals->librariesReloaded();

    reportUnreadable(m_postProcessorLibrary, control);
    reportUnreadable(m_machineLibrary, control);
    reportUnreadable(m_cutterLibrary, control);

    // The postprocessor default exists before the machine default asks for the first one.
    bool created[3] = {false, false, false};
    // The index ties three things together: libraries[i], created[i] and the argument order of
    // defaultDriversCreated. With an empty postprocessor library alone, i = 1 sets created[1] and
    // the call is (false, true, false).
    Library_ToolBase* const libraries[3] = {&m_cutterLibrary, &m_postProcessorLibrary, &m_machineLibrary};
    for (int i = 0; i < 3; ++i) {
        if (libraries[i]->count() != 0)
            continue;
        libraries[i]->createDefault();
        created[i] = true;
        for (const DriverFileError& error : libraries[i]->saveModified())
            control.driverFileNotWritten(error.path, error.message);
    }
    if (created[0] || created[1] || created[2])
        control.defaultDriversCreated(created[0], created[1], created[2]);
    if (m_cutterLibrary.hasNewerDrivers() || m_postProcessorLibrary.hasNewerDrivers()
        || m_machineLibrary.hasNewerDrivers())
        control.newerDriversFound(m_cutterLibrary, m_postProcessorLibrary, m_machineLibrary);
    if (m_postProcessorLibrary.hasOldLaserPostProcessors())
        control.obsoleteLaserSettingFound(m_postProcessorLibrary);
    // The listed files are used up by one reload; keeping them would feed them into the next one
    // too.
    m_pendingDriverFiles.clear();
}

std::vector<DriverFileError> ApplicationContext::loadDriverFiles(const std::vector<std::filesystem::path>& paths)
{
    std::vector<DriverFileError> errors;
    for (Library_ToolBase* library :
         {static_cast<Library_ToolBase*>(&m_postProcessorLibrary), static_cast<Library_ToolBase*>(&m_machineLibrary),
          static_cast<Library_ToolBase*>(&m_cutterLibrary)}) {
        library->loadListedFiles(paths);
        append(errors, library->takeLoadErrors());
    }
    // The list replaces an earlier one and is held for the next loadDriverLibraries, which passes
    // it to the three libraries along with the drivers folder.
    m_pendingDriverFiles = paths;
    return errors;
}

void ApplicationContext::clearLibraries()
{
    m_postProcessorLibrary.clear();
    m_machineLibrary.clear();
    m_cutterLibrary.clear();
}

std::vector<DriverFileError> ApplicationContext::saveDriverLibraries()
{
    // A failure in one library does not stop the others: the errors are gathered and returned
    // together.
    std::vector<DriverFileError> failed = m_postProcessorLibrary.saveModified();
    append(failed, m_machineLibrary.saveModified());
    append(failed, m_cutterLibrary.saveModified());
    return failed;
}

MillingMachine* ApplicationContext::defaultMillingMachine() const
{
    const std::string name = UserDefaults().value("Kelvora Project/Machine").toString().toStdString();
    // The static_cast relies on the machine library holding nothing but MillingMachine objects; a
    // null from findByName stays null.
    return static_cast<MillingMachine*>(m_machineLibrary.findByName(name, false));
}

} // namespace kelvora
