// The task progress handler and its dialog: progress of a task on the worker thread reaches the
// dialog in order, the dialog shows only after its delay, cancel reaches the task, and what the
// task threw is thrown again on the GUI thread with the views usable again.

#include "app/progress_handler.h"
#include "app/progress_handler_signals.h"

#include "progress_screenshot.h"

#include "toolpath/core/task_worker.h"
#include "ui/toolkit/txt.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <vector>

namespace kelvora::test {
namespace {

using namespace std::chrono_literals;

// Counts how often the dialog was shown.
class ShowCounter : public QObject {
public:
    // The counter must be destroyed on the GUI thread like the widget it watches. Qt drops a
    // destroyed filter from the widget, so the counter may go first.
    explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // False passes the event on, so counting does not keep the dialog from handling it.
        return false;
    }
    int shows = 0;
};

// Runs action on the GUI thread once the dialog is visible (and, with reported set, once the
// task has reported progress).
void whenVisible(ProgressHandler& handler, std::function<void()> action, bool reported = false)
{
    // Owned by the handler, so a timer whose condition never came true goes away with it.
    auto* timer = new QTimer(&handler);
    // The action is copied into the lambda because whenVisible returns long before it runs. The
    // handler is held by reference and must outlive the timer.
    QObject::connect(timer, &QTimer::timeout, &handler, [timer, &handler, action, reported] {
        if (!handler.dialog().isVisible() || (reported && handler.dialog().progressBar()->value() <= 0))
            return;
        // Stopped before the action, so that an action that processes events cannot start itself
        // again. The deletion is deferred because this lambda still runs inside the timer's own
        // signal.
        timer->stop();
        timer->deleteLater();
        action();
    });
    // A zero interval fires on each pass of the event loop, so the check runs only while the GUI
    // thread processes events, as it must during run.
    timer->start(0);
}

TEST(ProgressHandler, ProgressReachesTheDialogInOrderAndTheTasksExceptionIsRethrownOnTheGuiThread)
{
    std::vector<bool> viewsBusy;
    // The hook is static and refers to a local vector, so it is cleared below, after the catch,
    // before the vector ends.
    ProgressHandler::setViewsBusyHook([&](bool busy) { viewsBusy.push_back(busy); });
    ProgressHandler handler(nullptr);
    handler.setShowDelay(0ms);
    std::vector<int> shown;
    QObject::connect(handler.dialog().progressBar(), &QProgressBar::valueChanged,
                     [&](int value) { shown.push_back(value); });
    Qt::HANDLE taskThread = nullptr;
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not convert to a function returning int.
    const std::function<int()> task = [&]() -> int {
        taskThread = QThread::currentThreadId();
        handler.setPercentage(10);
        handler.setPercentage(5);
        handler.setPercentage(7);
        throw std::runtime_error("disk full");
    };
    try {
        handler.run(task, true);
        ADD_FAILURE() << "run returned instead of throwing";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "disk full");
    }
    ProgressHandler::setViewsBusyHook({});
    EXPECT_NE(taskThread, QThread::currentThreadId());
    // 5 is not shown but lowers the mark, so 7 is shown.
    EXPECT_EQ(shown, (std::vector<int>{10, 7}));
    EXPECT_FALSE(handler.dialog().isVisible());
    // The false at the end shows that the views are released although the task threw.
    EXPECT_EQ(viewsBusy, (std::vector<bool>{true, false}));
}

TEST(ProgressHandler, DialogShowsOnlyAfterItsDelay)
{
    {
        SCOPED_TRACE("a task that ends within the delay never shows the dialog");
        ProgressHandler handler(nullptr);
        // An hour cannot pass during this short task, so a show counted below would mean that the
        // delay was ignored.
        handler.setShowDelay(1h);
        ShowCounter counter(handler.dialog());
        const std::function<int()> task = [&] {
            handler.setCaption(Txt::ReadingGeometryFile);
            handler.setPercentage(40);
            return 5;
        };
        EXPECT_EQ(handler.run(task, false), 5);
        EXPECT_EQ(counter.shows, 0);
        // Progress still reached the hidden dialog.
        EXPECT_EQ(handler.dialog().progressBar()->value(), 40);
        EXPECT_EQ(handler.dialog().windowTitle(), "Loading Geometry...");
    }
    {
        SCOPED_TRACE("a task still running after the delay gets the modal dialog");
        ProgressHandler handler(nullptr);
        handler.setShowDelay(0ms);
        ShowCounter counter(handler.dialog());
        // Ties the two threads together: the task waits on the promise, which is set only once the
        // dialog is visible. The task therefore cannot end before the dialog has been checked.
        std::promise<void> seen;
        whenVisible(handler, [&] {
            EXPECT_TRUE(handler.dialog().isModal());
            seen.set_value();
        });
        const std::function<int()> task = [&] {
            seen.get_future().wait();
            return 1;
        };
        EXPECT_EQ(handler.run(task, false), 1);
        EXPECT_EQ(counter.shows, 1);
        EXPECT_FALSE(handler.dialog().isVisible());
    }
}

TEST(ProgressHandler, CancelReachesTheTaskWhichEndsByItself)
{
    // A task without graphics leaves the views alone.
    int viewsBusyCalls = 0;
    ProgressHandler::setViewsBusyHook([&](bool) { ++viewsBusyCalls; });
    ProgressHandler handler(nullptr);
    handler.setShowDelay(0ms);
    std::vector<Qt::HANDLE> cancelledWorkers;
    // Keeps the thread handle of the worker passed with the signal, to be compared below with the
    // thread the task really ran on.
    handler.handlerSignals().cancelRequested.connect(
        [&](const Worker& worker) { cancelledWorkers.push_back(worker.threadHandle()); });
    std::atomic<bool> dialogOpenAfterCancel{false};
    // The last argument holds the close back until the bar is above 0, so the cancel meets a task
    // that is already reporting progress.
    whenVisible(
        handler,
        [&] {
            // The window's close button asks to cancel as the button does; the dialog stays.
            QCloseEvent close;
            QCoreApplication::sendEvent(&handler.dialog(), &close);
            dialogOpenAfterCancel = handler.dialog().isVisible();
        },
        true);
    Qt::HANDLE taskThread = nullptr;
    int callsAfterCancel = 0;
    const std::function<int()> task = [&] {
        taskThread = QThread::currentThreadId();
        // Bounded, so a lost cancel fails instead of hanging.
        for (int i = 0; i < 1000000; ++i)
            if (!handler.setPercentage(i % 100)) {
                // A second call after the refused one must be refused too: false adds 1, true
                // would add 0.
                callsAfterCancel += !handler.setPercentage(50);
                // The results tell the endings apart: 42 for a cancel that isCancelled confirms,
                // -1 for a refused call without it, 0 for a loop that ran out.
                return handler.isCancelled() ? 42 : -1;
            }
        return 0;
    };
    EXPECT_EQ(handler.run(task, false), 42);
    ProgressHandler::setViewsBusyHook({});
    EXPECT_EQ(viewsBusyCalls, 0);
    EXPECT_TRUE(dialogOpenAfterCancel);
    EXPECT_EQ(callsAfterCancel, 1);
    ASSERT_EQ(cancelledWorkers.size(), 1u);
    EXPECT_EQ(cancelledWorkers[0], taskThread);
}

TEST(ProgressHandler, StatusLinesAreShortenedByKindAndBusyModeRestoresTheCursor)
{
    ProgressHandler handler(nullptr);
    DlgProgress& dialog = handler.dialog();
    // A path is shortened at a folder boundary and keeps its file name, while the plain name
    // further down is cut in its middle.
    const std::string longPath = "/home/user/projects/customer/orders/2026/december/large/relief-final.stl";
    handler.setStatus(Txt::ReadingGeometryFile, longPath, {});
    const QString pathLine = dialog.statusLabel()->text();
    EXPECT_TRUE(pathLine.startsWith("Reading from geometry file\n'")) << pathLine.toStdString();
    EXPECT_TRUE(pathLine.contains(".../")) << pathLine.toStdString();
    EXPECT_TRUE(pathLine.contains("relief-final.stl'")) << pathLine.toStdString();
    EXPECT_EQ(dialog.windowTitle(), "Loading Geometry...");

    const std::string longName(200, 'n');
    handler.setStatus(Txt::CalculatingZGrid, longName, "Part 1");
    const QString nameLine = dialog.statusLabel()->text();
    EXPECT_TRUE(nameLine.startsWith("Processing operation 'nnn")) << nameLine.toStdString();
    EXPECT_TRUE(nameLine.contains("n...n")) << nameLine.toStdString();
    EXPECT_TRUE(nameLine.contains("of part 'Part 1'")) << nameLine.toStdString();

    // With an empty argument the placeholder is left in the text as it stands.
    handler.setStatus(Txt::WritingToolpathFile, {}, {});
    EXPECT_EQ(dialog.statusLabel()->text(), "Writing to toolpath file\n'%s'");

    // A task that ends while busy leaves neither the wait cursor nor the busy bar behind.
    handler.setShowDelay(1h);
    // The task never calls setBusy(false), so run has to undo it. The maximum is read right after
    // setBusy, so a result of 0 shows the bar had already changed when that call returned.
    const std::function<int()> task = [&] {
        handler.setBusy(true);
        return dialog.progressBar()->maximum();
    };
    EXPECT_EQ(handler.run(task, false), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog.progressBar()->maximum(), 100);
}

TEST(DlgProgress, RefusesToCloseUntilToldAndTurnsTheBusyBarBack)
{
    DlgProgress dialog(nullptr);
    int cancels = 0;
    QObject::connect(&dialog, &DlgProgress::cancelled, [&] { ++cancels; });
    dialog.setCaptionText("Saving Toolpaths...");
    dialog.setStatusText("Writing to toolpath file\n'/tmp/part.kvt'");
    dialog.setPercentage(35);
    dialog.show();
    EXPECT_FALSE(saveAppScreenshot(dialog, "dlg_progress").empty());

    // close() returns false when the widget refuses the close event, so the dialog is still open
    // for the next two attempts.
    EXPECT_FALSE(dialog.close());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent straight to the dialog, so it needs no keyboard focus. A plain QDialog would hide on
    // Escape.
    QCoreApplication::sendEvent(&dialog, &escape);
    dialog.cancelButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // One each from the close, the Escape key and the button.
    EXPECT_EQ(cancels, 3);

    // Qt shows a bar whose minimum and maximum are both 0 as busy, without a percentage.
    dialog.setMinMax(0, 0);
    EXPECT_EQ(dialog.progressBar()->maximum(), 0);
    dialog.setMinMax(0, 100);
    EXPECT_EQ(dialog.progressBar()->maximum(), 100);

    // The one way here that hides the dialog. It is not a cancel, so the count stays at 3.
    dialog.requestClose();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(cancels, 3);
}

} // namespace
} // namespace kelvora::test
