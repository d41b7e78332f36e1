// The built program started as a child process with a private configuration: the installer's
// set-up mode, the usage text, and the first-run handling of a plain start, whose questions
// the program's test hook answers (app/startup_test_hook.h).

#include "foundation/core/product_version.h"
#include "program_installation.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using test::Installation;
using test::linesOfKind;
using test::RunResult;

TEST(StartupProcess, SetupModeWritesTheRecordWithoutADisplay)
{
    const Installation installation("setup_mode");
    const RunResult result = installation.run({"/install", "en", "0"}, {}, false);
    EXPECT_EQ(result.exitCode, 0);
    const qulonglong setupDate = installation.system("SystemInitSettings/SetupDate").toULongLong();
    EXPECT_GT(setupDate, 1u);
    EXPECT_EQ(installation.system("SystemInitSettings/FirstSetupDate").toULongLong(), setupDate);
    EXPECT_EQ(installation.system("SystemInitSettings/SetupLanguage").toString(), QStringLiteral("en"));
    EXPECT_EQ(installation.system("SystemInitSettings/SetupRevision").toInt(), buildNumber());
    EXPECT_EQ(installation.user("UserInitSettings/PrivateSetupDate").toULongLong(), setupDate);
    EXPECT_TRUE(result.log.isEmpty());
}

TEST(StartupProcess, HelpShowsTheUsageText)
{
    const Installation installation("help");
    const QString firstLine =
        QStringLiteral("Kelvora, version 8.1 - build ") + QString::fromStdString(buildNumberText());
    // The dash forms are the command-line parser's own: its page on standard output.
    for (const char* option : {"-h"}) {
        SCOPED_TRACE(option);
        const RunResult result = installation.run({option});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(result.out.contains(firstLine));
        EXPECT_TRUE(result.out.contains("Kelvora  [INPUT_FILE]  [OUTPUT_FILE]  [/nocalculationwarnings]  "
                                        "[/userinteractionsuppressed]"));
    }
    // The slash forms show it in an information box.
    for (const char* option : {"/HELP", "/?"}) {
        SCOPED_TRACE(option);
        const RunResult result = installation.run({option});
        EXPECT_EQ(result.exitCode, 0);
        ASSERT_EQ(result.log.size(), 1);
        EXPECT_TRUE(result.log[0].startsWith("box\tKelvora - Information\t" + firstLine + "\\n\\n"));
    }
    // Where no box can be shown, or nobody could see it, every form prints the text and ends.
    QProcessEnvironment offscreen;
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    struct Case {
        const char* name;
        bool withDisplay;
        QProcessEnvironment extra;
    };
    const Case cases[] = {{"offscreen", true, offscreen}, {"no display", false, {}}};
    for (const Case& c : cases)
        for (const char* option : {"-h", "--help", "/help", "/?"}) {
            SCOPED_TRACE(std::string(c.name) + " " + option);
            const RunResult result = installation.run({option}, {}, c.withDisplay, {}, c.extra);
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_TRUE(result.out.startsWith(firstLine)) << result.out.toStdString();
            EXPECT_TRUE(result.log.isEmpty());
        }
}

TEST(StartupProcess, RefusedStarts)
{
    const Installation installation("refused");
    const RunResult unknown = installation.run({"-x"});
    EXPECT_EQ(unknown.exitCode, 1);

    // Never set up: the message, status 1, and nothing written for the user.
    const RunResult notSetUp = installation.run({});
    EXPECT_EQ(notSetUp.exitCode, 1);
    EXPECT_EQ(notSetUp.log, QStringList{"box\tKelvora - Error\tFirst run Kelvora Setup"});
    EXPECT_FALSE(installation.user("UserInitSettings/SettingsDate").isValid());
}

TEST(StartupProcess, FirstRunOrdinaryStartAndNewSetup)
{
    const Installation installation("first_run");
    ASSERT_EQ(installation.run({"/install", "en", "0"}).exitCode, 0);
    const qulonglong setupDate = installation.system("SystemInitSettings/SetupDate").toULongLong();

    // First run: no older release here, so no migration question; the initial settings are
    // offered with nothing stored; the settings date and the defaults are written; the main
    // window opens with an untitled project.
    const QString artefacts = QString::fromStdString(kelvora::test::buildPath("app/artefacts"));
    QDir().mkpath(artefacts);
    const QString screenshot = artefacts + "/program_after_first_start.png";
    QFile::remove(screenshot);
    const RunResult first = installation.run({}, {}, true, screenshot);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(linesOfKind(first, "window"), QStringList{"window\tUntitled - Kelvora 8.1\t"});
    EXPECT_TRUE(QFile::exists(screenshot));
    // The installed support-tab shapes reached the user's data folder and were found.
    EXPECT_TRUE(QFile::exists(installation.dataFolder() + "/Supports/Block.stl"));
    EXPECT_TRUE(QFile::exists(installation.dataFolder() + "/Supports/Cylinder.stl"));
    for (const QString& line : first.log)
        EXPECT_FALSE(line.contains("support tabs cannot be found")) << line.toStdString();
    EXPECT_TRUE(linesOfKind(first, "question").isEmpty());
    EXPECT_EQ(linesOfKind(first, "initial-settings"), QStringList{"initial-settings\t\t-1 -1"});
    const qulonglong settingsDate = installation.user("UserInitSettings/SettingsDate").toULongLong();
    EXPECT_GE(settingsDate, setupDate);
    EXPECT_EQ(installation.user("Custom/NumReducedInitialPaths").toInt(), 1);
    EXPECT_EQ(installation.user("Custom/AnimationAutoRepeatDelay").toInt(), 0);
    EXPECT_EQ(installation.user("Preferences/Advanced/UserInterface/UseNativeFolderDialog").toString(),
              QStringLiteral("true"));
    EXPECT_EQ(installation.user("Preferences/General/Language").toString(), QStringLiteral("en"));
    // At exit everything was saved: the drivers the empty libraries got and the last revision.
    EXPECT_EQ(installation.user("Settings/LastRevisionUsed").toInt(), buildNumber());
    // After the window the update check ran (the hook logs it instead of asking the network),
    // at the built-in address of this release.
    EXPECT_EQ(linesOfKind(first, "update-check"),
              QStringList{"update-check\t\thttps://www.quillonworks.com/updates/kelvora/8.1/version.txt"});

    // An ordinary start asks nothing and leaves the date alone; without the preference there is
    // no update check at exit.
    installation.setUser("Preferences/General/CheckForUpdatesOnExit", false);
    const RunResult ordinary = installation.run({});
    EXPECT_EQ(ordinary.exitCode, 0);
    EXPECT_TRUE(linesOfKind(ordinary, "update-check").isEmpty());
    EXPECT_TRUE(linesOfKind(ordinary, "question").isEmpty());
    EXPECT_TRUE(linesOfKind(ordinary, "initial-settings").isEmpty());
    EXPECT_EQ(installation.user("UserInitSettings/SettingsDate").toULongLong(), settingsDate);

    // A later set-up: the user is asked whether to keep the settings; "no" resets them and
    // opens the initial settings again.
    installation.setUser("Custom/NeverStayLow", true);
    installation.setSystem("SystemInitSettings/SetupDate", settingsDate + 100);
    const RunResult reinstalled = installation.run({}, "no");
    EXPECT_EQ(reinstalled.exitCode, 0);
    const QStringList questions = linesOfKind(reinstalled, "question");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith("question\tKeep settings?\tKelvora has been re-installed."));
    EXPECT_EQ(linesOfKind(reinstalled, "initial-settings").size(), 1);
    EXPECT_EQ(installation.user("Custom/NeverStayLow").toString(), QStringLiteral("false"));
    EXPECT_GE(installation.user("UserInitSettings/SettingsDate").toULongLong(), settingsDate);
}

} // namespace
} // namespace kelvora
