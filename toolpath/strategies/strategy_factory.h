#pragma once
// The one place that knows every strategy class: installs the factory through which the
// model's operations get their strategy objects. Called once at start-up.

#include <memory>

namespace kelvora::toolpath {

class TypeRoot;

void registerStrategyFactory();

// The 3D strategy object for Operation::MainStrategyType (0 Parallel to 7 Contour); null for
// any other value. A Crosswise object reports isMulti at once.
std::unique_ptr<TypeRoot> makeGridStrategy(int mainStrategy);

} // namespace kelvora::toolpath
