/*
 * Runs one task on its own thread while the calling thread may run a callback, then returns the
 * task's result or rethrows its exception on the calling thread. Worker, thread, result and
 * context live in the frame of runTask, so it must not leave before the thread has ended. The
 * thread's started signal enters Worker::run, which leaves its outcome in the result or in m_error
 * and sets m_ran last.
 */
#include "toolpath/core/task_worker.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

namespace kelvora {

namespace {
std::atomic<ITaskContextFactory*> installedFactory{nullptr};
} // namespace

void setTaskContextFactory(ITaskContextFactory* factory)
{
    installedFactory.store(factory);
}

ITaskContextFactory* taskContextFactory()
{
    return installedFactory.load();
}

// The current thread is remembered as home, so construct a Worker on the thread that will destroy
// it.
Worker::Worker(const std::function<int()>* task, int* result, ITaskContext* context)
    : m_task(task), m_result(result), m_context(context), m_home(QThread::currentThread())
{
}

Worker::~Worker() = default;

void Worker::run()
{
    m_threadHandle.store(QThread::currentThreadId(), std::memory_order_release);
    try {
        // Graphics calls without a current context would crash inside the driver.
        if (m_context && !m_context->makeCurrent())
            throw std::runtime_error("The graphics context of the task could not be made current.");
        if (!m_task)
            throw std::bad_function_call();
        const int result = (*m_task)();
        *m_result = result;
    } catch (...) {
        m_error = std::current_exception();
    }
    // Also reached when makeCurrent failed, so release must cope with a context that never became
    // current.
    if (m_context)
        m_context->release();
    // Back to the thread that made it, so it can be deleted there after the wait.
    moveToThread(m_home);
    m_ran.store(true, std::memory_order_release);
    // Without this the event loop would keep running and the wait in runTask would never return.
    QThread::currentThread()->exit(0);
}

void Worker::rethrowIfFailed() const
{
    if (m_ran.load(std::memory_order_acquire) && m_error)
        std::rethrow_exception(m_error);
}

int runTask(const std::function<int()>& task, ITaskContextFactory* contextFactory,
            const std::function<void(QThread&)>& whileRunning)
{
    std::function<void(QThread&, const Worker&)> withWorker;
    // An empty callback must stay empty: wrapped, it would pass the later test and throw when
    // called.
    if (whileRunning)
        withWorker = [&whileRunning](QThread& thread, const Worker&) { whileRunning(thread); };
    return runTask(task, contextFactory, withWorker);
}

int runTask(const std::function<int()>& task, ITaskContextFactory* contextFactory,
            const std::function<void(QThread&, const Worker&)>& whileRunning)
{
    std::unique_ptr<ITaskContext> context = contextFactory ? contextFactory->createSharedContext() : nullptr;
    int result = 0;
    Worker worker(&task, &result, context.get());
    QThread thread;
    worker.moveToThread(&thread);
    if (context)
        context->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &worker, &Worker::run);
    thread.start(QThread::InheritPriority);
    const auto finish = [&] {
        thread.wait();
        if (context)
            context->restorePrevious();
    };
    try {
        if (whileRunning)
            whileRunning(thread, worker);
    } catch (...) {
        // The task still uses locals of this frame, so even a throwing callback waits for it; the
        // callback's exception is then the one passed on.
        finish();
        throw;
    }
    finish();
    worker.rethrowIfFailed();
    return result;
}

} // namespace kelvora
