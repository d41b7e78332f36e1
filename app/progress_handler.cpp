#include "app/progress_handler.h"
#include "app/progress_handler_signals.h"
#include "app/hook_slot.h"

#include "toolpath/core/task_worker.h"
#include "ui/toolkit/printf_text.h"
#include "ui/toolkit/text_fitting.h"
#include "ui/toolkit/txt.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>

namespace kelvora {

namespace {

kelvora::HookSlot<std::function<void(bool)>> viewsBusySlot("ProgressHandler::setViewsBusyHook");

const std::function<void(bool)>& viewsBusyHook()
{
    return viewsBusySlot.get();
}

// Identifiers from here on name files, which are shortened by their middle folders.
constexpr int firstFileProgressId = 12;
// The status label's room: the dialog's width less its margins and the bar's spacers.
constexpr int statusMargin = 46;

// Marks the views busy for a scope, also when the task throws.
class ViewsBusy {
public:
    explicit ViewsBusy(bool on) : m_on(on && viewsBusyHook())
    {
        if (m_on)
            viewsBusyHook()(true);
    }
    ~ViewsBusy()
    {
        if (m_on)
            viewsBusyHook()(false);
    }
    ViewsBusy(const ViewsBusy&) = delete;
    ViewsBusy& operator=(const ViewsBusy&) = delete;

private:
    bool m_on;
};

} // namespace

ProgressHandler::ProgressHandler(QWidget* parent)
    : m_signals(std::make_unique<ProgressHandlerSignals>()), m_dialog(parent)
{
    connect(&m_dialog, &DlgProgress::cancelled, this, &ProgressHandler::onCancelled);
}

ProgressHandler::~ProgressHandler()
{
    if (m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
}

void ProgressHandler::setViewsBusyHook(std::function<void(bool busy)> hook)
{
    viewsBusySlot.exchange(std::move(hook));
}

int ProgressHandler::run(const std::function<int()>& task, bool useOpenGL)
{
    m_finished = false;
    const ViewsBusy views(useOpenGL);
    ITaskContextFactory* factory = useOpenGL ? taskContextFactory() : nullptr;
    struct Cleanup {
        ProgressHandler& handler;
        ~Cleanup()
        {
            handler.m_worker = nullptr;
            // A task that ends (or throws) while busy must not leave the wait cursor behind.
            handler.applyBusy(false);
        }
    } cleanup{*this};
    return runTask(task, factory, [this](QThread& thread, const Worker& worker) { waitForTask(thread, worker); });
}

void ProgressHandler::waitForTask(QThread& thread, const Worker& worker)
{
    m_worker = &worker;
    // A finish notice still queued from an earlier run must not end this one.
    const int run = ++m_runNumber;
    const QMetaObject::Connection finished = connect(&thread, &QThread::finished, this, [this, run] {
        if (run == m_runNumber)
            onWorkerFinished();
    });
    // The thread may have ended before the connection was made.
    if (thread.isFinished())
        onWorkerFinished();
    if (!m_finished) {
        QEventLoop delayLoop;
        QTimer delay;
        delay.setSingleShot(true);
        connect(&delay, &QTimer::timeout, &delayLoop, &QEventLoop::quit);
        delay.start(m_showDelay);
        m_delayLoop = &delayLoop;
        // The task's progress calls are served, the user's input waits for the modal dialog.
        delayLoop.exec(QEventLoop::ExcludeUserInputEvents);
        m_delayLoop = nullptr;
    }
    if (!m_finished)
        m_dialog.exec();
    disconnect(finished);
}

void ProgressHandler::onWorkerFinished()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_delayLoop)
        m_delayLoop->quit();
    m_dialog.requestClose();
}

void ProgressHandler::onCancelled()
{
    // Set first: a task whose blocked write the signal breaks off must already see the cancel,
    // or it reports the broken write as a failure.
    m_cancelled = true;
    if (m_worker)
        m_signals->cancelRequested(*m_worker);
}

void ProgressHandler::onGuiThread(const std::function<void()>& fn)
{
    if (QThread::currentThread() == m_dialog.thread())
        fn();
    else
        QMetaObject::invokeMethod(&m_dialog, fn, Qt::BlockingQueuedConnection);
}

void ProgressHandler::setCaption(int progressId)
{
    const QString caption = QString::fromStdString(::Txt::getProgressCaption(progressId));
    onGuiThread([this, &caption] { m_dialog.setCaptionText(caption); });
    m_lastPercentage = -1;
}

void ProgressHandler::setStatus(int progressId, const std::string& text1, const std::string& text2)
{
    onGuiThread([&] {
        const QFont font = m_dialog.statusLabel()->font();
        const int width = m_dialog.width() - statusMargin;
        const QString pattern = QString::fromStdString(::Txt::getProgressStatusText(progressId));
        QString first = QString::fromStdString(text1);
        QString line = pattern;
        if (!first.isEmpty()) {
            first =
                progressId < firstFileProgressId ? elideMiddle(width, font, first) : compactPath(width, font, first);
            if (text2.empty())
                line = printftext::format(pattern, first.toStdString());
            else
                line = printftext::format(pattern, first.toStdString(),
                                          elideMiddle(width, font, QString::fromStdString(text2)).toStdString());
        }
        m_dialog.setStatusText(line);
        const QString caption = QString::fromStdString(::Txt::getProgressCaption(progressId));
        if (!caption.isEmpty())
            m_dialog.setCaptionText(caption);
    });
}

bool ProgressHandler::setPercentage(int percentage)
{
    if (percentage > m_lastPercentage)
        onGuiThread([this, percentage] { m_dialog.setPercentage(percentage); });
    m_lastPercentage = percentage;
    return !m_cancelled;
}

bool ProgressHandler::isCancelled()
{
    return m_cancelled;
}

void ProgressHandler::setBusy(bool busy)
{
    onGuiThread([this, busy] { applyBusy(busy); });
}

void ProgressHandler::applyBusy(bool busy)
{
    if (busy && !m_busyCursor)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (!busy && m_busyCursor)
        QGuiApplication::restoreOverrideCursor();
    if (busy != m_busyCursor)
        m_dialog.setMinMax(0, busy ? 0 : 100);
    m_busyCursor = busy;
}

} // namespace kelvora
