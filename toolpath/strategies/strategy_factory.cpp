/*
 * Turns an operation's kind and main strategy into the object that computes its toolpath, and
 * hands grid data to the objects that trace grids. createStrategyFor picks the polyline strategy
 * or goes through makeGridStrategy, then binds the result to the operation. supplyGridInputs works
 * on an object already built and finds out by dynamic cast whether it takes grid inputs. The
 * caller owns what the two creating functions return.
 */
#include "toolpath/strategies/strategy_factory.h"

#include "toolpath/strategies/grid3d/type_block.h"
#include "toolpath/strategies/grid3d/type_circular.h"
#include "toolpath/strategies/grid3d/type_contour.h"
#include "toolpath/strategies/grid3d/type_crosswise.h"
#include "toolpath/strategies/grid3d/type_offset.h"
#include "toolpath/strategies/grid3d/type_parallel.h"
#include "toolpath/strategies/grid3d/type_radial.h"
#include "toolpath/strategies/grid3d/type_waterline.h"

#include "model/operation/operation.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/vector/type_polyline.h"

#include <utility>

namespace kelvora::toolpath {

std::unique_ptr<TypeRoot> makeGridStrategy(int mainStrategy)
{
    switch (mainStrategy) {
    case Operation::Parallel: return std::make_unique<TypeParallel>();
    case Operation::Crosswise: return std::make_unique<TypeCrosswise>();
    case Operation::Block: return std::make_unique<TypeBlock>();
    case Operation::Circular: return std::make_unique<TypeCircular>();
    case Operation::Radial: return std::make_unique<TypeRadial>();
    case Operation::Offset: return std::make_unique<TypeOffset>();
    case Operation::Waterline: return std::make_unique<TypeWaterline>();
    case Operation::Contour: return std::make_unique<TypeContour>();
    default: return nullptr;
    }
}

std::unique_ptr<TypeRoot> createStrategyFor(OperationBase& operation)
{
    // every operation that is neither a 3D nor a bitmap operation machines vectors
    std::unique_ptr<TypeRoot> root;
    if (operation.type() != OperationBase::kGeometry && operation.type() != OperationBase::kBitmap)
        root = std::make_unique<TypePolyline>();
    else if (auto* op = operation.asOperation())
        root = makeGridStrategy(op->mainStrategy());
    // An unlisted main strategy, or a geometry or bitmap operation whose asOperation gives null,
    // leaves root empty; the caller then gets null, not an unbound object.
    if (root)
        root->setOperation(&operation, operation.part());
    return root;
}

int supplyGridInputs(TypeRoot& root, std::shared_ptr<const OperationGridInputs> inputs)
{
    auto* gridState = dynamic_cast<GridStrategyState*>(&root);
    auto* crosswise = dynamic_cast<TypeCrosswise*>(&root);
    if (!gridState && !crosswise)
        return 0;
    // No grid over the area: nothing to trace.
    if (!inputs)
        return TypeRoot::kNoToolpath;
    // Crosswise has its own cast and goes first: an object that passed only that cast has a null
    // gridState, so the other branch must not see it.
    if (crosswise)
        crosswise->setInputs(std::move(inputs));
    else
        gridState->setInputs(std::move(inputs));
    return 0;
}

} // namespace kelvora::toolpath
