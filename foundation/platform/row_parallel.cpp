#include "foundation/platform/row_parallel.h"

#include "foundation/core/process_exception.h"
#include "foundation/platform/thread_budget.h"
#include "foundation/platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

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
    const int chunks = (count + chunkSize - 1) / chunkSize;
    const int threads = std::clamp(threadCount, 1, chunks);

    if (threads == 1) {
        for (int k = 0; k < chunks; ++k) {
            const int first = k * chunkSize;
            const int last = std::min(count, first + chunkSize) - 1;
            body(first, last);
            if (progress && !progress(last + 1))
                throw ProcessException(1);
        }
        return;
    }

    // The state the helpers share lives on the heap: a helper posted to a busy pool may start
    // after this call has returned, finds every chunk taken and leaves at once.
    struct Shared {
        std::atomic<int> next{0};
        std::atomic<bool> stop{false};
        std::mutex mutex;
        std::condition_variable changed;
        int doneItems = 0;
        int doneChunks = 0;
        std::exception_ptr failure;
        const std::function<void(int, int)>* body = nullptr;
        int count = 0;
        int chunkSize = 0;
        int chunks = 0;

        // Takes and runs one chunk; false when none was left. A chunk taken after a stop is
        // counted without running, so the count of done chunks always reaches every chunk.
        bool runOne()
        {
            const int k = next.fetch_add(1);
            if (k >= chunks)
                return false;
            const int first = k * chunkSize;
            const int last = std::min(count, first + chunkSize) - 1;
            std::exception_ptr error;
            if (!stop.load()) {
                try {
                    (*body)(first, last);
                } catch (...) {
                    error = std::current_exception();
                    stop.store(true);
                }
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (error && !failure)
                failure = std::move(error);
            doneItems += last - first + 1;
            ++doneChunks;
            changed.notify_all();
            return true;
        }
    };
    auto shared = std::make_shared<Shared>();
    shared->body = &body;
    shared->count = count;
    shared->chunkSize = chunkSize;
    shared->chunks = chunks;

    // The calling thread is one of the threads: it works too, so the loop ends even when the
    // pool's workers are all busy (a nested loop, or other calculations beside this one).
    platform::WorkerPool& pool = platform::WorkerPool::shared();
    for (int t = 1; t < threads; ++t)
        pool.post([shared] {
            while (shared->runOne()) {}
        });

    bool cancelled = false;
    int reported = 0;
    auto askProgress = [&](std::unique_lock<std::mutex>& lock) {
        if (shared->doneChunks <= reported)
            return;
        reported = shared->doneChunks;
        if (!progress || cancelled)
            return;
        const int items = shared->doneItems;
        lock.unlock();
        // A report that throws stops the loop like a failing chunk: the helpers still work on
        // the caller's data, so its exception waits for them.
        bool goOn = false;
        std::exception_ptr error;
        try {
            goOn = progress(items);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error && !shared->failure)
            shared->failure = std::move(error);
        if (!goOn) {
            cancelled = true;
            shared->stop.store(true);
        }
    };
    while (shared->runOne()) {
        std::unique_lock<std::mutex> lock(shared->mutex);
        askProgress(lock);
    }
    std::exception_ptr failure;
    {
        // Every chunk is taken; wait for those the helpers still run.
        std::unique_lock<std::mutex> lock(shared->mutex);
        while (shared->doneChunks < chunks) {
            shared->changed.wait(lock, [&] { return shared->doneChunks > reported || shared->doneChunks == chunks; });
            if (shared->doneChunks < chunks)
                askProgress(lock);
        }
        // The exception leaves the shared state, which a helper may be the last to drop, so that
        // it is freed on this thread after its handler. Freed on a helper, it would be ordered
        // after the handler only by its own count inside the runtime library, which the race
        // checker cannot see: it reported the handler's reads as a race.
        failure = std::move(shared->failure);
    }
    if (failure)
        std::rethrow_exception(failure);
    if (cancelled)
        throw ProcessException(1);
    if (progress && !progress(count))
        throw ProcessException(1);
}

} // namespace kelvora
