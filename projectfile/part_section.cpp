#include "projectfile/part_section.h"

#include "drivers/milling_machine.h"
#include "foundation/settings/isettings.h"
#include "model/bitmap_settings.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "projectfile/bitmap_settings_section.h"
#include "projectfile/placement_section.h"
#include "projectfile/section_read_state.h"
#include "projectfile/segment_section.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <limits>

namespace kelvora {

namespace {

constexpr int kFatal = 5;
constexpr int kLevelCount = 5;
constexpr int kDefaultLevel = 2;

void writeSimulation(ISettings& settings, const Part& part)
{
    settings.setInt("SimulationResolution", part.simulationResolution());
    settings.setBool("CheckSimulationForRemoved", part.simulationCheckForRemoved());
    settings.setBool("UseSimulationDefaultToleranceForRemoved", part.simulationUseDefaultToleranceForRemoved());
    settings.setDouble("SimulationToleranceForRemoved", part.simulationToleranceForRemoved());
    settings.setBool("CheckSimulationForRest", part.simulationCheckForRest());
    settings.setBool("UseSimulationDefaultToleranceForRest", part.simulationUseDefaultToleranceForRest());
    settings.setDouble("SimulationToleranceForRest", part.simulationToleranceForRest());
}

void readSimulation(ISettings& settings, const SectionReadState& state, Part& part)
{
    const int resolution = state.before7_1
        ? simulationResolutionOfLevel(part, settings.getInt("SimulationDetailLevel", kDefaultLevel))
        : settings.getInt("SimulationResolution", part.defaultSimulationResolution());
    part.setSimulationResolution(resolution);
    const double tolerance = part.defaultSimulationTolerance();
    const bool checkRemoved = settings.getBool("CheckSimulationForRemoved", false);
    const bool defaultRemoved = settings.getBool("UseSimulationDefaultToleranceForRemoved", true);
    part.setSimulationCheckForRemoved(checkRemoved, defaultRemoved,
                                      settings.getDouble("SimulationToleranceForRemoved", tolerance));
    const bool checkRest = settings.getBool("CheckSimulationForRest", false);
    const bool defaultRest = settings.getBool("UseSimulationDefaultToleranceForRest", true);
    part.setSimulationCheckForRest(checkRest, defaultRest, settings.getDouble("SimulationToleranceForRest", tolerance));
}

// Rotary options, dropped with a report bit where the project's machine lacks the axis.
int readRotaryOptions(ISettings& settings, const SectionReadState& state, Part& part)
{
    bool rotation = false;
    bool tilt = false;
    if (state.before7_0) {
        const int type = settings.getInt("OperationsType", 0);
        rotation = type == 1 || type == 2;
        tilt = type == 2 || type == 3;
    } else {
        rotation = settings.getBool("UseRotationAxis", false);
        tilt = settings.getBool("UseTiltOption", false);
    }
    int result = 0;
    const MillingMachine* machine = part.project() ? part.project()->millingMachine() : nullptr;
    if (rotation && !(machine && machine->getHasRotationAxis())) {
        rotation = false;
        result |= report::NoRotationAxis;
    }
    if (tilt && !(machine && machine->getHas5thAxis())) {
        tilt = false;
        result |= report::NoFifthAxis;
    }
    part.setUseRotationAxis(rotation, true);
    part.setUseTiltOption(tilt);
    return result;
}

} // namespace

int simulationResolutionOfLevel(const Part& part, int level)
{
    return Part::presetValue(std::clamp(level, 0, kLevelCount - 1), part.simulationPresetKind());
}

void writePartSection(ISettings& settings, const Part& part, int partIndex)
{
    const std::string section = partSectionName(partIndex);
    const KvProject* project = part.project();
    const bool dataMissing = project && project->isProjectDataMissing();
    settings.beginGroup(section);
    settings.setString("Name", part.name());
    settings.setBool("UseRotationAxis", part.useRotationAxisFlag());
    settings.setBool("UseTiltOption", part.useTiltOptionFlag());
    if (project && (project->isGeometryDataPresent() || dataMissing))
        writeGeometrySettings(settings, part.geometrySettings());
    if (project && (project->isBitmapDataPresent() || dataMissing))
        writeBitmapSettings(settings, part);
    if (project && (project->isVectorDataPresent() || dataMissing))
        writeVectorSettings(settings, part.vectorSettings());
    writeMaterialBlock(settings, part);
    settings.setInt("AmbientlevelMethod", part.ambientLevelMethod());
    settings.setDouble("AmbientlevelZ", part.ambientLevel());
    writeTranslation(settings, part);
    writeSimulation(settings, part);
    settings.setInt("WindowLayout", part.windowLayout());
    settings.setBool("SyncViews", part.syncViews());
    writeGeometryTabs(settings, part, section);
    settings.setInt("NumberOfOperations", part.numberOfOperations());
    settings.endGroup();
}

bool writePart(ISettings& settings, const Part& part, int partIndex, const PartWriteHooks& hooks)
{
    writePartSection(settings, part, partIndex);
    for (int i = 0; i < part.numberOfOperations() && hooks.writeOperation; ++i)
        if (!hooks.writeOperation(part, i))
            return false;
    if (part.ownsDefaultOperations() && hooks.writeDefaultOperations && !hooks.writeDefaultOperations(part))
        return false;
    const int views = hooks.views.defaultProject ? 1 : Part::kSceneCount;
    for (int view = 0; view < views; ++view)
        writeView(settings, part, partIndex, view, hooks.views);
    return true;
}

int readPart(ISettings& settings, SectionReadState& state, KvProject& project, int partIndex, Cutter* cutter,
             const PartReadHooks& hooks)
{
    const std::string section = partSectionName(partIndex);
    settings.beginGroup(section);
    state.vectorRotationZAbsent = state.before7_1
        && settings.getDouble("VectorRotationZ", std::numeric_limits<double>::max())
            == std::numeric_limits<double>::max();
    state.olderBlockForm = state.before7_1
        || (state.fileVersion == ProductVersion(7, 1)
            && settings.getInt("SegmentShape", std::numeric_limits<int>::max()) == std::numeric_limits<int>::max());
    state.clearPartFlags();

    project.addNewPart(cutter);
    Part& part = *project.part(project.numberOfParts() - 1);
    const std::string name = settings.getString("Name", "");
    if (!name.empty())
        part.setName(name);
    int result = readRotaryOptions(settings, state, part);
    readGeometrySettings(settings, part.geometrySettings());
    part.updateBoundings(true);
    result |= readGeometryTabs(settings, state, part, section, hooks.makeTab);
    result |= readMaterialBlock(settings, state, part);
    if (state.before7_0)
        project.setUseTranslationForPartSegment(settings.getBool("DisplayRelativeSegmentValues", true));
    const int ambientMethod = settings.getInt("AmbientlevelMethod", 0);
    part.setAmbientLevel(ambientMethod, settings.getDouble("AmbientlevelZ", 0.0));
    result |= readTranslation(settings, state, part, part.materialBlock().minX(), part.materialBlock().minY());
    part.setWindowLayout(settings.getInt("WindowLayout", 0));
    part.setSyncViews(settings.getBool("SyncViews", false), 0);
    readBitmapSettings(settings, state, part, part.bitmapSettings(), BitmapKeys::Current, nullptr);
    readVectorSettings(settings, part.vectorSettings());
    const int operations = settings.getInt("NumberOfOperations", 1);
    settings.endGroup();
    part.updateBoundings(true);

    for (int i = 0; i < operations && hooks.readOperation; ++i) {
        const int r = hooks.readOperation(part, i);
        if (r == kFatal)
            return kFatal;
        result |= r;
    }

    settings.beginGroup(section);
    readSimulation(settings, state, part);
    settings.endGroup();

    if (part.ownsDefaultOperations() && hooks.readDefaultOperations) {
        const int r = hooks.readDefaultOperations(part);
        if (r == kFatal)
            return kFatal;
        result |= r;
    }
    if (hooks.afterOperations)
        hooks.afterOperations(part);
    for (int view = 0; view < Part::kSceneCount && hooks.readView; ++view) {
        const int r = hooks.readView(part, view);
        if (r == kFatal)
            return kFatal;
        result |= r;
    }
    // Older files linked the precision-factor operation directly while reading it.
    if (!part.ownsDefaultOperations() && !state.before7_0)
        part.bitmapSettings().resolvePrecisionFactorOperation();
    part.invalidateBoundings();
    part.updateBoundings(true);
    return result;
}

} // namespace kelvora
