// The cores the program takes are the ones it was given: a cgroup quota's texts read as the
// cores they allow, and a process pinned to fewer cores than the machine has (as taskset pins
// it) gets a thread budget and a parallel loop of that many threads, not the machine's count.

#include "foundation/platform/available_cores.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kelvora::platform {
namespace {

TEST(AvailableCores, CgroupQuotaTextsReadAsTheCoresTheyAllow)
{
    struct Case {
        const char* cpuMax;
        std::optional<int> cores;
    };
    const Case cases[] = {
        {"max 100000\n", std::nullopt}, // no quota
        {"200000 100000\n", 2},         // two whole cores
        {"150000 100000\n", 2},         // one and a half still runs two threads
        {"50000 100000", 1},            // half a core is one thread, never 0
        {"300000 100000\n", 3},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"100000 0\n", std::nullopt}, // a period of 0 is no quota, not a division by 0
        {"-1 100000\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coresOfCpuMax(c.cpuMax), c.cores) << '"' << c.cpuMax << '"';
    EXPECT_EQ(coresOfCfsQuota(-1, 100000), std::nullopt);
    EXPECT_EQ(coresOfCfsQuota(250000, 100000), 3);
}

// Pins the calling thread (and so the threads it starts) to its first `count` allowed CPUs
// and restores the old mask on destruction.
class PinnedToCores {
public:
    explicit PinnedToCores(int count)
    {
        CPU_ZERO(&m_old);
        sched_getaffinity(0, sizeof m_old, &m_old);
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
            if (CPU_ISSET(cpu, &m_old)) {
                CPU_SET(cpu, &pinned);
                ++taken;
            }
        m_pinned = sched_setaffinity(0, sizeof pinned, &pinned) == 0 ? taken : 0;
    }
    ~PinnedToCores() { sched_setaffinity(0, sizeof m_old, &m_old); }
    PinnedToCores(const PinnedToCores&) = delete;
    PinnedToCores& operator=(const PinnedToCores&) = delete;
    int pinned() const { return m_pinned; }

private:
    cpu_set_t m_old;
    int m_pinned = 0;
};

TEST(AvailableCores, APinnedProcessRunsItsParallelLoopOnThePinnedCoresOnly)
{
    const int given = availableCores();
    ASSERT_GE(given, 1);
    // Fewer than the process has, so that the machine's count would show; 3 as in the common
    // `taskset -c 0-2`, or 1 on a two-core machine.
    const int want = given > 3 ? 3 : 1;
    if (given == 1)
        GTEST_SKIP() << "one core only: nothing to pin below it";
    const PinnedToCores pin(want);
    ASSERT_EQ(pin.pinned(), want);
    EXPECT_EQ(availableCores(), want);
    EXPECT_EQ(calculationThreads(), want);
    EXPECT_EQ(defaultThreadCount(), want);

    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    forEachChunk(64, 1, defaultThreadCount(), [&](int, int) {
        const int now = running.fetch_add(1) + 1;
        int most = mostAtOnce.load();
        while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {}
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        running.fetch_sub(1);
    });
    EXPECT_LE(mostAtOnce.load(), want);
}

} // namespace
} // namespace kelvora::platform
