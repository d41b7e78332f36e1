// When scripts/run skips its set-up: only when nothing the set-up reads changed since the last
// complete one. A checkout (files dated by hand) and its build folder stand in for the real ones.

#include "support/test_env.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

const QString kSetupScript = QString::fromStdString(kelvora::test::dataPath("../scripts/setup"));

// A file of the fixture dated seconds from now.
void writeDated(const QString& path, qint64 seconds)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("x");
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

// kelvora_setup_current from scripts/setup on the checkout root with its build folder.
bool setupCurrent(const QString& root, const QString& build)
{
    QProcess p;
    p.start("bash", {"-c", "source \"$0\"; root=\"$1\"; build=\"$2\"; kelvora_setup_current kelvora", kSetupScript,
                     root, build});
    EXPECT_TRUE(p.waitForFinished(30000));
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

TEST(RunScriptSetup, IsSkippedOnlyWhenNothingChangedSinceTheLastOne)
{
    struct Case {
        const char* name;
        const char* file; // written an hour after the record; null: none
        bool record;
        bool buildFiles;
        bool current;
    };
    const Case cases[] = {
        {"no record yet", nullptr, false, true, false},
        {"nothing changed", nullptr, true, true, true},
        {"a source changed", "geometry/a.cpp", true, true, false},
        {"the package list changed", "scripts/debian-packages.txt", true, true, false},
        {"only the build folder changed", "build/bin/kelvora", true, true, true},
        {"only another build folder changed", "build-tsan/x.o", true, true, true},
        {"only the repository changed", ".git/index", true, true, true},
        {"the build files are gone", nullptr, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString root = QString::fromStdString(test::makeTempDir("run_script_setup"));
        const QString build = root + "/build";
        writeDated(root + "/geometry/a.cpp", -3600);
        writeDated(root + "/scripts/debian-packages.txt", -3600);
        if (c.buildFiles)
            writeDated(build + "/build.ninja", -3600);
        if (c.record)
            writeDated(build + "/.setup-done-kelvora", 0);
        if (c.file)
            writeDated(root + "/" + c.file, 3600);
        EXPECT_EQ(setupCurrent(root, build), c.current);
    }
}

// Runs started together after a change: each ends well and the set-up (here a stand-in that takes
// a second and builds the build files) runs once; the runs that waited use its result.
TEST(RunScriptSetup, RunsStartedTogetherSetUpOnce)
{
    const QString root = QString::fromStdString(test::makeTempDir("run_script_setup_together"));
    const QString build = root + "/build";
    writeDated(root + "/geometry/a.cpp", -3600);
    const char* script = "source \"$0\"; root=\"$1\"; build=\"$2\";"
                         " kelvora_setup() { echo once >> \"$build/setups\"; sleep 1; touch \"$build/build.ninja\"; };"
                         " kelvora_setup_for_run \"$build/run-setup-$3.log\" kelvora";
    constexpr int kRuns = 4;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        runs.push_back(std::make_unique<QProcess>());
        runs.back()->start("bash", {"-c", script, kSetupScript, root, build, QString::number(i)});
    }
    for (int i = 0; i < kRuns; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(runs[i]->waitForFinished(30000));
        EXPECT_EQ(runs[i]->exitCode(), 0) << runs[i]->readAllStandardError().toStdString();
    }
    QFile setups(build + "/setups");
    ASSERT_TRUE(setups.open(QIODevice::ReadOnly));
    EXPECT_EQ(setups.readAll().toStdString(), "once\n");
    EXPECT_TRUE(setupCurrent(root, build));
}

} // namespace
} // namespace kelvora
