#pragma once
// The process's worker threads for row-parallel work: started when first needed and kept, so
// that a calculation's many short parallel loops do not each start and end fresh threads.
// Callers that wait for posted work must also be able to do it themselves (see forEachChunk):
// a posted task may start late when every worker is busy.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kelvora::platform {

class WorkerPool {
public:
    // maxThreads caps the workers ever started; a task posted while all of them are busy waits.
    explicit WorkerPool(int maxThreads);
    // Runs the tasks still queued, then joins the workers.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The pool of the process, capped at twice the hardware concurrency: several calculations
    // run side by side, each with its share of the cores.
    static WorkerPool& shared();

    // Runs task on an idle worker, starting one when none is idle and the cap allows; when no
    // thread can be started the task waits for a busy worker (with none, it never runs). A task
    // must not throw.
    void post(std::function<void()> task);
    // The workers started so far.
    int threadCount() const;

private:
    void work();

    const int m_maxThreads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_queue;
    std::vector<std::thread> m_threads;
    int m_idle = 0;
    bool m_stopping = false;
};

} // namespace kelvora::platform
