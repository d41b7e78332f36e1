#include "model/operation/strategy_factory.h"

#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"
#include "foundation/core/hook_slot.h"

#include <utility>

namespace kelvora {

namespace {
kelvora::HookSlot<StrategyFactory> strategyFactorySlot("setStrategyFactory");

const StrategyFactory& strategyFactory()
{
    return strategyFactorySlot.get();
}
kelvora::HookSlot<StrategyInputsSupplier> inputsSupplierSlot("setStrategyInputsSupplier");

const StrategyInputsSupplier& inputsSupplier()
{
    return inputsSupplierSlot.get();
}
} // namespace

void setStrategyInputsSupplier(StrategyInputsSupplier supplier)
{
    inputsSupplierSlot.exchange(std::move(supplier));
}

int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs)
{
    return inputsSupplier() ? inputsSupplier()(root, std::move(inputs)) : 0;
}

void setStrategyFactory(StrategyFactory factory)
{
    strategyFactorySlot.exchange(std::move(factory));
}

std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation)
{
    return strategyFactory() ? strategyFactory()(operation) : nullptr;
}

} // namespace kelvora
