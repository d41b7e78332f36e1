#include "foundation/core/program_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace kelvora {
namespace {

// Threads that log at the same time must write one run header between them.
TEST(StartedLogs, OnlyTheFirstMarkOfALogCounts)
{
    constexpr int threadCount = 8;
    std::atomic<int> firstMarks{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i)
        threads.emplace_back([&firstMarks] {
            if (markLogStarted("StartedLogsTest"))
                ++firstMarks;
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(firstMarks.load(), 1);
    EXPECT_TRUE(markLogStarted("StartedLogsTestOther"));
}

} // namespace
} // namespace kelvora
