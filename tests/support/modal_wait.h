#pragma once
// Plays a test's steps in a modal widget the code under test opens, once that widget is the
// active modal one, however late it comes up. A modal widget nobody answers (another one on top,
// the expected one left open after the steps, a message box their OK raised) fails the test
// after a bound and is closed, so the exec() that shows it returns instead of waiting for ever.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace kelvora::test {

// Opens: the test fails when the scope ends without the widget having shown. MayOpen: whether
// it opens is the test's own question.
enum class ModalExpected { Opens, MayOpen };

// The class and title of a modal widget, for a failure's text.
inline std::string describeModal(const QWidget* widget)
{
    if (!widget)
        return "no modal widget";
    return std::string(widget->metaObject()->className()) + " '" + widget->windowTitle().toStdString() + "'";
}

// Closes a modal widget as Escape would: a dialog is rejected, so its exec() returns.
inline void closeModal(QWidget& widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->reject();
    else
        widget.close();
}

// The untyped watch behind ModalWait.
class ModalWatch {
public:
    ModalWatch(std::string expected, std::function<QWidget*(QWidget*)> match, std::function<void(QWidget&)> steps,
               ModalExpected expectation, qint64 unansweredMs)
        : m_expected(std::move(expected)), m_match(std::move(match)), m_steps(std::move(steps)),
          m_expectation(expectation), m_unansweredMs(unansweredMs)
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_context, [this] { poll(); });
        m_timer.start(10);
    }
    ~ModalWatch()
    {
        release();
        if (m_expectation == ModalExpected::Opens && !m_ran && !m_reported)
            ADD_FAILURE() << "the modal " << m_expected << " never opened";
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    bool ran() const { return m_ran; }

private:
    enum class State { Waiting, Playing, Played, Done };
    static constexpr const char* kClaim = "modalWaitClaimed";

    static bool claimed(const QWidget& widget) { return widget.property(kClaim).toBool(); }

    void poll()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (m_state == State::Waiting) {
            if (top && top->isVisible() && !claimed(*top))
                if (QWidget* mine = m_match(top)) {
                    mine->setProperty(kClaim, true);
                    m_target = mine;
                    m_state = State::Playing;
                    // From the event loop, not from this poll: the steps wait in nested loops,
                    // and this timer must go on watching meanwhile.
                    QTimer::singleShot(0, &m_context, [this] { play(); });
                    return;
                }
            watchUnanswered(top);
            return;
        }
        if (!m_target || !m_target->isVisible()) {
            release();
            m_state = State::Done;
            m_timer.stop();
            return;
        }
        if (top == m_target) {
            m_unanswered = nullptr;
            if (m_state == State::Played && m_playedClock.elapsed() > m_unansweredMs) {
                ADD_FAILURE() << "the modal " << describeModal(top) << " stayed open after the test's steps";
                m_reported = true;
                closeModal(*m_target);
            }
            return;
        }
        watchUnanswered(top);
    }

    void play()
    {
        if (!m_target)
            return;
        m_ran = true;
        m_steps(*m_target);
        m_state = State::Played;
        m_playedClock.start();
    }

    // A modal widget on top that no watch has taken is closed once it has stood there too long.
    void watchUnanswered(QWidget* top)
    {
        if (!top || !top->isVisible() || claimed(*top)) {
            m_unanswered = nullptr;
            return;
        }
        if (top != m_unanswered) {
            m_unanswered = top;
            m_unansweredClock.start();
            return;
        }
        if (m_unansweredClock.elapsed() <= m_unansweredMs)
            return;
        ADD_FAILURE() << "waited for the modal " << m_expected << ", but " << describeModal(top)
                      << " stood on top unanswered";
        m_reported = true;
        m_unanswered = nullptr;
        closeModal(*top);
    }

    // A dialog object may be shown again, for a later watch.
    void release()
    {
        if (m_target)
            m_target->setProperty(kClaim, false);
    }

    std::string m_expected;
    std::function<QWidget*(QWidget*)> m_match;
    std::function<void(QWidget&)> m_steps;
    ModalExpected m_expectation;
    qint64 m_unansweredMs;
    State m_state = State::Waiting;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_unanswered;
    QElapsedTimer m_unansweredClock;
    QElapsedTimer m_playedClock;
    bool m_ran = false;
    bool m_reported = false;
    QObject m_context; // drops a queued play with the watch
    QTimer m_timer;
};

// While it lives: once a Widget is the active modal widget, steps run on it (and should close
// it). Make it before the call that opens the widget; it watches from the event loop that call
// runs.
template <class Widget>
class [[nodiscard]] ModalWait {
public:
    // Long enough for a loaded machine to answer a widget that is up; a widget that is only
    // being built is waited for without a bound.
    static constexpr qint64 kUnansweredMs = 10000;

    explicit ModalWait(std::function<void(Widget&)> steps, ModalExpected expectation = ModalExpected::Opens,
                       qint64 unansweredMs = kUnansweredMs)
        : m_watch(std::make_unique<ModalWatch>(
            Widget::staticMetaObject.className(),
            [](QWidget* widget) -> QWidget* { return qobject_cast<Widget*>(widget); },
            [steps = std::move(steps)](QWidget& widget) { steps(static_cast<Widget&>(widget)); }, expectation,
            unansweredMs))
    {
    }

    bool ran() const { return m_watch->ran(); }

private:
    std::unique_ptr<ModalWatch> m_watch;
};

} // namespace kelvora::test
