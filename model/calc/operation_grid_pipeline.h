#pragma once
// The calculation side of a 3D operation, apart from the document: it owns the working state of
// one calculation (start flags, grid frame, machining window, progress window, tab phase, helix
// pass grids) and runs the grid pipelines on it (rectangular grid; rotary rows; polar rows; the
// support-tab phases and helix passes), then builds the strategy's inputs from it and hands them
// over. The operation's calculation members forward here; its grid hooks stay virtual on the
// operation so that the bitmap operation can replace them, and the driver below calls them
// through the operation.

#include "model/calc/operation_calc_state.h"

#include <cstddef>

namespace kelvora {

class IProgress;
class Operation;
struct Facet;

namespace toolpath {
class TypeRoot;
} // namespace toolpath

class OperationGridPipeline {
public:
    // operation owns the pipeline and outlives it.
    explicit OperationGridPipeline(Operation& operation) : m_op(operation) {}
    OperationGridPipeline(const OperationGridPipeline&) = delete;
    OperationGridPipeline& operator=(const OperationGridPipeline&) = delete;

    OperationCalcState& state() { return m_state; }
    const OperationCalcState& state() const { return m_state; }
    const GridFrame& frame() const { return m_state.frame; }

    // Clears what one run leaves behind before the next starts: the tab phase, the Z range
    // found, the helix pass flags, the row ranges and the phase times. The start flags and the
    // frame are the operation's to set.
    void beginRun();
    // The run's switches taken from the operation's settings, then beginRun and the grid frame.
    void takeStartFlags(bool zGridOnly);
    // The shares of the run's phases; the progress window starts again at 0.
    void setProgressShares(const ProgressShareInputs& in);
    // The same from the operation's settings and the start flags.
    void setProgressShares(bool zGridOnly);
    // The progress window moves on by share percent.
    void advanceProgress(int share);
    void rememberZRange(double lo, double hi);
    void setPhase(int phase) { m_state.phase = phase; }

    InterZGrid* helixStartInterGrid() const { return m_state.helixStart.inter.get(); }
    InterZGrid* helixEndInterGrid() const { return m_state.helixEnd.inter.get(); }
    bool helixPassesRunning() const { return m_state.helixPassesRunning; }
    // Drops the helix pass grids and the per-triangle row records once the toolpath stands.
    void clearPassData();

    // The grid pipelines (the operation's default bodies): each answers 0 or the calculation's
    // result code. calculateGrids drives the phases through the operation's virtual hooks.
    int calculateGrids(IProgress* progress, bool zGridOnly);
    int prepareGrids(bool zGridOnly);
    int prepareRotaryGrids(bool zGridOnly);
    int prepareRoundGrids(bool zGridOnly);
    int fillAuxiliaryGrids(IProgress* progress, double factor);
    int fillInterGrid(IProgress* progress, double factor);
    int fillRotaryGrids(IProgress* progress, bool zGridOnly, double factor);

    void computeMachiningWindow();
    // The triangle supply of the grid fills: false skips the triangle. skipTo receives the
    // index to continue from minus one.
    bool acceptGridTriangle(int index, Facet& triangle, int& skipTo);
    // The grid settings of this run's fills (row grids without area margins, the inter grid
    // node for node over the operation grid).
    void fillGridSettings();
    // The frame of a row run: the grid frame taken again, the machining window, the grid origin
    // and the grid settings.
    void placeRowFrame();
    // Sizes the row grids (and the operation grid; with full the inter grid) for a row run.
    void prepareRowGrids(bool full);
    // The drop-cutter over one row grid into the row inter grid: 0, or the calculation's code.
    int dropCutterOverRow(const OperationZGrid& rowGrid, int middle);
    // Cells of the operation grid whose node lies outside the block (grown by half a cell) drop
    // to the lowest machining level.
    void lowerCellsOutsideBlock();

    // Builds the strategy's inputs from this state and the operation's settings and grids, and
    // gives them to the strategy (through the strategy library's supplier): 0, or the
    // calculation's result code.
    int handOverInputs(toolpath::TypeRoot& root) const;

private:
    void sizeOperationGridForTriangles();
    void finishInterGrid(InterZGrid& inter);
    int finalStep(IProgress* progress);
    // The intermediate grid's skip masks over the filled grids, in the freeform share of the
    // progress: 0, or 1 when cancelled.
    int buildGridSkipMasks(IProgress* progress);
    void recomputeTiltedZRange();
    bool acceptRowTriangle(int index, Facet& triangle);
    int fillRows(IProgress* progress, bool zGridOnly, int from, int to);
    int fillHelixPasses(IProgress* progress, bool zGridOnly, int from, int to);
    void notePassFrame(HelixGrids& pass) const;
    int fillRoundRows(IProgress* progress, bool zGridOnly, double factor);
    void lowerRowCellsOutsideBlock(int row, OperationZGrid& rowGrid);
    int ringMargin() const;
    double helixAdvancePerTurn() const;

    Operation& m_op;
    OperationCalcState m_state;
};

} // namespace kelvora
