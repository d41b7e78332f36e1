/*
 * Checks a calculation's memory need against the free memory reported by the project's pool, or by
 * the system when there is no project or pool.
 */
#include "model/calculation_memory.h"

#include "foundation/platform/memory_info.h"
#include "model/kv_project.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/calculation_pool.h"

namespace kelvora {

const platform::IMemoryInfo& calculationMemoryInfo(const KvProject* project)
{
    const CalculationPool* pool = project ? project->calculationPool() : nullptr;
    return pool ? pool->memoryInfo() : platform::systemMemoryInfo();
}

int checkCalculationMemory(std::uint64_t bytes, const platform::IMemoryInfo& memory)
{
    if (bytes == 0)
        return CalcResult::Done;
    const MemoryStatus status = memory.memoryStatus(false);
    // A total of zero counts as no usable report, so the request passes.
    if (status.totalPhysical == 0)
        return CalcResult::Done;
    // A request equal to the available amount still passes.
    return bytes > status.availableVirtual ? CalcResult::OutOfMemory : CalcResult::Done;
}

} // namespace kelvora
