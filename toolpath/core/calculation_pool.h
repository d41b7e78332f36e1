#pragma once
// The project's scheduler of background calculations: jobs are queued on the GUI thread and run
// on CalcThread workers, up to the hardware threads, by a dispatcher thread while the GUI thread
// sits in the progress dialog. All user contact goes through ICalcManager and ICalcProgress.

#include "foundation/platform/memory_info.h"
#include "toolpath/core/calc_thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvora {

struct CalcJob;
class ICalcItem;
class ICalcManager;
class ICalcOperation;
class ICalcPart;
class ICalcProgress;

// What the pool takes from the machine; tests replace each part.
struct CalcPoolEnvironment {
    // Empty: the cores the process was given (platform::availableCores). A 0 answer counts as 1.
    std::function<unsigned()> hardwareConcurrency;
    // Null: the machine's figures.
    const platform::IMemoryInfo* memoryInfo = nullptr;
    // Empty: std::thread. Used for the workers.
    ThreadStarter startThread;
};

class CalculationPool final : public ICalcThreadHost {
public:
    enum class JobState { None, Pending, Running, Finished };
    // The row limit of the progress dialog.
    static constexpr int MaxRows = 8;

    CalculationPool();
    explicit CalculationPool(CalcPoolEnvironment environment);
    // Stops the dispatcher: cancels what is left and joins its thread.
    ~CalculationPool();
    CalculationPool(const CalculationPool&) = delete;
    CalculationPool& operator=(const CalculationPool&) = delete;

    // GUI thread, while no run is in progress, as is everything down to finishPendingCalculations.
    // Stores the manager, refreshes the memory figures and sizes the thread and row limits.
    void setManager(ICalcManager* manager);
    void clearManager();
    // Boost.Format strings: the operation format takes operation and part name, the part
    // format the part name. Rows have no caption until both are set.
    void setCaptionFormats(std::string operationFormat, std::string partFormat);
    // Forgets the remembered memory answers and refreshes the memory figures.
    void resetMemoryAnswers();
    // Where the pool takes its memory figures from; calculations judge their estimates by it.
    const platform::IMemoryInfo& memoryInfo() const;

    // True without queuing when the operation's Z-grid is up to date.
    bool scheduleZGridCalculation(ICalcOperation* operation);
    // False without queuing when the toolpath is calculated.
    bool scheduleToolpathCalculation(ICalcOperation* operation);
    void scheduleVisibleZGrids(ICalcPart* part, int view);
    void scheduleVisibleToolpaths(ICalcPart* part, int view);
    // A toolpath job for every uncalculated operation of the part (count, when given, grows by
    // the number queued), then the part's simulation job with value.
    void scheduleOperationsOfPart(ICalcPart* part, std::int32_t value, int* count);
    // The same with toolpath jobs for the given operations of the part only.
    void scheduleOperationsOfPart(ICalcPart* part, const std::vector<ICalcOperation*>& operations, std::int32_t value,
                                  int* count);
    // False when an equal job is pending, running or finished in this run, or when the user
    // declined a memory prompt (the item's result drawings are then hidden). A job declined
    // over the hard limit ends as out of memory, which declinedForMemory names; the pool reports
    // nothing, since whoever declined knows (the user's own No; a manager that declines unasked
    // says why).
    bool scheduleJob(const CalcJob& job);

    // The item's job of this command was declined over the hard memory limit.
    bool declinedForMemory(const ICalcItem* item) const;
    JobState findJob(const CalcJob& job) const;
    // A simulation job for the part is pending. Safe from any thread (operations ask it
    // while they calculate).
    bool isSimulationPending(const ICalcPart* part) const;
    // Jobs were queued since the last completed run.
    bool isBusy() const { return m_busy; }
    // A part simulation was queued since the last completed run: windows that belong to the
    // simulation keep their state until its run has ended.
    bool isSimulationBusy() const { return m_simulationQueued; }
    // finishPendingCalculations is in progress.
    bool isWaiting() const { return m_waiting; }
    // The last run ended because the user cancelled it: what it left is not a result.
    bool lastRunCancelled() const { return m_lastRunCancelled.load(); }

    // Runs the queued jobs: opens the manager's progress dialog, lets the dispatcher work while
    // it is shown, then reports errors (in the order the jobs ended) and warnings.
    void finishPendingCalculations();

    int maxThreads() const { return m_maxThreads; }
    int rows() const { return m_rows; }
    const MemoryStatus& memoryStatus() const { return m_memory; }
    // 0 fits the available physical memory, 2 exceeds the available virtual memory, else 1.
    // Unless alone, the memory reserved by running jobs is added.
    int checkMemory(std::uint64_t bytes, bool alone) const;

    // Worker threads: queue the progress and finish handlers on the dispatcher.
    void postProgress(CalcThread& worker) override;
    void postFinished(CalcThread& worker) override;

private:
    struct Dispatcher;
    struct RunningJob {
        std::unique_ptr<CalcJob> job;
        std::unique_ptr<CalcThread> worker; // destroyed (joined) before the job
        bool memoryReserved = false;
    };
    enum RunState { RunPaused = 0, RunRunning = 1, RunStop = 2 };

    void refreshMemoryStatus();
    bool askMemoryPrompt(const CalcJob& job, int level);
    void hideResultsOf(const CalcJob& job);
    void startDispatcher();
    void stopDispatcher();
    void armTimer();
    void setRunState(int state);

    // Dispatcher thread, on the strand.
    void tick();
    void startJobs();
    std::list<std::unique_ptr<CalcJob>>::iterator findRunnableJob(int& lastCheck);
    bool hasOperationJobOf(const ICalcPart* part) const;
    std::unique_ptr<CalcJob> takePending(std::list<std::unique_ptr<CalcJob>>::iterator it);
    void dropSimulation(std::list<std::unique_ptr<CalcJob>>::iterator it);
    void onProgress(CalcThread* worker);
    void onFinished(CalcThread* worker);
    std::unique_ptr<CalcJob> retire(RunningJob& running);
    RunningJob* findRunning(const CalcThread* worker);
    void endRunIfDone();
    void closeIfDone();
    void cancelAll();
    void onStop();
    std::string caption(const CalcJob& job) const;
    int takeFreeRow();

    CalcPoolEnvironment m_environment;
    std::unique_ptr<Dispatcher> m_dispatcher;
    std::vector<RunningJob> m_running;
    std::list<std::unique_ptr<CalcJob>> m_pending;
    std::list<std::unique_ptr<CalcJob>> m_finished;
    std::vector<int> m_freeRows;
    std::string m_operationCaptionFormat;
    std::string m_partCaptionFormat;
    std::vector<std::function<void()>> m_errorReports;
    std::vector<std::function<void()>> m_warningReports;
    int m_overallPercentage = -1;
    int m_maxThreads = 1;
    int m_rows = 1;
    ICalcProgress* m_progress = nullptr;
    ICalcManager* m_manager = nullptr;
    bool m_timerArmed = true;
    bool m_dispatcherStarted = false;
    MemoryStatus m_memory;
    std::uint64_t m_reservedMemory = 0;
    bool m_softAnswerRefused = true;
    bool m_softAnswerRemembered = false;
    bool m_hardAnswerAccepted = false;
    bool m_hardAnswerRemembered = false;
    std::vector<const ICalcItem*> m_declinedForMemory; // since the last resetMemoryAnswers
    int m_runState = RunPaused;
    // Counts the GUI thread's pauses after runs; the dispatcher waits for the next one.
    std::uint64_t m_pauseCount = 0;
    std::mutex m_runMutex;
    std::condition_variable m_runCondition;
    bool m_busy = false;
    bool m_simulationQueued = false;
    bool m_waiting = false;
    // Set on the dispatcher thread, read on the GUI thread once the run is over.
    std::atomic<bool> m_lastRunCancelled{false};
    // Guards changes of m_pending against isSimulationPending from worker threads; the
    // dispatcher and the GUI thread take turns through m_runState otherwise.
    mutable std::mutex m_pendingMutex;
};

} // namespace kelvora
