// The grid side every operation shares: the cutter grid counts and widths, the levels the grids
// are filled down to, the memory estimate and the settings the grids read of the operation.
// The 3D operation refines most of these (operation_grid.cpp, operation_levels.cpp).

#include "model/operation/operation_base.h"

#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "grid/cutter_zgrid.h"
#include "grid/operation_zgrid.h"
#include "model/calc/grid_geometry.h"
#include "model/part/part.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

// Sizes the cutter grid and gathers the levels, offsets and settings that go with it. A clearance
// width, the cutter or the widest holder part that may collide, is divided by the grid distances
// into cell counts, and the centre index and margins follow from the same widths. Preparing the
// cutter grid passes those counts and distances on with the holder's dimensions, while the
// settings update copies the distances for the other grids, so both sides work with one cell size.
double OperationBase::cutterClearanceWidth(double skin, double diameter, bool colletCheck, bool motorCheck) const
{
    if (colletCheck) {
        // A laser on a bitmap takes its nozzle and shaft in place of the machine's collet and
        // motor, so motorCheck has no effect in this branch.
        if (isBitmapOperation() && usesLaser()) {
            diameter = std::max({diameter, m_cutter->getLaserNozzleTotalDiameter(), m_cutter->getShaftDiameter()});
        } else if (const MillingMachine* machine = millingMachine()) {
            diameter = std::max(diameter, machine->getColletDiameter());
            // The motor counts only inside the collet check: motorCheck alone leaves the bare
            // diameter.
            if (motorCheck)
                diameter = std::max(diameter, machine->getMotorDiameter());
        }
    }
    // The skin lies on both sides: skin 0.5 with a 6 wide cutter and a 20 wide collet gives 21.
    return 2.0 * skin + diameter;
}

void OperationBase::getCutterGridCounts(int& nx, int& ny, double dx, double dy, double skin, bool colletCheck,
                                        bool motorCheck, bool force) const
{
    // A laser without a collet check needs one cell only; force asks for the real counts all the
    // same.
    if (usesLaser() && !colletCheck && !force) {
        nx = ny = 1;
        return;
    }
    nx = gridgeom::cutterCellCount(cutterClearanceWidth(skin, cutterDiameterX(), colletCheck, motorCheck), dx);
    ny = gridgeom::cutterCellCount(cutterClearanceWidth(skin, cutterDiameterY(false), colletCheck, motorCheck), dy);
}

double OperationBase::cutterGridWidthX() const
{
    return cutterClearanceWidth(0.0, cutterDiameterX(), isColletCollisionPossible(), isMotorCollisionPossible());
}

double OperationBase::cutterGridWidthY(bool flutesOnly) const
{
    return cutterClearanceWidth(0.0, cutterDiameterY(flutesOnly), isColletCollisionPossible(),
                                isMotorCollisionPossible());
}

double OperationBase::gridMargin(bool inX) const
{
    return 0.5 * (inX ? cutterGridWidthX() : cutterGridWidthY(false));
}

bool OperationBase::getCutterGridSize(int& nx, int& ny) const
{
    getCutterGridCounts(nx, ny, gridDistanceX(), gridDistanceY(), 0.0, isColletCollisionPossible(),
                        isMotorCollisionPossible(), false);
    return true;
}

double OperationBase::gridDistanceX() const
{
    // the vector operation answers its toolpath distance; this is the projection default
    return fluteDistance(defaultProjectionPrecision());
}

double OperationBase::gridDistanceY() const
{
    // Y follows X, which keeps the cells square.
    return gridDistanceX();
}

void OperationBase::getGridCentreIndex(int& ix, int& iy) const
{
    int cx = 1, cy = 1;
    getCutterGridSize(cx, cy);
    // Integer division: 5 cells give 3, 4 give 2, and a single cell gives 1.
    ix = (cx + 1) / 2;
    iy = (cy + 1) / 2;
}

void OperationBase::getPartOffsets(double& x, double& y, double& z, double* a) const
{
    x = y = z = 0.0;
    if (part())
        part()->translation(x, y, z);
    // The angle is optional: callers that don't need it pass null.
    if (a)
        *a = 0.0;
}

void OperationBase::getAreaOffset(double& dx, double& dy, bool flag) const
{
    Box3D box;
    getMachiningBox(box, flag, false, false);
    // The negated minimum moves the box's lower corner to zero: minX -12 gives dx 12.
    dx = -box.minX;
    dy = -box.minY;
}

// The flags are ignored here, so the one getAreaOffset hands on makes no difference to this box.
Box3D& OperationBase::getMachiningBox(Box3D& box, bool, bool, bool) const
{
    return getAreaBox(box);
}

double OperationBase::lowestToolZ(bool) const
{
    // The tool may go below the block by the ball height: bottom -20 and ball height 3 give -23.
    return m_part ? m_part->materialBlock().bottomZ() - ballHeight() : 0.0;
}

double OperationBase::lowestMachiningZ() const
{
    const double z = lowestToolZ(true);
    return m_part ? m_part->ambientLevelOr(z) : z;
}

double OperationBase::freeMovementZ() const
{
    return (m_part ? m_part->materialBlock().topZ() : 0.0) + m_freeMovementHeight;
}

std::uint64_t OperationBase::additionalMemoryNeeded(bool zGridOnly) const
{
    return additionalMemoryFor(true, !zGridOnly, !zGridOnly);
}

int OperationBase::prepareCutterGrid()
{
    return prepareCutterGridWith(0.0, 0.0, false, false, 0.0);
}

int OperationBase::prepareCutterGridWith(double skin, double contourOffset, bool specialAlongX, bool halfCellInward,
                                         double holderClearance)
{
    // Without a cutter the grid stays as it was and the answer is 0.
    if (!m_cutter)
        return 0;
    int nx = 1, ny = 1;
    getCutterGridSize(nx, ny);
    HolderDimensions holder;
    if (const MillingMachine* machine = millingMachine()) {
        holder.colletDiameter = machine->getColletDiameter();
        holder.motorDiameter = machine->getMotorDiameter();
        holder.toolholderHeight = machine->getToolholderHeight();
    }
    CutterGridOptions options;
    options.specialAlongX = specialAlongX;
    options.skin = skin;
    options.contourOffset = contourOffset;
    options.includeShaft = isShaftCollisionChecked();
    options.includeCollet = isColletCollisionPossible();
    options.includeMotor = isMotorCollisionPossible();
    // Only a pointer to the local holder is stored, so it must stay in scope until calculate
    // returns.
    options.machine = &holder;
    options.halfCellInward = halfCellInward;
    options.holderClearance = holderClearance;
    options.laserAsFlat = false;
    return gridResultCode(m_cutterZGrid->calculate(*m_cutter, nx, ny, gridDistanceX(), gridDistanceY(), options));
}

void OperationBase::updateGridSettings()
{
    ZGridSettings& s = *m_zGridSettings;
    // The cast relies on both enumerations keeping the same numeric values.
    s.kind = static_cast<GridOperationKind>(m_type);
    s.stepX = gridDistanceX();
    s.stepY = gridDistanceY();
    s.usesProjection = usesProjection();
    s.useRotationAxis = usesRotationAxis();
    interGridOffset(s.interRowOffset, s.interColumnOffset);
    s.lowestLevel = floorHeight();
    // The collision checks read which cells a holder part decided.
    s.holderTracking = isAnyCollisionChecked();
}

} // namespace kelvora
