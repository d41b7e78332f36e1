#pragma once
// Message boxes a scenario expects, in order: each box that opens must be the next one expected
// (its text holds the expected part) and gets the answer queued with it; a box nobody expected,
// or one without any text, fails the test, and so does an expected one that never came. While
// it lives it answers in place of the runner it replaced, which it puts back at its end. One
// made while another lives (a test's own inside the fixture's) answers alone and leaves the
// outer one only the record of what was shown.

#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace kelvora::test {

class ExpectedMessages : public IMessageBoxRunner {
public:
    ExpectedMessages() : m_previous(&Messenger::runner()), m_outer(dynamic_cast<ExpectedMessages*>(m_previous))
    {
        Messenger::setRunner(this);
    }
    ~ExpectedMessages() override
    {
        Messenger::setRunner(m_previous);
        EXPECT_TRUE(m_expected.empty()) << "expected message boxes that never came: "
                                        << pending().join(QStringLiteral(" | ")).toStdString();
    }
    ExpectedMessages(const ExpectedMessages&) = delete;
    ExpectedMessages& operator=(const ExpectedMessages&) = delete;

    // The next box's text (or informative text) holds textPart; the user presses button.
    void expect(const QString& textPart, QMessageBox::StandardButton button, bool alwaysShow = true,
                bool extraChecked = false)
    {
        m_expected.push_back({textPart, {button, alwaysShow, extraChecked}});
    }
    bool allShown() const { return m_expected.empty(); }
    // The parts still expected, for the failure that they never came.
    QStringList pending() const
    {
        QStringList parts;
        for (const Expected& e : m_expected)
            parts << e.textPart;
        return parts;
    }
    // Drops what is still expected (after a case of a table has failed on it).
    void clear() { m_expected.clear(); }
    // The full text of every box shown so far, in order.
    const QStringList& shown() const { return m_shown; }
    // Every box asked so far, as asked, and the window each was to open over (null: none).
    std::vector<MessageBoxRequest> requests;
    std::vector<QPointer<QWidget>> windows;

    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        windows.emplace_back(parent ? parent->window() : nullptr);
        const QString text = record(request);
        EXPECT_FALSE(text.trimmed().isEmpty())
            << "a message box without text, caption '" << request.caption.toStdString() << "'";
        if (m_expected.empty()) {
            ADD_FAILURE() << "an unexpected message box '" << request.caption.toStdString()
                          << "': " << text.toStdString();
            return {request.defaultButton, true, false};
        }
        const Expected next = m_expected.front();
        m_expected.pop_front();
        EXPECT_TRUE(text.contains(next.textPart))
            << "the message box says '" << text.toStdString() << "', expected '" << next.textPart.toStdString() << "'";
        return next.answer;
    }

private:
    QString record(const MessageBoxRequest& request)
    {
        const QString text =
            request.text + (request.informativeText.isEmpty() ? QString() : '\n' + request.informativeText);
        m_shown << text;
        requests.push_back(request);
        if (m_outer)
            m_outer->record(request);
        return text;
    }

    struct Expected {
        QString textPart;
        MessageBoxAnswer answer;
    };
    std::deque<Expected> m_expected;
    QStringList m_shown;
    IMessageBoxRunner* m_previous;
    ExpectedMessages* m_outer;
};

} // namespace kelvora::test
