// The drop-cutter step works per CAD cell (k, c): with E = cad(k, c), each cutter row I gives
// the best height max_J cad(k, c - cc + J) + cutter(I, J), which lands in the target rows that
// put row I over CAD row k (two rows at once for a cutter symmetric about its centre row).
// Pruning, used only when every cutter row is symmetric, has its highest value in the centre
// column and holds one unbroken run of values:
// - a side of the centre whose CAD cells within reach are all <= E cannot beat the centre;
// - on the other side, the cells between the centre and the first higher CAD cell cannot
//   either, and the row-range tree drops columns bounded by a kept column or the centre.
// With holder tracking a tie decides the holder bit, so only strictly lower columns are
// dropped. Columns are split over threads in runs of whole groups of eight target columns, so
// that no two threads share a byte of the holder mask; each thread builds a target column in
// its own buffer and stores it once.
//
// Settling: a pair's plain bound adds the CAD cell's highest point to the cutter cell's
// highest point, which may lie at opposite sides of the cell; where the profile falls steeply
// across a cell (the cell took its lowest point) the node then stands up to a cell's rise of
// the slope above the exact height. With quarter cells in both grids (the highest point of the
// mesh and of the cutter over each closed quarter of a cell) a pair is bounded by the best of
// its four quarter sums instead, which couples where in the cell the mesh and the cutter stand
// high. While settling, pass one keeps, per target node and cutter row, the best plain bound on
// each side of the centre column instead of the node's height; as soon as a node has all its
// CAD rows its plain height is the best of them, and a node whose best pair is a lowered cutter
// cell is settled: starting from the best pair's bound, every pair whose plain bound beats that
// height is replaced by its quarter bound (row sides whose best cannot beat it are passed
// over; in the others groups of four pairs of which none beats it are). Settling the best
// pair's neighbours first, to raise the height before the rows are scanned, cost more than the
// rows it spared. The settled height is thus the maximum over all pairs of min(plain, quarter
// bound): never below the exact tip height (less the cutter cells' allowance), never above the
// plain one.

#include "grid/operation_zgrid.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/platform/cpu_features.h"
#include "foundation/platform/row_parallel.h"
#include "grid/cutter_zgrid.h"
#include "grid/settle_loops.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

namespace kelvora {

namespace {

using settleloops::BaseLoops;
using settleloops::nextBelow;
using settleloops::settledPair;
#if defined(KELVORA_AVX2_MASKS)
using settleloops::Avx2Loops;
#endif

// CAD rows taken by the settled drop's first pass before it settles the target rows they finish.
constexpr int kSettleBatch = 8;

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

// Read-only facts about the cutter grid that the drop-cutter loop shares between threads.
struct CutterFacts {
    int rows = 0, columns = 0, cr = 0, cc = 0;
    bool prunable = false;
    // Every row's values are one run through the centre column, without NO_VALUE.
    bool gapless = false;
    // Some holder cell could tie the centre of its row over lower CAD cells.
    bool holderMayTieCentre = false;
    std::vector<int> leftEdge, rightEdge; // per cutter row, the run of values

    explicit CutterFacts(const CutterZGrid& g)
    {
        rows = g.getNumRows();
        columns = g.getNumColumns();
        cr = rows / 2;
        cc = columns / 2;
        leftEdge.assign(std::size_t(rows), columns);
        rightEdge.assign(std::size_t(rows), -1);
        bool symmetric = rows % 2 == 1;
        bool runs = true;
        bool centreMax = true;
        for (int i = 0; i < rows; ++i) {
            const double* p = g.row(i);
            int l = 0;
            while (l < columns && p[l] == NO_VALUE)
                ++l;
            int r = columns - 1;
            while (r >= 0 && p[r] == NO_VALUE)
                --r;
            leftEdge[std::size_t(i)] = l;
            rightEdge[std::size_t(i)] = r;
            if (l > r)
                continue;
            const double centre = p[cc];
            if (centre == NO_VALUE || l > cc || r < cc)
                runs = false;
            for (int j = l; j <= r; ++j) {
                if (p[j] == NO_VALUE)
                    runs = false;
                else if (p[j] > centre)
                    centreMax = false;
                if (g.isHolderCell(i, j) && j != cc && p[j] >= centre)
                    holderMayTieCentre = true;
            }
            if (symmetric) {
                const double* q = g.row(rows - 1 - i);
                for (int j = 0; j < columns; ++j)
                    if (p[j] != q[j] || g.isHolderCell(i, j) != g.isHolderCell(rows - 1 - i, j))
                        symmetric = false;
            }
        }
        prunable = symmetric && runs && centreMax;
        gapless = runs;
    }
};

// The drop-cutter of one CAD grid into its target column rows: what every column reads, shared
// read-only between the threads. Each step builds one target column in its ColumnScratch. The
// steps are defined inline, so that the compiler folds them into the column loop: called apart,
// the settling's row spans and pairs would add a call each to its hottest part.
struct DropCutterPass {
    const DoubleArray2D& cad;
    const CutterZGrid* cutter; // null: a single-cell cutter
    const CutterFacts* facts;  // set with a cutter
    int ro = 0;                // CAD row k lies over target row k - ro
    int cadRows = 0;
    int cadColumns = 0;
    int targetRows = 0;
    bool tracking = false;
    // Settling (see the file comment), with the CAD grid's and the cutter's quarter cells.
    bool settling = false;
    const float* cadQuarters = nullptr;
    // The cutter's quarters widened to doubles once per drop, so that a settled pair converts
    // only its CAD cell's quarters.
    std::vector<double> cutterQuarters;
    const double* cadCells = nullptr;    // row by row, cadColumns to a row
    const double* cutterCells = nullptr; // row by row, cutterColumns to a row
    std::size_t cutterColumns = 0;
    bool avx2Loops = false;
    // Some CAD cell may stand above its quarters, so that each settled pair checks its cell.
    bool staleQuarters = true;

    // threads: for a look over the CAD grid's quarters before the drop.
    DropCutterPass(const DoubleArray2D& cadGrid, const CutterZGrid* cutterGrid, const CutterFacts* cutterFacts,
                   int rowOffset, int rows, bool holderTracking, int threads)
        : cad(cadGrid), cutter(cutterGrid), facts(cutterFacts), ro(rowOffset), cadRows(cadGrid.getNumRows()),
          cadColumns(cadGrid.getNumColumns()), targetRows(rows), tracking(holderTracking)
    {
        const CadZGrid* quartered = dynamic_cast<const CadZGrid*>(&cad);
        settling = cutter && !tracking && cutter->quarterCells(0, 0) && quartered && quartered->quarterCells(0, 0);
        cadQuarters = settling ? quartered->quarterCells(0, 0) : nullptr;
        if (settling) {
            const float* q = cutter->quarterCells(0, 0);
            cutterQuarters.assign(q, q + std::size_t(cutter->getNumRows()) * std::size_t(cutter->getNumColumns()) * 4);
        }
        cutterColumns = cutter ? std::size_t(cutter->getNumColumns()) : 0;
        cadCells = cadRows > 0 ? cad.row(0) : nullptr;
        cutterCells = cutter && cutter->getNumRows() > 0 ? cutter->row(0) : nullptr;
#if defined(KELVORA_AVX2_MASKS)
        avx2Loops = platform::hasAvx2();
        // A look over the cells costs well under a hundredth of the drop, and spares every
        // settled group of four pairs the check of its cells.
        staleQuarters = !(settling && avx2Loops && quartered->quartersBoundEveryCell(threads));
#endif
    }

    // CAD columns [cBegin, cEnd] into their target columns t = c - co, those of t in
    // [0, targetColumns) computed.
    std::vector<ColumnScratch> columns(int cBegin, int cEnd, int co, int targetColumns) const;
    // CAD rows [kBegin, kEnd) of CAD column c into its target column.
    void column(int c, int kBegin, int kEnd, ColumnScratch& out, CutterSpanWork& work, CutterSpanWork& whole) const;

private:
    // The cutter columns of CAD column c that lie over the grid.
    struct ColumnSpan {
        int c = 0;
        int jLo = 0;
        int jHi = 0;
    };
    ColumnSpan spanOf(int c) const
    {
        return {c, std::max(0, facts->cc - c), std::min(facts->columns - 1, cadColumns - 1 - c + facts->cc)};
    }

    void copyColumn(int c, int kBegin, int kEnd, ColumnScratch& out) const;
    void keepRowRuns(int c, ColumnScratch& out) const;
    void wholeSpans(const ColumnSpan& s, CutterSpanWork& whole) const;
    // The ring slot of target row k - ro + cr.
    int topSlotOf(int k, const ColumnScratch& out) const;
    // CAD row k, whose target row k - ro + cr has ring slot topSlot (while settling).
    void unprunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out) const;
    void prunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out, CutterSpanWork& work,
                   const CutterSpanWork& whole) const;
    void narrowSpans(const ColumnSpan& s, double E, const double* profile, CutterSpanWork& work,
                     const CutterSpanWork& whole) const;
    void raisePrunedRow(int k, double E, const double* profile, const CutterSpanWork& work, ColumnScratch& out) const;
    template <class Inside>
    void noteRowBests(int k, double E, const double* profile, const CutterSpanWork& w, int topSlot, ColumnScratch& out,
                      Inside inside) const;
    void settleFinished(int c, int k, int topSlot, ColumnScratch& out) const;
    void finishOpenRows(int c, ColumnScratch& out) const;

    void settleRow(int c, int r, const double* bests, ColumnScratch& out) const;
    template <class Loops>
    void settleRowWith(int c, int r, const double* bests, ColumnScratch& out) const;
#if defined(KELVORA_AVX2_MASKS)
    template <bool Gaps, bool Stale>
    [[gnu::target("avx2"), gnu::flatten]] void settleRowAvx2(int c, int r, const double* bests,
                                                             ColumnScratch& out) const;
#endif
    using RowRun = ColumnScratch::RowRun;
    // The CAD rows under target row r of CAD column c: cutter row I lies over CAD row
    // r + ro - cr + I, which is in the grid for I in [iLo, iHi].
    struct NodeRows {
        std::ptrdiff_t cell0 = 0; // the index of CAD cell (r + ro - cr, c - cc), which may lie outside
        int iLo = 0;
        int iHi = -1;
        // The index of CAD cell (r + ro - cr + I, c - cc): column j of cutter row I lies over
        // the cell at cellOf(I) + j.
        std::ptrdiff_t cellOf(int I, int columns) const { return cell0 + std::ptrdiff_t(I) * columns; }
    };
    NodeRows nodeRows(int c, int r) const;
    template <class Loops>
    void settleColumns(const NodeRows& n, int I, int from, int to, typename Loops::Best& best) const;
    template <class Loops>
    int columnAtPlain(const NodeRows& n, const RowRun* runs, int bestRow, double plain, const double* bests) const;
    template <class Loops>
    double settleOtherPairs(const NodeRows& n, const RowRun* runs, const double* bests, double settled) const;
};

std::vector<ColumnScratch> DropCutterPass::columns(int cBegin, int cEnd, int co, int targetColumns) const
{
    CutterSpanWork work, whole;
    if (cutter) {
        work.resize(cutter->spanTables().halfRows());
        whole.resize(cutter->spanTables().halfRows());
    }
    std::vector<ColumnScratch> out;
    out.reserve(std::size_t(std::max(cEnd - cBegin + 1, 0)));
    for (int c = cBegin; c <= cEnd; ++c) {
        out.emplace_back(targetRows, tracking);
        if (settling) {
            out.back().keepRowBests(facts->rows, facts->rows + kSettleBatch - 1);
            keepRowRuns(c, out.back());
        }
    }
    // The columns are computed a block of CAD rows at a time, so that the CAD rows they all
    // read stay in the core's cache. Settling also reads the quarters of the CAD cells and of
    // the cutter's, three times the plain drop's bytes per cell, and a column's ring of row
    // bests: its blocks are half as tall, so that what one column reads still fits a core's
    // 512 KiB second-level cache for a cutter of about 60 cells across.
    const int rowBlock = settling ? 64 : 128;
    for (int k0 = 0; k0 < cadRows; k0 += rowBlock) {
        const int kEnd = std::min(cadRows, k0 + rowBlock);
        for (int c = cBegin; c <= cEnd; ++c)
            if (c - co >= 0 && c - co < targetColumns)
                column(c, k0, kEnd, out[std::size_t(c - cBegin)], work, whole);
    }
    return out;
}

inline void DropCutterPass::column(int c, int kBegin, int kEnd, ColumnScratch& out, CutterSpanWork& work,
                                   CutterSpanWork& whole) const
{
    if (!cutter) {
        copyColumn(c, kBegin, kEnd, out);
        return;
    }
    const ColumnSpan s = spanOf(c);
    wholeSpans(s, whole);
    // Settling takes a batch of CAD rows, then the target rows they finish: the settling of
    // neighbouring nodes reads mostly the same CAD cells, which the first pass would push out
    // of the cache. The plain drop takes its rows in one batch.
    const int batch = settling ? kSettleBatch : std::max(kEnd - kBegin, 1);
    // The ring slot of target row k - ro + cr, stepped along with k (a division per row
    // would cost more than the slot's use).
    auto nextSlot = [&out](int slot) { return slot + 1 == out.ringRows ? 0 : slot + 1; };
    for (int k0 = kBegin; k0 < kEnd; k0 += batch) {
        const int k1 = std::min(kEnd, k0 + batch);
        const int firstSlot = topSlotOf(k0, out);
        for (int k = k0, slot = firstSlot; k < k1; ++k, slot = nextSlot(slot)) {
            if (!facts->prunable)
                unprunedRow(s, k, slot, out);
            else
                prunedRow(s, k, slot, out, work, whole);
        }
        if (settling)
            for (int k = k0, slot = firstSlot; k < k1; ++k, slot = nextSlot(slot))
                settleFinished(c, k, slot, out);
    }
    if (settling && kEnd == cadRows)
        finishOpenRows(c, out);
}

inline void DropCutterPass::copyColumn(int c, int kBegin, int kEnd, ColumnScratch& out) const
{
    // A single-cell cutter copies the CAD heights; its own value is not added.
    for (int k = kBegin; k < kEnd; ++k) {
        const double v = cad.get(k, c);
        out.minOut = std::min(out.minOut, v);
        out.maxOut = std::max(out.maxOut, v);
        out.raise(k - ro, v, false);
    }
}

inline void DropCutterPass::wholeSpans(const ColumnSpan& s, CutterSpanWork& whole) const
{
    const CutterFacts& f = *facts;
    // Every half row's whole span over the grid, where each CAD row's narrowing starts.
    for (int I = 0; I < int(whole.leftStart.size()); ++I) {
        whole.leftStart[std::size_t(I)] = std::max(s.jLo, f.leftEdge[std::size_t(I)]);
        whole.leftEnd[std::size_t(I)] = f.cc - 1;
        whole.rightStart[std::size_t(I)] = f.cc + 1;
        whole.rightEnd[std::size_t(I)] = std::min(s.jHi, f.rightEdge[std::size_t(I)]);
    }
}

inline int DropCutterPass::topSlotOf(int k, const ColumnScratch& out) const
{
    int topSlot = 0;
    if (settling) {
        topSlot = (k - ro + facts->cr) % out.ringRows;
        topSlot += topSlot < 0 ? out.ringRows : 0;
    }
    return topSlot;
}

inline void DropCutterPass::unprunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out) const
{
    const CutterFacts& f = *facts;
    const int cr = f.cr;
    const int ringRows = out.ringRows;
    const std::size_t slotWidth = std::size_t(out.slotWidth);
    double* const ring = out.rowBest.data();
    // The bests of target row k - ro + cr - n.
    auto bestsBelow = [&](int n) {
        const int slot = topSlot - n;
        return ring + std::size_t(slot < 0 ? slot + ringRows : slot) * slotWidth;
    };
    const double* profile = cad.row(k) + (s.c - f.cc); // profile[j] = cad(k, c - cc + j)
    for (int I = 0; I < f.rows; ++I) {
        const int r = k - ro + (cr - I);
        if (r < 0 || r >= targetRows)
            continue;
        const double* g = cutter->row(I);
        double L = NO_VALUE;
        bool h = false;
        bool any = false;
        const int jEnd = std::min(s.jHi, f.rightEdge[std::size_t(I)]);
        for (int j = std::max(s.jLo, f.leftEdge[std::size_t(I)]); j <= jEnd; ++j) {
            if (g[j] == NO_VALUE)
                continue;
            const double v = profile[j] + g[j];
            if (!any || v > L) {
                L = v;
                h = tracking && cutter->isHolderCell(I, j);
                any = true;
            } else if (v == L && tracking && cutter->isHolderCell(I, j)) {
                h = true;
            }
        }
        if (!any)
            continue;
        out.minOut = std::min(out.minOut, L);
        out.maxOut = std::max(out.maxOut, L);
        if (settling) {
            double* bests = bestsBelow(I);
            bests[2 * I] = bests[2 * I + 1] = L;
        } else
            out.raise(r, L, h);
    }
}

inline void DropCutterPass::prunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out, CutterSpanWork& work,
                                      const CutterSpanWork& whole) const
{
    const int cr = facts->cr;
    const double* cadRow = cad.row(k);
    const double E = cadRow[s.c];
    const double* profile = cadRow + (s.c - facts->cc); // profile[j] = cad(k, c - cc + j)
    narrowSpans(s, E, profile, work, whole);
    if (!settling) {
        raisePrunedRow(k, E, profile, work, out);
        return;
    }
    if (k - ro - cr >= 0 && k - ro + cr < targetRows)
        noteRowBests(k, E, profile, work, topSlot, out, std::true_type{});
    else
        noteRowBests(k, E, profile, work, topSlot, out, std::false_type{});
}

// Each half row's span on each side of the centre, narrowed to the columns that can beat the
// centre over CAD cell E.
inline void DropCutterPass::narrowSpans(const ColumnSpan& s, double E, const double* profile, CutterSpanWork& work,
                                        const CutterSpanWork& whole) const
{
    const int cc = facts->cc;
    const CutterSpanTables& spans = cutter->spanTables();
    // The side searches reach as far as any row of the cutter does.
    const bool ties = tracking && facts->holderMayTieCentre;
    const int reachLo = std::max(s.jLo, spans.root().lowColumn());
    const int reachHi = std::min(s.jHi, spans.root().highColumn());
    int bLeft = -1;
    for (int j = cc - 1; j >= reachLo; --j)
        if (profile[j] > E) {
            bLeft = j;
            break;
        }
    int aRight = INT_MAX;
    for (int j = cc + 1; j <= reachHi; ++j)
        if (profile[j] > E) {
            aRight = j;
            break;
        }
    if (ties) {
        // A holder cell level with the centre decides the holder bit: scan all of it.
        bLeft = reachLo <= cc - 1 ? cc - 1 : -1;
        aRight = reachHi >= cc + 1 ? cc + 1 : INT_MAX;
    }
    const int half = spans.halfRows();
    const std::size_t spanBytes = std::size_t(half) * sizeof(int);
    std::memcpy(work.leftStart.data(), whole.leftStart.data(), spanBytes);
    std::memcpy(work.leftEnd.data(), whole.leftEnd.data(), spanBytes);
    std::memcpy(work.rightStart.data(), whole.rightStart.data(), spanBytes);
    std::memcpy(work.rightEnd.data(), whole.rightEnd.data(), spanBytes);
    if (bLeft >= 0)
        spans.root().queryLeft(profile, E, reachLo, bLeft, tracking, work);
    else
        for (int I = 0; I < half; ++I)
            work.leftStart[std::size_t(I)] = INT_MAX;
    if (aRight != INT_MAX)
        spans.root().queryRight(profile, E, aRight, reachHi, tracking, work);
    else
        for (int I = 0; I < half; ++I)
            work.rightStart[std::size_t(I)] = INT_MAX;
}

// Without settling: each half row's best over its narrowed spans raises the two target rows
// it lands in.
inline void DropCutterPass::raisePrunedRow(int k, double E, const double* profile, const CutterSpanWork& work,
                                           ColumnScratch& out) const
{
    const int cr = facts->cr;
    const int cc = facts->cc;
    for (int I = 0, half = cutter->spanTables().halfRows(); I < half; ++I) {
        const int d = cr - I;
        const int rUp = k - ro + d;
        const int rDown = k - ro - d;
        if ((rUp < 0 || rUp >= targetRows) && (rDown < 0 || rDown >= targetRows))
            continue;
        const double* g = cutter->row(I);
        if (g[cc] == NO_VALUE)
            continue;
        double L = E + g[cc];
        bool h = tracking && cutter->isHolderCell(I, cc);
        auto scan = [&](int from, int to) {
            if (!tracking) {
                for (int j = from; j <= to; ++j)
                    L = std::max(L, profile[j] + g[j]);
                return;
            }
            for (int j = from; j <= to; ++j) {
                const double v = profile[j] + g[j];
                if (v > L) {
                    L = v;
                    h = cutter->isHolderCell(I, j);
                } else if (v == L && cutter->isHolderCell(I, j)) {
                    h = true;
                }
            }
        };
        scan(work.leftStart[std::size_t(I)], work.leftEnd[std::size_t(I)]);
        scan(work.rightStart[std::size_t(I)], work.rightEnd[std::size_t(I)]);
        out.minOut = std::min(out.minOut, L);
        out.maxOut = std::max(out.maxOut, L);
        out.raise(rUp, L, h);
        if (d != 0)
            out.raise(rDown, L, h);
    }
}

// Pass one while settling, for a prunable cutter: each half row's best on each side of the
// centre, narrowed by `w`, into the slots of the two target rows it lands in. Target row
// k - ro + cr - n has slot topSlot - n, so the upper rows' slots step down the ring and the
// lower rows' (n = rows - 1 - I) step up. `inside` (a std::bool_constant): all of those target
// rows lie in the grid.
template <class Inside>
inline void DropCutterPass::noteRowBests(int k, double E, const double* profile, const CutterSpanWork& w, int topSlot,
                                         ColumnScratch& out, Inside inside) const
{
    const int rows = facts->rows;
    const int cr = facts->cr;
    const int cc = facts->cc;
    const std::size_t slotWidth = std::size_t(out.slotWidth);
    double* const ring = out.rowBest.data();
    double* const ringEnd = ring + std::size_t(out.ringRows) * slotWidth;
    double* up = ring + std::size_t(topSlot) * slotWidth;
    // The lowest row, k - ro - cr, lies rows - 1 slots below the top one.
    const int downSlot = topSlot - (rows - 1);
    double* down = ring + std::size_t(downSlot < 0 ? downSlot + out.ringRows : downSlot) * slotWidth;
    double lo = out.minOut, hi = out.maxOut;
    for (int I = 0, half = cutter->spanTables().halfRows(); I < half; ++I) {
        const double* g = cutter->row(I);
        const int d = cr - I;
        const bool upIn = inside || unsigned(k - ro + d) < unsigned(targetRows);
        const bool downIn = d != 0 && (inside || unsigned(k - ro - d) < unsigned(targetRows));
        if ((upIn || downIn) && g[cc] != NO_VALUE) {
            double left = E + g[cc];
            double right = left;
            for (int j = w.leftStart[std::size_t(I)], e = w.leftEnd[std::size_t(I)]; j <= e; ++j)
                left = std::max(left, profile[j] + g[j]);
            for (int j = w.rightStart[std::size_t(I)], e = w.rightEnd[std::size_t(I)]; j <= e; ++j)
                right = std::max(right, profile[j] + g[j]);
            const double L = std::max(left, right);
            lo = std::min(lo, L);
            hi = std::max(hi, L);
            if (upIn) {
                up[2 * I] = left;
                up[2 * I + 1] = right;
            }
            if (downIn) {
                down[2 * (rows - 1 - I)] = left;
                down[2 * (rows - 1 - I) + 1] = right;
            }
        }
        up = up == ring ? ringEnd - slotWidth : up - slotWidth;
        down = down + slotWidth == ringEnd ? ring : down + slotWidth;
    }
    out.minOut = lo;
    out.maxOut = hi;
}

// CAD row k puts cutter row I over target row k - ro + cr - I; with the cutter's last row the
// target row has all its CAD rows.
inline void DropCutterPass::settleFinished(int c, int k, int topSlot, ColumnScratch& out) const
{
    const int r = k - ro + facts->cr - (facts->rows - 1);
    if (settling && r >= 0 && r < targetRows) {
        const int slot = topSlot - (facts->rows - 1);
        settleRow(c, r, out.slotBests(slot < 0 ? slot + out.ringRows : slot), out);
    }
}

// The last CAD row finishes every target row that is still open. Their cutter rows past it
// gave them nothing: those entries still hold what the slot's previous row got.
inline void DropCutterPass::finishOpenRows(int c, ColumnScratch& out) const
{
    const int cr = facts->cr;
    const int rows = facts->rows;
    for (int r = std::max(cadRows - ro + cr - rows + 1, 0); r <= std::min(targetRows - 1, cadRows - 1 - ro + cr); ++r) {
        double* bests = out.slotBests(r % out.ringRows);
        for (int n = std::max(cadRows - (r + ro - cr), 0); n < rows; ++n)
            bests[2 * n] = bests[2 * n + 1] = -std::numeric_limits<double>::infinity();
        settleRow(c, r, bests, out);
    }
}

// Target row r of CAD column c, whose CAD rows are all done: its plain height from the row
// bests, settled where a lowered cutter cell decided it. A node is settled by one call with its
// loops inlined: through a pointer each row side would cost a call.
inline void DropCutterPass::settleRow(int c, int r, const double* bests, ColumnScratch& out) const
{
#if defined(KELVORA_AVX2_MASKS)
    if (avx2Loops) {
        if (facts->gapless && !staleQuarters)
            settleRowAvx2<false, false>(c, r, bests, out);
        else if (facts->gapless)
            settleRowAvx2<false, true>(c, r, bests, out);
        else if (!staleQuarters)
            settleRowAvx2<true, false>(c, r, bests, out);
        else
            settleRowAvx2<true, true>(c, r, bests, out);
        return;
    }
#endif
    settleRowWith<BaseLoops>(c, r, bests, out);
}

#if defined(KELVORA_AVX2_MASKS)
template <bool Gaps, bool Stale>
void DropCutterPass::settleRowAvx2(int c, int r, const double* bests, ColumnScratch& out) const
{
    settleRowWith<Avx2Loops<Gaps, Stale>>(c, r, bests, out);
}
#endif

template <class Loops>
inline void DropCutterPass::settleRowWith(int c, int r, const double* bests, ColumnScratch& out) const
{
    const CutterFacts& f = *facts;
    int bestEntry = 0;
    const double plain = Loops::bestOf(bests, 2 * f.rows, bestEntry);
    const int bestRow = bestEntry / 2;
    double& node = out.values[std::size_t(r)];
    node = std::max(node, plain);
    const NodeRows n = nodeRows(c, r);
    const int bestColumn = columnAtPlain<Loops>(n, out.rowRuns.data(), bestRow, plain, bests);
    // Only where the cell minimum decided the node does the plain bound lie far above the
    // exact height.
    if (bestColumn >= 0 && cutter->isLoweredCell(bestRow, bestColumn)) {
        const std::ptrdiff_t at = n.cellOf(bestRow, cadColumns) + bestColumn;
        const std::size_t cutterAt = std::size_t(bestRow) * cutterColumns + std::size_t(bestColumn);
        double settled = settledPair(cadQuarters + 4 * at, cutterQuarters.data() + 4 * cutterAt, cadCells[at], plain);
        settled = settleOtherPairs<Loops>(n, out.rowRuns.data(), bests, settled);
        node = settled;
        out.minOut = std::min(out.minOut, settled);
    }
}

inline void DropCutterPass::keepRowRuns(int c, ColumnScratch& out) const
{
    const ColumnSpan s = spanOf(c);
    out.rowRuns.resize(std::size_t(facts->rows));
    for (int I = 0; I < facts->rows; ++I) {
        const int j0 = std::max(s.jLo, facts->leftEdge[std::size_t(I)]);
        const int j1 = std::min(s.jHi, facts->rightEdge[std::size_t(I)]);
        // A row with no cell over the grid (j0 > j1) gets an empty side either way.
        out.rowRuns[std::size_t(I)] = {j0, j1, std::min(std::max(facts->cc + 1, j0), j1 + 1)};
    }
}

inline DropCutterPass::NodeRows DropCutterPass::nodeRows(int c, int r) const
{
    const int k0 = r + ro - facts->cr;
    return {std::ptrdiff_t(k0) * cadColumns + (c - facts->cc), std::max(0, -k0),
            std::min(facts->rows, cadRows - k0) - 1};
}

// settleRun over the columns [from, to] of cutter row I, which lies over the grid.
template <class Loops>
inline void DropCutterPass::settleColumns(const NodeRows& n, int I, int from, int to, typename Loops::Best& best) const
{
    const std::ptrdiff_t at = n.cellOf(I, cadColumns) + from;
    const std::size_t cutterAt = std::size_t(I) * cutterColumns + std::size_t(from);
    Loops::settleRun(cadCells + at, cutterCells + cutterAt, cadQuarters + 4 * at, cutterQuarters.data() + 4 * cutterAt,
                     to - from + 1, best);
}

// The column of the best row's first pair at the plain height, which gave the node its height
// (-1 when there is none).
template <class Loops>
inline int DropCutterPass::columnAtPlain(const NodeRows& n, const RowRun* runs, int bestRow, double plain,
                                         const double* bests) const
{
    const RowRun& run = runs[bestRow];
    if (!(plain > -DBL_MAX / 2) || bestRow < n.iLo || bestRow > n.iHi || run.j0 > run.j1)
        return -1;
    const double* profile = cadCells + n.cellOf(bestRow, cadColumns);
    const double* g = cutterCells + std::size_t(bestRow) * cutterColumns;
    // It lies on the left side only if that side's best holds it (a row scanned without
    // narrowing has its best on both sides).
    const double justBelow = nextBelow(plain);
    auto firstAtPlain = [&](int from, int to) {
        for (; from <= to; from += 64)
            if (const std::uint64_t hit =
                    Loops::sumsAbove(profile + from, g + from, std::min(64, to - from + 1), justBelow))
                return from + std::countr_zero(hit);
        return -1;
    };
    int bestColumn = -1;
    if (bests[2 * bestRow] == plain)
        bestColumn = firstAtPlain(run.j0, run.split - 1);
    if (bestColumn < 0)
        bestColumn = firstAtPlain(run.split, run.j1);
    return bestColumn;
}

// Every other pair whose plain bound beats the level of Loops::Best, from `settled` on: the
// sides of rows whose best does, then in them the groups of columns in which some pair does.
template <class Loops>
inline double DropCutterPass::settleOtherPairs(const NodeRows& n, const RowRun* runs, const double* bests,
                                               double settled) const
{
    typename Loops::Best best(settled);
    for (int I0 = n.iLo / 64 * 64; I0 <= n.iHi; I0 += 64) {
        std::uint64_t rows = Loops::rowsAbove(bests + 2 * I0, std::min(64, facts->rows - I0), best.level());
        // Only the rows over the grid.
        if (n.iLo > I0)
            rows &= ~std::uint64_t(0) << (n.iLo - I0);
        if (n.iHi - I0 < 63)
            rows &= ~(~std::uint64_t(0) << (n.iHi - I0 + 1));
        for (; rows != 0; rows &= rows - 1) {
            const int I = I0 + std::countr_zero(rows);
            const RowRun& run = runs[I];
            // The sides that beat it, as one run where both do: a pair at or below the height
            // reached cannot raise it, so the order of the pairs does not matter. Chosen without
            // a branch per case, as the cases vary from row to row.
            const int from = bests[2 * I] > best.level() ? run.j0 : run.split;
            const int to = bests[2 * I + 1] > best.level() ? run.j1 : run.split - 1;
            if (from <= to)
                settleColumns<Loops>(n, I, from, to, best);
        }
    }
    return std::max(settled, best.height());
}

} // namespace

GridResult InterZGrid::computeFromCad(IProgress* progress, const DoubleArray2D& cad, double& minOut, double& maxOut,
                                      int progressStart, int progressEnd)
{
    const int co = m_settings->interColumnOffset;
    const int cadRows = cad.getNumRows();
    const int c0 = std::max(m_firstColumn, 0);
    const int c1 = std::min(m_lastColumn, cad.getNumColumns() - 1);
    if (c1 < c0 || cadRows == 0) {
        if (progress && !progress->setPercentage(progressEnd)) {
            clear();
            return GridResult::Cancelled;
        }
        return GridResult::Done;
    }
    // Whole bytes of the holder mask per group: target column t = c - co, groups at t % 8 == 0.
    const int tFirst = c0 - co;
    const int groupBase = tFirst >= 0 ? tFirst / 8 * 8 : -((-tFirst + 7) / 8) * 8;
    const int groups = (c1 - co - groupBase) / 8 + 1;

    const CutterZGrid* cutter = m_singleCell ? nullptr : m_cutter;
    const bool tracking = m_holderTracking && cutter && cutter->hasHolderCells();
    std::unique_ptr<CutterFacts> facts;
    if (cutter)
        facts = std::make_unique<CutterFacts>(*cutter);
    const DropCutterPass pass(cad, cutter, facts.get(), m_settings->interRowOffset, m_rows, tracking, m_threads);

    // Contiguous runs of at most four groups per chunk, a few chunks per thread: neighbouring
    // threads meet at few column boundaries.
    const int chunkGroups = std::clamp(groups / (8 * m_threads), 1, 4);
    struct Bounds {
        double minOut = DBL_MAX;
        double maxOut = -DBL_MAX;
    };
    std::vector<Bounds> chunkBounds(static_cast<std::size_t>((groups + chunkGroups - 1) / chunkGroups));

    ChunkProgress report;
    if (progress)
        report = [&](int done) {
            const double p = progressStart + double(done) * (progressEnd - progressStart) / groups;
            return progress->setPercentage(int(std::floor(p)));
        };
    try {
        forEachChunk(
            groups, chunkGroups, m_threads,
            [&](int first, int last) {
                const int cBegin = std::max(c0, groupBase + first * 8 + co);
                const int cEnd = std::min(c1, groupBase + last * 8 + 7 + co);
                const std::vector<ColumnScratch> columns = pass.columns(cBegin, cEnd, co, m_columns);
                Bounds bounds;
                for (int c = cBegin; c <= cEnd; ++c) {
                    const int t = c - co;
                    if (t < 0 || t >= m_columns)
                        continue;
                    const ColumnScratch& column = columns[std::size_t(c - cBegin)];
                    for (int r = 0; r < m_rows; ++r)
                        raiseCell(r, t, column.values[std::size_t(r)], tracking && column.holder[std::size_t(r)]);
                    bounds.minOut = std::min(bounds.minOut, column.minOut);
                    bounds.maxOut = std::max(bounds.maxOut, column.maxOut);
                }
                chunkBounds[std::size_t(first / chunkGroups)] = bounds;
            },
            report);
    } catch (const ProcessException&) {
        clear();
        return GridResult::Cancelled;
    }
    for (const Bounds& b : chunkBounds) {
        minOut = std::min(minOut, b.minOut);
        maxOut = std::max(maxOut, b.maxOut);
    }
    if (m_holderTracking)
        m_hasHolderContact = m_holderMask.any();
    return GridResult::Done;
}

} // namespace kelvora
