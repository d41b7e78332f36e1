// A rotary calculation on a box-shaped block turned about X: the model may reach beyond the
// block, where there is no material to cut; the block's outline at each angle bounds the grids.

#include "drivers/cutter.h"
#include "grid/number_arrays.h"
#include "grid/operation_zgrid.h"
#include "model/part/material_block.h"
#include "model/operation/operation_base.h"
#include "model/part/part.h"
#include "model/calc/rotated_block.h"
#include "model/calc/rotated_block_limits.h"

#include <vector>

namespace kelvora {

namespace {

BlockSection sectionOf(const MaterialBlock& block)
{
    const Box3D b = block.box();
    return {b.minY, b.maxY, b.minZ, b.maxZ};
}

} // namespace

void fillBlockRadiusPerRow(const OperationBase& operation, DoubleArray& radii, double skin, double width)
{
    const Part* part = operation.part();
    if (!part || !part->materialBlock().isBoxCylinder())
        return;
    const Cutter* c = operation.cutter();
    if (c && c->isHotWireOrHorizontal())
        skin += c->getEnvelopeDiameter(false) / 2.0;
    const BlockSection section = sectionOf(part->materialBlock());
    const double step = operation.angleStep(), minA = operation.areaMinA();
    for (int i = 0; i < radii.size(); ++i)
        radii.set(i, blockRadiusAtAngle(section, i * step + minA, skin, width));
}

double clampToRotatedBlock(const OperationBase& operation, OperationZGrid& rowGrid, double angleDeg,
                           double outsideValue, double width)
{
    const Part* part = operation.part();
    if (!part || !part->materialBlock().isBoxCylinder())
        return outsideValue;
    const int rows = rowGrid.getNumRows(), columns = rowGrid.getNumColumns();
    // The row grid's middle column lies on the row's ray; the others a column step apart.
    std::vector<double> columnY(std::size_t(columns > 0 ? columns : 0));
    for (int j = 0; j < columns; ++j)
        columnY[std::size_t(j)] = (j - columns / 2) * operation.gridDistanceY();
    const std::vector<ColumnLimits> limits =
        rotatedBlockLimits(sectionOf(part->materialBlock()), angleDeg, width, operation.ballHeight(), columnY);
    double last = outsideValue;
    for (int j = 0; j < columns; ++j) {
        const ColumnLimits& l = limits[std::size_t(j)];
        const double outside = clampIntoColumn(outsideValue, l);
        for (int i = 0; i < rows; ++i) {
            const double v = rowGrid.get(i, j);
            double held = v;
            if (l.lower > l.upper || v < l.lower)
                held = outside;
            else if (v > l.upper)
                held = l.upper;
            if (held != v) {
                rowGrid.set(i, j, held);
                last = held;
            }
        }
    }
    return last;
}

} // namespace kelvora
