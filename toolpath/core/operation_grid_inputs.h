#pragma once
// The strategy inputs of a 3D operation whose calculation has just filled its grids: the part
// of the intermediate grid over the operation's area (square strategies) or the polar grid
// (round strategies), and the operation's settings for tracing it. The calculation builds them
// and hands them to the strategy object, which keeps them for as long as it traces.

#include "toolpath/core/grid_strategy_inputs.h"

#include "grid/bit_array.h"
#include "grid/number_arrays.h"

#include <array>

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

} // namespace kelvora::toolpath
