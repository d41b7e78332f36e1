/*
 * Runs single CalcThread workers against fake operations and parts, checking the result code, what
 * the host was told and which clean-up calls the job's target received. A test builds a CalcJob,
 * starts the worker by constructing it, and waits with join or waitDone before reading the result.
 * Workers live in an inner scope, so the checks after it read data that no other thread still
 * touches. The last test swaps the thread starter to make construction itself fail.
 */
#include "toolpath/core/calc_thread.h"

#include "calc_fakes.h"

#include <gtest/gtest.h>

#include <system_error>

namespace kelvora::test {
namespace {

// Records what a worker posts, on the worker's thread.
class RecordingHost final : public ICalcThreadHost {
public:
    void postProgress(CalcThread& worker) override
    {
        std::lock_guard lock(m_mutex);
        // The call carries no value, so this stores the percentage the worker holds at that
        // moment.
        progress.push_back(worker.percentage());
    }
    void postFinished(CalcThread&) override
    {
        std::lock_guard lock(m_mutex);
        ++finished;
    }

    // Both results are written under the mutex but read by the tests without it, so they may be
    // looked at only after the worker has ended.
    std::vector<int> progress;
    int finished = 0;

private:
    std::mutex m_mutex;
};

TEST(CalcThread, PostsChangedPercentagesAndRefusesEveryReportOnceCancelled)
{
    RecordingHost host;
    FakePart part("Part", Outcome::Done);
    FakeOperation& operation = part.addOperation("Op", Outcome::Done);
    std::vector<bool> answers;
    std::mutex gateMutex;
    std::condition_variable gate;
    bool reported = false;
    bool cancelled = false;
    // Runs on the worker's thread and pauses at the gate, so the cancel falls at a known point:
    // three percentage reports before it, two after.
    operation.body = [&](IProgress* progress) {
        answers.push_back(progress->setPercentage(10));
        answers.push_back(progress->setPercentage(10));
        answers.push_back(progress->setPercentage(20));
        progress->setCaption(3);
        // The lock is held from here until the wait releases it, so the test cannot cancel before
        // the body is waiting.
        std::unique_lock lock(gateMutex);
        reported = true;
        gate.notify_all();
        gate.wait(lock, [&] { return cancelled; });
        answers.push_back(progress->isCancelled());
        answers.push_back(progress->setPercentage(20));
        answers.push_back(progress->setPercentage(30));
        return CalcResult::Cancelled;
    };
    CalcJob job = CalcJob::forOperation(&operation, CalcJobKind::Toolpath, 0);
    {
        CalcThread worker(host, 2, job);
        EXPECT_EQ(worker.row(), 2);
        {
            std::unique_lock lock(gateMutex);
            gate.wait(lock, [&] { return reported; });
            // The cancel must precede the flag: the body wakes only on the flag and then expects
            // isCancelled() to be true already.
            worker.requestCancel();
            cancelled = true;
        }
        gate.notify_all();
        worker.waitDone();
        EXPECT_EQ(worker.result(), CalcResult::Cancelled);
        // A refused report still counts: setPercentage(30) returned false, yet the worker holds 30
        // and the host was told.
        EXPECT_EQ(worker.percentage(), 30);
    }
    EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(host.progress, (std::vector<int>{10, 20, 20, 30}));
    EXPECT_EQ(host.finished, 1);
}

TEST(CalcThread, MapsOperationOutcomesToResultsAndDropsPartialData)
{
    struct Case {
        const char* name;
        CalcJobKind kind;
        // Lambdas that only throw spell out their int return type, because they would otherwise
        // deduce void, which this std::function does not accept.
        std::function<int(IProgress*)> body;
        int result;
        // True just for bodies that throw; a returned code, even the unmapped 9, leaves the
        // operation's data alone.
        bool cleared;
        bool warningsCopied;
    };
    // CalcException is split by its code: 1 ends as Cancelled, 5 as Failed. The thrown 42 is no
    // std::exception, but it must be caught too, since an exception leaving a thread's function
    // terminates the program.
    const Case cases[] = {
        {"done", CalcJobKind::Toolpath, [](IProgress*) { return 0; }, CalcResult::Done, false, true},
        {"no toolpath", CalcJobKind::Toolpath, [](IProgress*) { return 3; }, CalcResult::NoToolpath, false, true},
        {"other code passes through", CalcJobKind::Toolpath, [](IProgress*) { return 9; }, 9, false, false},
        {"grid only never copies warnings", CalcJobKind::ZGrid, [](IProgress*) { return 0; }, CalcResult::Done, false,
         false},
        {"out of memory", CalcJobKind::Toolpath, [](IProgress*) -> int { throw std::bad_alloc(); },
         CalcResult::OutOfMemory, true, false},
        {"process exception", CalcJobKind::ZGrid, [](IProgress*) -> int { throw ProcessException(1); },
         CalcResult::Cancelled, true, false},
        {"calculation cancelled", CalcJobKind::Toolpath, [](IProgress*) -> int { throw toolpath::CalcException(1); },
         CalcResult::Cancelled, true, false},
        {"calculation failed", CalcJobKind::Toolpath, [](IProgress*) -> int { throw toolpath::CalcException(5); },
         CalcResult::Failed, true, false},
        {"standard exception", CalcJobKind::Toolpath, [](IProgress*) -> int { throw std::out_of_range("x"); },
         CalcResult::Failed, true, false},
        {"anything thrown", CalcJobKind::Toolpath, [](IProgress*) -> int { throw 42; }, CalcResult::Failed, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        FakePart part("Part", Outcome::Done);
        FakeOperation& operation = part.addOperation("Op", Outcome::Done);
        // Set in every case, so an empty job.warnings afterwards means the worker did not copy
        // them.
        operation.warnings = {21, 22};
        operation.body = c.body;
        CalcJob job = CalcJob::forOperation(&operation, c.kind, 0);
        int result = -1;
        {
            CalcThread worker(host, CalcThread::NoRow, job);
            worker.join();
            result = worker.result();
        }
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(operation.lastZGridOnly, c.kind == CalcJobKind::ZGrid);
        EXPECT_EQ(operation.clearCalls, c.cleared ? 1 : 0);
        // The worker fills the caller's own job object, which therefore has to outlive it.
        EXPECT_EQ(job.warnings, (c.warningsCopied ? std::vector<std::int32_t>{21, 22} : std::vector<std::int32_t>{}));
        EXPECT_EQ(host.finished, 1);
    }
}

TEST(CalcThread, MapsSimulationOutcomesAndMarksTheSimulationOutdated)
{
    struct Case {
        const char* name;
        Outcome outcome;
        int result;
        // Only the two exceptions release; a cancelled simulation releases nothing but is still
        // marked outdated.
        int released;
        bool outdated;
    };
    const Case cases[] = {
        {"done", Outcome::Done, CalcResult::Done, 0, false},
        {"cancelled by its progress", Outcome::WaitForCancel, CalcResult::Cancelled, 0, true},
        {"out of memory", Outcome::ThrowBadAlloc, CalcResult::OutOfMemory, 1, true},
        {"failed", Outcome::ThrowRuntimeError, CalcResult::Failed, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        FakePart part("Part", c.outcome);
        CalcJob job = CalcJob::forPart(&part, 0, 7);
        EXPECT_EQ(job.value, 7);
        {
            CalcThread worker(host, 0, job);
            // The cancel has to come before the join, which blocks until the job has ended.
            if (c.outcome == Outcome::WaitForCancel)
                worker.requestCancel();
            worker.join();
            EXPECT_EQ(worker.result(), c.result);
        }
        if (c.outcome != Outcome::WaitForCancel) { // the cancel may stop it at any report
            EXPECT_EQ(host.progress, (std::vector<int>{30, 60, 100}));
        }
        EXPECT_EQ(part.releaseCalls, c.released);
        EXPECT_EQ(part.modifiedCalls, c.outdated ? 1 : 0);
        EXPECT_EQ(part.hideSimulationCalls, c.outdated ? 1 : 0);
    }
}

TEST(CalcThread, ThreadCreationFailureRunsNothing)
{
    RecordingHost host;
    FakePart part("Part", Outcome::Done);
    FakeOperation& operation = part.addOperation("Op", Outcome::Done);
    CalcJob job = CalcJob::forOperation(&operation, CalcJobKind::Toolpath, 0);
    const ThreadStarter failing = [](std::function<void()>) -> std::thread {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    };
    // The constructor passes the starter's exception on, so no worker object exists afterwards and
    // no postFinished arrives; whoever creates the worker has to handle the failure.
    EXPECT_THROW(CalcThread(host, 0, job, failing), std::system_error);
    EXPECT_EQ(operation.calculateCalls, 0);
    EXPECT_EQ(host.finished, 0);
}

} // namespace
} // namespace kelvora::test
