// The help and program commands in the main window (F1 by the focus: help_context_gl_test): the
// Help menu's entries are enabled and reach the help, the about box and the problem report,
// the update check on request answers without a network for a non-https address, and the check
// at exit runs only when the preference asks and the run is not unattended.

#include "app/exit_update_check.h"
#include "app/kv_app_help.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "app/main_window_form.h"
#include "foundation/preferences/preferences.h"
#include "foundation/settings/user_settings.h"
#include "help/dlg_about.h"
#include "help/dlg_file_bug_report.h"
#include "help/http_get.h"
#include "main_window_fixture.h"
#include "ui/toolkit/help_recorder.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "support/modal_wait.h"

#include <QAction>
#include <QApplication>
#include <QUrl>

#include <memory>
#include <vector>

namespace kelvora {
namespace {

class HelpCommandsTest : public test::AppContextFixture {
protected:
    // Builds the help recorder before the window and the window after the context of the base
    // fixture; TearDown undoes this in reverse.
    void SetUp() override
    {
        AppContextFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so this one has to
        // stop by itself before it builds a window on a missing context.
        if (HasFatalFailure())
            return;
        help = std::make_unique<test::HelpRecorder>();
        window = std::make_unique<KvMainWindow>();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        // Delivers the pending show and activation events, so that the tests start with a window
        // that has already handled them.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the recorder and the application context still exist; the
        // base TearDown comes last.
        window.reset();
        help.reset();
        AppContextFixture::TearDown();
    }
    const MainWindowForm& form() { return window->form(); }

    // The class of the modal dialog that action opens, closed as soon as it shows.
    QString modalDialogOf(QAction* action)
    {
        QString shown;
        // The wait has to be in place before trigger(), because a modal dialog keeps trigger()
        // from returning until it is closed. The callback stores the class name and closes the
        // dialog, after which trigger() comes back and the name is ready. If no dialog opens, the
        // result stays an empty string and the caller's comparison fails.
        test::ModalWait<QWidget> wait(
            [&shown](QWidget& modal) {
                shown = QString::fromLatin1(modal.metaObject()->className());
                modal.close();
            },
            test::ModalExpected::MayOpen);
        action->trigger();
        return shown;
    }

    test::ScriptedMessageRunner messages;
    std::unique_ptr<test::HelpRecorder> help;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(HelpCommandsTest, HelpMenuEntriesAreEnabledAndReachTheirTargets)
{
    for (QAction* action : {form().actionHelp, form().actionQuickStart, form().actionCreateProblemReport,
                            form().actionCheckForUpdate, form().actionAbout})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();

    form().actionHelp->trigger();
    form().actionQuickStart->trigger();
    // The whole list is compared, so a missing, doubled or swapped page fails as well as a wrong
    // one.
    EXPECT_EQ(help->pages(), (QStringList{"HOME", "hidm_help_quick_start.htm"}));

    // The class name from the meta object carries the namespace, hence "kelvora::" in the expected
    // text.
    EXPECT_EQ(modalDialogOf(form().actionAbout), "kelvora::DlgAbout");
    EXPECT_EQ(modalDialogOf(form().actionCreateProblemReport), "kelvora::DlgFileBugReport");
}

TEST_F(HelpCommandsTest, UpdateCheckOnRequestReportsANonHttpsAddressWithoutANetwork)
{
    // The address is stored before the action runs, and its http scheme is what the check has to
    // object to.
    UserSettings(QStringLiteral("Settings")).setValue("UpdateCheckAddress", "http://localhost:9/version.txt");
    // The answer is queued ahead of the trigger, since the box is asked for and answered inside
    // that call.
    messages.answer(QMessageBox::Ok);
    form().actionCheckForUpdate->trigger();
    // This has to be an ASSERT: the lines below index the first request.
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(messages.requests[0].text.contains("http://localhost:9/version.txt"))
        << messages.requests[0].text.toStdString();
}

TEST(HelpProblemText, NamesWhatIsMissing)
{
    // The two paths differ only in their ending, .qhc for the collection and .qch for the help
    // file, so the cases show that each problem names its own file. The viewer's path appears only
    // when the viewer did not start.
    const HelpFiles files{"/opt/kelvora/Language/de/Kelvora_de.qhc", "/opt/kelvora/Language/de/Kelvora_de.qch"};
    const QString viewer = "/usr/lib/qt6/bin/assistant";
    struct Case {
        HelpPageResult result;
        QString text;
    };
    const Case cases[] = {
        {HelpPageResult::Shown, QString()},
        {HelpPageResult::CollectionNotFound, "Helpfile cannot be found (/opt/kelvora/Language/de/Kelvora_de.qhc)"},
        {HelpPageResult::HelpFileNotFound, "Helpfile cannot be found (/opt/kelvora/Language/de/Kelvora_de.qch)"},
        {HelpPageResult::ViewerNotStarted, "Unable to launch Qt Assistant (/usr/lib/qt6/bin/assistant)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(helpProblemText(c.result, files, viewer), c.text) << int(c.result);
}

// Stands in for the network: it notes each address asked for and answers at once with status 200
// and the text "Revision=1", ignoring the other two arguments.
class CountingHttp final : public IHttpGet {
public:
    HttpReply get(const QUrl& url, int, qint64) override
    {
        requested.push_back(url);
        return {true, 200, "Revision=1\n", {}};
    }
    std::vector<QUrl> requested;
};

TEST(UpdateCheckAtExit, RunsOnlyWhenWantedAndAttended)
{
    struct Case {
        const char* name;
        bool preference;
        bool batchOutput;
        bool suppressed;
        bool runs;
    };
    // The first case has all conditions met; each of the others changes one of them, so a failure
    // points to the condition that was not obeyed.
    const Case cases[] = {
        {"preference set", true, false, false, true},
        {"preference cleared", false, false, false, false},
        {"batch output", true, true, false, false},
        {"interaction suppressed", true, false, true, false},
    };
    // One runner serves all cases, so the check after the loop covers the boxes of every case
    // together.
    test::ScriptedMessageRunner messages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences preferences(false);
        preferences.setCheckForUpdatesOnExit(c.preference);
        // A new counter for each case keeps the count below to that case alone: one request when
        // the check runs, none when it is held back.
        CountingHttp http;
        EXPECT_EQ(runUpdateCheckAtExit(preferences, c.batchOutput, c.suppressed, http), c.runs);
        EXPECT_EQ(http.requested.size(), c.runs ? 1u : 0u);
    }
    // An older revision: the exit mode says nothing.
    EXPECT_TRUE(messages.requests.empty());
}

} // namespace
} // namespace kelvora
