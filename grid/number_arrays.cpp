/*
 * Sizes, fills, merges and samples the row-major blocks behind the grids. resize and resizeAndFill
 * get a new size through setSizeUnset, which leaves the values unwritten, and both fill right
 * after it. NO_VALUE is an ordinary, very low double: maxima pass over it by themselves, while
 * sums and interpolation have to test for it. The fractional readers of the double array take
 * neighbours through getClamped, so a neighbour beyond the edge is replaced by the edge cell.
 * CompactFractionGrid keeps its fractions as rounded bytes in a ByteArray2D.
 */
#include "grid/number_arrays.h"

#include "foundation/platform/huge_pages.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"
#include "grid/bit_array.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvora {

namespace {

// The tolerance is absolute, in cell units when v is a grid position: with 1e-4, 2.99995 counts as
// whole and 2.999 does not.
bool nearWhole(double v, double tol)
{
    return std::abs(v - std::round(v)) <= tol;
}

} // namespace

// ---- DoubleArray2D ----

namespace {

// Arrays from this many values on are written in slices on the worker threads.
constexpr std::size_t kParallelValues = std::size_t(1) << 18;
// The parallel threshold is four of these slices, so a threaded fill has at least four pieces to
// share out.
constexpr int kSliceValues = 1 << 16;

} // namespace

// Leaves old or unwritten values behind, so the caller must write every cell before one is read.
void DoubleArray2D::setSizeUnset(int rows, int columns)
{
    const std::size_t n = std::size_t(rows) * std::size_t(columns);
    if (n > m_values.capacity()) {
        // Fresh storage without copying the old values, which are overwritten anyway. Empty
        // until it is there, should the memory be refused.
        m_rows = m_columns = 0;
        // Swapping with an empty vector frees the old block before the new one is requested, so
        // the two never exist side by side.
        decltype(m_values)().swap(m_values);
        m_values.resize(n);
        if (n >= kParallelValues)
            platform::adviseHugePages(m_values.data(), n * sizeof(double));
    } else {
        m_values.resize(n);
    }
    m_rows = rows;
    m_columns = columns;
}

void DoubleArray2D::resize(int rows, int columns)
{
    // Both dimensions are compared, not the cell count: going from 2 by 6 to 3 by 4 keeps the
    // storage but still zeroes the values, because their row layout no longer fits.
    if (rows == m_rows && columns == m_columns)
        return;
    setSizeUnset(rows, columns);
    fill(0.0);
}

void DoubleArray2D::resizeAndFill(int rows, int columns, double value)
{
    if (rows != m_rows || columns != m_columns)
        setSizeUnset(rows, columns);
    fill(value);
}

void DoubleArray2D::clear()
{
    m_values.clear();
    m_values.shrink_to_fit();
    m_rows = 0;
    m_columns = 0;
}

void DoubleArray2D::keepFirstRow()
{
    if (m_rows <= 1)
        return;
    // Rows lie one after another, so cutting the block to one row's length leaves row 0 in place.
    m_values.resize(std::size_t(m_columns));
    m_rows = 1;
}

void DoubleArray2D::fill(double value)
{
    const std::size_t n = m_values.size();
    if (n < kParallelValues) {
        std::fill(m_values.begin(), m_values.end(), value);
        return;
    }
    double* const v = m_values.data();
    // Rounded up so that a partial slice is covered. 300000 values give 5 slices; the last starts
    // at 262144, and the std::min below ends it at 300000 instead of 327680.
    const int slices = int((n + kSliceValues - 1) / kSliceValues);
    forEachChunk(slices, 1, platform::calculationThreads(), [&](int first, int last) {
        std::fill(v + std::size_t(first) * kSliceValues, v + std::min(n, std::size_t(last + 1) * kSliceValues), value);
    });
}

void DoubleArray2D::add(double x)
{
    if (x == 0.0)
        return;
    for (double& v : m_values)
        v += x;
}

void DoubleArray2D::addExceptValue(double x, double skip)
{
    if (x == 0.0)
        return;
    for (double& v : m_values)
        if (v != skip)
            v += x;
}

// NO_VALUE cells are scaled too: a factor of 0.5 turns them into another huge negative number that
// exact tests for NO_VALUE no longer find.
void DoubleArray2D::multiply(double x)
{
    for (double& v : m_values)
        v *= x;
}

void DoubleArray2D::replaceBelow(double limit, double value, double skip)
{
    for (double& v : m_values)
        if (v < limit && v != skip)
            v = value;
}

// The block limits are not checked against the array's size. One NO_VALUE cell in the block makes
// the result NO_VALUE.
double DoubleArray2D::getMinimum(int lastRow, int lastColumn) const
{
    double m = DBL_MAX;
    for (int r = 0; r <= lastRow; ++r) {
        const double* p = row(r);
        for (int c = 0; c <= lastColumn; ++c)
            m = std::min(m, p[c]);
    }
    return m;
}

double DoubleArray2D::getMaximum(int lastRow, int lastColumn) const
{
    double m = -DBL_MAX;
    for (int r = 0; r <= lastRow; ++r) {
        const double* p = row(r);
        for (int c = 0; c <= lastColumn; ++c)
            m = std::max(m, p[c]);
    }
    return m;
}

// Needs at least one row and one column, since std::clamp has no valid range on an empty array.
double DoubleArray2D::getClamped(int r, int c) const
{
    return get(std::clamp(r, 0, m_rows - 1), std::clamp(c, 0, m_columns - 1));
}

void DoubleArray2D::combineGrid(const DoubleArray2D& other, double skip, const BitBooleanArray2D& mask)
{
    const int rows = std::min(m_rows, other.m_rows);
    const int columns = std::min(m_columns, other.m_columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double o = other.get(r, c);
            if (o == skip)
                continue;
            // A set mask bit means the cell is overwritten by the other grid; elsewhere the two
            // values are summed. With 3 here and 2 in other, a masked cell becomes 2 and an
            // unmasked one 5.
            if (mask.get(r, c))
                m_values[index(r, c)] = o;
            else
                m_values[index(r, c)] += o;
        }
}

// The row count comes from this array, so source must have at least as many rows.
void DoubleArray2D::copyColumn(const DoubleArray2D& source, int sourceColumn, int column)
{
    for (int r = 0; r < m_rows; ++r)
        set(r, column, source.get(r, sourceColumn));
}

void DoubleArray2D::mergeColumnMax(const DoubleArray2D& source, int column)
{
    const int rows = std::min(m_rows, source.m_rows);
    for (int r = 0; r < rows; ++r) {
        const double s = source.get(r, 0);
        const double here = get(r, column);
        if (s != NO_VALUE && (here == NO_VALUE || s > here))
            set(r, column, s);
    }
}

void DoubleArray2D::mergeColumnMaxUnmasked(const DoubleArray2D& source, int sourceColumn, int column,
                                           const BitBooleanArray2D& mask)
{
    const int rows = std::min(m_rows, source.m_rows);
    // The mask is read at the source's column, not the target's. NO_VALUE needs no test because
    // std::max prefers any other finite value to it.
    for (int r = 0; r < rows; ++r)
        if (!mask.get(r, sourceColumn))
            set(r, column, std::max(get(r, column), source.get(r, sourceColumn)));
}

double DoubleArray2D::maxAlongLine(int row0, int col0, int row1, int col1, bool includeStart, bool* allEqual) const
{
    if (row0 == row1 && col0 == col1) {
        if (allEqual)
            *allEqual = true;
        // A line of one cell answers that cell even without includeStart, so the result is never
        // left at NO_VALUE for want of a visited cell.
        return get(row0, col0);
    }
    double result = NO_VALUE;
    bool haveFirst = false;
    double first = 0.0;
    bool equal = true;
    auto visit = [&](int r, int c) {
        const double v = get(r, c);
        result = std::max(result, v);
        if (!haveFirst) {
            first = v;
            haveFirst = true;
        } else if (v != first) {
            equal = false;
        }
    };
    if (includeStart)
        visit(row0, col0);

    const int dr = std::abs(row1 - row0);
    const int dc = std::abs(col1 - col0);
    const int sr = row1 > row0 ? 1 : -1;
    const int sc = col1 > col0 ? 1 : -1;
    int r = row0;
    int c = col0;
    // The longer axis advances one cell per step, and the shorter one follows when the doubled
    // error exceeds the longer length. From (0, 0) to (4, 1) the error runs 2, 4, 6, so the column
    // steps at the third row: (1,0), (2,0), (3,1), (4,1). A tie does not step.
    if (dr >= dc) {
        int error = 0;
        for (int k = 0; k < dr; ++k) {
            r += sr;
            error += 2 * dc;
            if (error > dr) {
                c += sc;
                error -= 2 * dr;
            }
            visit(r, c);
        }
    } else {
        int error = 0;
        for (int k = 0; k < dc; ++k) {
            c += sc;
            error += 2 * dr;
            if (error > dc) {
                r += sr;
                error -= 2 * dc;
            }
            visit(r, c);
        }
    }
    if (allEqual)
        *allEqual = equal;
    return result;
}

bool DoubleArray2D::isLineClear(int row0, int col0, int row1, int col1, double clearance) const
{
    const int dRow = row1 - row0;
    const int dCol = col1 - col0;
    // Neighbouring cells, diagonal ones included, have no grid line strictly between them, so
    // there is nothing to test.
    if (std::abs(dRow) <= 1 && std::abs(dCol) <= 1)
        return true;
    const double length = std::sqrt(double(dRow) * dRow + double(dCol) * dCol);
    const double z0 = get(row0, col0);
    const double dz = get(row1, col1) - z0;

    // Walks the intermediate lines of one axis; the other coordinate is interpolated.
    auto clearAlong = [&](bool alongRows) {
        const int major0 = alongRows ? row0 : col0;
        const int major1 = alongRows ? row1 : col1;
        const int minor0 = alongRows ? col0 : row0;
        const int minor1 = alongRows ? col1 : row1;
        const int dMajor = std::abs(major1 - major0);
        if (dMajor < 2)
            return true;
        const int sMajor = major1 > major0 ? 1 : -1;
        const double minorPerMajor = double(std::abs(minor1 - minor0)) / dMajor;
        const double sMinor = minor1 >= minor0 ? 1.0 : -1.0;
        const int minorLo = std::min(minor0, minor1);
        const int minorHi = std::max(minor0, minor1);
        for (int k = 1; k < dMajor; ++k) {
            const int t = major0 + sMajor * k;
            const double v = minor0 + sMinor * k * minorPerMajor;
            double cell;
            auto at = [&](int minor) { return alongRows ? get(t, minor) : get(minor, t); };
            // A position on a cell is read directly, which keeps rounding noise from blending in a
            // neighbour's height.
            if (nearWhole(v, 1e-4)) {
                cell = at(int(std::lround(v)));
            } else {
                // The clamp keeps both neighbours within the span of the two end cells, even if
                // rounding carries v slightly past an end.
                const int lo = std::clamp(int(std::floor(v)), minorLo, minorHi);
                const int hi = std::clamp(int(std::ceil(v)), minorLo, minorHi);
                cell = at(lo) + (v - std::floor(v)) * (at(hi) - at(lo));
            }
            const double dMinor = v - minor0;
            const double d = std::sqrt(double(k) * k + dMinor * dMinor);
            // The permitted height grows with the distance travelled. From (0, 0) to (4, 2), row 1
            // is met at column 0.5, so d / length is 1.118 / 4.472 and a quarter of dz is added to
            // z0.
            const double allowed = z0 + dz * d / length + clearance;
            if (cell > allowed + 1e-4)
                return false;
        }
        return true;
    };
    // Both walks are needed: a line crosses grid lines of both axes, and a high cell may show up
    // on just one of them.
    return clearAlong(true) && clearAlong(false);
}

void DoubleArray2D::getCorners(double r, double c, double& c00, double& c01, double& c10, double& c11) const
{
    const int r0 = int(std::floor(r));
    const int r1 = int(std::ceil(r));
    const int k0 = int(std::floor(c));
    const int k1 = int(std::ceil(c));
    c00 = getClamped(r0, k0);
    c01 = getClamped(r0, k1);
    c10 = getClamped(r1, k0);
    c11 = getClamped(r1, k1);
}

double DoubleArray2D::interpolateInRow(int r, double c, bool ignoreLow, bool ignoreHigh) const
{
    const double fc = std::floor(c);
    double low = getClamped(r, int(fc));
    double high = getClamped(r, int(std::ceil(c)));
    if (low == NO_VALUE && high == NO_VALUE)
        return NO_VALUE;
    // A missing or ignored end takes the other end's value, so the formula below returns that
    // value unchanged instead of mixing NO_VALUE into it.
    if (low == NO_VALUE || ignoreLow)
        low = high;
    if (high == NO_VALUE || ignoreHigh)
        high = low;
    return low + (c - fc) * (high - low);
}

double DoubleArray2D::interpolateInColumn(double r, int c, bool ignoreLow, bool ignoreHigh) const
{
    const double fr = std::floor(r);
    double low = getClamped(int(fr), c);
    double high = getClamped(int(std::ceil(r)), c);
    if (low == NO_VALUE && high == NO_VALUE)
        return NO_VALUE;
    if (low == NO_VALUE || ignoreLow)
        low = high;
    if (high == NO_VALUE || ignoreHigh)
        high = low;
    return low + (r - fr) * (high - low);
}

double DoubleArray2D::interpolate(double r, double c, bool ignore00, bool ignore10, bool ignore01, bool ignore11) const
{
    // The nearest cell decides whether there is a value at all, whatever its neighbours hold. It
    // is read without clamping, so the position must round to a cell inside the array.
    const int nr = int(std::lround(r));
    const int nc = int(std::lround(c));
    if (get(nr, nc) == NO_VALUE)
        return NO_VALUE;
    const bool rowWhole = nearWhole(r, 1e-4);
    const bool columnWhole = nearWhole(c, 1e-4);
    if (rowWhole)
        return columnWhole ? get(nr, nc) : interpolateInRow(nr, c, ignore00, ignore11);
    if (columnWhole)
        return interpolateInColumn(r, nc, ignore00, ignore11);

    double c00, c01, c10, c11;
    getCorners(r, c, c00, c01, c10, c11);
    const bool m00 = c00 == NO_VALUE || ignore00;
    const bool m01 = c01 == NO_VALUE || ignore01;
    const bool m10 = c10 == NO_VALUE || ignore10;
    const bool m11 = c11 == NO_VALUE || ignore11;
    if (m00 && m01 && m10 && m11)
        return NO_VALUE;
    // Each missing corner borrows from its partner in the same row. At row 2.25, column 3.5 with
    // c00 missing, c01 = 4, c10 = 6 and c11 = 8, top is 4, bottom is 7 and the result 4.75.
    if (m00)
        c00 = c01;
    if (m01)
        c01 = c00;
    if (m10)
        c10 = c11;
    if (m11)
        c11 = c10;
    const double f = c - std::floor(c);
    double top = c00 + f * (c01 - c00);
    double bottom = c10 + f * (c11 - c10);
    // With both corners of a row missing, the borrowing above yields no usable value, so the other
    // row's result stands in for it. Both rows cannot be missing here, as that case has already
    // returned.
    if (m00 && m01)
        top = bottom;
    if (m10 && m11)
        bottom = top;
    return top + (r - std::floor(r)) * (bottom - top);
}

// ---- IntArray, DoubleArray ----

void IntArray::add(int d)
{
    for (int& v : m_values)
        v += d;
}

// Entries outside the set range stay unset: with value 0, (unset, 3, unset, 5, unset) becomes
// (unset, 3, 0, 5, unset). An array without set entries is left alone.
void IntArray::fillGaps(int value)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < size(); ++i)
        if (m_values[std::size_t(i)] != UNSET_INT) {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return;
    for (int i = first; i <= last; ++i)
        if (m_values[std::size_t(i)] == UNSET_INT)
            m_values[std::size_t(i)] = value;
}

// UNSET_INT is negative and so becomes 0; gaps must be filled or tested for before this call.
void IntArray::clampTo(int limit)
{
    for (int& v : m_values)
        v = v < 0 ? 0 : (v > limit ? limit : v);
}

// ---- ByteArray2D ----

void ByteArray2D::resize(int rows, int columns)
{
    if (rows != m_rows || columns != m_columns) {
        m_bytes.assign(std::size_t(rows) * std::size_t(columns), 0);
        m_rows = rows;
        m_columns = columns;
        return;
    }
    zero();
}

void ByteArray2D::clear()
{
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_rows = 0;
    m_columns = 0;
}

void ByteArray2D::zero()
{
    std::fill(m_bytes.begin(), m_bytes.end(), std::uint8_t(0));
}

int ByteArray2D::interpolate(double row, double column) const
{
    const bool rowWhole = nearWhole(row, 0.05);
    const bool columnWhole = nearWhole(column, 0.05);
    if (rowWhole && columnWhole)
        return get(int(std::lround(row)), int(std::lround(column)));
    // Neighbours are held inside the grid, and the weights below are clamped to match, so a
    // position slightly outside reads the edge byte.
    const int r0 = std::max(int(std::floor(row)), 0);
    const int c0 = std::max(int(std::floor(column)), 0);
    const int r1 = std::min(int(std::ceil(row)), m_rows - 1);
    const int c1 = std::min(int(std::ceil(column)), m_columns - 1);
    const double wr = std::clamp(row - r0, 0.0, 1.0);
    const double wc = std::clamp(column - c0, 0.0, 1.0);
    double v;
    if (rowWhole) {
        const int r = int(std::lround(row));
        v = get(r, c0) + wc * (get(r, c1) - get(r, c0));
    } else if (columnWhole) {
        const int c = int(std::lround(column));
        v = get(r0, c) + wr * (get(r1, c) - get(r0, c));
    } else {
        // Blends along the columns first, then between the rows. Bytes 10, 20 over 30, 50 at row
        // 1.5, column 2.25 give 12.5 and 35, then 23.75, which rounds to 24.
        const double top = get(r0, c0) + wc * (get(r0, c1) - get(r0, c0));
        const double bottom = get(r1, c0) + wc * (get(r1, c1) - get(r1, c0));
        v = top + wr * (bottom - top);
    }
    return int(std::lround(v));
}

// ---- CompactFractionGrid ----

void CompactFractionGrid::setFraction(int r, int c, double f)
{
    // Rounds to the nearest of 255 steps: 0.5 is stored as 128 and reads back as about 0.502.
    m_bytes.set(r, c, std::uint8_t(std::floor(f * 255.0 + 0.5)));
}

double CompactFractionGrid::addFraction(int r, int c, double f)
{
    // The sum is formed as an int so that it can leave the byte range before clamping. Adding 0.5
    // to a stored 200 gives 328: 255 is stored and 73 / 255 returned. Adding -0.2 to a stored 20
    // gives -31: 0 is stored and -31 / 255 returned.
    const int d = int(std::floor(f * 255.0 + 0.5)) + m_bytes.get(r, c);
    m_bytes.set(r, c, std::uint8_t(std::clamp(d, 0, 255)));
    if (d < 0)
        return d / 255.0;
    if (d > 255)
        return (d - 255) / 255.0;
    return 0.0;
}

} // namespace kelvora
