#include "projectfile/part_section.h"

#include "drivers/milling_machine.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/part/bitmap_settings.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "projectfile/bitmap_settings_section.h"
#include "projectfile/placement_section.h"
#include "projectfile/section_read_state.h"
#include "projectfile/segment_section.h"
#include "projectfile/stored_counts.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <limits>

namespace kelvora {

namespace {

constexpr int kFatal = 5;
constexpr int kLevelCount = 5;
constexpr int kDefaultLevel = 2;

// The keys of the part section that are the part's own, as they hold them.
struct PartKeys {
    std::string name;
    bool useRotationAxis = false;
    bool useTiltOption = false;
    int ambientMethod = 0;
    double ambientZ = 0.0;
    int windowLayout = 0;
    bool syncViews = false;
    int operations = 1;
    int simulationResolution = 0;
    bool checkRemoved = false;
    bool defaultToleranceForRemoved = true;
    double toleranceForRemoved = 0.0;
    bool checkRest = false;
    bool defaultToleranceForRest = true;
    double toleranceForRest = 0.0;
};

using P = PartKeys;

// The tables in written order; the placement, segment and tab keys stand between them.
const StoredKeys<P>& headKeys()
{
    static const StoredKeys<P> keys = {
        {"Name", &P::name}, {"UseRotationAxis", &P::useRotationAxis}, {"UseTiltOption", &P::useTiltOption}};
    return keys;
}

const StoredKeys<P>& ambientKeys()
{
    static const StoredKeys<P> keys = {{"AmbientlevelMethod", &P::ambientMethod}, {"AmbientlevelZ", &P::ambientZ}};
    return keys;
}

// Files before 7.1 kept a detail level instead of the resolution.
const StoredKeys<P>& resolutionKeys()
{
    static const StoredKeys<P> keys = {{"SimulationResolution", &P::simulationResolution}};
    return keys;
}

const StoredKeys<P>& simulationCheckKeys()
{
    static const StoredKeys<P> keys = {
        {"CheckSimulationForRemoved", &P::checkRemoved},
        {"UseSimulationDefaultToleranceForRemoved", &P::defaultToleranceForRemoved},
        {"SimulationToleranceForRemoved", &P::toleranceForRemoved},
        {"CheckSimulationForRest", &P::checkRest},
        {"UseSimulationDefaultToleranceForRest", &P::defaultToleranceForRest},
        {"SimulationToleranceForRest", &P::toleranceForRest},
    };
    return keys;
}

const StoredKeys<P>& layoutKeys()
{
    static const StoredKeys<P> keys = {{"WindowLayout", &P::windowLayout}, {"SyncViews", &P::syncViews}};
    return keys;
}

const StoredKeys<P>& operationCountKeys()
{
    static const StoredKeys<P> keys = {{"NumberOfOperations", &P::operations}};
    return keys;
}

PartKeys partKeysOf(const Part& part)
{
    PartKeys k;
    k.name = part.name();
    k.useRotationAxis = part.useRotationAxisFlag();
    k.useTiltOption = part.useTiltOptionFlag();
    k.ambientMethod = part.ambientLevelMethod();
    k.ambientZ = part.ambientLevel();
    k.windowLayout = part.windowLayout();
    k.syncViews = part.syncViews();
    k.operations = part.numberOfOperations();
    k.simulationResolution = part.simulationResolution();
    k.checkRemoved = part.simulationCheckForRemoved();
    k.defaultToleranceForRemoved = part.simulationUseDefaultToleranceForRemoved();
    k.toleranceForRemoved = part.simulationToleranceForRemoved();
    k.checkRest = part.simulationCheckForRest();
    k.defaultToleranceForRest = part.simulationUseDefaultToleranceForRest();
    k.toleranceForRest = part.simulationToleranceForRest();
    return k;
}

// What a part section without the keys gives.
PartKeys defaultPartKeys(const Part& part)
{
    PartKeys k;
    k.simulationResolution = part.defaultSimulationResolution();
    k.toleranceForRemoved = part.defaultSimulationTolerance();
    k.toleranceForRest = part.defaultSimulationTolerance();
    return k;
}

void readSimulation(ISettings& settings, const SectionReadState& state, Part& part)
{
    const PartKeys defaults = defaultPartKeys(part);
    PartKeys k = defaults;
    if (state.before7_1)
        k.simulationResolution =
            simulationResolutionOfLevel(part, settings.getInt("SimulationDetailLevel", kDefaultLevel));
    else
        readStoredKeys(settings, resolutionKeys(), k, defaults);
    readStoredKeys(settings, simulationCheckKeys(), k, defaults);
    part.setSimulationResolution(k.simulationResolution);
    part.setSimulationCheckForRemoved(k.checkRemoved, k.defaultToleranceForRemoved, k.toleranceForRemoved);
    part.setSimulationCheckForRest(k.checkRest, k.defaultToleranceForRest, k.toleranceForRest);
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
        PartKeys k;
        readStoredKeys(settings, headKeys(), k, PartKeys());
        rotation = k.useRotationAxis;
        tilt = k.useTiltOption;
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
    const PartKeys keys = partKeysOf(part);
    settings.beginGroup(section);
    writeStoredKeys(settings, headKeys(), keys);
    if (project && (project->isGeometryDataPresent() || dataMissing))
        writeGeometrySettings(settings, part.geometrySettings());
    if (project && (project->isBitmapDataPresent() || dataMissing))
        writeBitmapSettings(settings, part);
    if (project && (project->isVectorDataPresent() || dataMissing))
        writeVectorSettings(settings, part.vectorSettings());
    writeMaterialBlock(settings, part);
    writeStoredKeys(settings, ambientKeys(), keys);
    writeTranslation(settings, part);
    writeStoredKeys(settings, resolutionKeys(), keys);
    writeStoredKeys(settings, simulationCheckKeys(), keys);
    writeStoredKeys(settings, layoutKeys(), keys);
    writeGeometryTabs(settings, part, section);
    writeStoredKeys(settings, operationCountKeys(), keys);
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
    state.olderBlockForm =
        state.before7_1
        || (state.fileVersion == ProductVersion(7, 1)
            && settings.getInt("SegmentShape", std::numeric_limits<int>::max()) == std::numeric_limits<int>::max());
    state.clearPartFlags();

    project.addNewPart(cutter);
    Part& part = *project.part(project.numberOfParts() - 1);
    PartKeys keys;
    readStoredKeys(settings, headKeys(), keys, PartKeys());
    if (!keys.name.empty())
        part.setName(keys.name);
    int result = readRotaryOptions(settings, state, part);
    readGeometrySettings(settings, part.geometrySettings());
    part.updateBoundings(true);
    result |= readGeometryTabs(settings, state, part, section, hooks.makeTab);
    result |= readMaterialBlock(settings, state, part);
    if (state.before7_0)
        project.setUseTranslationForPartSegment(settings.getBool("DisplayRelativeSegmentValues", true));
    readStoredKeys(settings, ambientKeys(), keys, PartKeys());
    part.setAmbientLevel(keys.ambientMethod, keys.ambientZ);
    result |= readTranslation(settings, state, part, part.materialBlock().minX(), part.materialBlock().minY());
    readStoredKeys(settings, layoutKeys(), keys, PartKeys());
    part.setWindowLayout(keys.windowLayout);
    part.setSyncViews(keys.syncViews, 0);
    readBitmapSettings(settings, state, part, part.bitmapSettings(), BitmapKeys::Current, nullptr);
    readVectorSettings(settings, part.vectorSettings());
    readStoredKeys(settings, operationCountKeys(), keys, PartKeys());
    const int operations = boundedBySections(settings, keys.operations);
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
