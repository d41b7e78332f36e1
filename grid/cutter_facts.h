#pragma once
// The shape of a cutter grid as the drop-cutter pass reads it (pruning, gaps, holder ties), worked
// out once per drop.

#include <vector>

namespace kelvora {

class CutterZGrid;

// Read-only facts about the cutter grid that the drop-cutter loop shares between threads.
struct CutterFacts {
    int rows = 0, columns = 0, cr = 0, cc = 0;
    bool prunable = false;
    // Every row's values are one run through the centre column, without NO_VALUE.
    bool gapless = false;
    // Some holder cell could tie the centre of its row over lower CAD cells.
    bool holderMayTieCentre = false;
    std::vector<int> leftEdge, rightEdge; // per cutter row, the run of values

    explicit CutterFacts(const CutterZGrid& g);
};

} // namespace kelvora
