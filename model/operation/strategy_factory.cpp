#include "model/operation/strategy_factory.h"

#include "toolpath/core/operation_grid_inputs.h"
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

int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs)
{
    return inputsSupplier() ? inputsSupplier()(root, std::move(inputs)) : 0;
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
