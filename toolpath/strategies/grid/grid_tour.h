#pragma once
// A tour traced from one pattern tour over the strategy's Z-grid: every segment of every pattern
// line is walked cell by cell, the tool height taken from the grid and held to the layer's band,
// and a new chain starts wherever the path leaves the layer (above its upper Z), is excluded by
// the strategy, or comes back down from above the strategy's top. It also joins chains that
// meet and removes degenerate ones.

#include "toolpath/strategies/tc_tour.h"

#include <cstdint>
#include <vector>

namespace kelvora {
class CalcProgressor;
} // namespace kelvora

namespace kelvora::toolpath {

class TCChainGridSrc;
class TCLayerGridSrc;
class ToolpathStrategyPatternLine;
class ToolpathStrategyPatternPoint;
class ToolpathStrategyPatternTour;
class TypeBaseWithGridSrc;
struct TiltBand;

class TCTourGridSrc : public TCTour {
public:
    // inLevel: the tour sits below a level node, so its layer is its grandparent.
    TCTourGridSrc(TypeBaseWithGridSrc* strategy, bool inLevel);

    // Cuts away the runs in the air above the stock of a full turn, then finishes every chain.
    void finishTour() override;
    TCLayer* layer() const override;
    TCLayerGridSrc* gridLayer() const;

    // 0 when some movement was emitted, 3 when the whole pattern tour gave none. Cell stepping
    // walks from cell to cell; otherwise slanted segments are traced at their exact position.
    int tracePattern(const ToolpathStrategyPatternTour& pattern, bool cellStepping);
    // Round grids: steps by the signs of the segment, Z from the cell values.
    int tracePatternRound(const ToolpathStrategyPatternTour& pattern);

    void cleanChains();
    void updateBoundsAndClean();
    void joinChainsEitherWay();
    void joinConsecutiveChains();
    void joinTouchingAndClean();
    // Keeps each chain to the tilt band; a chain split there leaves its pieces in order in place.
    void applyChainFilter(const TiltBand& band);
    // A full turn about a rotary axis passes round the stock: runs of more than a few movements
    // above the material top (and any reaching a chain's end) are left out, keeping the
    // movements where the path leaves and re-enters the stock.
    void cutAirRuns();

private:
    // A cell of a traced segment, with its exact grid position when traced slanted.
    struct Cell {
        int row = 0;
        int column = 0;
        double x = 0.0;
        double y = 0.0;
        bool exact = false;
    };

    int trace(const ToolpathStrategyPatternTour& pattern, bool cellStepping, bool round);
    int traceSegment(const ToolpathStrategyPatternLine& line, const ToolpathStrategyPatternPoint& a,
                     const ToolpathStrategyPatternPoint& b, bool cellStepping, bool round);
    void visitCell(const ToolpathStrategyPatternLine& line, const Cell& cell, bool firstOrLast, std::int32_t baseFlags,
                   bool round);
    // The power byte (0 to 255) a laser burns cell (row, column) at; 0 without a value grid.
    int powerByteAt(int row, int column) const;
    // Adds the cells strictly between two cells of one row or column where a run of one power
    // ends.
    void addPowerChanges(int fromRow, int fromColumn, int toRow, int toColumn);
    void holdPending(const Cell& cell, double z, bool aboveTop, bool round);
    void emitCell(const Cell& cell, std::int32_t flags, double z);
    void finishTracedChain();
    void smoothOffsetChain(TCChainGridSrc& chain, bool valleys);

    TypeBaseWithGridSrc* m_grid;
    CalcProgressor* m_progress = nullptr;
    bool m_inLevel = false;
    // tracing state, reset per pattern tour and per line
    TCChainGridSrc* m_current = nullptr;
    const TCLayer* m_traceLayer = nullptr;
    Cell m_pending;
    double m_pendingZ = 0.0;
    bool m_pendingAboveTop = false;
    bool m_startNewChain = true;
    bool m_havePending = false;
    bool m_previousAboveUpper = true;
    bool m_previousAboveTop = false;
    bool m_havePreviousCell = false;
    bool m_emittedAny = false;
    bool m_emittedInPattern = false;
    long long m_emitCount = 0;
    // the cells of the segment being traced, kept from segment to segment of one pattern tour
    std::vector<Cell> m_cells;
};

} // namespace kelvora::toolpath
