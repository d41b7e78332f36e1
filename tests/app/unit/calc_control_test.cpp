// The calculation controller on a two-part project with the real strategies: its checks and
// questions come in their order and reach the user, the pool's run shows one progress row per
// running job and the memory note, and cancel leaves every operation either fully calculated
// or not calculated at all.

#include "app/calc_control.h"

#include "calc_project_fixture.h"
#include "progress_screenshot.h"

#include "app/dlg_calc_progress.h"
#include "foundation/platform/memory_info.h"
#include "model/operation_base.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kelvora::test {
namespace {

class FixedMemory final : public platform::IMemoryInfo {
public:
    explicit FixedMemory(MemoryStatus status) : m_status(status) {}
    MemoryStatus memoryStatus(bool) const override { return m_status; }

private:
    MemoryStatus m_status;
};

// What the pool did to the progress dialog, seen on the GUI thread right after each call.
struct ProgressLog {
    std::set<std::string> captions;     // every caption a row showed
    int maxRowsInUse = 0;               // rows showing a job's caption at one time
    int maxRunning = 0;                 // running jobs the pool reported
    bool memoryNoteShown = false;
    int rows = 0;
};

// Forwards the pool's calls to the real dialog, then looks at the dialog on the GUI thread.
class ObservedProgress final : public ICalcProgress {
public:
    ObservedProgress(DlgCalcProgress& dialog, ProgressLog& log, std::function<void(DlgCalcProgress&)> onFirstRow)
        : m_dialog(dialog), m_log(log), m_onFirstRow(std::move(onFirstRow))
    {
    }
    void start() override { m_dialog.start(); }
    void clearStarted() override { m_dialog.clearStarted(); }
    void setOverallPercentage(unsigned running, int percent, int total, int finished) override
    {
        m_dialog.setOverallPercentage(running, percent, total, finished);
        look([this, running] { m_log.maxRunning = std::max(m_log.maxRunning, int(running)); });
    }
    void setCoreInUse(unsigned row, const std::string& caption) override
    {
        m_dialog.setCoreInUse(row, caption);
        look([this] {
            int inUse = 0;
            for (int i = 0; i < m_dialog.rows(); ++i) {
                const QString text = m_dialog.rowLabel(i)->text();
                if (text != "Scheduled" && text != "Completed" && !text.isEmpty()) {
                    m_log.captions.insert(text.toStdString());
                    ++inUse;
                }
            }
            m_log.maxRowsInUse = std::max(m_log.maxRowsInUse, inUse);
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
            if (!show || m_log.memoryNoteShown)
                return;
            m_log.memoryNoteShown = m_dialog.memoryLabel()->isVisibleTo(&m_dialog);
            saveAppScreenshot(m_dialog, "dlg_calc_progress_memory");
        });
    }

private:
    template <class Fn>
    void look(Fn fn)
    {
        QMetaObject::invokeMethod(&m_dialog, fn, Qt::BlockingQueuedConnection);
    }

    DlgCalcProgress& m_dialog;
    ProgressLog& m_log;
    std::function<void(DlgCalcProgress&)> m_onFirstRow;
};

class ObservedCalcControl final : public CalcControl {
public:
    ObservedCalcControl(KvProject* project, std::function<void(DlgCalcProgress&)> onFirstRow = {})
        : CalcControl(project, nullptr), m_onFirstRow(std::move(onFirstRow))
    {
    }
    ICalcProgress* createCalcProgress(int rows) override
    {
        CalcControl::createCalcProgress(rows);
        log.rows = rows;
        m_observed = std::make_unique<ObservedProgress>(*calcProgress(), log, m_onFirstRow);
        return m_observed.get();
    }
    ProgressLog log;

private:
    std::function<void(DlgCalcProgress&)> m_onFirstRow;
    std::unique_ptr<ObservedProgress> m_observed;
};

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
        status.totalPhysical = status.totalVirtual = status.availableVirtual = std::uint64_t(1) << 40;
        status.availablePhysical = availablePhysical ? availablePhysical : status.totalPhysical;
        m_memory = std::make_unique<FixedMemory>(status);
        CalcPoolEnvironment environment;
        environment.hardwareConcurrency = [threads] { return threads; };
        environment.memoryInfo = m_memory.get();
        project->resetCalculationPool(environment);
    }
    int calculatedCount() const
    {
        const std::vector<OperationBase*> all = allOperations();
        return int(std::count_if(all.begin(), all.end(), [](const OperationBase* o) { return o->isToolpathCalculated(); }));
    }

    std::vector<std::string> events;
    LoggingMessageRunner runner{events};
    std::unique_ptr<FixedMemory> m_memory;
};

TEST_F(CalcControlTest, FailedCheckShowsItsOneErrorAndQueuesNothing)
{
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
        {"operation feed above the machine's", [](CalcProjectFixture& f) {
             static_cast<Operation*>(f.op(0, 1))->setSpeeds(500.0, 10000);
         },
         "Error in Operation 'A2' of Part 'Part A'", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<std::string> log;
        LoggingMessageRunner caseRunner(log);
        c.spoil(fixture);
        CalcControl control(fixture.project.get(), nullptr);
        EXPECT_FALSE(control.calculateToolpaths(0, true));
        ASSERT_EQ(caseRunner.requests.size(), 1u);
        EXPECT_EQ(caseRunner.requests[0].caption, Messenger::makeCaption(QString::fromStdString(c.caption)));
        if (!c.text.empty())
            EXPECT_EQ(caseRunner.requests[0].text.toStdString(), c.text);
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
    drivers.machine->setWorkingArea(5.0, 5.0, 5.0);
    RecordingFileQuestion fileQuestion(events);
    ObservedCalcControl control(project.get());
    control.setWriteNcControl(&fileQuestion);
    runner.answer(QMessageBox::Yes); // the visible operations only
    runner.answer(QMessageBox::Ok);  // the part's ball-nose warning
    runner.answer(QMessageBox::Ok);  // A1 does not fit the machine

    EXPECT_TRUE(control.calculateToolpathsForOutput(0, false, true));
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
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events.back(), "output file");
    // The plain command counts nothing to calculate as a failure.
    EXPECT_FALSE(control.calculateToolpaths(0, true));
}

TEST_F(CalcControlTest, WarningsCanStopTheCommandOrBeSwitchedOff)
{
    struct Case {
        const char* name;
        bool suppressed;
        bool result;
        std::size_t boxes;
    };
    // The part warns of its ball nose, A1 does not fit the machine.
    const Case cases[] = {
        {"Cancel at the part warning: the operation warning and the run do not follow", false, false, 1},
        {"warnings switched off at start-up count as accepted", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        std::vector<std::string> log;
        LoggingMessageRunner caseRunner(log);
        caseRunner.answer(QMessageBox::Cancel);
        fixture.drivers.machine->setWorkingArea(5.0, 5.0, 5.0);
        CalcControl control(fixture.project.get(), nullptr);
        control.setSuppression({c.suppressed, false});
        EXPECT_EQ(control.calculateToolpathsForOutput(0, true, true), c.result);
        EXPECT_EQ(log.size(), c.boxes);
        EXPECT_EQ(fixture.op(0, 0)->isToolpathCalculated(), c.result);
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
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(op(0, 0)->isToolpathCalculated());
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
    ASSERT_GT(smallest, 0u);
    usePool(3, largest + smallest - 1);
    ObservedCalcControl control(project.get());
    EXPECT_TRUE(control.calculateAllToolpaths(0));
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
    EXPECT_LE(control.log.maxRowsInUse, control.log.maxRunning);
    EXPECT_EQ(calculatedCount(), 3);
}

TEST_F(CalcControlTest, CancelStopsTheRunAndLeavesNoPartialToolpath)
{
    usePool(1);
    ObservedCalcControl control(project.get(), [](DlgCalcProgress& dialog) {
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
            EXPECT_NE(o->lastCalculationResult(), 0);
        } else {
            EXPECT_GT(o->toolpathSize(), 0);
        }
    }
    // A cancelled job is no error to report.
    EXPECT_TRUE(events.empty());
    // The next command calculates what is missing.
    usePool(2);
    ObservedCalcControl again(project.get());
    EXPECT_TRUE(again.calculateAllToolpaths(0));
    EXPECT_EQ(calculatedCount(), 3);
}

} // namespace
} // namespace kelvora::test
