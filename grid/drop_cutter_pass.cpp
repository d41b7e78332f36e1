// The drop-cutter step works per CAD cell (k, c): with E = cad(k, c), each cutter row I gives
// the best height max_J cad(k, c - cc + J) + cutter(I, J), which lands in the target rows that
// put row I over CAD row k (two rows at once for a cutter symmetric about its centre row).
// Pruning, used only when every cutter row is symmetric, has its highest value in the centre
// column and holds one unbroken run of values:
// - a side of the centre whose CAD cells within reach are all <= E cannot beat the centre;
// - on the other side, the cells between the centre and the first higher CAD cell cannot
//   either, and the row-range tree drops columns bounded by a kept column or the centre.
// With holder tracking a tie decides the holder bit, so only strictly lower columns are
// dropped. InterZGrid::computeFromCad splits the columns over threads in runs of whole groups of
// eight target columns, so that no two threads share a byte of the holder mask; each thread
// builds a target column in its own buffer and stores it once.

#include "grid/drop_cutter_pass.h"

#include "foundation/platform/cpu_features.h"
#include "grid/cad_zgrid.h"
#include "grid/cutter_zgrid.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <type_traits>

namespace kelvora {

namespace {

// CAD rows taken by the settled drop's first pass before it settles the target rows they finish.
constexpr int kSettleBatch = 8;

} // namespace

DropCutterPass::DropCutterPass(const DoubleArray2D& cadGrid, const CutterZGrid* cutterGrid,
                               const CutterFacts* cutterFacts, int rowOffset, int rows, bool holderTracking,
                               int threads)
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

inline void DropCutterPass::prunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out,
                                      CutterSpanWork& work, const CutterSpanWork& whole) const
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
    settleRowBase(c, r, bests, out);
}

} // namespace kelvora
