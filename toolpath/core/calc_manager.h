#pragma once
// The calculation scheduler's two ways into the user interface: the calculation controller
// (ICalcManager) and its progress dialog (ICalcProgress). The application shell implements
// both; the scheduler calls nothing else of the user interface.

#include <cstdint>
#include <string>

namespace kelvora {

class ICalcItem;
struct MemoryStatus;

class ICalcProgress {
public:
    virtual ~ICalcProgress() = default;
    // The calls below except clearStarted, isStarted and isCancelRequested come from the
    // scheduler's dispatcher thread and must block until the GUI thread has carried them out.
    virtual void start() = 0;
    virtual void clearStarted() = 0;
    // runningJobs: jobs running now; threads: the threads those jobs may calculate in (their
    // shares of the cores together); totalJobs: running, pending and finished jobs of the run.
    virtual void setOverallPercentage(unsigned runningJobs, unsigned threads, int percent, int totalJobs,
                                      int finishedJobs) = 0;
    virtual void setCoreInUse(unsigned row, const std::string& caption) = 0;
    virtual void setCorePercentage(unsigned row, int percent) = 0;
    virtual void setCoreIdle(unsigned row, bool finished) = 0;
    virtual bool isStarted() = 0;
    virtual bool isCancelRequested() = 0;
    virtual void showMemoryWarning(bool show) = 0;
};

class ICalcManager {
public:
    virtual ~ICalcManager() = default;
    // GUI thread. rows: 1 to 8 progress rows.
    virtual ICalcProgress* createCalcProgress(int rows) = 0;
    // GUI thread; modal, returns when the dialog closes.
    virtual void execCalcProgress() = 0;
    // From the dispatcher thread: asks the dialog to close.
    virtual void closeCalcProgress() = 0;
    // GUI thread, after the dialog closed.
    virtual void deleteCalcProgress() = 0;
    // GUI thread, after the dialog closed.
    virtual void reportCalculationError(const ICalcItem* item, int result, bool isToolpath) = 0;
    virtual void showCalculationWarnings(const ICalcItem* item) = 0;
    // GUI thread, while a job is queued: the job needs more than the available physical memory
    // (swap) or more than the available virtual memory (memory). item is the job's part.
    // applyToAll comes in set; when it is still set on return the answer is remembered.
    virtual bool confirmSwapWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                                    bool* applyToAll) = 0;
    virtual bool confirmMemoryWarning(const ICalcItem* item, const MemoryStatus* status, std::uint64_t bytesNeeded,
                                      bool* applyToAll) = 0;
};

} // namespace kelvora
