#pragma once
// The strategy inputs of a 3D operation whose calculation has just filled its grids: the part
// of the intermediate grid over the operation's area (square strategies) or the polar grid
// (round strategies), and the operation's settings for tracing it.

#include "toolpath/strategies/grid3d/grid_strategy_inputs.h"

#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <array>
#include <memory>

namespace kelvora {
struct OperationCalcState;
}

namespace kelvora::toolpath {

// The inputs with the grid they point at.
struct OperationGridInputs : GridStrategyInputs {
    DoubleArray2D areaGrid;
    BitBooleanArray2D roundSkip; // polar cells outside each angle's rings
    BitBooleanArray2D outsideArea; // turned-grid nodes that lie outside the area
    std::array<BitBooleanArray2D, 2> gridSkips; // the intermediate grid's masks over the area grid
    std::array<BitBooleanArray2D, 2> withOwnSkips; // the masks joined with the operation's own skips
    DoubleArray2D helixStartRing; // a helix's rings, every row the ring's heights
    DoubleArray2D helixEndRing;
};

// From the operation's settings and grids and the working state of the calculation that has just
// filled them (its frame, start flags and helix passes). Null when the operation has no filled
// grid over its area, and for rotary parts, a tilted tool and an inverse-milled grid turned by
// the parallel angle, whose grids are laid out differently. A grid turned by the parallel angle
// is handed over whole, its nodes outside the area skipped.
std::shared_ptr<const OperationGridInputs> gridInputsFromOperation(const Operation& operation,
                                                                   const OperationCalcState& state);

} // namespace kelvora::toolpath
