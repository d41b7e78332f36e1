/*
 * Keeps one process-wide factory behind an accessor; installing replaces it, and creating a pool
 * calls whichever is installed at that moment.
 */
#include "toolpath/calculation_pool.h"

#include <utility>

namespace kelvora {

namespace {
CalculationPoolFactory& poolFactory()
{
    // Constructed on first use, so it is ready even during static initialization.
    static CalculationPoolFactory factory;
    return factory;
}
} // namespace

CalculationPool::~CalculationPool() = default;

void setCalculationPoolFactory(CalculationPoolFactory factory)
{
    poolFactory() = std::move(factory);
}

std::unique_ptr<CalculationPool> createCalculationPool()
{
    return poolFactory() ? poolFactory()() : nullptr;
}

} // namespace kelvora
