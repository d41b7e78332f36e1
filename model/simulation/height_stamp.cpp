#include "model/simulation/height_stamp.h"

#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// A cell is left to a neighbour only when the neighbour's candidate height is no higher in
// exact arithmetic: each difference below carries a rounding error of at most one unit in the
// last place, far inside this relative slack, so the stamped heights stay bit for bit the same.
constexpr double kSlack = 1e-14;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Replaces a line's thresholds by a monotone envelope that never leaves a cell its own
// threshold would keep: the sampled cutter is not exactly convex, so the thresholds wobble. A
// cell is left when its threshold reaches the limit (leaveAtOrAbove) or lies below it; the
// envelope is the running minimum (maximum) from one end, the end that keeps more of the line's
// own values. Returns the envelope's order: +1 non-decreasing, -1 non-increasing.
std::int8_t makeEnvelope(double* values, int count, bool leaveAtOrAbove)
{
    std::vector<double> up(values, values + count);   // from the far end
    std::vector<double> down(values, values + count); // from the near end
    for (int i = count - 2; i >= 0; --i)
        up[std::size_t(i)] = leaveAtOrAbove ? std::min(up[std::size_t(i)], up[std::size_t(i + 1)])
                                            : std::max(up[std::size_t(i)], up[std::size_t(i + 1)]);
    for (int i = 1; i < count; ++i)
        down[std::size_t(i)] = leaveAtOrAbove ? std::min(down[std::size_t(i)], down[std::size_t(i - 1)])
                                              : std::max(down[std::size_t(i)], down[std::size_t(i - 1)]);
    int upTight = 0;
    int downTight = 0;
    for (int i = 0; i < count; ++i) {
        upTight += up[std::size_t(i)] == values[i];
        downTight += down[std::size_t(i)] == values[i];
    }
    const bool useUp = upTight >= downTight;
    std::copy_n((useUp ? up : down).begin(), count, values);
    if (leaveAtOrAbove)
        return useUp ? 1 : -1;
    return useUp ? -1 : 1;
}

// First index in [0, count) where the monotone test turns true (count when never), walking
// from the hint: along a run the bound moves by a cell or two per stamp.
template <class Test>
int firstTrue(int count, int& hint, Test test)
{
    int i = std::clamp(hint, 0, count);
    if (i == count || test(i)) { // past the end counts as true
        while (i > 0 && test(i - 1))
            --i;
    } else {
        while (i < count && !test(i))
            ++i;
    }
    hint = i;
    return i;
}

// Narrows a line's cells [lo, hi) by those a neighbour takes over: the thresholds t are
// monotone along the line, so the cells left (t >= limit, or t < limit) form a prefix or a
// suffix, and the first cell past that bound is all there is to find.
template <bool LeaveAtOrAbove>
inline void narrowLine(const double* t, int count, int order, double limit, int& hint, int& lo, int& hi)
{
    const bool suffix = (order > 0) == LeaveAtOrAbove;
    const int bound = firstTrue(count, hint, [&](int i) {
        return (LeaveAtOrAbove ? t[i] >= limit : t[i] < limit) == suffix;
    });
    if (suffix)
        hi = std::min(hi, bound);
    else
        lo = std::max(lo, bound);
}

} // namespace

const StampRunTable& StampRunTables::build(const HeightStamp& s, bool alongX, const LeadingTables& leading)
{
    std::unique_ptr<StampRunTable>& slot = m_tables[key(s, alongX)];
    if (slot)
        return *slot;
    auto table = std::make_unique<StampRunTable>();
    table->alongX = alongX;
    const int rows = m_cutter.getNumRows();
    const int columns = m_cutter.getNumColumns();
    std::vector<char> inside(std::size_t(rows) * std::size_t(columns), 0);
    forEachStampSpan(s, leading, m_cutter, 0, rows - 1, [&](int r, int c0, int c1) {
        for (int c = c0; c <= c1; ++c)
            if (m_cutter.get(r, c) != NO_VALUE)
                inside[std::size_t(r) * std::size_t(columns) + std::size_t(c)] = 1;
    });
    const int acrossCount = alongX ? columns : rows;
    const int alongCount = alongX ? rows : columns;
    auto cellIn = [&](int across, int along) {
        const int r = alongX ? along : across;
        const int c = alongX ? across : along;
        return inside[std::size_t(r) * std::size_t(columns) + std::size_t(c)] != 0;
    };
    auto value = [&](int across, int along) {
        return alongX ? m_cutter.get(along, across) : m_cutter.get(across, along);
    };
    int offset = 0;
    for (int across = 0; across < acrossCount; ++across) {
        for (int along = 0; along < alongCount;) {
            if (!cellIn(across, along)) {
                ++along;
                continue;
            }
            StampRunTable::Line line{across, along, 0, offset, {}, {}};
            while (along < alongCount && cellIn(across, along))
                ++along;
            line.length = along - line.start;
            offset += line.length;
            table->lines.push_back(line);
        }
    }
    for (int d = 0; d < 2; ++d) {
        // The neighbour lies one cell along e; a node of this stamp's cell p is its cell p - e.
        const int e = d == 0 ? 1 : -1;
        table->forward[std::size_t(d)].assign(std::size_t(offset), -kInfinity);
        table->backward[std::size_t(d)].assign(std::size_t(offset), kInfinity);
        for (StampRunTable::Line& line : table->lines) {
            double* forward = table->forward[std::size_t(d)].data() + line.offset;
            double* backward = table->backward[std::size_t(d)].data() + line.offset;
            for (int i = 0; i < line.length; ++i) {
                const double here = value(line.across, line.start + i);
                if (i - e >= 0 && i - e < line.length) {
                    // This stamp is the earlier one; the later one covers the node with cell i - e.
                    const double vd = value(line.across, line.start + i - e) - here;
                    forward[i] = vd - kSlack * std::fabs(vd);
                }
                if (i + e >= 0 && i + e < line.length) {
                    // This stamp is the later one; the earlier one covers the node with cell i + e.
                    const double vd = here - value(line.across, line.start + i + e);
                    backward[i] = vd + kSlack * std::fabs(vd);
                }
            }
            line.forwardOrder[std::size_t(d)] = makeEnvelope(forward, line.length, true);
            line.backwardOrder[std::size_t(d)] = makeEnvelope(backward, line.length, false);
            table->useful = table->useful || line.length > 1;
        }
    }
    m_longestLineCount = std::max(m_longestLineCount, table->lines.size());
    slot = std::move(table);
    return *slot;
}

void StampRunTables::link(std::vector<HeightStamp>& stamps, const LeadingTables& leading)
{
    for (std::size_t k = 0; k + 1 < stamps.size(); ++k) {
        HeightStamp& a = stamps[k];
        HeightStamp& b = stamps[k + 1];
        if (a.kind == HeightStamp::Leading || a.kind != b.kind || a.sides != b.sides)
            continue;
        const int dr = b.row - a.row;
        const int dc = b.column - a.column;
        std::int8_t step = -1;
        if (dc == 0 && (dr == 1 || dr == -1))
            step = dr == 1 ? StepPlusX : StepMinusX;
        else if (dr == 0 && (dc == 1 || dc == -1))
            step = dc == 1 ? StepPlusY : StepMinusY;
        if (step < 0 || !build(a, step <= StepMinusX, leading).useful)
            continue;
        a.nextStep = step;
        b.previousStep = step;
    }
}

namespace {

// Per band of rows: where the last stamp's lines found their bounds, so that the next stamp of
// a run starts its search there.
struct StampRunHints {
    std::vector<int> forward;
    std::vector<int> backward;
};

// A linked stamp: each line of its shape minus the cells its neighbours cover.
void applyLinkedStamp(DoubleArray2D& grid, const CutterZGrid& cutter, const StampRunTables& tables,
                      const HeightStamp* stamp, int firstRow, int lastRow, StampRunHints& hints)
{
    const HeightStamp& s = *stamp;
    int nextStep = s.nextStep;
    int previousStep = s.previousStep;
    const bool alongX = (nextStep >= 0 ? nextStep : previousStep) <= StepMinusX;
    // Lines run along one axis: a link across the other is not used (keeping cells is safe).
    if (previousStep >= 0 && (previousStep <= StepMinusX) != alongX)
        previousStep = -1;
    const StampRunTable& table = tables.table(s, alongX);
    double forwardLimit = 0.0;
    double backwardLimit = 0.0;
    if (nextStep >= 0) {
        const double dz = stamp[1].z - s.z;
        forwardLimit = dz + kSlack * std::fabs(dz);
    }
    if (previousStep >= 0) {
        const double dz = s.z - stamp[-1].z;
        backwardLimit = dz - kSlack * std::fabs(dz);
    }
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int rLo = std::max(0, firstRow - s.row + cr);
    const int rHi = std::min(cutter.getNumRows() - 1, lastRow - s.row + cr);
    const int cLo = std::max(0, cc - s.column);
    const int cHi = std::min(cutter.getNumColumns() - 1, grid.getNumColumns() - 1 - s.column + cc);
    if (rLo > rHi || cLo > cHi)
        return;
    // Cell (r, c) of the cutter lowers grid node (s.row + r - cr, s.column + c - cc).
    double* const nodes = grid.row(0);
    const double* const values = cutter.row(0);
    const std::ptrdiff_t gridStride = grid.getNumColumns();
    const std::ptrdiff_t cutterStride = cutter.getNumColumns();
    const std::ptrdiff_t gridOrigin = std::ptrdiff_t(s.row - cr) * gridStride + (s.column - cc);
    const std::ptrdiff_t gridStep = alongX ? gridStride : 1;
    const std::ptrdiff_t cutterStep = alongX ? cutterStride : 1;
    hints.forward.resize(std::max(hints.forward.size(), table.lines.size()), 0);
    hints.backward.resize(std::max(hints.backward.size(), table.lines.size()), 0);
    for (std::size_t l = 0; l < table.lines.size(); ++l) {
        const StampRunTable::Line& line = table.lines[l];
        const int acrossLo = alongX ? cLo : rLo;
        const int acrossHi = alongX ? cHi : rHi;
        if (line.across < acrossLo || line.across > acrossHi)
            continue;
        int lo = std::max(0, (alongX ? rLo : cLo) - line.start);
        int hi = std::min(line.length, (alongX ? rHi : cHi) - line.start + 1);
        if (lo >= hi)
            continue;
        if (nextStep >= 0) {
            const std::size_t d = std::size_t(nextStep & 1);
            narrowLine<true>(table.forward[d].data() + line.offset, line.length, line.forwardOrder[d], forwardLimit,
                             hints.forward[l], lo, hi);
        }
        if (previousStep >= 0) {
            const std::size_t d = std::size_t(previousStep & 1);
            narrowLine<false>(table.backward[d].data() + line.offset, line.length, line.backwardOrder[d],
                              backwardLimit, hints.backward[l], lo, hi);
        }
        if (lo >= hi)
            continue;
        const std::ptrdiff_t r = alongX ? line.start + lo : line.across;
        const std::ptrdiff_t c = alongX ? line.across : line.start + lo;
        double* node = nodes + (gridOrigin + r * gridStride + c);
        const double* value = values + r * cutterStride + c;
        for (int i = lo; i < hi; ++i, node += gridStep, value += cutterStep) {
            const double v = s.z - *value;
            *node = *node < v ? *node : v;
        }
    }
}

} // namespace

void applyStamps(DoubleArray2D& grid, const std::vector<HeightStamp>& stamps, const LeadingTables& leading,
                 const CutterZGrid& cutter, const StampRunTables* runs, int firstRow, int lastRow)
{
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int reachAbove = cutter.getNumRows() - 1 - cr;
    const int columns = grid.getNumColumns();
    StampRunHints hints;
    for (const HeightStamp& s : stamps) {
        if (s.row + reachAbove < firstRow || s.row - cr > lastRow)
            continue;
        if (runs != nullptr && (s.previousStep >= 0 || s.nextStep >= 0)) {
            applyLinkedStamp(grid, cutter, *runs, &s, firstRow, lastRow, hints);
            continue;
        }
        const int rLo = std::max(0, firstRow - s.row + cr);
        const int rHi = std::min(cutter.getNumRows() - 1, lastRow - s.row + cr);
        const int cLo = cc - s.column;
        const int cHi = columns - 1 - s.column + cc;
        forEachStampSpan(s, leading, cutter, rLo, rHi, [&](int r, int c0, int c1) {
            c0 = std::max(c0, cLo);
            c1 = std::min(c1, cHi);
            if (c0 > c1)
                return;
            double* node = grid.row(s.row + r - cr) + (s.column - cc);
            const double* profile = cutter.row(r);
            for (int c = c0; c <= c1; ++c) {
                const double v = s.z - profile[c];
                node[c] = node[c] < v ? node[c] : v;
            }
        });
    }
}

} // namespace kelvora
