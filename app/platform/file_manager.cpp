/*
 * Asks the desktop's file manager over the session bus first and falls back to opening a folder.
 * Both attempts go through run, which takes the launcher set by setProgramLauncher or, when that
 * is empty, the real launch. That launcher is one object for the whole process and has no lock.
 */
#include "app/platform/file_manager.h"

#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace kelvora::platform {

namespace {

bool launch(const QString& program, const QStringList& arguments, int waitMs)
{
    if (waitMs == 0)
        return QProcess::startDetached(program, arguments, QString());
    QProcess process;
    process.start(program, arguments);
    // False here means a timeout or a program that never started, such as a missing dbus-send. The
    // second wait lets the killed process end before the QProcess is destroyed.
    if (!process.waitForFinished(waitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // A crashed program has no meaningful exit code, so the exit status is tested first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

ProgramLauncher& launcher()
{
    static ProgramLauncher instance;
    return instance;
}

bool run(const QString& program, const QStringList& arguments, int waitMs)
{
    return launcher() ? launcher()(program, arguments, waitMs) : launch(program, arguments, waitMs);
}

} // namespace

void setProgramLauncher(ProgramLauncher launcherFunction)
{
    launcher() = std::move(launcherFunction);
}

bool showInFileManager(const QString& path, bool select)
{
    // dbus-send splits array items at commas: an encoded comma keeps the path whole.
    QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    uri.replace(u',', QStringLiteral("%2C"));
    const QString method = select ? QStringLiteral("org.freedesktop.FileManager1.ShowItems")
                                  : QStringLiteral("org.freedesktop.FileManager1.ShowFolders");
    // The path travels as one argument of the bus call, never through a shell.
    const QStringList busCall = {QStringLiteral("--session"),
                                 QStringLiteral("--print-reply"),
                                 QStringLiteral("--dest=org.freedesktop.FileManager1"),
                                 QStringLiteral("--type=method_call"),
                                 QStringLiteral("/org/freedesktop/FileManager1"),
                                 method,
                                 QStringLiteral("array:string:") + uri,
                                 QStringLiteral("string:")};
    // The caller is blocked for up to three seconds here, because only the finished call tells
    // whether the fallback is needed.
    if (run(QStringLiteral("dbus-send"), busCall, 3000))
        return true;
    const QString folder = select ? QFileInfo(path).absolutePath() : path;
    return run(QStringLiteral("xdg-open"), {QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded)}, 0);
}

} // namespace kelvora::platform
