/*
 * Checks how counters turn work steps into percentages of a range, how a nested counter fills one
 * step of its parent, and how cancelling becomes an exception. setStep and advance report at once;
 * beginStep only opens a step, which commit or the next move then counts.
 */
#include "foundation/core/progress_steps.h"

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"

#include <gtest/gtest.h>

#include <vector>

namespace kelvora {
namespace {

// Keeps each reported percentage in order. A test can set cancelled in the middle of a run, and
// from then on setPercentage answers false, as if the user had stopped the work.
class RecordingProgress final : public IProgress {
public:
    void setCaption(int) override {}
    void setStatus(int, const std::string&, const std::string&) override {}
    bool setPercentage(int percent) override
    {
        reported.push_back(percent);
        return !cancelled;
    }
    bool isCancelled() override { return cancelled; }
    void setBusy(bool) override {}

    std::vector<int> reported;
    bool cancelled = false;
};

TEST(Progressor, MapsStepsOntoItsRange)
{
    struct Case {
        const char* name;
        double from, to;
        int count;
        int step;
        int reported;
        int done;
    };
    // The step is first limited to 0..count, then mapped in proportion: 20 + 40 * 1/4 = 30 for the
    // sub-range, and 100 - 100 * 3/10 = 70 for the falling one.
    const Case cases[] = {
        {"middle", 0, 100, 100, 40, 40, 40},
        {"beyond the count stops at the end", 0, 100, 100, 150, 100, 100},
        {"below one goes to the start", 0, 100, 100, -5, 0, 0},
        {"sub-range", 20, 60, 4, 1, 30, 1},
        {"falling range", 100, 0, 10, 3, 70, 3},
        {"no steps counts as one", 10, 50, 0, 1, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingProgress progress;
        Progressor counter(&progress, c.from, c.to, c.count);
        EXPECT_TRUE(counter.setStep(c.step));
        EXPECT_EQ(progress.reported, std::vector<int>{c.reported});
        EXPECT_EQ(counter.done(), c.done);
    }
}

TEST(Progressor, SubCounterFillsTheParentsOpenStep)
{
    RecordingProgress progress;
    Progressor parent(&progress, 0, 100, 100);
    parent.beginStep(85);
    EXPECT_TRUE(progress.reported.empty());
    const auto [from, to] = parent.currentStepRange();
    EXPECT_DOUBLE_EQ(from, 0.0);
    EXPECT_DOUBLE_EQ(to, 85.0);

    Progressor child(parent, 10);
    EXPECT_EQ(child.progress(), &progress);
    // The child spreads 10 steps over the parent's open range of 0 to 85. One step is 8.5,
    // reported as the whole number 8; all ten reach 85.
    child.advance(1);
    child.advance(9);
    EXPECT_EQ(progress.reported, (std::vector<int>{8, 85}));

    // The parent reports its step at its next move, then continues after it.
    parent.advance(5);
    EXPECT_EQ(parent.done(), 90);
    EXPECT_EQ(progress.reported.back(), 90);
    // From 90 a step of 20 would end at 110, so it is cut off at the count of 100.
    parent.beginStep(20);
    EXPECT_DOUBLE_EQ(parent.currentStepRange().second, 100.0) << "the step ends at the count";
}

TEST(Progressor, CommitCountsOnlyAnOpenStep)
{
    Progressor counter(nullptr, 0, 100, 10);
    counter.commit();
    EXPECT_EQ(counter.done(), 0);
    counter.beginStep(3);
    // Opening a second step first counts the open one, so done is 3 here. The first commit then
    // adds 2, and the second finds nothing open.
    counter.beginStep(2);
    EXPECT_EQ(counter.done(), 3);
    counter.commit();
    counter.commit();
    EXPECT_EQ(counter.done(), 5);
}

TEST(ProcessProgressor, ThrowsCodeOneOnceCancelledAndNeverWithoutProgress)
{
    ProcessProgressor silent;
    EXPECT_NO_THROW(silent.advanceOrThrow());
    EXPECT_NO_THROW(silent.setStepOrThrow(1000));

    RecordingProgress progress;
    ProcessProgressor counter(&progress, 0, 100, 10);
    counter.advanceOrThrow();
    progress.cancelled = true;
    EXPECT_NO_THROW(counter.beginStep(2)) << "beginStep reports nothing";
    try {
        // The exception comes from the false that setPercentage returns, so cancelling is noticed
        // at the next report and not before.
        counter.setStepOrThrow(5);
        FAIL() << "no exception";
    } catch (const ProcessException& e) {
        EXPECT_EQ(e.code(), 1);
    }
    // The flag is still set, so a further move throws again.
    EXPECT_THROW(counter.advanceOrThrow(), ProcessException);
}

} // namespace
} // namespace kelvora
