#include "projectfile/vector_operation_section.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "model/context_access.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "model/vector_operation.h"
#include "projectfile/placement_section.h"
#include "projectfile/section_read_state.h"
#include "projectfile/vector_tab_settings_section.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"

#include <vector>

namespace kelvora {

namespace {

// Key prefixes of the four selection kinds.
const char* const kSelectPrefix[4] = {"Profile", "Pocket", "VCarve", "Drillhole"};

void writeSelection(ISettings& settings, const VectorOperation& operation, int kind)
{
    const std::string prefix = kSelectPrefix[kind];
    const int method = operation.selectMethod(kind);
    settings.setInt(prefix + "Select", method);
    if (method == VectorOperation::kSelectCustom)
        settings.setString(prefix + "Selection", VectorOperation::customSelectionText(operation.customCurves(kind)));
    if (method == VectorOperation::kSelectLayer)
        settings.setString(prefix + "SelectedLayer", operation.selectedLayer(kind));
}

// Returns the number of listed curves that were not found.
int readSelection(ISettings& settings, VectorOperation& operation, int kind)
{
    const std::string prefix = kSelectPrefix[kind];
    const int method = settings.getInt(prefix + "Select", 0);
    if (method == VectorOperation::kSelectCustom)
        return operation.setSelectionFromText(kind, settings.getString(prefix + "Selection", std::string(), true));
    const std::string layer =
        method == VectorOperation::kSelectLayer ? settings.getString(prefix + "SelectedLayer", std::string()) : "";
    operation.setSelectionOfKind(kind, method, {}, layer);
    return 0;
}

void writeExtraCurves(ISettings& settings, const VectorOperation& operation, int kind)
{
    if (const ExtraCurves* extra = operation.extraCurveSelection(kind))
        extra->writeTo(settings, kSelectPrefix[kind]);
}

void readExtraCurves(ISettings& settings, VectorOperation& operation, int kind)
{
    ExtraCurves extra;
    extra.readFrom(settings, kSelectPrefix[kind]);
    operation.setExtraCurveSettings(kind, extra);
}

// The part's vector placement from the first operation of an older file that kept it per
// operation; later operations only check that theirs agrees.
int readOlderVectorPlacement(ISettings& settings, SectionReadState& state, Part& part)
{
    if (state.olderVectorSettingsDiffer)
        return 0;
    static const char* const keys[] = {"ScaleX", "ScaleY", "MirrorX", "MirrorY", "zRotation", "TranslateX",
                                       "TranslateY"};
    std::vector<std::string> values;
    for (const char* key : keys)
        values.push_back(settings.getString(key, std::string()));
    if (!state.olderVectorSettingsTaken) {
        readOlderVectorTransform(settings, part, part.vectorSettings());
        state.olderVectorSettingsTaken = true;
        state.olderVectorPlacement = values;
        return 0;
    }
    if (values == state.olderVectorPlacement)
        return 0;
    state.olderVectorSettingsDiffer = true;
    return report::VectorSettingsNotConverted;
}

} // namespace

std::string tabSettingsSectionName(const std::string& operationSection)
{
    return operationSection + " ProfileCustomTabSettings";
}

std::string dogboneSettingsSectionName(const std::string& operationSection)
{
    return operationSection + " ProfileCustomDogboneSettings";
}

void writeVectorOperation(ISettings& settings, const VectorOperation& operation, const std::string& section,
                          bool defaultProject)
{
    if (operation.usesLaser())
        settings.setInt("LaserPassCount", operation.laserPassCount());
    settings.setDouble("FreeMovementHeight", operation.freeMovementHeight());
    settings.setDouble("MachiningDepth", operation.machiningDepthZ());
    settings.setBool("UseProjection", operation.projectOnGeometry());
    settings.setDouble("ProjectionPrecision", operation.projectionPrecision());
    settings.setBool("UseStartDepth", operation.storedUseStartDepth());
    settings.setDouble("StartDepth", operation.startDepth());

    writeSelection(settings, operation, VectorOperation::kProfile);
    settings.setInt("ProfileStrategy", operation.storedProfilingStrategy());
    settings.setInt("ProfileDirection", operation.profilingDirection());
    settings.setInt("ProfileTabMethod", operation.profilingTabsMethod());
    if (operation.profilingTabsMethod() == 2)
        settings.setString("ProfileCustomTabs", operation.customTabsText());
    if (!defaultProject && operation.hasCustomTabs()) {
        settings.beginGroup(tabSettingsSectionName(section));
        writeTabSettings(settings, operation.tabSettings());
        settings.endGroup();
    }
    settings.setInt("ProfileDogboneMethod", operation.profilingDogbonesMethod());
    if (operation.profilingDogbonesMethod() == 2)
        settings.setString("ProfileCustomDogbones", operation.customDogbonesText());
    if (!defaultProject && operation.hasCustomDogbones()) {
        settings.beginGroup(dogboneSettingsSectionName(section));
        writeDogboneSettings(settings, operation.dogboneSettings());
        settings.endGroup();
    }
    writeExtraCurves(settings, operation, VectorOperation::kProfile);

    writeSelection(settings, operation, VectorOperation::kPocket);
    settings.setInt("PocketStrategy", operation.pocketingStrategy());
    settings.setInt("PocketDirection", operation.pocketingDirection());
    settings.setInt("PocketOrder", operation.pocketingOrder());
    settings.setInt("PocketStepoverPercentage", operation.pocketStepoverPercentage());
    settings.setDouble("ParallelPocketAngle", operation.parallelPocketAngle());
    writeExtraCurves(settings, operation, VectorOperation::kPocket);

    writeSelection(settings, operation, VectorOperation::kVCarve);
    settings.setInt("VCarveDirection", operation.vCarveDirection());
    settings.setInt("VCarveUseMaxDepth", operation.vCarveUseMaxDepth() ? 1 : 0);
    settings.setInt("VCarveStepoverPercentage", operation.vCarveStepoverPercentage());
    settings.setDouble("VCarveCurveDepth", operation.vCarveCurveDepth());
    writeExtraCurves(settings, operation, VectorOperation::kVCarve);

    writeSelection(settings, operation, VectorOperation::kDrill);
    settings.setBool("UsePeckDrilling", operation.usePeckDrilling());
    settings.setDouble("PeckDrillingDepth", operation.peckDrillingDepth());
    settings.setDouble("PeckDrillingRetractionLevel", operation.peckDrillingRetractionLevel());
    settings.setDouble("DrillholeDiameterTolerance", operation.drillholeDiameterTolerance());
    settings.setBool("UseAllowance", operation.useAllowance());
    settings.setDouble("XYAllowance", operation.xyAllowance());
    settings.setBool("UseFinishingProfile", operation.useFinishingProfile());
    settings.setInt("FinishingProfileDirection", operation.finishingProfileDirection());
    settings.setInt("PlungeRate", operation.plungeRate());
    settings.setInt("BlockBorderMethod", operation.blockBorderMethod());
}

int readVectorOperation(ISettings& settings, SectionReadState& state, VectorOperation& operation,
                        const std::string& section, bool defaultProject, VectorReadCounts& counts)
{
    Part& part = *operation.part();
    const KvProject* project = part.project();
    const bool inch = usesInchUnits();
    const bool laser = operation.usesLaser();
    const bool olderLayout = state.vectorRotationZAbsent;

    operation.setLaserPassCount(settings.getInt("LaserPassCount", 1));
    bool project3D = settings.getBool(olderLayout ? "RelativeToPart" : "UseProjection", false);
    if (project3D && project && !project->isGeometryDataPresent() && !project->isProjectDataMissing())
        project3D = false;
    operation.setProjectOnGeometry(project3D);
    const Cutter* cutter = operation.cutter();
    const double precision = cutter ? cutter->getFluteDiameter() / 9.0 : 0.0;
    operation.setProjectionPrecision(settings.getDouble("ProjectionPrecision", precision));
    const bool useStart = settings.getBool("UseStartDepth", false);
    operation.setStartDepth(useStart, settings.getDouble("StartDepth", 0.0));
    operation.setFreeMovementHeight(
        settings.getDouble(olderLayout ? "zLevelPenUp" : "FreeMovementHeight", inch ? 5.08 : 5.0));
    const double depthDefault = laser ? 0.0 : VectorOperation::defaultMachiningDepthZ(inch);
    double depth = settings.getDouble(olderLayout ? "zLevelPenDown" : "MachiningDepth", depthDefault);
    if (olderLayout && !operation.usesProjection()) // an absolute Z then
        depth -= part.materialBlock().topZ() + part.translationZ();
    operation.setMachiningDepthZ(depth);

    readExtraCurves(settings, operation, VectorOperation::kProfile);
    counts.curvesNotFound[VectorOperation::kProfile] += readSelection(settings, operation, VectorOperation::kProfile);
    operation.setProfilingStrategy(settings.getInt("ProfileStrategy", 0));
    operation.setProfilingDirection(settings.getInt("ProfileDirection", 0));
    const int tabMethod = settings.getInt("ProfileTabMethod", 0);
    if (tabMethod == 2)
        counts.tabsNotAdded += operation.setCustomTabsFromText(settings.getString("ProfileCustomTabs", "", true));
    else
        operation.setProfilingTabsMethod(tabMethod, nullptr);
    if (!defaultProject) {
        ProfilingTabSettings tabs = ProfilingTabSettings::defaultTabSettings();
        settings.beginGroup(tabSettingsSectionName(section));
        readTabSettings(settings, tabs);
        settings.endGroup();
        operation.setTabSettings(tabs, false);
    }
    if (operation.storedProfilingStrategy() != 0 && !part.useRotationAxis()) {
        const int dogboneMethod = settings.getInt("ProfileDogboneMethod", 0);
        if (dogboneMethod == 2)
            counts.dogbonesNotAdded +=
                operation.setCustomDogbonesFromText(settings.getString("ProfileCustomDogbones", "", true));
        else
            operation.setProfilingDogbonesMethod(dogboneMethod, nullptr);
    }
    if (!defaultProject) {
        DogboneSettings dogbones = DogboneSettings::defaultDogboneSettings();
        settings.beginGroup(dogboneSettingsSectionName(section));
        readDogboneSettings(settings, dogbones);
        settings.endGroup();
        operation.setDogboneSettings(dogbones, false);
    }

    readExtraCurves(settings, operation, VectorOperation::kPocket);
    counts.curvesNotFound[VectorOperation::kPocket] += readSelection(settings, operation, VectorOperation::kPocket);
    operation.setPocketingStrategy(settings.getInt("PocketStrategy", 1));
    operation.setPocketingDirection(settings.getInt("PocketDirection", 0));
    const bool reversed = settings.getBool("PocketReversed", false);
    operation.setPocketingOrder(settings.getInt("PocketOrder", reversed ? 1 : 0));
    operation.setPocketStepoverPercentage(settings.getInt("PocketStepoverPercentage", 50));
    operation.setParallelPocketAngle(settings.getDouble("ParallelPocketAngle", 0.0));

    readExtraCurves(settings, operation, VectorOperation::kVCarve);
    counts.curvesNotFound[VectorOperation::kVCarve] += readSelection(settings, operation, VectorOperation::kVCarve);
    operation.setVCarveDirection(settings.getInt("VCarveDirection", 1));
    operation.setVCarveUseMaxDepth(settings.getInt("VCarveUseMaxDepth", 1) == 1);
    operation.setVCarveStepoverPercentage(settings.getInt("VCarveStepoverPercentage", 5));
    operation.setVCarveCurveDepth(settings.getDouble("VCarveCurveDepth", 0.0));

    operation.setDrillholeDiameterTolerance(
        settings.getDouble("DrillholeDiameterTolerance", VectorOperation::defaultDrillholeTolerance(inch)));
    const int drillNotFound = readSelection(settings, operation, VectorOperation::kDrill);
    counts.curvesNotFound[VectorOperation::kDrill] += drillNotFound;
    if (operation.selectMethod(VectorOperation::kDrill) == VectorOperation::kSelectCustom)
        counts.drillholesRemoved += operation.removeNonDrillholes();
    operation.setUsePeckDrilling(settings.getBool("UsePeckDrilling", false));
    operation.setPeckDrillingDepth(settings.getDouble("PeckDrillingDepth", 0.0));
    operation.setPeckDrillingRetractionLevel(settings.getDouble("PeckDrillingRetractionLevel", 0.0));
    operation.setUseAllowance(settings.getBool("UseAllowance", false));
    operation.setXYAllowance(settings.getDouble("XYAllowance", 0.0));
    operation.setUseFinishingProfile(settings.getBool("UseFinishingProfile", false));
    operation.setFinishingProfileDirection(settings.getInt("FinishingProfileDirection", 1));

    int result = 0;
    int notFound = 0;
    for (int n : counts.curvesNotFound)
        notFound += n;
    if (notFound > 0)
        result |= report::CurvesNotFound;
    if (counts.tabsNotAdded > 0)
        result |= report::VectorTabsNotAdded;
    if (counts.dogbonesNotAdded > 0)
        result |= report::DogbonesNotAdded;
    if (counts.drillholesRemoved > 0)
        result |= report::DrillholesRemoved;

    operation.setPlungeRate(settings.getInt("PlungeRate", 100));
    operation.setBlockBorderMethod(settings.getInt("BlockBorderMethod", 1));
    if (olderLayout)
        result |= readOlderVectorPlacement(settings, state, part);

    operation.rebuildAllWorkingCurves();
    operation.classifyDrillholes();
    operation.updateBoxes();
    return result;
}

} // namespace kelvora
