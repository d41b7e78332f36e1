#pragma once
// A grid of square-ish cells over the XY box of many points, about a given number of points per
// cell, for finding points near a place without looking at all of them. A place off the grid
// falls into its nearest border cell.

namespace kelvora {

class PointGrid {
public:
    PointGrid() = default;
    // The box of `count` points; with none, one cell.
    PointGrid(double minX, double minY, double maxX, double maxY, double count, double perCell);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int cellCount() const { return m_columns * m_rows; }
    double cellWidth() const { return m_cellWidth; }
    double cellHeight() const { return m_cellHeight; }
    int column(double x) const;
    int row(double y) const;
    int cell(double x, double y) const { return row(y) * m_columns + column(x); }

private:
    double m_x0 = 0, m_y0 = 0, m_cellWidth = 1, m_cellHeight = 1;
    int m_columns = 1, m_rows = 1;
};

} // namespace kelvora
