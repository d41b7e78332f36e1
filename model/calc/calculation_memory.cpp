/*
 * Compares an estimate with the available virtual memory: zero bytes pass before any query, and an
 * estimate exactly equal to what is available still fits.
 */
#include "model/calc/calculation_memory.h"

#include "foundation/platform/memory_info.h"
#include "toolpath/core/calc_job.h"

namespace kelvora {

int checkCalculationMemory(std::uint64_t bytes, const platform::IMemoryInfo& memory)
{
    if (bytes == 0)
        return CalcResult::Done;
    const MemoryStatus status = memory.memoryStatus(false);
    if (status.totalPhysical == 0)
        return CalcResult::Done;
    return bytes > status.availableVirtual ? CalcResult::OutOfMemory : CalcResult::Done;
}

} // namespace kelvora
