#pragma once
// The buffer the drop-cutter pass builds a target column in, which InterZGrid::computeFromCad
// then stores into the intermediate grid.

#include "grid/number_arrays.h"

#include <cfloat>
#include <cstddef>
#include <limits>
#include <vector>

namespace kelvora {

// One target column, built by one thread and then stored in one pass: per grid row the best
// tip height (NO_VALUE when none) and holder bit so far, under the rule of
// InterZGrid::raiseCell, and the extremes of every height written. Building the column apart
// keeps the hot loop off the shared grid, whose rows neighbouring threads also write.
struct ColumnScratch {
    std::vector<double> values;
    std::vector<char> holder;
    bool tracking;
    double minOut = DBL_MAX;
    double maxOut = -DBL_MAX;

    // Settling: per target row that still takes CAD rows, the best height of every cutter row
    // over the node on each side of the centre column (the centre counted on both;
    // -infinity where the row gives the node nothing), which no other CAD row gives. A column
    // of the CAD grid has as many target rows open as the cutter has rows, and as many more
    // as a batch of CAD rows less one finishes before they are settled, so they share a ring
    // of that many slots, each holding per cutter row n its left side at 2n and its right
    // side at 2n + 1, so that the first pass writes both into one line of the cache. The first
    // pass writes here instead of into `values`, and
    // settling a row takes its plain height from the slot. A slot is not cleared for its next
    // row: whether an entry is written depends only on its cutter row and on its CAD row lying
    // in the grid, so the next row writes over all that the last one wrote, but for the CAD
    // rows past the grid's last, which finishOpenRows clears.
    std::vector<double> rowBest;
    int ringRows = 0;
    int slotWidth = 0;
    // Settling: per cutter row, its cells over the grid in this column, [j0, j1] (none where
    // j0 > j1), the right side of the centre from `split` on. The same for every node of the
    // column, so worked out once.
    struct RowRun {
        int j0 = 0, j1 = -1, split = 0;
    };
    std::vector<RowRun> rowRuns;

    ColumnScratch(int rows, bool withHolder)
        : values(std::size_t(rows), NO_VALUE), holder(withHolder ? std::size_t(rows) : 0, 0), tracking(withHolder)
    {
    }
    void keepRowBests(int cutterRows, int slots)
    {
        ringRows = slots;
        slotWidth = 2 * cutterRows;
        rowBest.assign(std::size_t(ringRows) * std::size_t(slotWidth), -std::numeric_limits<double>::infinity());
    }
    double* slotBests(int slot) { return rowBest.data() + std::size_t(slot) * std::size_t(slotWidth); }
    void raise(int row, double value, bool isHolder)
    {
        if (row < 0 || std::size_t(row) >= values.size())
            return;
        double& cell = values[std::size_t(row)];
        if (value > cell) {
            cell = value;
            if (tracking)
                holder[std::size_t(row)] = isHolder;
        } else if (tracking && value == cell && isHolder) {
            holder[std::size_t(row)] = 1;
        }
    }
};

} // namespace kelvora
