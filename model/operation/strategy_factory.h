#pragma once
// The hook through which the strategy library gives each operation its strategy object. The
// strategies read the operations, so they live above the model and install their factory at
// start-up; without one (headless use, tests of the model alone) operations get no strategy.

#include <functional>
#include <memory>

namespace kelvora {

class OperationBase;
struct OperationCalcState;

namespace toolpath {
class TypeRoot;
}

// Null when the factory knows no strategy for the operation's kind and main strategy.
using StrategyFactory = std::function<std::unique_ptr<toolpath::TypeRoot>(OperationBase&)>;

// An empty function removes the factory.
void setStrategyFactory(StrategyFactory factory);
// The installed factory's strategy for the operation; null without a factory.
std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation);

// Hands a strategy object the grids its operation's calculation has just filled, before the
// strategy traces them: 0, or the calculation's result code when the grids cannot be handed
// over. The calculation passes its own working state, so that the strategy library reads the
// run's frame and passes from the calculation rather than from the document. The strategy
// library installs it beside its factory; without one strategies calculate from what they
// already hold.
using StrategyInputsSupplier =
    std::function<int(OperationBase&, const OperationCalcState&, toolpath::TypeRoot&)>;

// An empty function removes the supplier.
void setStrategyInputsSupplier(StrategyInputsSupplier supplier);
int supplyStrategyInputs(OperationBase& operation, const OperationCalcState& state, toolpath::TypeRoot& root);

} // namespace kelvora
