#pragma once
// The project's scheduler of background calculations, as far as the project model holds
// it: every ordinary project owns one, made through the factory that the engine installs.
// Without an installed factory a project has no pool.

#include <functional>
#include <memory>

namespace kelvora {

class OperationBase;

class CalculationPool {
public:
    virtual ~CalculationPool();

    // True when the job was queued (an equal pending job is not queued twice).
    virtual bool scheduleToolpathCalculation(OperationBase* operation) = 0;
    virtual bool isBusy() const = 0;
    virtual void finishPendingCalculations() = 0;
};

using CalculationPoolFactory = std::function<std::unique_ptr<CalculationPool>()>;

// Installs the factory that new projects use; an empty function removes it.
void setCalculationPoolFactory(CalculationPoolFactory factory);
// A new pool, or null while no factory is installed.
std::unique_ptr<CalculationPool> createCalculationPool();

} // namespace kelvora
