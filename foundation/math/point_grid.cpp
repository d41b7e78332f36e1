#include "foundation/math/point_grid.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Cells along a side of length `side` for cells about `cell` wide: at least one, at most 4096.
int cellsAlong(double side, double cell)
{
    return std::clamp(static_cast<int>(side / std::max(cell, side / 4096)), 1, 4096);
}

int clampedCell(double offset, double size, int cells)
{
    const double c = std::floor(offset / size);
    // NaN and anything below the grid go to the first cell.
    return !(c > 0) ? 0 : c >= cells - 1 ? cells - 1 : static_cast<int>(c);
}

} // namespace

PointGrid::PointGrid(double minX, double minY, double maxX, double maxY, double count, double perCell)
{
    if (!(count > 0) || !(minX <= maxX) || !(minY <= maxY))
        return;
    // A thin drawing gets its cells along its long side; columns times rows stays within
    // count / perCell.
    const double width = std::max(maxX - minX, 1e-9), height = std::max(maxY - minY, 1e-9);
    const double cell = std::sqrt(perCell * width * height / count);
    m_columns = cellsAlong(width, cell);
    m_rows = cellsAlong(height, cell);
    m_x0 = minX;
    m_y0 = minY;
    m_cellWidth = width / m_columns;
    m_cellHeight = height / m_rows;
}

int PointGrid::column(double x) const
{
    return clampedCell(x - m_x0, m_cellWidth, m_columns);
}

int PointGrid::row(double y) const
{
    return clampedCell(y - m_y0, m_cellHeight, m_rows);
}

} // namespace kelvora
