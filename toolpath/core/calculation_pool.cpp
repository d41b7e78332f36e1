/*
 * Queues calculation jobs on the GUI thread and runs them on worker threads while a modal progress
 * dialog is open. The schedule calls reject duplicates, check memory and append to m_pending;
 * finishPendingCalculations opens the dialog and switches the run state, which releases the
 * dispatcher thread. There a strand runs the timer's tick, which starts jobs, and the progress and
 * finish handlers posted by workers, so these handlers change the job lists, rows and memory
 * reserve one at a time. Error and warning reports collected on the way are delivered on the GUI
 * thread after the dialog has closed.
 */
#include "toolpath/core/calculation_pool.h"

#include "toolpath/core/calc_job.h"
#include "toolpath/core/calc_manager.h"

#include "foundation/platform/available_cores.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/deadline_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/format.hpp>

#include <algorithm>
#include <limits>
#include <numeric>
#include <thread>

namespace kelvora {

namespace {
// The wait is re-armed at the end of a tick, so this is the gap between two ticks and not a fixed
// rate: a tick that blocks delays the next one.
constexpr long tickPeriodMicroseconds = 1000;
} // namespace

// io comes first because the strand, timer and work guard are built from it and must be destroyed
// before it. The thread must be joined before this object goes away, since destroying a joinable
// std::thread terminates the program.
struct CalculationPool::Dispatcher {
    boost::asio::io_context io;
    boost::asio::strand<boost::asio::io_context::executor_type> strand{io.get_executor()};
    boost::asio::deadline_timer timer{io, boost::posix_time::microseconds(tickPeriodMicroseconds)};
    // Keeps run() going between the timer's turns: for an instant the re-armed wait alone may
    // not count as work, and the thread would end with the dialog still open.
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{io.get_executor()};
    std::thread thread;
};

CalculationPool::CalculationPool() : CalculationPool(CalcPoolEnvironment{}) {}

CalculationPool::CalculationPool(CalcPoolEnvironment environment)
    : m_environment(std::move(environment)), m_dispatcher(std::make_unique<Dispatcher>())
{
    // Sets the thread count, the rows and the memory figures, so jobs can be scheduled before a
    // controller is known.
    setManager(nullptr);
}

CalculationPool::~CalculationPool()
{
    stopDispatcher();
}

// Rebuilds the list of free rows from zero, so it must not be called while running jobs still hold
// rows.
void CalculationPool::setManager(ICalcManager* manager)
{
    m_manager = manager;
    refreshMemoryStatus();
    const unsigned hardware = m_environment.hardwareConcurrency ? m_environment.hardwareConcurrency()
                                                                : static_cast<unsigned>(platform::availableCores());
    // The standard allows 0 when the count is not known.
    m_maxThreads = static_cast<int>(std::clamp(hardware, 1u, 4096u));
    m_rows = std::min(m_maxThreads, MaxRows);
    m_freeRows.resize(static_cast<std::size_t>(m_rows));
    std::iota(m_freeRows.begin(), m_freeRows.end(), 0);
}

// Reports that are already queued test m_manager when they run, so after this they do nothing.
void CalculationPool::clearManager()
{
    m_manager = nullptr;
}

void CalculationPool::setCaptionFormats(std::string operationFormat, std::string partFormat)
{
    m_operationCaptionFormat = std::move(operationFormat);
    m_partCaptionFormat = std::move(partFormat);
}

// With the swap answer reset to refused, a job that fits alone but not beside the running ones
// waits for their memory instead of swapping.
void CalculationPool::resetMemoryAnswers()
{
    m_softAnswerRefused = true;
    m_softAnswerRemembered = false;
    m_hardAnswerAccepted = false;
    m_hardAnswerRemembered = false;
    m_declinedForMemory.clear();
    refreshMemoryStatus();
}

const platform::IMemoryInfo& CalculationPool::memoryInfo() const
{
    return m_environment.memoryInfo ? *m_environment.memoryInfo : platform::systemMemoryInfo();
}

// Memory is measured here and not again during a run; m_reservedMemory accounts for what started
// jobs are expected to take from this figure.
void CalculationPool::refreshMemoryStatus()
{
    m_memory = memoryInfo().memoryStatus(true);
}

// Returns 0 when the need fits physical memory, 1 when it fits only virtual memory and 2 when it
// exceeds both. With 8 GB physical, 20 GB virtual and 6 GB reserved, a 4 GB job gives 0 when
// alone, but 1 otherwise, because 10 GB are then needed. The sum saturates at the largest value,
// so an overflow cannot pass as a small need.
int CalculationPool::checkMemory(std::uint64_t bytes, bool alone) const
{
    std::uint64_t need = bytes;
    if (!alone)
        need = m_reservedMemory > std::numeric_limits<std::uint64_t>::max() - bytes
                   ? std::numeric_limits<std::uint64_t>::max()
                   : bytes + m_reservedMemory;
    if (need <= m_memory.availablePhysical)
        return 0;
    if (need > m_memory.availableVirtual)
        return 2;
    return 1;
}

// True also when the grid is up to date and nothing was queued, unlike
// scheduleToolpathCalculation, where true means that a new job was queued.
bool CalculationPool::scheduleZGridCalculation(ICalcOperation* operation)
{
    if (!operation->isZGridDirty())
        return true;
    return scheduleJob(CalcJob::forOperation(operation, CalcJobKind::ZGrid, operation->additionalMemoryNeeded(true)));
}

bool CalculationPool::scheduleToolpathCalculation(ICalcOperation* operation)
{
    if (operation->isToolpathCalculated(false))
        return false;
    return scheduleJob(
        CalcJob::forOperation(operation, CalcJobKind::Toolpath, operation->additionalMemoryNeeded(false)));
}

void CalculationPool::scheduleVisibleZGrids(ICalcPart* part, int view)
{
    for (ICalcOperation* operation : part->visibleCalcOperations(view))
        scheduleZGridCalculation(operation);
}

void CalculationPool::scheduleVisibleToolpaths(ICalcPart* part, int view)
{
    for (ICalcOperation* operation : part->visibleCalcOperations(view))
        scheduleToolpathCalculation(operation);
}

void CalculationPool::scheduleOperationsOfPart(ICalcPart* part, std::int32_t value, int* count)
{
    scheduleOperationsOfPart(part, part->calcOperations(), value, count);
}

// count may be null; it is increased and not reset, so a caller can add up several parts. The
// simulation job is queued even when no operation needed one, and findRunnableJob holds it back
// until the part's operation jobs have ended.
void CalculationPool::scheduleOperationsOfPart(ICalcPart* part, const std::vector<ICalcOperation*>& operations,
                                               std::int32_t value, int* count)
{
    for (ICalcOperation* operation : operations) {
        if (scheduleToolpathCalculation(operation) && count)
            ++*count;
    }
    scheduleJob(CalcJob::forPart(part, part->simulationMemoryEstimate(), value));
}

// False means that nothing was queued: the same job is already known to this run, or its memory
// need was declined.
bool CalculationPool::scheduleJob(const CalcJob& job)
{
    if (findJob(job) != JobState::None)
        return false;
    // Checked as if the job ran alone, because competition with other jobs is settled later by
    // letting it wait. A question is needed only when waiting would not help.
    const int level = checkMemory(job.memoryNeeded, true);
    if (level != 0 && !askMemoryPrompt(job, level)) {
        hideResultsOf(job);
        if (level == 2)
            m_declinedForMemory.push_back(job.item());
        return false;
    }
    // Started before the job is queued, so a failure to create the thread throws without leaving a
    // job behind. The dispatcher then blocks in tick until the run state leaves paused.
    startDispatcher();
    {
        std::lock_guard lock(m_pendingMutex);
        m_pending.push_back(std::make_unique<CalcJob>(job));
    }
    m_busy = true;
    m_simulationQueued = m_simulationQueued || job.isPartJob();
    m_overallPercentage = -1;
    return true;
}

// Level 1 asks about swapping, level 2 about exceeding virtual memory, and the two answers are
// remembered separately.
bool CalculationPool::askMemoryPrompt(const CalcJob& job, int level)
{
    const bool soft = level == 1;
    if (soft ? m_softAnswerRemembered : m_hardAnswerRemembered)
        return soft ? !m_softAnswerRefused : m_hardAnswerAccepted;
    // Without a controller nobody can accept the risk.
    if (!m_manager)
        return false;
    bool remember = true;
    // The item whose memory is asked about: the operation of a toolpath or grid job, the part of
    // its simulation; the question names one or the other.
    const ICalcItem* item = job.item();
    const bool accepted = soft ? m_manager->confirmSwapWarning(item, &m_memory, job.memoryNeeded, &remember)
                               : m_manager->confirmMemoryWarning(item, &m_memory, job.memoryNeeded, &remember);
    if (soft) {
        m_softAnswerRemembered = m_softAnswerRemembered || remember;
        // Stored even when the answer is not to be remembered, because findRunnableJob reads the
        // latest answer when it decides whether the job may start.
        m_softAnswerRefused = !accepted;
    } else {
        m_hardAnswerRemembered = m_hardAnswerRemembered || remember;
        m_hardAnswerAccepted = accepted;
    }
    return accepted;
}

bool CalculationPool::declinedForMemory(const ICalcItem* item) const
{
    return std::find(m_declinedForMemory.begin(), m_declinedForMemory.end(), item) != m_declinedForMemory.end();
}

void CalculationPool::hideResultsOf(const CalcJob& job)
{
    if (job.isPartJob())
        job.part->hideAllCalculatedDrawings();
    else
        job.operation->hideResultDrawings();
}

// Finished jobs stay listed until the run ends, so a job that has already run is still recognised
// as a duplicate within that run.
CalculationPool::JobState CalculationPool::findJob(const CalcJob& job) const
{
    const auto equal = [&job](const std::unique_ptr<CalcJob>& other) { return *other == job; };
    if (std::any_of(m_pending.begin(), m_pending.end(), equal))
        return JobState::Pending;
    if (std::any_of(m_running.begin(), m_running.end(), [&job](const RunningJob& r) { return *r.job == job; }))
        return JobState::Running;
    if (std::any_of(m_finished.begin(), m_finished.end(), equal))
        return JobState::Finished;
    return JobState::None;
}

// Turns false as soon as the dispatcher takes the job out to start or drop it; a running
// simulation does not count. The lock keeps the list stable against that removal.
bool CalculationPool::isSimulationPending(const ICalcPart* part) const
{
    std::lock_guard lock(m_pendingMutex);
    return std::any_of(m_pending.begin(), m_pending.end(),
                       [part](const std::unique_ptr<CalcJob>& job) { return job->isPartJob() && job->part == part; });
}

void CalculationPool::finishPendingCalculations()
{
    // m_waiting stops a second call made from within the modal dialog or from a report from
    // opening another dialog.
    if (!m_busy || m_waiting || !m_manager)
        return;
    m_waiting = true;
    m_lastRunCancelled = false;
    // Three jobs on a machine with eight rows get a dialog of three rows, matching rows 0 to 2
    // that takeFreeRow hands out.
    const int rows = std::clamp(static_cast<int>(m_pending.size()), 1, m_rows);
    m_progress = m_manager->createCalcProgress(rows);
    if (!m_progress) {
        m_waiting = false;
        return;
    }
    // The dispatcher works only while the GUI thread sits in the dialog; it closes the dialog
    // when the jobs are done and then waits until the state is paused again.
    setRunState(RunRunning);
    m_manager->execCalcProgress();
    m_manager->deleteCalcProgress();
    m_progress = nullptr;
    setRunState(RunPaused);

    // m_waiting is still set while the reports run, and the list is moved out first so that the
    // loop does not walk a member that could change under it.
    const auto errors = std::move(m_errorReports);
    m_errorReports.clear();
    for (const auto& report : errors)
        report();
    const auto warnings = std::move(m_warningReports);
    m_warningReports.clear();
    for (const auto& report : warnings)
        report();
    m_busy = false;
    m_simulationQueued = false;
    m_waiting = false;
}

void CalculationPool::setRunState(int state)
{
    {
        std::lock_guard lock(m_runMutex);
        m_runState = state;
        // closeIfDone compares this count to notice a pause even if the state has already moved on
        // to the next run.
        if (state == RunPaused)
            ++m_pauseCount;
    }
    m_runCondition.notify_all();
}

void CalculationPool::startDispatcher()
{
    if (m_dispatcherStarted)
        return;
    // If the thread cannot be made, the wait is cancelled and m_dispatcherStarted stays false, so
    // the next job scheduled tries again.
    armTimer();
    try {
        m_dispatcher->thread = std::thread([this] { m_dispatcher->io.run(); });
    } catch (...) {
        m_dispatcher->timer.cancel();
        throw;
    }
    m_dispatcherStarted = true;
}

void CalculationPool::stopDispatcher()
{
    if (!m_dispatcherStarted)
        return;
    // Posted before the state changes: the dispatcher may be blocked in tick or closeIfDone, and
    // once RunStop wakes it, the strand already holds onStop as work to do. In the opposite order
    // tick could return without re-arming before anything was queued.
    boost::asio::post(m_dispatcher->strand, [this] { onStop(); });
    setRunState(RunStop);
    m_dispatcher->thread.join();
    m_dispatcherStarted = false;
}

// The wait fires once and goes through the strand, so a tick does not overlap a progress or finish
// handler. A cancelled wait arrives with an error and starts no tick.
void CalculationPool::armTimer()
{
    m_dispatcher->timer.expires_from_now(boost::posix_time::microseconds(tickPeriodMicroseconds));
    m_dispatcher->timer.async_wait(boost::asio::bind_executor(m_dispatcher->strand, [this](const auto& error) {
        if (!error)
            tick();
    }));
}

// Runs on the dispatcher thread, which owns the running jobs. Workers are cancelled and joined
// before the io context stops, as handlers still queued after that are not run.
void CalculationPool::onStop()
{
    m_timerArmed = false;
    cancelAll();
    m_dispatcher->work.reset();
    m_dispatcher->io.stop();
}

void CalculationPool::postProgress(CalcThread& worker)
{
    boost::asio::post(m_dispatcher->strand, [this, w = &worker] { onProgress(w); });
}

void CalculationPool::postFinished(CalcThread& worker)
{
    boost::asio::post(m_dispatcher->strand, [this, w = &worker] { onFinished(w); });
}

// Waiting here while paused also holds the strand, so posted reports wait too. m_progress is set
// before the state becomes running, which makes it ready for use below.
void CalculationPool::tick()
{
    {
        std::unique_lock lock(m_runMutex);
        m_runCondition.wait(lock, [this] { return m_runState != RunPaused; });
        if (m_runState == RunStop)
            return; // not re-armed: onStop, posted before, ends the io context
    }
    if (m_progress && m_progress->isStarted() && m_progress->isCancelRequested()) {
        // A cancel that comes when every job has ended leaves whole results.
        if (!m_running.empty() || !m_pending.empty())
            m_lastRunCancelled = true;
        // Returns after the workers have ended, so the dialog stays open until the calculations
        // have really stopped.
        cancelAll();
        std::sort(m_freeRows.begin(), m_freeRows.end());
        closeIfDone();
    } else {
        startJobs();
    }
    if (m_timerArmed)
        armTimer();
}

// Starts jobs until the thread limit is reached or no pending job may run now. The limit counts
// jobs; gridThreads divides the cores among them.
void CalculationPool::startJobs()
{
    while (static_cast<int>(m_running.size()) < m_maxThreads && !m_pending.empty()) {
        if (!m_progress->isStarted())
            m_progress->start();
        int lastCheck = 0;
        const auto it = findRunnableJob(lastCheck);
        if (it == m_pending.end()) {
            // lastCheck is the level of the last job looked at. Zero means that this job waits for
            // its part's operations and not for memory, so no warning is shown.
            if (!m_pending.empty())
                m_progress->showMemoryWarning(lastCheck != 0);
            break;
        }
        RunningJob running;
        running.job = takePending(it);
        // Every job that may run beside this one gets as large a share, so workers times grid
        // threads never exceed the cores: no jobs join a run, and this count only falls.
        const int concurrent = std::min(m_maxThreads, static_cast<int>(m_running.size() + m_pending.size()) + 1);
        // With 16 cores and three jobs, each start computes concurrent as 3 and a share of 5,
        // which makes 15 threads together. With 8 cores and 20 jobs the share is 1.
        running.job->gridThreads = std::max(1, m_maxThreads / concurrent);
        const CalcJob& job = *running.job;
        const int row = takeFreeRow();
        // A job at level 2 runs only because the user accepted the risk; it is left out of the
        // reserve, and the flag tells retire not to subtract it.
        running.memoryReserved = checkMemory(job.memoryNeeded, false) != 2;
        if (running.memoryReserved)
            m_reservedMemory += job.memoryNeeded;
        try {
            running.worker = std::make_unique<CalcThread>(*this, row, *running.job, m_environment.startThread);
        } catch (...) {
            // No thread for this job: it fails on its own and the run goes on.
            if (running.memoryReserved)
                m_reservedMemory -= job.memoryNeeded;
            if (row != CalcThread::NoRow)
                m_freeRows.push_back(row);
            const ICalcItem* item = job.item();
            const bool isToolpath = job.kind == CalcJobKind::Toolpath;
            // Captures the item and not the job, because the job is destroyed when the run ends,
            // before the GUI thread calls the report.
            m_errorReports.push_back([this, item, isToolpath] {
                if (m_manager)
                    m_manager->reportCalculationError(item, CalcResult::Failed, isToolpath);
            });
            m_finished.push_back(std::move(running.job));
            continue;
        }
        if (row != CalcThread::NoRow)
            m_progress->setCoreInUse(static_cast<unsigned>(row), caption(job));
        // The worker is already running and may have posted its finish by now. That handler waits
        // for the strand, which this tick holds, so it finds the entry in the list.
        m_running.push_back(std::move(running));
    }
    // Jobs that failed to start or simulations that can no longer run may have ended the run.
    endRunIfDone();
}

// Returns the first pending job that may start now, passing over blocked ones so that a large job
// does not hold up smaller ones behind it. Simulations that can no longer run are removed on the
// way.
std::list<std::unique_ptr<CalcJob>>::iterator CalculationPool::findRunnableJob(int& lastCheck)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const CalcJob& job = **it;
        // With 8 GB physical memory and swapping refused, two 5 GB jobs run one after the other:
        // the second sees a need of 10 GB until the first gives back its reserve.
        const int level = checkMemory(job.memoryNeeded, false);
        lastCheck = level;
        const bool memoryAllows =
            level == 0 || (level == 1 && !m_softAnswerRefused) || (level == 2 && m_hardAnswerAccepted);
        if (!memoryAllows) {
            ++it;
            continue;
        }
        if (job.isPartJob()) {
            // The part's operations are left alone while a job of theirs may still change them.
            if (hasOperationJobOf(job.part)) {
                ++it;
                continue;
            }
            // None of its operations will be calculated in this run any more: waiting would
            // keep the dialog open for ever.
            if (job.part->hasOperationsWithoutToolpath()) {
                // Taken before the drop, which erases the current element and invalidates its
                // iterator; other list iterators stay valid.
                const auto next = std::next(it);
                dropSimulation(it);
                it = next;
                continue;
            }
        }
        return it;
    }
    return m_pending.end();
}

bool CalculationPool::hasOperationJobOf(const ICalcPart* part) const
{
    const auto ofPart = [part](const CalcJob& job) { return !job.isPartJob() && job.operation->calcPart() == part; };
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const auto& job) { return ofPart(*job); })
           || std::any_of(m_running.begin(), m_running.end(), [&](const RunningJob& r) { return ofPart(*r.job); });
}

std::unique_ptr<CalcJob> CalculationPool::takePending(std::list<std::unique_ptr<CalcJob>>::iterator it)
{
    // Moving the job out leaves a null pointer in the list, so the move and the erase share one
    // lock and isSimulationPending cannot meet the empty entry.
    std::lock_guard lock(m_pendingMutex);
    std::unique_ptr<CalcJob> job = std::move(*it);
    m_pending.erase(it);
    return job;
}

// The job counts as finished for the percentage, but no error report is queued.
void CalculationPool::dropSimulation(std::list<std::unique_ptr<CalcJob>>::iterator it)
{
    std::unique_ptr<CalcJob> job = takePending(it);
    job->part->setSimulationModified(true);
    job->part->hideSimulationDrawings();
    m_finished.push_back(std::move(job));
}

// Rows are sorted between runs and freed ones go to the back, so a run with fewer jobs than rows
// stays within the rows its dialog was created with.
int CalculationPool::takeFreeRow()
{
    if (m_freeRows.empty())
        return CalcThread::NoRow;
    const int row = m_freeRows.front();
    m_freeRows.erase(m_freeRows.begin());
    return row;
}

// Compares addresses without dereferencing the argument, since a late report can name a worker
// that has been destroyed.
CalculationPool::RunningJob* CalculationPool::findRunning(const CalcThread* worker)
{
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [worker](const RunningJob& r) { return r.worker.get() == worker; });
    return it == m_running.end() ? nullptr : &*it;
}

void CalculationPool::onProgress(CalcThread* worker)
{
    // Reports of workers that cancelAll already retired arrive late and are dropped.
    if (!findRunning(worker))
        return;
    const auto total = m_running.size() + m_pending.size() + m_finished.size();
    double overall = static_cast<double>(m_finished.size()) * 100.0 / static_cast<double>(total);
    // With four jobs, one finished and two running at 50 and 30 percent, the result is 25 + 12.5 +
    // 7.5 = 45. total is at least 1 because the reporting worker was found in m_running.
    for (const RunningJob& running : m_running)
        overall += running.worker->percentage() / static_cast<double>(total);
    m_overallPercentage = static_cast<int>(overall);
    if (!m_progress)
        return;
    // The threads are the jobs' shares of the cores, not the jobs: one job alone uses them all.
    unsigned threads = 0;
    for (const RunningJob& running : m_running)
        threads += static_cast<unsigned>(std::max(1, running.job->gridThreads));
    m_progress->setOverallPercentage(static_cast<unsigned>(m_running.size()), threads, m_overallPercentage,
                                     static_cast<int>(total), static_cast<int>(m_finished.size()));
    // A job started while the rows were all taken runs without one and takes over a freed row at
    // its next report.
    if (worker->row() == CalcThread::NoRow) {
        if (m_freeRows.empty())
            return;
        worker->setRow(takeFreeRow());
        m_progress->setCoreInUse(static_cast<unsigned>(worker->row()), caption(worker->job()));
    }
    m_progress->setCorePercentage(static_cast<unsigned>(worker->row()), worker->percentage());
}

void CalculationPool::onFinished(CalcThread* worker)
{
    const auto it = std::find_if(m_running.begin(), m_running.end(),
                                 [worker](const RunningJob& r) { return r.worker.get() == worker; });
    if (it == m_running.end())
        return; // retired by cancelAll
    RunningJob running = std::move(*it);
    // Removed before retiring, so progress reports still queued for this worker no longer find it.
    m_running.erase(it);
    m_finished.push_back(retire(running));
    endRunIfDone();
}

// Ends a job for both onFinished and cancelAll: queues its reports and gives back its row and
// memory. The caller removes the entry from m_running.
std::unique_ptr<CalcJob> CalculationPool::retire(RunningJob& running)
{
    // Joined first: the worker's result and the job's warnings are then safe to read.
    running.worker->join();
    const CalcJob& job = *running.job;
    const int result = running.worker->result();
    const ICalcItem* item = job.item();
    if (result != CalcResult::Done) {
        const bool isToolpath = job.kind == CalcJobKind::Toolpath;
        // Applies to each result other than Done, including Cancelled and NoToolpath; the code is
        // passed on so that the controller can tell them apart.
        m_errorReports.push_back([this, item, result, isToolpath] {
            if (m_manager)
                m_manager->reportCalculationError(item, result, isToolpath);
        });
    }
    if ((result == CalcResult::Done || result == CalcResult::NoToolpath) && !job.warnings.empty())
        m_warningReports.push_back([this, item] {
            if (m_manager)
                m_manager->showCalculationWarnings(item);
        });
    const int row = running.worker->row();
    if (row != CalcThread::NoRow) {
        if (m_progress)
            m_progress->setCoreIdle(static_cast<unsigned>(row), true);
        m_freeRows.push_back(row);
    }
    // Only what was reserved is given back, so the reserve never wraps below zero.
    if (running.memoryReserved)
        m_reservedMemory -= job.memoryNeeded;
    // The worker points to the job, so it is destroyed before the job is handed over.
    running.worker.reset();
    return std::move(running.job);
}

void CalculationPool::endRunIfDone()
{
    if (!m_pending.empty() || !m_running.empty())
        return;
    m_finished.clear();
    std::sort(m_freeRows.begin(), m_freeRows.end());
    closeIfDone();
}

void CalculationPool::closeIfDone()
{
    if (!m_progress)
        return;
    std::uint64_t pauses = 0;
    {
        // Read before asking the dialog to close. If it were read afterwards, the GUI thread could
        // already have paused, and the wait below would miss that pause.
        std::lock_guard lock(m_runMutex);
        pauses = m_pauseCount;
    }
    if (m_manager)
        m_manager->closeCalcProgress();
    // Waits for the pause itself, not for the state: the GUI thread may already have started
    // the next run when this thread wakes up.
    std::unique_lock lock(m_runMutex);
    // RunStop also ends the wait, or stopDispatcher would join a thread that is still waiting for
    // a pause.
    m_runCondition.wait(lock, [this, pauses] { return m_pauseCount != pauses || m_runState == RunStop; });
}

void CalculationPool::cancelAll()
{
    std::vector<std::unique_ptr<CalcJob>> cancelled;
    {
        std::lock_guard lock(m_pendingMutex);
        for (auto& job : m_pending)
            cancelled.push_back(std::move(job));
        m_pending.clear();
    }
    // Every worker is asked to stop before the first is waited for, so they wind down side by
    // side. They only post their reports, so they do not wait for this thread.
    for (RunningJob& running : m_running)
        running.worker->requestCancel();
    m_finished.clear();
    for (RunningJob& running : m_running)
        running.worker->waitDone();
    // Retired here rather than through their posted finish handlers, which find nothing later.
    for (RunningJob& running : m_running)
        cancelled.push_back(retire(running));
    m_running.clear();
    // The list also holds jobs that completed just before the cancel; an operation whose toolpath
    // is calculated keeps its drawings and grids.
    for (const auto& job : cancelled) {
        if (job->isPartJob()) {
            job->part->hideAllCalculatedDrawings();
        } else if (!job->operation->isToolpathCalculated(false)) {
            job->operation->hideResultDrawings();
            job->operation->invalidateGrids(false);
        }
    }
    m_reservedMemory = 0;
}

std::string CalculationPool::caption(const CalcJob& job) const
{
    if (m_operationCaptionFormat.empty() || m_partCaptionFormat.empty())
        return {};
    // The formats come from translations: a broken one costs the caption, not the run.
    try {
        boost::format format(job.isPartJob() ? m_partCaptionFormat : m_operationCaptionFormat);
        // Argument count errors are masked, so a translation that uses only the operation's name
        // still works although the part's name is passed as well. Other format errors throw and
        // give an empty caption.
        format.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
        if (job.isPartJob())
            format % job.part->calcItemName();
        else
            format % job.operation->calcItemName() % job.operation->calcPart()->calcItemName();
        return format.str();
    } catch (const boost::io::format_error&) {
        return {};
    }
}

} // namespace kelvora
