#pragma once
// Message boxes a scenario expects, in order: each box that opens must be the next one expected
// (its text holds the expected part) and gets the answer queued with it; a box nobody expected,
// or one without any text, fails the test. While it lives it answers in place of the runner it
// replaced (the fixture's recording one), which it puts back at its end.

#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"

#include <gtest/gtest.h>

#include <deque>

namespace kelvora::test {

class ExpectedMessages : public IMessageBoxRunner {
public:
    ExpectedMessages() : m_previous(&Messenger::runner()) { Messenger::setRunner(this); }
    ~ExpectedMessages() override { Messenger::setRunner(m_previous); }
    ExpectedMessages(const ExpectedMessages&) = delete;
    ExpectedMessages& operator=(const ExpectedMessages&) = delete;

    // The next box's text (or informative text) holds textPart; the user presses button.
    void expect(const QString& textPart, QMessageBox::StandardButton button, bool alwaysShow = true)
    {
        m_expected.push_back({textPart, {button, alwaysShow, false}});
    }
    bool allShown() const { return m_expected.empty(); }
    // Drops what is still expected (after a case of a table has failed on it).
    void clear() { m_expected.clear(); }
    // The full text of every box shown so far, in order.
    const QStringList& shown() const { return m_shown; }

    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        const QString text = request.text + (request.informativeText.isEmpty() ? QString() : '\n' + request.informativeText);
        m_shown << text;
        // Recorded where the fixture reads its texts too.
        m_previous->run(parent, request);
        EXPECT_FALSE(text.trimmed().isEmpty()) << "a message box without text, caption '" << request.caption.toStdString() << "'";
        if (m_expected.empty()) {
            ADD_FAILURE() << "an unexpected message box '" << request.caption.toStdString() << "': " << text.toStdString();
            return {request.defaultButton, true, false};
        }
        const Expected next = m_expected.front();
        m_expected.pop_front();
        EXPECT_TRUE(text.contains(next.textPart))
            << "the message box says '" << text.toStdString() << "', expected '" << next.textPart.toStdString() << "'";
        return next.answer;
    }

private:
    struct Expected {
        QString textPart;
        MessageBoxAnswer answer;
    };
    std::deque<Expected> m_expected;
    QStringList m_shown;
    IMessageBoxRunner* m_previous;
};

} // namespace kelvora::test
