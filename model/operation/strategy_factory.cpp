/*
 * Both functions fetch the shell anew on each call, so no pointer to it is kept here. The inputs
 * are moved on, which leaves the caller's argument as the only local owner.
 */
#include "model/operation/strategy_factory.h"

#include "model/model_shell.h"
#include "toolpath/core/operation_grid_inputs.h"
#include "toolpath/core/type_root.h"

#include <utility>

namespace kelvora {

int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs)
{
    IModelShell* shell = modelShell();
    return shell ? shell->supplyStrategyInputs(root, std::move(inputs)) : 0;
}

std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation)
{
    IModelShell* shell = modelShell();
    return shell ? shell->createStrategyRoot(operation) : nullptr;
}

} // namespace kelvora
