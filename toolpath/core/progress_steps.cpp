/*
 * A refused report becomes CalcException(1), which unwinds the calculation from wherever it
 * stands; isCancelled only asks, and without a progress object answers false.
 */
#include "toolpath/core/progress_steps.h"

#include "toolpath/core/calc_exception.h"

#include "foundation/core/progress.h"

namespace kelvora {

void CalcProgressor::advanceOrThrow(int n)
{
    if (!advance(n))
        throw toolpath::CalcException(1);
}

void CalcProgressor::setStepOrThrow(int n)
{
    if (!setStep(n))
        throw toolpath::CalcException(1);
}

bool CalcProgressor::isCancelled() const
{
    return progress() && progress()->isCancelled();
}

} // namespace kelvora
