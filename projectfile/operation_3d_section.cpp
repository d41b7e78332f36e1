#include "projectfile/operation_3d_section.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "foundation/settings/stored_keys.h"
#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation_parameters.h"
#include "model/part/part.h"
#include "projectfile/section_read_state.h"
#include "projectfile/segment_section.h"

namespace kelvora {

namespace {

bool isLaserBitmap(const Operation& operation)
{
    return operation.isBitmapOperation() && operation.usesLaser();
}

bool isLaserMainStrategy(Operation::MainStrategyType main)
{
    return main == Operation::Parallel || main == Operation::Crosswise || main == Operation::Circular;
}

// The keys of a 3D operation as they hold them.
struct Operation3DKeys {
    double distance = 1.0;
    double stepsize = 1.0;
    int subsampling = 1;
    int laserPowerWhite = 0;
    int laserPowerBlack = 100;
    double laserOverscan = 0.0;
    int laserPassCount = 1;
    int laserMethod = 0;
    int borderMethod = 1;
    double borderStartX = 0.0, borderStartY = 0.0, borderEndX = 0.0, borderEndY = 0.0;
    int strategy = 0;
    double parallelAngle = 0.0;
    bool helix = false;
    bool crosswiseFirstXThenY = true;
    bool circularSpiral = false;
    bool machineCorners = true;
    int centreMethod = 1;
    double centreX = 0.0, centreY = 0.0;
    bool smoothTransitions = false;
    bool fillGaps = false;
    double waterlineDistance = Operation::defaultWaterlineDistance(false);
    bool fillHorizontal = false;
    bool fillHorizontalGeometryZ = false;
    bool ignoreEnclosed = false;
    double contourOffset = 0.0;
    bool perIsland = false;
    double roughingSkin = 0.0;
    bool protectVertical = false;
    int direction = 0;
    int plungeRate = Operation::kDefaultPlungeRate;
    int startRate = 50;
    bool sorting = true;
    double freeMovementHeight = Operation::defaultFreeMovementHeight(false);
    int skipAmbient = 0;
    bool skipAmbientIgnoreEnclosed = true;
    bool checkVertical = false;
    int verticalRatio = 20;
    double tiltAngle = 0.0;
};

using K = Operation3DKeys;
namespace pi = parameter;

// The tables in written order; the laser keys, the area and the helix key stand between them.
const StoredKeys<K>& stepKeys()
{
    static const StoredKeys<K> keys = {
        {"ToolpathDistance", &K::distance},
        {pi::kStepsizeDistance.fileKey, &K::stepsize},
        {"ToolpathSubSamplingFactor", &K::subsampling},
    };
    return keys;
}

const StoredKeys<K>& laserKeys()
{
    static const StoredKeys<K> keys = {
        {"LaserPowerWhite", &K::laserPowerWhite},
        {"LaserPowerBlack", &K::laserPowerBlack},
        {"LaserOverscan", &K::laserOverscan},
        {"LaserPassCount", &K::laserPassCount},
        // Releases before the method key had only the dithering switch.
        StoredKey<K>("LaserMethod", &K::laserMethod).orOlder("LaserDithering"),
    };
    return keys;
}

const StoredKeys<K>& borderKeys()
{
    static const StoredKeys<K> keys = {
        {pi::kBorders.fileKey, &K::borderMethod}, {"BordersizeStartX", &K::borderStartX},
        {"BordersizeStartY", &K::borderStartY},   {"BordersizeEndX", &K::borderEndX},
        {"BordersizeEndY", &K::borderEndY},
    };
    return keys;
}

const StoredKeys<K>& strategyKeys()
{
    static const StoredKeys<K> keys = {
        {pi::kStrategy.fileKey, &K::strategy},
        {pi::kParallelAngle.fileKey, &K::parallelAngle},
    };
    return keys;
}

// Only operations on the rotation axis have a helix.
const StoredKeys<K>& helixKeys()
{
    static const StoredKeys<K> keys = {{pi::kHelix.fileKey, &K::helix}};
    return keys;
}

const StoredKeys<K>& strategyDetailKeys()
{
    static const StoredKeys<K> keys = {
        {pi::kCrosswiseOrder.fileKey, &K::crosswiseFirstXThenY},
        {pi::kCircularSpiral.fileKey, &K::circularSpiral},
        StoredKey<K>(pi::kMachineCorners.fileKey, &K::machineCorners),
        {pi::kCentre.fileKey, &K::centreMethod},
        {"StrategyCentreX", &K::centreX},
        {"StrategyCentreY", &K::centreY},
        {pi::kSmoothTransitions.fileKey, &K::smoothTransitions},
        {pi::kFillGaps.fileKey, &K::fillGaps},
        {pi::kWaterlineDistance.fileKey, &K::waterlineDistance},
        {pi::kFillHorizontal.fileKey, &K::fillHorizontal},
        {pi::kFillHorizontalGeometryZ.fileKey, &K::fillHorizontalGeometryZ},
        {pi::kIgnoreEnclosed.fileKey, &K::ignoreEnclosed},
        {pi::kContourOffset.fileKey, &K::contourOffset},
        {pi::kPerIsland.fileKey, &K::perIsland},
        {pi::kRoughingSkin.fileKey, &K::roughingSkin},
        {pi::kProtectVertical.fileKey, &K::protectVertical},
        {pi::kDirection.fileKey, &K::direction},
        {"PlungeRate", &K::plungeRate},
        {pi::kHighChipLoadRate.fileKey, &K::startRate},
        {"Sorting", &K::sorting},
        {"FreeMovementHeight", &K::freeMovementHeight},
        {pi::kSkipAmbient.fileKey, &K::skipAmbient},
        {pi::kSkipAmbientIgnoreEnclosed.fileKey, &K::skipAmbientIgnoreEnclosed},
        {pi::kVerticalCheck.fileKey, &K::checkVertical},
        {pi::kVerticalRatio.fileKey, &K::verticalRatio},
        {pi::kTiltAngle.fileKey, &K::tiltAngle},
    };
    return keys;
}

Operation3DKeys operation3DKeysOf(const Operation& operation)
{
    K k;
    k.distance = operation.toolpathDistance();
    k.stepsize = operation.toolpathStepsize();
    k.subsampling = operation.toolpathSubsampling();
    if (isLaserBitmap(operation)) {
        const auto& bitmap = static_cast<const BitmapOperation&>(operation);
        k.laserPowerWhite = bitmap.laserPowerWhite();
        k.laserPowerBlack = bitmap.laserPowerBlack();
        k.laserOverscan = bitmap.laserOverscan();
        k.laserPassCount = bitmap.laserPassCount();
        k.laserMethod = bitmap.laserMethod();
    }
    // A laser burns the bitmap's own area: no borders, and the ambient is always skipped. A
    // tilted part's operations machine without borders, as the reader restores them.
    const bool laserBitmap = isLaserBitmap(operation);
    const bool noBorders = laserBitmap || (operation.part() && operation.part()->useTiltOption());
    k.borderStartX = k.borderStartY = k.borderEndX = k.borderEndY = 0.0;
    if (!noBorders)
        operation.getBorders(k.borderStartX, k.borderStartY, k.borderEndX, k.borderEndY);
    k.borderMethod = noBorders ? 0 : operation.borderMethod();
    k.strategy = operation.storedStrategy();
    k.parallelAngle = operation.squareStrategyParallelAngle();
    k.helix = operation.useHelixRotation();
    k.crosswiseFirstXThenY = operation.crosswiseFirstXThenY();
    k.circularSpiral = operation.circularSpiral();
    // The choice, not its effect: an empty or moved area must not turn it on for good.
    k.machineCorners = operation.storedRoundStrategyMachineCorners();
    k.centreMethod = operation.roundStrategyCentreMethod();
    k.centreX = operation.roundStrategyCentreX();
    k.centreY = operation.roundStrategyCentreY();
    k.smoothTransitions = operation.offsetSmoothTransitions();
    k.fillGaps = operation.operationFillGaps();
    k.waterlineDistance = operation.waterlineDistance();
    k.fillHorizontal = operation.waterlineFillHorizontal();
    k.fillHorizontalGeometryZ = operation.waterlineFillHorizontalUseGeometryZ();
    k.ignoreEnclosed = operation.contourOnlyIgnoreEnclosed();
    k.contourOffset = operation.contourOffset();
    k.perIsland = operation.completeRoughingPerIsland();
    k.roughingSkin = operation.roughingSkin();
    k.protectVertical = operation.roughingProtectVerticalSurfaces();
    k.direction = enumCode(operation.operationDirection());
    k.plungeRate = operation.plungeRate();
    k.startRate = operation.highChipLoadRate();
    k.sorting = operation.useSort();
    k.freeMovementHeight = operation.freeMovementHeight();
    k.skipAmbient = laserBitmap ? 3 : operation.skipAmbientMethod();
    k.skipAmbientIgnoreEnclosed = operation.skipAmbientIgnoreEnclosed();
    k.checkVertical = operation.checkVerticalSurfacesRatio();
    k.verticalRatio = operation.verticalSurfacesRatio();
    k.tiltAngle = operation.axisTiltAngle();
    return k;
}

// What a section without the keys gives.
Operation3DKeys defaultKeys(const Operation& operation, const SectionReadState& state)
{
    K k;
    const bool inch = usesInchUnits();
    k.borderMethod = operation.isBitmapOperation() ? 0 : 1;
    k.waterlineDistance = Operation::defaultWaterlineDistance(inch);
    k.freeMovementHeight = Operation::defaultFreeMovementHeight(inch);
    k.skipAmbientIgnoreEnclosed = !state.before5_0;
    return k;
}

void readBorders(ISettings& settings, const SectionReadState& state, Operation& operation, const K& k)
{
    int method = k.borderMethod;
    double sx = k.borderStartX, sy = k.borderStartY, ex = k.borderEndX, ey = k.borderEndY;
    if (state.before4_0) {
        sx = ex = settings.getDouble("BordersizeX", 0.0);
        sy = ey = settings.getDouble("BordersizeY", 0.0);
    }
    if (operation.part() && operation.part()->useTiltOption())
        method = 0;
    if (operation.area().isFreeform()) {
        ex = sx;
        ey = sy;
    }
    operation.setBorders(method, sx, sy, ex, ey);
    operation.updateBorders(false);
}

void readStrategy(ISettings& settings, SectionReadState& state, Operation& operation, const K& k)
{
    const int stored = k.strategy;
    if (stored == 7 || stored == 8) {
        // Two retired strategies were circular spirals.
        operation.setStrategy(stored == 7 ? CircularOutsideIn : CircularInsideOut);
        operation.setCircularSpiral(true);
    } else {
        operation.setStrategy(static_cast<StrategyType>(stored & 0xFF));
        const Cutter* cutter = operation.cutter();
        if (cutter && cutter->isSpecialNonLaser() && operation.mainStrategy() != Operation::Parallel)
            operation.setStrategy(ParallelX);
        if (isLaserBitmap(operation) && !isLaserMainStrategy(operation.mainStrategy()))
            operation.setStrategy(ParallelX);
        if (isLaserBitmap(operation) && operation.mainStrategy() == Operation::Circular)
            operation.setCircularSpiral(true);
        else
            operation.setCircularSpiral(k.circularSpiral);
    }
    operation.setSquareStrategyParallelAngle(k.parallelAngle);
    operation.setUseHelixRotation(k.helix);
    if (state.before4_0 && settings.getBool("SmoothContour", false))
        state.smoothContourOperations.push_back(&operation);
    operation.setCrosswiseFirstXThenY(k.crosswiseFirstXThenY);
    operation.setRoundStrategyMachineCorners(state.before5_0 ? settings.getBool("SpiralStrategyMachineCorners", true)
                                                             : k.machineCorners);
    operation.setRoundStrategyCentre(k.centreMethod, k.centreX, k.centreY);
    operation.setWaterlineDistance(k.waterlineDistance);
    operation.setWaterlineFillHorizontal(k.fillHorizontal);
    operation.setWaterlineFillHorizontalUseGeometryZ(k.fillHorizontalGeometryZ);
    operation.setOffsetSmoothTransitions(k.smoothTransitions);
    operation.setOperationFillGaps(k.fillGaps);
    operation.setContourOnlyIgnoreEnclosed(k.ignoreEnclosed);
    operation.setContourOffset(k.contourOffset);
}

void readLaserKeys(BitmapOperation& operation, const K& k)
{
    operation.setLaserPowers(k.laserPowerWhite, k.laserPowerBlack);
    operation.setLaserOverscan(k.laserOverscan);
    operation.setLaserPassCount(k.laserPassCount);
    operation.setLaserMethod(k.laserMethod);
}

} // namespace

void writeOperation3DKeys(ISettings& settings, const Operation& operation)
{
    const Operation3DKeys k = operation3DKeysOf(operation);
    writeStoredKeys(settings, stepKeys(), k);
    if (isLaserBitmap(operation))
        writeStoredKeys(settings, laserKeys(), k);
    writeOperationArea(settings, operation.area());
    writeStoredKeys(settings, borderKeys(), k);
    writeStoredKeys(settings, strategyKeys(), k);
    if (operation.usesRotationAxis())
        writeStoredKeys(settings, helixKeys(), k);
    writeStoredKeys(settings, strategyDetailKeys(), k);
}

int readOperation3DKeys(ISettings& settings, SectionReadState& state, Operation& operation, bool roughingLayers)
{
    int result = 0;
    Part& part = *operation.part();
    const Operation3DKeys defaults = defaultKeys(operation, state);
    Operation3DKeys k = defaults;
    for (const StoredKeys<K>* keys : {&stepKeys(), &borderKeys(), &strategyKeys(), &helixKeys(), &strategyDetailKeys()})
        readStoredKeys(settings, *keys, k, defaults);
    readOperationArea(settings, state, part, operation);
    if (state.before7_0 && part.project())
        part.project()->setUseTranslationForOperationSegment(settings.getBool("DisplayRelativeSegmentValues", true));
    readBorders(settings, state, operation, k);
    readStrategy(settings, state, operation, k);

    operation.setRoughingSkin(k.roughingSkin);
    operation.setRoughingProtectVerticalSurfaces(k.protectVertical);
    operation.setCompleteRoughingPerIsland(k.perIsland);
    if (state.before4_1 && !roughingLayers) {
        operation.setRoughingSkin(0.0);
        operation.setRoughingProtectVerticalSurfaces(false);
    }

    operation.setToolpathStepsizeDistance(k.stepsize, k.distance, k.subsampling);
    if (isLaserBitmap(operation)) {
        readStoredKeys(settings, laserKeys(), k, defaults);
        readLaserKeys(static_cast<BitmapOperation&>(operation), k);
    }

    if (const auto direction = enumFromCode<CuttingDirection>(k.direction))
        operation.setOperationDirection(*direction);
    operation.setPlungeRate(k.plungeRate);
    operation.setHighChipLoadRate(k.startRate);
    operation.setUseSort(k.sorting);
    operation.setFreeMovementHeight(k.freeMovementHeight);
    int skip = k.skipAmbient;
    if (state.before6_0 && skip == 2) // total skipping had this number then
        skip = 3;
    operation.setSkipAmbientMethod(skip);
    operation.setSkipAmbientIgnoreEnclosed(k.skipAmbientIgnoreEnclosed);
    operation.setCheckVerticalSurfacesRatio(k.checkVertical);
    operation.setVerticalSurfacesRatio(k.verticalRatio);
    // Loops and spirals run one way; meander only where sorting can alternate the passes.
    if (operation.operationDirection() == CuttingDirection::Meander && operation.isLoopStrategy()
        && (!operation.useSort() || !operation.allowsMeander()))
        operation.setOperationDirection(CuttingDirection::Conventional);
    operation.setAxisTiltAngle(k.tiltAngle);
    return result;
}

} // namespace kelvora
