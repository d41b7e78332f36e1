#pragma once
// The helix of a continuous rotation handed to the square-grid strategies: the X advance of
// every angle step of the main grid, and the start and end rings read from the operation's two
// helix pass grids.

namespace kelvora {

struct OperationCalcState;

namespace toolpath {
struct OperationGridInputs;
} // namespace toolpath

// After the rotary area grid is in `in`, from the calculation's row helper and helix pass grids;
// false when the calculation holds no usable helix grids.
bool addHelixInputs(const OperationCalcState& state, toolpath::OperationGridInputs& in);

} // namespace kelvora
