#pragma once
// Runs one long user-interface task (loading, saving, NC output, exports) on the task worker
// thread while the GUI thread shows DlgProgress, and is the task's IProgress. Every call the
// task makes from its thread reaches the dialog as a blocking queued invocation on the GUI
// thread; an exception of the task is thrown again from run on the GUI thread. One handler
// serves one run.

#include "app/dlg_progress.h"
#include "foundation/core/progress.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QEventLoop;

namespace kelvora {

class Worker;
struct ProgressHandlerSignals;

class ProgressHandler : public QObject, public IProgress {
    Q_OBJECT

public:
    // How long a task runs before its dialog shows, so quick tasks do not flash a window.
    static constexpr std::chrono::milliseconds defaultShowDelay{500};

    explicit ProgressHandler(QWidget* parent);
    ~ProgressHandler() override;

    // The cancel signal; connecting needs app/progress_handler_signals.h.
    ProgressHandlerSignals& handlerSignals() { return *m_signals; }

    // GUI thread. Runs the task on a new thread and returns its result, or rethrows what it
    // threw. With useOpenGL the draw views are marked busy meanwhile and the task gets a
    // graphics context sharing theirs (when one is current and the factory is installed).
    // User input waits until the dialog shows after the delay; the dialog then runs modally.
    int run(const std::function<int()>& task, bool useOpenGL);

    void setShowDelay(std::chrono::milliseconds delay) { m_showDelay = delay; }
    DlgProgress& dialog() { return m_dialog; }

    // The main window installs how its draw views are marked busy (they then neither paint nor
    // take input while the task uses their shared graphics resources). Empty: nothing.
    static void setViewsBusyHook(std::function<void(bool busy)> hook);

    // IProgress, called by the task on the worker thread.
    void setCaption(int progressId) override;
    void setStatus(int progressId, const std::string& text1, const std::string& text2) override;
    // Shows a value only when it is above the last one given; false once cancelled.
    bool setPercentage(int percentage) override;
    bool isCancelled() override;
    void setBusy(bool busy) override;

public slots:
    void onWorkerFinished();
    void onCancelled();

private:
    // Runs fn on the GUI thread and waits for it; directly when already there.
    void onGuiThread(const std::function<void()>& fn);
    void waitForTask(QThread& thread, const Worker& worker);
    void applyBusy(bool busy);

    // Destroyed last: a task may still hold its connection while the dialog goes.
    std::unique_ptr<ProgressHandlerSignals> m_signals;
    DlgProgress m_dialog;
    const Worker* m_worker = nullptr;
    int m_runNumber = 0;
    std::atomic<bool> m_cancelled{false};
    int m_lastPercentage = -1; // worker thread only, during a run
    std::chrono::milliseconds m_showDelay = defaultShowDelay;
    bool m_finished = false;
    bool m_busyCursor = false; // GUI thread
    QEventLoop* m_delayLoop = nullptr;
};

} // namespace kelvora
