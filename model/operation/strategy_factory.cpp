#include "model/operation/strategy_factory.h"

#include "toolpath/core/type_root.h"

#include <utility>

namespace kelvora {

namespace {
StrategyFactory& strategyFactory()
{
    static StrategyFactory factory;
    return factory;
}
StrategyInputsSupplier& inputsSupplier()
{
    static StrategyInputsSupplier supplier;
    return supplier;
}
} // namespace

void setStrategyInputsSupplier(StrategyInputsSupplier supplier)
{
    inputsSupplier() = std::move(supplier);
}

int supplyStrategyInputs(OperationBase& operation, const OperationCalcState& state, toolpath::TypeRoot& root)
{
    return inputsSupplier() ? inputsSupplier()(operation, state, root) : 0;
}

void setStrategyFactory(StrategyFactory factory)
{
    strategyFactory() = std::move(factory);
}

std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation)
{
    return strategyFactory() ? strategyFactory()(operation) : nullptr;
}

} // namespace kelvora
