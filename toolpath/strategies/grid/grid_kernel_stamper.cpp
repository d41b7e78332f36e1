/*
 * Combines a kernel with a bit mask at single cells, along contours, at the borders or at every
 * set cell, and marks mask cells by comparing a height grid with a level. The stamping methods all
 * go through stampAt, which works on whole bytes and does nothing without a target or a filled
 * kernel. The mode has to suit the kernel: BitOr for set value 1, BitAnd for 0, since the kernel's
 * other bits are neutral only then.
 */
#include "toolpath/strategies/grid/grid_kernel_stamper.h"

#include "toolpath/strategies/grid/grid_kernel.h"

#include "grid/grid_contourer.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

void GridStamper::stampAt(int row, int column, int mode)
{
    if (!m_target || !m_kernel || m_kernel->isEmpty())
        return;
    const int rows = m_target->getNumRows();
    const int byteCount = (m_target->getNumColumns() + 7) / 8;
    const int t = column - m_kernel->centreColumn();
    // The shift picks the copy whose bits line up with the target's bytes. For t = -2 it is 6 and
    // firstByte is -1: kernel column 2 is bit 8 of the copy, so bit 0 of target byte 0, which is
    // column 0.
    const int s = t & 7;
    const int firstByte = t >> 3; // floor(t / 8), also for negative t
    const int top = row - m_kernel->centreRow();
    // Kernel rows above or below the target are cut off here, and bytes left or right of it in the
    // loop, so a stamp may hang over any edge.
    const int r0 = std::max(0, -top);
    const int r1 = std::min(m_kernel->rows(), rows - top);
    for (int r = r0; r < r1; ++r) {
        const int b0 = std::max(m_kernel->firstByte(s, r), -firstByte);
        const int b1 = std::min(m_kernel->lastByte(s, r), byteCount - 1 - firstByte);
        for (int b = b0; b <= b1; ++b)
            m_target->combineByte(top + r, firstByte + b, m_kernel->copyByte(s, r, b), mode);
    }
}

void GridStamper::stampContours(const GridContourer& contourer, int contourMode, bool chains)
{
    (void)chains; // chain-ordered points only allow a leading-edge stamp; the full stamp is equal
    const bool outer = contourMode == 1;
    const int count = outer ? contourer.outerCount() : contourer.innerCount();
    const int mode = m_kernel && m_kernel->setValue() ? BitOr : BitAnd;
    for (int i = 0; i < count; ++i) {
        const GridCurve* curve = outer ? contourer.outerCurve(i) : contourer.innerCurve(i);
        if (!curve)
            continue;
        // A contour point carries its row in x and its column in y.
        for (const GridPoint& p : curve->points())
            stampAt(p.x, p.y, mode);
    }
}

void GridStamper::stampBorders(int mode, bool rowBorders, bool columnBorders)
{
    if (!m_target)
        return;
    const int lastRow = m_target->getLastRow();
    const int lastColumn = m_target->getLastColumn();
    if (lastRow < 0 || lastColumn < 0)
        return;
    // The test reads the mask as earlier stamps of the same call have left it.
    auto stampUnset = [&](int r, int c) {
        if (!m_target->get(r, c))
            stampAt(r, c, mode);
    };
    if (columnBorders) {
        for (int r = 0; r <= lastRow; ++r) {
            stampUnset(r, 0);
            if (lastColumn > 0)
                stampUnset(r, lastColumn);
        }
    }
    if (rowBorders) {
        // The corners belong to the column pass, so with row borders alone they are not tested.
        for (int c = 1; c < lastColumn; ++c) {
            stampUnset(0, c);
            if (lastRow > 0)
                stampUnset(lastRow, c);
        }
    }
}

void GridStamper::stampAllSet()
{
    if (!m_target)
        return;
    // The cells are read from a copy. In the target itself, freshly stamped cells would be stamped
    // again and the growth would run on to the right and downwards.
    BitBooleanArray2D original;
    original.copyFrom(*m_target);
    for (int r = 0; r < original.getNumRows(); ++r) {
        if (!original.anyInRow(r))
            continue;
        for (int c = 0; c < original.getNumColumns(); ++c) {
            if (original.get(r, c))
                stampAt(r, c, BitOr);
        }
    }
}

namespace {

// Calls mark(row, column, z) for the cells both grids have.
template <typename Mark>
void forCommonCells(const DoubleArray2D& grid, const BitBooleanArray2D& target, Mark mark)
{
    const int rows = std::min(grid.getNumRows(), target.getNumRows());
    const int columns = std::min(grid.getNumColumns(), target.getNumColumns());
    for (int r = 0; r < rows; ++r) {
        const double* z = grid.row(r);
        for (int c = 0; c < columns; ++c)
            mark(r, c, z[c]);
    }
}

} // namespace

void GridStamper::markLevel(const DoubleArray2D& grid, double level, double tolerance)
{
    if (!m_target)
        return;
    forCommonCells(grid, *m_target, [&](int r, int c, double z) {
        // The plain comparison catches an infinite height equal to the level, whose difference is
        // not a number. Cells off the level keep their bit.
        if (z == level || std::fabs(z - level) <= tolerance)
            m_target->setBit(r, c);
    });
}

void GridStamper::markAtOrBelow(const DoubleArray2D& grid, double level, bool value, double tolerance)
{
    if (!m_target)
        return;
    forCommonCells(grid, *m_target, [&](int r, int c, double z) {
        // The tolerance raises the limit: with level 5 and tolerance 0.01 a height of 5.005 still
        // counts. Higher cells keep their value, whichever value is being written.
        if (z <= level || std::fabs(z - level) <= tolerance)
            m_target->set(r, c, value);
    });
}

} // namespace kelvora::toolpath
