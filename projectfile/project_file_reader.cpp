// The project section, the machine, the NC file list and the order of the whole read.

#include "projectfile/project_file_reader.h"

#include "drivers/library_milling_machine.h"
#include "drivers/milling_machine.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/isettings.h"
#include "model/settings/application_context.h"
#include "model/project/cnc_program_list.h"
#include "model/settings/default_project.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/project/project_settings.h"
#include "model/vector/vector_operation.h"
#include "projectfile/group_scope.h"
#include "projectfile/project_file_names.h"
#include "projectfile/project_load_control.h"
#include "projectfile/project_section_keys.h"
#include "projectfile/stored_counts.h"
#include "projectfile/vector_tab_settings_section.h"

#include <algorithm>

namespace kelvora {

namespace {

// Clears the project's upload interface however the read ends.
class CadIOControllerScope {
public:
    // Without a load control the project gets a null controller.
    CadIOControllerScope(KvProject& project, IProjectLoadControl* control) : m_project(project)
    {
        m_project.setCadIOController(control ? control->cadIOController() : nullptr);
    }
    ~CadIOControllerScope() { m_project.setCadIOController(nullptr); }
    // A copy would clear the controller in its own destructor while the read still needs it.
    CadIOControllerScope(const CadIOControllerScope&) = delete;
    CadIOControllerScope& operator=(const CadIOControllerScope&) = delete;

private:
    KvProject& m_project;
};

} // namespace

// Keeps plain pointers, so the project and the settings must outlive the reader. The load control
// may be null; a unit difference is then reported instead of asked about.
ProjectFileReader::ProjectFileReader(KvProject& project, ISettings& settings, IProjectLoadControl* loadControl)
{
    m_state.project = &project;
    m_state.settings = &settings;
    m_state.loadControl = loadControl;
}

// The default project consists of one part; -1 sets no limit for other projects.
int ProjectFileReader::read(IProgress& progress)
{
    return readProject(progress, m_state.project->isDefaultProject() ? 1 : -1);
}

// Reads the single template part from a defaults group. The version comes from the caller, or is
// the current one when null, and also names the group if none is given; no version key is read
// here.
int ProjectFileReader::readDefaults(IProgress& progress, const std::string& group, ProductVersion* version)
{
    const ProductVersion source = version ? *version : ProductVersion::current();
    m_state.setFileVersion(source);
    m_state.project->setFileVersion(source);
    ISettings& store = *m_state.settings;
    GroupScope versionGroup(store, group.empty() ? source.toString() : group);
    GroupScope defaults(store, "Defaults");
    int result = 0;
    {
        GroupScope section(store, projectSectionName());
        std::vector<std::string> notes;
        store.getNotes(notes);
        m_state.project->setNotes(notes);
        readGeometryFiles(progress, true);
        readBitmapFiles(progress, true);
        readVectorFiles(progress, true);
        result |= readProjectFlags();
    }
    {
        GroupScope globals(store, "Globals");
        readDefaultTabAndDogboneSettings(store);
    }
    m_state.project->removeAllParts();
    const int bits = readPart(progress, 0);
    // The mask finds the corrupt code even when report bits are set beside it. The bare code is
    // returned, so reports gathered so far are dropped.
    if ((bits & ProjectLoadResult::kErrorMask) == ProjectLoadResult::kCorrupt)
        return ProjectLoadResult::kCorrupt;
    return result | bits;
}

// Control runs from version and unit checks through the files to the parts, and then to the steps
// that need all parts present. A negative maxParts means no limit.
int ProjectFileReader::readProject(IProgress& progress, int maxParts)
{
    KvProject& project = *m_state.project;
    ISettings& store = *m_state.settings;
    GroupScope section(store, projectSectionName());

    ProductVersion version;
    if (!version.parse(store.getRequiredString(projectKey(versionKeys(), &ProjectKeys::version))))
        return ProjectLoadResult::kCorrupt;
    m_state.fileVersion = version;
    project.setFileVersion(version);
    if (version < ProductVersion(2, 0))
        return ProjectLoadResult::kCorrupt;
    int result = 0;
    // The newer test comes first, so a version beyond the current one is read with a warning and
    // never put to isKnown, which would decide between readable and corrupt.
    if (version > ProductVersion::current())
        result |= ProjectLoadResult::kNewerVersion;
    else if (!version.isKnown())
        return ProjectLoadResult::kCorrupt;
    m_state.setFileVersion(version);

    // Lives until the function ends, so each return below clears the controller too.
    CadIOControllerScope upload(project, m_state.loadControl);
    readWizardType(project, store);
    std::vector<std::string> notes;
    store.getNotes(notes);
    project.setNotes(notes);
    readShowNotesOnOpen(project, store);

    const int unit = checkUnit();
    // Cancelling here comes before files are loaded or parts removed. The version, wizard type and
    // notes of the project have already been replaced.
    if (unit == ProjectLoadResult::kCancelled)
        return unit;
    result |= unit;

    // Must precede the parts: it records the machine name against which the part sections of older
    // files are compared.
    result |= readProjectFlags();
    readAlwaysShowFlags();
    readGeometryFiles(progress, false);
    readBitmapFiles(progress, false);
    readVectorFiles(progress, false);
    askForMissingProjectData(progress);
    readSavedToolpaths(project, store, m_state.olderThan7_0);

    project.removeAllParts();
    ProjectKeys keys;
    readStoredKeys(store, partCountKeys(), keys, ProjectKeys());
    // If this gives 4, a maxParts of 1 leaves one part and -1 leaves four.
    int parts = boundedBySections(store, keys.parts);
    if (maxParts >= 0)
        parts = std::min(parts, maxParts);
    for (int i = 0; i < parts; ++i) {
        const int bits = readPart(progress, i);
        if ((bits & ProjectLoadResult::kErrorMask) == ProjectLoadResult::kCorrupt)
            return ProjectLoadResult::kCorrupt;
        // Boxes and strategy helpers (round grids, border alignment) as a calculation needs them.
        project.part(project.numberOfParts() - 1)->prepareForCalculation();
        result |= bits;
    }
    // Waits for the last part because both conditions it tests are gathered over the whole
    // project.
    convertSingleFileProfilingSelections();

    // With three parts, a stored index of 3 or -1 activates part 0.
    const int active = keys.activePart;
    if (project.numberOfParts() > 0)
        project.setActivePartIndex(active >= 0 && active < project.numberOfParts() ? active : 0);
    // A chain may name an operation in a later part, so links are only set once every part exists.
    if (!resolveChains())
        result |= ProjectLoadResult::kChainRepaired;
    readNCFiles();
    return result;
}

int ProjectFileReader::checkUnit()
{
    Preferences* preferences = activePreferences();
    ProjectKeys keys;
    readStoredKeys(*m_state.settings, unitKeys(), keys, ProjectKeys());
    const int fileUnit = keys.cadFileUnit;
    const int unit = preferences ? preferences->distanceUnitIndex() : 0;
    // Only whether each unit is 1 counts; two units that are both something else agree.
    if ((unit == 1) == (fileUnit == 1))
        return 0;
    if (!m_state.loadControl)
        return ProjectLoadResult::kUnitDiffers;
    switch (m_state.loadControl->promptChangeUnitSetting()) {
    case ChangeUnitSettingResult::Change:
        // With preference 0 and file unit 1 this passes true; with 1 and 0 it passes false.
        if (preferences)
            preferences->setDistanceUnit(unit == 0);
        if (ApplicationContext* context = ApplicationContext::instance())
            if (DefaultProject* defaults = context->defaultProject())
                defaults->onDistanceUnitChanged();
        return 0;
    case ChangeUnitSettingResult::Cancel: return ProjectLoadResult::kCancelled;
    // Any other answer keeps the preference and loads the file without reporting the difference.
    default: return 0;
    }
}

int ProjectFileReader::readProjectFlags()
{
    readPlacementFlags(*m_state.project, *m_state.settings);
    return readMachine();
}

// May run several times in one read, for the project section and then for part sections. An empty
// name takes the fallback silently, an unknown one takes it with a report.
int ProjectFileReader::readMachine()
{
    KvProject& project = *m_state.project;
    ProjectKeys keys;
    readStoredKeys(*m_state.settings, machineKeys(), keys, ProjectKeys());
    const std::string& name = keys.machine;
    ApplicationContext* context = ApplicationContext::instance();
    int result = 0;
    if (!name.empty()) {
        // The first name wins: after "A", a section naming "B" is reported and the project's
        // machine stays as it is.
        if (!m_state.machineName.empty() && m_state.machineName != name)
            return ProjectLoadResult::kSeveralMachines;
        MillingMachine* machine = nullptr;
        // A recorded name shows that this read has already chosen the project's machine, so it is
        // reused. If that was the fallback for a missing machine, the loss is not reported again.
        if (project.millingMachine() && !m_state.machineName.empty())
            machine = project.millingMachine();
        else if (context)
            machine = dynamic_cast<MillingMachine*>(context->machineLibrary().findByName(name, false));
        m_state.machineName = name;
        if (machine) {
            project.setMillingMachine(machine);
            return 0;
        }
        project.setMissingMachineName(name);
        result = ProjectLoadResult::kMachineMissing;
    }
    MillingMachine* fallback = nullptr;
    if (context) {
        DefaultProject* defaults = context->defaultProject();
        // The default project cannot serve as its own source, so it goes on to the library's first
        // machine. The result may still be null.
        if (defaults && defaults->project() && defaults->project() != &project)
            fallback = defaults->project()->millingMachine();
        if (!fallback)
            fallback = dynamic_cast<MillingMachine*>(context->machineLibrary().first());
    }
    project.setMillingMachine(fallback);
    return result;
}

void ProjectFileReader::readAlwaysShowFlags()
{
    kelvora::readAlwaysShowFlags(*m_state.project, *m_state.settings);
}

void ProjectFileReader::readNCFiles()
{
    ISettings& store = *m_state.settings;
    GroupScope section(store, "NCFiles");
    ProjectKeys keys;
    readStoredKeys(store, ncFileCountKeys(), keys, ProjectKeys());
    const int count = boundedByKeys(store, keys.ncFiles);
    for (int i = 0; i < count; ++i) {
        const std::string path = store.getString(ncFileKey(i), std::string(), true);
        const std::string properties = store.getString(ncFilePropertiesKey(i), std::string(), true);
        // Empty slots are skipped, so list positions can differ from i. The properties therefore
        // go to the index that addNCProgram returned, and are dropped if it is negative.
        if (path.empty())
            continue;
        const int index = m_state.project->addNCProgram(path, nullptr, nullptr, 0, 0, false);
        if (index >= 0 && !properties.empty())
            m_state.project->ncProgramList().setEntryFromText(index, properties);
    }
}

// Replaces the explicit curve lists with the select-all mode. Operations without profiling curves
// are left alone, so none starts profiling through the conversion.
void ProjectFileReader::convertSingleFileProfilingSelections()
{
    // Older single-file projects selected every curve of their one vector file for profiling.
    if (!m_state.partWithoutVectorRotationZ || m_state.olderVectorFilesLoaded != 1)
        return;
    for (int p = 0; p < m_state.project->numberOfParts(); ++p) {
        Part& part = *m_state.project->part(p);
        for (OperationBase* operation : part.allOperations())
            if (auto* vector = dynamic_cast<VectorOperation*>(operation); vector && vector->profilingCurveCount() > 0)
                vector->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
        part.updateBoundings(true);
    }
}

// First sets the links noted by readOperation, then cuts loops. Returns false if a link was
// refused or cut; a link whose part or operation is not found is dropped without affecting the
// result.
bool ProjectFileReader::resolveChains()
{
    bool intact = true;
    for (const ProjectFileState::PendingChain& pending : m_state.pendingChains) {
        const Part* part = m_state.project->partByName(pending.partName);
        OperationBase* next = part ? part->operationByName(pending.operationName) : nullptr;
        if (next && !pending.operation->setChainedOperation(next))
            intact = false;
    }
    m_state.pendingChains.clear();
    const std::vector<OperationBase*> operations = m_state.project->allOperations();
    for (OperationBase* start : operations) {
        // Every operation is the target of one link at most, so a walk meets start or ends;
        // the bound only guards against a broken invariant.
        std::size_t steps = 0;
        for (OperationBase* s = start->chainedOperation(); s && steps <= operations.size();
             s = s->chainedOperation(), ++steps) {
            // Cuts the link that closes the loop: for A to B to C to A, the walk from A stops at C
            // and leaves A to B to C. An operation chained to itself is caught at the first step.
            if (s->chainedOperation() == start) {
                s->setChainedOperation(nullptr);
                intact = false;
                break;
            }
        }
    }
    return intact;
}

} // namespace kelvora
