#pragma once
// The hook through which the strategy library gives each operation its strategy object. The
// strategies read the operations, so they live above the model and install their factory at
// start-up; without one (headless use, tests of the model alone) operations get no strategy.

#include <functional>
#include <memory>

namespace kelvora {

class OperationBase;

namespace toolpath {
struct OperationGridInputs;
class TypeRoot;
} // namespace toolpath

// Null when the factory knows no strategy for the operation's kind and main strategy.
using StrategyFactory = std::function<std::unique_ptr<toolpath::TypeRoot>(OperationBase&)>;

// An empty function removes the factory.
void setStrategyFactory(StrategyFactory factory);
// The installed factory's strategy for the operation; null without a factory.
std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation);

// Hands a strategy object the inputs its operation's calculation has just built from the grids
// it filled, before the strategy traces them: 0, or the calculation's result code when the
// strategy cannot calculate from them (a grid strategy given none: no grid over the area). The
// calculation builds the inputs itself, so that no strategy reads its transient state. The
// strategy library installs it beside its factory; without one strategies calculate from what
// they already hold.
using StrategyInputsSupplier =
    std::function<int(toolpath::TypeRoot&, std::shared_ptr<const toolpath::OperationGridInputs>)>;

// An empty function removes the supplier.
void setStrategyInputsSupplier(StrategyInputsSupplier supplier);
int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs);

} // namespace kelvora
