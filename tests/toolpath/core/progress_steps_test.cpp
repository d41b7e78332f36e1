/*
 * Checks that a progress counter turns a refused report into a CalcException with code 1, and that
 * it keeps counting when it has no progress object. The stub refuses each percentage and counts
 * how often it was asked, which shows which calls report at all.
 */
#include "toolpath/core/progress_steps.h"

#include "foundation/core/progress.h"
#include "toolpath/core/calc_exception.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

class CancelledProgress final : public IProgress {
public:
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int) override
    {
        ++reports;
        return false;
    }
    bool isCancelled() override { return true; }
    void setBusy(bool) override {}
    int reports = 0;
};

TEST(CalcProgressor, ThrowsCancellationAtTheNextReport)
{
    CancelledProgress progress;
    CalcProgressor counter(&progress, 0, 100, 100);
    // Beginning a step must not report, so a cancellation surfaces only at the next advance or
    // set.
    EXPECT_NO_THROW(counter.beginStep(10));
    EXPECT_EQ(progress.reports, 0);
    for (const bool viaSetStep : {false, true}) {
        SCOPED_TRACE(viaSetStep ? "setStepOrThrow" : "advanceOrThrow");
        try {
            if (viaSetStep)
                counter.setStepOrThrow(50);
            else
                counter.advanceOrThrow(2);
            FAIL() << "no exception";
        } catch (const toolpath::CalcException& e) {
            EXPECT_EQ(e.code(), 1);
        }
    }
    // The step is kept although the call threw: the loop ends with setStepOrThrow(50).
    EXPECT_EQ(counter.done(), 50);

    // With a total of 3, advancing by 5 stops at 3.
    CalcProgressor silent(nullptr, 0, 100, 3);
    EXPECT_NO_THROW(silent.advanceOrThrow(5));
    EXPECT_EQ(silent.done(), 3);
}

} // namespace
} // namespace kelvora
