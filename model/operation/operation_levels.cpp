// The 3D operation's Z levels (area top and bottom, inverse milling, the lowest tool and
// machining Z, free movement heights), its rotary rules (angle step, wrap-around at the seam,
// the helix strip), the tilted tool's corrections and the set-up of the polar grid of the
// round strategies.

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "foundation/math/angles.h"
#include "grid/cutter_zgrid.h"
#include "model/calc/operation_calc_state.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

// ---- area ----

double Operation::angleStep() const
{
    const double circumference = m_area.circumference();
    const double range = m_area.angleSpan();
    // The negated tests also reject NaN, so an unset area yields 0, which missingRowsToFullTurn
    // reads as no rows to count.
    if (!(circumference > 0.0) || !(range > 0.0))
        return 0.0;
    // At least 1, so the divisions below cannot divide by zero. A path distance of 2 on a
    // circumference of 200 is 3.6 degrees; with a subsampling of 2 the raw step becomes 1.8.
    const int k = std::max(toolpathSubsampling(), 1);
    double raw = 0.0;
    if (isParallelXType(m_strategy))
        raw = 360.0 * toolpathDistanceFor() / (circumference * k);
    else if (isParallelYType(m_strategy))
        raw = 360.0 * outerDistance(m_toolpathStepsize) / (circumference * k);
    else
        raw = 360.0 * m_toolpathPrecision / circumference;
    if (!(raw > 0.0))
        return 0.0;
    return fittedAngleStep(raw, range);
}

double Operation::areaMinA() const
{
    return m_area.minA();
}

void Operation::getAreaAngleRange(double& minA, double& maxA) const
{
    minA = m_area.minA();
    maxA = m_area.maxA();
}

Box3D& Operation::getAreaBox(Box3D& box) const
{
    return getMachiningBox(box, true, true, false);
}

// True only when a part exists, so the callers below may dereference part() without a check of
// their own once this holds.
bool Operation::isInverseMilling() const
{
    const KvProject* owner = project();
    return part() && part()->geometrySettings().inverseMilling() && owner && owner->isGeometryDataPresent();
}

// ---- Z levels ----

double Operation::effectiveAreaTop() const
{
    if (!isInverseMilling())
        return m_area.topZ();
    const MaterialBlock& block = part()->materialBlock();
    // Turning the part over swaps the area's ends within the block. With a block from 0 to 20 and
    // an area from 5 to 18, the top becomes 0 + (20 - 5) = 15 and the bottom 0 + (20 - 18) = 2;
    // the height of 13 is kept.
    return block.bottomZ() + (block.topZ() - m_area.bottomZ());
}

double Operation::effectiveAreaBottom() const
{
    if (!isInverseMilling())
        return m_area.bottomZ();
    const MaterialBlock& block = part()->materialBlock();
    return block.bottomZ() + (block.topZ() - m_area.topZ());
}

bool Operation::isAreaBottomAtBlockBottom() const
{
    // Works on the effective bottom, so under inverse milling it is the area's top touching the
    // block's top that makes this true.
    return part() && std::fabs(effectiveAreaBottom() - part()->materialBlock().bottomZ()) <= 1e-4;
}

double Operation::inverseMillingShiftY() const
{
    const KvProject* owner = project();
    if (!owner || !owner->isGeometryDataPresent() || !part())
        return 0.0;
    const MaterialBlock& block = part()->materialBlock();
    // Moves the area onto its mirror image about the block's centre in Y. For a block from 0 to
    // 100 and an area from 10 to 30 the shift is 100 - 40 = 60, giving 70 to 90. The inverse
    // setting itself is not tested here.
    return (block.minY() + block.maxY()) - (m_area.minY() + m_area.maxY());
}

double Operation::lowestToolZ(bool useAmbient) const
{
    const double r = effectiveAreaBottom() - ballHeight();
    // The ambient level can only lower the result: std::min keeps r when the level is higher, and
    // r is also the fallback passed to ambientLevelOr.
    if (part() && !usesRotationAxis() && isAreaBottomAtBlockBottom() && useAmbient && part()->ambientLevelMethod() == 2)
        return std::min(r, part()->ambientLevelOr(r));
    return r;
}

double Operation::lowestToolZWithSkin(bool useAmbient) const
{
    // A negative skin counts as 0 here, whereas lowestMachiningZWithSkin adds it with its sign and
    // so goes lower.
    return lowestToolZ(useAmbient) + std::max(m_roughingSkin, 0.0);
}

double Operation::lowestMachiningZWithSkin() const
{
    return lowestMachiningZ() + m_roughingSkin;
}

double Operation::floorHeight() const
{
    return lowestMachiningZWithSkin();
}

double Operation::areaMachiningDepth() const
{
    if (!part())
        return 0.0;
    const MaterialBlock& block = part()->materialBlock();
    const double skin = std::max(m_roughingSkin, 0.0);
    const double ambient = part()->ambientDepth(cutter(), isAreaBottomAtBlockBottom());
    // The smaller of two limits: down to the block's bottom, or the area's height plus the ball.
    // With area top 18, height 13, block bottom 0, skin 0.5, ball height 3 and no ambient depth,
    // they are 17.5 and 15.5, so 15.5 wins.
    return std::min(m_area.topZ() - block.bottomZ() - skin + ambient, ballHeight() + m_area.heightZ() - skin);
}

double Operation::machiningDepth() const
{
    if (!part())
        return 0.0;
    // Measured from the block's top instead of the area's: a block top 2 above the area adds 2 to
    // the depth.
    return areaMachiningDepth() + (part()->materialBlock().topZ() - m_area.topZ());
}

double Operation::tiltedFreeMovementHeight() const
{
    if (part() && part()->useTiltOption())
        return m_freeMovementHeight * std::cos(m_axisTiltAngle * DEG_TO_RAD);
    return m_freeMovementHeight;
}

double Operation::stayLowFreeMovementZ() const
{
    const double top = part() ? part()->materialBlock().topZ() : m_area.topZ();
    // Clears the higher of the area top and the highest Z found so far, but that level is capped
    // at the block top plus skin. With block top 20, skin 0.5, area top 18 and highest Z 19 the
    // base is 19; a highest Z of 30 would give 20.5. The result changes whenever setHighestZFound
    // is called.
    return tiltedFreeMovementHeight()
           + std::min(top + m_roughingSkin, std::max(effectiveAreaTop(), calcState().highestZFound));
}

double Operation::freeMovementZ() const
{
    const double top = part() ? part()->materialBlock().topZ() : m_area.topZ();
    // The maximum matters with a positive skin, where the stay-low height can lie up to the skin
    // above the block top plus clearance.
    return std::max(stayLowFreeMovementZ(), top + tiltedFreeMovementHeight());
}

// ---- tilt ----

void Operation::fillTiltSettings(ToolTiltSettings& settings) const
{
    // Start from defaults, so values from an earlier part or machine do not linger when either is
    // now absent. This also resets cutterGrid, which is why updateTiltTransform assigns it after
    // this call.
    settings = ToolTiltSettings();
    if (const Part* owner = part()) {
        settings.blockMinX = owner->materialBlock().minX();
        settings.translationDist2Part = owner->translationDist2Part();
    }
    if (const MillingMachine* machine = millingMachine())
        settings.fifthToFourthAxis = machine->getDist5thTo4thAxis();
    settings.areaMinX = m_area.minX();
    settings.areaTopZ = m_area.topZ();
    settings.gridDistanceX = gridDistanceX();
    settings.gridDistanceXFlagged = settings.gridDistanceX;
}

double Operation::tiltXOffset() const
{
    // Local settings and transform leave the shared tilt record untouched. The settings are
    // declared first because the transform is given their address and must not outlive them.
    ToolTiltSettings settings;
    fillTiltSettings(settings);
    ToolTiltTransform tilt(&settings);
    tilt.setAngle(m_axisTiltAngle);
    return tilt.areaStartShift();
}

const ToolTiltTransform& Operation::tiltTransform() const
{
    return calcState().tiltRecord.transform;
}

void Operation::updateTiltTransform()
{
    TiltRecord& tilt = calcState().tiltRecord;
    fillTiltSettings(tilt.settings);
    tilt.settings.cutterGrid = cutterZGrid();
    // The angle is set last, once the settings and cutter grid are current. An inactive tilt sets
    // 0 so that no earlier angle remains in the record.
    tilt.transform.setAngle(isTiltAngleActive() ? m_axisTiltAngle : 0.0);
}

void Operation::fillColumnZArrays(int columns)
{
    const int n = std::max(columns, 0);
    const double lowest = lowestMachiningZ();
    const double withSkin = lowestMachiningZWithSkin();
    const double bottom = part() ? part()->materialBlock().bottomZ() : lowest;
    OperationCalcState& st = calcState();
    DoubleArray& lowestZ = st.columnLowestZ;
    DoubleArray& withSkinZ = st.columnLowestZWithSkin;
    DoubleArray& bottomZ = st.columnBlockBottom;
    // A reference, not a copy, so the loop sees the angle that updateTiltTransform sets further
    // down.
    const ToolTiltTransform& tilt = st.tiltRecord.transform;
    lowestZ.resize(n);
    withSkinZ.resize(n);
    bottomZ.resize(n);
    const bool tilted = isTiltAngleActive();
    if (tilted)
        updateTiltTransform();
    double originX = 0.0, originY = 0.0;
    if (tilted)
        getGridOrigin(originX, originY, true);
    const double dX = gridDistanceX();
    for (int i = 0; i < n; ++i) {
        if (!tilted) {
            lowestZ.set(i, lowest);
            withSkinZ.set(i, withSkin);
            bottomZ.set(i, bottom);
            continue;
        }
        // Column position relative to the grid origin: column 3 at a spacing of 0.5 with an origin
        // of 2 gives x = -0.5. Each column needs its own heights because the tilted Z depends on
        // x.
        const double x = i * dX - originX;
        lowestZ.set(i, tilt.tiltedZ(x, lowest));
        withSkinZ.set(i, tilt.tiltedZ(x, withSkin));
        bottomZ.set(i, tilt.tiltedZ(x, bottom));
    }
}

double Operation::columnLowestZ(int column) const
{
    // Holds values only after fillColumnZArrays has run for the current column count.
    return calcState().columnLowestZ.get(column);
}

const DoubleArray& Operation::columnLowestZWithSkin() const
{
    return calcState().columnLowestZWithSkin;
}

const DoubleArray& Operation::columnBlockBottom() const
{
    return calcState().columnBlockBottom;
}

void Operation::setHighestZFound(double z)
{
    calcState().highestZFound = z;
}

// ---- rotary ----

double Operation::wrapAngle(const toolpath::TCMovementBaseData& move, const toolpath::TCMovementBaseData& previous,
                            double fullTurn) const
{
    // Uses the direction saved by storeHelixDirection, not the live setting, so that call must
    // come first; a stored 0 means no wrap is ever reported.
    const int stored = calcState().storedHelixDirection;
    if (!move.isWrapAround() || stored == 0)
        return 0.0;
    // y holds the A angle on a rotary part
    auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-6; };
    // Going forward over the seam, A drops from a full turn to 0; adding 360 keeps the rotation
    // continuous. The backward case below mirrors it with -360.
    if (stored > 0 && near(previous.y(), fullTurn) && near(move.y(), 0.0))
        return 360.0;
    if (stored < 0 && near(previous.y(), 0.0) && near(move.y(), fullTurn))
        return -360.0;
    return 0.0;
}

int Operation::missingRowsToFullTurn() const
{
    const double step = angleStep();
    if (!(step > 0.0))
        return 0;
    // Adding 0.5 rounds to the nearest row: an area of 350 degrees at a step of 5 lacks 10 / 5 = 2
    // rows, and a full turn lacks none.
    return static_cast<int>((360.0 - (m_area.maxA() - m_area.minA())) / step + 0.5);
}

int Operation::wrapRowIndex(int rows, int row, int column, int half, int missing)
{
    // Rows form a ring of rows + missing places. With 70 rows and 2 missing, -3 wraps to 69 and 72
    // wraps to 0, while -1 gives 71 and 71 gives -1. Those last results fall in the gap, so
    // callers must check the index against 0 to rows - 1.
    const int c = column + row - half;
    if (c >= 0 && c < rows)
        return c;
    if (c >= rows)
        return c - rows - missing;
    return rows + missing + c;
}

void Operation::storeHelixDirection()
{
    calcState().storedHelixDirection = helixDirection();
}

int Operation::storedHelixDirection() const
{
    return calcState().storedHelixDirection;
}

// ---- round strategies ----

void Operation::updateStrategyHelpers()
{
    if (isRoundStrategy())
        setupTwister(false);
    updateBorderAlignment();
}

TwisterSetup Operation::twisterSetup() const
{
    const StrategyType s = m_strategy;
    const CuttingDirection direction = m_direction;
    TwisterSetup setup;
    setup.radialStep = gridDistanceX();
    setup.tangentialStep = gridDistanceY();
    setup.cutterHalf = cutterGridWidthX() / 2.0;
    setup.areaBox = areaBox();
    Box3D box = setup.areaBox;
    double sx = 0, sy = 0, ex = 0, ey = 0;
    getBorders(sx, sy, ex, ey);
    // A freeform area may only grow: negative borders are dropped so the box never cuts into it.
    if (m_area.isFreeform()) {
        sx = std::max(sx, 0.0);
        sy = std::max(sy, 0.0);
        ex = std::max(ex, 0.0);
        ey = std::max(ey, 0.0);
    }
    box.minX -= sx;
    box.minY -= sy;
    box.maxX += ex;
    box.maxY += ey;
    const bool corners = roundStrategyMachineCorners();
    if (corners)
        machineCornersBox(box, setup.radialStep, setup.tangentialStep, setup.cutterHalf);
    // Negative borders can turn the box inside out: a width of 10 with -6 on both sides leaves the
    // minimum 2 beyond the maximum.
    if (box.minX > box.maxX || box.minY > box.maxY)
        box = Box3D::emptyBox();
    setup.box = box;
    setup.centre = Point2D(roundStrategyCentreX(), roundStrategyCentreY());
    setup.wholeArea = corners;
    setup.radial = s == RadialClockwise || s == RadialCounterClockwise;
    // Meander is neither Climb nor Conventional, so both circular strategies run forward with it.
    setup.angleOrderForward = s == RadialClockwise
                              || (s == CircularOutsideIn && direction != CuttingDirection::Conventional)
                              || (s == CircularInsideOut && direction != CuttingDirection::Climb);
    setup.startInside = s == CircularInsideOut || (s == RadialClockwise && direction == CuttingDirection::Climb)
                        || (s == RadialCounterClockwise && direction == CuttingDirection::Conventional);
    setup.spiral = circularSpiral();
    setup.meander = direction == CuttingDirection::Meander;
    setup.linesPerDistance = m_linesPerDistance;
    return setup;
}

bool Operation::setupTwister(bool flag)
{
    (void)flag; // the rebuild before a calculation and the one after an edit set up alike
    return calcState().twister.setup(twisterSetup());
}

const Twister& Operation::twister() const
{
    return calcState().twister;
}

void Operation::machineCornersBox(Box3D& box, double dX, double dY, double halfWidth) const
{
    const double cell = std::max(dX, dY);
    // Fallback without a usable cutter grid: half the diagonal of a square cell.
    double e = cell * 0.7071067811865476;
    const CutterZGrid* grid = cutterZGrid();
    if (grid && !grid->isDirty() && grid->getNumRows() > 0) {
        const double reach = std::max(grid->footprintRadius(dX, dY), std::hypot(dX, dY) / 2.0);
        // Only the reach beyond the half width is added. With cells of 1, a footprint radius of 5
        // and a half width of 4, e is 1, and the extra cell below makes it 2.
        e = reach - (usesLaser() ? cell / 2.0 : halfWidth);
    }
    e += cell;
    bool x = false, y = false, endX = false, endY = false;
    bordersAtLeastDefault(x, y, &endX, &endY);
    if (x)
        box.minX -= e;
    if (endX)
        box.maxX += e;
    if (y)
        box.minY -= e;
    if (endY)
        box.maxY += e;
}

} // namespace kelvora
