#pragma once
// Answers message boxes in place of a person: records every request and gives the queued
// answers in order. A box that comes when no answer is queued is one the test did not expect:
// it fails the test (with the box's caption and text) and is answered with its default button
// so that the code under test goes on. Its end puts back the runner it replaced (a running
// program's own answering hook, say).

#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace kelvora::test {

class ScriptedMessageRunner : public IMessageBoxRunner {
public:
    ScriptedMessageRunner() : m_previous(&Messenger::runner()) { Messenger::setRunner(this); }
    ~ScriptedMessageRunner() override { Messenger::setRunner(m_previous); }
    ScriptedMessageRunner(const ScriptedMessageRunner&) = delete;
    ScriptedMessageRunner& operator=(const ScriptedMessageRunner&) = delete;

    MessageBoxAnswer run(QWidget*, const MessageBoxRequest& request) override
    {
        requests.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "an unexpected message box '" << request.caption.toStdString()
                          << "': " << request.text.toStdString() << (request.informativeText.isEmpty() ? "" : "\n")
                          << request.informativeText.toStdString();
            return {request.defaultButton, true, false};
        }
        const MessageBoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void answer(QMessageBox::StandardButton button, bool alwaysShow = true, bool extraChecked = false)
    {
        answers.push_back({button, alwaysShow, extraChecked});
    }

    std::vector<MessageBoxRequest> requests;
    std::deque<MessageBoxAnswer> answers;

private:
    IMessageBoxRunner* m_previous;
};

} // namespace kelvora::test
