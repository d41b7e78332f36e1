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

// Stamps of a run handed to the line loop at once: the grid cells they touch along one line
// stay in the first-level cache for the lines next to it.
constexpr int kRunChunk = 64;

// Per band of rows, sized once: per stamp of the run its limits and where its lines start
// along the axis, per line where it found its bounds last, so that the next stamp of the run
// starts its search there.
struct RunScratch {
    std::vector<double> forwardLimit;
    std::vector<double> backwardLimit;
    std::vector<int> firstNode;
    std::vector<int> forwardHint;
    std::vector<int> backwardHint;
};

// The first index from which on the monotone test holds (count when never), walking from the
// hint: along a run the bound moves by a cell or two per stamp. The test is t >= limit on a
// non-decreasing line and t < limit on a non-increasing one.
template <bool Rising>
inline int boundFrom(const double* t, int count, double limit, int hint)
{
    auto holds = [&](int i) { return Rising ? t[i] >= limit : t[i] < limit; };
    int i = hint;
    while (i < count && !holds(i))
        ++i;
    while (i > 0 && holds(i - 1))
        --i;
    return i;
}

// What one line of a run's shape needs while it is walked stamp by stamp.
struct RunLine {
    const double* forward; // thresholds
    const double* backward;
    const double* values; // the cutter cells of the line
    double* nodes;        // the grid node of the line's first cell for a stamp at along 0
    std::ptrdiff_t gridStep;
    std::ptrdiff_t cutterStep;
    int length;
    int alongMin; // the nodes' limits along the axis, relative to the line's start
    int alongMax;
};

// Stamps [from, to) of the run along one line. Forward, a cell is left when its threshold
// reaches the limit: the cells left are those past the bound on a rising line, before it on a
// falling one. Backward, a cell is left when its threshold lies below the limit.
template <bool ForwardRising, bool BackwardRising>
void walkLine(const RunLine& line, const HeightStamp* run, const RunScratch& scratch, int count, int from, int to,
              int& forwardHint, int& backwardHint)
{
    for (int k = from; k < to; ++k) {
        const int first = scratch.firstNode[std::size_t(k)];
        int lo = std::max(0, line.alongMin - first);
        int hi = std::min(line.length, line.alongMax - first + 1);
        if (lo >= hi)
            continue;
        if (k + 1 < count) {
            forwardHint =
                boundFrom<ForwardRising>(line.forward, line.length, scratch.forwardLimit[std::size_t(k)], forwardHint);
            if (ForwardRising)
                hi = std::min(hi, forwardHint);
            else
                lo = std::max(lo, forwardHint);
        }
        if (k > 0) {
            backwardHint = boundFrom<BackwardRising>(line.backward, line.length, scratch.backwardLimit[std::size_t(k)],
                                                     backwardHint);
            if (BackwardRising)
                lo = std::max(lo, backwardHint);
            else
                hi = std::min(hi, backwardHint);
        }
        if (lo >= hi)
            continue;
        double* node = line.nodes + (first + lo) * line.gridStep;
        const double* value = line.values + lo * line.cutterStep;
        const double z = run[k].z;
        for (int i = lo; i < hi; ++i, node += line.gridStep, value += line.cutterStep) {
            const double v = z - *value;
            *node = *node < v ? *node : v;
        }
    }
}

// One run: stamps [0, count) of one shape, each one cell from the previous along the same step.
// Line by line of the shape, and along each line stamp by stamp, each stamp keeps only the
// cells its neighbours in the run do not cut as deep. The bounds of a line's kept cells move
// little from stamp to stamp, and the line's thresholds stay in cache while it is walked.
void applyRun(DoubleArray2D& grid, const CutterZGrid& cutter, const StampRunTable& table, const HeightStamp* run,
              int count, int step, const GridBand& band, RunScratch& scratch)
{
    const bool alongX = step <= StepMinusX;
    const std::size_t d = std::size_t(step & 1);
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int columns = grid.getNumColumns();
    const int alongMin = alongX ? band.firstRow : band.firstColumn;
    const int alongMax = alongX ? band.lastRow : band.lastColumn;
    const int acrossMin = alongX ? band.firstColumn : band.firstRow;
    const int acrossMax = alongX ? band.lastColumn : band.lastRow;
    const int acrossBase = alongX ? run[0].column - cc : run[0].row - cr;

    scratch.forwardLimit.resize(std::size_t(count));
    scratch.backwardLimit.resize(std::size_t(count));
    scratch.firstNode.resize(std::size_t(count));
    for (int k = 0; k < count; ++k) {
        scratch.firstNode[std::size_t(k)] = alongX ? run[k].row - cr : run[k].column - cc;
        if (k + 1 < count) {
            const double dz = run[k + 1].z - run[k].z;
            scratch.forwardLimit[std::size_t(k)] = dz + kSlack * std::fabs(dz);
        }
        if (k > 0) {
            const double dz = run[k].z - run[k - 1].z;
            scratch.backwardLimit[std::size_t(k)] = dz - kSlack * std::fabs(dz);
        }
    }
    const std::size_t lineCount = table.lines.size();
    scratch.forwardHint.assign(lineCount, 0);
    scratch.backwardHint.assign(lineCount, 0);

    const std::ptrdiff_t gridStride = columns;
    const std::ptrdiff_t cutterStride = cutter.getNumColumns();
    RunLine walk{};
    walk.gridStep = alongX ? gridStride : 1;
    walk.cutterStep = alongX ? cutterStride : 1;
    for (int chunk = 0; chunk < count; chunk += kRunChunk) {
        const int chunkEnd = std::min(count, chunk + kRunChunk);
        for (std::size_t l = 0; l < lineCount; ++l) {
            const StampRunTable::Line& line = table.lines[l];
            const int across = acrossBase + line.across;
            if (across < acrossMin || across > acrossMax)
                continue;
            walk.forward = table.forward[d].data() + line.offset;
            walk.backward = table.backward[d].data() + line.offset;
            walk.values =
                cutter.row(0)
                + (alongX ? line.start * cutterStride + line.across : line.across * cutterStride + line.start);
            // Node (along, across) with along = first node of a stamp + line.start + i.
            walk.nodes = grid.row(0) + (alongX ? std::ptrdiff_t(across) : std::ptrdiff_t(across) * gridStride)
                         + line.start * walk.gridStep;
            walk.length = line.length;
            walk.alongMin = alongMin - line.start;
            walk.alongMax = alongMax - line.start;
            int& forwardHint = scratch.forwardHint[l];
            int& backwardHint = scratch.backwardHint[l];
            const bool forwardRising = line.forwardOrder[d] > 0;
            const bool backwardRising = line.backwardOrder[d] > 0;
            if (forwardRising && backwardRising)
                walkLine<true, true>(walk, run, scratch, count, chunk, chunkEnd, forwardHint, backwardHint);
            else if (forwardRising)
                walkLine<true, false>(walk, run, scratch, count, chunk, chunkEnd, forwardHint, backwardHint);
            else if (backwardRising)
                walkLine<false, true>(walk, run, scratch, count, chunk, chunkEnd, forwardHint, backwardHint);
            else
                walkLine<false, false>(walk, run, scratch, count, chunk, chunkEnd, forwardHint, backwardHint);
        }
    }
}

// The whole stamp, clipped to the band.
void applyStamp(DoubleArray2D& grid, const HeightStamp& s, const LeadingTables& leading, const CutterZGrid& cutter,
                const GridBand& band)
{
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int rLo = std::max(0, band.firstRow - s.row + cr);
    const int rHi = std::min(cutter.getNumRows() - 1, band.lastRow - s.row + cr);
    const int cLo = band.firstColumn - s.column + cc;
    const int cHi = band.lastColumn - s.column + cc;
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

} // namespace

void groupStamps(const std::vector<HeightStamp>& stamps, const CutterZGrid& cutter, bool runs,
                 std::vector<StampGroup>& groups)
{
    // Stamps outside runs go in groups of a few, near each other along a toolpath, so that a
    // band passes over them at one test.
    constexpr std::size_t kSingles = 32;
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int reachRows = cutter.getNumRows() - 1 - cr;
    const int reachColumns = cutter.getNumColumns() - 1 - cc;
    groups.clear();
    const std::size_t count = stamps.size();
    for (std::size_t k = 0; k < count;) {
        const HeightStamp& s = stamps[k];
        std::size_t end = k + 1;
        std::int8_t step = -1;
        if (runs && s.nextStep >= 0) {
            step = s.nextStep;
            while (end < count && stamps[end - 1].nextStep == step)
                ++end;
        } else {
            while (end < count && end - k < kSingles && !(runs && stamps[end].nextStep >= 0))
                ++end;
        }
        StampGroup g{std::uint32_t(k), std::uint32_t(end - k), step, s.row, s.row, s.column, s.column};
        for (std::size_t j = k + 1; j < end; ++j) {
            g.rowMin = std::min(g.rowMin, stamps[j].row);
            g.rowMax = std::max(g.rowMax, stamps[j].row);
            g.columnMin = std::min(g.columnMin, stamps[j].column);
            g.columnMax = std::max(g.columnMax, stamps[j].column);
        }
        g.rowMin -= cr;
        g.rowMax += reachRows;
        g.columnMin -= cc;
        g.columnMax += reachColumns;
        groups.push_back(g);
        k = end;
    }
}

void applyStamps(DoubleArray2D& grid, const std::vector<HeightStamp>& stamps, const std::vector<StampGroup>& groups,
                 const LeadingTables& leading, const CutterZGrid& cutter, const StampRunTables* runs,
                 const GridBand& band)
{
    const int cr = cutter.getNumRows() / 2;
    const int cc = cutter.getNumColumns() / 2;
    const int reachRows = cutter.getNumRows() - 1 - cr;
    const int reachColumns = cutter.getNumColumns() - 1 - cc;
    auto reaches = [&](const HeightStamp& s, bool alongX) {
        return alongX ? s.row + reachRows >= band.firstRow && s.row - cr <= band.lastRow
                      : s.column + reachColumns >= band.firstColumn && s.column - cc <= band.lastColumn;
    };
    RunScratch scratch;
    for (const StampGroup& g : groups) {
        if (g.rowMax < band.firstRow || g.rowMin > band.lastRow || g.columnMax < band.firstColumn
            || g.columnMin > band.lastColumn)
            continue;
        const HeightStamp* run = stamps.data() + g.first;
        if (g.step < 0 || runs == nullptr) {
            for (std::uint32_t k = 0; k < g.count; ++k)
                if (reaches(run[k], true) && reaches(run[k], false))
                    applyStamp(grid, run[k], leading, cutter, band);
            continue;
        }
        // Only the part of the run that reaches the band: positions along the run's axis
        // change monotonically.
        const bool alongX = g.step <= StepMinusX;
        std::uint32_t first = 0;
        std::uint32_t last = g.count;
        while (first < last && !reaches(run[first], alongX))
            ++first;
        while (last > first && !reaches(run[last - 1], alongX))
            --last;
        if (first == last)
            continue;
        // The stamps just outside the band still bound the kept cells of those inside.
        const std::uint32_t from = first > 0 ? first - 1 : first;
        const std::uint32_t to = last < g.count ? last + 1 : last;
        applyRun(grid, cutter, runs->table(run[0], alongX), run + from, int(to - from), g.step, band, scratch);
    }
}

void applyStamps(DoubleArray2D& grid, const std::vector<HeightStamp>& stamps, const LeadingTables& leading,
                 const CutterZGrid& cutter, const StampRunTables* runs, int firstRow, int lastRow)
{
    std::vector<StampGroup> groups;
    groupStamps(stamps, cutter, runs != nullptr, groups);
    const GridBand band{std::max(0, firstRow), std::min(grid.getNumRows() - 1, lastRow), 0, grid.getNumColumns() - 1};
    applyStamps(grid, stamps, groups, leading, cutter, runs, band);
}

} // namespace kelvora
