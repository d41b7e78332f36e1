#pragma once
// The calculation side of a 3D operation, apart from the document: it owns the working state of
// one calculation (start flags, grid frame, machining window, progress window, tab phase, helix
// pass grids) and hands that state to the strategy with the operation. The operation forwards
// its calculation members here; the Z-grid classes fill, the strategy traces.

#include "model/calc/operation_calc_state.h"

namespace kelvora {

class OperationBase;

namespace toolpath {
class TypeRoot;
}

class OperationGridPipeline {
public:
    OperationCalcState& state() { return m_state; }
    const OperationCalcState& state() const { return m_state; }
    const GridFrame& frame() const { return m_state.frame; }

    // Clears what one run leaves behind before the next starts: the tab phase, the Z range
    // found, the helix pass flags, the row ranges and the phase times. The start flags and the
    // frame are the operation's to set.
    void beginRun();
    // The shares of the run's phases; the progress window starts again at 0.
    void setProgressShares(const ProgressShareInputs& in);
    // The progress window moves on by share percent.
    void advanceProgress(int share);
    void rememberZRange(double lo, double hi);
    void setPhase(int phase) { m_state.phase = phase; }

    InterZGrid* helixStartInterGrid() const { return m_state.helixStart.inter.get(); }
    InterZGrid* helixEndInterGrid() const { return m_state.helixEnd.inter.get(); }
    bool helixPassesRunning() const { return m_state.helixPassesRunning; }
    // Drops the helix pass grids and the per-triangle row records once the toolpath stands.
    void clearPassData();

    // Gives the strategy its inputs from this state and the operation's settings (through the
    // strategy library's supplier): 0, or the calculation's result code.
    int handOverInputs(OperationBase& operation, toolpath::TypeRoot& root) const;

private:
    OperationCalcState m_state;
};

} // namespace kelvora
