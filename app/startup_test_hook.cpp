/*
 * Replaces the person at the screen during a scripted run. installFromEnvironment fills the one
 * shared State and puts scripted replies in place of message boxes, start-up questions, the
 * initial settings and the start screen. Boxes and questions draw from the same answer list, so
 * its order must follow the order in which they appear. closeAfterFirstShow attaches a watcher
 * that logs, photographs and closes the window. Since log and closeAfterFirstShow do nothing until
 * the hook is active, installation has to come first.
 */
#include "app/startup_test_hook.h"

#include "app/dlg_start.h"
#include "app/first_run.h"
#include "app/kv_main_window.h"
#include "app/hook_slot.h"
#include "geometry/graphics_data.h"
#include "model/model_shell.h"
#include "toolpath/core/task_worker.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/messenger.h"
#include "views/kv_draw_view_set.h"
#include "views/views_shell.h"

#include <QEvent>
#include <QFile>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace kelvora::startup_test_hook {

namespace {

struct State {
    bool active = false;
    QString logPath;
    QString screenshotPath;
    QStringList answers;
};

State& state()
{
    static State s;
    return s;
}

// The next scripted answer in lower case; empty when they are used up.
QString nextAnswer()
{
    if (state().answers.isEmpty())
        return {};
    // Taking an answer removes it, even when the box that asked has no such button; the next
    // request gets the next word.
    return state().answers.takeFirst().trimmed().toLower();
}

QMessageBox::StandardButton buttonOf(const QString& answer)
{
    if (answer == QStringLiteral("yes"))
        return QMessageBox::Yes;
    if (answer == QStringLiteral("no"))
        return QMessageBox::No;
    if (answer == QStringLiteral("ok"))
        return QMessageBox::Ok;
    if (answer == QStringLiteral("cancel"))
        return QMessageBox::Cancel;
    // An unknown or empty word ends here, and the runner then falls back to the box's own choice.
    return QMessageBox::NoButton;
}

// Walks the button flags from the lowest bit up, so "first" means Qt's numeric order and not the
// order on screen: Yes and No together give Yes, Ok and Cancel give Ok.
QMessageBox::StandardButton firstButton(QMessageBox::StandardButtons buttons)
{
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (buttons.testFlag(static_cast<QMessageBox::StandardButton>(bit)))
            return static_cast<QMessageBox::StandardButton>(bit);
    return QMessageBox::NoButton;
}

// Answers a message box without showing it. A scripted button counts only if the box offers it:
// "cancel" for a Yes/No box whose default is No gives No.
class ScriptedRunner : public IMessageBoxRunner {
public:
    MessageBoxAnswer run(QWidget*, const MessageBoxRequest& request) override
    {
        log("box", request.caption, request.text);
        MessageBoxAnswer answer;
        answer.button = buttonOf(nextAnswer());
        if (answer.button == QMessageBox::NoButton || !request.buttons.testFlag(answer.button))
            answer.button =
                request.defaultButton != QMessageBox::NoButton ? request.defaultButton : firstButton(request.buttons);
        return answer;
    }
};

// Waits for the window's first show, then closes it after a delay. It is a child of the window, so
// the window owns and deletes it.
class FirstShowWatcher : public QObject {
public:
    explicit FirstShowWatcher(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Hiding and showing the window again must not start a second timer, hence m_seen.
        if (watched == m_window && event->type() == QEvent::Show && !m_seen) {
            m_seen = true;
            // Passing this as the timer's context drops the call if the window, and the watcher
            // with it, is destroyed within the second.
            QTimer::singleShot(1000, this, [this] { closeWindow(); });
        }
        // The event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    void closeWindow()
    {
        if (!m_window)
            return;
        // Hooks, title and picture all need the window still up, so closing it comes last.
        logInstalledHooks();
        log("window", m_window->windowTitle(), QString());
        if (!state().screenshotPath.isEmpty()) {
            // The screen's picture of the window: the views are native windows of their own,
            // which a widget grab leaves empty.
            QScreen* screen = m_window->screen();
            QPixmap shot = screen ? screen->grabWindow(m_window->winId()) : QPixmap();
            // The widget's own drawing is the fallback when there is no screen or the screen
            // yields no picture.
            if (shot.isNull())
                shot = m_window->grab();
            shot.save(state().screenshotPath);
        }
        m_window->close();
    }

    // What start-up installed, while the window is up: by then every hook is in place.
    void logInstalledHooks() const
    {
        // Inside this method the name hides the function state(). The pointers passed to it
        // convert to bool, so null reads as "missing".
        const auto state = [](bool installed) {
            return installed ? QStringLiteral("installed") : QStringLiteral("missing");
        };
        for (const HookSlotBase* slot : hookSlots())
            log("hook", QString::fromUtf8(slot->name().data(), qsizetype(slot->name().size())),
                state(slot->isInstalled()));
        // Each layer's one way up, as start-up installed it.
        log("shell", QStringLiteral("IGraphicsHooks"), state(graphicsHooks()));
        log("shell", QStringLiteral("ITaskContextFactory"), state(taskContextFactory()));
        log("shell", QStringLiteral("IModelShell"), state(modelShell()));
        log("shell", QStringLiteral("IAppShell"), state(appShell()));
        log("shell", QStringLiteral("IViewsShell"), state(viewsShell()));
        auto* main = qobject_cast<KvMainWindow*>(m_window.data());
        // Another kind of window has no view set, and its view shell is then logged as missing.
        const KvDrawViewSet* views = main ? main->drawViewSet() : nullptr;
        log("shell", QStringLiteral("IViewSetShell"), state(views && views->shell()));
    }

    QPointer<QWidget> m_window;
    bool m_seen = false;
};

} // namespace

bool installFromEnvironment()
{
    State& s = state();
    s.logPath = qEnvironmentVariable("KELVORA_TEST_HOOK");
    if (s.logPath.isEmpty())
        return false;
    // Set before any replacement is installed, since log drops its lines while this is false.
    s.active = true;
    s.screenshotPath = qEnvironmentVariable("KELVORA_TEST_SCREENSHOT");
    s.answers = qEnvironmentVariable("KELVORA_TEST_ANSWERS").split(u';', Qt::SkipEmptyParts);

    // Messenger is given only the address, so the runner is static and lasts for the rest of the
    // run.
    static ScriptedRunner runner;
    Messenger::setRunner(&runner);
    setStartupQuestionAsker([](QWidget*, const StartupQuestion& question) {
        log("question", question.caption, question.text);
        // Anything but "no" means yes, including "cancel" and an exhausted list.
        return nextAnswer() != QStringLiteral("no");
    });
    // Only logs the offer; it takes no word from the answer list.
    setInitialSettingsRunner([](QWidget*, const InitialSettingsOffer& offer) {
        log("initial-settings", offer.machine,
            QStringLiteral("%1 %2").arg(offer.distanceUnit).arg(offer.operationType));
    });
    // A scripted run closes the start screen as a person would with its close button.
    setStartScreenRunner([](DlgStart&) { return int(QDialog::Rejected); });
    return true;
}

bool isActive()
{
    return state().active;
}

void closeAfterFirstShow(QWidget* window)
{
    if (isActive() && window)
        new FirstShowWatcher(window);
}

void log(const char* kind, const QString& caption, const QString& text)
{
    if (!isActive())
        return;
    // Opened and closed for each line, so earlier lines survive if the run ends abruptly. A file
    // that cannot be opened loses the line without stopping the run.
    QFile file(state().logPath);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QString line = QString::fromLatin1(kind) + u'\t' + caption + u'\t' + text;
    // Done before the closing line break is added, so that one request stays one line.
    line.replace(u'\n', QStringLiteral("\\n"));
    file.write((line + u'\n').toUtf8());
}

} // namespace kelvora::startup_test_hook
