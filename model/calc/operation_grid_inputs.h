#pragma once
// Builds the grid strategies' inputs of a 3D operation whose calculation has just filled its
// grids (see toolpath/core/operation_grid_inputs.h).

#include "toolpath/core/operation_grid_inputs.h"

#include <memory>

namespace kelvora {

class Operation;
struct OperationCalcState;

// From the operation's settings and grids and the working state of the calculation that has just
// filled them (its frame, start flags and helix passes). Null when the operation has no filled
// grid over its area, and for rotary parts, a tilted tool and an inverse-milled grid turned by
// the parallel angle, whose grids are laid out differently. A grid turned by the parallel angle
// is handed over whole, its nodes outside the area skipped.
std::shared_ptr<const toolpath::OperationGridInputs> gridInputsFromOperation(const Operation& operation,
                                                                             const OperationCalcState& state);

} // namespace kelvora
