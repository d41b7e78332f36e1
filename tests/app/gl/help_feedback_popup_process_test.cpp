// The help and feedback popup at a real start of the built program, a month after the machine
// was set up: an ordinary start shows it, a start given a file to open never does (the file's
// own messages are what that user came for).

#include "program_installation.h"
#include "support/test_env.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::Installation;
using test::linesOfKind;
using test::RunResult;

const QString kPopupLine = QStringLiteral("box\tKelvora - Options for Help and for Feedback\t");

int popupsOf(const RunResult& result)
{
    int popups = 0;
    for (const QString& line : linesOfKind(result, QStringLiteral("box")))
        popups += line.startsWith(kPopupLine) ? 1 : 0;
    return popups;
}

TEST(HelpFeedbackPopupProcess, ComesAtAnOrdinaryStartAndNeverWithAnInputFile)
{
    const Installation installation("feedback_popup");
    ASSERT_EQ(installation.run({"/install", "en", "0"}).exitCode, 0);
    const RunResult firstRun = installation.run({});
    ASSERT_EQ(firstRun.exitCode, 0);
    EXPECT_EQ(popupsOf(firstRun), 0) << "the machine was set up just now";
    installation.setSystem("SystemInitSettings/FirstSetupDate", QDateTime::currentSecsSinceEpoch() - 32 * 24 * 3600);

    const QString scratch = QString::fromStdString(test::makeTempDir("feedback_popup_files"));
    const QString script = scratch + "/job.kvs";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("// a script\n");
    file.close();
    const QString mesh = QString::fromStdString(test::dataPath("app/gl/batch_data/dome.stl"));

    struct Case {
        const char* name;
        QStringList arguments;
        int popups;
        const char* message; // a text of a box the file brings, or null
        // The loaded mesh leaves a project to save or not: "no" twice, so that a popup where
        // none belongs, which takes the first answer, leaves the save question no file dialog.
        const char* answers;
    };
    const Case cases[] = {
        {"ordinary start", {}, 1, nullptr, ""},
        {"a mesh to load", {mesh}, 0, "Save changes to 'untitled'?", "no;no"},
        {"a script without its version keys, which is refused",
         {script},
         0,
         "This Script seems to use an old scripting interface",
         ""},
        {"a file that is not there", {scratch + "/missing.kvj"}, 0, "The file '", ""},
        {"ordinary start again, its box kept checked", {}, 1, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult result = installation.run(c.arguments, QString::fromLatin1(c.answers));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(popupsOf(result), c.popups) << result.log.join('\n').toStdString();
        if (c.message) {
            EXPECT_FALSE(result.log.filter(QString::fromLatin1(c.message)).isEmpty())
                << result.log.join('\n').toStdString();
        }
    }
    EXPECT_FALSE(installation.user("Special/EvaluationDialogHidden").isValid());
}

} // namespace
} // namespace kelvora
