/*
 * Turns relief heights into laser powers and then decides which cells the head travels over.
 * computeLaserPower() fills the power grid, ditherLaserPower() may quantise it, mapDitheredPower()
 * gives the two resulting levels their real powers, and trimLaserLines() or trimLaserRings() marks
 * the skip mask. Trimming reads zero power as laser off, so it needs the final powers. Both
 * trimmers also write to the power grid, clearing cells that the mask already skips.
 */
#include "model/operation/bitmap_laser.h"

#include "grid/grid_skip_mask.h"
#include "grid/number_arrays.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvora {

// power is written only when the result is true. The depths may come in either order, as the signs
// cancel in t: with white at 0, black at -1 and powers 0 to 1, z = -0.25 gives t = 0.25 and power
// 0.25.
bool laserPowerAt(double z, const LaserPowerScale& scale, double& power)
{
    if (z < std::min(scale.zWhite, scale.zBlack) || z > std::max(scale.zWhite, scale.zBlack))
        return false;
    // Equal depths make a flat relief: every cell burns at the white power.
    const double range = scale.zBlack - scale.zWhite;
    const double t = range != 0.0 ? (z - scale.zWhite) / range : 0.0;
    power = std::clamp(t * (scale.powerBlack - scale.powerWhite) + scale.powerWhite, 0.0, 1.0);
    return true;
}

void computeLaserPower(CompactFractionGrid& power, const DoubleArray2D& heights, int offsetX, int offsetY,
                       const LaserPowerScale& scale, const std::function<bool(int, int)>& excluded)
{
    for (int i = 0; i < power.getNumRows(); ++i)
        for (int j = 0; j < power.getNumColumns(); ++j) {
            const int gi = i + offsetX, gj = j + offsetY;
            // The bounds are tested first, so excluded is never asked about a cell outside the
            // height grid. The offsets may therefore be negative or let the power grid reach past
            // the heights.
            if (gi < 0 || gj < 0 || gi >= heights.getNumRows() || gj >= heights.getNumColumns()
                || (excluded && excluded(gi, gj))) {
                power.setFraction(i, j, 0.0);
                continue;
            }
            double p = 0.0;
            if (laserPowerAt(heights.get(gi, gj), scale, p))
                power.setFraction(i, j, p);
        }
}

void ditherLaserPower(CompactFractionGrid& power, bool allCells)
{
    const int ni = power.getNumRows();
    const int nj = power.getNumColumns();
    for (int j = 0; j < nj; ++j) {
        // Neighbouring lines run in opposite directions; d also mirrors the targets below, so
        // error goes forward only to cells not yet visited.
        const int d = (j % 2 == 0) ? 1 : -1;
        const bool lastRow = j == nj - 1;
        for (int k = 0; k < ni; ++k) {
            const int i = d > 0 ? k : ni - 1 - k;
            const double p = power.getFraction(i, j);
            // Such a cell keeps its power and passes no error on, though it can still receive
            // some. Cells below a third round to 0 and hand on their whole power until some cell
            // has gathered a third.
            if (!allCells && p >= 1.0 / 3.0)
                continue;
            const double q = std::round(p);
            power.setFraction(i, j, q);
            // The weights add up to 16. For p = 0.6, q is 1 and e is -0.025, so the next cell gets
            // -0.175 and the three in the next line get -0.025, -0.125 and -0.075, together -0.4.
            const double e = (p - q) / 16.0;
            const bool lastCell = k == ni - 1;
            // Targets in order of their share; a missing target takes nothing.
            struct Target {
                int i, j;
                double weight;
                bool present;
            };
            const std::array<Target, 4> targets{{
                {i + d, j, 7.0, !lastCell},
                {i + d, j + 1, 1.0, !lastCell && !lastRow},
                {i, j + 1, 5.0, !lastRow},
                {i - d, j + 1, 3.0, !lastRow && i - d >= 0 && i - d < ni},
            }};
            // Starts afresh for each cell; what the last present target cannot take is dropped.
            double carry = 0.0;
            for (const Target& t : targets) {
                if (!t.present)
                    continue;
                // What did not fit into a cell's byte goes on to the next target.
                carry = power.addFraction(t.i, t.j, e * t.weight + carry);
            }
        }
    }
}

// Any non-zero cell gets the black power, so a grid dithered without allCells would lose its
// intermediate powers here.
void mapDitheredPower(CompactFractionGrid& power, double powerWhite, double powerBlack)
{
    for (int i = 0; i < power.getNumRows(); ++i)
        for (int j = 0; j < power.getNumColumns(); ++j)
            power.setFraction(i, j, power.isZero(i, j) ? powerWhite : powerBlack);
}

// Rounded up so that the open stretch is never shorter than asked: 3 mm at 0.4 mm per cell is 7.5,
// giving 8 cells.
int overscanCells(const LaserTrimSettings& s)
{
    return s.cellSize > 0.0 ? int(std::ceil(s.overscan / s.cellSize)) : 0;
}

// The floor of 5 mm rules for any overscan up to 10 mm: 3 mm at 0.4 mm per cell gives 5 / 0.4 =
// 12.5, so 13 cells.
int shortestSkippedGap(const LaserTrimSettings& s)
{
    return s.cellSize > 0.0 ? int(std::ceil(std::max(s.overscan / 2.0, 5.0) / s.cellSize)) : 0;
}

void trimLaserLines(CompactFractionGrid& power, GridSkipMask& mask, bool alongFirstIndex, const LaserTrimSettings& s,
                    const std::function<void(int)>& withoutPower)
{
    if (s.cellSize <= 0.0)
        return;
    const int o = overscanCells(s);
    const int m = shortestSkippedGap(s);
    const int lines = alongFirstIndex ? power.getNumColumns() : power.getNumRows();
    const int n = alongFirstIndex ? power.getNumRows() : power.getNumColumns();
    // Cell k of line l as (i, j) of the power grid and the mask.
    auto at = [&](int l, int k) { return alongFirstIndex ? std::array<int, 2>{k, l} : std::array<int, 2>{l, k}; };
    auto skipped = [&](int l, int k) {
        const auto c = at(l, k);
        return mask.isSkipped(c[0], c[1]);
    };
    auto mark = [&](int l, int from, int count) {
        from = std::max(from, 0);
        count = std::min(count, n - from);
        if (count <= 0)
            return;
        if (alongFirstIndex)
            mask.markRunInYLine(l, from, count);
        else
            mask.markRunInXLine(l, from, count);
    };
    auto open = [&](int l, int from, int count) {
        if (alongFirstIndex)
            mask.clearRunInYLine(l, from, count);
        else
            mask.clearRunInXLine(l, from, count);
    };
    for (int l = 0; l < lines; ++l) {
        int firstPowered = -1, lastPowered = -1, firstOpen = -1, lastOpen = -1;
        for (int k = 0; k < n; ++k) {
            const auto c = at(l, k);
            if (skipped(l, k)) {
                // Has to happen before any run is opened: the overscan and gap steps below may
                // open cells the mask had closed, and with zero power they are crossed without
                // burning.
                power.setFraction(c[0], c[1], 0.0);
                continue;
            }
            if (firstOpen < 0)
                firstOpen = k;
            lastOpen = k;
            if (!power.isZero(c[0], c[1])) {
                if (firstPowered < 0)
                    firstPowered = k;
                lastPowered = k;
            }
        }
        if (firstPowered < 0) {
            mark(l, 0, n);
            if (withoutPower)
                withoutPower(l);
            continue;
        }
        // A powered cell is also an open one, so b and e are the first and last powered cells.
        const int b = std::max(firstPowered, firstOpen);
        const int e = std::min(lastPowered, lastOpen);
        // With o = 8, powered cells 20 to 80 and n = 100, cells 0 to 11 are skipped, 12 to 19 and
        // 81 to 88 opened, and 89 to 99 skipped.
        mark(l, 0, b - o);
        open(l, b - o, o);
        open(l, e + 1, o);
        mark(l, e + 1 + o, n - (e + 1 + o));
        // Gaps between powered cells: passed with the laser off, the middle of a long one skipped.
        int k = b;
        while (k <= e) {
            const auto c = at(l, k);
            if (!power.isZero(c[0], c[1])) {
                ++k;
                continue;
            }
            const int start = k;
            // Cell e is powered, so a gap always ends before it.
            while (k <= e && power.isZero(at(l, k)[0], at(l, k)[1]))
                ++k;
            const int length = k - start;
            open(l, start, length);
            // With o = 8 and m = 13 a gap of 29 cells stays open throughout, while one of 30 keeps
            // 8 open at each end and skips the 14 between.
            if (length > 2 * o + m)
                mark(l, start + o, length - 2 * o);
        }
    }
}

namespace {

// The unpowered, open cells of a ring counted from one of its ends (step +1 from angle 0,
// -1 from the last angle) up to its first powered or closed cell.
int unpoweredRunFromEnd(const CompactFractionGrid& power, const std::vector<char>& closed, int ring, bool fromStart)
{
    // Reads the closed cells recorded before trimming, because by now the mask also holds the
    // skips that trimming itself added.
    const int n = power.getNumColumns();
    int count = 0;
    for (int j = fromStart ? 0 : n - 1; j >= 0 && j < n; j += fromStart ? 1 : -1) {
        if (closed[std::size_t(j)] || !power.isZero(ring, j))
            break;
        ++count;
    }
    return count;
}

void balanceRingJoints(const CompactFractionGrid& power, GridSkipMask& mask, double overscan,
                       const std::function<double(int, int)>& cellLength, const std::vector<RingOverscan>& ringOverscan,
                       const std::vector<std::vector<char>>& closed, int sense)
{
    const int rings = power.getNumRows();
    const int n = power.getNumColumns();
    // The divisor is why the caller demands a positive overscan. An overscan of 4 gives 5 / 4 + 1
    // = 2.25, one of 20 gives 1.5.
    const double runFactor = std::max(overscan / 2.0, 5.0) / overscan + 1.0;
    for (int i = 0; i < rings; ++i) {
        const int lead = i - sense;
        // On a spiral the ring at one end has no ring leading into it, so its joint is left as it
        // is.
        if (lead < 0 || lead >= rings)
            continue;
        const bool startShort = ringOverscan[std::size_t(i)].start < overscan;
        const bool endShort = ringOverscan[std::size_t(lead)].end < overscan;
        // Two long sides need nothing, and two short ones are left alone.
        if (startShort == endShort)
            continue;
        // The short side lends itself the other side's cells next to the joint.
        const int shortRing = startShort ? i : lead;
        const int otherRing = startShort ? lead : i;
        const int own = unpoweredRunFromEnd(power, closed[std::size_t(shortRing)], shortRing, startShort);
        const int otherRun = unpoweredRunFromEnd(power, closed[std::size_t(otherRing)], otherRing, !startShort);
        double length = startShort ? ringOverscan[std::size_t(i)].start : ringOverscan[std::size_t(lead)].end;
        int taken = 0;
        while (taken < otherRun && length < overscan) {
            // Counts away from the joint: down from the last angle when the other ring leads into
            // this one, up from angle 0 otherwise.
            const int j = startShort ? n - 1 - taken : taken;
            length += cellLength(otherRing, j);
            ++taken;
        }
        // Avoids leaving a skip that is too short to be worth it. With an overscan of 4, own = 3
        // and taken = 5 the limit is 8 * 2.25 = 18 cells: a run of 16 is opened whole, one of 30
        // only by the 5 taken.
        const int opened = double(own + taken) * runFactor >= double(otherRun) ? otherRun : taken;
        if (opened > 0)
            mask.clearRunInXLine(otherRing, startShort ? n - opened : 0, opened);
    }
}

} // namespace

void trimLaserRings(CompactFractionGrid& power, GridSkipMask& mask, double overscan,
                    const std::function<double(int, int)>& cellLength, std::vector<RingOverscan>& ringOverscan,
                    std::optional<int> joint)
{
    const int rings = power.getNumRows();
    const int n = power.getNumColumns();
    ringOverscan.assign(std::size_t(std::max(rings, 0)), RingOverscan{});
    const double shortestGap = std::max(overscan / 2.0, 5.0);
    // Cells the area closes, per ring: the joints must not open them.
    std::vector<std::vector<char>> closedCells(std::size_t(std::max(rings, 0)));
    for (int i = 0; i < rings; ++i) {
        auto skippedBefore = [&](int j) { return mask.isSkipped(i, j); };
        std::vector<char>& closed = closedCells[std::size_t(i)];
        closed.assign(std::size_t(n), 0);
        int firstPowered = -1, lastPowered = -1;
        for (int j = 0; j < n; ++j) {
            if (skippedBefore(j)) {
                // Recorded before the first mark is made, since afterwards the mask no longer
                // tells cells closed by the area from those skipped by trimming.
                closed[std::size_t(j)] = 1;
                power.setFraction(i, j, 0.0);
            } else if (!power.isZero(i, j)) {
                firstPowered = firstPowered < 0 ? j : firstPowered;
                lastPowered = j;
            }
        }
        if (firstPowered < 0) {
            mask.markRunInXLine(i, 0, n);
            // Never below the overscan, so a ring without power asks for no cells at a joint but
            // can lend its own to a powered neighbour.
            ringOverscan[std::size_t(i)] = {2.0 * overscan, 2.0 * overscan};
            continue;
        }
        // Opens unpowered cells from j in steps of d until their length reaches the overscan,
        // the ring runs out or a closed or powered cell is met; answers the length opened and
        // leaves j on the first cell not opened.
        auto openRun = [&](int& j, int d, int stop) {
            double length = 0.0;
            // The length is tested before a cell is added, so the result may exceed the overscan
            // by part of a cell: cells of 1.5 against an overscan of 4 give three cells and 4.5.
            // The mask is not touched; cells passed over are simply left unmarked.
            while (j != stop && length < overscan && !closed[std::size_t(j)] && power.isZero(i, j)) {
                length += cellLength(i, j);
                j += d;
            }
            return length;
        };
        auto skip = [&](int from, int to) {
            if (to >= from)
                mask.markRunInXLine(i, from, to - from + 1);
        };
        // A ring powered from angle 0 starts with j = -1, which gives a start length of 0 and an
        // empty skip.
        int j = firstPowered - 1;
        ringOverscan[std::size_t(i)].start = openRun(j, -1, -1);
        skip(0, j);
        j = lastPowered + 1;
        ringOverscan[std::size_t(i)].end = openRun(j, 1, n);
        skip(j, n - 1);
        // Gaps between powered runs.
        for (int k = firstPowered; k <= lastPowered;) {
            if (!power.isZero(i, k) && !closed[std::size_t(k)]) {
                ++k;
                continue;
            }
            int gapEnd = k;
            // Closed cells count as part of the gap, so a closed stretch between two powered runs
            // is handled together with the unpowered cells around it.
            while (gapEnd + 1 <= lastPowered && (power.isZero(i, gapEnd + 1) || closed[std::size_t(gapEnd + 1)]))
                ++gapEnd;
            int a = k;
            openRun(a, 1, gapEnd + 1);
            int b = gapEnd;
            openRun(b, -1, k - 1);
            // If the two runs meet, the whole gap is overscan and stays open. With cells of 1 and
            // an overscan of 4, a gap of 20 leaves a middle of 12, which is skipped; a gap of 12
            // leaves 4, below the limit of 5, so nothing is marked and only cells already closed
            // stay skipped.
            if (b >= a) {
                double middle = 0.0;
                for (int c = a; c <= b; ++c)
                    middle += cellLength(i, c);
                if (middle >= shortestGap)
                    skip(a, b);
            }
            k = gapEnd + 1;
        }
    }
    // Comes after the loop because a joint compares the open lengths of two rings, and the leading
    // ring may have the higher index.
    if (joint && overscan > 0.0 && n > 0)
        balanceRingJoints(power, mask, overscan, cellLength, ringOverscan, closedCells, *joint);
}

} // namespace kelvora
