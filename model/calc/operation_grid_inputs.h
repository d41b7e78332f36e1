#pragma once
// Builds the grid strategies' inputs of a 3D operation whose calculation has just filled its
// grids (see toolpath/core/operation_grid_inputs.h).

#include "toolpath/core/operation_grid_inputs.h"

#include <memory>

namespace kelvora {

class InterZGrid;
class Operation;
struct OperationCalcState;

// The nodes of the operation grid, from (i0, j0) to (i1, j1), that a square grid's strategies
// trace over the area box (with the edge correction, the outermost nodes beyond its edges).
struct AreaNodeRange {
    int i0 = 0;
    int i1 = -1;
    int j0 = 0;
    int j1 = -1;
};

// False when the area holds too few nodes to trace.
bool areaNodeRange(const Operation& operation, const OperationCalcState& state, const InterZGrid& inter,
                   AreaNodeRange& range);

// From the operation's settings and grids and the working state of the calculation that has just
// filled them (its frame, start flags and helix passes). Null when the operation has no filled
// grid over its area, for a rotary part without an angle step and for an inverse-milled grid
// turned by the parallel angle, whose grid is laid out differently. A grid turned by the
// parallel angle is handed over whole, its nodes outside the area skipped.
std::shared_ptr<const toolpath::OperationGridInputs> gridInputsFromOperation(const Operation& operation,
                                                                             const OperationCalcState& state);

} // namespace kelvora
