// The checks a 3D operation passes before it may calculate, and the warnings it shows without
// blocking the calculation.

#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/project/validation_codes.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

constexpr double BLOCK_TOLERANCE = 0.005;

// The two overloads bring both error enums into the one int the rules return. Since 0 stands for
// passed, no enumerator returned by a rule may have the value 0.
int code(GeometryOperationError e)
{
    return static_cast<int>(e);
}

int code(OperationError e)
{
    return static_cast<int>(e);
}

// Distance, stepsize and grid-cell rules.
int checkStepsAndDistances(const Operation& op, const Cutter& c)
{
    const bool withDistance = op.hasToolpathDistance();
    const double distance = op.toolpathDistance();
    const double stepsize = op.toolpathStepsize();
    // Hot wire and horizontal tools skip the general distance rule. Only circumferential cutting
    // limits them, to a third of the cutting width: for a width of 12, a distance of 4 passes and
    // 4.1 fails.
    if (c.isHotWireOrHorizontal()) {
        if (op.isCircumferentialSpecialCutting() && !(distance > 0.0 && distance <= op.cuttingWidth(true) / 3.0))
            return code(GeometryOperationError::ToolpathDistanceOnCylinder);
    } else if (withDistance && !(distance > 0.0 && (c.isLaser() || distance <= c.getCuttingWidth()))) {
        // A laser needs only a positive distance; other cutters may not step wider than they cut.
        return code(GeometryOperationError::ToolpathDistance);
    }
    // The range is tested in its negated form so that a NaN stepsize fails as well.
    if (!(stepsize > 0.0 && stepsize <= c.getOuterDiameter()))
        return code(GeometryOperationError::Stepsize);
    if (withDistance && op.linesPerToolpathDistance() < 1)
        return code(GeometryOperationError::ToolpathDistance);
    // The counts must be at least 1 before the products further down use them as factors.
    if (op.cellsPerStepsize() < 1)
        return code(GeometryOperationError::Stepsize);
    if (!(op.waterlineDistance() > 0.0))
        return code(GeometryOperationError::WaterlineDistance);
    if (op.usesRectangularGrid() && !op.isParallelStrategy()) {
        // a step or a distance must span no more grid cells than fit into the cutter
        const double precision = op.toolpathPrecision();
        const double flute = c.getFluteDiameter();
        // With a precision of 0.5 and 8 cells per stepsize the step spans 4, so a flute diameter
        // of 4 passes and 3 fails.
        if (flute < precision * op.cellsPerStepsize())
            return code(GeometryOperationError::StepsizeAboveDiameter);
        if (withDistance && flute < precision * op.linesPerToolpathDistance())
            return code(GeometryOperationError::ToolpathDistanceAboveDiameter);
    }
    return 0;
}

// Layers, skin, rotary borders, heights and angles, in this order.
int checkLimits(const Operation& op, const Cutter& c)
{
    const bool layers = op.useRoughingLayers();
    // The cutting length limits the depth only for cutters that answer true to
    // isCuttingLengthWithinTip.
    if (layers && c.isCuttingLengthWithinTip() && op.areaMachiningDepth() > c.getCuttingLength())
        return code(OperationError::RoughingCutterNotSuitable);
    if (layers) {
        const double height = op.roughingLayerHeight();
        if (height <= 0.0 || height > c.getMaximumLayerDepth())
            return code(OperationError::RoughingLayerHeight);
    }
    if (op.skinnedMinimumWidth() <= 0.0)
        return code(GeometryOperationError::NegativeSkinTooLarge);
    const Part* owner = op.part();
    // All conditions must hold together: one border at 0 or a part with active tabs is enough to
    // pass. An operation without a part counts as having no tabs.
    if (op.usesRotationAxis() && op.borderStartX() > 0.0 && op.borderEndX() > 0.0 && op.lowestMachiningZ() < 1.0
        && !(owner && owner->hasActiveTabs()))
        return code(GeometryOperationError::RotaryBordersDetachPart);
    if (op.freeMovementHeight() < 0.0)
        return code(OperationError::FreeMovementHeightNegative);
    if (op.verticalSurfacesRatio() < 1)
        return code(GeometryOperationError::VerticalSurfaceRatio);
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

// The result goes to setStatus even when it is 0, and the caller gets the same value back.
int Operation::validate3D(bool skipDataCheck)
{
    const int result = firstFailingRule(skipDataCheck);
    setStatus(result);
    return result;
}

// Stops at the first rule that fails, so the order decides which error the user sees when several
// apply. Later rules also build on earlier ones, above all on the cutter being present.
int Operation::firstFailingRule(bool skipDataCheck)
{
    const KvProject* owner = project();
    const bool defaultProject = owner && owner->isDefaultProject();
    if (!skipDataCheck && !defaultProject && !isDataPresent())
        return code(GeometryOperationError::NoGeometry);
    if (const int base = OperationBase::validate(); base != 0)
        return base;
    const Cutter* c = cutter();
    // Must stay ahead of the rules below, which use the cutter without testing it again.
    if (!c)
        return code(OperationError::CutterNotPossible);
    if (c->isLaser() && !isBitmapOperation())
        return code(OperationError::CutterNotPossible);
    if (c->isHotWire()) {
        const MillingMachine* machine = millingMachine();
        // Without a machine the post processor is null too, and the condition below tests each
        // pointer before using it.
        const PostProcessor* post = machine ? machine->getPostProcessor() : nullptr;
        if (!machine || !machine->getHasHotWire() || !post || !post->hotWire().isHotWireConfigured)
            return code(OperationError::HotWireNotConfigured);
    }
    if (const int distance = checkStepsAndDistances(*this, *c); distance != 0)
        return distance;

    // The upper end is excluded: 89.9 passes, 90 does not. The main strategy changes only which
    // error is reported.
    if (!(m_parallelAngle >= 0.0 && m_parallelAngle < 90.0))
        return code(mainStrategy() == Parallel ? GeometryOperationError::AxisAngleWithOtherAxis
                                               : GeometryOperationError::AxisAngle);
    const bool rotary = usesRotationAxis();
    if (isRoundStrategy() && rotary)
        return code(GeometryOperationError::StrategyNotPossible);
    Box3D box;
    getAreaBox(box);
    // A rotary area is measured across by its angles instead of Y. From 30 to 10 degrees gives -20
    // and fails; a span of exactly 0 passes here.
    const bool negativeAcross = rotary ? m_area.maxA() - m_area.minA() < 0.0 : box.maxY - box.minY < 0.0;
    // A default operation has no block to take its area from: only a rectangle of its own is
    // a setting the borders can eat up.
    const bool areaIsSetting = !defaultProject || m_area.method() == OperationArea::CustomRectangular;
    if (areaIsSetting && (box.maxX < box.minX || negativeAcross))
        return code(GeometryOperationError::AreaNegativeWithBorders);
    if (!defaultProject && isAreaInsideBlock() != 0)
        return code(GeometryOperationError::AreaOutsideBlock);
    // Asked again because skipDataCheck or a default project can bring an operation without data
    // this far; the area rules below then do not apply.
    const bool data = isDataPresent();
    if (data && !m_area.isValid())
        return code(GeometryOperationError::AreaInvalid);
    if (rotary && data) {
        const MillingMachine* machine = millingMachine();
        const bool beyond360 = machine && machine->getRotationAxisExceeds360();
        if (!beyond360 && m_area.areAnglesOutOfRange())
            return code(GeometryOperationError::AreaAnglesOutOfRange);
        // Applies even where the machine may turn beyond 360 degrees, since that permission lifts
        // only the rule before it.
        if (!m_area.isAngleSpanAtMost360())
            return code(GeometryOperationError::AreaAngleAbove360);
    }
    return checkLimits(*this, *c);
}

// Returns 0 for an area inside the block and the error code otherwise, so the result must not be
// read as a yes. Without a part there is no block to leave, which counts as inside.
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
        if (!block.enclosingBox().containsBox(area, BLOCK_TOLERANCE))
            return outside;
        if (!projection)
            return block.containsArea(m_area, BLOCK_TOLERANCE) ? 0 : outside;
        return block.bottomZ() - m_area.bottomZ() > BLOCK_TOLERANCE ? outside : 0;
    }
    Box3D area;
    m_area.machiningBox(area);
    if (!block.box().containsBoxXY(area, BLOCK_TOLERANCE))
        return outside;
    if (!projection)
        return block.box().containsBox(area, BLOCK_TOLERANCE) ? 0 : outside;
    // For a projected bitmap only the bottom counts in Z. With a block from -20 to 0, an area from
    // -10 to 5 passes here although its top is above the block.
    return block.box().minZ - area.minZ > BLOCK_TOLERANCE ? outside : 0;
}

bool Operation::layeringStartsAtTop() const
{
    if (!useRoughingLayers())
        return true;
    const int method = m_area.method();
    if (method == OperationArea::Block || method == OperationArea::BlockAboveAxis || !part())
        return true;
    const double height = roughingLayerHeight();
    const double margin = usesInchUnits() ? 0.254 : 0.1;
    // The first layer's floor is held at the area bottom, then one layer and the margin are added.
    // Top 2, bottom 0, height 3 and margin 0.1 give 3.1, so a block top at 3 is within reach and
    // one at 5 is not.
    const double top = std::max(m_area.topZ() - height, m_area.bottomZ()) + height + margin;
    return !(part()->materialBlock().topZ() - top > 0.001);
}

std::vector<ItemWarning> Operation::getWarnings() const
{
    std::vector<ItemWarning> warnings = OperationBase::getWarnings();
    const Part* owner = part();
    const KvProject* projectOwner = owner ? owner->project() : nullptr;
    // An index stays -1 when the operation has no part, or the part no project.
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
