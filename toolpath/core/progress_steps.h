#pragma once
// The progress counter of the toolpath calculation: a refused report (the user cancelled)
// throws CalcException(1), which the strategy pipeline turns into result 1.

#include "foundation/core/progress_steps.h"

namespace kelvora {

class CalcProgressor : public Progressor {
public:
    using Progressor::Progressor;

    // advance(n); throws toolpath::CalcException(1) when refused.
    void advanceOrThrow(int n = 1);
    // setStep(n); throws toolpath::CalcException(1) when refused.
    void setStepOrThrow(int n);
    // Whether the calculation is to stop, asked without a report: a loop over several threads
    // asks this while they run and reports its steps afterwards, since reports made as its
    // pieces finish would come in an order that changes from run to run.
    bool isCancelled() const;
};

} // namespace kelvora
