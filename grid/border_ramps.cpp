// The edge ramps of the intermediate grid (InterZGrid): the outermost nodes of the area lie a
// fraction of a cell inside its true edge; they are raised to the height the tool needs there.

#include "grid/operation_zgrid.h"

#include <cmath>
#include <vector>

namespace kelvora {

namespace {

constexpr double MIN_OFFSET = 1e-6;

} // namespace

BorderSide InterZGrid::borderSide(const BorderRampSettings& s, int row, int column) const
{
    BorderSide side;
    side.rowSide = row == 0 ? 1 : row == m_rows - 1 ? -1 : 0;
    side.columnSide = column == 0 ? 1 : column == m_columns - 1 ? -1 : 0;
    auto offsetOf = [&](int sign, GridSide start, GridSide end) {
        return sign > 0 ? s.offsets[std::size_t(start)] : sign < 0 ? s.offsets[std::size_t(end)] : 0.0;
    };
    side.rowOffset = offsetOf(side.rowSide, GridSide::StartX, GridSide::EndX);
    side.columnOffset = offsetOf(side.columnSide, GridSide::StartY, GridSide::EndY);
    // A side whose edge lies exactly on the nodes has nothing to correct.
    if (side.rowOffset == 0.0)
        side.rowSide = 0;
    if (side.columnOffset == 0.0)
        side.columnSide = 0;
    side.applies = (side.rowSide != 0 && std::fabs(side.rowOffset) > MIN_OFFSET)
                   || (side.columnSide != 0 && std::fabs(side.columnOffset) > MIN_OFFSET);
    return side;
}

bool InterZGrid::rampHeight(const BorderRampSettings& s, int row, int column, double& height,
                            double* beforeCap) const
{
    const BorderSide side = borderSide(s, row, column);
    if (!side.applies)
        return false;
    const int a = side.rowSide;
    const int b = side.columnSide;
    // The extrapolation needs two inner neighbours on every side it uses.
    if ((a != 0 && m_rows < 3) || (b != 0 && m_columns < 3))
        return false;
    auto v = [&](int r, int c) { return get(r, c); };
    auto sideIndex = [](int sign, GridSide start, GridSide end) { return std::size_t(sign > 0 ? start : end); };
    const std::size_t rowIdx = sideIndex(a, GridSide::StartX, GridSide::EndX);
    const std::size_t colIdx = sideIndex(b, GridSide::StartY, GridSide::EndY);
    const double c = v(row, column);
    const bool keep = (a != 0 && s.modes[rowIdx] == 2) || (b != 0 && s.modes[colIdx] == 2);
    const bool freeA = a != 0 && s.modes[rowIdx] == 1 && s.modelFree[rowIdx];
    const bool freeB = b != 0 && s.modes[colIdx] == 1 && s.modelFree[colIdx];
    double h = c;
    double g = c;
    if (!keep) {
        const double ex = a * side.rowOffset / s.stepX;
        const double ey = b * side.columnOffset / s.stepY;
        g = v(row + a, column + b);
        if (freeA && freeB) {
            // A corner between two model-free sides: extrapolate along both.
            h = v(row + 2 * a, column) > v(row + a, column) ? g + (1 - ex) * (g - v(row + 2 * a, column + b)) : g;
            if (v(row, column + 2 * b) > v(row, column + b))
                h += (g - v(row + a, column + 2 * b)) * (1 - ey);
        } else {
            if (freeA) {
                h = v(row + a, column);
                if (v(row + 2 * a, column) > h)
                    h += (h - v(row + 2 * a, column)) * (1 - ex);
            }
            if (freeB) {
                h = v(row, column + b);
                if (v(row, column + 2 * b) > h)
                    h += (h - v(row, column + 2 * b)) * (1 - ey);
            }
            if (a != 0 && !freeA)
                h += (v(row + a, column) - c) * ex;
            if (b != 0 && !freeB)
                h += (v(row, column + b) - c) * ey;
        }
    }
    if (beforeCap)
        *beforeCap = h;
    if (s.rampMode && s.topLevels) {
        const int i = row + s.rowOffset;
        height = i >= 0 && i < s.topLevels->size() ? std::min(s.topLevels->get(i), h) : h;
        return true;
    }
    const double m = std::min(s.topLevel, h);
    height = g > m && (freeA || freeB || keep) ? g : m;
    return true;
}

void InterZGrid::computeBorderRamps(const BorderRampSettings& s)
{
    if (!s.enabled || m_rows == 0 || m_columns == 0)
        return;
    for (DoubleArray& t : m_rampSlopes)
        t.clear();
    struct Raise {
        int row, column;
        double value;
        GridSide table;
    };
    std::vector<Raise> raises;
    auto consider = [&](int row, int column, GridSide table) {
        double h = 0.0;
        const double cell = get(row, column);
        raises.push_back({row, column, rampHeight(s, row, column, h) ? std::max(cell, h) : cell, table});
    };
    // Every height is taken from the grid before any cell changes.
    for (int j = 0; j < m_columns; ++j) {
        consider(0, j, GridSide::StartX);
        if (m_rows > 1)
            consider(m_rows - 1, j, GridSide::EndX);
    }
    for (int i = 1; i <= m_rows - 2; ++i) {
        consider(i, 0, GridSide::StartY);
        if (m_columns > 1)
            consider(i, m_columns - 1, GridSide::EndY);
    }
    for (const Raise& r : raises) {
        const double cell = get(r.row, r.column);
        const double rise = r.value - cell;
        if (rise > 0) {
            const BorderSide side = borderSide(s, r.row, r.column);
            const double length = std::hypot(side.rowOffset, side.columnOffset);
            if (length > 0) {
                const bool rowTable = r.table == GridSide::StartX || r.table == GridSide::EndX;
                DoubleArray& t = m_rampSlopes[std::size_t(r.table)];
                if (t.size() == 0)
                    t.resizeAndFill(rowTable ? m_columns : m_rows, 0.0);
                t.set(rowTable ? r.column : r.row, rise / length);
            }
        }
        set(r.row, r.column, r.value);
    }
}

} // namespace kelvora
