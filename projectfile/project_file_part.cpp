// The part sections: the part's keys, placement, segments and support tabs, then its
// operations, default operations and views.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "foundation/settings/isettings.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "projectfile/group_scope.h"
#include "projectfile/part_section.h"
#include "projectfile/project_file_names.h"
#include "projectfile/project_section_keys.h"

namespace kelvora {

namespace {

// The order in which default operations are written and read.
constexpr int kDefaultOperationOrder[] = {OperationBase::kGeometry, OperationBase::kVector, OperationBase::kBitmap};

// Either key is enough. A section holding only OperationType still goes to readOperation, which
// calls it corrupt for want of a cutter name unless the default project is being read.
bool holdsOperationSection(ISettings& store, const std::string& section)
{
    GroupScope scope(store, section);
    return store.contains("OperationType") || store.contains("Cutter");
}

} // namespace

bool ProjectFileWriter::writePart(int partIndex)
{
    const Part* part = m_state.project->part(partIndex);
    if (!part)
        return false;
    PartWriteHooks hooks;
    hooks.writeOperation = [this, partIndex](const Part& p, int i) {
        return writeOperation(*p.operation(i), partIndex, operationSectionName(partIndex, i));
    };
    hooks.writeDefaultOperations = [this, partIndex](const Part& p) { return writeDefaultOperations(p, partIndex); };
    hooks.views.defaultProject = m_state.project->isDefaultProject();
    hooks.views.savedToolpaths = m_state.project->hasSavedToolpaths();
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function.
    return kelvora::writePart(*m_state.settings, *part, partIndex, hooks);
}

// A default operation is stored only for a kind the part has no operation of. A part with geometry
// operations alone gets just its vector and bitmap defaults, as far as it holds them.
bool ProjectFileWriter::writeDefaultOperations(const Part& part, int partIndex)
{
    for (int type : kDefaultOperationOrder) {
        const OperationBase* operation = part.defaultOperation(type);
        if (!operation || part.countOperations(type) > 0)
            continue;
        if (!writeOperation(*operation, 0, defaultOperationSectionName(partIndex, type, false)))
            return false;
    }
    return true;
}

int ProjectFileReader::readPart(IProgress& progress, int partIndex)
{
    KvProject& project = *m_state.project;
    ISettings& store = *m_state.settings;
    SectionReadState& state = m_state.sections;
    state.defaultProject = project.isDefaultProject();
    int result = 0;
    // Older files named the machine in the part sections.
    if (state.before7_0 || (state.fileVersion == ProductVersion(7, 0) && m_state.machineName.empty())) {
        GroupScope section(store, partSectionName(partIndex));
        // Without this check a part that names no machine would make readMachine put the fallback
        // in place of a machine found earlier. Before 7.0 each part is asked, so differing names
        // are reported; in 7.0 the first name found ends the search.
        if (store.contains(projectKey(machineKeys(), &ProjectKeys::machine)))
            result |= readMachine();
    }

    PartReadHooks hooks;
    hooks.readOperation = [&](Part& part, int i) {
        return readOperation(progress, part, i, operationSectionName(partIndex, i));
    };
    hooks.readDefaultOperations = [&](Part& part) { return readDefaultOperations(progress, part, partIndex); };
    hooks.afterOperations = [this](Part& part) { addSmoothContourOperations(part); };
    hooks.readView = [&](Part& part, int view) {
        return readView(store, state, part, partIndex, view, project.hasSavedToolpaths());
    };
    const int bits = kelvora::readPart(store, state, project, partIndex, defaultBallCutter(), hooks);
    // Kept across parts: one part without the value is enough for
    // convertSingleFileProfilingSelections, which runs after the last part.
    m_state.partWithoutVectorRotationZ = m_state.partWithoutVectorRotationZ || state.vectorRotationZAbsent;
    if (bits == ProjectLoadResult::kCorrupt)
        return bits;
    return result | bits;
}

int ProjectFileReader::readDefaultOperations(IProgress& progress, Part& part, int partIndex)
{
    int result = 0;
    // Geometry has to come first. A bitmap operation without a spindle speed takes the default
    // geometry operation's, and in the default project that is this part's own, read just before.
    for (int type : kDefaultOperationOrder) {
        if (part.countOperations(type) > 0)
            continue;
        const std::string section = defaultOperationSectionName(partIndex, type, m_state.sections.before7_0);
        // A section the store lacks (settings written by hand with the first operation only)
        // would read as a geometry operation with every default and overwrite the part's own
        // default geometry operation: the part keeps its default operation of the kind.
        if (!holdsOperationSection(*m_state.settings, section))
            continue;
        // readOperation sees from the section name that it must fill the part's default operation
        // instead of adding one. Index 0 lets the default project leave out the cutter name.
        const int bits = readOperation(progress, part, 0, section);
        if (bits == ProjectLoadResult::kCorrupt)
            return bits;
        result |= bits;
    }
    return result;
}

// Gives each operation queued in smoothContourOperations a hidden companion that follows the
// contour only. The settings after copyFrom are the points in which the companion departs from its
// source; a meandering direction becomes conventional.
void ProjectFileReader::addSmoothContourOperations(Part& part)
{
    for (Operation* source : m_state.sections.smoothContourOperations) {
        Operation* companion = part.addGeometryOperation(source->cutter());
        if (!companion)
            continue;
        companion->copyFrom(*source);
        std::string name = source->name();
        part.makeUniqueName(name);
        companion->setName(name);
        companion->setToolpathStepsizeDistance(source->toolpathStepsize(), source->toolpathDistance(), 3);
        if (companion->operationDirection() == CuttingDirection::Meander)
            companion->setOperationDirection(CuttingDirection::Conventional);
        part.showOperationDrawings(false, -1, companion);
        companion->setStrategy(ContourOnly);
    }
    // The queue is shared by all parts, so leaving it filled would add this part's companions to
    // the next part as well.
    m_state.sections.smoothContourOperations.clear();
}

} // namespace kelvora
