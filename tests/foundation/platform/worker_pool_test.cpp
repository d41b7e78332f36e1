// The worker pool on its own: every posted task runs, never more at once than the cap, and the
// queue is finished before the pool goes; tasks posted from several threads while workers are
// still being started each run once and see what their poster wrote before posting.

#include "foundation/platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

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
                while (now > most && !mostAtOnce.compare_exchange_weak(most, now)) {}
                std::this_thread::sleep_for(std::chrono::microseconds(300));
                running.fetch_sub(1);
                done.fetch_add(1);
            });
        EXPECT_LE(pool.threadCount(), 3);
    }
    EXPECT_EQ(done.load(), 40);
    EXPECT_LE(mostAtOnce.load(), 3);
}

// Calculations side by side post to the same pool while it starts its workers. Each task finds
// its poster's plain (not atomic) data complete and writes its own slot once; ThreadSanitizer
// checks the hand-overs from every poster and back to the joining thread.
TEST(WorkerPool, TasksPostedFromSeveralThreadsAtOnceRunOnceOnLazilyStartedWorkers)
{
    constexpr int kPosters = 6;
    constexpr int kTasksEach = 200;
    constexpr int kValues = 16;
    struct Slot {
        long sum = 0;
        int runs = 0;
    };
    std::vector<Slot> taskSlots(kPosters * kTasksEach);
    const int cap = 4;
    {
        WorkerPool pool(cap);
        std::atomic<bool> go{false};
        std::vector<std::thread> posters;
        for (int p = 0; p < kPosters; ++p)
            posters.emplace_back([&, p] {
                while (!go.load()) {}
                for (int t = 0; t < kTasksEach; ++t) {
                    const int id = p * kTasksEach + t;
                    auto values = std::make_shared<std::vector<int>>(kValues);
                    for (int v = 0; v < kValues; ++v)
                        (*values)[std::size_t(v)] = id + v;
                    pool.post([values, &slot = taskSlots[std::size_t(id)]] {
                        for (const int v : *values)
                            slot.sum += v;
                        ++slot.runs;
                    });
                }
            });
        go.store(true);
        for (std::thread& poster : posters)
            poster.join();
        EXPECT_LE(pool.threadCount(), cap);
    }
    std::vector<int> wrong; // tasks that ran other than once, or saw other values
    for (int id = 0; id < kPosters * kTasksEach; ++id) {
        const Slot& slot = taskSlots[std::size_t(id)];
        if (slot.runs != 1 || slot.sum != long(kValues) * id + kValues * (kValues - 1) / 2)
            wrong.push_back(id);
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " tasks wrong, the first " << wrong.front();
}

} // namespace
} // namespace kelvora::platform
