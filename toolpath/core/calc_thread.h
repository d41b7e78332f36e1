#pragma once
// One calculation job on a thread of its own, from construction to its end. The worker is
// also the IProgress the calculation reports to: percentages go to the scheduler as posted
// reports, and the answer turns false once the scheduler asks it to cancel.

#include "foundation/core/progress.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kelvora {

struct CalcJob;
class CalcThread;

// Where a worker's reports go (the scheduler). Both calls come from the worker's thread and
// must only queue work for another thread.
class ICalcThreadHost {
public:
    virtual void postProgress(CalcThread& worker) = 0;
    virtual void postFinished(CalcThread& worker) = 0;

protected:
    ~ICalcThreadHost() = default;
};

// Starts a thread on a body; throws std::system_error when no thread can be made. Tests pass
// their own to make thread creation fail.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;

class CalcThread final : public IProgress {
public:
    static constexpr int NoRow = -1;

    // Starts the thread at once on the job body. Throws std::system_error when the thread
    // cannot be made (then nothing runs). starter empty: std::thread.
    CalcThread(ICalcThreadHost& host, int row, CalcJob& job, const ThreadStarter& starter = {});
    // Joins the thread.
    ~CalcThread() override;
    CalcThread(const CalcThread&) = delete;
    CalcThread& operator=(const CalcThread&) = delete;

    // Posts a progress report; the percentage is unchanged.
    void setCaption(int textId) override;
    void setStatus(int textId, const std::string& text1, const std::string& text2) override;
    // A changed value is stored and posted. False once a cancel was requested.
    bool setPercentage(int percent) override;
    bool isCancelled() override;
    void setBusy(bool busy) override;

    // Any thread. The calculation sees it at its next setPercentage.
    void requestCancel();
    // Blocks until the job body has ended (its last step included).
    void waitDone();
    // Joins the thread; safe to call more than once. Never from the worker's own thread.
    void join();

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int percentage() const { return m_percentage.load(); }
    // Valid once the job has ended (after waitDone or join).
    int result() const { return m_result; }
    CalcJob& job() const { return *m_job; }

private:
    void runJob();
    int calculate();
    void clearPartialResult();

    std::thread m_thread;
    std::mutex m_mutex;
    ICalcThreadHost* m_host;
    CalcJob* m_job;
    std::condition_variable m_doneCondition;
    bool m_done = false; // guarded by m_mutex
    std::atomic<bool> m_cancelRequested{false};
    std::atomic<int> m_percentage{0};
    int m_result = 0;
    int m_row;
};

} // namespace kelvora
