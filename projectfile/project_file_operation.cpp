// The operation sections: common keys, then the 3D or vector keys, the collision checks,
// the NC commands before and after the operation and its chain link.

#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "model/application_context.h"
#include "model/bitmap_operation.h"
#include "model/context_access.h"
#include "model/drawing_scene.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "model/vector_operation.h"
#include "projectfile/command_section.h"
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

} // namespace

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
    store.setString("Name", operation.name());
    // Without a cutter (none was found and nothing stood in) the missing one's name keeps the
    // section readable: an empty name marks a damaged file.
    store.setString("Cutter", operation.cutter() ? operation.cutter()->getName() : operation.missingCutterName());
    if (!project.isDefaultProject() && part)
        if (const Drawing_OperationBase* drawing = part->drawingInView(&operation, 0))
            store.setBool("Visible", drawing->isVisible());
    store.setInt("OperationType", operation.type());
    store.setDouble("Feedrate", operation.feedrate());
    store.setInt("Spindlespeed", operation.spindlespeed());
    store.setBool("UseRoughingLayers", operation.useRoughingLayers());
    store.setInt("RoughingLayerMethod", operation.roughingLayerMethod());
    store.setDouble("RoughingLayer", operation.roughingLayerHeight());
    store.setBool("UseRoughingRamping", operation.useRoughingRamping());
    store.setDouble("RoughingRampingAngle", operation.roughingRampingAngle());
    store.setBool("AlwaysStayLow", operation.alwaysStayLow());

    if (const auto* operation3D = dynamic_cast<const Operation*>(&operation))
        writeOperation3DKeys(store, *operation3D);
    else if (const auto* vector = dynamic_cast<const VectorOperation*>(&operation))
        writeVectorOperation(store, *vector, sectionName, project.isDefaultProject());

    if (operation.usesLaser()) {
        store.setBool("UseLaserNozzleCollisionCheck", operation.checkForColletCollision());
    } else {
        store.setBool("UseShaftCollisionCheck", operation.checkForShaftCollision());
        store.setBool("UseColletCollisionCheck", operation.checkForColletCollision());
        store.setBool("UseMotorCollisionCheck", operation.isMotorCollisionChecked());
    }
    const OperationStartEndCommands& commands = operation.startEndCommands();
    writeNcCommandSet(store, commands.before(), "PreStep", project.isDefaultProject());
    writeNcCommandSet(store, commands.after(), "PostStep", project.isDefaultProject());
    if (const OperationBase* next = operation.chainedOperation()) {
        store.setString("ChainPart", next->part() ? next->part()->name() : std::string());
        store.setString("ChainOperation", next->name());
    }
    return true;
}

int ProjectFileReader::readOperation(IProgress& progress, Part& part, int operationIndex, const std::string& sectionName)
{
    ISettings& store = *m_state.settings;
    KvProject& project = *m_state.project;
    SectionReadState& state = m_state.sections;
    GroupScope section(store, sectionName);

    const int type = store.getInt("OperationType", 1);
    // Only three kinds were ever written; another number is a damaged file.
    if (type != OperationBase::kVector && type != OperationBase::kGeometry && type != OperationBase::kBitmap)
        return ProjectLoadResult::kCorrupt;
    Part* fallbackOwner = fallbackPart(part);
    OperationBase* fallback = fallbackOwner ? fallbackOwner->defaultOperation(type) : nullptr;

    const std::string cutterName = store.getString("Cutter", std::string());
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

    const std::string name = store.getString("Name", std::string());
    if (!name.empty())
        operation->setName(name);
    if (!cutterFound)
        operation->setMissingCutterName(cutterName);
    if (!project.isDefaultProject())
        part.showOperationDrawings(store.getBool("Visible", true), -1, operation);

    if (!store.contains("Feedrate"))
        operation->setFeedrateMissingInFile();
    const OperationBase* speedSource =
        fallbackOwner ? fallbackOwner->defaultOperation(type == OperationBase::kVector ? type : OperationBase::kGeometry)
                      : nullptr;
    const double feedrate = store.getDouble("Feedrate", fallback ? fallback->feedrate() : 0.0);
    operation->setSpeeds(feedrate, store.getInt("Spindlespeed", speedSource ? speedSource->spindlespeed() : 0));

    const bool roughing = store.getBool(state.before4_1 ? "UseRoughing" : "UseRoughingLayers", false);
    operation->setUseRoughingLayers(roughing);
    const int layerMethod = store.getInt("RoughingLayerMethod", 0);
    operation->setRoughingLayerMethod(layerMethod, store.getDouble("RoughingLayer", 10.0));
    const bool ramping = store.getBool("UseRoughingRamping", false);
    operation->setRoughingRamping(ramping, store.getDouble("RoughingRampingAngle", 5.0), true);
    operation->setAlwaysStayLow(store.getBool("AlwaysStayLow", false));

    if (operation->usesLaser()) {
        operation->setCheckForColletCollision(store.getBool("UseLaserNozzleCollisionCheck", false));
    } else {
        operation->setCheckForShaftCollision(store.getBool("UseShaftCollisionCheck", true));
        const bool collet = leadingIntegerIsOne(store.getString("ColletDiameter", "0"));
        operation->setCheckForColletCollision(store.getBool("UseColletCollisionCheck", collet));
        operation->setCheckForMotorCollision(store.getBool("UseMotorCollisionCheck", false));
    }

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
    const std::string chainPart = store.getString("ChainPart", std::string());
    const std::string chainOperation = store.getString("ChainOperation", std::string());
    if (!chainPart.empty())
        m_state.pendingChains.push_back({operation, chainPart, chainOperation});
    return result;
}

} // namespace kelvora
