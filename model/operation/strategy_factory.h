#pragma once
// The way through which the strategy library gives each operation its strategy object. The
// strategies read the operations, so they live above the model and install their factory at
// start-up; without one (headless use, tests of the model alone) operations get no strategy.

#include <memory>

namespace kelvora {

class OperationBase;

namespace toolpath {
struct OperationGridInputs;
class TypeRoot;
} // namespace toolpath

class IStrategyFactory {
public:
    virtual ~IStrategyFactory() = default;
    // Null when the factory knows no strategy for the operation's kind and main strategy.
    virtual std::unique_ptr<toolpath::TypeRoot> createRoot(OperationBase& operation) = 0;
    // Hands a strategy object the inputs its operation's calculation has just built from the
    // grids it filled, before the strategy traces them: 0, or the calculation's result code when
    // the strategy cannot calculate from them (a grid strategy given none: no grid over the
    // area). The calculation builds the inputs itself, so that no strategy reads its transient
    // state.
    virtual int supplyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs) = 0;
};

// Not owned; null removes it. Returns the previous one.
IStrategyFactory* setStrategyFactory(IStrategyFactory* factory);
IStrategyFactory* strategyFactory();

// The installed factory's strategy for the operation; null without a factory.
std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation);
// The installed factory's supplyInputs; without a factory strategies calculate from what they
// already hold (0).
int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs);

} // namespace kelvora
