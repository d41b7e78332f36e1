/*
 * Keeps one process-wide factory function and builds toolpath roots through it, returning null
 * while none is set.
 */
#include "model/strategy_factory.h"

#include "model/operation_base.h"
#include "toolpath/core/type_root.h"

#include <utility>

namespace kelvora {

namespace {
StrategyFactory& strategyFactory()
{
    // Built on first use, so a call during static initialisation finds it ready.
    static StrategyFactory factory;
    return factory;
}
} // namespace

void setStrategyFactory(StrategyFactory factory)
{
    strategyFactory() = std::move(factory);
}

std::unique_ptr<toolpath::TypeRoot> OperationBase::createToolpathRoot(OperationBase& operation)
{
    return strategyFactory() ? strategyFactory()(operation) : nullptr;
}

} // namespace kelvora
