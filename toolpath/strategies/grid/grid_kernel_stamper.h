#pragma once
// Stamps a GridKernel onto a bit grid: at one cell, along the contours a GridContourer found,
// along the grid's borders or at every set cell (morphological growing or shrinking of a
// region), and marks the cells of a Z-grid that lie at or below a level.

#include "grid/bit_array.h"

namespace kelvora {
class DoubleArray2D;
class GridContourer;
} // namespace kelvora

namespace kelvora::toolpath {

class GridKernel;

class GridStamper {
public:
    // Neither is owned; without a kernel stamping does nothing.
    explicit GridStamper(BitBooleanArray2D* target = nullptr, const GridKernel* kernel = nullptr)
        : m_target(target), m_kernel(kernel)
    {
    }

    void setTarget(BitBooleanArray2D* target) { m_target = target; }
    void setKernel(const GridKernel* kernel) { m_kernel = kernel; }
    BitBooleanArray2D* target() const { return m_target; }

    // The kernel centred on the cell; mode BitOr sets the shape of a set-value-1 kernel,
    // BitAnd clears the shape of a set-value-0 kernel. Cells outside the target are skipped.
    void stampAt(int row, int column, int mode);
    // At every point of every contour: the inner curves for contourMode 0 (chain flag set),
    // the outer curves for contourMode 1.
    void stampContours(const GridContourer& contourer, int contourMode, bool chains);
    // At the cells of the first and last column (rows 0..last) and of the first and last row
    // (columns 1..last - 1) whose target bit is not set.
    void stampBorders(int mode, bool rowBorders, bool columnBorders);
    // With BitOr at every cell set in a copy of the target taken first.
    void stampAllSet();

    // Sets each target cell whose grid value lies within tolerance of level (over the rows and
    // columns both grids have).
    void markLevel(const DoubleArray2D& grid, double level, double tolerance);
    // Sets each target cell whose grid value is at most level (or within tolerance) to value.
    void markAtOrBelow(const DoubleArray2D& grid, double level, bool value, double tolerance);

private:
    BitBooleanArray2D* m_target;
    const GridKernel* m_kernel;
};

} // namespace kelvora::toolpath
