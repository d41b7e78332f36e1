#include "app/batch_progress_report.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// The lines a batch run writes while it calculates and writes, on a clock the test moves: the
// phases as they start, a percentage only once a phase has run for the interval and then at
// most once an interval, and only when it grew.
TEST(BatchProgressReport, PhasesAtOnceAndPercentagesAtMostEveryInterval)
{
    QStringList lines;
    long long now = 0;
    BatchProgressReport report([&](const QString& line) { lines << line; }, [&] { return now; });
    constexpr long long interval = BatchProgressReport::kIntervalMs;
    struct Step {
        long long at;
        std::function<void()> call;
        const char* line; // null: none
    };
    const Step steps[] = {
        {0, [&] { report.calculationStarted("'Rough' of 'part'"); }, "Calculating 'Rough' of 'part'"},
        {0, [&] { report.threadsKnown(3); }, "Calculating in 3 threads"},
        {10, [&] { report.overallProgress(1, 0, 2); }, nullptr},
        {interval - 1, [&] { report.overallProgress(30, 0, 2); }, nullptr},
        {interval, [&] { report.overallProgress(31, 0, 2); }, "Calculated 31 % (0 of 2 calculations done)"},
        {interval + 10, [&] { report.calculationStarted("'Finish' of 'part'"); }, "Calculating 'Finish' of 'part'"},
        {interval + 20, [&] { report.calculationStarted("'Finish' of 'part'"); }, nullptr},
        {2 * interval - 1, [&] { report.overallProgress(60, 1, 2); }, nullptr},
        {3 * interval, [&] { report.overallProgress(31, 1, 2); }, nullptr},
        {3 * interval + 1, [&] { report.overallProgress(75, 1, 2); }, "Calculated 75 % (1 of 2 calculations done)"},
        // The writing starts its own interval.
        {3 * interval + 2, [&] { report.phaseStarted("Saving..."); }, "Saving..."},
        {4 * interval, [&] { report.phaseProgress(90); }, nullptr},
        {4 * interval + 2, [&] { report.phaseProgress(91); }, "Saving... 91 %"},
        {9 * interval, [&] { report.threadsKnown(1); }, "Calculating in 1 thread"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.at);
        now = step.at;
        lines.clear();
        step.call();
        EXPECT_EQ(lines, step.line ? QStringList{step.line} : QStringList{});
    }
}

} // namespace
} // namespace kelvora
