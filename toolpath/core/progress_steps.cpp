#include "toolpath/core/progress_steps.h"

#include "toolpath/core/calc_exception.h"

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

} // namespace kelvora
