#pragma once
// The strategy library behind the tests' stand-in for the application's model shell, as the
// program installs it at start-up.

#include "model/fake_model_shell.h"
#include "toolpath/strategies/strategy_factory.h"

namespace kelvora::test {

inline void installStrategies()
{
    layerShell().create = [](OperationBase& operation) { return toolpath::createStrategyFor(operation); };
    layerShell().supply = [](toolpath::TypeRoot& root, std::shared_ptr<const toolpath::OperationGridInputs> inputs) {
        return toolpath::supplyGridInputs(root, std::move(inputs));
    };
    installLayerShell();
}

// Operations get no strategy again.
inline void removeStrategies()
{
    layerShell().create = {};
    layerShell().supply = {};
}

} // namespace kelvora::test
