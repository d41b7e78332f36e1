// The checks a 3D operation passes before it may calculate, and the warnings it shows without
// blocking the calculation.

#include "model/operation.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/context_access.h"
#include "model/kv_project.h"
#include "model/part.h"
#include "model/validation_codes.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Allowance in the block comparisons below; a difference of exactly this size still passes where
// the code compares with a plain greater-than.
constexpr double BLOCK_TOLERANCE = 0.005;

// Every rule reports through a plain int, whichever of the two enums its error comes from, and
// callers test that int against 0.
int code(GeometryOperationError e)
{
    return static_cast<int>(e);
}

int code(OperationError e)
{
    return static_cast<int>(e);
}

// ---- grid values the rules read ----
// These follow the operation's grid geometry rules for the rectangular grids and stand here
// until the operation answers them itself; the rules read them only through these functions.

bool hotWireOrHorizontal(const Operation& op)
{
    // An operation without a cutter answers false and so follows the rules for ordinary cutters.
    return op.cutter() && op.cutter()->isHotWireOrHorizontal();
}

double validationGridToolpathDistance(const Operation& op)
{
    // Contour only has its grid follow the stepsize, so the toolpath distance plays no part in it.
    if (op.storedStrategy() == ContourOnly)
        return op.toolpathStepsize();
    if (!hotWireOrHorizontal(op))
        return op.effectiveToolpathDistance();
    Box3D box;
    op.area().machiningBox(box);
    // These tools take the whole extent of the area as their distance: an area of 100 by 40 gives
    // 40 for isSpecialParallelX and 100 otherwise.
    return op.isSpecialParallelX() ? box.sizeY() : box.sizeX();
}

double validationToolpathPrecision(const Operation& op)
{
    // Held at 1 or more because it divides below.
    const int k = std::max(op.toolpathSubsampling(), 1);
    // The smaller of distance and stepsize sets the cell, and fluteDistance is applied before and
    // after the division. If it left the values as they are, a distance of 2, a stepsize of 1 and
    // a subsampling of 2 would give 0.5.
    return op.fluteDistance(op.fluteDistance(std::min(validationGridToolpathDistance(op), op.toolpathStepsize())) / k);
}

int validationLinesPerToolpathDistance(const Operation& op)
{
    const int lines = op.linesPerDistance();
    if (op.isRoundStrategy())
        return lines;
    // The subsampling is used here without the lower bound of 1, so a value of 0 gives a count of
    // 0, which checkStepsAndDistances rejects.
    if (op.isParallelStrategy())
        return op.toolpathSubsampling() * lines;
    const double cell = op.fluteDistance(validationToolpathPrecision(op));
    // Keeps the division below from a zero, negative or NaN cell. The 0 returned falls under the
    // minimum of 1 and so becomes an error instead of a meaningless count.
    if (!(cell > 0.0))
        return 0;
    // Rounds to whole cells first and multiplies by the lines afterwards: an adjusted distance of
    // 2 over cells of 0.5 is 4, and with 3 lines per distance the result is 12.
    return static_cast<int>(std::lround(op.cutterOffsetDistance(validationGridToolpathDistance(op)) / cell)) * lines;
}

int validationCellsPerStepsize(const Operation& op)
{
    // A round strategy has no rectangular cells to count, and 1 is the smallest value that passes
    // the stepsize rule.
    if (op.isRoundStrategy())
        return 1;
    if (op.isParallelStrategy())
        return op.toolpathSubsampling();
    const double cell = op.fluteDistance(validationToolpathPrecision(op));
    if (!(cell > 0.0))
        return 0;
    // Rounds to the nearest count, so an adjusted stepsize of 1.2 over cells of 0.5 gives 2. A
    // stepsize below half a cell gives 0 and is rejected.
    return static_cast<int>(std::lround(op.outerDistance(op.toolpathStepsize()) / cell));
}

// The narrowest width the skinned cutter cuts: a negative skin as large as the cutter's radius
// leaves nothing.
double validationSkinnedMinimumWidth(const Operation& op)
{
    const Cutter* c = op.cutter();
    // A width of 0 fails the skin rule in checkLimits.
    if (!c)
        return 0.0;
    // The skin counts on both sides of the cutter. An outer diameter of 6 with a total skin of -3
    // leaves 0, which is already too little.
    const double skin2 = 2.0 * op.totalSkin();
    const double outer = c->getOuterDiameter() + skin2;
    if (hotWireOrHorizontal(op))
        return outer;
    return std::min(op.cuttingWidth(false) + skin2, outer);
}

bool validationAreaBottomAtBlockBottom(const Operation& op)
{
    // Compares in both directions with a small tolerance, since the two heights may differ by
    // rounding. Without a part the answer is false.
    return op.part() && std::fabs(op.area().bottomZ() - op.part()->materialBlock().bottomZ()) <= 1e-4;
}

// The lowest Z the cutter tip reaches in the area; the part's own depth limit is not applied.
double validationLowestMachiningZ(const Operation& op)
{
    const double r = op.area().bottomZ() - op.ballHeight();
    const Part* owner = op.part();
    // The ambient level matters only on a part without rotation axis whose area reaches down to
    // the block bottom. The minimum can only lower the result: -10 with an ambient level of -12
    // gives -12, with -8 it stays -10.
    if (owner && !owner->useRotationAxis() && validationAreaBottomAtBlockBottom(op) && owner->ambientLevelMethod() == 2)
        return std::min(r, owner->ambientLevelOr(r));
    return r;
}

// How deep the cutter reaches below the area top.
double validationAreaMachiningDepth(const Operation& op)
{
    const Part* owner = op.part();
    // A depth of 0 exceeds no cutting length of 0 or more, so an operation without a part passes
    // the cutting length rule.
    if (!owner)
        return 0.0;
    // A negative roughing skin is ignored and does not deepen the result.
    const double skin = std::max(op.roughingSkin(), 0.0);
    const double ambient = owner->ambientDepth(op.cutter(), validationAreaBottomAtBlockBottom(op));
    const double blockBottom = owner->materialBlock().bottomZ();
    const OperationArea& area = op.area();
    // Two limits, the smaller wins. With the area top at 0, block bottom -20, skin 0.5 and ambient
    // 1 the first is 20.5; a ball height of 3 and an area height of 10 make the second 12.5, which
    // is returned.
    return std::min(area.topZ() - blockBottom - skin + ambient, op.ballHeight() + area.heightZ() - skin);
}

// Distance, stepsize and grid-cell rules.
int checkStepsAndDistances(const Operation& op, const Cutter& c)
{
    const bool withDistance = op.hasToolpathDistance();
    const double distance = op.toolpathDistance();
    const double stepsize = op.toolpathStepsize();
    if (c.isHotWireOrHorizontal()) {
        if (op.isCircumferentialSpecialCutting() && !(distance > 0.0 && distance <= op.cuttingWidth(true) / 3.0))
            return code(GeometryOperationError::ToolpathDistanceOnCylinder);
    } else if (withDistance && !(distance > 0.0 && (c.isLaser() || distance <= c.getCuttingWidth()))) {
        // The laser test comes before the width test, so a laser's distance has no upper limit
        // here.
        return code(GeometryOperationError::ToolpathDistance);
    }
    if (!(stepsize > 0.0 && stepsize <= c.getOuterDiameter()))
        return code(GeometryOperationError::Stepsize);
    // Catches what the range tests above cannot: a distance that is positive but rounds to no cell
    // at all, or a line count of 0.
    if (withDistance && validationLinesPerToolpathDistance(op) < 1)
        return code(GeometryOperationError::ToolpathDistance);
    if (validationCellsPerStepsize(op) < 1)
        return code(GeometryOperationError::Stepsize);
    if (!(op.waterlineDistance() > 0.0))
        return code(GeometryOperationError::WaterlineDistance);
    if (op.usesRectangularGrid() && !op.isParallelStrategy()) {
        // a step or a distance must span no more grid cells than fit into the cutter
        const double precision = validationToolpathPrecision(op);
        const double flute = c.getFluteDiameter();
        // Round and parallel strategies never get here, so both helpers return real cell counts.
        // 10 cells of 0.4 span 4, more than a flute diameter of 3 can cover.
        if (flute < precision * validationCellsPerStepsize(op))
            return code(GeometryOperationError::StepsizeAboveDiameter);
        if (withDistance && flute < precision * validationLinesPerToolpathDistance(op))
            return code(GeometryOperationError::ToolpathDistanceAboveDiameter);
    }
    return 0;
}

// Layers, skin, rotary borders, heights and angles, in this order.
int checkLimits(const Operation& op, const Cutter& c)
{
    const bool layers = op.useRoughingLayers();
    // Tested before the layer height, so a cutter too short for the whole depth is reported first
    // even if the height is wrong too.
    if (layers && c.isCuttingLengthWithinTip() && validationAreaMachiningDepth(op) > c.getCuttingLength())
        return code(OperationError::RoughingCutterNotSuitable);
    if (layers) {
        const double height = op.roughingLayerHeight();
        // A layer exactly as high as the cutter's maximum is allowed.
        if (height <= 0.0 || height > c.getMaximumLayerDepth())
            return code(OperationError::RoughingLayerHeight);
    }
    if (validationSkinnedMinimumWidth(op) <= 0.0)
        return code(GeometryOperationError::NegativeSkinTooLarge);
    const Part* owner = op.part();
    // Positive borders at both ends together with a low tip and no active tabs are refused; the
    // lowest Z comes from the helper above, so the ambient level can take part in this decision.
    if (op.usesRotationAxis() && op.borderStartX() > 0.0 && op.borderEndX() > 0.0
        && validationLowestMachiningZ(op) < 1.0 && !(owner && owner->hasActiveTabs()))
        return code(GeometryOperationError::RotaryBordersDetachPart);
    if (op.freeMovementHeight() < 0.0)
        return code(OperationError::FreeMovementHeightNegative);
    if (op.verticalSurfacesRatio() < 1)
        return code(GeometryOperationError::VerticalSurfaceRatio);
    // Both ends are allowed, 0 as well as 90 degrees.
    if (op.axisTiltAngle() < 0.0 || op.axisTiltAngle() > 90.0)
        return code(GeometryOperationError::TiltAngle);
    return 0;
}

} // namespace

// ---- validation ----

int Operation::validate()
{
    return validate3D(false);
}

// The argument affects only the test for missing geometry. The status is set on every call, so a
// check made just to ask also changes it.
int Operation::validate3D(bool skipDataCheck)
{
    const int result = firstFailingRule(skipDataCheck);
    setStatus(result);
    return result;
}

int Operation::firstFailingRule(bool skipDataCheck)
{
    const KvProject* owner = project();
    const bool defaultProject = owner && owner->isDefaultProject();
    if (!skipDataCheck && !defaultProject && !isDataPresent())
        return code(GeometryOperationError::NoGeometry);
    // The base class rules go first, and their code is passed on unchanged.
    if (const int base = OperationBase::validate(); base != 0)
        return base;
    const Cutter* c = cutter();
    if (!c)
        return code(OperationError::CutterNotPossible);
    // A laser is accepted only for bitmap operations and shares its error with the missing cutter.
    if (c->isLaser() && !isBitmapOperation())
        return code(OperationError::CutterNotPossible);
    if (c->isHotWire()) {
        const MillingMachine* machine = millingMachine();
        const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
        if (!machine || !machine->getHasHotWire() || !post || !post->hotWire().isHotWireConfigured)
            return code(OperationError::HotWireNotConfigured);
    }
    // Passes the cutter by reference, which relies on the null test above.
    if (const int distance = checkStepsAndDistances(*this, *c); distance != 0)
        return distance;

    if (!(m_parallelAngle >= 0.0 && m_parallelAngle < 90.0))
        return code(mainStrategy() == Parallel ? GeometryOperationError::AxisAngleWithOtherAxis
                                               : GeometryOperationError::AxisAngle);
    const bool rotary = usesRotationAxis();
    if (isRoundStrategy() && rotary)
        return code(GeometryOperationError::StrategyNotPossible);
    Box3D box;
    getAreaBox(box);
    // A rotary area takes its width from the angles, where the Y extent of the box says nothing
    // about the order of start and end.
    const bool negativeAcross = rotary ? m_area.maxA() - m_area.minA() < 0.0 : box.maxY - box.minY < 0.0;
    if (box.maxX < box.minX || negativeAcross)
        return code(GeometryOperationError::AreaNegativeWithBorders);
    // A default project is excused from the comparison with the block.
    if (!defaultProject && isAreaInsideBlock() != 0)
        return code(GeometryOperationError::AreaOutsideBlock);
    const bool data = isDataPresent();
    if (data && !m_area.isValid())
        return code(GeometryOperationError::AreaInvalid);
    if (rotary && data) {
        const MillingMachine* machine = millingMachine();
        // Without a machine the stricter rule applies, as if turning beyond 360 degrees were not
        // allowed.
        const bool beyond360 = machine && machine->getRotationAxisExceeds360();
        if (!beyond360 && m_area.areAnglesOutOfRange())
            return code(GeometryOperationError::AreaAnglesOutOfRange);
        if (!m_area.isAngleSpanAtMost360())
            return code(GeometryOperationError::AreaAngleAbove360);
    }
    return checkLimits(*this, *c);
}

int Operation::isAreaInsideBlock() const
{
    const Part* owner = part();
    if (!owner)
        return 0;
    const int outside = code(GeometryOperationError::AreaOutsideBlock);
    const MaterialBlock& block = owner->materialBlock();
    const bool projection = isBitmapOperation() && owner->bitmapProjectsOnGeometry();
    if (usesRotationAxis()) {
        // a turned block is the cylinder round its cross-section, as the area is
        Box3D area;
        m_area.machiningBox(area);
        // The enclosing box is a first test for both cases below; a projected bitmap then needs
        // only the bottom compared, while other areas must pass containsArea as well.
        if (!block.enclosingBox().containsBox(area, BLOCK_TOLERANCE))
            return outside;
        if (!projection)
            return block.containsArea(m_area, BLOCK_TOLERANCE) ? 0 : outside;
        return block.bottomZ() - m_area.bottomZ() > BLOCK_TOLERANCE ? outside : 0;
    }
    Box3D area;
    m_area.machiningBox(area);
    // X and Y must fit in either case; only the treatment of Z differs for a projected bitmap.
    if (!block.box().containsBoxXY(area, BLOCK_TOLERANCE))
        return outside;
    if (!projection)
        return block.box().containsBox(area, BLOCK_TOLERANCE) ? 0 : outside;
    return block.box().minZ - area.minZ > BLOCK_TOLERANCE ? outside : 0;
}

bool Operation::layeringStartsAtTop() const
{
    if (!useRoughingLayers())
        return true;
    const int method = m_area.method();
    // These two area methods pass without a comparison, and without a part there is no block top
    // to compare with.
    if (method == OperationArea::Block || method == OperationArea::BlockAboveAxis || !part())
        return true;
    const double height = roughingLayerHeight();
    const double margin = usesInchUnits() ? 0.254 : 0.1;
    // Highest level the first layer can take away. With the area top at 10, bottom 0, height 3 and
    // margin 0.1 it is 10.1, so a block top at 12 leads to the warning in getWarnings.
    const double top = std::max(m_area.topZ() - height, m_area.bottomZ()) + height + margin;
    return !(part()->materialBlock().topZ() - top > 0.001);
}

std::vector<ItemWarning> Operation::getWarnings() const
{
    // Starts from the base class warnings and adds to them; the status is left alone, so a warning
    // does not block the calculation.
    std::vector<ItemWarning> warnings = OperationBase::getWarnings();
    const Part* owner = part();
    const KvProject* projectOwner = owner ? owner->project() : nullptr;
    const int partIndex = projectOwner ? projectOwner->partIndex(owner) : -1;
    const int operationIndex = owner ? owner->indexOfOperation(this) : -1;
    auto add = [&](OperationWarning warning, const char* key) {
        warnings.push_back({static_cast<int>(warning), partIndex, operationIndex, true, key});
    };
    if (!layeringStartsAtTop())
        add(OperationWarning::GeometryLayeringBelowTop, "GeometryLayeringBelowTop");
    if (usesHotWireOrHorizontal())
        add(OperationWarning::GeometrySpecialHorToolRoughingLimitation, "GeometrySpecialHorToolRoughingLimitation");
    return warnings;
}

} // namespace kelvora
