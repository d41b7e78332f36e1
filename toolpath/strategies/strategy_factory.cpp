#include "toolpath/strategies/strategy_factory.h"

#include "model/operation_base.h"
#include "model/strategy_factory.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/vector/type_polyline.h"

namespace kelvora::toolpath {

namespace {
// Every operation that is neither a 3D nor a bitmap operation machines vectors.
std::unique_ptr<TypeRoot> strategyFor(OperationBase& operation)
{
    if (operation.type() != OperationBase::kGeometry && operation.type() != OperationBase::kBitmap)
        return std::make_unique<TypePolyline>();
    return nullptr;
}
} // namespace

void registerStrategyFactory()
{
    setStrategyFactory(strategyFor);
}

} // namespace kelvora::toolpath
