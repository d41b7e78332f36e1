#include "foundation/platform/worker_pool.h"

#include "foundation/platform/available_cores.h"

#include <algorithm>
#include <system_error>

namespace kelvora::platform {

WorkerPool::WorkerPool(int maxThreads) : m_maxThreads(std::max(1, maxThreads)) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

WorkerPool& WorkerPool::shared()
{
    static WorkerPool pool(2 * availableCores());
    return pool;
}

void WorkerPool::post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(task));
        // Idle workers already woken by earlier posts are counted out of m_idle by the queue.
        const int waiting = static_cast<int>(m_queue.size());
        if (waiting > m_idle && static_cast<int>(m_threads.size()) < m_maxThreads) {
            try {
                m_threads.emplace_back([this] { work(); });
            } catch (const std::system_error&) {
                // No thread, or no room for its stack (an address-space limit): the task waits
                // for a worker that is free, and a caller that can do the work itself goes on.
            }
        }
    }
    m_wake.notify_one();
}

int WorkerPool::threadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_threads.size());
}

void WorkerPool::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        --m_idle;
        if (m_queue.empty())
            return; // stopping, nothing left
        std::function<void()> task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        task();
        task = nullptr; // its captures go before the worker counts as idle again
        lock.lock();
    }
}

} // namespace kelvora::platform
