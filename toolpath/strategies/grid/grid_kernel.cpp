/*
 * Lays out a kernel's cells and derives from them the byte data that stamping reads. The make
 * methods go the same way: setUp sizes the kernel and fills it with the neutral value, the pattern
 * is written into the cells, and finish turns the cells into shifted copies and byte extents. The
 * copies do not follow later changes, so after a direct call of setUp or set, finish must run
 * again before the kernel is stamped.
 */
#include "toolpath/strategies/grid/grid_kernel.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

void GridKernel::setUp(int a, int b, bool setValue, int type)
{
    reset();
    // Negative sizes count as 0. Type 0 can then end up empty, while types 1 and 2 still have at
    // least one cell.
    a = std::max(a, 0);
    b = std::max(b, 0);
    m_type = type;
    m_setValue = setValue;
    if (type == 1 || type == 2) {
        m_rows = a + 1;
        m_columns = b + 1;
        m_centreRow = type == 1 ? a / 2 + 1 : a / 2;
        m_centreColumn = type == 1 ? b / 2 + 1 : b / 2;
    } else {
        // Any other type is treated as 0, and type() reports 0 afterwards.
        m_type = 0;
        m_rows = a;
        m_columns = b;
        m_centreRow = a / 2;
        m_centreColumn = b / 2;
    }
    m_cells.assign(std::size_t(m_rows) * std::size_t(m_columns), setValue ? 0 : 1);
}

void GridKernel::makeRectangle(int a, int b, bool setValue)
{
    setUp(a, b, setValue, 0);
    std::fill(m_cells.begin(), m_cells.end(), setValue ? 1 : 0);
    finish();
}

void GridKernel::makeEllipse(int a, int b, bool setValue, int type, int mode)
{
    setUp(a, b, setValue, type);
    // The copies were emptied by setUp, so an empty kernel can skip finish.
    if (isEmpty())
        return;
    const int hr = halfRows();
    const int hc = halfColumns();
    // The longer side is squeezed so that the ellipse can be tested as a circle. For 8 x 4 of type
    // 2, fr is 0.5 and the radius min(2, 4 * 0.5) + 0.5 = 2.5, so a cell 4 rows from the centre
    // counts as 2 away.
    const double fr = b < a ? double(b) / double(a) : 1.0;
    const double fc = a < b ? double(a) / double(b) : 1.0;
    const double radius = std::min(hc * fc, hr * fr) + 0.5;
    // The four quadrants meeting at the centre, each including the centre row and column.
    for (const int rowEnd : {0, m_rows - 1}) {
        for (const int columnEnd : {0, m_columns - 1}) {
            const int rowsBeyond = std::abs(rowEnd - m_centreRow);
            const int columnsBeyond = std::abs(columnEnd - m_centreColumn);
            // With type 1 the centre is off the middle: 4 rows requested give 5, centre row 3 and
            // a half size of 2. The side towards row 0 is 3 rows long and is scaled by 2/3, so its
            // last row counts as 2.
            const double mr = mode == 0 && rowsBeyond > hr ? double(hr) / double(rowsBeyond) : 1.0;
            const double mc = mode == 0 && columnsBeyond > hc ? double(hc) / double(columnsBeyond) : 1.0;
            const int dRow = rowEnd < m_centreRow ? -1 : 1;
            const int dColumn = columnEnd < m_centreColumn ? -1 : 1;
            for (int i = 0; i <= rowsBeyond; ++i) {
                for (int j = 0; j <= columnsBeyond; ++j) {
                    const double d = std::hypot(mr * fr * i, mc * fc * j);
                    // The arms through the centre are set whatever their distance, so each row and
                    // column of the kernel holds a set cell. The 1e-4 keeps cells on the rim from
                    // being lost to rounding.
                    if (radius >= d || std::fabs(radius - d) <= 1e-4 || i == 0 || j == 0)
                        set(m_centreRow + dRow * i, m_centreColumn + dColumn * j, setValue);
                }
            }
        }
    }
    finish();
}

void GridKernel::makeCross()
{
    setUp(3, 3, true, 0);
    for (int i = 0; i < 3; ++i) {
        set(1, i, true);
        set(i, 1, true);
    }
    finish();
}

bool GridKernel::get(int row, int column) const
{
    return m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)] != 0;
}

// Neither index is checked, and the shifted copies stay as they were until finish runs.
void GridKernel::set(int row, int column, bool value)
{
    m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)] = value ? 1 : 0;
}

int GridKernel::setCount() const
{
    int n = 0;
    for (std::uint8_t c : m_cells)
        n += (c != 0) == m_setValue ? 1 : 0;
    return n;
}

void GridKernel::finish()
{
    // Bits outside the pattern must not change the target: 0 is neutral when bytes are combined by
    // OR, 1 when they are combined by AND.
    const std::uint8_t opposite = m_setValue ? 0x00 : 0xFF;
    for (int s = 0; s < kShiftedCopies; ++s) {
        // Room for the columns plus the shift, rounded up to whole bytes. 5 columns shifted by 6
        // take bits 6 to 10, so 2 bytes.
        const int bytes = (m_columns + s + 7) / 8;
        auto& copy = m_copies[std::size_t(s)];
        copy.assign(std::size_t(m_rows) * std::size_t(bytes), opposite);
        auto& first = m_firstByte[std::size_t(s)];
        auto& last = m_lastByte[std::size_t(s)];
        first.assign(std::size_t(m_rows), 0x7fffffff);
        last.assign(std::size_t(m_rows), -0x7fffffff);
        m_copyBytes[std::size_t(s)] = bytes;
        for (int r = 0; r < m_rows; ++r) {
            // Copy 0 is the kernel itself; the others hold each row's run from its first to
            // its last set cell, which is what a row of a convex kernel is.
            int lo = -1;
            int hi = -1;
            for (int c = 0; c < m_columns; ++c) {
                if (get(r, c) == m_setValue) {
                    if (lo < 0)
                        lo = c;
                    hi = c;
                }
            }
            // The extents keep their start values, first above last, and a loop over the row's
            // bytes does not run.
            if (lo < 0)
                continue;
            for (int c = lo; c <= hi; ++c) {
                if (s == 0 && get(r, c) != m_setValue)
                    continue;
                const int bit = c + s;
                std::uint8_t& byte = copy[std::size_t(r) * std::size_t(bytes) + std::size_t(bit >> 3)];
                if (m_setValue)
                    byte |= std::uint8_t(1u << (bit & 7));
                else
                    byte &= std::uint8_t(~(1u << (bit & 7)));
            }
            first[std::size_t(r)] = (lo + s) >> 3;
            last[std::size_t(r)] = (hi + s) >> 3;
        }
    }
}

// The set value is left as it was; setUp assigns it anew.
void GridKernel::reset()
{
    m_rows = 0;
    m_columns = 0;
    m_centreRow = 0;
    m_centreColumn = 0;
    m_type = 0;
    m_cells.clear();
    for (int s = 0; s < kShiftedCopies; ++s) {
        m_copies[std::size_t(s)].clear();
        m_firstByte[std::size_t(s)].clear();
        m_lastByte[std::size_t(s)].clear();
        m_copyBytes[std::size_t(s)] = 0;
    }
}

} // namespace kelvora::toolpath
