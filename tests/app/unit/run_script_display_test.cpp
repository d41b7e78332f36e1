// How scripts/run starts the program when there is no display: the window is refused with a
// message that names the batch output, a usage request and the batch output of anything but a
// bitmap run as they are, and a bitmap's batch output or a script runs on a private X server that
// is gone afterwards, whatever that server's wrapper does at its clean-up; the status is always the
// program's.

#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

const QString kDisplayScript = QString::fromStdString(kelvora::test::dataPath("../scripts/display"));

void writeScript(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

bool processAlive(const QString& pidText)
{
    bool ok = false;
    const int pid = pidText.toInt(&ok);
    return ok && pid > 0 && ::kill(pid, 0) == 0;
}

struct Outcome {
    int status = -1;
    QString err;
};

class RunScriptDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        folder = QString::fromStdString(test::makeTempDir("run_script_display"));
        QDir(folder).mkpath("bin");
        // The program: notes the display it got and ends with status 7.
        writeScript(folder + "/program",
                    "#!/bin/bash\necho \"started ${DISPLAY:-none} $*\" > \"" + folder + "/started\"\nexit 7\n");
    }

    // kelvora_run_program from scripts/display, without a display; bin/ first on PATH.
    Outcome run(const QStringList& arguments) const
    {
        QFile::remove(folder + "/started");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("PATH", folder + "/bin:" + env.value("PATH"));
        auto p = start(folder + "/program", arguments);
        return finish(*p);
    }

    // kelvora_run_program of PROGRAM from scripts/display started without a display; bin/ first
    // on PATH.
    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("PATH", folder + "/bin:" + env.value("PATH"));
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(env);
        QStringList bashArguments{"-c", "source \"$0\"; kelvora_run_program \"$@\"", kDisplayScript, program};
        bashArguments << arguments;
        p->start("bash", bashArguments);
        return p;
    }

    static Outcome finish(QProcess& p)
    {
        Outcome outcome;
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the script did not end";
            return outcome;
        }
        outcome.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        outcome.err = QString::fromUtf8(p.readAllStandardError());
        return outcome;
    }

    QString folder;
};

TEST_F(RunScriptDisplay, WindowWithoutADisplayIsRefusedWithTheBatchCommand)
{
    const QStringList cases[] = {{}, {"part.stl"}, {"/nocalculationwarnings", "part.stl"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(outcome.err.contains("needs a display")) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains("scripts/run INPUT_FILE OUTPUT_FILE")) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(folder + "/started"));
    }
    // A usage request, and the batch output of a mesh, a drawing or a project, need no display:
    // the program runs as it is, and no server is started for it.
    QFile::remove(folder + "/bin/Xvfb");
    writeScript(folder + "/bin/Xvfb", "#!/bin/bash\ntouch \"" + folder + "/server-started\"\nexit 9\n");
    const QStringList asTheyAre[] = {{"-h"},
                                     {"/help"},
                                     {"part.stl", "part.nc"},
                                     {"/nocalculationwarnings", "drawing.SVG", "drawing.nc"},
                                     {"plate.dxf", "plate.nc"},
                                     {"job.kvj", "job.nc"}};
    for (const QStringList& arguments : asTheyAre) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 7) << outcome.err.toStdString();
        EXPECT_EQ(readText(folder + "/started"), "started none " + arguments.join(' '));
    }
    EXPECT_FALSE(QFile::exists(folder + "/server-started"));
}

// A bitmap's texture needs a graphics context: its batch output runs on the real server, and on
// wrappers of it whose clean-up fails: one ends with its own status 5 and leaves the server
// running, one ignores the request to stop. The program's 7 comes back and neither the wrapper
// nor its server is left running.
TEST_F(RunScriptDisplay, BatchOutputRunsOnAPrivateServerThatIsGoneAfterwards)
{
    const QString real = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    struct Case {
        const char* name;
        QString wrapper; // empty: the real server
    };
    const QString serverPid = folder + "/server.pid";
    const QString wrapperPid = folder + "/wrapper.pid";
    const QString start =
        "#!/bin/bash\necho $$ > \"" + wrapperPid + "\"\n\"" + real + "\" \"$@\" &\necho $! > \"" + serverPid + "\"\n";
    const Case cases[] = {
        {"real server", {}},
        {"wrapper ending with 5", start + "trap 'exit 5' TERM\nwait\nexit 5\n"},
        {"wrapper ignoring TERM", start + "trap '' TERM\nwhile true; do sleep 0.2; done\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(folder + "/bin/Xvfb");
        QFile::remove(serverPid);
        QFile::remove(wrapperPid);
        if (!c.wrapper.isEmpty())
            writeScript(folder + "/bin/Xvfb", c.wrapper);
        const Outcome outcome = run({"picture.png", "picture.nc"});
        EXPECT_EQ(outcome.status, 7) << outcome.err.toStdString();
        const QString started = readText(folder + "/started");
        EXPECT_TRUE(started.startsWith("started :")) << started.toStdString();
        EXPECT_TRUE(started.endsWith(" picture.png picture.nc")) << started.toStdString();
        if (!c.wrapper.isEmpty()) {
            ASSERT_TRUE(QFile::exists(serverPid));
            EXPECT_FALSE(processAlive(readText(serverPid))) << "the server is left running";
            EXPECT_FALSE(processAlive(readText(wrapperPid))) << "the wrapper is left running";
        }
    }
}

// A script runs in the window: without a display it gets a private server as a bitmap does, with
// or without the switch, and the program's status comes back.
TEST_F(RunScriptDisplay, ScriptRunsOnAPrivateServerWithTheProgramsStatus)
{
    const QStringList cases[] = {{"job.kvs"}, {"/userinteractionsuppressed", "Job.KVS"}};
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, 7) << outcome.err.toStdString();
        const QString started = readText(folder + "/started");
        EXPECT_TRUE(started.startsWith("started :")) << started.toStdString();
        EXPECT_TRUE(started.endsWith(arguments.join(' '))) << started.toStdString();
    }
}

// Runs started together without a display: each bitmap's gets a server of its own, live while it
// runs (two runs that overlap never share a display), and every run ends with the program's
// status. The stand-in program stays a second, so the runs overlap, and notes its display, whether
// that display's socket is there, and when it started and ended.
TEST_F(RunScriptDisplay, RunsStartedTogetherEachGetTheirOwnServer)
{
    writeScript(folder + "/overlapping", "#!/bin/bash\nlive=no\nfrom=$(date +%s.%N)\n"
                                         "[[ -S /tmp/.X11-unix/X${DISPLAY#:} ]] && live=yes\nsleep 1\n"
                                         "echo \"${DISPLAY:-none} $live $from $(date +%s.%N)\" > \""
                                             + folder + "/started-${@: -1}\"\nexit 7\n");
    const QStringList outputs{"a.nc", "b.nc", "c.nc", "d.nc", "e.nc", "f.nc"};
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < outputs.size(); ++i)
        runs.push_back(start(folder + "/overlapping", {i < 4 ? "picture.png" : "part.stl", outputs[i]}));
    struct Stay {
        QString display;
        double from, to;
    };
    std::vector<Stay> stays;
    for (int i = 0; i < outputs.size(); ++i) {
        SCOPED_TRACE(outputs[i].toStdString());
        const Outcome outcome = finish(*runs[i]);
        EXPECT_EQ(outcome.status, 7) << outcome.err.toStdString();
        const QStringList started = readText(folder + "/started-" + outputs[i]).split(' ');
        ASSERT_EQ(started.size(), 4);
        if (i < 4) {
            EXPECT_TRUE(started[0].startsWith(':')) << started[0].toStdString();
            EXPECT_EQ(started[1], "yes") << "no server at " << started[0].toStdString();
            stays.push_back({started[0], started[2].toDouble(), started[3].toDouble()});
        } else {
            EXPECT_EQ(started[0], "none");
        }
    }
    for (std::size_t i = 0; i < stays.size(); ++i)
        for (std::size_t j = i + 1; j < stays.size(); ++j)
            if (stays[i].from < stays[j].to && stays[j].from < stays[i].to) {
                EXPECT_NE(stays[i].display, stays[j].display) << "two runs at once on one display";
            }
}

} // namespace
} // namespace kelvora
