// The vector operation's boxes, machining Z range, grid geometry, reaction to vector data
// changes, and its validation and warnings; its calculation forwards to VectorCalculation
// (model/calc/vector_calculation).

#include "model/vector/vector_operation.h"

#include "model/calc/vector_calculation.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "drivers/post_processor.h"
#include "foundation/core/constants.h"
#include "foundation/core/progress.h"
#include "foundation/core/progress_steps.h"
#include "model/calc/calculation_memory.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/project/validation_codes.h"
#include "geometry/facet.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "toolpath/core/type_root.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"
#include "vector/segment_math.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

// A negative amount shrinks the box, which updateBoxes relies on for inside profiling. An invalid
// box is left untouched, so an empty set of curves does not turn into a region around the origin.
void growXY(Box3D& box, double by)
{
    if (!box.isValid())
        return;
    box.minX -= by;
    box.minY -= by;
    box.maxX += by;
    box.maxY += by;
}

} // namespace

// --- Calculation (model/calc/vector_calculation) -------------------------------------------------

void VectorOperation::CalculationDeleter::operator()(VectorCalculation* calculation) const
{
    // Deletion has to happen where VectorCalculation is a complete type, as it is here through
    // vector_calculation.h; default_delete does not compile on an incomplete type.
    std::default_delete<VectorCalculation>()(calculation);
}

// The calculation is built around a reference to the operation, and ownership passes to the caller
// through the pointer with the custom deleter.
std::unique_ptr<VectorCalculation, VectorOperation::CalculationDeleter>
VectorOperation::makeCalculation(VectorOperation& operation)
{
    return std::unique_ptr<VectorCalculation, CalculationDeleter>(new VectorCalculation(operation));
}

int VectorOperation::calculate(IProgress* progress, bool zGridOnly)
{
    return m_calculation->calculate(progress, zGridOnly);
}

void VectorOperation::setProgressMarks(bool zGridOnly)
{
    m_calculation->setProgressMarks(zGridOnly);
}

const VectorProgressMarks& VectorOperation::progressMarks() const
{
    return m_calculation->progressMarks();
}

bool VectorOperation::intersectionFlag(int index) const
{
    return m_calculation->intersectionFlag(index);
}

// Although the method is const, it hands out a mutable reference into the calculation's working
// set, so a caller can change nesting state through a const operation.
CurveNesting& VectorOperation::nesting(int kind) const
{
    return m_calculation->workingSet().nesting(kind);
}

void VectorOperation::clearCalculatedData()
{
    OperationBase::clearCalculatedData();
    m_calculation->workingSet().clear();
}

// --- Boxes ---------------------------------------------------------------------------------------

void VectorOperation::updateBoxes()
{
    // All four boxes are emptied first, so an operation without curves to machine ends with empty
    // boxes rather than those of an earlier selection.
    m_curvesBox = Box3D::emptyBox();
    m_curvesBoxWithExtras = Box3D::emptyBox();
    m_machiningBox = Box3D::emptyBox();
    m_machiningBoxPlain = Box3D::emptyBox();
    if (hasCurvesToMachine()) {
        std::vector<Polyline*> all;
        allSelectedCurves(all, false);
        m_curvesBox = placedBounds(all);
        m_curvesBoxWithExtras = m_curvesBox;
        for (int k = 0; k < 3; ++k) {
            if (selectMethod(k) != kSelectCustom)
                continue;
            // The list only borrows the curves; they must outlive it and are not deleted when it
            // goes out of scope.
            CurveList extras(CurveList::Ownership::Borrowing);
            m_selection[static_cast<std::size_t>(k)].appendCurvePointersTo(extras);
            m_curvesBoxWithExtras.unite(placedBounds({extras.begin(), extras.end()}));
        }
        const KvProject* owner = project();
        // Without Z values from the vector data the curves count as flat, so both boxes are
        // pressed to Z = 0. Invalid boxes are skipped because writing Z into them could make them
        // look partly filled.
        if (!owner || !owner->useVectorDataZValues()) {
            for (Box3D* b : {&m_curvesBox, &m_curvesBoxWithExtras}) {
                if (b->isValid())
                    b->minZ = b->maxZ = 0.0;
            }
        }
        Box3D box = m_curvesBoxWithExtras;
        // This is the distance from curve to cutter centre plus allowance. It can be negative: an
        // allowance of -5 with a cutting diameter of 6 gives -5 + 3 = -2, which reverses the side
        // on which closed curves grow.
        const double r = xyAllowance() + effectiveCuttingDiameter() / 2.0;
        if (std::fabs(r) > 1e-6) {
            std::vector<Polyline*> open;
            workingProfilingCurvesByClosed(open, false);
            Box3D b = placedBounds(open);
            // An open curve has no inside, so its box grows by the absolute distance in every
            // direction, whichever side is cut.
            growXY(b, std::fabs(r));
            box.unite(b);
            std::vector<Polyline*> closed;
            workingProfilingCurvesByClosed(closed, true);
            b = placedBounds(closed);
            // Outside profiling grows the box by r, any other strategy by -r. With r = 3 an inside
            // profile yields a smaller box, which adds nothing to one that already holds the
            // curves; with r = -2 it grows by 2.
            growXY(b, m_profileStrategy == ProfilingSide::OutsideLeft ? r : -r);
            box.unite(b);
            // Only a negative distance lets the tool leave pocketing and V-carving areas, so only
            // then are their bounds widened, by -r.
            if (r < 0.0) {
                std::vector<Polyline*> areas;
                workingPocketingCurves(areas, true);
                workingVCarveCurves(areas, true);
                b = placedBounds(areas);
                growXY(b, -r);
                box.unite(b);
            }
        }
        double zLow = 0.0;
        double zHigh = 0.0;
        // The Z range is computed from m_curvesBoxWithExtras, so that box must be complete,
        // including the flattening to Z = 0, before this call.
        machiningZRange(zLow, zHigh);
        box.minZ = zLow;
        box.maxZ = std::max(freeMovementZ(), zHigh);
        m_machiningBoxPlain = box;
        m_machiningBox = box;
    }
    // This extent is refreshed even when no curves are selected, since it depends on the whole
    // placed vector data. It is the largest absolute Z after shifting by a: with Z from -4 to 1
    // and a = 10 it is max(11, 6) = 11.
    m_placedCurvesExtent = 0.0;
    const KvProject* owner = project();
    if (owner && owner->isVectorDataPresent() && part()) {
        const Box3D placed = part()->vectorSettings().getBoundingBox();
        const double a = usesProjection() ? part()->geometrySettings().geometryMaxRadius() : referenceTopZ();
        if (placed.isValid())
            m_placedCurvesExtent = std::max(std::fabs(placed.maxZ + a), std::fabs(placed.minZ + a));
    }
}

// Both limits start at the machining depth, which is negative downwards, and are then shifted to a
// reference height. With depth -5 and a block top at 20, both become 15. Without a part, the
// unshifted depth is returned.
void VectorOperation::machiningZRange(double& zLow, double& zHigh) const
{
    zLow = zHigh = hasOnlyVCarveCurves() ? 0.0 : machiningDepthZ();
    const Part* p = part();
    if (!p)
        return;
    const MaterialBlock& block = p->materialBlock();
    if (usesProjection()) {
        if (p->useRotationAxis()) {
            const double radius = p->geometrySettings().geometryMaxRadius();
            // Projection can follow the geometry as deep as the overlap of geometry and block.
            // With block Z from -20 to 20 and radius 15 the drop is 15 - (-15) = 30.
            zLow -= std::min(block.topZ(), radius) - std::max(block.bottomZ(), -radius);
        } else {
            const Box3D& g = p->geometrySettings().geometryBox();
            // Geometry from -12 to 0 in a block from -10 to 0 lowers the limit by 10. The clamp to
            // zero keeps geometry that misses the block from raising it.
            zLow -= std::max(0.0, std::min(g.maxZ, block.topZ()) - std::max(g.minZ, block.bottomZ()));
        }
        zLow -= ballHeight();
    }
    // Curve heights replace the block or geometry reference here, hence the early return. Depth -3
    // with curves from Z -2 to 5 gives the range -5 to 2.
    if (usesVectorDataZValues() && m_curvesBoxWithExtras.isValid()) {
        zLow += m_curvesBoxWithExtras.minZ;
        zHigh += m_curvesBoxWithExtras.maxZ;
        return;
    }
    double reference = block.topZ();
    if (usesProjection())
        reference = p->useRotationAxis() ? p->geometrySettings().geometryMaxRadius()
                                         : std::min(p->geometrySettings().geometryBox().maxZ, block.topZ());
    zLow += reference;
    zHigh += reference;
}

// Unlike machiningZRange, the upper limit is not lowered by the depth and no block height is
// added. Depth -3 and a box from Z -2 to 5 give -5 to 5.
void VectorOperation::zRangeOfBox(double& low, double& high, const Box3D& box) const
{
    low = std::min(machiningDepthZ(), 0.0);
    high = 0.0;
    if (usesVectorDataZValues() && box.isValid()) {
        low += box.minZ;
        high = box.maxZ;
    }
}

// --- Grid geometry -------------------------------------------------------------------------------

void VectorOperation::getOperationGridSize(int& nx, int& ny) const
{
    // Zero counts mean that no grid is needed or that none can be laid out yet.
    nx = ny = 0;
    if (!needsGeometry() || !m_machiningBoxPlain.isValid())
        return;
    const double d = gridDistanceX();
    if (d <= 0.0)
        return;
    if (part() && part()->useRotationAxis()) {
        double minA = 0.0;
        double maxA = 0.0;
        getAreaAngleRange(minA, maxA);
        // The rotary counts round up so the last point reaches or passes the edge, while the flat
        // ones truncate. A size of 10 at distance 0.3 gives 35 points here and 34 in the flat
        // case.
        nx = static_cast<int>(std::ceil(m_machiningBoxPlain.sizeX() / d)) + 1;
        ny = static_cast<int>(std::ceil((maxA - minA) / angleStep())) + 1;
    } else {
        nx = static_cast<int>(m_machiningBoxPlain.sizeX() / d) + 1;
        ny = static_cast<int>(m_machiningBoxPlain.sizeY() / d) + 1;
    }
}

// Returns the angle in degrees that one grid distance spans at the reference radius, reduced so
// that a whole number of steps fills a turn. Radius 10 and distance 1 give about 5.725 degrees, or
// 62.88 steps, which becomes 63 steps of about 5.714. The fallback of 1.0 keeps the result usable
// as a divisor.
double VectorOperation::angleStep() const
{
    const double radius = referenceTopZ();
    const double d = gridDistanceX();
    if (radius <= 0.0 || d <= 0.0)
        return 1.0;
    const double s = 2.0 * std::atan(d / 2.0 / radius) * 180.0 / PI;
    // Adding 0.999999 before truncating rounds up but ignores tiny excesses, so a quotient of
    // 90.0000005 stays at 90 steps instead of becoming 91.
    return 360.0 / std::trunc(360.0 / s + 0.999999);
}

// Y is read as arc length at the reference radius and converted to degrees. At radius 10, Y from 0
// to 15.708 is 0 to 90 degrees. The span is capped at one turn, and a missing radius or box yields
// the full turn.
void VectorOperation::getAreaAngleRange(double& minA, double& maxA) const
{
    const double radius = referenceTopZ();
    if (radius <= 0.0 || !m_machiningBoxPlain.isValid()) {
        minA = 0.0;
        maxA = 360.0;
        return;
    }
    minA = m_machiningBoxPlain.minY / (2.0 * PI * radius) * 360.0;
    maxA = std::min(m_machiningBoxPlain.maxY / (2.0 * PI * radius) * 360.0, minA + 360.0);
}

// Fills the caller's box and returns the same reference. On a rotary part Y is collapsed to zero,
// as that direction is covered by getAreaAngleRange instead.
Box3D& VectorOperation::getAreaBox(Box3D& box) const
{
    box = m_machiningBox;
    if (part() && part()->useRotationAxis() && box.isValid())
        box.minY = box.maxY = 0.0;
    return box;
}

// --- Projection grids ---------------------------------------------------------------------------

void VectorOperation::projectionGridFrame(int& marginRows, int& marginColumns, int& rows, int& columns) const
{
    marginRows = marginColumns = rows = columns = 0;
    const double d = gridDistanceX();
    if (!m_machiningBoxPlain.isValid() || d <= 0.0)
        return;
    int cutterRows = 1;
    int cutterColumns = 1;
    getCutterGridSize(cutterRows, cutterColumns);
    // Half the cutter grid, rounded up, is added at both ends so the cutter can overhang the box.
    // Seven cutter rows give a margin of 4; a box of 10 at distance 0.5 then has 21 + 8 = 29 rows.
    marginRows = (cutterRows + 1) / 2;
    rows = static_cast<int>(m_machiningBoxPlain.sizeX() / d) + 1 + 2 * marginRows;
    if (part() && part()->useRotationAxis()) {
        // the cutter's width across the angle is taken from a strip turned to each angle
        int perTurn = 0;
        rotaryGridColumns(columns, perTurn);
        return;
    }
    marginColumns = (cutterColumns + 1) / 2;
    columns = static_cast<int>(m_machiningBoxPlain.sizeY() / d) + 1 + 2 * marginColumns;
}

// The keep flag suppresses box updates and grid invalidation for kinds 0, 2, 3 and 4, but kind 0
// still drops vanished curves. Kinds 7 and 8 ignore it.
void VectorOperation::onPartChanged(int changeKind, bool keep)
{
    switch (changeKind) {
    case 0:
        dropVanishedCurves();
        if (!keep) {
            updateBoxes();
            invalidateGrids(false);
        }
        break;
    case 2:
        if (!keep) {
            const VectorOperation* first = part() ? part()->firstVectorOperation(false) : nullptr;
            bool affected = false;
            // Grids are invalidated only if some curve kind selects everything, either directly or
            // by following a first operation that does. Custom selections are unaffected by this
            // change.
            for (int k = 0; k < 4; ++k)
                affected =
                    affected || selectMethod(k) == kSelectAll
                    || (selectMethod(k) == kSelectFirstOperation && first && first->selectMethod(k) == kSelectAll);
            if (affected)
                invalidateGrids(false);
        }
        break;
    case 3:
        if (!keep)
            invalidateGrids(false);
        break;
    case 4:
        if (!keep) {
            // Selections are restored before vanished curves are dropped, and the boxes come last
            // because they are measured from the resulting selection.
            restoreCustomSelectionsFromText(false);
            dropVanishedCurves();
            updateBoxes();
            invalidateGrids(false);
        }
        break;
    case 7: saveCustomSelectionsAsText(); break;
    case 8: {
        // Working curves are rebuilt from the restored and pruned selection, before the tab and
        // dogbone checks and the box update.
        restoreCustomSelectionsFromText(true);
        dropVanishedCurves();
        rebuildAllWorkingCurves();
        checkCustomTabs();
        checkCustomDogbones();
        const KvProject* owner = project();
        std::set<std::string> dataNames;
        std::set<std::string> layerNames;
        if (owner) {
            for (int i = 0; i < owner->vectorDataCollection().count(); ++i) {
                const VectorData* data = owner->vectorDataCollection().at(i);
                dataNames.insert(data->getFileName());
                const std::set<std::string> layers = data->layerNames();
                layerNames.insert(layers.begin(), layers.end());
            }
        }
        // Filter entries naming data files or layers that no longer exist are removed. Without a
        // project both name sets are empty, so the filters are cleared entirely.
        for (auto& names : m_editorDataFilter)
            std::erase_if(names, [&dataNames](const std::string& n) { return dataNames.count(n) == 0; });
        for (auto& names : m_editorLayerFilter)
            std::erase_if(names, [&layerNames](const std::string& n) { return layerNames.count(n) == 0; });
        updateBoxes();
        break;
    }
    default: break;
    }
}

// --- Validation ----------------------------------------------------------------------------------

int VectorOperation::validate()
{
    // The lambda returns the first failing code, so the order of the checks decides which problem
    // is reported. Its single exit lets the status be set once for every outcome, with 0 clearing
    // an earlier error.
    const int code = [this]() -> int {
        const Cutter* c = cutter();
        const Part* p = part();
        const KvProject* owner = project();
        const MillingMachine* machine = millingMachine();
        const bool defaultProject = owner && owner->isDefaultProject();
        if (c && c->isSpecialNonLaser())
            return 2;
        if (c && c->isLaser()) {
            const PostProcessor* post = owner ? owner->postProcessor() : nullptr;
            if (!machine || !machine->getHasLaser() || !post || !post->isLaserConfigured())
                return 3;
        }
        // A default project may have no curves, so it skips this check and the rotary block checks
        // below.
        if (!defaultProject && !hasCurvesToMachine())
            return static_cast<int>(VectorOperationError::NoCurvesSelected);
        if (const int base = OperationBase::validate(); base != 0)
            return base;
        const bool rotary = p && p->useRotationAxis();
        if (rotary && !defaultProject) {
            const double top = p->materialBlock().topZ();
            if (top == 0.0 || std::fabs(top) <= 1e-6)
                return static_cast<int>(VectorOperationError::BlockRMaximumZero);
            if (machine && !machine->getRotationAxisExceeds360()) {
                // Boxes are refreshed so the wrap check measures the current selection. With a top
                // radius of 10 the circumference is about 62.83, so curves 70 wide in Y are
                // rejected on a machine whose rotation axis cannot exceed 360 degrees.
                updateBoxes();
                const double circumference = 2.0 * PI * top;
                const double y = m_curvesBoxWithExtras.sizeY();
                if (y > circumference && std::fabs(y - circumference) > 1e-4)
                    return static_cast<int>(VectorOperationError::BlockTooThinToWrap);
            }
        }
        // A box cylinder on the rotation axis needs its depth reference from projection or from
        // the vector data's Z values; with neither, the operation is rejected.
        if (rotary && p->materialBlock().isBoxCylinder() && !usesProjection()
            && !(owner && owner->useVectorDataZValues()))
            return static_cast<int>(VectorOperationError::RotaryDepth);
        if (usesProjection() && c && !c->isLaser()
            && (m_projectionPrecision <= 0.0 || m_projectionPrecision > c->getFluteDiameter()))
            return static_cast<int>(VectorOperationError::ProjectionPrecision);
        if (freeMovementHeight() < 0.0)
            return 15;
        if (c && c->isConical() && c->getTipDiameter() == 0.0 && pocketingCurveCount() > 0)
            return static_cast<int>(VectorOperationError::PocketingConicalWithoutTip);
        if (m_usePeckDrilling && c) {
            if (c->getFluteLength() < m_peckDrillingDepth)
                return static_cast<int>(VectorOperationError::PeckDepthAboveFlute);
            // Levels are relative to the start of a peck, so for a peck depth of 5 the retraction
            // level must lie above -5.
            if (m_peckDrillingRetractionLevel <= -m_peckDrillingDepth)
                return static_cast<int>(VectorOperationError::RetractionBelowPeckDepth);
        }
        const bool layers = useRoughingLayers();
        // The depth is negated because machiningDepthZ is negative downwards. Profiling or
        // pocketing takes precedence over drilling when both are present.
        if (layers && c && c->isCuttingLengthWithinTip() && c->getCuttingLength() < -machiningDepthZ()) {
            if (profilingCurveCount() > 0 || pocketingCurveCount() > 0)
                return 13;
            if (hasDrillCurves())
                return 14;
        }
        if (layers && c && (roughingLayerHeight() <= 0.0 || roughingLayerHeight() > c->getMaximumLayerDepth()))
            return 12;
        return 0;
    }();
    setStatus(code);
    return code;
}

// With projection the lower limit is the geometry's bottom, not the block's. A limit of -20 and a
// lowest machining Z of -23 return 3; staying above it returns 0.
double VectorOperation::depthBelowBlock() const
{
    const Part* p = part();
    if (!p || !hasSelectedCurves())
        return 0.0;
    const double lower = usesProjection() ? p->geometrySettings().geometryBox().minZ : p->materialBlock().bottomZ();
    double zLow = 0.0;
    double zHigh = 0.0;
    machiningZRange(zLow, zHigh);
    return std::max(0.0, lower - zLow);
}

// Returns the largest overhang on any one side, not a sum: block X from 0 to 100 and curves from
// -2 to 105 give 5. Y is left out on rotary parts because it runs around the block. The result
// reflects the box stored by the last updateBoxes call.
double VectorOperation::curvesOutsideBlock() const
{
    const Part* p = part();
    const Box3D& curves = m_curvesBoxWithExtras;
    if (!p || !hasSelectedCurves() || !curves.isValid())
        return 0.0;
    const Box3D b = p->materialBlock().box();
    double overhang = std::max({0.0, b.minX - curves.minX, curves.maxX - b.maxX});
    if (!p->useRotationAxis())
        overhang = std::max({overhang, b.minY - curves.minY, curves.maxY - b.maxY});
    return overhang;
}

std::vector<ItemWarning> VectorOperation::getWarnings() const
{
    std::vector<ItemWarning> warnings = OperationBase::getWarnings();
    const Part* p = part();
    const KvProject* owner = project();
    // An index of -1 marks a warning whose part or operation cannot be located.
    const int partIndex = owner && p ? owner->partIndex(p) : -1;
    const int operationIndex = p ? p->indexOfOperation(this) : -1;
    auto add = [&](OperationWarning warning, const char* key) {
        warnings.push_back({static_cast<int>(warning), partIndex, operationIndex, true, key});
    };
    if (p && hasSelectedCurves()) {
        const MaterialBlock& block = p->materialBlock();
        const Box3D& curves = m_curvesBoxWithExtras;
        // Depth is tested first, so curves that are both too deep and outside the block produce
        // only the depth warning.
        if (depthBelowBlock() > kBlockOverhangTolerance)
            add(OperationWarning::VectorBelowOrOutsideBlock, "VectorBelowBlock");
        else if (curvesOutsideBlock() > kBlockOverhangTolerance)
            add(OperationWarning::VectorBelowOrOutsideBlock, "VectorOutsideBlockXY");
        if (owner && owner->useVectorDataZValues() && curves.isValid()) {
            if (useRoughingLayers() && block.topZ() > std::max(machiningDepthZ(), 0.0) + curves.minZ)
                add(OperationWarning::VectorLayeringZValuesTooDeep, "VectorLayeringZValuesTooDeep");
            // The cut itself would lie above the block: curves up to Z 4 with depth -1 reach 3,
            // which is over a block top at 0.
            if (curves.maxZ + machiningDepthZ() > block.topZ())
                add(OperationWarning::VectorZValuesAboveBlock, "VectorZValuesAboveBlock");
        }
    }
    // This check needs no part or selected curves. A flute length of 10 with depth -12 triggers
    // it.
    if (cutter() && cutter()->getFluteLength() < -machiningDepthZ())
        add(OperationWarning::VectorZDepthMoreThanFlute, "VectorZDepthMoreThanFlute");
    return warnings;
}

} // namespace kelvora
