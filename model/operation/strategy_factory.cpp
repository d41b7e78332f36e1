#include "model/operation/strategy_factory.h"

#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"

#include <utility>

namespace kelvora {

namespace {
IStrategyFactory* g_factory = nullptr;
} // namespace

IStrategyFactory* setStrategyFactory(IStrategyFactory* factory) { return std::exchange(g_factory, factory); }

IStrategyFactory* strategyFactory() { return g_factory; }

int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs)
{
    return g_factory ? g_factory->supplyInputs(root, std::move(inputs)) : 0;
}

std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation)
{
    return g_factory ? g_factory->createRoot(operation) : nullptr;
}

} // namespace kelvora
