#include "toolpath/strategies/strategy_factory.h"

#include "model/operation_base.h"
#include "model/strategy_factory.h"
#include "toolpath/core/type_root.h"

namespace kelvora::toolpath {

namespace {
// No strategy class exists yet: every operation stays without a strategy object.
std::unique_ptr<TypeRoot> strategyFor(OperationBase&)
{
    return nullptr;
}
} // namespace

void registerStrategyFactory()
{
    setStrategyFactory(strategyFor);
}

} // namespace kelvora::toolpath
