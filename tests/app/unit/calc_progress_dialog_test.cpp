// The calculation progress dialog driven as the pool's dispatcher drives it: from another
// thread through kelvora::ICalcProgress while the GUI thread runs the modal loop.

#include "app/dlg_calc_progress.h"

#include "progress_screenshot.h"

#include "foundation/settings/user_settings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kelvora::test {
namespace {

const QString waitText = "Please wait for calculations to terminate. This may take some time.";

// Runs fn on the dialog's (GUI) thread and waits for it, as the dispatcher's calls do.
template <class Fn>
void onGui(DlgCalcProgress& dialog, Fn fn)
{
    QMetaObject::invokeMethod(&dialog, fn, Qt::BlockingQueuedConnection);
}

void setExpandedSetting(bool expanded)
{
    UserLayoutSettings().setValue("DlgCalcProgressExpanded", expanded);
}

TEST(DlgCalcProgress, DispatcherThreadDrivesRowsTextsAndCancel)
{
    setExpandedSetting(true);
    DlgCalcProgress dialog(8, nullptr);
    ASSERT_TRUE(dialog.isExpanded());
    const std::string longCaption = "'Finishing the whole relief with a small ball nose' of 'Part A'";
    std::thread dispatcher([&] {
        dialog.start();
        EXPECT_TRUE(dialog.isStarted());
        dialog.setCoreInUse(0, longCaption);
        dialog.setCoreInUse(1, "'Roughing' of 'Part A'");
        dialog.setCorePercentage(0, 40);
        dialog.setCorePercentage(1, 75);
        dialog.setCoreIdle(2, true);
        // Twelve calculations in fourteen threads: the rows show eight, the rest are counted.
        dialog.setOverallPercentage(12, 14, 30, 20, 3);
        dialog.showMemoryWarning(true);
        onGui(dialog, [&] {
            EXPECT_EQ(dialog.messageLabel()->text(),
                      "Calculating Z-grids, toolpaths and/or simulation.\nCompleted 3 of 20 calculations...");
            EXPECT_EQ(dialog.threadsLabel()->text(), "Calculating in 14 threads:");
            EXPECT_EQ(dialog.moreLabel()->text(), "and 4 more running calculations");
            EXPECT_EQ(dialog.overallBar()->value(), 30);
            const QString shown = dialog.rowLabel(0)->text();
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)) || shown.endsWith("...")) << shown.toStdString();
            EXPECT_LT(shown.size(), int(longCaption.size()));
            EXPECT_EQ(dialog.rowLabel(1)->text(), "'Roughing' of 'Part A'");
            EXPECT_EQ(dialog.rowBar(1)->value(), 75);
            EXPECT_EQ(dialog.rowLabel(2)->text(), "Completed");
            EXPECT_EQ(dialog.rowLabel(3)->text(), "Scheduled");
            EXPECT_FALSE(dialog.rowBar(3)->isEnabled());
            EXPECT_TRUE(dialog.memoryLabel()->isVisibleTo(&dialog));
            EXPECT_FALSE(saveAppScreenshot(dialog, "dlg_calc_progress_rows").empty());
            // Folding the panel turns the ending at once, not only at the next update.
            dialog.arrowButton()->click();
            EXPECT_EQ(dialog.threadsLabel()->text(), "Calculating in 14 threads...");
        });
        // One calculation alone in all eight threads.
        dialog.setOverallPercentage(1, 8, 35, 20, 4);
        onGui(dialog, [&] {
            EXPECT_EQ(dialog.threadsLabel()->text(), "Calculating in 8 threads...");
            EXPECT_TRUE(dialog.moreLabel()->text().isEmpty());
            // The window's close button and Escape only ask to cancel; the texts wait.
            QCloseEvent close;
            QCoreApplication::sendEvent(&dialog, &close);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&dialog, &escape);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_NE(dialog.messageLabel()->text(), waitText);
        });
        EXPECT_TRUE(dialog.isCancelRequested());
        dialog.setOverallPercentage(1, 8, 40, 20, 5);
        onGui(dialog, [&] {
            EXPECT_EQ(dialog.messageLabel()->text(), waitText);
            EXPECT_EQ(dialog.overallBar()->value(), 40);
            EXPECT_EQ(dialog.threadsLabel()->text(), "Calculating in 8 threads...");
            dialog.cancelButton()->click();
            EXPECT_TRUE(dialog.threadsLabel()->text().isEmpty());
        });
        dialog.clearStarted();
        EXPECT_FALSE(dialog.isStarted());
        QMetaObject::invokeMethod(&dialog, "requestClose", Qt::QueuedConnection);
    });
    dialog.exec();
    dispatcher.join();
    EXPECT_FALSE(dialog.isVisible());
}

// The time left shows once the calculation ran three seconds and two percent: the rest at the
// rate so far, rounded up to whole seconds; it goes at the end and when the user cancels.
TEST(DlgCalcProgress, TimeLeftShowsOnceKnownAtTheRateSoFar)
{
    DlgCalcProgress dialog(2, nullptr);
    long long elapsed = 0;
    dialog.setElapsedClock([&elapsed] { return elapsed; });
    dialog.start();
    struct Step {
        long long elapsedMs;
        int percent;
        const char* shown; // empty: hidden
    };
    const Step steps[] = {
        {1000, 30, ""}, // too soon to tell
        {5000, 1, ""},  // too little done
        {3000, 2, "About 2:27 left"},
        {10000, 25, "About 0:30 left"},
        {10001, 99, "About 0:01 left"},
        {2 * 3600 * 1000, 40, "About 3:00:00 left"},
        {20000, 100, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.percent);
        elapsed = step.elapsedMs;
        dialog.setOverallPercentage(1, 4, step.percent, 1, 0);
        EXPECT_EQ(dialog.timeLeftLabel()->isVisibleTo(&dialog), *step.shown != 0);
        if (*step.shown) {
            EXPECT_EQ(dialog.timeLeftLabel()->text(), step.shown);
        }
    }
    elapsed = 10000;
    dialog.setOverallPercentage(1, 4, 50, 1, 0);
    ASSERT_TRUE(dialog.timeLeftLabel()->isVisibleTo(&dialog));
    dialog.cancelButton()->click();
    EXPECT_FALSE(dialog.timeLeftLabel()->isVisibleTo(&dialog));
    dialog.setOverallPercentage(1, 4, 60, 1, 0);
    EXPECT_FALSE(dialog.timeLeftLabel()->isVisibleTo(&dialog));
}

// Hides the dialog from another thread when the modal loop outlives its limit, so a hang
// fails the test instead of holding the suite.
class ModalWatchdog {
public:
    explicit ModalWatchdog(DlgCalcProgress& dialog)
        : m_thread([this, &dialog] {
              std::unique_lock lock(m_mutex);
              if (m_changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; }))
                  return;
              m_fired = true;
              QMetaObject::invokeMethod(
                  &dialog, [&dialog] { dialog.hide(); }, Qt::QueuedConnection);
          })
    {
    }
    ~ModalWatchdog() { stop(); }
    // True when the loop had to be ended by the watchdog.
    bool stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_fired = false;
    std::thread m_thread;
};

TEST(DlgCalcProgress, CloseRequestedBeforeTheModalLoopEndsTheLoopAtOnce)
{
    // The dispatcher may ask to close before the GUI thread has entered the modal loop (a run
    // whose jobs all ended or were dropped at once); the GUI thread may deliver that request
    // before the dialog is shown.
    struct Case {
        const char* name;
        bool deliveredBeforeExec;
    };
    const Case cases[] = {{"delivered while hidden", true}, {"still queued at exec", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DlgCalcProgress dialog(1, nullptr);
        std::thread dispatcher([&] { QMetaObject::invokeMethod(&dialog, "requestClose", Qt::QueuedConnection); });
        dispatcher.join();
        if (c.deliveredBeforeExec)
            QCoreApplication::processEvents();
        ModalWatchdog watchdog(dialog);
        dialog.exec();
        EXPECT_FALSE(watchdog.stop()) << "the modal loop waited for a close that had already come";
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.isCancelRequested());
    }
}

TEST(DlgCalcProgress, NextDialogOpensAsTheLastWasLeft)
{
    setExpandedSetting(false);
    {
        DlgCalcProgress first(2, nullptr);
        EXPECT_FALSE(first.isExpanded());
        first.arrowButton()->click();
        EXPECT_TRUE(first.isExpanded());
    }
    {
        DlgCalcProgress second(2, nullptr);
        EXPECT_TRUE(second.isExpanded());
        second.arrowButton()->click();
    }
    DlgCalcProgress third(2, nullptr);
    EXPECT_FALSE(third.isExpanded());
}

} // namespace
} // namespace kelvora::test
