/*
 * Copies an operation's strategy settings into one options struct and derives the remaining fields
 * from its cutter and part, either of which may be null.
 */
#include "model/calc/grid_strategy_options.h"

#include "drivers/cutter.h"
#include "model/operation/operation.h"
#include "model/part/part.h"

#include <cmath>

namespace kelvora {

using toolpath::StrategyOptions;

// Returns a fresh struct, so assigning it over options already in use drops their skip masks
// unless the caller keeps them aside, as gridInputsFromOperation does.
StrategyOptions strategyOptionsFrom(const Operation& operation)
{
    StrategyOptions o;
    o.crosswiseFirstXThenY = operation.crosswiseFirstXThenY();
    o.fillGaps = operation.operationFillGaps();
    o.contourIgnoreEnclosed = operation.contourOnlyIgnoreEnclosed();
    o.waterlineDistanceMm = operation.waterlineDistance();
    o.waterlineFillHorizontal = operation.waterlineFillHorizontal();
    o.waterlineFillHorizontalUseGeometryZ = operation.waterlineFillHorizontalUseGeometryZ();
    o.skipAmbientMethod = operation.skipAmbientMethod();
    o.linesPerDistance = operation.linesPerDistance();
    const Cutter* cutter = operation.cutter();
    o.specialNonLaserCutter = cutter && cutter->isSpecialNonLaser();
    // Without a part, the ambient level and full turn fields keep the struct's defaults.
    if (const Part* part = operation.part()) {
        o.ambientLevelMethod = part->ambientLevelMethod();
        o.ambientLevelZ = part->ambientLevel();
        double minA = 0.0, maxA = 0.0;
        operation.getAreaAngleRange(minA, maxA);
        // An area from 0 to 360 degrees counts as a full turn, one from 0 to 359.9 does not.
        o.fullTurnHotWire = part->useRotationAxis() && cutter && cutter->isHotWireOrHorizontal()
                            && std::fabs((maxA - minA) - 360.0) <= 1e-4;
    }
    if (cutter && cutter->isBallNose())
        o.tipRadius = cutter->getBallRadius();
    if (cutter)
        o.cutterRadius = cutter->getFluteRadius();
    if (cutter)
        o.toolpathDistanceIsFluteDiameter =
            std::fabs(operation.toolpathDistance() - cutter->getFluteDiameter()) <= 1e-6;
    return o;
}

} // namespace kelvora
