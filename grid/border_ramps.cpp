// The edge ramps of the intermediate grid (InterZGrid): the outermost nodes of the area lie a
// fraction of a cell inside its true edge; they are raised to the height the tool needs there.

#include "grid/operation_zgrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

constexpr double MIN_OFFSET = 1e-6;
// Offsets of the rotated grid's edge tables below this are rounding, not distance.
constexpr double ANGLED_ZERO_OFFSET = 1e-4;

double tableValue(const DoubleArray& table, int i)
{
    return i >= 0 && i < table.size() ? table.get(i) : 0.0;
}

int tableInt(const IntArray& table, int i)
{
    return i >= 0 && i < table.size() ? table.get(i) : UNSET_INT;
}

} // namespace

BorderSide InterZGrid::borderSide(const BorderRampSettings& s, int row, int column) const
{
    BorderSide side;
    switch (s.form) {
    case BorderRampForm::Plain: {
        side.rowSide = row == 0 ? 1 : row == m_rows - 1 ? -1 : 0;
        side.columnSide = column == 0 ? 1 : column == m_columns - 1 ? -1 : 0;
        auto offsetOf = [&](int sign, GridSide start, GridSide end) {
            return sign > 0 ? s.offsets[std::size_t(start)] : sign < 0 ? s.offsets[std::size_t(end)] : 0.0;
        };
        side.rowOffset = offsetOf(side.rowSide, GridSide::StartX, GridSide::EndX);
        side.columnOffset = offsetOf(side.columnSide, GridSide::StartY, GridSide::EndY);
        break;
    }
    case BorderRampForm::ParallelAngle: {
        auto sideOf = [](int index, int first, int last) {
            if (first == UNSET_INT || last == UNSET_INT)
                return 0;
            return index == first ? 1 : index == last ? -1 : 0;
        };
        side.rowSide = sideOf(row, tableInt(m_firstRowPerColumn, column), tableInt(m_lastRowPerColumn, column));
        side.columnSide = sideOf(column, tableInt(m_firstColumnPerRow, row), tableInt(m_lastColumnPerRow, row));
        auto offsetOf = [](int sign, const DoubleArray& start, const DoubleArray& end, int i) {
            const double v = sign > 0 ? tableValue(start, i) : sign < 0 ? tableValue(end, i) : 0.0;
            return std::fabs(v) <= ANGLED_ZERO_OFFSET ? 0.0 : v;
        };
        side.rowOffset = offsetOf(side.rowSide, s.startRowOffsets, s.endRowOffsets, column);
        side.columnOffset = offsetOf(side.columnSide, s.startColumnOffsets, s.endColumnOffsets, row);
        break;
    }
    case BorderRampForm::Round: {
        if (!s.round || column < 0 || column >= int(s.round->firstRing.size()))
            return side;
        const int first = s.round->firstRing[std::size_t(column)] + s.ringOffset;
        const int last = s.round->lastRing[std::size_t(column)] + s.ringOffset;
        side.rowSide = row == first ? 1 : row == last ? -1 : 0;
        side.rowOffset = side.rowSide > 0   ? tableValue(s.firstRingOffsets, column)
                         : side.rowSide < 0 ? tableValue(s.lastRingOffsets, column)
                                            : 0.0;
        break;
    }
    }
    // A side whose edge lies exactly on the nodes has nothing to correct.
    if (side.rowOffset == 0.0)
        side.rowSide = 0;
    if (side.columnOffset == 0.0)
        side.columnSide = 0;
    side.applies = (side.rowSide != 0 && std::fabs(side.rowOffset) > MIN_OFFSET)
                   || (side.columnSide != 0 && std::fabs(side.columnOffset) > MIN_OFFSET);
    return side;
}

bool InterZGrid::rampHeight(const BorderRampSettings& s, int row, int column, double& height, double* beforeCap) const
{
    const BorderSide side = borderSide(s, row, column);
    if (!side.applies)
        return false;
    const int a = side.rowSide;
    const int b = side.columnSide;
    // The extrapolation needs two inner neighbours on every side it uses.
    if ((a != 0 && m_rows < 3) || (b != 0 && m_columns < 3))
        return false;
    auto inside = [&](int r, int c) { return r >= 0 && r < m_rows && c >= 0 && c < m_columns; };
    auto v = [&](int r, int c) { return get(r, c); };
    const double c = v(row, column);
    double h = c;
    double g = c;
    bool keepInner = false; // the cap keeps the inner neighbour's height above a lower ramp
    // The edge lies the fraction e of a cell from this node toward its inner
    // neighbour. Where the tool's height bulges between them (a dome's flank) the
    // straight line between the two passes under it; the line through the two inner
    // nodes, carried on to the edge, stays above a bulge, and the higher of the two
    // nodes caps it. On a plane both lines meet the edge at its height.
    auto riseToEdge = [&](double inner, double second, double e) {
        const double between = c + (inner - c) * e;
        const double carried = inner - (second - inner) * (1 - e);
        return std::max(between, std::min(carried, std::max(c, inner))) - c;
    };

    if (s.form == BorderRampForm::Round) {
        const double e = a * side.rowOffset / s.stepX;
        if (!inside(row + 2 * a, column)) {
            keepInner = true; // no second inner ring: the cell keeps its height
        } else if (s.noModelAt && s.noModelAt(row, column)) {
            const double i1 = v(row + a, column);
            const double i2 = v(row + 2 * a, column);
            h = i1 < i2 ? i1 + (i1 - i2) * (1 - e) : i1;
            keepInner = true;
        } else {
            h = c + riseToEdge(v(row + a, column), v(row + 2 * a, column), e);
        }
    } else {
        double rowOffset = side.rowOffset;
        double columnOffset = side.columnOffset;
        if (s.form == BorderRampForm::ParallelAngle) {
            // One offset along the rotated lines, the other counts as 0: at a corner the row's,
            // unless the two point opposite ways; a cell on a column side alone keeps its own.
            if (rowOffset * columnOffset < 0.0 || rowOffset == 0.0)
                rowOffset = 0.0;
            else
                columnOffset = 0.0;
            if (m_angleCosine > 0.0) {
                rowOffset /= m_angleCosine;
                columnOffset /= m_angleCosine;
            }
        }
        // Every neighbour the rule may read must exist (inner sides of angled extents can lie
        // anywhere in the grid).
        if (!inside(row + 2 * a, column + 2 * b) || !inside(row + 2 * a, column) || !inside(row, column + 2 * b))
            return false;
        auto sideIndex = [](int sign, GridSide start, GridSide end) { return std::size_t(sign > 0 ? start : end); };
        const std::size_t rowIdx = sideIndex(a, GridSide::StartX, GridSide::EndX);
        const std::size_t colIdx = sideIndex(b, GridSide::StartY, GridSide::EndY);
        const bool keep = (a != 0 && s.modes[rowIdx] == 2) || (b != 0 && s.modes[colIdx] == 2);
        const bool freeA = a != 0 && s.modes[rowIdx] == 1 && s.modelFree[rowIdx];
        const bool freeB = b != 0 && s.modes[colIdx] == 1 && s.modelFree[colIdx];
        keepInner = freeA || freeB || keep;
        if (!keep) {
            const double ex = a * rowOffset / s.stepX;
            const double ey = b * columnOffset / s.stepY;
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
                    h += riseToEdge(v(row + a, column), v(row + 2 * a, column), ex);
                if (b != 0 && !freeB)
                    h += riseToEdge(v(row, column + b), v(row, column + 2 * b), ey);
            }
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
    height = g > m && keepInner ? g : m;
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
        if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
            return;
        double h = 0.0;
        const double cell = get(row, column);
        raises.push_back({row, column, rampHeight(s, row, column, h) ? std::max(cell, h) : cell, table});
    };
    // Every height is taken from the grid before any cell changes.
    switch (s.form) {
    case BorderRampForm::Plain:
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
        break;
    case BorderRampForm::ParallelAngle:
        for (int j = 0; j < m_columns; ++j) {
            const int first = tableInt(m_firstRowPerColumn, j);
            const int last = tableInt(m_lastRowPerColumn, j);
            if (first == UNSET_INT || last == UNSET_INT)
                continue;
            consider(first, j, GridSide::StartX);
            if (last != first)
                consider(last, j, GridSide::EndX);
        }
        for (int i = 0; i < m_rows; ++i) {
            const int first = tableInt(m_firstColumnPerRow, i);
            const int last = tableInt(m_lastColumnPerRow, i);
            if (first == UNSET_INT || last == UNSET_INT)
                continue;
            consider(i, first, GridSide::StartY);
            if (last != first)
                consider(i, last, GridSide::EndY);
        }
        break;
    case BorderRampForm::Round:
        if (!s.round)
            break;
        for (int j = 0; j < m_columns && j < int(s.round->firstRing.size()); ++j) {
            const int first = s.round->firstRing[std::size_t(j)] + s.ringOffset;
            const int last = s.round->lastRing[std::size_t(j)] + s.ringOffset;
            consider(first, j, GridSide::StartX);
            if (last != first)
                consider(last, j, GridSide::EndX);
        }
        break;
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
        set(r.row, r.column, std::max(cell, r.value));
    }
}

} // namespace kelvora
