#pragma once
// The strategy objects of operations, made above the model by the strategies and reached
// through the model shell (model/model_shell.h).

#include <memory>

namespace kelvora {

class OperationBase;

namespace toolpath {
struct OperationGridInputs;
class TypeRoot;
} // namespace toolpath

// The installed shell's strategy for the operation; null without a shell.
std::unique_ptr<toolpath::TypeRoot> createStrategyRoot(OperationBase& operation);
// The installed shell's supplyStrategyInputs; without a shell strategies calculate from what
// they already hold (0).
int supplyStrategyInputs(toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs);

} // namespace kelvora
