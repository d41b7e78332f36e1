/*
 * Splits a range of items into chunks and runs a callback on them, either on the calling thread or
 * on a pool started for that one call. Pool workers claim chunk numbers from a shared atomic
 * counter, while the calling thread runs no chunks and only waits, reports progress and watches
 * for a stop. All workers are joined before the call returns or passes on a worker's exception.
 */
#include "grid/row_parallel.h"

#include "foundation/core/process_exception.h"
#include "foundation/platform/thread_budget.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvora {

int defaultThreadCount()
{
    return platform::calculationThreads();
}

void forEachChunk(int count, int chunkSize, int threadCount, const std::function<void(int, int)>& body,
                  const ChunkProgress& progress)
{
    if (count <= 0)
        return;
    chunkSize = std::max(1, chunkSize);
    // Rounds up, so the last chunk may be short: count 10 with chunkSize 4 gives 3 chunks, 0 to 3,
    // 4 to 7 and 8 to 9, both ends included.
    const int chunks = (count + chunkSize - 1) / chunkSize;
    const int threads = std::clamp(threadCount, 1, chunks);
    const auto runInline = [&] {
        for (int k = 0; k < chunks; ++k) {
            const int first = k * chunkSize;
            const int last = std::min(count, first + chunkSize) - 1;
            body(first, last);
            if (progress && !progress(last + 1))
                throw ProcessException(1);
        }
    };

    if (threads == 1) {
        runInline();
        return;
    }

    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable changed;
    int doneItems = 0;
    int doneChunks = 0;
    std::exception_ptr failure;

    auto worker = [&] {
        for (;;) {
            const int k = next.fetch_add(1);
            // After a stop no new chunk begins, but those already running finish.
            if (k >= chunks || stop.load())
                break;
            const int first = k * chunkSize;
            const int last = std::min(count, first + chunkSize) - 1;
            std::exception_ptr error;
            try {
                body(first, last);
            } catch (...) {
                error = std::current_exception();
                stop.store(true);
            }
            std::lock_guard<std::mutex> lock(mutex);
            // Only the first failure recorded is kept; later ones are dropped.
            if (error && !failure)
                failure = error;
            doneItems += last - first + 1;
            ++doneChunks;
            changed.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        try {
            pool.emplace_back(worker);
        } catch (const std::system_error&) {
            // No thread (or no memory for its stack, as under an address-space limit): the
            // ones started do the work; a joinable thread left behind would end the process.
            break;
        }
    }
    if (pool.empty()) {
        runInline();
        return;
    }

    bool cancelled = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        int reported = 0;
        for (;;) {
            changed.wait(lock, [&] { return doneChunks > reported || stop.load() || doneChunks == chunks; });
            if (doneChunks == chunks || stop.load())
                break;
            // Chunks that finish during one progress call are reported together by the next.
            reported = doneChunks;
            const int items = doneItems;
            if (progress) {
                // Unlocked so that workers can record finished chunks while the callback runs.
                lock.unlock();
                const bool goOn = progress(items);
                lock.lock();
                if (!goOn) {
                    cancelled = true;
                    stop.store(true);
                    break;
                }
            }
        }
    }
    for (auto& t : pool)
        t.join();
    // A failure in the body takes precedence over a cancellation.
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        throw ProcessException(1);
    // The wait loop ends without reporting the last chunk, so the full count is reported here, and
    // a refusal still throws.
    if (progress && !progress(count))
        throw ProcessException(1);
}

} // namespace kelvora
