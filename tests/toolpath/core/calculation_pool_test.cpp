#include "toolpath/core/calculation_pool.h"

#include "calc_fakes.h"

#include "foundation/platform/thread_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <system_error>

namespace kelvora::test {
namespace {

constexpr std::uint64_t plentyOfMemory = std::uint64_t{1} << 40;

CalcPoolEnvironment environmentWith(unsigned hardwareThreads, const platform::IMemoryInfo* memory,
                                    ThreadStarter starter = {})
{
    CalcPoolEnvironment environment;
    environment.hardwareConcurrency = [hardwareThreads] { return hardwareThreads; };
    environment.memoryInfo = memory;
    environment.startThread = std::move(starter);
    return environment;
}

// Three parts of 20 jobs in all: part A calculates everything, part B's operations fail in
// every way (so its simulation can never run), part C calculates its operations but its
// simulation runs out of memory.
struct Project {
    explicit Project(JobRun& run)
        : a("Part A", Outcome::Done, &run), b("Part B", Outcome::Done, &run), c("Part C", Outcome::ThrowBadAlloc, &run)
    {
        for (int i = 1; i <= 6; ++i)
            a.addOperation("A" + std::to_string(i), i == 5 ? Outcome::NoToolpath : Outcome::Done);
        a.operations[2]->warnings = {11};
        a.operations[4]->warnings = {12, 13};
        const Outcome bOutcomes[] = {
            Outcome::Done, Outcome::ThrowBadAlloc,     Outcome::ThrowProcessException, Outcome::ThrowRuntimeError,
            Outcome::Done, Outcome::ThrowCalcException};
        for (int i = 1; i <= 6; ++i)
            b.addOperation("B" + std::to_string(i), bOutcomes[i - 1]);
        b.operations[4]->warnings = {14}; // B5 succeeds with a warning
        for (int i = 1; i <= 5; ++i)
            c.addOperation("C" + std::to_string(i), i == 2 ? Outcome::NoToolpath : Outcome::Done);
    }

    FakePart a;
    FakePart b;
    FakePart c;
};

struct Expected {
    const ICalcItem* item;
    int result;
    bool isToolpath;
};

TEST(CalculationPool, RunsTwentyJobsWithinTheThreadLimitAndReportsAfterTheRun)
{
    struct Case {
        const char* name;
        unsigned hardwareThreads;
        int allowed;
        int rows;
    };
    const Case cases[] = {
        {"twelve hardware threads", 12, 12, 8},
        {"three hardware threads", 3, 3, 3},
        {"unknown thread count counts as one", 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
        JobRun run;
        run.gateSize = c.allowed;
        Project project(run);
        CalculationPool pool(environmentWith(c.hardwareThreads, &memory));
        // Operations ask this while they calculate; it must be safe beside the dispatcher.
        std::atomic<bool> simulationSeenPending{false};
        run.onCalculate = [&] {
            if (pool.isSimulationPending(&project.c))
                simulationSeenPending = true;
        };
        FakeManager manager;
        pool.setManager(&manager);
        pool.setCaptionFormats("'%s' of '%s'", "Simulation of '%s'");
        ASSERT_EQ(pool.maxThreads(), c.allowed);

        int count = 0;
        for (FakePart* part : {&project.a, &project.b, &project.c})
            pool.scheduleOperationsOfPart(part, 255, &count);
        EXPECT_EQ(count, 17);
        EXPECT_TRUE(pool.isBusy());
        EXPECT_TRUE(pool.isSimulationPending(&project.a));

        pool.finishPendingCalculations();

        EXPECT_FALSE(pool.lastRunCancelled());
        EXPECT_FALSE(run.stuck) << "fewer jobs ran at once than allowed";
        EXPECT_FALSE(manager.neverClosed);
        EXPECT_EQ(run.maxRunning, c.allowed);
        EXPECT_EQ(manager.createdRows, std::vector<int>{c.rows});
        EXPECT_EQ(manager.closeCalls, 1);
        ASSERT_TRUE(manager.lastDialog);
        EXPECT_EQ(manager.lastDialog->faults, std::vector<std::string>{});
        EXPECT_TRUE(simulationSeenPending);
        EXPECT_FALSE(pool.isBusy());
        EXPECT_FALSE(pool.isWaiting());

        // Simulations start only after their part's operations; part B's never runs.
        EXPECT_EQ(project.a.simulationCalls, 1);
        EXPECT_FALSE(project.a.startedBeforeOperations);
        EXPECT_EQ(project.c.simulationCalls, 1);
        EXPECT_FALSE(project.c.startedBeforeOperations);
        EXPECT_EQ(project.b.simulationCalls, 0);
        EXPECT_EQ(project.b.modifiedCalls, 1);
        EXPECT_EQ(project.b.hideSimulationCalls, 1);
        // Part C's simulation ran out of memory: its meshes are released and it is outdated.
        EXPECT_EQ(project.c.releaseCalls, 1);
        EXPECT_EQ(project.c.modifiedCalls, 1);

        // Failed operations drop their partial data; the others keep theirs.
        for (int i = 0; i < 6; ++i) {
            const bool failed = i == 1 || i == 2 || i == 3 || i == 5;
            EXPECT_EQ(project.b.operations[i]->clearCalls, failed ? 1 : 0) << "B" << i + 1;
            EXPECT_EQ(project.b.operations[i]->calculateCalls, 1);
        }

        const std::vector<Expected> expectedErrors = {
            {project.a.operations[4].get(), CalcResult::NoToolpath, true},
            {project.b.operations[1].get(), CalcResult::OutOfMemory, true},
            {project.b.operations[2].get(), CalcResult::Cancelled, true},
            {project.b.operations[3].get(), CalcResult::Failed, true},
            {project.b.operations[5].get(), CalcResult::Failed, true},
            {project.c.operations[1].get(), CalcResult::NoToolpath, true},
            {&project.c, CalcResult::OutOfMemory, false},
        };
        const std::vector<const ICalcItem*> expectedWarnings = {
            project.a.operations[2].get(), project.a.operations[4].get(), project.b.operations[4].get()};

        std::vector<Expected> errors;
        std::vector<const ICalcItem*> warnings;
        for (const auto& report : manager.reports) {
            EXPECT_TRUE(report.afterDialog);
            if (report.isError) {
                EXPECT_TRUE(warnings.empty()) << "errors come before warnings";
                errors.push_back({report.item, report.result, report.isToolpath});
            } else {
                warnings.push_back(report.item);
            }
        }
        const auto key = [](const Expected& e) { return std::make_tuple(e.item, e.result, e.isToolpath); };
        std::vector<std::tuple<const ICalcItem*, int, bool>> got, want;
        for (const auto& e : errors)
            got.push_back(key(e));
        for (const auto& e : expectedErrors)
            want.push_back(key(e));
        if (c.allowed == 1) {
            // One job at a time: errors in the order the jobs ended, which is queue order.
            EXPECT_EQ(got, want);
            EXPECT_EQ(warnings, expectedWarnings);
            ASSERT_EQ(manager.lastDialog->captions.size(), 19u);
            EXPECT_EQ(manager.lastDialog->captions.front(), "'A1' of 'Part A'");
            EXPECT_EQ(manager.lastDialog->captions[6], "Simulation of 'Part A'");
        } else {
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want);
            std::vector<const ICalcItem*> sortedWarnings = warnings, sortedExpected = expectedWarnings;
            std::sort(sortedWarnings.begin(), sortedWarnings.end());
            std::sort(sortedExpected.begin(), sortedExpected.end());
            EXPECT_EQ(sortedWarnings, sortedExpected);
        }

        // The run is over: its finished jobs are forgotten, so they can be queued again.
        const auto partJob = CalcJob::forPart(&project.a, 0, 255);
        EXPECT_EQ(pool.findJob(partJob), CalculationPool::JobState::None);
        EXPECT_TRUE(pool.scheduleJob(partJob));
    }
}

TEST(CalculationPool, CancelJoinsEveryWorkerAndDropsAllJobs)
{
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    JobRun run;
    FakePart part("Part", Outcome::Done, &run);
    for (int i = 1; i <= 6; ++i)
        part.addOperation("Op" + std::to_string(i), Outcome::WaitForCancel);
    CalculationPool pool(environmentWith(3, &memory));
    FakeManager manager;
    manager.prepareDialog = [&run](FakeDialog& dialog) {
        dialog.cancelWhen = [&run] { return run.runningNow() == 3; };
    };
    pool.setManager(&manager);
    pool.scheduleOperationsOfPart(&part, 255, nullptr);

    pool.finishPendingCalculations();

    EXPECT_TRUE(pool.lastRunCancelled()) << "the run's results would count as finished";
    EXPECT_FALSE(manager.neverClosed);
    EXPECT_EQ(manager.closeCalls, 1);
    EXPECT_EQ(run.runningNow(), 0);
    int started = 0;
    for (const auto& operation : part.operations) {
        if (operation->calculateCalls == 1) {
            ++started;
            EXPECT_TRUE(operation->returned) << "worker not joined";
        }
        EXPECT_EQ(operation->hideCalls, 1);
        EXPECT_EQ(operation->invalidateCalls, 1);
        EXPECT_FALSE(operation->lastUpdateCutterGrid);
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(part.simulationCalls, 0);
    EXPECT_EQ(part.hideAllCalls, 1);
    // The three workers answered the cancel with result 1.
    int cancelledReports = 0;
    for (const auto& report : manager.reports)
        cancelledReports += report.isError && report.result == CalcResult::Cancelled ? 1 : 0;
    EXPECT_EQ(cancelledReports, 3);
    for (const auto& operation : part.operations)
        EXPECT_EQ(pool.findJob(CalcJob::forOperation(operation.get(), CalcJobKind::Toolpath, 0)),
                  CalculationPool::JobState::None);
    EXPECT_TRUE(pool.scheduleToolpathCalculation(part.operations[0].get()));
}

TEST(CalculationPool, WorkerWithoutRowTakesTheFirstFreedRowAtItsNextReport)
{
    // Nine threads but eight rows: the ninth job starts without a row.
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    JobRun run;
    run.gateSize = 9;
    FakePart part("Part", Outcome::Done, &run);
    for (int i = 1; i <= 9; ++i)
        part.addOperation("Op" + std::to_string(i), Outcome::Done);
    CalculationPool pool(environmentWith(9, &memory));
    FakeManager manager;
    std::mutex mutex;
    std::condition_variable changed;
    FakeDialog* dialog = nullptr;
    manager.prepareDialog = [&](FakeDialog& made) {
        dialog = &made;
        made.onRowChange = [&] {
            std::lock_guard lock(mutex);
            changed.notify_all();
        };
    };
    const auto waitFor = [&](auto condition) {
        std::unique_lock lock(mutex);
        if (!changed.wait_for(lock, deadlockGuard, condition))
            run.stuck = true;
    };
    // The first job ends at once; the ninth reports only after a row has come free; the others
    // hold their rows until the ninth has one.
    part.operations[0]->body = [](IProgress*) { return 0; };
    part.operations[8]->body = [&](IProgress* progress) {
        waitFor([&] { return dialog->idleCount() == 1; });
        progress->setPercentage(40);
        return 0;
    };
    for (int i = 1; i < 8; ++i) {
        part.operations[static_cast<std::size_t>(i)]->body = [&](IProgress*) {
            waitFor([&] { return dialog->takenRows().size() == 9; });
            return 0;
        };
    }
    pool.setManager(&manager);
    pool.setCaptionFormats("%s in %s", "%s");
    for (const auto& operation : part.operations)
        ASSERT_TRUE(pool.scheduleToolpathCalculation(operation.get()));

    pool.finishPendingCalculations();

    EXPECT_FALSE(run.stuck);
    EXPECT_EQ(manager.createdRows, std::vector<int>{8});
    EXPECT_EQ(manager.lastDialog->faults, std::vector<std::string>{});
    EXPECT_EQ(manager.lastDialog->rowsTaken, (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(manager.lastDialog->captions.back(), "Op9 in Part");
}

TEST(CalculationPool, DestructionDropsQueuedJobs)
{
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    FakePart part("Part", Outcome::Done);
    FakeOperation& operation = part.addOperation("Op", Outcome::Done);
    {
        CalculationPool pool(environmentWith(2, &memory));
        ASSERT_TRUE(pool.scheduleToolpathCalculation(&operation));
        pool.scheduleOperationsOfPart(&part, 255, nullptr);
    }
    EXPECT_EQ(operation.calculateCalls, 0);
    EXPECT_EQ(operation.hideCalls, 1);
    EXPECT_EQ(operation.invalidateCalls, 1);
    EXPECT_EQ(part.hideAllCalls, 1);
}

TEST(CalculationPool, AJobWithoutThreadFailsAndTheRunClosesNormally)
{
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    FakePart part("Part", Outcome::Done);
    for (int i = 1; i <= 4; ++i)
        part.addOperation("Op" + std::to_string(i), Outcome::Done);
    std::atomic<int> starts{0};
    ThreadStarter starter = [&starts](std::function<void()> body) {
        if (++starts == 2)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    };
    CalculationPool pool(environmentWith(1, &memory, starter));
    FakeManager manager;
    pool.setManager(&manager);
    for (const auto& operation : part.operations)
        ASSERT_TRUE(pool.scheduleToolpathCalculation(operation.get()));

    pool.finishPendingCalculations();

    EXPECT_FALSE(manager.neverClosed);
    EXPECT_EQ(manager.lastDialog->faults, std::vector<std::string>{});
    ASSERT_EQ(manager.reports.size(), 1u);
    EXPECT_EQ(manager.reports[0].item, part.operations[1].get());
    EXPECT_EQ(manager.reports[0].result, CalcResult::Failed);
    EXPECT_TRUE(manager.reports[0].isToolpath);
    EXPECT_EQ(part.operations[1]->calculateCalls, 0);
    for (int i : {0, 2, 3})
        EXPECT_TRUE(part.operations[i]->calculated) << i;
}

TEST(CalculationPool, BackToBackRunsEachCloseTheirOwnDialog)
{
    // Each run's close may reach the dispatcher's wait for the pause only after the GUI thread
    // has begun the next run; jobs that end at once or never start make the close come before
    // the dialog is shown. Every run must still end with exactly one close.
    struct Case {
        const char* name;
        bool simulationOnly; // dropped at once: none of its operations has a toolpath
        bool threadFails;
    };
    const Case cases[] = {
        {"a job that ends at once", false, false},
        {"a simulation dropped before anything runs", true, false},
        {"a job whose thread cannot start", false, true},
    };
    constexpr int runs = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
        FakePart part("Part", Outcome::Done);
        FakeOperation& operation = part.addOperation("Op", Outcome::Done);
        ThreadStarter starter;
        if (c.threadFails)
            starter = [](std::function<void()>) -> std::thread {
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            };
        CalculationPool pool(environmentWith(2, &memory, starter));
        FakeManager manager;
        pool.setManager(&manager);
        for (int i = 0; i < runs && !manager.neverClosed; ++i) {
            operation.calculated = false;
            if (c.simulationOnly)
                ASSERT_TRUE(pool.scheduleJob(CalcJob::forPart(&part, 0, 255)));
            else
                ASSERT_TRUE(pool.scheduleToolpathCalculation(&operation));
            pool.finishPendingCalculations();
            ASSERT_FALSE(pool.isBusy()) << "run " << i;
        }
        EXPECT_FALSE(manager.neverClosed);
        EXPECT_EQ(manager.closeCalls, runs);
        EXPECT_EQ(int(manager.createdRows.size()), runs);
        EXPECT_EQ(operation.calculateCalls, c.simulationOnly || c.threadFails ? 0 : runs);
    }
}

TEST(CalculationPool, QueuesEachJobOnceAndOnlyWhenNeeded)
{
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    FakePart part("Part", Outcome::Done);
    FakeOperation& first = part.addOperation("First", Outcome::Done);
    FakeOperation& second = part.addOperation("Second", Outcome::Done);
    second.calculated = true;
    second.zGridDirty = false;
    second.visible = false;
    CalculationPool pool(environmentWith(4, &memory));

    EXPECT_FALSE(pool.isBusy());
    EXPECT_TRUE(pool.scheduleToolpathCalculation(&first));
    EXPECT_FALSE(pool.scheduleToolpathCalculation(&first)) << "queued twice";
    EXPECT_FALSE(pool.scheduleToolpathCalculation(&second)) << "already calculated";
    EXPECT_TRUE(pool.scheduleZGridCalculation(&second)) << "grid up to date counts as done";
    EXPECT_EQ(pool.findJob(CalcJob::forOperation(&second, CalcJobKind::ZGrid, 0)), CalculationPool::JobState::None);
    pool.scheduleVisibleZGrids(&part, 0);
    EXPECT_EQ(pool.findJob(CalcJob::forOperation(&first, CalcJobKind::ZGrid, 0)), CalculationPool::JobState::Pending);
    int count = 0;
    pool.scheduleOperationsOfPart(&part, 7, &count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(pool.isSimulationPending(&part));
    EXPECT_TRUE(pool.isBusy());
}

// The simulation windows ask this while the progress dialog runs: it must hold from the queuing
// of a part simulation to the end of its run, and not for runs of operations alone.
TEST(CalculationPool, SimulationBusyFromQueuingToTheEndOfItsRun)
{
    struct Case {
        const char* name;
        bool withSimulation;
    };
    for (const Case c : {Case{"toolpaths only", false}, Case{"toolpaths and the part simulation", true}}) {
        SCOPED_TRACE(c.name);
        FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
        FakePart part("Part", Outcome::Done);
        FakeOperation& operation = part.addOperation("Op", Outcome::Done);
        CalculationPool pool(environmentWith(2, &memory));
        FakeManager manager;
        bool busyInTheRun = false;
        manager.prepareDialog = [&](FakeDialog&) { busyInTheRun = pool.isSimulationBusy(); };
        pool.setManager(&manager);
        EXPECT_FALSE(pool.isSimulationBusy());
        if (c.withSimulation)
            pool.scheduleOperationsOfPart(&part, 255, nullptr);
        else
            ASSERT_TRUE(pool.scheduleToolpathCalculation(&operation));
        EXPECT_EQ(pool.isSimulationBusy(), c.withSimulation);

        pool.finishPendingCalculations();

        EXPECT_EQ(busyInTheRun, c.withSimulation);
        EXPECT_EQ(part.simulationCalls, c.withSimulation ? 1 : 0);
        EXPECT_FALSE(pool.isSimulationBusy());
        // A later run of operations alone is not a simulation run.
        operation.calculated = false;
        ASSERT_TRUE(pool.scheduleToolpathCalculation(&operation));
        EXPECT_FALSE(pool.isSimulationBusy());
    }
}

TEST(CalculationPool, MemoryPromptsAndRememberedAnswers)
{
    // 1000 bytes of physical memory, 3000 with swap: 500 fits, 2000 needs swap, 5000 is too much.
    FakeMemoryInfo memory(1000, 3000);
    FakePart part("Part", Outcome::Done);
    for (int i = 0; i < 10; ++i)
        part.addOperation("Op" + std::to_string(i), Outcome::Done);
    CalculationPool pool(environmentWith(4, &memory));
    FakeManager manager;
    auto schedule = [&](int index, std::uint64_t bytes) {
        part.operations[static_cast<std::size_t>(index)]->memory = bytes;
        return pool.scheduleToolpathCalculation(part.operations[static_cast<std::size_t>(index)].get());
    };

    EXPECT_FALSE(schedule(0, 2000)) << "without a controller nobody accepts";
    EXPECT_EQ(part.operations[0]->hideCalls, 1);
    pool.setManager(&manager);
    EXPECT_TRUE(schedule(1, 500));
    EXPECT_TRUE(manager.prompts.empty());

    manager.nextAnswer = {true, false};
    EXPECT_TRUE(schedule(2, 2000));
    manager.nextAnswer = {false, true};
    EXPECT_FALSE(schedule(3, 2000));
    EXPECT_EQ(part.operations[3]->hideCalls, 1);
    manager.nextAnswer = {true, true};
    EXPECT_FALSE(schedule(4, 2000)) << "the remembered refusal holds without asking";
    ASSERT_EQ(manager.prompts.size(), 2u);
    EXPECT_EQ(manager.prompts[0].level, 1);
    // The question is about the operation whose toolpath needs the memory, not its part.
    EXPECT_EQ(manager.prompts[0].item, static_cast<const ICalcItem*>(part.operations[2].get()));
    EXPECT_EQ(manager.prompts[0].bytes, 2000u);

    EXPECT_TRUE(schedule(5, 5000)) << "the virtual-memory prompt is separate";
    EXPECT_EQ(manager.prompts.back().level, 2);
    EXPECT_TRUE(schedule(6, 6000));
    EXPECT_EQ(manager.prompts.size(), 3u);

    pool.resetMemoryAnswers();
    manager.nextAnswer = {true, false};
    EXPECT_TRUE(schedule(4, 2000)) << "asked again after the reset";
    EXPECT_EQ(manager.prompts.size(), 4u);

    // Declined over the hard limit, a job ends as out of memory, also where the remembered answer
    // declines it; a declined swap prompt is no such end. The pool reports nothing: a user who
    // answered No needs no error about it, and a manager that declines unasked says why.
    manager.nextAnswer = {false, true};
    EXPECT_FALSE(schedule(7, 5000));
    EXPECT_FALSE(schedule(8, 6000));
    EXPECT_TRUE(pool.declinedForMemory(part.operations[7].get()));
    EXPECT_TRUE(pool.declinedForMemory(part.operations[8].get()));
    EXPECT_FALSE(pool.declinedForMemory(part.operations[3].get()));
    EXPECT_FALSE(pool.declinedForMemory(part.operations[5].get())) << "an accepted job is left to its calculation";
    EXPECT_TRUE(manager.reports.empty());
    pool.resetMemoryAnswers();
    EXPECT_FALSE(pool.declinedForMemory(part.operations[7].get())) << "a new command forgets";
}

TEST(CalculationPool, ReservedMemoryLimitsConcurrencyAndIsGivenBackExactly)
{
    FakeMemoryInfo memory(1000, 3000);
    JobRun run;
    FakePart part("Part", Outcome::Done, &run);
    FakeOperation& huge = part.addOperation("Huge", Outcome::Done);
    huge.memory = 5000;
    CalculationPool pool(environmentWith(4, &memory));
    FakeManager manager;
    manager.prepareDialog = [](FakeDialog& dialog) { dialog.cancelOnMemoryWarning = true; };
    pool.setManager(&manager);

    // First run: a job too big to reserve, accepted at the prompt without remembering.
    manager.nextAnswer = {true, false};
    ASSERT_TRUE(pool.scheduleToolpathCalculation(&huge));
    pool.finishPendingCalculations();
    EXPECT_TRUE(huge.calculated);

    // Second run: the first left nothing reserved behind, so a small job starts at once (a
    // memory warning would cancel the run).
    pool.resetMemoryAnswers();
    FakeOperation& small = part.addOperation("Small", Outcome::Done);
    small.memory = 600;
    ASSERT_TRUE(pool.scheduleToolpathCalculation(&small));
    pool.finishPendingCalculations();
    EXPECT_TRUE(small.calculated);

    // Third run: two jobs that fit alone but not together run one after the other.
    FakeOperation& left = part.addOperation("Left", Outcome::Done);
    FakeOperation& right = part.addOperation("Right", Outcome::Done);
    left.memory = 600;
    right.memory = 600;
    ASSERT_TRUE(pool.scheduleToolpathCalculation(&left));
    ASSERT_TRUE(pool.scheduleToolpathCalculation(&right));
    manager.prepareDialog = [](FakeDialog&) {};
    pool.finishPendingCalculations();

    EXPECT_TRUE(left.calculated);
    EXPECT_TRUE(right.calculated);
    EXPECT_EQ(run.maxRunning, 1);
    EXPECT_TRUE(manager.reports.empty());
}

TEST(CalculationPool, BrokenCaptionFormatLeavesTheRowWithoutCaption)
{
    FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
    FakePart part("Part", Outcome::Done);
    FakeOperation& operation = part.addOperation("Op", Outcome::Done);
    CalculationPool pool(environmentWith(1, &memory));
    FakeManager manager;
    pool.setManager(&manager);
    pool.setCaptionFormats("%1$s of %", "Simulation of '%s'");
    ASSERT_TRUE(pool.scheduleToolpathCalculation(&operation));
    pool.finishPendingCalculations();
    EXPECT_TRUE(operation.calculated);
    EXPECT_EQ(manager.lastDialog->captions, std::vector<std::string>{""});
}

} // namespace
} // namespace kelvora::test

namespace kelvora::test {
namespace {

// Jobs running side by side share the cores: each gets the hardware count divided by the jobs
// that may run beside it, so workers times grid threads never exceed the cores.
TEST(CalculationPool, RunningJobsShareTheCoresForTheirGridThreads)
{
    struct Case {
        unsigned hardwareThreads;
        int jobs;
        int expectedShare; // of every job; 0 when later jobs start as earlier ones end
    };
    // More jobs than cores: a job that starts after the others ended may get more.
    const Case cases[] = {{8, 1, 8}, {8, 2, 4}, {8, 3, 2}, {3, 5, 0}, {12, 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hardwareThreads) + " threads, " + std::to_string(c.jobs) + " jobs");
        FakeMemoryInfo memory(plentyOfMemory, plentyOfMemory);
        JobRun run;
        run.gateSize = std::min<int>(c.jobs, int(c.hardwareThreads));
        FakePart part("Part", Outcome::Done, &run);
        std::mutex mutex;
        std::vector<int> shares;
        int inUse = 0;
        int maxInUse = 0;
        for (int i = 0; i < c.jobs; ++i) {
            FakeOperation& op = part.addOperation("op" + std::to_string(i), Outcome::Done);
            op.body = [&](IProgress* progress) {
                const int share = platform::grantedCalculationThreads();
                progress->setPercentage(50);
                {
                    std::lock_guard lock(mutex);
                    shares.push_back(share);
                    inUse += share;
                    maxInUse = std::max(maxInUse, inUse);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                std::lock_guard lock(mutex);
                inUse -= share;
                return CalcResult::Done;
            };
        }
        CalculationPool pool(environmentWith(c.hardwareThreads, &memory));
        FakeManager manager;
        pool.setManager(&manager);
        for (auto& op : part.operations)
            EXPECT_TRUE(pool.scheduleToolpathCalculation(op.get()));
        pool.finishPendingCalculations();

        EXPECT_FALSE(run.stuck);
        if (c.expectedShare > 0) {
            EXPECT_EQ(shares, std::vector<int>(std::size_t(c.jobs), c.expectedShare));
        } else {
            ASSERT_EQ(shares.size(), std::size_t(c.jobs));
            // The first wave shares the cores; none gets less than one thread.
            for (int i = 0; i < int(c.hardwareThreads); ++i)
                EXPECT_EQ(shares[std::size_t(i)], 1);
            EXPECT_GE(*std::min_element(shares.begin(), shares.end()), 1);
        }
        EXPECT_LE(maxInUse, int(c.hardwareThreads));
        // The progress counts the threads the running jobs were given, not the jobs.
        const FakeDialog* shown = manager.lastDialog ? manager.lastDialog.get() : manager.dialog.get();
        ASSERT_NE(shown, nullptr);
        ASSERT_FALSE(shown->overallFigures.empty());
        for (const auto& [jobs, threads] : shown->overallFigures) {
            EXPECT_GE(threads, jobs);
            EXPECT_LE(threads, c.hardwareThreads);
            if (c.expectedShare > 0) {
                EXPECT_EQ(threads, jobs * unsigned(c.expectedShare)) << jobs << " jobs";
            }
        }
        // Outside a job nothing is granted.
        EXPECT_EQ(platform::grantedCalculationThreads(), 0);
    }
}

} // namespace
} // namespace kelvora::test
