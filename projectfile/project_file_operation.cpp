// The operation sections: common keys, then the 3D or vector keys, the collision checks,
// the NC commands before and after the operation and its chain link.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/part/drawing_scene.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_parameters.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "projectfile/command_section.h"
#include "projectfile/operation_common_keys.h"
#include "projectfile/group_scope.h"
#include "projectfile/operation_3d_section.h"
#include "projectfile/vector_operation_section.h"

#include "vector/vector_data.h"

#include <cstdlib>

namespace kelvora {

namespace {

// The part whose default operations stand in for missing values: the part itself in the
// default project, else the default project's first part.
Part* fallbackPart(Part& part)
{
    return part.ownsDefaultOperations() ? &part : defaultTemplatePart();
}

bool isDefaultOperationSection(const std::string& section)
{
    return section.find("DefaultVectorOperation") != std::string::npos
           || section.find("DefaultGeometryOperation") != std::string::npos
           || section.find("DefaultBitmapOperation") != std::string::npos
           || section.find("DefaultOperation") != std::string::npos;
}

Cutter* findCutter(const std::string& name)
{
    ApplicationContext* context = ApplicationContext::instance();
    return context ? dynamic_cast<Cutter*>(context->cutterLibrary().findByName(name, false)) : nullptr;
}

Cutter* libraryDefaultCutter(int type)
{
    return type == OperationBase::kVector ? defaultFlatCutter() : defaultBallCutter();
}

// Creates the operation of a section, or takes the part's default operation for a
// default-operation section; null when there is nothing to take.
OperationBase* takeOperation(Part& part, int type, int operationIndex, bool defaultSection, OperationBase* fallback,
                             Cutter* cutter, bool cutterFound)
{
    if (defaultSection) {
        if (!fallback)
            return nullptr;
        fallback->setCutter(cutter, false);
        if (auto* operation3D = dynamic_cast<Operation*>(fallback); operation3D && !cutterFound)
            operation3D->resetToolpathStepsizeDistance(0);
        return fallback;
    }
    if (operationIndex > 0 || part.numberOfOperations() == 0)
        return part.addOperation(type, cutter);
    // The part was created with one geometry operation: keep it or put the right kind first.
    if (type == OperationBase::kGeometry) {
        OperationBase* first = part.operation(0);
        first->setCutter(cutter, false);
        return first;
    }
    OperationBase* created = part.addOperation(type, cutter);
    part.removeOperationAt(0, true, false);
    return created;
}

// A bool the oldest files stored as a number: true only when its leading integer is 1.
bool leadingIntegerIsOne(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10) == 1;
}

// The keys every operation section holds, as they hold them.
struct OperationKeys {
    std::string name;
    std::string cutter;
    bool visible = true;
    int type = OperationBase::kGeometry;
    double feedrate = 0.0;
    int spindlespeed = 0;
    bool roughingLayers = false;
    int roughingLayerMethod = 0;
    double roughingLayerHeight = 10.0;
    bool roughingRamping = false;
    double roughingRampingAngle = 5.0;
    bool alwaysStayLow = false;
    bool laserNozzleCheck = false;
    bool shaftCheck = true;
    bool colletCheck = false;
    bool motorCheck = false;
    std::string chainPart;
    std::string chainOperation;
};

using O = OperationKeys;

// The tables in written order; the 3D or vector keys, the command sets and the views'
// visibility stand between them.
const StoredKeys<O>& identityKeys()
{
    static const StoredKeys<O> keys = {{"Name", &O::name}, {"Cutter", &O::cutter}};
    return keys;
}

// Not in the default project, whose operations have no drawings.
const StoredKeys<O>& visibilityKeys()
{
    static const StoredKeys<O> keys = {{"Visible", &O::visible}};
    return keys;
}

const StoredKeys<O>& commonKeys()
{
    static const StoredKeys<O> keys = {
        {"OperationType", &O::type},
        {"Feedrate", &O::feedrate},
        {"Spindlespeed", &O::spindlespeed},
        {parameter::kUseRoughingLayers.fileKey, &O::roughingLayers},
        {parameter::kRoughingLayer.fileKey, &O::roughingLayerMethod},
        {"RoughingLayer", &O::roughingLayerHeight},
        {parameter::kRoughingRamping.fileKey, &O::roughingRamping},
        {"RoughingRampingAngle", &O::roughingRampingAngle},
        {"AlwaysStayLow", &O::alwaysStayLow},
    };
    return keys;
}

const StoredKeys<O>& laserCollisionKeys()
{
    static const StoredKeys<O> keys = {{"UseLaserNozzleCollisionCheck", &O::laserNozzleCheck}};
    return keys;
}

const StoredKeys<O>& toolCollisionKeys()
{
    static const StoredKeys<O> keys = {
        {"UseShaftCollisionCheck", &O::shaftCheck},
        {"UseColletCollisionCheck", &O::colletCheck},
        {"UseMotorCollisionCheck", &O::motorCheck},
    };
    return keys;
}

// Only for an operation that is followed by another in a chain.
const StoredKeys<O>& chainKeys()
{
    static const StoredKeys<O> keys = {{"ChainPart", &O::chainPart}, {"ChainOperation", &O::chainOperation}};
    return keys;
}

template <class Field>
const std::string& commonKey(Field field)
{
    return storedKeyOf(commonKeys(), field).key;
}

// The values of the common keys as the operation holds them.
OperationKeys commonKeysOf(const OperationBase& operation)
{
    OperationKeys k;
    k.type = operation.type();
    k.feedrate = operation.feedrate();
    k.spindlespeed = operation.spindlespeed();
    k.roughingLayers = operation.useRoughingLayers();
    k.roughingLayerMethod = operation.roughingLayerMethod();
    k.roughingLayerHeight = operation.roughingLayerHeight();
    k.roughingRamping = operation.useRoughingRamping();
    k.roughingRampingAngle = operation.roughingRampingAngle();
    k.alwaysStayLow = operation.alwaysStayLow();
    k.laserNozzleCheck = operation.checkForColletCollision();
    k.shaftCheck = operation.checkForShaftCollision();
    k.colletCheck = operation.checkForColletCollision();
    k.motorCheck = operation.isMotorCollisionChecked();
    return k;
}

// The speeds, the roughing layers and stay-low of k, read with defaults, into the operation.
void applyCommonKeys(OperationBase& operation, const OperationKeys& k)
{
    operation.setSpeeds(k.feedrate, k.spindlespeed);
    operation.setUseRoughingLayers(k.roughingLayers);
    operation.setRoughingLayerMethod(k.roughingLayerMethod, k.roughingLayerHeight);
    operation.setRoughingRamping(k.roughingRamping, k.roughingRampingAngle, true);
    operation.setAlwaysStayLow(k.alwaysStayLow);
}

// The collision checks: a laser's nozzle check, else the shaft, collet and motor checks.
void readCollisionKeys(ISettings& store, OperationBase& operation, OperationKeys& k, const OperationKeys& defaults)
{
    if (operation.usesLaser()) {
        readStoredKeys(store, laserCollisionKeys(), k, defaults);
        operation.setCheckForColletCollision(k.laserNozzleCheck);
    } else {
        readStoredKeys(store, toolCollisionKeys(), k, defaults);
        operation.setCheckForShaftCollision(k.shaftCheck);
        operation.setCheckForColletCollision(k.colletCheck);
        operation.setCheckForMotorCollision(k.motorCheck);
    }
}

} // namespace

void writeOperationCommonKeys(ISettings& settings, const OperationBase& operation)
{
    const OperationKeys k = commonKeysOf(operation);
    writeStoredKeys(settings, commonKeys(), k);
    writeStoredKeys(settings, operation.usesLaser() ? laserCollisionKeys() : toolCollisionKeys(), k);
}

void readOperationCommonKeys(ISettings& settings, OperationBase& operation)
{
    const OperationKeys held = commonKeysOf(operation);
    OperationKeys k = held;
    readStoredKeys(settings, commonKeys(), k, held);
    applyCommonKeys(operation, k);
    readCollisionKeys(settings, operation, k, held);
}

void ProjectFileReader::recordMissingItems(const VectorOperation& operation, const VectorReadCounts& counts)
{
    const std::string partName = operation.part() ? operation.part()->name() : std::string();
    MissingVectorItems& items = m_state.missingItems;
    const int* curves = counts.curvesNotFound;
    if (curves[0] + curves[1] + curves[2] + curves[3] > 0)
        items.curves.push_back({operation.name(), partName, curves[VectorOperation::kProfile],
                                curves[VectorOperation::kPocket], curves[VectorOperation::kVCarve],
                                curves[VectorOperation::kDrill]});
    if (counts.drillholesRemoved > 0)
        items.drillHoles.push_back({operation.name(), partName, counts.drillholesRemoved});
    if (counts.tabsNotAdded > 0)
        items.tabs.push_back({operation.name(), partName, counts.tabsNotAdded});
    if (counts.dogbonesNotAdded > 0)
        items.dogbones.push_back({operation.name(), partName, counts.dogbonesNotAdded});
}

void ProjectFileReader::readOlderVectorGeometryFile(IProgress& progress, VectorOperation& operation)
{
    const std::string name = m_state.settings->getString("2DGeometryFileName", "<none>");
    if (name.empty() || name == "<none>")
        return;
    VectorData* data = name == m_state.olderVectorFileName && m_state.olderVectorData
                           ? m_state.olderVectorData
                           : loadVectorFile(progress, name, std::string(), nullptr);
    if (!data)
        return;
    operation.setProfilingSelection(VectorOperation::kSelectCustom,
                                    std::vector<Polyline*>(data->curves().begin(), data->curves().end()),
                                    std::string());
    ++m_state.olderVectorFilesLoaded;
    m_state.olderVectorFileName = name;
    m_state.olderVectorData = data;
}

bool ProjectFileWriter::writeOperation(const OperationBase& operation, int, const std::string& sectionName)
{
    ISettings& store = *m_state.settings;
    const KvProject& project = *m_state.project;
    const Part* part = operation.part();
    GroupScope section(store, sectionName);
    OperationKeys k = commonKeysOf(operation);
    k.name = operation.name();
    // Without a cutter (none was found and nothing stood in) the missing one's name keeps the
    // section readable: an empty name marks a damaged file.
    k.cutter = operation.cutter() ? operation.cutter()->getName() : operation.missingCutterName();
    writeStoredKeys(store, identityKeys(), k);
    if (!project.isDefaultProject() && part)
        if (const Drawing_OperationBase* drawing = part->drawingInView(&operation, 0)) {
            k.visible = drawing->isVisible();
            writeStoredKeys(store, visibilityKeys(), k);
        }
    writeStoredKeys(store, commonKeys(), k);

    if (const auto* operation3D = dynamic_cast<const Operation*>(&operation))
        writeOperation3DKeys(store, *operation3D);
    else if (const auto* vector = dynamic_cast<const VectorOperation*>(&operation))
        writeVectorOperation(store, *vector, sectionName, project.isDefaultProject());

    writeStoredKeys(store, operation.usesLaser() ? laserCollisionKeys() : toolCollisionKeys(), k);
    const OperationStartEndCommands& commands = operation.startEndCommands();
    writeNcCommandSet(store, commands.before(), "PreStep", project.isDefaultProject());
    writeNcCommandSet(store, commands.after(), "PostStep", project.isDefaultProject());
    if (const OperationBase* next = operation.chainedOperation()) {
        k.chainPart = next->part() ? next->part()->name() : std::string();
        k.chainOperation = next->name();
        writeStoredKeys(store, chainKeys(), k);
    }
    return true;
}

int ProjectFileReader::readOperation(IProgress& progress, Part& part, int operationIndex,
                                     const std::string& sectionName)
{
    ISettings& store = *m_state.settings;
    KvProject& project = *m_state.project;
    SectionReadState& state = m_state.sections;
    GroupScope section(store, sectionName);

    OperationKeys k;
    readStoredKeys(store, commonKeys(), k, OperationKeys());
    const int type = k.type;
    // Only three kinds were ever written; another number is a damaged file.
    if (type != OperationBase::kVector && type != OperationBase::kGeometry && type != OperationBase::kBitmap)
        return ProjectLoadResult::kCorrupt;
    Part* fallbackOwner = fallbackPart(part);
    OperationBase* fallback = fallbackOwner ? fallbackOwner->defaultOperation(type) : nullptr;

    readStoredKeys(store, identityKeys(), k, OperationKeys());
    const std::string& cutterName = k.cutter;
    // The default project starts from nothing on a first start: like its machine, its first
    // and default operations without a cutter name take the library's default without a
    // report. Further operations need a cutter, so that a damaged count cannot create
    // operations without end.
    if (cutterName.empty() && !(project.isDefaultProject() && operationIndex == 0))
        return ProjectLoadResult::kCorrupt;
    int result = 0;
    Cutter* cutter = cutterName.empty() ? libraryDefaultCutter(type) : findCutter(cutterName);
    const bool cutterFound = cutter != nullptr || cutterName.empty();
    if (!cutterFound) {
        result |= report::CutterMissing;
        cutter = project.isDefaultProject() ? libraryDefaultCutter(type) : (fallback ? fallback->cutter() : nullptr);
    }

    OperationBase* operation = takeOperation(part, type, operationIndex, isDefaultOperationSection(sectionName),
                                             fallback, cutter, cutterFound);
    if (!operation)
        return ProjectLoadResult::kCorrupt;

    if (!k.name.empty())
        operation->setName(k.name);
    if (!cutterFound)
        operation->setMissingCutterName(cutterName);
    if (!project.isDefaultProject()) {
        readStoredKeys(store, visibilityKeys(), k, OperationKeys());
        part.showOperationDrawings(k.visible, -1, operation);
    }

    // Missing values come from the default operation of the kind; the spindle speed of a
    // bitmap operation from the geometry one's.
    OperationKeys defaults;
    if (!store.contains(commonKey(&O::feedrate)))
        operation->setFeedrateMissingInFile();
    const OperationBase* speedSource =
        fallbackOwner
            ? fallbackOwner->defaultOperation(type == OperationBase::kVector ? type : OperationBase::kGeometry)
            : nullptr;
    defaults.type = type;
    defaults.feedrate = fallback ? fallback->feedrate() : 0.0;
    defaults.spindlespeed = speedSource ? speedSource->spindlespeed() : 0;
    // Before the layers had their name a roughing switch stood for them.
    if (state.before4_1)
        defaults.roughingLayers = store.getBool("UseRoughing", false);
    // The oldest files stored the collision switch as a number: set only when it is 1.
    defaults.colletCheck = leadingIntegerIsOne(store.getString("ColletDiameter", "0"));
    readStoredKeys(store, commonKeys(), k, defaults);
    if (state.before4_1)
        k.roughingLayers = defaults.roughingLayers;
    applyCommonKeys(*operation, k);
    const bool roughing = k.roughingLayers;
    readCollisionKeys(store, *operation, k, defaults);

    if (auto* operation3D = dynamic_cast<Operation*>(operation)) {
        result |= readOperation3DKeys(store, state, *operation3D, roughing);
        if (auto* bitmap = dynamic_cast<BitmapOperation*>(operation); bitmap && state.before7_0)
            result |= readOlderBitmapFileName(progress, *bitmap);
    } else if (auto* vector = dynamic_cast<VectorOperation*>(operation)) {
        VectorReadCounts counts;
        result |= readVectorOperation(store, state, *vector, sectionName, project.isDefaultProject(), counts);
        if (state.vectorRotationZAbsent)
            readOlderVectorGeometryFile(progress, *vector);
        recordMissingItems(*vector, counts);
    }

    OperationStartEndCommands& commands = operation->startEndCommands();
    const MillingMachine* machine = project.millingMachine();
    if (state.before5_0) {
        result |= readOlderChainSettings(store, machine, commands.after());
    } else {
        result |= readNcCommandSet(store, state, machine, commands.before(), "PreStep");
        result |= readNcCommandSet(store, state, machine, commands.after(), "PostStep");
    }
    readStoredKeys(store, chainKeys(), k, OperationKeys());
    if (!k.chainPart.empty())
        m_state.pendingChains.push_back({operation, k.chainPart, k.chainOperation});
    return result;
}

} // namespace kelvora
