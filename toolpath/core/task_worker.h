#pragma once
// Long user-interface tasks run on a QThread while the GUI thread shows a modal progress dialog;
// Worker runs one there and hands what it threw back. Its graphics context, shared with the
// views, comes through ITaskContext from the drawing layer: this library links no graphics.

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QThread;

namespace kelvora {

// A graphics context for one task, shared with the views' context.
class ITaskContext {
public:
    virtual ~ITaskContext() = default;
    // GUI thread, before the worker thread starts: the context moves to that thread.
    virtual void moveToThread(QThread* thread) = 0;
    // Worker thread: makes the context current on its own surface; false when that fails.
    virtual bool makeCurrent() = 0;
    // Worker thread: doneCurrent, then the context moves back to the application's main thread.
    virtual void release() = 0;
    // GUI thread, after the worker thread ended: what was current before is current again.
    virtual void restorePrevious() = 0;
};

class ITaskContextFactory {
public:
    virtual ~ITaskContextFactory() = default;
    // GUI thread. A context sharing the current one, with its format; null when no context is
    // current or none can be made (the task then runs without one).
    virtual std::unique_ptr<ITaskContext> createSharedContext() = 0;
};

// The factory the drawing layer installs at start-up; null until then.
void setTaskContextFactory(ITaskContextFactory* factory);
ITaskContextFactory* taskContextFactory();

class Worker : public QObject {
public:
    // task and result are not owned and must outlive the run; context may be null.
    Worker(const std::function<int()>* task, int* result, ITaskContext* context);
    ~Worker() override;

    // Connected to QThread::started, so it runs on the worker thread: makes the context
    // current, runs the task into *result (an exception is kept instead, *result untouched),
    // releases the context and ends the thread's event loop.
    void run();
    // On the caller's thread once the worker thread has ended: rethrows what the task threw.
    void rethrowIfFailed() const;
    // Any thread: the handle of the thread running the task (the NC send cancels through it),
    // null before run starts.
    Qt::HANDLE threadHandle() const { return m_threadHandle.load(std::memory_order_acquire); }

private:
    const std::function<int()>* m_task;
    int* m_result;
    ITaskContext* m_context;
    std::exception_ptr m_error;
    std::atomic<Qt::HANDLE> m_threadHandle{nullptr};
    QThread* m_home;
    // Set last by run: publishes result and error to the thread that waited for the worker.
    std::atomic<bool> m_ran{false};
};

// What the progress handler does around a task. With a factory that gives a context, the task
// runs with that context current. The thread starts with inherited priority; whileRunning
// (may be empty) runs on the calling thread meanwhile (the modal progress dialog, closed by the
// caller when the thread finishes); then the thread is waited for without limit, the previous
// context is made current again and the task's exception rethrown here, or its result returned.
int runTask(const std::function<int()>& task, ITaskContextFactory* contextFactory,
            const std::function<void(QThread&)>& whileRunning = {});
// The same, handing whileRunning the worker too (a cancel request names the worker it stops).
int runTask(const std::function<int()>& task, ITaskContextFactory* contextFactory,
            const std::function<void(QThread&, const Worker&)>& whileRunning);

} // namespace kelvora
