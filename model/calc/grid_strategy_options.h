#pragma once
// The 3D grid strategies' options that the operation and its part already hold.

#include "toolpath/core/grid_strategy_inputs.h"

namespace kelvora {

class Operation;

// The skip masks and the grid's highest value are left to the caller.
toolpath::StrategyOptions strategyOptionsFrom(const Operation& operation);

} // namespace kelvora
