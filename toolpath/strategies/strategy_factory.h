#pragma once
// The one place that knows every strategy class: the strategy objects of the model's operations
// and the inputs they trace, which the application's model shell hands on to.

#include <memory>

namespace kelvora {
class OperationBase;
} // namespace kelvora

namespace kelvora::toolpath {

struct OperationGridInputs;
class TypeRoot;

// The strategy object for the operation's kind and main strategy, set on the operation; null
// for none.
std::unique_ptr<TypeRoot> createStrategyFor(OperationBase& operation);
// The grid strategies trace the grids the operation's calculation has just filled, through the
// inputs it built of them (none: no grid over the area, TypeRoot::kNoToolpath); other
// strategies calculate from what they already hold (0).
int supplyGridInputs(TypeRoot& root, std::shared_ptr<const OperationGridInputs> inputs);

// The 3D strategy object for Operation::MainStrategyType (0 Parallel to 7 Contour); null for
// any other value. A Crosswise object reports isMulti at once.
std::unique_ptr<TypeRoot> makeGridStrategy(int mainStrategy);

} // namespace kelvora::toolpath
