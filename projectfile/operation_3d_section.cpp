#include "projectfile/operation_3d_section.h"

#include "drivers/cutter.h"
#include "foundation/settings/isettings.h"
#include "model/bitmap_operation.h"
#include "model/context_access.h"
#include "model/kv_project.h"
#include "model/part.h"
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

void readBorders(ISettings& settings, const SectionReadState& state, Operation& operation)
{
    int method = settings.getInt("BordersizeMethod", operation.isBitmapOperation() ? 0 : 1);
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    if (state.before4_0) {
        sx = ex = settings.getDouble("BordersizeX", 0.0);
        sy = ey = settings.getDouble("BordersizeY", 0.0);
    } else {
        sx = settings.getDouble("BordersizeStartX", 0.0);
        sy = settings.getDouble("BordersizeStartY", 0.0);
        ex = settings.getDouble("BordersizeEndX", 0.0);
        ey = settings.getDouble("BordersizeEndY", 0.0);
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

void readStrategy(ISettings& settings, SectionReadState& state, Operation& operation)
{
    const int stored = settings.getInt("Strategy", 0);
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
            operation.setCircularSpiral(settings.getBool("StrategyCircularSpiral", false));
    }
    operation.setSquareStrategyParallelAngle(settings.getDouble("StrategyParallelAngle", 0.0));
    operation.setUseHelixRotation(settings.getBool("UseHelixRotation", false));
    if (state.before4_0 && settings.getBool("SmoothContour", false))
        state.smoothContourOperations.push_back(&operation);
    operation.setCrosswiseFirstXThenY(settings.getBool("CrosswiseFirstXthenY", true));
    operation.setRoundStrategyMachineCorners(
        settings.getBool(state.before5_0 ? "SpiralStrategyMachineCorners" : "StrategyMachineCorners", true));
    const double y = settings.getDouble("StrategyCentreY", 0.0);
    const double x = settings.getDouble("StrategyCentreX", 0.0);
    operation.setRoundStrategyCentre(settings.getInt("StrategyCentreMethod", 1), x, y);
    operation.setWaterlineDistance(settings.getDouble("WaterlineDistance", usesInchUnits() ? 1.27 : 1.0));
    operation.setWaterlineFillHorizontal(settings.getBool("FillHorizontalWaterlinePlanes", false));
    operation.setWaterlineFillHorizontalUseGeometryZ(
        settings.getBool("FillHorizontalWaterlinePlanesUseGeometryZ", false));
    operation.setOffsetSmoothTransitions(settings.getBool("SmoothToolpathTransitions", false));
    operation.setOperationFillGaps(settings.getBool("FillGaps", false));
    operation.setContourOnlyIgnoreEnclosed(settings.getBool("IgnoreEnclosedContours", false));
    operation.setContourOffset(settings.getDouble("ContourOffset", 0.0));
}

void writeLaserKeys(ISettings& settings, const BitmapOperation& operation)
{
    settings.setInt("LaserPowerWhite", operation.laserPowerWhite());
    settings.setInt("LaserPowerBlack", operation.laserPowerBlack());
    settings.setDouble("LaserOverscan", operation.laserOverscan());
    settings.setInt("LaserPassCount", operation.laserPassCount());
    settings.setInt("LaserMethod", operation.laserMethod());
}

void readLaserKeys(ISettings& settings, BitmapOperation& operation)
{
    const int black = settings.getInt("LaserPowerBlack", 100);
    const int white = settings.getInt("LaserPowerWhite", 0);
    operation.setLaserPowers(white, black);
    operation.setLaserOverscan(settings.getDouble("LaserOverscan", 0.0));
    operation.setLaserPassCount(settings.getInt("LaserPassCount", 1));
    // Releases before the method key had only the dithering switch.
    const int dithering = settings.getInt("LaserDithering", 0);
    operation.setLaserMethod(settings.getInt("LaserMethod", dithering));
}

} // namespace

void writeOperation3DKeys(ISettings& settings, const Operation& operation)
{
    settings.setDouble("ToolpathDistance", operation.toolpathDistance());
    settings.setDouble("ToolpathStepsize", operation.toolpathStepsize());
    settings.setInt("ToolpathSubSamplingFactor", operation.toolpathSubsampling());
    if (isLaserBitmap(operation))
        writeLaserKeys(settings, static_cast<const BitmapOperation&>(operation));
    writeOperationArea(settings, operation.area());
    // A laser burns the bitmap's own area: no borders, and the ambient is always skipped.
    const bool laserBitmap = isLaserBitmap(operation);
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    if (!laserBitmap)
        operation.getBorders(sx, sy, ex, ey);
    settings.setInt("BordersizeMethod", laserBitmap ? 0 : operation.borderMethod());
    settings.setDouble("BordersizeStartX", sx);
    settings.setDouble("BordersizeStartY", sy);
    settings.setDouble("BordersizeEndX", ex);
    settings.setDouble("BordersizeEndY", ey);
    settings.setInt("Strategy", operation.storedStrategy());
    settings.setDouble("StrategyParallelAngle", operation.squareStrategyParallelAngle());
    if (operation.usesRotationAxis())
        settings.setBool("UseHelixRotation", operation.useHelixRotation());
    settings.setBool("CrosswiseFirstXthenY", operation.crosswiseFirstXThenY());
    settings.setBool("StrategyCircularSpiral", operation.circularSpiral());
    settings.setBool("StrategyMachineCorners", operation.roundStrategyMachineCorners());
    settings.setInt("StrategyCentreMethod", operation.roundStrategyCentreMethod());
    settings.setDouble("StrategyCentreX", operation.roundStrategyCentreX());
    settings.setDouble("StrategyCentreY", operation.roundStrategyCentreY());
    settings.setBool("SmoothToolpathTransitions", operation.offsetSmoothTransitions());
    settings.setBool("FillGaps", operation.operationFillGaps());
    settings.setDouble("WaterlineDistance", operation.waterlineDistance());
    settings.setBool("FillHorizontalWaterlinePlanes", operation.waterlineFillHorizontal());
    settings.setBool("FillHorizontalWaterlinePlanesUseGeometryZ", operation.waterlineFillHorizontalUseGeometryZ());
    settings.setBool("IgnoreEnclosedContours", operation.contourOnlyIgnoreEnclosed());
    settings.setDouble("ContourOffset", operation.contourOffset());
    settings.setBool("RoughingLayerPerArea", operation.completeRoughingPerIsland());
    settings.setDouble("RoughingSkin", operation.roughingSkin());
    settings.setBool("RoughingVerticalPlaneCheck", operation.roughingProtectVerticalSurfaces());
    settings.setInt("Direction", operation.operationDirection());
    settings.setInt("PlungeRate", operation.plungeRate());
    settings.setInt("StartRate", operation.highChipLoadRate());
    settings.setBool("Sorting", operation.useSort());
    settings.setDouble("FreeMovementHeight", operation.freeMovementHeight());
    settings.setInt("SkipAmbient", laserBitmap ? 3 : operation.skipAmbientMethod());
    settings.setBool("SkipAmbientIgnoreEnclosed", operation.skipAmbientIgnoreEnclosed());
    settings.setBool("CheckForVerticalPlanes", operation.checkVerticalSurfacesRatio());
    settings.setInt("VerticalPlaneRatio", operation.verticalSurfacesRatio());
    settings.setDouble("TiltAngle", operation.axisTiltAngle());
}

int readOperation3DKeys(ISettings& settings, SectionReadState& state, Operation& operation, bool roughingLayers)
{
    int result = 0;
    Part& part = *operation.part();
    readOperationArea(settings, state, part, operation);
    if (state.before7_0 && part.project())
        part.project()->setUseTranslationForOperationSegment(settings.getBool("DisplayRelativeSegmentValues", true));
    readBorders(settings, state, operation);
    readStrategy(settings, state, operation);

    operation.setRoughingSkin(settings.getDouble("RoughingSkin", 0.0));
    operation.setRoughingProtectVerticalSurfaces(settings.getBool("RoughingVerticalPlaneCheck", false));
    operation.setCompleteRoughingPerIsland(settings.getBool("RoughingLayerPerArea", false));
    if (state.before4_1 && !roughingLayers) {
        operation.setRoughingSkin(0.0);
        operation.setRoughingProtectVerticalSurfaces(false);
    }

    const double stepsize = settings.getDouble("ToolpathStepsize", 1.0);
    const double distance = settings.getDouble("ToolpathDistance", 1.0);
    operation.setToolpathStepsizeDistance(stepsize, distance, settings.getInt("ToolpathSubSamplingFactor", 1));
    if (isLaserBitmap(operation))
        readLaserKeys(settings, static_cast<BitmapOperation&>(operation));

    operation.setOperationDirection(settings.getInt("Direction", 0));
    operation.setPlungeRate(settings.getInt("PlungeRate", 100));
    operation.setHighChipLoadRate(settings.getInt("StartRate", 50));
    operation.setUseSort(settings.getBool("Sorting", true));
    operation.setFreeMovementHeight(settings.getDouble("FreeMovementHeight", usesInchUnits() ? 5.08 : 5.0));
    int skip = settings.getInt("SkipAmbient", 0);
    if (state.before6_0 && skip == 2) // total skipping had this number then
        skip = 3;
    operation.setSkipAmbientMethod(skip);
    operation.setSkipAmbientIgnoreEnclosed(settings.getBool("SkipAmbientIgnoreEnclosed", !state.before5_0));
    operation.setCheckVerticalSurfacesRatio(settings.getBool("CheckForVerticalPlanes", false));
    operation.setVerticalSurfacesRatio(settings.getInt("VerticalPlaneRatio", 20));
    // Loops and spirals run one way; meander only where sorting can alternate the passes.
    if (operation.operationDirection() == 0 && operation.isLoopStrategy()
        && (!operation.useSort() || !operation.allowsMeander()))
        operation.setOperationDirection(1);
    operation.setAxisTiltAngle(settings.getDouble("TiltAngle", 0.0));
    return result;
}

} // namespace kelvora
