/*
 * A false return from advance or setStep becomes CalcException(1), the value of
 * TypeRoot::kCancelled, ending the caller's work.
 */
#include "toolpath/progress_steps.h"

#include "toolpath/calc_exception.h"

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
