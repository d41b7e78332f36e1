// The grid frame one calculation works in, read once from the operation's grid geometry:
// spacing, cutter and grid counts, border cells, origin and the angle rows of a rotary part.

#include "model/calc/operation_calc_state.h"

#include "model/operation/operation.h"

namespace kelvora {

GridFrame Operation::gridFrame() const
{
    GridFrame f;
    f.dX = gridDistanceX();
    f.dY = gridDistanceY();
    getCutterGridSize(f.cutterNx, f.cutterNy);
    getAreaCellCounts(f.areaNx, f.areaNy);
    getBorderCellCounts(f.borderSx, f.borderSy, f.borderEx, f.borderEy);
    getOperationGridSize(f.gridNx, f.gridNy);
    getGridOrigin(f.originX, f.originY, false);
    if (usesRotationAxis() && !isRoundStrategy()) {
        f.angleStep = angleStep();
        f.minA = areaMinA();
    }
    return f;
}

} // namespace kelvora
