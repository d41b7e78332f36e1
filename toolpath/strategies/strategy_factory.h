#pragma once
// The one place that knows every strategy class: installs the factory through which the
// model's operations get their strategy objects. Called once at start-up.

namespace kelvora::toolpath {

void registerStrategyFactory();

} // namespace kelvora::toolpath
