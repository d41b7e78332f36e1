/*
 * Builds queued requests and picks the pointer that identifies them, going by the kind alone.
 */
#include "toolpath/core/calc_job.h"

namespace kelvora {

CalcJob CalcJob::forOperation(ICalcOperation* operation, CalcJobKind kind, std::uint64_t memoryNeeded)
{
    CalcJob job;
    job.operation = operation;
    job.kind = kind;
    job.memoryNeeded = memoryNeeded;
    return job;
}

CalcJob CalcJob::forPart(ICalcPart* part, std::uint64_t memoryNeeded, std::int32_t value)
{
    CalcJob job;
    job.part = part;
    // Makes item() and owningPart() read part; operation stays null.
    job.kind = CalcJobKind::PartSimulation;
    job.memoryNeeded = memoryNeeded;
    job.value = value;
    return job;
}

const ICalcItem* CalcJob::item() const
{
    if (isPartJob())
        return part;
    return operation;
}

ICalcPart* CalcJob::owningPart() const
{
    if (isPartJob())
        return part;
    // A default-constructed job has kind Toolpath and no operation, so it yields null here.
    return operation ? operation->calcPart() : nullptr;
}

} // namespace kelvora
