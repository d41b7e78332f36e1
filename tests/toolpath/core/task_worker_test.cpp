/*
 * Runs tasks through runTask and checks the thread they ran on, how results and exceptions get
 * back to the caller, and how a shared context is handed over. The factory owns one log, and the
 * contexts it creates write to it from both threads, so the log locks each access. A context
 * remembers the thread that constructed it, and each logged call is labelled as made on that
 * thread or on the worker. The tests compare the resulting list in order, since the sequence of
 * move, make current, release and restore is what matters.
 */
#include "toolpath/core/task_worker.h"

#include <QThread>

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// What reached the contexts of a factory, and from which thread.
struct ContextLog {
    std::mutex mutex;
    std::vector<std::string> calls;
    // Follows makeCurrent and release, so a running task can ask whether its context is current at
    // that moment.
    bool current = false;

    void record(const std::string& call, QThread* mainThread)
    {
        std::lock_guard lock(mutex);
        calls.push_back(call + (QThread::currentThread() == mainThread ? " on caller" : " on worker"));
    }
    bool isCurrent()
    {
        std::lock_guard lock(mutex);
        return current;
    }
    void setCurrent(bool value)
    {
        std::lock_guard lock(mutex);
        current = value;
    }
};

class RecordingContext final : public ITaskContext {
public:
    RecordingContext(ContextLog& log, bool canMakeCurrent) : m_log(log), m_canMakeCurrent(canMakeCurrent) {}

    void moveToThread(QThread* thread) override
    {
        // The label compares the target thread with the constructing one, so "elsewhere" means the
        // context is being given away.
        m_log.record(std::string("move") + (thread != m_mainThread ? " elsewhere" : " here"), m_mainThread);
    }
    bool makeCurrent() override
    {
        m_log.record("makeCurrent", m_mainThread);
        // A refused makeCurrent leaves the flag false, just as a release does.
        m_log.setCurrent(m_canMakeCurrent);
        return m_canMakeCurrent;
    }
    void release() override
    {
        m_log.record("release", m_mainThread);
        m_log.setCurrent(false);
    }
    void restorePrevious() override { m_log.record("restore", m_mainThread); }

private:
    // A reference into the factory, which therefore has to outlive the contexts it creates.
    ContextLog& m_log;
    bool m_canMakeCurrent;
    // Taken at construction, so the labels hold only if createSharedContext is called on the
    // thread that calls runTask.
    QThread* m_mainThread = QThread::currentThread();
};

class RecordingFactory final : public ITaskContextFactory {
public:
    RecordingFactory(bool canMakeCurrent, bool hasContext) : m_canMakeCurrent(canMakeCurrent), m_hasContext(hasContext)
    {
    }
    std::unique_ptr<ITaskContext> createSharedContext() override
    {
        // A null context is a valid answer: the task is then expected to run without one.
        if (!m_hasContext)
            return nullptr;
        return std::make_unique<RecordingContext>(log, m_canMakeCurrent);
    }
    ContextLog log;

private:
    bool m_canMakeCurrent;
    bool m_hasContext;
};

TEST(TaskWorker, RunsTheTaskOnItsOwnThreadAndReturnsTheResult)
{
    Qt::HANDLE taskThread = nullptr;
    // The task writes to a local of this function, which is sound only because runTask returns
    // after the task has finished.
    const std::function<int()> task = [&taskThread] {
        taskThread = QThread::currentThreadId();
        return 17;
    };
    bool whileRunningCalled = false;
    const int result =
        runTask(task, nullptr, [&](QThread& thread) { whileRunningCalled = QThread::currentThread() != &thread; });
    EXPECT_EQ(result, 17);
    EXPECT_TRUE(whileRunningCalled);
    EXPECT_NE(taskThread, nullptr);
    EXPECT_NE(taskThread, QThread::currentThreadId());
}

TEST(TaskWorker, RethrowsWhatTheTaskThrewOnTheCallersThread)
{
    const std::function<int()> throwing = []() -> int { throw std::range_error("no room on the card"); };
    try {
        runTask(throwing, nullptr);
        FAIL() << "no exception";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "no room on the card");
    }
    // An empty function fails with the standard exception on the worker, and that one must reach
    // the caller too.
    EXPECT_THROW(runTask(std::function<int()>{}, nullptr), std::bad_function_call);

    // The worker itself leaves the result untouched and keeps the exception until asked.
    int result = 42;
    Worker worker(&throwing, &result, nullptr);
    QThread thread;
    // The move has to come before the start. Otherwise the slot would be queued to this thread,
    // which sits in wait() and would never run it.
    worker.moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, &worker, &Worker::run);
    thread.start();
    // Nothing here calls quit(), so wait() can return only if the run itself ends the event loop,
    // even when the task throws.
    thread.wait();
    EXPECT_EQ(result, 42);
    EXPECT_NE(worker.threadHandle(), QThread::currentThreadId());
    EXPECT_THROW(worker.rethrowIfFailed(), std::range_error);
}

TEST(TaskWorker, ContextIsCurrentOnTheWorkerForTheWholeTask)
{
    struct Case {
        const char* name;
        bool hasFactory;
        bool hasContext;
        bool canMakeCurrent;
        std::vector<std::string> calls;
        bool taskRuns;
    };
    // The last two cases expect the same calls: a context that fails to become current is still
    // released on the worker and restored on the caller. Only the task is skipped.
    const Case cases[] = {
        {"no factory: no context calls", false, false, true, {}, true},
        {"no context to share: no context calls", true, false, true, {}, true},
        {"shared context",
         true,
         true,
         true,
         {"move elsewhere on caller", "makeCurrent on worker", "release on worker", "restore on caller"},
         true},
        {"context that cannot be made current",
         true,
         true,
         false,
         {"move elsewhere on caller", "makeCurrent on worker", "release on worker", "restore on caller"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingFactory factory(c.canMakeCurrent, c.hasContext);
        bool ran = false;
        bool currentDuringTask = false;
        const std::function<int()> task = [&] {
            ran = true;
            currentDuringTask = factory.log.isCurrent();
            return 5;
        };
        // Stays 0 when runTask throws, which is what the result check below expects for a skipped
        // task.
        int result = 0;
        bool threw = false;
        try {
            result = runTask(task, c.hasFactory ? &factory : nullptr);
        } catch (const std::runtime_error&) {
            threw = true;
        }
        EXPECT_EQ(ran, c.taskRuns);
        EXPECT_EQ(threw, !c.taskRuns);
        EXPECT_EQ(result, c.taskRuns ? 5 : 0);
        EXPECT_EQ(currentDuringTask, c.hasContext && c.canMakeCurrent);
        // Read without the lock, as runTask has returned and the worker no longer logs.
        EXPECT_EQ(factory.log.calls, c.calls);
        EXPECT_FALSE(factory.log.isCurrent());
    }
}

} // namespace
} // namespace kelvora
