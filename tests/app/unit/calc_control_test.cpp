// The calculation controller on a two-part project with the real strategies: its checks and
// questions come in their order and reach the user, the pool's run shows one progress row per
// running job and the memory note, and cancel leaves every operation either fully calculated
// or not calculated at all.

#include "app/calc_control.h"
#include "app/calc_messages.h"

#include "calc_project_fixture.h"
#include "progress_screenshot.h"

#include "app/dlg_calc_progress.h"
#include "foundation/platform/memory_info.h"
#include "model/operation/operation_base.h"
#include "ui/toolkit/txt.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kelvora::test {
namespace {

// Answers each query with the one status given at construction and ignores the bool argument, so
// what the pool decides about memory depends only on the test's figures. The status is a copy:
// changing the caller's struct later has no effect.
class FixedMemory final : public platform::IMemoryInfo {
public:
    explicit FixedMemory(MemoryStatus status) : m_status(status) {}
    MemoryStatus memoryStatus(bool) const override { return m_status; }

private:
    MemoryStatus m_status;
};

// What the pool did to the progress dialog, seen on the GUI thread right after each call.
struct ProgressLog {
    std::set<std::string> captions; // every caption a row showed
    int maxRowsInUse = 0;           // rows showing a job's caption at one time
    int maxRunning = 0;             // running jobs the pool reported
    // Latches: once the note has been seen it stays true, even when the pool hides the note again
    // before the run ends.
    bool memoryNoteShown = false;
    int rows = 0;
};

// Forwards the pool's calls to the real dialog, then looks at the dialog on the GUI thread.
class ObservedProgress final : public ICalcProgress {
public:
    // Keeps references to the dialog and the log, so both must outlive the calls made through this
    // object. The callback may be empty, in which case nothing extra happens at the first row.
    ObservedProgress(DlgCalcProgress& dialog, ProgressLog& log, std::function<void(DlgCalcProgress&)> onFirstRow)
        : m_dialog(dialog), m_log(log), m_onFirstRow(std::move(onFirstRow))
    {
    }
    void start() override { m_dialog.start(); }
    void clearStarted() override { m_dialog.clearStarted(); }
    void setOverallPercentage(unsigned running, unsigned threads, int percent, int total, int finished) override
    {
        // The dialog gets the call first and is looked at afterwards; the other way round the log
        // would describe the state before the call.
        m_dialog.setOverallPercentage(running, threads, percent, total, finished);
        look([this, running] { m_log.maxRunning = std::max(m_log.maxRunning, int(running)); });
    }
    void setCoreInUse(unsigned row, const std::string& caption) override
    {
        m_dialog.setCoreInUse(row, caption);
        // Counts over all rows, not just the one that changed, because the figure wanted is how
        // many jobs show at the same time. The log keeps only the highest count.
        look([this] {
            int inUse = 0;
            for (int i = 0; i < m_dialog.rows(); ++i) {
                const QString text = m_dialog.rowLabel(i)->text();
                // Whatever is neither empty nor one of the two idle texts counts as a job's
                // caption. Rows reading "'A1' of 'Part A'", "Scheduled" and "" give inUse 1. If
                // the dialog gains another idle text it must be added here, or it ends up among
                // the captions.
                if (text != "Scheduled" && text != "Completed" && !text.isEmpty()) {
                    m_log.captions.insert(text.toStdString());
                    ++inUse;
                }
            }
            m_log.maxRowsInUse = std::max(m_log.maxRowsInUse, inUse);
            // Runs once, at the first row set in use, and is then emptied so that later rows do
            // not trigger it again. It runs on the dialog's thread, so it may click the dialog's
            // buttons directly.
            if (m_onFirstRow) {
                m_onFirstRow(m_dialog);
                m_onFirstRow = {};
            }
        });
    }
    void setCorePercentage(unsigned row, int percent) override { m_dialog.setCorePercentage(row, percent); }
    void setCoreIdle(unsigned row, bool finished) override { m_dialog.setCoreIdle(row, finished); }
    bool isStarted() override { return m_dialog.isStarted(); }
    bool isCancelRequested() override { return m_dialog.isCancelRequested(); }
    void showMemoryWarning(bool show) override
    {
        m_dialog.showMemoryWarning(show);
        look([this, show] {
            // Leaves early when the note is being hidden or was already seen, so the state and the
            // screenshot of the first visible note are kept.
            if (!show || m_log.memoryNoteShown)
                return;
            // isVisibleTo() asks whether the label would show if the dialog did, so the result
            // does not depend on the dialog itself being on screen.
            m_log.memoryNoteShown = m_dialog.memoryLabel()->isVisibleTo(&m_dialog);
            saveAppScreenshot(m_dialog, "dlg_calc_progress_memory");
        });
    }

private:
    template <class Fn>
    void look(Fn fn)
    {
        // Runs fn on the dialog's thread and waits for it to return. Because of the wait, fn may
        // use the caller's data, and the log is written from that one thread without a lock. The
        // caller has to be on another thread: a blocking queued call to one's own thread
        // deadlocks.
        QMetaObject::invokeMethod(&m_dialog, fn, Qt::BlockingQueuedConnection);
    }

    DlgCalcProgress& m_dialog;
    ProgressLog& m_log;
    std::function<void(DlgCalcProgress&)> m_onFirstRow;
};

// Puts the observer between the pool and the real dialog by overriding the factory method. The log
// is a member here and not part of the dialog, so a test can still read it after the run, when
// calcProgress() is null again.
class ObservedCalcControl final : public CalcControl {
public:
    ObservedCalcControl(KvProject* project, std::function<void(DlgCalcProgress&)> onFirstRow = {})
        : CalcControl(project, nullptr), m_onFirstRow(std::move(onFirstRow))
    {
    }
    ICalcProgress* createCalcProgress(int rows) override
    {
        // Has to come first: the base method makes the dialog that calcProgress() returns, and
        // that pointer is dereferenced two lines below.
        CalcControl::createCalcProgress(rows);
        log.rows = rows;
        // The callback is copied, not moved, so each dialog this control creates gets its own
        // first-row call.
        m_observed = std::make_unique<ObservedProgress>(*calcProgress(), log, m_onFirstRow);
        // The caller gets a plain pointer; m_observed keeps the ownership until the next dialog
        // replaces it or the control goes.
        return m_observed.get();
    }
    ProgressLog log;

private:
    std::function<void(DlgCalcProgress&)> m_onFirstRow;
    std::unique_ptr<ObservedProgress> m_observed;
};

// Writes into the same list as the message runner, which lets a test check that the file name is
// asked for after the boxes. The answer is always yes.
class RecordingFileQuestion final : public INcOutputFileQuestion {
public:
    explicit RecordingFileQuestion(std::vector<std::string>& events) : m_events(events) {}
    bool askFileName() override
    {
        m_events.push_back("output file");
        return true;
    }

private:
    std::vector<std::string>& m_events;
};

class CalcControlTest : public ::testing::Test, public CalcProjectFixture {
protected:
    // Threads and memory of the pool; a part of 0 bytes means the machine's figures.
    void usePool(unsigned threads, std::uint64_t availablePhysical = 0)
    {
        MemoryStatus status;
        // 2^40 bytes is 1 TiB for each figure. With availablePhysical left at 0 the free physical
        // memory is that large too, so memory holds no job back; a value such as 1024 makes only
        // the physical memory scarce and leaves the virtual plentiful.
        status.totalPhysical = status.totalVirtual = status.availableVirtual = std::uint64_t(1) << 40;
        status.availablePhysical = availablePhysical ? availablePhysical : status.totalPhysical;
        m_memory = std::make_unique<FixedMemory>(status);
        CalcPoolEnvironment environment;
        // A fixed thread count keeps the number of dialog rows and of parallel jobs the same on
        // every computer that runs the tests.
        environment.hardwareConcurrency = [threads] { return threads; };
        // The environment takes a plain pointer, so the object has to live on after this method;
        // m_memory holds it.
        environment.memoryInfo = m_memory.get();
        project->resetCalculationPool(environment);
    }
    int calculatedCount() const
    {
        const std::vector<OperationBase*> all = allOperations();
        return int(
            std::count_if(all.begin(), all.end(), [](const OperationBase* o) { return o->isToolpathCalculated(); }));
    }

    // Declared before the runner that writes into it: members are destroyed in reverse order, so
    // the list outlives the runner.
    std::vector<std::string> events;
    LoggingMessageRunner runner{events};
    std::unique_ptr<FixedMemory> m_memory;
};

TEST_F(CalcControlTest, FailedCheckShowsItsOneErrorAndQueuesNothing)
{
    // Each case breaks one thing in a fresh project. An empty text means the wording is not
    // compared, only that the box says something.
    struct Case {
        const char* name;
        std::function<void(CalcProjectFixture&)> spoil;
        std::string caption;
        std::string text;
    };
    const Case cases[] = {
        {"no machine", [](CalcProjectFixture& f) { f.project->setMillingMachine(nullptr); },
         "Error in Project 'untitled'", "No valid machine configured."},
        {"part without name", [](CalcProjectFixture& f) { f.project->part(0)->setName(""); }, "Part Parameter Error",
         ""},
        {"operation feed above the machine's",
         [](CalcProjectFixture& f) { static_cast<Operation*>(f.op(0, 1))->setSpeeds(500.0, 10000); },
         "Error in Operation 'A2' of Part 'Part A'", ""},
        // The codes of one kind of operation have their own texts, beside the common ones.
        {"geometry operation without distance between toolpaths",
         [](CalcProjectFixture& f) { static_cast<Operation*>(f.op(0, 0))->setToolpathStepsizeDistance(0.5, 0.0, 1); },
         "Error in Operation 'A1' of Part 'Part A'",
         "The 'Distance between toolpaths' should be larger than 0 and equal to or smaller than the diameter of the "
         "cutter.\nDiameter of cutter is "},
        {"vector operation without curves",
         [](CalcProjectFixture& f) {
             // A newly added vector operation has no curves yet. It gets a name and speeds so that
             // the missing curves are the error reported, not one of the common checks.
             OperationBase* vector = f.project->part(0)->addOperation(OperationBase::kVector, f.drivers.flat);
             vector->setName("V1");
             vector->setSpeeds(20.0, 10000);
         },
         "Error in Operation 'V1' of Part 'Part A'", "No curves have been selected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<std::string> log;
        LoggingMessageRunner caseRunner(log);
        caseRunner.answer(QMessageBox::Ok); // the check's error
        c.spoil(fixture);
        CalcControl control(fixture.project.get(), nullptr);
        EXPECT_FALSE(control.calculateToolpaths(0, true));
        // One answer is queued and one request is expected: the checks stop at the first error
        // instead of collecting more.
        ASSERT_EQ(caseRunner.requests.size(), 1u);
        EXPECT_EQ(caseRunner.requests[0].caption, Messenger::makeCaption(QString::fromStdString(c.caption)));
        EXPECT_TRUE(caseRunner.requests[0].text.startsWith(QString::fromStdString(c.text)))
            << caseRunner.requests[0].text.toStdString();
        // Needed beside the startsWith() above, which is true for any text, even an empty one,
        // when the case gives no text.
        EXPECT_FALSE(caseRunner.requests[0].text.isEmpty());
        EXPECT_FALSE(fixture.project->calculationPool()->isBusy());
        for (OperationBase* o : fixture.allOperations())
            EXPECT_FALSE(o->isToolpathCalculated()) << o->name();
    }
}

TEST_F(CalcControlTest, OutputCommandAsksInOrderCalculatesAndShowsEachWarningOnce)
{
    usePool(2);
    // Only A1 shows in view 0, and the machine is too small for the operations.
    project->part(0)->showOperationDrawings(false, 0, op(0, 1));
    // The fixture's block measures 30 x 30 x 8 mm, so a working area of 5 in each direction is too
    // small for it in all three.
    drivers.machine->setWorkingArea(5.0, 5.0, 5.0);
    RecordingFileQuestion fileQuestion(events);
    ObservedCalcControl control(project.get());
    control.setWriteNcControl(&fileQuestion);
    // Answers are used up in the order in which the boxes appear, so these three lines also fix
    // the expected order: visible question, part warning, operation warning.
    runner.answer(QMessageBox::Yes); // the visible operations only
    runner.answer(QMessageBox::Ok);  // the part's ball-nose warning
    runner.answer(QMessageBox::Ok);  // A1 does not fit the machine

    EXPECT_TRUE(control.calculateToolpathsForOutput(0, false, true));
    // Three boxes and the file question. A2 is hidden and left out by the Yes, so it adds no
    // working-area warning of its own.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_NE(events[0].find("Do you want to calculate the visible operations only?"), std::string::npos) << events[0];
    EXPECT_NE(events[1].find("Warning for Part 'Part A' | You are using a ball nose cutter."), std::string::npos)
        << events[1];
    EXPECT_NE(events[2].find("Warning for Operation 'A1' of Part 'Part A' | The toolpaths will not fit"),
              std::string::npos)
        << events[2];
    EXPECT_EQ(events[3], "output file");
    EXPECT_EQ(control.log.captions, (std::set<std::string>{"'A1' of 'Part A'"}));
    EXPECT_TRUE(op(0, 0)->isToolpathCalculated());
    EXPECT_FALSE(op(0, 1)->isToolpathCalculated());

    // Nothing left to calculate: success for output, the warning is not shown twice.
    EXPECT_TRUE(control.calculateToolpathsForOutput(0, true, true));
    // Four events from the first command plus one more file question. With true as the second
    // argument the visible question is not asked either.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "output file");
    // The plain command counts nothing to calculate as a failure.
    EXPECT_FALSE(control.calculateToolpaths(0, true));
}

TEST_F(CalcControlTest, WarningsCanStopTheCommandOrBeSwitchedOff)
{
    struct Case {
        const char* name;
        // Initialised by position below: the first flag switches the warnings off, the second the
        // chain question, and the third is warningsReportedOnly. Reordering the members would
        // silently change what the cases test.
        CalcControl::Suppression suppression;
        bool result;
        std::size_t boxes;
    };
    // The part warns of its ball nose, A1 does not fit the machine.
    const Case cases[] = {
        {"Cancel at the part warning: the operation warning and the run do not follow", {}, false, 1},
        {"warnings switched off at start-up count as accepted", {true, false}, true, 0},
        // Nobody answers a batch output: both warnings are reported as plain boxes.
        {"warnings only reported count as accepted", {false, false, true}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<std::string> log;
        LoggingMessageRunner caseRunner(log);
        // Cancel at the first warning that asks; the reported ones only say something.
        caseRunner.answer(QMessageBox::Cancel);
        // This case shows two boxes and so needs a second answer. The first is still answered with
        // Cancel, yet the command is expected to succeed, which shows that the answer to a
        // reported warning is not acted on. With the warnings switched off, the queued Cancel is
        // never used.
        if (c.suppression.warningsReportedOnly)
            caseRunner.answer(QMessageBox::Ok);
        fixture.drivers.machine->setWorkingArea(5.0, 5.0, 5.0);
        CalcControl control(fixture.project.get(), nullptr);
        control.setSuppression(c.suppression);
        EXPECT_EQ(control.calculateToolpathsForOutput(0, true, true), c.result);
        EXPECT_EQ(log.size(), c.boxes);
        if (c.suppression.warningsReportedOnly) {
            // The working-area warning asks nobody to press Cancel or OK: it says what the run does.
            bool workingArea = false;
            for (const MessageBoxRequest& box : caseRunner.requests) {
                EXPECT_EQ(box.buttons, QMessageBox::Ok) << box.text.toStdString();
                EXPECT_FALSE(box.text.contains("Press")) << box.text.toStdString();
                if (box.text.startsWith("The toolpaths will not fit")) {
                    workingArea = true;
                    EXPECT_TRUE(box.text.endsWith("\n\nBatch output: nobody to ask, the NC file is written anyway."))
                        << box.text.toStdString();
                }
            }
            // Without this the check of the closing sentence could pass by never running, if no
            // working-area box came up at all.
            EXPECT_TRUE(workingArea);
        }
        EXPECT_EQ(fixture.op(0, 0)->isToolpathCalculated(), c.result);
    }
}

TEST_F(CalcControlTest, MemoryQuestionIsAskedOncePerCommandWhileItsBoxStaysTicked)
{
    // Every job needs more than the physical memory left, none more than the virtual.
    usePool(2, 1024);
    {
        CalcControl control(project.get(), nullptr);
        // The second argument is the state of the check box. Ticked, the No holds for the other
        // jobs of the command too, hence one request for three operations.
        runner.answer(QMessageBox::No, true);
        EXPECT_FALSE(control.calculateAllToolpaths(0));
        ASSERT_EQ(runner.requests.size(), 1u);
        const MessageBoxRequest& box = runner.requests[0];
        EXPECT_EQ(box.caption, Messenger::makeCaption("Swap Warning"));
        EXPECT_EQ(box.alwaysShowText, "Apply to all memory critical operations in this calculate command.");
        EXPECT_TRUE(box.text.startsWith("Kelvora estimates that for this calculation more memory will be needed"));
        EXPECT_TRUE(box.text.contains("\n\n" + QString(62, '-') + "\n")) << box.text.toStdString();
        // The 1024 bytes left are shown in whole megabytes, which gives 0.
        EXPECT_TRUE(box.text.contains("Total physical memory available: 0 MB (RAM)")) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains("Total virtual memory available"));
        EXPECT_EQ(calculatedCount(), 0);
    }
    // The next command asks anew; a cleared check box asks again for the next job.
    CalcControl control(project.get(), nullptr);
    // Yes without the tick covers the first job only, so the second job asks again; its ticked Yes
    // then covers the third.
    runner.answer(QMessageBox::Yes, false);
    runner.answer(QMessageBox::Yes, true);
    EXPECT_TRUE(control.calculateAllToolpaths(0));
    // The runner keeps the requests of both commands: one from the declined command and two from
    // this one.
    ASSERT_EQ(runner.requests.size(), 3u);
    for (const MessageBoxRequest& box : runner.requests)
        EXPECT_EQ(box.caption, Messenger::makeCaption("Swap Warning")) << box.text.toStdString();
    EXPECT_EQ(calculatedCount(), 3);
}

// Over the hard limit the user who answers No to "Proceed anyway" ends the calculation there:
// nothing is calculated, and no out-of-memory error (that tells to restart) follows the answer.
// A batch output asks nobody: it declines with that error, once however many jobs the kept
// answer declines, saying what is too large and what would fit.
TEST_F(CalcControlTest, DeclinedHardLimitEndsTheCalculationWithTheErrorOnlyWhereNobodyAnswered)
{
    MemoryStatus status;
    status.totalPhysical = status.totalVirtual = std::uint64_t(1) << 40;
    status.availablePhysical = 1024;
    // usePool() always leaves the virtual memory large, so the environment is built by hand here.
    // With only 2048 bytes of virtual memory left, a job exceeds the hard limit and not just the
    // physical memory.
    status.availableVirtual = 2048;
    m_memory = std::make_unique<FixedMemory>(status);
    CalcPoolEnvironment environment;
    environment.hardwareConcurrency = [] { return 2u; };
    environment.memoryInfo = m_memory.get();
    project->resetCalculationPool(environment);

    // Both passes use the same project and pool. That works because the first one must leave
    // nothing calculated, so the second still has the same jobs to decline.
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch output" : "the user answers No");
        runner.requests.clear();
        CalcControl control(project.get(), nullptr);
        // Starts from the control's present flags and changes one, so the others keep their
        // values.
        CalcControl::Suppression suppression = control.suppression();
        suppression.warningsReportedOnly = batch;
        control.setSuppression(suppression);
        if (!batch)
            runner.answer(QMessageBox::No, true);
        else
            runner.answer(QMessageBox::Ok); // the out-of-memory message
        EXPECT_FALSE(control.calculateToolpaths(0, true));
        // Holds for both passes although at least two operations are declined: the ticked No and
        // the batch refusal each cover the remaining jobs.
        ASSERT_EQ(runner.requests.size(), 1u) << ::testing::PrintToString(events);
        const QString& box = runner.requests[0].text;
        if (!batch) {
            EXPECT_TRUE(box.startsWith(::Txt::getMemoryWarningQuestion(2))) << box.toStdString();
        } else {
            // The standard text, then what is too large and what would fit: the fixture's
            // pyramid stands on a 30 x 30 mm plate and rises 8 mm.
            EXPECT_TRUE(box.startsWith(::Txt::getCalculationErrorText(CalcResult::OutOfMemory) + "\n\n"))
                << box.toStdString();
            EXPECT_TRUE(box.contains("The block of part 'Part A' measures 30 x 30 x 8 mm; the grid of operation 'A1'"))
                << box.toStdString();
            EXPECT_TRUE(box.contains("MB, and 0 MB are available.\nIt would fit with a grid distance of about "))
                << box.toStdString();
        }
        const std::vector<OperationBase*> shown = project->activePart()->operationsShownInView(0);
        // Makes sure the loop below has operations to look at and that there was more than one job
        // to decline.
        ASSERT_GE(shown.size(), 2u);
        for (const OperationBase* o : shown)
            EXPECT_FALSE(o->isToolpathCalculated()) << o->name();
    }
}

TEST(CalcMessages, MemoryTextNamesTheItemAndItsFigures)
{
    CalcProjectFixture fixture;
    MemoryStatus status;
    // Shifting by 20 turns megabytes into bytes. The four figures differ from each other and from
    // the 1536 MB needed, so a value printed on the wrong line of the text is noticed.
    status.totalPhysical = std::uint64_t(8192) << 20;
    status.totalSwap = std::uint64_t(2048) << 20;
    status.availablePhysical = std::uint64_t(1000) << 20;
    status.availableVirtual = std::uint64_t(3000) << 20;
    struct Case {
        const char* name;
        // Handed to the function directly, not worked out from the figures: level 1 asks about
        // swapping and leaves out the virtual memory line, level 2 includes it.
        int level;
        const ProjectItem* item;
        QString details;
    };
    const Case cases[] = {
        {"swap, operation", 1, fixture.op(0, 1),
         "Operation: Part A -> A2\nMemory needed for this operation: 1536 MB (estimate)\n"
         "Total physical memory available: 1000 MB (RAM)\nTotal physical memory installed: 8192 MB\n"
         "Page file size: 2048 MB"},
        {"memory, part simulation", 2, fixture.project->part(1),
         "Part: Part B\nMemory needed for the simulation: 1536 MB (estimate)\n"
         "Total virtual memory available: 3000 MB (physical + page file)\n"
         "Total physical memory available: 1000 MB (RAM)\nTotal physical memory installed: 8192 MB\n"
         "Page file size: 2048 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = memoryCriticalText(c.level, c.item, status, std::uint64_t(1536) << 20);
        // The text is compared from both ends: the question and the dashed line at the start, the
        // details at the end.
        EXPECT_TRUE(text.startsWith(::Txt::getMemoryWarningQuestion(c.level) + "\n\n" + QString(62, '-') + "\n"));
        EXPECT_TRUE(text.endsWith(c.details)) << text.toStdString();
    }
}

TEST(CalcMessages, FailedJobBoxByResult)
{
    CalcProjectFixture fixture;
    std::vector<std::string> log;
    LoggingMessageRunner runner(log);
    const OperationBase* a1 = fixture.op(0, 0);
    struct Case {
        const char* name;
        const ProjectItem* item;
        int result;
        bool isToolpath;
        QString text; // empty: no box
    };
    const Case cases[] = {
        // With memory to spare the box names the sizes only.
        {"out of memory", a1, CalcResult::OutOfMemory, false,
         ::Txt::getCalculationErrorText(CalcResult::OutOfMemory)
             + "\n\nThe block of part 'Part A' measures 30 x 30 x 8 mm; the grid of operation 'A1' has "},
        {"no toolpath", a1, CalcResult::NoToolpath, true, "The operation 'A1' of part 'Part A' has no toolpaths."},
        {"no toolpath of a Z-grid job", a1, CalcResult::NoToolpath, false, ""},
        {"cancelled", a1, CalcResult::Cancelled, true, ""},
        {"failed unexpectedly", a1, CalcResult::Failed, true,
         "The calculation of operation 'A1' of part 'Part A' failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The runner is shared by all cases, so the earlier requests must go before this case's
        // are counted.
        runner.requests.clear();
        if (!c.text.isEmpty())
            runner.answer(QMessageBox::Ok);
        showCalculationError(nullptr, c.item, c.result, c.isToolpath);
        // No answer was queued for such a case, since the result is expected to pass silently: a
        // cancelled job, or a missing toolpath when the job was not calculating one.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(runner.requests.empty());
            continue;
        }
        ASSERT_EQ(runner.requests.size(), 1u);
        if (c.result == CalcResult::OutOfMemory) {
            // Only the start is compared, as the text goes on with figures of the grid that are
            // not fixed here.
            EXPECT_TRUE(runner.requests[0].text.startsWith(c.text)) << runner.requests[0].text.toStdString();
            EXPECT_FALSE(runner.requests[0].text.contains("It would fit"));
        } else {
            EXPECT_EQ(runner.requests[0].text, c.text);
        }
        EXPECT_EQ(runner.requests[0].caption, Messenger::makeCaption("Error"));
    }
}

TEST_F(CalcControlTest, ChainQuestionDecidesBetweenTheChainAndTheCurrentPart)
{
    struct Case {
        const char* name;
        QMessageBox::StandardButton answer; // NoButton: no box expected
        bool suppressed;
        bool result;
        bool usedChains;
        std::vector<std::string> calculated;
    };
    const Case cases[] = {
        {"Yes: the whole chain across the parts", QMessageBox::Yes, false, true, true, {"A1", "B1"}},
        {"No: the visible operations of the part", QMessageBox::No, false, true, false, {"A1", "A2"}},
        {"Cancel: nothing", QMessageBox::Cancel, false, false, false, {}},
        {"switched off at start-up: the chain without asking", QMessageBox::NoButton, true, true, true, {"A1", "B1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<std::string> log;
        LoggingMessageRunner caseRunner(log);
        // Links A1 to B1, so the chain crosses from one part to the other while A2 stays outside
        // it. That is what tells the two answers apart: Yes gives A1 and B1, No gives A1 and A2.
        ASSERT_TRUE(fixture.op(0, 0)->setChainedOperation(fixture.op(1, 0)));
        CalcControl control(fixture.project.get(), nullptr);
        control.setSuppression({false, c.suppressed});
        if (c.answer != QMessageBox::NoButton)
            caseRunner.answer(c.answer);
        // Starts as the opposite of the expected value, so the test fails if the call does not
        // write it, also when the user cancels.
        bool usedChains = !c.usedChains;
        EXPECT_EQ(control.ensureToolpaths(0, true, false, &usedChains, true), c.result);
        EXPECT_EQ(usedChains, c.usedChains);
        ASSERT_EQ(log.size(), c.answer == QMessageBox::NoButton ? 0u : 1u);
        if (!log.empty()) {
            EXPECT_NE(log[0].find("This concerns the following chain(s):\n\nPart A -> A1\nPart B -> B1\n"),
                      std::string::npos)
                << log[0];
        }
        std::vector<std::string> calculated;
        for (OperationBase* o : fixture.allOperations())
            if (o->isToolpathCalculated())
                calculated.push_back(o->name());
        EXPECT_EQ(calculated, c.calculated);
    }
}

TEST(CalcControlChains, DescriptionListsAFewOperationsOfTheFirstThreeChains)
{
    struct Case {
        const char* name;
        std::vector<std::vector<int>> chains; // operation numbers: 0-3 of Part A, 4-7 of Part B
        // Three or more chains would make the box too long to list in full. In the first case
        // chain 0-4-5-6 has four operations, so three are named and "..." stands for O6, while 1-7
        // is listed whole. With four chains each block names one operation, and the last "..."
        // stands for the fourth chain.
        QString description;
    };
    const Case cases[] = {
        {"two chains: three operations each",
         {{0, 4, 5, 6}, {1, 7}},
         "Part A -> O0\nPart B -> O4\nPart B -> O5\n...\n\nPart A -> O1\nPart B -> O7\n"},
        {"four chains: one operation each, three blocks",
         {{0, 4}, {1, 5}, {2, 6}, {3, 7}},
         "Part A -> O0\n...\n\nPart A -> O1\n...\n\nPart A -> O2\n...\n\n..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<OperationBase*> operations;
        for (int partIndex = 0; partIndex < 2; ++partIndex) {
            Part* part = fixture.project->part(partIndex);
            // Fills both parts up to four operations, so that the numbers 0-3 and 4-7 in the cases
            // fall on the right part.
            while (part->numberOfOperations() < 4)
                part->addGeometryOperation(fixture.drivers.ball);
            for (OperationBase* o : part->allOperations()) {
                // The name is taken before the operation is added, so it equals the index: O4 is
                // operations[4], the first one of Part B.
                o->setName("O" + std::to_string(operations.size()));
                operations.push_back(o);
            }
        }
        // Links neighbours only: {0, 4, 5, 6} becomes 0 to 4, 4 to 5 and 5 to 6. Writing i + 1 <
        // size() avoids the wrap-around that size() - 1 would have on an empty list.
        for (const std::vector<int>& chain : c.chains)
            for (std::size_t i = 0; i + 1 < chain.size(); ++i)
                ASSERT_TRUE(
                    operations[std::size_t(chain[i])]->setChainedOperation(operations[std::size_t(chain[i + 1])]));
        CalcControl control(fixture.project.get(), nullptr);
        EXPECT_EQ(control.chainsDescription(), c.description);
    }
}

TEST_F(CalcControlTest, CancelledVisibleQuestionStopsAndNoShowsAllOperations)
{
    project->part(0)->showOperationDrawings(false, 0, op(0, 1));
    {
        CalcControl control(project.get(), nullptr);
        runner.answer(QMessageBox::Cancel);
        EXPECT_FALSE(control.calculateToolpaths(0, false));
        EXPECT_FALSE(project->calculationPool()->isBusy());
    }
    usePool(2);
    ObservedCalcControl control(project.get());
    runner.answer(QMessageBox::No);
    EXPECT_TRUE(control.calculateToolpaths(0, false));
    // One question from the cancelled command and one from this command; No leads on without a
    // further box.
    ASSERT_EQ(events.size(), 2u);
    for (const std::string& event : events)
        EXPECT_NE(event.find("Do you want to calculate the visible operations only?"), std::string::npos) << event;
    EXPECT_TRUE(op(0, 0)->isToolpathCalculated());
    // A2 is hidden in view 0, so it is calculated only because No widened the command to all
    // operations.
    EXPECT_TRUE(op(0, 1)->isToolpathCalculated());
}

TEST_F(CalcControlTest, ProgressDialogShowsOneRowPerRunningJobAndTheMemoryNote)
{
    // Each job fits the memory alone but no two fit together: they run one after the other
    // while the dialog says why.
    std::uint64_t smallest = UINT64_MAX, largest = 0;
    for (OperationBase* o : allOperations()) {
        const std::uint64_t need = o->additionalMemoryNeeded(false);
        smallest = std::min(smallest, need);
        largest = std::max(largest, need);
    }
    // With a need of 0 the limit below would be largest - 1, and the largest job would not fit
    // even alone.
    ASSERT_GT(smallest, 0u);
    // One byte less than the largest and the smallest job need together. With needs of 100 and 60
    // the limit is 159: the 100 fits alone, but 160 for both does not.
    usePool(3, largest + smallest - 1);
    ObservedCalcControl control(project.get());
    EXPECT_TRUE(control.calculateAllToolpaths(0));
    // The rows follow the thread count, not the number of jobs that the memory lets run together.
    EXPECT_EQ(control.log.rows, 3);
    EXPECT_EQ(control.log.captions,
              (std::set<std::string>{"'A1' of 'Part A'", "'A2' of 'Part A'", "'B1' of 'Part B'"}));
    EXPECT_TRUE(control.log.memoryNoteShown);
    EXPECT_EQ(control.log.maxRowsInUse, 1);
    EXPECT_EQ(control.log.maxRunning, 1);
    EXPECT_EQ(calculatedCount(), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(control.calcProgress(), nullptr);
}

TEST_F(CalcControlTest, RowsFollowTheRunningJobs)
{
    usePool(3);
    ObservedCalcControl control(project.get());
    EXPECT_TRUE(control.calculateAllToolpaths(0));
    EXPECT_EQ(control.log.rows, 3);
    EXPECT_EQ(control.log.captions.size(), 3u);
    EXPECT_FALSE(control.log.memoryNoteShown);
    // Not compared with 3: how far the jobs overlap depends on timing, and a short one may end
    // before the next starts. What must hold is that no more rows are in use than jobs were
    // reported running.
    EXPECT_LE(control.log.maxRowsInUse, control.log.maxRunning);
    EXPECT_EQ(calculatedCount(), 3);
}

TEST_F(CalcControlTest, CancelStopsTheRunAndLeavesNoPartialToolpath)
{
    usePool(1);
    ObservedCalcControl control(project.get(), [](DlgCalcProgress& dialog) {
        // Clicked while the pool's thread still waits in look(), so the request is in place before
        // that thread goes on with the job.
        dialog.cancelButton()->click();
        saveAppScreenshot(dialog, "dlg_calc_progress_cancel");
    });
    EXPECT_FALSE(control.calculateAllToolpaths(0));
    // One job at a time and cancel at the first: the others never started.
    EXPECT_LE(calculatedCount(), 1);
    for (OperationBase* o : allOperations()) {
        SCOPED_TRACE(o->name());
        if (!o->isToolpathCalculated()) {
            EXPECT_EQ(o->toolpathSize(), 0);
            // Also covers the jobs that never started: they too must carry a result other than 0
            // after a cancelled run.
            EXPECT_NE(o->lastCalculationResult(), 0);
        } else {
            EXPECT_GT(o->toolpathSize(), 0);
        }
    }
    // A cancelled job is no error to report.
    EXPECT_TRUE(events.empty());
    // The next command calculates what is missing.
    usePool(2);
    // Made without a callback, so nothing presses Cancel this time and the run can finish.
    ObservedCalcControl again(project.get());
    EXPECT_TRUE(again.calculateAllToolpaths(0));
    EXPECT_EQ(calculatedCount(), 3);
}

} // namespace
} // namespace kelvora::test
