/*
 * Plays both sides a calculation scheduler talks to, and records what it does to them. FakePart
 * hands out its FakeOperations; their calculate and the part's updateSimulation count themselves
 * in a shared JobRun, report percentages and end as their Outcome says. FakeManager creates the
 * FakeDialog, blocks until it is closed, and keeps the reports and prompts it receives. Parts and
 * operations hold the JobRun by bare pointer, so it must outlive them. Plain settings have no lock
 * and belong before the run, while the atomic counters can be read during it.
 */
#pragma once
// Fake operations, parts, calculation controller and progress dialog for the scheduler and
// worker tests. Jobs meet at a gate and count themselves, so the tests can see how many ran
// at once without timing anything.

#include "foundation/core/process_exception.h"
#include "foundation/core/progress.h"
#include "foundation/platform/memory_info.h"
#include "toolpath/core/calc_exception.h"
#include "toolpath/core/calc_job.h"
#include "toolpath/core/calc_manager.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace kelvora::test {

// Guards the waits of the fakes against a scheduler that never lets them go; a hang becomes a
// test failure instead of a stuck run.
inline constexpr auto deadlockGuard = std::chrono::seconds(60);

// What the fake jobs share: the count of jobs inside a calculation, its maximum, and a gate at
// which the first `gateSize` jobs wait until that many are inside at once.
struct JobRun {
    // Guards the plain counters below; stuck is atomic, so a test can read it without the lock.
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int maxRunning = 0;
    int gateSize = 0;
    // Counts arrivals and never goes down, so the gate opens once and then stays open.
    int arrived = 0;
    std::atomic<bool> stuck{false};
    std::function<void()> onCalculate; // called by every job on its worker thread

    void enter()
    {
        std::unique_lock lock(mutex);
        ++running;
        maxRunning = std::max(maxRunning, running);
        ++arrived;
        changed.notify_all();
        // With gateSize 3 the first two jobs wait, the third makes arrived 3 and wakes them, and a
        // fourth passes straight through. Waiting jobs still count as running, so maxRunning
        // reaches 3 if the scheduler really runs three at once. With gateSize 0 nobody waits.
        // After a timeout the job carries on and only stuck tells of it.
        if (arrived <= gateSize && !changed.wait_for(lock, deadlockGuard, [this] { return arrived >= gateSize; }))
            stuck = true;
    }
    void leave()
    {
        std::lock_guard lock(mutex);
        --running;
        changed.notify_all();
    }
    int runningNow()
    {
        std::lock_guard lock(mutex);
        return running;
    }
};

enum class Outcome {
    Done,
    NoToolpath,
    ThrowBadAlloc,
    ThrowProcessException,
    ThrowCalcException, // code 7
    ThrowRuntimeError,
    WaitForCancel, // spins until the worker is cancelled, then answers 1
};

// The common ending of operations and simulations: it returns a result code or throws, so that a
// test can drive each way a job may end.
inline int finishWith(Outcome outcome, IProgress* progress)
{
    switch (outcome) {
    case Outcome::Done: return CalcResult::Done;
    case Outcome::NoToolpath: return CalcResult::NoToolpath;
    case Outcome::ThrowBadAlloc: throw std::bad_alloc();
    case Outcome::ThrowProcessException: throw ProcessException(1);
    case Outcome::ThrowCalcException: throw toolpath::CalcException(7);
    case Outcome::ThrowRuntimeError: throw std::runtime_error("fake failure");
    case Outcome::WaitForCancel:
        // This loop has no time limit of its own; it ends only when the progress object reports
        // the cancel.
        while (!progress->isCancelled())
            std::this_thread::yield();
        // The result follows the progress object's answer after the cancel: false gives Cancelled,
        // true gives Done.
        return progress->setPercentage(60) ? CalcResult::Done : CalcResult::Cancelled;
    }
    return CalcResult::Done;
}

class FakePart;

class FakeOperation final : public ICalcOperation {
public:
    FakeOperation(std::string name, FakePart* part, Outcome outcome, JobRun* run = nullptr)
        : m_name(std::move(name)), m_part(part), m_outcome(outcome), m_run(run)
    {
    }

    std::string calcItemName() const override { return m_name; }
    // Defined below FakePart, because turning a FakePart pointer into an ICalcPart pointer needs
    // the complete class.
    ICalcPart* calcPart() const override;
    bool isZGridDirty() const override { return zGridDirty; }
    bool isToolpathCalculated(bool) const override { return calculated.load(); }
    std::uint64_t additionalMemoryNeeded(bool zGridOnly) const override { return zGridOnly ? gridMemory : memory; }
    int calculate(IProgress* progress, bool zGridOnly) override
    {
        ++calculateCalls;
        lastZGridOnly = zGridOnly;
        // A guard object, so that leave() also runs when the calculation throws or returns early,
        // and the running count stays balanced. It stands before enter() so that an exception from
        // onCalculate is covered too. The flag returned therefore means "ended in whatever way",
        // not "succeeded".
        struct Leave {
            FakeOperation* op;
            ~Leave()
            {
                if (op->m_run)
                    op->m_run->leave();
                op->returned = true;
            }
        } leave{this};
        if (m_run) {
            m_run->enter();
            if (m_run->onCalculate)
                m_run->onCalculate();
        }
        // A body takes over the percentages and the outcome alike, and calculated is not set for
        // it; a body that needs the flag must set it itself.
        if (body)
            return body(progress);
        for (int percent : {25, 50, 75, 100}) {
            // A false answer means cancelled, and the job stops here without reaching its outcome.
            if (!progress->setPercentage(percent))
                return CalcResult::Cancelled;
        }
        const int result = finishWith(m_outcome, progress);
        // NoToolpath counts as calculated as well, so the part no longer lists the operation as
        // lacking a toolpath. A cancel or an exception leaves the flag as it was.
        if (result == CalcResult::Done || result == CalcResult::NoToolpath)
            calculated = true;
        return result;
    }
    std::vector<std::int32_t> calculationWarningCodes() const override { return warnings; }
    void clearCalculatedData() override { ++clearCalls; }
    void invalidateGrids(bool updateCutterGrid) override
    {
        ++invalidateCalls;
        lastUpdateCutterGrid = updateCutterGrid;
    }
    void hideResultDrawings() override { ++hideCalls; }

    bool zGridDirty = true;
    bool visible = true;
    std::uint64_t memory = 100;
    std::uint64_t gridMemory = 50;
    std::vector<std::int32_t> warnings;
    // Replaces the standard calculation when set.
    std::function<int(IProgress*)> body;

    // Atomic because worker threads write these while the test or another job may read them.
    std::atomic<bool> calculated{false};
    std::atomic<bool> returned{false};
    std::atomic<int> calculateCalls{0};
    std::atomic<bool> lastZGridOnly{false};
    std::atomic<int> clearCalls{0};
    std::atomic<int> invalidateCalls{0};
    // Starts as true so that a false seen later proves a call that passed false.
    std::atomic<bool> lastUpdateCutterGrid{true};
    std::atomic<int> hideCalls{0};

private:
    std::string m_name;
    // Not owned: the part owns its operations, and this points back to it.
    FakePart* m_part;
    Outcome m_outcome;
    // May be null; the operation then runs without being counted or gated.
    JobRun* m_run;
};

class FakePart final : public ICalcPart {
public:
    FakePart(std::string name, Outcome outcome, JobRun* run = nullptr)
        : m_name(std::move(name)), m_outcome(outcome), m_run(run)
    {
    }

    FakeOperation& addOperation(const std::string& name, Outcome outcome)
    {
        // Each operation is allocated on its own, so the returned reference stays valid when the
        // vector grows. The operation shares the part's JobRun.
        operations.push_back(std::make_unique<FakeOperation>(name, this, outcome, m_run));
        return *operations.back();
    }

    std::string calcItemName() const override { return m_name; }
    std::vector<ICalcOperation*> calcOperations() const override
    {
        std::vector<ICalcOperation*> list;
        for (const auto& operation : operations)
            list.push_back(operation.get());
        return list;
    }
    std::vector<ICalcOperation*> visibleCalcOperations(int view) const override
    {
        std::vector<ICalcOperation*> list;
        for (const auto& operation : operations) {
            // Only one view shows anything: with visibleView 0, asking for view 1 gives an empty
            // list.
            if (view == visibleView && operation->visible)
                list.push_back(operation.get());
        }
        return list;
    }
    bool hasOperationsWithoutToolpath() const override
    {
        for (const auto& operation : operations) {
            if (!operation->calculated.load())
                return true;
        }
        return false;
    }
    std::uint64_t simulationMemoryEstimate() const override { return memory; }
    int updateSimulation(IProgress* progress) override
    {
        ++simulationCalls;
        // Checks the order of jobs: each operation must have ended before the simulation starts.
        // An operation whose calculate was never called also sets the flag, which then stays set.
        for (const auto& operation : operations) {
            if (!operation->returned.load())
                startedBeforeOperations = true;
        }
        // Balances enter() on each way out, as in FakeOperation::calculate. A simulation counts
        // towards the running jobs and the gate like an operation, but does not call onCalculate.
        struct Leave {
            FakePart* part;
            ~Leave()
            {
                if (part->m_run)
                    part->m_run->leave();
            }
        } leave{this};
        if (m_run)
            m_run->enter();
        for (int percent : {30, 60, 100}) {
            if (!progress->setPercentage(percent))
                return CalcResult::Cancelled;
        }
        return finishWith(m_outcome, progress);
    }
    void setSimulationModified(bool modified) override
    {
        // Counts only the calls that mark the simulation as modified; clearing the mark leaves no
        // trace.
        if (modified)
            ++modifiedCalls;
    }
    void hideSimulationDrawings() override { ++hideSimulationCalls; }
    void releaseSimulationMeshes() override { ++releaseCalls; }
    void hideAllCalculatedDrawings() override { ++hideAllCalls; }

    std::vector<std::unique_ptr<FakeOperation>> operations;
    std::uint64_t memory = 100;
    int visibleView = 0;

    std::atomic<int> simulationCalls{0};
    std::atomic<bool> startedBeforeOperations{false};
    std::atomic<int> modifiedCalls{0};
    std::atomic<int> hideSimulationCalls{0};
    std::atomic<int> releaseCalls{0};
    std::atomic<int> hideAllCalls{0};

private:
    std::string m_name;
    Outcome m_outcome;
    JobRun* m_run;
};

inline ICalcPart* FakeOperation::calcPart() const
{
    return m_part;
}

// The progress dialog: checks that rows are valid and used by one job at a time.
class FakeDialog final : public ICalcProgress {
public:
    explicit FakeDialog(int rows) : m_rows(rows), m_inUse(static_cast<std::size_t>(rows), false) {}

    void start() override { m_started = true; }
    void clearStarted() override { m_started = false; }
    void setOverallPercentage(unsigned runningJobs, unsigned threads, int percent, int totalJobs,
                              int finishedJobs) override
    {
        std::lock_guard lock(m_mutex);
        // Faults are collected as text rather than thrown, so the run goes on to its end and the
        // test can check that the list is empty.
        if (percent < 0 || percent > 100 || finishedJobs > totalJobs)
            faults.push_back("bad overall figures");
        overallFigures.emplace_back(runningJobs, threads);
    }
    void setCoreInUse(unsigned row, const std::string& caption) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (!validRow(row))
                return;
            // A row must be set idle before another job may take it. The row is still marked and
            // recorded after a fault.
            if (m_inUse[row])
                faults.push_back("row " + std::to_string(row) + " taken twice");
            m_inUse[row] = true;
            captions.push_back(caption);
            rowsTaken.push_back(row);
        }
        // Called after the lock is released, so the callback may use idleCount() or takenRows(),
        // which take the same non-recursive mutex.
        if (onRowChange)
            onRowChange();
    }
    void setCorePercentage(unsigned row, int percent) override
    {
        std::lock_guard lock(m_mutex);
        // The range check comes first because it protects the index into m_inUse.
        if (validRow(row) && !m_inUse[row])
            faults.push_back("percentage on idle row " + std::to_string(row));
        if (percent < 0 || percent > 100)
            faults.push_back("bad row percentage");
    }
    void setCoreIdle(unsigned row, bool) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (validRow(row) && !m_inUse[row])
                faults.push_back("idle row " + std::to_string(row) + " set idle");
            if (validRow(row))
                m_inUse[row] = false;
            ++idleCalls;
        }
        if (onRowChange)
            onRowChange();
    }
    // Safe while the run goes on.
    int idleCount()
    {
        std::lock_guard lock(m_mutex);
        return idleCalls;
    }
    std::vector<unsigned> takenRows()
    {
        std::lock_guard lock(m_mutex);
        return rowsTaken;
    }
    bool isStarted() override { return m_started; }
    bool isCancelRequested() override
    {
        // Evaluated at each poll until the test reads the answer it wants: once true,
        // cancelRequested stays set even if the condition turns false again.
        if (cancelWhen && cancelWhen())
            cancelRequested = true;
        return cancelRequested;
    }
    void showMemoryWarning(bool show) override
    {
        if (!show)
            return;
        memoryWarnings++;
        if (cancelOnMemoryWarning)
            cancelRequested = true;
    }

    int rows() const { return m_rows; }

    std::atomic<bool> cancelRequested{false};
    std::function<bool()> cancelWhen;  // asked on the dispatcher thread
    std::function<void()> onRowChange; // called on the dispatcher thread
    bool cancelOnMemoryWarning = false;
    std::atomic<int> memoryWarnings{0};
    // This list and the ones below are filled under the private mutex, so read them directly only
    // after the run; takenRows() and idleCount() serve while it goes on.
    std::vector<std::string> faults;
    std::vector<std::pair<unsigned, unsigned>> overallFigures; // running jobs and their threads, each report
    std::vector<std::string> captions;
    std::vector<unsigned> rowsTaken; // in the order rows were given to jobs
    int idleCalls = 0;

private:
    // The caller must hold m_mutex, since a bad row is added to faults. With 4 rows, 0 to 3 are
    // valid and row 4 is a fault.
    bool validRow(unsigned row)
    {
        if (row < static_cast<unsigned>(m_rows))
            return true;
        faults.push_back("row " + std::to_string(row) + " beyond " + std::to_string(m_rows));
        return false;
    }

    int m_rows;
    std::vector<bool> m_inUse;
    std::atomic<bool> m_started{false};
    std::mutex m_mutex;
};

// The calculation controller: exec blocks until the pool closes the dialog; reports are kept
// with the information whether the dialog had gone by then.
class FakeManager final : public ICalcManager {
public:
    struct Report {
        bool isError;
        const ICalcItem* item;
        int result;
        bool isToolpath;
        // True if the dialog had already been deleted when the report came.
        bool afterDialog;
    };
    struct Prompt {
        int level;
        const ICalcItem* item;
        std::uint64_t bytes;
    };
    struct Answer {
        bool accept;
        bool remember;
    };

    ICalcProgress* createCalcProgress(int rows) override
    {
        createdRows.push_back(rows);
        dialog = std::make_unique<FakeDialog>(rows);
        // Lets the test set callbacks and cancel conditions before the scheduler gets the dialog.
        if (prepareDialog)
            prepareDialog(*dialog);
        return dialog.get();
    }
    void execCalcProgress() override
    {
        std::unique_lock lock(m_mutex);
        // The wait tests a flag, so a close that comes before this call is not lost. It gives up
        // the mutex while waiting, which lets closeCalcProgress in. With both waits running out,
        // the call returns after about 60 + 60 = 120 seconds.
        if (!m_closed.wait_for(lock, deadlockGuard, [this] { return m_closeRequested; })) {
            // The pool never closed the dialog: cancel, so the run ends and the test fails.
            neverClosed = true;
            dialog->cancelRequested = true;
            // A dispatcher that is gone never closes: the test fails instead of hanging.
            m_closed.wait_for(lock, deadlockGuard, [this] { return m_closeRequested; });
        }
        // Cleared so that the next run waits for a close of its own.
        m_closeRequested = false;
    }
    void closeCalcProgress() override
    {
        std::lock_guard lock(m_mutex);
        ++closeCalls;
        m_closeRequested = true;
        m_closed.notify_all();
    }
    void deleteCalcProgress() override
    {
        // The dialog is kept rather than destroyed, so that the test can look at its faults and
        // figures after the run; the next deletion replaces it.
        lastDialog = std::move(dialog);
        dialogDeleted = true;
    }
    void reportCalculationError(const ICalcItem* item, int result, bool isToolpath) override
    {
        // dialogDeleted stays true after the first run, so in a later run it is the empty dialog
        // pointer that tells whether the window has gone.
        reports.push_back({true, item, result, isToolpath, !dialog && dialogDeleted});
    }
    void showCalculationWarnings(const ICalcItem* item) override
    {
        // A warning has no result code and no toolpath flag; 0 and false merely fill the fields.
        reports.push_back({false, item, 0, false, !dialog && dialogDeleted});
    }
    bool confirmSwapWarning(const ICalcItem* item, const MemoryStatus*, std::uint64_t bytes, bool* remember) override
    {
        // Level 1 marks a swap prompt and level 2 a memory prompt in the recorded list.
        return answer(1, item, bytes, remember);
    }
    bool confirmMemoryWarning(const ICalcItem* item, const MemoryStatus*, std::uint64_t bytes, bool* remember) override
    {
        return answer(2, item, bytes, remember);
    }

    std::unique_ptr<FakeDialog> dialog;
    std::unique_ptr<FakeDialog> lastDialog;
    std::function<void(FakeDialog&)> prepareDialog;
    std::vector<int> createdRows;
    int closeCalls = 0;
    bool dialogDeleted = false;
    bool neverClosed = false;
    std::vector<Report> reports;
    std::vector<Prompt> prompts;
    Answer nextAnswer{true, false};

private:
    bool answer(int level, const ICalcItem* item, std::uint64_t bytes, bool* remember)
    {
        prompts.push_back({level, item, bytes});
        // remember is read before it is written, so it must point to a flag already set to true.
        // The prompt is recorded before this check and is kept even when it throws.
        if (!*remember)
            throw std::logic_error("the remember flag must come in set");
        *remember = nextAnswer.remember;
        // The same answer serves each prompt until the test changes nextAnswer.
        return nextAnswer.accept;
    }

    // Guards the close request and closeCalls; the reports and prompts are stored without it.
    std::mutex m_mutex;
    std::condition_variable m_closed;
    bool m_closeRequested = false;
};

class FakeMemoryInfo final : public platform::IMemoryInfo {
public:
    FakeMemoryInfo(std::uint64_t availablePhysical, std::uint64_t availableVirtual)
    {
        status.availablePhysical = availablePhysical;
        status.availableVirtual = availableVirtual;
        // Totals equal the available amounts, as on a machine with nothing in use. The test may
        // change status afterwards, and the next query returns the new figures.
        status.totalPhysical = availablePhysical;
        status.totalVirtual = availableVirtual;
    }
    MemoryStatus memoryStatus(bool) const override { return status; }
    MemoryStatus status;
};

} // namespace kelvora::test
