#pragma once
// The drop-cutter of a CAD grid into the intermediate grid's columns, with the settling of the
// nodes a lowered cutter cell decided. The first pass is in drop_cutter_pass.cpp, the settling
// and its plain and AVX2 loops in drop_cutter_settle.cpp.

#include "grid/column_scratch.h"
#include "grid/cutter_facts.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
// The settling's loops have a form for processors with AVX2 beside the plain one (the build
// itself targets plain x86-64), picked when the pass is set up.
#define KELVORA_AVX2_MASKS 1
#endif

namespace kelvora {

class CutterZGrid;
class DoubleArray2D;
struct CutterSpanWork;

// The drop-cutter of one CAD grid into its target column rows: what every column reads, shared
// read-only between the threads. Each step builds one target column in its ColumnScratch. The
// steps are defined inline in the file that calls them, so that the compiler folds them into the
// column loop: called apart, the settling's row spans and pairs would add a call each to its
// hottest part. A node's settling is one call into drop_cutter_settle.cpp, in the form the
// processor runs.
struct DropCutterPass {
    const DoubleArray2D& cad;
    const CutterZGrid* cutter;  // null: a single-cell cutter
    const CutterFacts* facts;   // set with a cutter
    int ro = 0;                 // CAD row k lies over target row k - ro
    int cadRows = 0;
    int cadColumns = 0;
    int targetRows = 0;
    bool tracking = false;
    // Settling (see drop_cutter_settle.cpp), with the CAD grid's and the cutter's quarter cells.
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
                   int rowOffset, int rows, bool holderTracking, int threads);

    // CAD columns [cBegin, cEnd] into their target columns t = c - co, those of t in
    // [0, targetColumns) computed.
    std::vector<ColumnScratch> columns(int cBegin, int cEnd, int co, int targetColumns) const;
    // CAD rows [kBegin, kEnd) of CAD column c into its target column.
    [[gnu::always_inline]] inline void column(int c, int kBegin, int kEnd, ColumnScratch& out,
                                              CutterSpanWork& work, CutterSpanWork& whole) const;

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

    // Defined in drop_cutter_pass.cpp and folded into columns() (see column): members of a type
    // that other files see, the larger steps would otherwise stay calls of their own.
    [[gnu::always_inline]] inline void copyColumn(int c, int kBegin, int kEnd, ColumnScratch& out) const;
    [[gnu::always_inline]] inline void keepRowRuns(int c, ColumnScratch& out) const;
    [[gnu::always_inline]] inline void wholeSpans(const ColumnSpan& s, CutterSpanWork& whole) const;
    // The ring slot of target row k - ro + cr.
    [[gnu::always_inline]] inline int topSlotOf(int k, const ColumnScratch& out) const;
    // CAD row k, whose target row k - ro + cr has ring slot topSlot (while settling).
    [[gnu::always_inline]] inline void unprunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out) const;
    [[gnu::always_inline]] inline void prunedRow(const ColumnSpan& s, int k, int topSlot, ColumnScratch& out,
                                                 CutterSpanWork& work, const CutterSpanWork& whole) const;
    [[gnu::always_inline]] inline void narrowSpans(const ColumnSpan& s, double E, const double* profile,
                                                   CutterSpanWork& work, const CutterSpanWork& whole) const;
    [[gnu::always_inline]] inline void raisePrunedRow(int k, double E, const double* profile,
                                                      const CutterSpanWork& work, ColumnScratch& out) const;
    template <class Inside>
    [[gnu::always_inline]] inline void noteRowBests(int k, double E, const double* profile, const CutterSpanWork& w,
                                                    int topSlot, ColumnScratch& out, Inside inside) const;
    [[gnu::always_inline]] inline void settleFinished(int c, int k, int topSlot, ColumnScratch& out) const;
    [[gnu::always_inline]] inline void finishOpenRows(int c, ColumnScratch& out) const;
    [[gnu::always_inline]] inline void settleRow(int c, int r, const double* bests, ColumnScratch& out) const;

    // Defined in drop_cutter_settle.cpp: settleRow's node in the plain form and in the AVX2 one.
    void settleRowBase(int c, int r, const double* bests, ColumnScratch& out) const;
    template <class Loops>
    inline void settleRowWith(int c, int r, const double* bests, ColumnScratch& out) const;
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
    inline NodeRows nodeRows(int c, int r) const;
    template <class Loops>
    inline void settleColumns(const NodeRows& n, int I, int from, int to, typename Loops::Best& best) const;
    template <class Loops>
    inline int columnAtPlain(const NodeRows& n, const RowRun* runs, int bestRow, double plain,
                             const double* bests) const;
    template <class Loops>
    inline double settleOtherPairs(const NodeRows& n, const RowRun* runs, const double* bests,
                                   double settled) const;
};

} // namespace kelvora
