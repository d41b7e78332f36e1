/*
 * Finds the tip height at a fractional grid position as the largest sum of CAD height and cutter
 * height over overlapping quarter cells. axisPairs works out the overlaps along rows and columns
 * separately, and dropOffNode combines the two lists. The running best starts at floor and only
 * grows, and whole-cell sums are tested against it before a CAD quarter is read.
 */
#include "grid/off_node_drop.h"

#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvora {

namespace {

// Along one axis, the CAD quarters (cell and half) that a cutter quarter overlaps.
struct AxisPairs {
    // Entries at or past count may be leftovers, since the reused vectors are not cleared between
    // calls.
    int count = 0;
    int cell[2] = {0, 0};
    int half[2] = {0, 0};
};

// Half-cell units: CAD quarter h covers [h, h + 1], h = 2 k + half - 1; the quarter `half` of
// cutter cell i (offset i - centre) over position p covers [2 p + 2 (i - centre) + half - 1, +1].
// Lined up, it meets one CAD quarter; otherwise the two it straddles.
void axisPairs(double position, int cutterCells, int centre, std::vector<AxisPairs>& pairs)
{
    constexpr double kAligned = 1e-9;
    pairs.resize(std::size_t(2 * cutterCells));
    for (int i = 0; i < cutterCells; ++i)
        for (int half = 0; half < 2; ++half) {
            const double start = 2.0 * position + 2.0 * (i - centre) + half - 1;
            const double nearest = std::round(start);
            // Within the tolerance the start counts as a whole number, so rounding noise does not
            // pull in a neighbouring quarter that is barely touched.
            const bool aligned = std::fabs(start - nearest) <= kAligned;
            const int first = aligned ? int(nearest) : int(std::floor(start));
            AxisPairs& p = pairs[std::size_t(2 * i + half)];
            p.count = aligned ? 1 : 2;
            for (int n = 0; n < p.count; ++n) {
                // With i at the centre, half 0 and position 3.25, start is 5.5, so h runs 6, 7:
                // both halves of cell 3. At position 3.5 start is 6 and h is 7 alone, the upper
                // half of cell 3.
                const int h = first + n + 1; // 2 k + half
                // The division rounds down for negative h too, so half stays 0 or 1: h = -1 gives
                // cell -1, half 1, where plain h / 2 would give cell 0.
                p.cell[n] = h >= 0 ? h / 2 : -((1 - h) / 2);
                p.half[n] = h - 2 * p.cell[n];
            }
        }
}

} // namespace

double dropOffNode(const DoubleArray2D& cad, const CutterZGrid& cutter, double row, double column, double floor)
{
    const int rows = cad.getNumRows(), columns = cad.getNumColumns();
    const int cutterRows = cutter.getNumRows(), cutterColumns = cutter.getNumColumns();
    if (rows == 0 || columns == 0 || cutterRows == 0 || cutterColumns == 0)
        return floor;
    // the strategies ask from their threads
    thread_local std::vector<AxisPairs> alongRows, alongColumns;
    axisPairs(row, cutterRows, cutterRows / 2, alongRows);
    axisPairs(column, cutterColumns, cutterColumns / 2, alongColumns);
    const auto* quartered = dynamic_cast<const CadZGrid*>(&cad);
    // Probing (0, 0) relies on the return above for empty grids.
    const bool cadQuarters = quartered && quartered->quarterCells(0, 0);
    const bool cutterQuarters = cutter.quarterCells(0, 0) != nullptr;
    double best = floor;
    for (int I = 0; I < cutterRows; ++I) {
        const AxisPairs* pr = &alongRows[std::size_t(2 * I)];
        // the CAD rows this cutter row meets
        const int kLo = std::max(pr[0].cell[0], 0);
        // Quarter starts rise with half, so the first entry of half 0 and the last of half 1 bound
        // the cells met, at most two.
        const int kHi = std::min(pr[1].cell[pr[1].count - 1], rows - 1);
        if (kLo > kHi)
            continue;
        for (int J = 0; J < cutterColumns; ++J) {
            const double g = cutter.get(I, J);
            if (g == NO_VALUE)
                continue;
            const AxisPairs* pc = &alongColumns[std::size_t(2 * J)];
            const int nLo = std::max(pc[0].cell[0], 0);
            const int nHi = std::min(pc[1].cell[pc[1].count - 1], columns - 1);
            // no pair of the cell stands above its plain bound, nor any quarter above its cell
            bool beats = false;
            for (int k = kLo; k <= kHi && !beats; ++k)
                for (int n = nLo; n <= nHi && !beats; ++n)
                    beats = cad.get(k, n) + g > best;
            if (!beats)
                continue;
            const float* qg = cutterQuarters ? cutter.quarterCells(I, J) : nullptr;
            for (int qx = 0; qx < 2; ++qx)
                for (int qy = 0; qy < 2; ++qy) {
                    const double tool = qg ? double(qg[2 * qx + qy]) : g;
                    // Written as a negation so that NaN is skipped along with minus infinity.
                    if (!(tool > -std::numeric_limits<double>::infinity()))
                        continue;
                    const AxisPairs& r = pr[qx];
                    const AxisPairs& c = pc[qy];
                    for (int a = 0; a < r.count; ++a) {
                        const int k = r.cell[a];
                        if (k < 0 || k >= rows)
                            continue;
                        for (int b = 0; b < c.count; ++b) {
                            const int n = c.cell[b];
                            if (n < 0 || n >= columns)
                                continue;
                            const double cell = cad.get(k, n);
                            if (cell + tool <= best)
                                continue;
                            double mesh = cell;
                            if (cadQuarters) {
                                const float* qc = quartered->quarterCells(k, n);
                                const float top = std::max(std::max(qc[0], qc[1]), std::max(qc[2], qc[3]));
                                // A cell of 5 with quarters 4, 5, 3, 2 uses the matching quarter;
                                // raised to 7, its top quarter 5 falls short and 7 is used. The
                                // min stops a float quarter from standing above the double cell.
                                if (double(top) >= cell)
                                    mesh = std::min(cell, double(qc[2 * r.half[a] + c.half[b]]));
                            }
                            best = std::max(best, mesh + tool);
                        }
                    }
                }
        }
    }
    return best;
}

} // namespace kelvora
