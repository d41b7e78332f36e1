// The row-parallel loop on the process's worker pool: every item once whatever the thread
// count, progress on the calling thread only, a stop, a failure or a throwing report ends the
// loop with its exception once no chunk runs, nested loops finish even when every worker is
// taken, the workers are kept from one loop to the next instead of started anew, and threads
// that cannot start leave their chunks to the caller.

#include "foundation/core/process_exception.h"
#include "foundation/platform/worker_pool.h"
#include "foundation/platform/row_parallel.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kelvora {
namespace {

TEST(RowParallel, EveryItemOnceWhateverTheThreadsAndChunks)
{
    struct Case {
        int count, chunkSize, threads;
    };
    for (const Case c :
         {Case{1, 1, 8}, Case{7, 3, 2}, Case{1000, 1, 16}, Case{1000, 64, 4}, Case{999, 1000, 8}, Case{513, 8, 1}}) {
        std::vector<std::atomic<int>> visits(static_cast<std::size_t>(c.count));
        forEachChunk(c.count, c.chunkSize, c.threads, [&](int first, int last) {
            ASSERT_LE(last - first + 1, c.chunkSize);
            for (int i = first; i <= last; ++i)
                visits[static_cast<std::size_t>(i)].fetch_add(1);
        });
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(visits[static_cast<std::size_t>(i)].load(), 1)
                << "item " << i << " of " << c.count << ", chunks of " << c.chunkSize << ", " << c.threads
                << " threads";
    }
}

TEST(RowParallel, ProgressIsAskedOnTheCallingThreadWithGrowingCountsEndingAtAll)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<int> seen;
    forEachChunk(
        400, 5, 8, [](int, int) { std::this_thread::sleep_for(std::chrono::microseconds(200)); },
        [&](int done) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            seen.push_back(done);
            return true;
        });
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i - 1], seen[i]);
    EXPECT_EQ(seen.back(), 400);
}

TEST(RowParallel, AStopSkipsTheChunksNotStartedAndAFailurePassesItsException)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(forEachChunk(
                     10000, 1, 4,
                     [&](int, int) {
                         ran.fetch_add(1);
                         std::this_thread::sleep_for(std::chrono::microseconds(50));
                     },
                     [](int done) { return done < 20; }),
                 ProcessException);
    EXPECT_LT(ran.load(), 10000);

    EXPECT_THROW(forEachChunk(100, 1, 4,
                              [](int first, int) {
                                  if (first == 37)
                                      throw std::runtime_error("row 37");
                              }),
                 std::runtime_error);
    // The loop after a failure runs whole: nothing of the last one is left behind.
    std::atomic<int> after{0};
    forEachChunk(64, 1, 4, [&](int, int) { after.fetch_add(1); });
    EXPECT_EQ(after.load(), 64);
}

// A chunk's exception ends on the calling thread, after its handler, even when a helper is the
// last to let go of the loop's shared state.
TEST(RowParallel, AFailureIsFreedOnTheCallingThread)
{
    struct Freed {
        std::mutex mutex;
        std::vector<std::thread::id> on;
    };
    struct Failure {
        Freed* freed;
        ~Failure()
        {
            std::lock_guard<std::mutex> lock(freed->mutex);
            freed->on.push_back(std::this_thread::get_id());
        }
    };
    Freed freed;
    for (int run = 0; run < 50; ++run) {
        try {
            forEachChunk(64, 1, 4, [&](int first, int) {
                if (first == 5)
                    throw Failure{&freed};
            });
        } catch (const Failure&) {
        }
        // Give a helper that still holds the loop's state the time to drop it.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::lock_guard<std::mutex> lock(freed.mutex);
    ASSERT_EQ(freed.on.size(), 50u);
    for (const std::thread::id id : freed.on)
        EXPECT_EQ(id, std::this_thread::get_id());
}

// A progress report that throws ends the loop as a failing chunk does: its exception comes out
// only once no chunk runs any more, since the chunks work on their caller's data.
TEST(RowParallel, AThrowingProgressReportPassesItsExceptionOnceNoChunkRuns)
{
    // Static, so that a helper still running after the throw finds them alive.
    static std::atomic<int> running{0};
    static std::atomic<int> ran{0};
    static const std::function<void(int, int)> body = [](int, int) {
        running.fetch_add(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ran.fetch_add(1);
        running.fetch_sub(1);
    };
    int runningAtThrow = -1;
    try {
        forEachChunk(64, 1, 4, body, [](int) -> bool { throw std::runtime_error("report"); });
        ADD_FAILURE() << "the report's exception did not come out";
    } catch (const std::runtime_error& e) {
        runningAtThrow = running.load();
        EXPECT_STREQ(e.what(), "report");
    }
    EXPECT_EQ(runningAtThrow, 0);
    EXPECT_LT(ran.load(), 64); // the chunks not started by then are skipped
}

TEST(RowParallel, LoopsInsideLoopsFinishWhenEveryWorkerIsBusy)
{
    // More outer chunks than the pool has workers, each running its own parallel loop: the
    // inner loops' helpers may never start, and the callers do the work themselves.
    const int outer = 4 * std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::atomic<long> sum{0};
    forEachChunk(outer, 1, outer, [&](int, int) {
        forEachChunk(50, 1, 8, [&](int first, int last) { sum.fetch_add(last - first + 1); });
    });
    EXPECT_EQ(sum.load(), 50L * outer);
}

TEST(RowParallel, TheWorkersAreKeptFromOneLoopToTheNext)
{
    // Two hundred loops of four threads each started 600 threads before; now every chunk runs on
    // the caller or on one of the pool's workers, of which there are never more than its cap.
    const int cap = 2 * std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::mutex mutex;
    std::set<std::thread::id> threads;
    for (int run = 0; run < 200; ++run)
        forEachChunk(64, 1, 4, [&](int, int) {
            std::lock_guard<std::mutex> lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    EXPECT_LE(static_cast<int>(threads.size()), cap + 1);
    EXPECT_LE(platform::WorkerPool::shared().threadCount(), cap);
}

// The process's mapped size in bytes (VmSize of /proc/self/status), 0 when unreadable.
std::uint64_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The child's part: an address-space limit with room for one or two thread stacks of 8 MiB
// beside what is mapped now, not 64; ends with 0 when every item was done once.
[[noreturn]] void chunksUnderATightLimit()
{
    const rlim_t limit = rlim_t(mappedBytes() + (std::uint64_t(12) << 20));
    const rlimit value{limit, limit};
    if (mappedBytes() == 0 || setrlimit(RLIMIT_AS, &value) != 0)
        std::exit(3);
    std::vector<int> done(4096, 0);
    forEachChunk(int(done.size()), 1, 64, [&done](int first, int last) {
        for (int i = first; i <= last; ++i)
            done[std::size_t(i)] += 1;
    });
    std::exit(std::all_of(done.begin(), done.end(), [](int n) { return n == 1; }) ? 0 : 1);
}

// Under an address-space limit (ulimit -v) a thread's stack may find no room: the chunks are
// worked off by the threads that did start, or on the calling thread, and every item is done.
// A thread that failed to start must not take the process down with the ones already running.
TEST(RowParallelDeathTest, ThreadsThatCannotStartLeaveTheirChunksToTheOthers)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized process reserves its shadow memory far beyond such a limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(chunksUnderATightLimit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelvora
