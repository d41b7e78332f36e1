// The worker pool on its own: every posted task runs, never more at once than the cap, and the
// queue is finished before the pool goes.

#include "foundation/platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace kelvora::platform {
namespace {

TEST(WorkerPool, RunsEveryPostedTaskWithinItsCapAndFinishesTheQueueBeforeItGoes)
{
    std::atomic<int> done{0};
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    {
        WorkerPool pool(3);
        for (int i = 0; i < 40; ++i)
            pool.post([&] {
                const int now = running.fetch_add(1) + 1;
                int most = mostAtOnce.load();
                while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {
                }
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                running.fetch_sub(1);
                done.fetch_add(1);
            });
        EXPECT_LE(pool.threadCount(), 3);
    }
    EXPECT_EQ(done.load(), 40);
    EXPECT_LE(mostAtOnce.load(), 3);
}

} // namespace
} // namespace kelvora::platform
