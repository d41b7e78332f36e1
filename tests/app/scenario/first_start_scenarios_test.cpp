// The welcome dialog of the first start answered as a hurried user does: OK without any choice.
// It names what is missing, and nothing goes to the error output on the way.

#include "program_scenario.h"

#include "app/kv_main_window.h"
#include "dialogs/preferences/dlg_initial_settings.h"

#include <QtGlobal>

namespace kelvora::test {
namespace {

// The program's warnings while it lives, on top of the handler before it.
struct WarningRecorder {
    WarningRecorder()
    {
        recorder() = this;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                recorder()->lines << text;
            if (recorder()->previous)
                recorder()->previous(type, context, text);
        });
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(previous);
        recorder() = nullptr;
    }
    static WarningRecorder*& recorder()
    {
        static WarningRecorder* instance = nullptr;
        return instance;
    }
    QtMessageHandler previous = nullptr;
    QStringList lines;
};

class FirstStartScenarios : public ProgramScenario {};

TEST_F(FirstStartScenarios, OkInTheWelcomeDialogWithoutChoicesNamesWhatIsMissingAndWarnsNothing)
{
    WarningRecorder warnings;
    DlgInitialSettings dialog(QString(), -1, -1, true, &window());
    messages.expect(QStringLiteral("The measurement unit is obligatory."), QMessageBox::Ok);
    modals.then<DlgInitialSettings>([&](DlgInitialSettings& d) {
        pressOk(d);
        settleFor(50);
        d.reject();
    });
    dialog.exec();
    EXPECT_TRUE(messageTexts().contains(QStringLiteral("The measurement unit is obligatory.")))
        << messageTexts().join('|').toStdString();
    // Over the dialog, not wherever a box without a window opens.
    ASSERT_EQ(messages.windows.size(), 1u);
    EXPECT_EQ(messages.windows[0].data(), &dialog);
    EXPECT_TRUE(warnings.lines.isEmpty())
        << warnings.lines.size() << " warnings, the first: " << warnings.lines.value(0).toStdString();
}

} // namespace
} // namespace kelvora::test
