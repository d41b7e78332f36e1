// The batch output on a machine where the program was set up again after the user's settings
// were written: the start-up's "Keep settings?" question has nobody to answer it, so the run
// keeps the settings, says so on the error output and writes its program instead of waiting.

#include "app/batch_scenarios.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcessEnvironment>

#include <chrono>
#include <thread>

namespace kelvora {
namespace {

using namespace test::batch;

TEST(BatchOutputAfterReinstall, KeepsTheUserSettingsWithoutAskingAndWritesTheProgram)
{
    BatchInstallation installation("batch_reinstall", BatchInstallation::Drivers::Generated, Display::None);
    const QString mesh = batchDataFolder() + "/dome.stl";
    ASSERT_EQ(installation.batch({mesh, installation.folder() + "/first.nc"}).exitCode, 0);
    installation.setUser("Preferences/BatchReinstallMark", 42);
    // The set-up record counts whole seconds: the next one must be newer than the settings.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(installation.run({"/install", "en", "0"}).exitCode, 0);

    // Without the test hook, as a user's script runs it; a question would wait for ever.
    installation.setRunLimit(90 * 1000);
    QProcessEnvironment unhooked;
    unhooked.insert("KELVORA_TEST_HOOK", QString());
    const QString output = installation.folder() + "/second.nc";
    const test::RunResult result = installation.run({mesh, output}, {}, false, {}, unhooked);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_TRUE(result.err.contains("Keep settings?: Yes, keep personal settings")) << result.err.toStdString();
    EXPECT_EQ(installation.user("Preferences/BatchReinstallMark").toInt(), 42);
}

} // namespace
} // namespace kelvora
