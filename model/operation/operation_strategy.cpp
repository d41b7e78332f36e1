// The 3D operation's strategy, its stepsize and distance, the strategy options and the copy
// of edited parameters along a chain.

#include "drivers/cutter.h"
#include "foundation/math/angles.h"
#include "grid/operation_zgrid.h"
#include "model/operation/bitmap_operation.h"
#include "model/part/bitmap_settings.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/operation/cutter_extra_borders.h"
#include "model/part/part.h"
#include "toolpath/core/type_root.h"

#include <cmath>

namespace kelvora {

Operation::MainStrategyType toMainStrategyType(int s)
{
    // The two directions of a strategy fold into one main type. All values not listed, the four
    // parallel ones among them, count as Parallel.
    switch (s) {
    case BlockOutsideIn:
    case BlockInsideOut: return Operation::Block;
    case CrosswiseXY: return Operation::Crosswise;
    case WaterlineTopDown:
    case WaterlineBottomUp: return Operation::Waterline;
    case ContourOnly: return Operation::Contour;
    case RadialClockwise:
    case RadialCounterClockwise: return Operation::Radial;
    case CircularOutsideIn:
    case CircularInsideOut: return Operation::Circular;
    case OffsetOutsideIn:
    case OffsetInsideOut: return Operation::Offset;
    default: return Operation::Parallel;
    }
}

StrategyType toStrategyType(Operation::MainStrategyType m)
{
    // This does not fully undo toMainStrategyType, because the direction is lost: BlockInsideOut
    // becomes Block, and Block comes back as BlockOutsideIn.
    switch (m) {
    case Operation::Crosswise: return CrosswiseXY;
    case Operation::Block: return BlockOutsideIn;
    case Operation::Circular: return CircularOutsideIn;
    case Operation::Radial: return RadialClockwise;
    case Operation::Offset: return OffsetOutsideIn;
    case Operation::Waterline: return WaterlineTopDown;
    case Operation::Contour: return ContourOnly;
    default: return ParallelX;
    }
}

bool isSquareStrategy(Operation::MainStrategyType m)
{
    // The test relies on the order of the enumerators: whatever is declared before Circular counts
    // as square. Inserting or moving a main type can change the answer here, and likewise for the
    // Waterline limit in usesHighChipLoadFeed.
    return m < Operation::Circular;
}

bool usesHighChipLoadFeed(Operation::MainStrategyType m)
{
    return m < Operation::Waterline;
}

bool usesRectangularGrid(Operation::MainStrategyType m)
{
    return m != Operation::Circular && m != Operation::Radial;
}

bool isBlockStrategy(StrategyType s)
{
    return s == BlockOutsideIn || s == BlockInsideOut;
}

bool isOffsetStrategy(StrategyType s)
{
    return s == OffsetOutsideIn || s == OffsetInsideOut;
}

bool isParallelXType(StrategyType s)
{
    return s == ParallelX || s == ParallelXReversed;
}

bool isParallelYType(StrategyType s)
{
    return s == ParallelY || s == ParallelYReversed;
}

bool isLoopStrategy(StrategyType s, bool helix, bool circularSpiral)
{
    // Block, offset, waterline and contour strategies loop in any case. Lines along Y do so only
    // as a helix and circles only as a spiral, so the two flags have no effect on other
    // strategies.
    switch (s) {
    case BlockOutsideIn:
    case BlockInsideOut:
    case OffsetOutsideIn:
    case OffsetInsideOut:
    case WaterlineTopDown:
    case WaterlineBottomUp:
    case ContourOnly: return true;
    case ParallelY:
    case ParallelYReversed: return helix;
    case CircularOutsideIn:
    case CircularInsideOut: return circularSpiral;
    default: return false;
    }
}

bool allowsMeander(StrategyType s, bool helix, bool laserBitmap)
{
    // Two cases rule meandering out: a laser bitmap with whatever strategy, and lines along Y that
    // run as a helix.
    return !laserBitmap && !(isParallelYType(s) && helix);
}

// ---- strategy ----

bool Operation::usesSpecialCutter() const
{
    return cutter() && cutter()->isSpecialNonLaser();
}

bool Operation::usesHotWireOrHorizontal() const
{
    return cutter() && cutter()->isHotWireOrHorizontal();
}

void Operation::recreateStrategyObject()
{
    // The root is set to null first, so createToolpathRoot runs while the operation holds no root
    // of its previous strategy.
    setToolpathRoot(nullptr);
    setToolpathRoot(createToolpathRoot(*this));
}

void Operation::setStrategy(StrategyType s)
{
    // The present strategy, the values 7 and 8 and everything from kStrategyTypeCount up are
    // ignored, without a change mark or a refresh.
    if (s >= kStrategyTypeCount || s == m_strategy || s == 7 || s == 8)
        return;
    // The member is written before the steps below because they read the operation again, and the
    // helpers they can call, such as mainStrategy(), work from m_strategy.
    m_strategy = s;
    if (s == ContourOnly)
        setSkipAmbientMethod(0);
    updateBorders(false);
    if (usesSpecialCutter() && part())
        part()->updateRegularTabs();
    // Hot wire and horizontal cutters do not keep lines along Y; the request turns into ParallelX.
    // This has to come before recreateStrategyObject, so that the root is built for the strategy
    // that stays.
    if (usesHotWireOrHorizontal() && isParallelYType(s))
        m_strategy = ParallelX;
    updateToolpathPrecision();
    recreateStrategyObject();
    markChanged(parameter::kStrategy.bit);
    refresh(parameter::kStrategy.invalidates);
}

StrategyType Operation::strategy() const
{
    // On a part with the tilt option a strategy that is not square is reported as CrosswiseXY,
    // while m_strategy keeps the choice. mainStrategy() reads the member, so with
    // CircularOutsideIn stored it still answers Circular here. isSquareStrategy() goes through
    // mainStrategy() too; if that called strategy(), the two would recurse without end.
    if (part() && part()->useTiltOption() && !isSquareStrategy())
        return CrosswiseXY;
    return m_strategy;
}

Operation::MainStrategyType Operation::mainStrategy() const
{
    return toMainStrategyType(m_strategy);
}

bool Operation::isSquareStrategy() const
{
    return kelvora::isSquareStrategy(mainStrategy());
}

bool Operation::isRoundStrategy() const
{
    return isCircularStrategy() || isRadialStrategy();
}

bool Operation::usesHighChipLoadFeed() const
{
    return kelvora::usesHighChipLoadFeed(mainStrategy());
}

bool Operation::usesRectangularGrid() const
{
    return kelvora::usesRectangularGrid(mainStrategy());
}

bool Operation::isLoopStrategy() const
{
    // Both flags come from the getters, which already check strategy, direction and area. A stored
    // helix or spiral option that is not in effect therefore does not make a loop.
    return kelvora::isLoopStrategy(m_strategy, useHelixRotation(), circularSpiral());
}

bool Operation::allowsMeander() const
{
    return kelvora::allowsMeander(m_strategy, useHelixRotation(), isBitmapOperation() && usesLaser());
}

bool Operation::isSpecialParallelX() const
{
    return usesSpecialCutter() && isParallelXType(m_strategy);
}

bool Operation::isSpecialParallelY() const
{
    return usesSpecialCutter() && isParallelYType(m_strategy);
}

// ---- stepsize and distance ----

int Operation::defaultSubsampling(StrategyType s, bool laserProjection)
{
    // The laser projection matters only for the parallel, block and crosswise strategies, where it
    // raises 1 to 3. Waterline, contour and offset use 3 regardless, and the remaining ones 1.
    switch (s) {
    case ParallelX:
    case ParallelY:
    case BlockOutsideIn:
    case BlockInsideOut:
    case CrosswiseXY:
    case ParallelXReversed:
    case ParallelYReversed: return laserProjection ? 3 : 1;
    case WaterlineTopDown:
    case WaterlineBottomUp:
    case ContourOnly:
    case OffsetOutsideIn:
    case OffsetInsideOut: return 3;
    default: return 1;
    }
}

int Operation::defaultSubsampling() const
{
    // projecting a laser bitmap onto geometry is the bitmap operation's own setting
    return defaultSubsampling(m_strategy, false);
}

bool Operation::setToolpathStepsizeDistance(double stepsize, double distance, int subsampling, bool withDistance)
{
    const double tolerance = parameter::kStepsizeDistance.tolerance;
    // Values within the tolerance count as unchanged and cause no refresh. A distance that is not
    // to be taken over is left out of the comparison. The return value tells whether the distance
    // counts for this call, not whether something changed.
    if (std::fabs(stepsize - m_toolpathStepsize) <= tolerance
        && (!withDistance || std::fabs(distance - m_toolpathDistance) <= tolerance)
        && subsampling == m_toolpathSubsampling)
        return withDistance;
    m_toolpathStepsize = stepsize;
    m_linesPerDistance = 1;
    if (withDistance) {
        m_toolpathDistance = distance;
        m_effectiveToolpathDistance = distance;
        const double width = cutter() ? cutter()->getCuttingWidth() : 0.0;
        // With a distance of 0.6 and a width of 0.25, the quotient 2.4 rounds to 2 lines and the
        // effective distance becomes 0.25. m_toolpathDistance keeps the full 0.6, which is the
        // value applyChangesTo passes on.
        if (isBitmapOperation() && usesLaser() && width > 0.0 && distance > width) {
            // a wide distance becomes several laser lines of the beam's width
            m_linesPerDistance = static_cast<int>(std::floor(distance / width + 0.5));
            m_effectiveToolpathDistance = width;
        }
    }
    m_toolpathSubsampling = subsampling;
    updateToolpathPrecision();
    updateBorders(false);
    markChanged(parameter::kStepsizeDistance.bit);
    refresh(parameter::kStepsizeDistance.invalidates);
    // a bitmap sized by this operation's precision factor grows with its distance
    Part* owner = part();
    // Comparing addresses limits this to the one operation the bitmap takes its precision factor
    // from. Other bitmap operations on the part leave its size alone.
    if (withDistance && owner && isBitmapOperation()
        && static_cast<const Operation*>(owner->bitmapSettings().precisionFactorOperation()) == this) {
        owner->bitmapSettings().update();
        owner->invalidateBoundings();
    }
    return withDistance;
}

bool Operation::setToolpathStepsizeDistance(double stepsize, double distance, int subsampling)
{
    // The operation decides here whether the distance is taken: for a contour-only strategy the
    // value passed in is ignored and the old one stays.
    return setToolpathStepsizeDistance(stepsize, distance, subsampling, hasToolpathDistance());
}

bool Operation::setToolpathStepsizeDistance(double stepsize, double distance)
{
    return setToolpathStepsizeDistance(stepsize, distance, defaultSubsampling());
}

void Operation::resetToolpathStepsizeDistance(int subsampling)
{
    // Zero or a negative number means keep the present subsampling, as toolpathSubsampling()
    // reports it.
    if (subsampling <= 0)
        subsampling = toolpathSubsampling();
    setToolpathStepsizeDistance(defaultToolpathStepsize(), defaultToolpathDistance(), subsampling);
}

double Operation::defaultToolpathStepsize() const
{
    const Cutter* c = cutter();
    if (!c)
        return 0.0;
    // A laser steps by its full diameter, other cutters by a ninth of it: 9 gives a stepsize of 1.
    // Without a cutter the result is 0, which setCutter later recognises as not yet set.
    return c->isLaser() ? c->getOuterDiameter() : c->getOuterDiameter() / 9.0;
}

double Operation::defaultToolpathDistance() const
{
    const Cutter* c = cutter();
    if (!c)
        return 0.0;
    // A hot wire or horizontal cutter going round a rotary part takes an eighth of the area's
    // circumference, so 80 gives 10. The cutter's width plays no part in this case.
    if (c->isHotWireOrHorizontal() && isCircumferentialSpecialCutting())
        return 0.125 * m_area.circumference();
    return c->isLaser() ? c->getCuttingWidth() : c->getCuttingWidth() / 9.0;
}

bool Operation::usesCutterToolpathDistance() const
{
    const Cutter* c = cutter();
    // The effective distance is compared, so a laser distance split into several lines is judged
    // by the width of one line.
    return c && std::fabs(m_effectiveToolpathDistance - c->getFluteDiameter()) <= 1e-6;
}

int Operation::toolpathSubsampling() const
{
    // The stored value is only hidden, not overwritten. It shows again once the strategy is no
    // longer round and the tilt case no longer applies.
    if (isRoundStrategy() || (part() && part()->useTiltOption() && !isSquareStrategy()))
        return 1;
    return m_toolpathSubsampling;
}

bool Operation::hasToolpathDistance() const
{
    if (m_strategy == ContourOnly)
        return false;
    // Hot wire and horizontal cutters have a distance only on a rotary part with lines along X,
    // where the part turns from one line to the next.
    return !usesHotWireOrHorizontal() || (usesRotationAxis() && isParallelXType(m_strategy));
}

bool Operation::isCircumferentialSpecialCutting() const
{
    return usesRotationAxis() && usesHotWireOrHorizontal() && isSpecialParallelX();
}

// ---- strategy options ----

void Operation::setSquareStrategyParallelAngle(double angle)
{
    if (angle == m_parallelAngle)
        return;
    m_parallelAngle = angle;
    markChanged(parameter::kParallelAngle.bit);
    // The borders are updated after the new angle is stored and before the refresh, so the
    // recalculation it triggers finds them up to date.
    updateBorders(false);
    refresh(parameter::kParallelAngle.invalidates);
}

bool Operation::isParallelAngleUsed() const
{
    const bool tilted = part() && part()->useTiltOption();
    return parallelAngleUsed(m_parallelAngle, isSquareStrategy(), usesRotationAxis(), tilted, usesSpecialCutter());
}

void Operation::setUseHelixRotation(bool on)
{
    assign(m_useHelixRotation, on, parameter::kHelix);
}

bool Operation::useHelixRotation() const
{
    // m_useHelixRotation is the user's wish; this is whether it takes effect. The wish survives a
    // change of strategy or direction and applies again when the conditions return.
    return m_useHelixRotation && isContinuousRotation() && !isBitmapOperation() && !usesHotWireOrHorizontal();
}

bool Operation::isContinuousRotation() const
{
    // The area must span exactly 0 to 360 degrees: an end at 359.9 already rules out continuous
    // rotation. Lines along Y and a one-way direction are needed as well.
    return OperationBase::isContinuousRotation() && isParallelYType(m_strategy) && m_area.minA() == 0.0
           && m_area.maxA() == 360.0 && isOneWay(m_direction);
}

int Operation::helixDirection() const
{
    const StrategyType s = strategy();
    const bool climb = m_direction == CuttingDirection::Climb;
    const bool conventional = m_direction == CuttingDirection::Conventional;
    // Reversing either the direction or the strategy flips the sign, and reversing both restores
    // it. Climb with ParallelY gives 1, Climb with ParallelYReversed -1, Conventional with
    // ParallelYReversed 1 again. Meandering or another strategy gives 0.
    if ((climb && s == ParallelY) || (conventional && s == ParallelYReversed))
        return 1;
    if ((conventional && s == ParallelY) || (climb && s == ParallelYReversed))
        return -1;
    return 0;
}

int Operation::directionSign() const
{
    switch (m_direction) {
    case CuttingDirection::Climb: return 1;
    case CuttingDirection::Conventional: return -1;
    case CuttingDirection::Meander: break;
    }
    return 0;
}

void Operation::setCrosswiseFirstXThenY(bool on)
{
    assign(m_crosswiseFirstXThenY, on, parameter::kCrosswiseOrder);
}

void Operation::setCircularSpiral(bool on)
{
    // A call under another strategy is dropped silently, so the strategy must be set first;
    // applyChangesTo keeps to that order.
    if (isCircularStrategy())
        assign(m_circularSpiral, on, parameter::kCircularSpiral);
}

bool Operation::circularSpiral() const
{
    return m_circularSpiral && isCircularStrategy();
}

void Operation::setRoundStrategyMachineCorners(bool on)
{
    if (isRoundStrategy())
        assign(m_machineCorners, on, parameter::kMachineCorners);
}

bool Operation::roundStrategyMachineCorners() const
{
    // The corners are also machined without the option when the area is freeform or the centre
    // lies outside it. With an area from 0 to 100 in X, a centre at 120 gives true, while one
    // exactly at 100 still counts as inside.
    if (m_machineCorners || m_area.isFreeform())
        return true;
    const double x = roundStrategyCentreX();
    const double y = roundStrategyCentreY();
    return x < m_area.minX() || x > m_area.maxX() || y < m_area.minY() || y > m_area.maxY();
}

void Operation::setRoundStrategyCentre(int method, const Point2D& centre)
{
    if (!isRoundStrategy() || (method == m_centreMethod && centre == m_customCentre))
        return;
    m_centreMethod = method;
    m_customCentre = centre;
    markChanged(parameter::kCentre.bit);
    refresh(parameter::kCentre.invalidates);
}

double Operation::roundStrategyCentreX() const
{
    // Method 2 uses the custom point and method 0 the centre of the material block. Other methods,
    // and method 0 without a part, fall back to the centre of the area. The Y version must keep
    // the same cases, or the centre would mix two sources.
    if (m_centreMethod == 2)
        return m_customCentre.x;
    if (m_centreMethod == 0 && part())
        return part()->materialBlock().centerX();
    return m_area.centerX();
}

double Operation::roundStrategyCentreY() const
{
    if (m_centreMethod == 2)
        return m_customCentre.y;
    if (m_centreMethod == 0 && part())
        return part()->materialBlock().centerY();
    return m_area.centerY();
}

void Operation::setOffsetSmoothTransitions(bool on)
{
    assign(m_smoothTransitions, on, parameter::kSmoothTransitions);
}

void Operation::setOperationFillGaps(bool on)
{
    assign(m_fillGaps, on, parameter::kFillGaps);
}

void Operation::setWaterlineDistance(double distance)
{
    assign(m_waterlineDistance, distance, parameter::kWaterlineDistance);
}

void Operation::setWaterlineFillHorizontal(bool on)
{
    assign(m_fillHorizontal, on, parameter::kFillHorizontal);
}

void Operation::setWaterlineFillHorizontalUseGeometryZ(bool on)
{
    assign(m_fillHorizontalGeometryZ, on, parameter::kFillHorizontalGeometryZ);
}

void Operation::setContourOnlyIgnoreEnclosed(bool on)
{
    assign(m_ignoreEnclosedContours, on, parameter::kIgnoreEnclosed);
}

void Operation::setContourOffset(double offset)
{
    // Precision and borders are recalculated only when assign returns true; setRoughingSkin works
    // the same way.
    if (assign(m_contourOffset, offset, parameter::kContourOffset)) {
        updateToolpathPrecision();
        updateBorders(false);
    }
}

double Operation::contourOffset() const
{
    // The stored offset stays in place under other strategies but reads as 0, so it cannot shift
    // their paths or borders.
    return isContourStrategy() ? m_contourOffset : 0.0;
}

// ---- roughing, direction, feeds ----

void Operation::setRoughingSkin(double skin)
{
    if (assign(m_roughingSkin, skin, parameter::kRoughingSkin)) {
        updateToolpathPrecision();
        updateBorders(false);
    }
}

void Operation::setRoughingProtectVerticalSurfaces(bool on)
{
    assign(m_protectVerticalSurfaces, on, parameter::kProtectVertical);
}

void Operation::setCompleteRoughingPerIsland(bool on)
{
    assign(m_completePerIsland, on, parameter::kPerIsland);
}

bool Operation::useRoughingLayers() const
{
    // Hot wire and horizontal cutters switch layers off without clearing the stored flag, which
    // counts again with another cutter. Ramping below behaves alike.
    return !usesHotWireOrHorizontal() && m_useRoughingLayers;
}

bool Operation::useRoughingRamping() const
{
    return !usesHotWireOrHorizontal() && m_useRoughingRamping;
}

double Operation::defaultRoughingLayerHeight() const
{
    const double depth = OperationBase::defaultRoughingLayerHeight();
    const Cutter* c = cutter();
    // For a conical cutter on a tilted part the height shrinks by the tip radius times the sine of
    // the tilt. A depth of 5, a tip radius of 1 and 30 degrees give 4.5.
    if (c && c->isConical() && part() && part()->useTiltOption())
        return depth - c->getTipRadius() * std::sin(m_axisTiltAngle * DEG_TO_RAD);
    return depth;
}

void Operation::setOperationDirection(CuttingDirection direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    markChanged(parameter::kDirection.bit);
    // With a circular strategy the operation's grid depends on the direction too, so it is marked
    // dirty before the refresh starts.
    if (isCircularStrategy() && operationZGrid())
        operationZGrid()->setDirty(true);
    refresh(parameter::kDirection.invalidates);
}

void Operation::setHighChipLoadRate(int percent)
{
    assign(m_highChipLoadRate, percent, parameter::kHighChipLoadRate);
}

int Operation::highChipLoadRate() const
{
    // Hot wire, horizontal and laser cutters run at a fixed 100 percent here and in plungeRate().
    // The stored rate is kept for other cutters.
    if (usesHotWireOrHorizontal() || usesLaser())
        return 100;
    return m_highChipLoadRate;
}

int Operation::plungeRate() const
{
    if (usesHotWireOrHorizontal() || usesLaser())
        return 100;
    return OperationBase::plungeRate();
}

void Operation::setVerticalSurfacesRatio(int ratio)
{
    assign(m_verticalSurfacesRatio, ratio, parameter::kVerticalRatio);
}

void Operation::setCheckVerticalSurfacesRatio(bool on)
{
    assign(m_checkVerticalSurfaces, on, parameter::kVerticalCheck);
}

void Operation::setSkipAmbientMethod(int method)
{
    // Methods outside 0 to 3 are ignored and the old one stays.
    if (method < 0 || method > 3 || method == m_skipAmbientMethod)
        return;
    // turning skipping on or off changes the grid; between two kinds only the toolpaths
    const bool gridChanges = (method == 0) != (m_skipAmbientMethod == 0);
    m_skipAmbientMethod = method;
    markChanged(parameter::kSkipAmbient.bit);
    // Going from 0 to 2 rebuilds the grids, while going from 1 to 3 uses the parameter's own
    // invalidation.
    refresh(gridChanges ? Invalidates::Grids : parameter::kSkipAmbient.invalidates);
}

void Operation::setSkipAmbientIgnoreEnclosed(bool on)
{
    assign(m_skipAmbientIgnoreEnclosed, on, parameter::kSkipAmbientIgnoreEnclosed);
}

void Operation::setAxisTiltAngle(double angle)
{
    // The angle is rounded to hundredths of a degree before it is compared and stored: 12.346
    // becomes 12.35.
    assign(m_axisTiltAngle, std::floor(100.0 * angle + 0.5) / 100.0, parameter::kTiltAngle);
}

bool Operation::isTiltAngleActive() const
{
    // An angle of 0 counts as not tilted, while 90 is still included. Without the tilt option of
    // the part the stored angle has no effect.
    return part() && part()->useTiltOption() && m_axisTiltAngle > 0.0 && m_axisTiltAngle <= 90.0;
}

void Operation::refresh(Invalidates what)
{
    // The flag passed on says whether the cutter grid is affected too. There is no default branch,
    // so a new Invalidates value does nothing until it gets a case.
    switch (what) {
    case Invalidates::Toolpaths: parametersChanged(false); break;
    case Invalidates::ToolpathsAndCutterGrid: parametersChanged(true); break;
    case Invalidates::Grids: invalidateGrids(false); break;
    case Invalidates::GridsAndCutterGrid: invalidateGrids(true); break;
    case Invalidates::ToolpathsQuietly: invalidateToolpaths(); break;
    }
}

// ---- cutter and unit reactions ----

double Operation::setDefaultFreeMovementHeight()
{
    const double height = OperationBase::setDefaultFreeMovementHeight();
    // The waterline distance is reset along with the height. It is written directly, so no change
    // bit is set and applyChangesToChain does not carry it on.
    m_waterlineDistance = defaultWaterlineDistance(usesInchUnits());
    return height;
}

void Operation::onDistanceUnitChanged()
{
    OperationBase::onDistanceUnitChanged();
    const bool inch = usesInchUnits();
    // The previous unit's default cutter gives way to this unit's; untouched distances follow it.
    for (const bool flat : {false, true}) {
        // The unit has already changed at this point, so !inch names the one just left. At most
        // one of the two default cutters is replaced, as the loop ends after the first match.
        Cutter* previous = defaultCutterOfUnit(flat, !inch);
        if (!previous || cutter() != previous)
            continue;
        Cutter* next = defaultCutterOfUnit(flat, inch);
        if (next && next != previous) {
            // This must be worked out before setCutter: afterwards the default functions answer
            // for the new cutter, and untouched distances would look edited.
            const bool defaultDistances = toolpathDistanceFor() == defaultToolpathDistance()
                                          && outerDistance(m_toolpathStepsize) == defaultToolpathStepsize();
            setCutter(next, false);
            if (defaultDistances)
                resetToolpathStepsizeDistance(toolpathSubsampling());
        }
        break;
    }
    // Only a distance equal to the previous unit's default is swapped; a value the user entered
    // stays as it is.
    if (m_waterlineDistance == defaultWaterlineDistance(!inch))
        m_waterlineDistance = defaultWaterlineDistance(inch);
}

bool Operation::setCutter(Cutter* c, bool clampSpindlespeed)
{
    // This is read before the base class swaps the cutter, since afterwards the first cutter could
    // not be told from a replacement.
    const bool hadCutter = cutter() != nullptr;
    if (!OperationBase::setCutter(c, clampSpindlespeed))
        return false;
    // An operation made without a cutter (a default project's, before the library held the
    // default cutter) has no distances yet: its first cutter gives them.
    if (!hadCutter && c && !(m_toolpathStepsize > 0.0) && !(m_toolpathDistance > 0.0)) {
        // The reset goes through setToolpathStepsizeDistance, which updates precision and borders
        // itself, hence the early return.
        resetToolpathStepsizeDistance(toolpathSubsampling());
        return true;
    }
    updateToolpathPrecision();
    updateBorders(false);
    return true;
}

void Operation::onCutterDiameterChanged()
{
    updateBorders(false);
    OperationBase::onCutterDiameterChanged();
}

void Operation::onCutterShapeChanged()
{
    OperationBase::onCutterShapeChanged();
    // Special cutters work with parallel strategies only. Lines along Y already count as Parallel
    // and are left alone here.
    if (cutter() && cutter()->isSpecial() && mainStrategy() != Parallel)
        setStrategy(ParallelX);
}

// ---- chains ----

void Operation::clearChanges()
{
    clearChangedParameters();
    startEndCommands().clearChangeMarks();
}

void Operation::applyChangesToChain()
{
    KvProject* owner = project();
    OperationBase* head = owner ? owner->firstOperationInChain(this) : nullptr;
    const int limit = owner ? owner->numberOfAllOperations() : 0;
    int steps = 0;
    // The step limit ends the walk even if the chain were to link back to itself. Without a
    // project there is no head and nothing is copied.
    for (OperationBase* current = head; current && steps < limit; current = current->chainedOperation(), ++steps) {
        if (current == this || !current->isGeometryOperation())
            continue;
        if (auto* target = current->asOperation())
            applyChangesTo(*target);
    }
    // The marks are cleared even when no target was found, so a second call without new edits
    // copies nothing.
    clearChanges();
}

void Operation::applyChangesTo(Operation& target) const
{
    // The order of these steps matters. The cutter goes first, because setCutter can reset
    // distances that the next step then sets. The strategy precedes its options, because the
    // spiral, corner and centre setters ignore calls under the wrong strategy. Many values come
    // from the getters, so the target receives what is in effect here rather than the stored wish.
    auto changedBit = [this](std::uint64_t bit) { return (changedParameters() & bit) != 0; };
    if (changedBit(changed::kCutter))
        target.setCutter(cutter(), false);
    // The undivided distance is handed over, and the target decides with its own strategy and
    // cutter whether to take it and how to split it into laser lines.
    if (changedBit(parameter::kStepsizeDistance.bit))
        target.setToolpathStepsizeDistance(m_toolpathStepsize, m_toolpathDistance, toolpathSubsampling());
    if (changedBit(changed::kSpeeds))
        target.setSpeeds(feedrate(), spindlespeed());
    if (changedBit(parameter::kStrategy.bit))
        target.setStrategy(strategy());
    // the parallel angle means nothing on a rotary part, the helix only there
    if (changedBit(parameter::kParallelAngle.bit) && !target.usesRotationAxis())
        target.setSquareStrategyParallelAngle(m_parallelAngle);
    if (changedBit(parameter::kHelix.bit) && target.usesRotationAxis())
        target.setUseHelixRotation(useHelixRotation());
    if (changedBit(parameter::kCrosswiseOrder.bit))
        target.setCrosswiseFirstXThenY(m_crosswiseFirstXThenY);
    if (changedBit(parameter::kCircularSpiral.bit))
        target.setCircularSpiral(circularSpiral());
    if (changedBit(parameter::kMachineCorners.bit))
        target.setRoundStrategyMachineCorners(roundStrategyMachineCorners());
    // The point counts only for method 2. With the other methods the target stores it but works
    // from its own block or area.
    if (changedBit(parameter::kCentre.bit))
        target.setRoundStrategyCentre(m_centreMethod, Point2D(roundStrategyCentreX(), roundStrategyCentreY()));
    if (changedBit(parameter::kSmoothTransitions.bit))
        target.setOffsetSmoothTransitions(m_smoothTransitions);
    if (changedBit(parameter::kFillGaps.bit))
        target.setOperationFillGaps(m_fillGaps);
    if (changedBit(parameter::kWaterlineDistance.bit))
        target.setWaterlineDistance(m_waterlineDistance);
    if (changedBit(parameter::kFillHorizontal.bit))
        target.setWaterlineFillHorizontal(m_fillHorizontal);
    if (changedBit(parameter::kFillHorizontalGeometryZ.bit))
        target.setWaterlineFillHorizontalUseGeometryZ(m_fillHorizontalGeometryZ);
    if (changedBit(parameter::kIgnoreEnclosed.bit))
        target.setContourOnlyIgnoreEnclosed(m_ignoreEnclosedContours);
    if (changedBit(parameter::kContourOffset.bit))
        target.setContourOffset(contourOffset());
    if (changedBit(parameter::kRoughingLayer.bit))
        target.setRoughingLayerMethod(m_roughingLayerMethod, roughingLayerHeight());
    if (changedBit(parameter::kRoughingSkin.bit))
        target.setRoughingSkin(m_roughingSkin);
    if (changedBit(parameter::kUseRoughingLayers.bit))
        target.setUseRoughingLayers(useRoughingLayers());
    if (changedBit(parameter::kProtectVertical.bit))
        target.setRoughingProtectVerticalSurfaces(m_protectVerticalSurfaces);
    if (changedBit(parameter::kRoughingRamping.bit))
        target.setRoughingRamping(useRoughingRamping(), roughingRampingAngle(), false);
    if (changedBit(parameter::kPerIsland.bit))
        target.setCompleteRoughingPerIsland(m_completePerIsland);
    // The setters for distance, strategy, angle, contour offset and skin all call updateBorders,
    // so the copied borders come after them.
    if (changedBit(parameter::kBorders.bit))
        target.setBorders(m_borderMethod, m_borderStartX, m_borderStartY, m_borderEndX, m_borderEndY, false);
    if (changedBit(parameter::kDirection.bit))
        target.setOperationDirection(m_direction);
    if (changedBit(changed::kPlungeRate))
        target.setPlungeRate(plungeRate());
    if (changedBit(parameter::kHighChipLoadRate.bit))
        target.setHighChipLoadRate(highChipLoadRate());
    if (changedBit(changed::kFreeMovementHeight))
        target.setFreeMovementHeight(freeMovementHeight());
    if (changedBit(changed::kAlwaysStayLow))
        target.setAlwaysStayLow(alwaysStayLow());
    if (changedBit(changed::kSort))
        target.setUseSort(useSort());
    if (changedBit(changed::kColletCollision))
        target.setCheckForColletCollision(isColletCollisionChecked());
    if (changedBit(changed::kMotorCollision))
        target.setCheckForMotorCollision(isMotorCollisionChecked());
    if (changedBit(parameter::kVerticalRatio.bit))
        target.setVerticalSurfacesRatio(m_verticalSurfacesRatio);
    if (changedBit(parameter::kVerticalCheck.bit))
        target.setCheckVerticalSurfacesRatio(m_checkVerticalSurfaces);
    // This must follow the strategy, since a change to ContourOnly sets the target's skip method
    // to 0.
    if (changedBit(parameter::kSkipAmbient.bit))
        target.setSkipAmbientMethod(skipAmbientMethod());
    if (changedBit(parameter::kSkipAmbientIgnoreEnclosed.bit))
        target.setSkipAmbientIgnoreEnclosed(m_skipAmbientIgnoreEnclosed);
    // No bit is tested here because the start and end commands keep change marks of their own,
    // which clearChanges() resets together with the bits.
    target.startEndCommands().copyChanged(startEndCommands());
    if (changedBit(parameter::kTiltAngle.bit))
        target.setAxisTiltAngle(m_axisTiltAngle);
}

} // namespace kelvora
