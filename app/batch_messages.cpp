#include "app/batch_messages.h"

#include "app/first_run.h"
#include "app/startup_test_hook.h"
#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"

#include <cstdio>

namespace kelvora {

namespace {

class BatchMessageRunner final : public IMessageBoxRunner {
public:
    MessageBoxAnswer run(QWidget*, const MessageBoxRequest& request) override
    {
        QString text = request.caption + QStringLiteral(": ") + request.text;
        if (!request.informativeText.isEmpty())
            text += '\n' + request.informativeText;
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        MessageBoxAnswer answer;
        answer.button = request.defaultButton;
        if (answer.button == QMessageBox::NoButton) {
            for (int bit = 0; bit < 32 && answer.button == QMessageBox::NoButton; ++bit) {
                const auto button = static_cast<QMessageBox::StandardButton>(1u << bit);
                if (request.buttons.testFlag(button))
                    answer.button = button;
            }
        }
        return answer;
    }
};

// A start-up question (a re-installed program, settings of an older release) would wait for an
// answer nobody gives: the batch output takes the answer that keeps the settings as they are.
bool answerUnattended(QWidget*, const StartupQuestion& question)
{
    const QString answer = question.unattendedAnswer ? question.yesText : question.noText;
    std::fprintf(stderr, "%s: %s\n", question.caption.toLocal8Bit().constData(), answer.toLocal8Bit().constData());
    return question.unattendedAnswer;
}

} // namespace

void reportMessagesToErrorOutput()
{
    static BatchMessageRunner runner;
    if (!startup_test_hook::isActive()) {
        Messenger::setRunner(&runner);
        setStartupQuestionAsker(answerUnattended);
    }
}

} // namespace kelvora
