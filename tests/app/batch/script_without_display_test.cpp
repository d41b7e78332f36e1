// `scripts/run job.kvs /userinteractionsuppressed` where there is no display: the README's script,
// as the README writes it, runs in the program's window on the private X server scripts/display
// starts, writes its NC program (read back by rs274) and ends the program with the status it
// asks for; a script that fails ends it with status 1 and its line on the error output.

#include "app/batch_scenarios.h"
#include "support/test_env.h"

#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using namespace test::batch;

class ScriptWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::rs274Available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
    }
};

TEST_F(ScriptWithoutDisplay, TheReadmesScriptWritesItsProgramAndTheStatusIsTheScripts)
{
    const QStringList readme =
        readmeBlock(QStringLiteral("var MinKelvoraVersion = \"8.1\";"), QStringLiteral("Kelvora.exit(0);"), true);
    ASSERT_FALSE(readme.isEmpty()) << "the README's script is missing";
    const QString script = readme.join('\n') + '\n';
    BatchInstallation installation("script_without_display", BatchInstallation::Drivers::Scenario, Display::None);
    const QString displayScript = QString::fromStdString(test::dataPath("../scripts/display"));
    installation.setLauncher({"bash", "-c", "source \"$0\"; kelvora_run_program \"$@\"", displayScript});
    // The last case names the script bare: the scripts folder's, which the first start made.
    const QString scripts = installation.dataFolder() + "/Scripts";
    struct Case {
        const char* what;
        QString text;
        int status;
        bool written;
        QString folder;
    };
    const Case cases[] = {
        {"as the README writes it", script, 0, true, installation.folder()},
        {"ending with status 4", QString(script).replace("Kelvora.exit(0);", "Kelvora.exit(4);"), 4, true,
         installation.folder()},
        {"failing on its fourth line",
         QString(script).replace("Kelvora.loadGeometryFile(\"example002.stl\");", "Kelvora.noSuchMember();"), 1, false,
         installation.folder()},
        {"named bare, from the scripts folder", script, 0, true, scripts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString& folder = c.folder;
        QFile::copy(batchDataFolder() + "/dome.stl", folder + "/example002.stl");
        QFile::remove(folder + "/example002.nc");
        QFile job(folder + "/job.kvs");
        ASSERT_TRUE(job.open(QIODevice::WriteOnly | QIODevice::Truncate));
        job.write(c.text.toUtf8());
        job.close();
        const QString named = folder == scripts ? QStringLiteral("job.kvs") : folder + "/job.kvs";
        const RunResult result = installation.batch({named, "/userinteractionsuppressed"});
        EXPECT_EQ(result.exitCode, c.status) << result.err.toStdString();
        ASSERT_EQ(QFile::exists(folder + "/example002.nc"), c.written);
        if (c.written) {
            const test::Rs274Program nc = test::readWithRs274((folder + "/example002.nc").toStdString());
            EXPECT_TRUE(nc.errors.empty()) << test::joinedErrors(nc);
            EXPECT_TRUE(nc.programEnd);
            EXPECT_GT(nc.moves.size(), 100u);
        } else {
            EXPECT_TRUE(result.err.contains("line 4")) << result.err.toStdString();
        }
    }
}

} // namespace
} // namespace kelvora
