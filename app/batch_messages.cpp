/*
 * Replaces message boxes by lines on the error output with an automatic answer, and filters Qt's
 * own messages there. The two public functions are independent: one installs the Qt handler, the
 * other the box runner.
 */
#include "app/batch_messages.h"

#include "app/first_run.h"
#include "app/startup_test_hook.h"
#include "ui/toolkit/message_box_request.h"
#include "ui/toolkit/messenger.h"

#include <QtGlobal>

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
        // Without a default button the lowest set bit among the offered ones wins: Yes (0x4000)
        // comes before No (0x10000). With no buttons the answer stays NoButton.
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

QtMessageHandler g_qtHandler = nullptr;

void batchQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg)
        return;
    if (g_qtHandler)
        g_qtHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

} // namespace

void keepQtNotesOffErrorOutput()
{
    // Call once: a second call would store batchQtMessage as its own successor.
    g_qtHandler = qInstallMessageHandler(batchQtMessage);
}

void reportMessagesToErrorOutput()
{
    // Static because the messenger goes on using the runner after this function returns.
    static BatchMessageRunner runner;
    // With the test hook active, the runner and the start-up questions stay as they are.
    if (!startup_test_hook::isActive()) {
        Messenger::setRunner(&runner);
        // A start-up question would wait for ever for a box nobody sees.
        answerStartupQuestionsUnattended();
    }
}

} // namespace kelvora
