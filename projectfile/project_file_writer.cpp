// The project section and the order of the whole file.

#include "projectfile/project_file_writer.h"

#include "drivers/milling_machine.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/isettings.h"
#include "model/project/cnc_program_list.h"
#include "model/project/kv_project.h"
#include "model/project/project_settings.h"
#include "projectfile/project_file_names.h"
#include "projectfile/project_section_keys.h"
#include "projectfile/vector_tab_settings_section.h"

#include <algorithm>

namespace kelvora {

ProjectFileWriter::ProjectFileWriter(KvProject& project, ISettings& settings)
{
    m_state.project = &project;
    m_state.settings = &settings;
}

void ProjectFileWriter::writeDefaults()
{
    // The user settings nest groups: every section becomes a group below the version group
    // and "Defaults". Only what a new project takes over is stored.
    ISettings& store = *m_state.settings;
    store.beginGroup(ProductVersion::current().toString());
    store.beginGroup("Defaults");
    store.beginGroup(projectSectionName());
    store.setNotes(m_state.project->notes());
    writeGeometryFiles(true);
    writeVectorFiles(true);
    writeBitmapFiles(true);
    writeProjectFlags();
    store.endGroup();
    store.beginGroup("Globals");
    writeDefaultTabAndDogboneSettings(store);
    store.endGroup();
    if (m_state.project->numberOfParts() > 0)
        writePart(0);
    store.endGroup();
    store.endGroup();
}

bool ProjectFileWriter::write()
{
    const int maxParts = m_state.project->isDefaultProject() ? 1 : m_state.project->numberOfParts();
    KvProject& project = *m_state.project;
    ISettings& store = *m_state.settings;
    store.beginGroup(projectSectionName());
    ProjectKeys keys;
    keys.version = ProductVersion::current().toString();
    writeStoredKeys(store, versionKeys(), keys);
    writeWizardType(project, store);
    store.setNotes(project.notes());
    writeShowNotesOnOpen(project, store);
    writeGeometryFiles(false);
    writeVectorFiles(false);
    writeBitmapFiles(false);
    const Preferences* preferences = activePreferences();
    keys.cadFileUnit = preferences ? preferences->distanceUnitIndex() : 0;
    writeStoredKeys(store, unitKeys(), keys);
    const int parts = std::min(project.numberOfParts(), maxParts);
    keys.parts = parts;
    keys.activePart = project.activePartIndex();
    writeStoredKeys(store, partCountKeys(), keys);
    writeSavedToolpaths(project, store);
    writeProjectFlags();
    writeAlwaysShowFlags();
    for (int i = 0; i < parts; ++i) {
        if (!writePart(i)) {
            store.endGroup();
            return false;
        }
    }
    writeNCFiles();
    store.endGroup();
    return true;
}

void ProjectFileWriter::writeProjectFlags()
{
    writePlacementFlags(*m_state.project, *m_state.settings);
    const MillingMachine* machine = m_state.project->millingMachine();
    ProjectKeys keys;
    keys.machine = machine ? machine->getName() : std::string();
    writeStoredKeys(*m_state.settings, machineKeys(), keys);
}

void ProjectFileWriter::writeAlwaysShowFlags()
{
    kelvora::writeAlwaysShowFlags(*m_state.project, *m_state.settings);
}

void ProjectFileWriter::writeNCFiles()
{
    CNCProgramList& list = m_state.project->ncProgramList();
    if (list.size() < 1)
        return;
    ISettings& store = *m_state.settings;
    store.beginGroup("NCFiles");
    ProjectKeys keys;
    keys.ncFiles = list.size();
    writeStoredKeys(store, ncFileCountKeys(), keys);
    int k = 0;
    for (int i = 0; i < list.size(); ++i) {
        const CNCProgramEntry* entry = list.entry(i);
        if (!entry)
            continue;
        store.setString(ncFileKey(k), entry->path);
        const std::string properties = list.entryText(i);
        if (!properties.empty())
            store.setString(ncFilePropertiesKey(k), properties);
        ++k;
    }
    store.endGroup();
}

} // namespace kelvora
