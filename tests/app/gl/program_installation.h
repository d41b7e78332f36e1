#pragma once
// The built program started as a child process by the end-to-end tests: one user and one
// machine with their own settings stores and data folder, the program's test hook answering
// every message box (app/startup_test_hook.h) and logging it.

#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvora::test {

struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList log; // the test hook's lines
};

// One user and one machine: their own settings stores and data folder.
class Installation {
public:
    explicit Installation(const std::string& name) : m_root(QString::fromStdString(test::makeTempDir(name)))
    {
        for (const char* dir : {"cfg", "sys", "data", "run"})
            QDir(m_root).mkpath(QString::fromLatin1(dir));
        QFile::setPermissions(m_root + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // extra: variables set last (a platform plug-in, say).
    RunResult run(const QStringList& arguments, const QString& answers = {}, bool withDisplay = true,
                  const QString& screenshot = {}, const QProcessEnvironment& extra = {}) const
    {
        QFile::remove(logPath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_root);
        env.insert("XDG_CONFIG_HOME", m_root + "/cfg");
        env.insert("XDG_CONFIG_DIRS", m_root + "/sys");
        env.insert("XDG_DATA_HOME", m_root + "/data");
        env.insert("XDG_RUNTIME_DIR", m_root + "/run");
        env.insert("KELVORA_TEST_HOOK", logPath());
        env.insert("KELVORA_TEST_ANSWERS", answers);
        if (!screenshot.isEmpty())
            env.insert("KELVORA_TEST_SCREENSHOT", screenshot);
        env.insert("QT_QPA_PLATFORM", "xcb");
        if (!withDisplay) {
            env.remove("DISPLAY");
            env.remove("QT_QPA_PLATFORM");
        }
        for (const QString& key : extra.keys())
            env.insert(key, extra.value(key));
        QProcess process;
        process.setProcessEnvironment(env);
        if (m_addressSpaceLimit != 0 || !m_cpus.empty()) {
            const rlim_t limit = m_addressSpaceLimit;
            cpu_set_t cpus;
            CPU_ZERO(&cpus);
            for (const int cpu : m_cpus)
                CPU_SET(cpu, &cpus);
            const bool pin = !m_cpus.empty();
            process.setChildProcessModifier([limit, cpus, pin] {
                if (limit != 0) {
                    const rlimit value{limit, limit};
                    setrlimit(RLIMIT_AS, &value);
                }
                // As taskset does: the program starts on these cores only.
                if (pin)
                    sched_setaffinity(0, sizeof cpus, &cpus);
            });
        }
        const QString program = QCoreApplication::applicationDirPath() + "/kelvora";
        if (m_launcher.isEmpty())
            process.start(program, arguments);
        else
            process.start(m_launcher.first(), m_launcher.mid(1) + QStringList{program} + arguments);
        RunResult result;
        // A guard against a hang only: a loaded machine has taken over two minutes for a run.
        if (!waitWatching(process)) {
            // The threads' stacks say where it hangs; the run's output says how far it came.
            const QString stacks = threadStacks(process.processId());
            process.kill();
            process.waitForFinished();
            readOutput(process, result);
            ADD_FAILURE() << "kelvora did not end within " << m_runLimitMs / 1000
                          << " s: " << arguments.join(' ').toStdString() << "\n--- stdout:\n"
                          << result.out.toStdString() << "\n--- stderr:\n"
                          << result.err.toStdString() << "\n--- hook log:\n"
                          << result.log.join('\n').toStdString() << "\n--- threads:\n"
                          << stacks.toStdString();
            result.exitCode = -1;
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        readOutput(process, result);
        return result;
    }

    // How long run waits for the child before it fails the test and kills the child.
    void setRunLimit(int milliseconds) { m_runLimitMs = milliseconds; }

    // Values of the machine-wide and the user's store, below the release's group.
    QVariant system(const QString& key) const { return store("sys").value("8.1/" + key); }
    QVariant user(const QString& key) const { return store("cfg").value("8.1/" + key); }
    void setSystem(const QString& key, const QVariant& value) const { store("sys").setValue("8.1/" + key, value); }
    void setUser(const QString& key, const QVariant& value) const { store("cfg").setValue("8.1/" + key, value); }

    // The address space the next runs may use, as `ulimit -v` sets it (bytes; 0 for none).
    void setAddressSpaceLimit(std::uint64_t bytes) { m_addressSpaceLimit = bytes; }
    // A command the program is started through, given the program and its arguments after its
    // own (a shell function of scripts/, say); empty: the program itself.
    void setLauncher(QStringList launcher) { m_launcher = std::move(launcher); }

    // The cores the next runs start on (none: the test's own).
    void setCpus(std::vector<int> cpus) { m_cpus = std::move(cpus); }
    // Called with the child's process id every few milliseconds while it runs.
    void setWatcher(std::function<void(qint64)> watcher) { m_watcher = std::move(watcher); }

    // The user's data folder of this release.
    QString dataFolder() const { return m_root + "/data/Kelvora 8.1"; }

private:
    QString logPath() const { return m_root + "/hook.log"; }
    bool waitWatching(QProcess& process) const
    {
        if (!m_watcher)
            return process.waitForFinished(m_runLimitMs);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_runLimitMs);
        while (!process.waitForFinished(5)) {
            if (process.state() == QProcess::NotRunning)
                return false;
            if (std::chrono::steady_clock::now() > end)
                return false;
            m_watcher(process.processId());
        }
        return true;
    }
    void readOutput(QProcess& process, RunResult& result) const
    {
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        QFile log(logPath());
        if (log.open(QIODevice::ReadOnly | QIODevice::Text))
            result.log = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // Every thread's stack of a hanging child, when gdb is installed (empty otherwise).
    static QString threadStacks(qint64 pid)
    {
        QProcess gdb;
        gdb.start("gdb", {"-p", QString::number(pid), "-batch", "-nx", "-ex", "thread apply all bt"});
        if (!gdb.waitForFinished(60000)) {
            gdb.kill();
            gdb.waitForFinished();
        }
        return QString::fromUtf8(gdb.readAllStandardOutput());
    }
    QSettings store(const char* folder) const
    {
        return QSettings(m_root + '/' + folder + "/Quillon Works/Kelvora.conf", QSettings::IniFormat);
    }

    QString m_root;
    std::uint64_t m_addressSpaceLimit = 0;
    QStringList m_launcher;
    std::vector<int> m_cpus;
    std::function<void(qint64)> m_watcher;
    int m_runLimitMs = 600000;
};

inline QStringList linesOfKind(const RunResult& result, const QString& kind)
{
    QStringList lines;
    for (const QString& line : result.log)
        if (line.startsWith(kind + '\t'))
            lines << line;
    return lines;
}

} // namespace kelvora::test
