#include "toolpath/core/calc_thread.h"

#include "foundation/core/process_exception.h"
#include "foundation/platform/free_heap.h"
#include "foundation/platform/thread_budget.h"
#include "toolpath/core/calc_exception.h"
#include "toolpath/core/calc_job.h"

#include <cassert>
#include <new>

namespace kelvora {

CalcThread::CalcThread(ICalcThreadHost& host, int row, CalcJob& job, const ThreadStarter& starter)
    : m_host(&host), m_job(&job), m_row(row)
{
    auto body = [this] { runJob(); };
    m_thread = starter ? starter(body) : std::thread(body);
}

CalcThread::~CalcThread()
{
    join();
}

void CalcThread::join()
{
    if (!m_thread.joinable())
        return;
    assert(m_thread.get_id() != std::this_thread::get_id());
    m_thread.join();
}

void CalcThread::waitDone()
{
    std::unique_lock lock(m_mutex);
    m_doneCondition.wait(lock, [this] { return m_done; });
}

void CalcThread::setCaption(int)
{
    m_host->postProgress(*this);
}

void CalcThread::setStatus(int, const std::string&, const std::string&) {}

bool CalcThread::setPercentage(int percent)
{
    if (m_percentage.exchange(percent) != percent)
        m_host->postProgress(*this);
    return !m_cancelRequested.load();
}

bool CalcThread::isCancelled()
{
    return m_cancelRequested.load();
}

void CalcThread::setBusy(bool) {}

void CalcThread::requestCancel()
{
    m_cancelRequested.store(true);
}

void CalcThread::runJob()
{
    // Held for the whole job, so waitDone ends only after the finish report was posted.
    std::unique_lock lock(m_mutex);
    m_done = false;
    // A worker thread must not end by an exception: each one becomes a result code and the
    // partial result is dropped, leaving the report to the GUI thread.
    // The scheduler's share of the cores for this job's row-parallel grid work.
    const platform::ThreadBudgetScope budget(m_job->gridThreads);
    try {
        m_result = calculate();
    } catch (const std::bad_alloc&) {
        m_result = CalcResult::OutOfMemory;
        clearPartialResult();
    } catch (const ProcessException&) {
        m_result = CalcResult::Cancelled;
        clearPartialResult();
    } catch (const toolpath::CalcException& e) {
        // Code 1 is the progress counters' cancellation; anything else is a failure here,
        // because the pipeline that gives other codes a meaning did not catch it.
        m_result = e.code() == CalcResult::Cancelled ? CalcResult::Cancelled : CalcResult::Failed;
        clearPartialResult();
    } catch (...) {
        m_result = CalcResult::Failed;
        clearPartialResult();
    }
    // What a stopped calculation took goes back to the system, not only to the heap.
    if (m_result != CalcResult::Done)
        platform::returnFreeHeapToSystem();
    m_host->postFinished(*this);
    m_done = true;
    m_doneCondition.notify_all();
}

int CalcThread::calculate()
{
    CalcJob& job = *m_job;
    if (job.isPartJob()) {
        const int result = job.part->updateSimulation(this);
        if (result != CalcResult::Done) {
            job.part->setSimulationModified(true);
            job.part->hideSimulationDrawings();
        }
        return result;
    }
    const bool zGridOnly = job.kind == CalcJobKind::ZGrid;
    const int result = job.operation->calculate(this, zGridOnly);
    if (!zGridOnly && (result == CalcResult::Done || result == CalcResult::NoToolpath))
        job.warnings = job.operation->calculationWarningCodes();
    return result;
}

void CalcThread::clearPartialResult()
{
    CalcJob& job = *m_job;
    try {
        if (job.isPartJob()) {
            job.part->releaseSimulationMeshes();
            job.part->setSimulationModified(true);
            job.part->hideSimulationDrawings();
        } else {
            job.operation->clearCalculatedData();
        }
    } catch (...) {
        // The job already ends with a failure code that is reported; a second failure while
        // releasing must not end the program from this thread.
    }
}

} // namespace kelvora
