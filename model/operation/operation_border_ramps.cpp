#include "model/operation/operation_border_ramps.h"

#include "grid/border_ramps.h"
#include "grid/operation_zgrid.h"
#include "model/operation/operation.h"

#include <algorithm>

namespace kelvora {

bool usesEdgeCorrection(const Operation& operation)
{
    // Offsets, waterlines and contours run between the nodes at the height of their own path:
    // moved sideways onto an edge they would cut into a rising surface.
    // A rotary part's rows are laid from the block's X range rather than the area's: its nodes
    // keep to the area.
    return operation.borderShiftsNeeded() && !operation.isParallelAngleUsed() && !operation.isRoundStrategy()
           && !operation.isTiltAngleActive() && !operation.usesRotationAxis() && !operation.isOffsetStrategy()
           && !operation.isWaterlineOrContourStrategy();
}

void computeOperationBorderRamps(const Operation& operation, InterZGrid& inter)
{
    if (!usesEdgeCorrection(operation))
        return;
    int ax = 0, ay = 0, ix = 0, iy = 0;
    operation.getAreaGridSize(ax, ay);
    operation.getGridCentreIndex(ix, iy);
    if (operation.usesRotationAxis())
        iy = 0;
    ax = std::min(ax, inter.getNumRows() - ix);
    ay = std::min(ay, inter.getNumColumns() - iy);
    if (ix < 0 || iy < 0 || ax < 1 || ay < 1)
        return;

    BorderRampSettings s;
    s.enabled = true;
    s.form = BorderRampForm::Plain;
    s.stepX = operation.gridDistanceX();
    s.stepY = operation.gridDistanceY();
    s.topLevel = operation.effectiveAreaTop();
    // A side in mode 1 with no model along its whole line takes its height from inside.
    const OperationZGrid* grid = operation.operationZGrid();
    auto noModel = [&](int row, int column) {
        return !grid || row >= grid->getNumRows() || column >= grid->getNumColumns()
               || grid->isNoModelCell(row, column);
    };
    for (int edge = 0; edge < 4; ++edge) {
        s.offsets[std::size_t(edge)] = operation.borderShift(edge);
        s.modes[std::size_t(edge)] = operation.borderEdgeMode(edge);
        bool free = s.modes[std::size_t(edge)] == 1;
        const bool ySide = edge % 2 == 1; // a Y side is one column over every row
        const int fixed = edge == 0 ? ix : edge == 1 ? iy : edge == 2 ? ix + ax - 1 : iy + ay - 1;
        for (int k = 0; free && k < (ySide ? ax : ay); ++k)
            free = ySide ? noModel(ix + k, fixed) : noModel(fixed, iy + k);
        s.modelFree[std::size_t(edge)] = free;
    }

    // The area's own nodes, ramped at their own edges, go back into the grid.
    InterZGrid area(&operation.gridSettings(), false);
    area.initialise(ax, ay, ax, ay, s.stepX, s.stepY, false);
    for (int i = 0; i < ax; ++i)
        for (int j = 0; j < ay; ++j)
            area.set(i, j, inter.get(ix + i, iy + j));
    area.computeBorderRamps(s);
    for (int i = 0; i < ax; ++i)
        for (int j = 0; j < ay; ++j)
            inter.set(ix + i, iy + j, area.get(i, j));
}

} // namespace kelvora
