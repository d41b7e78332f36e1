/*
 * Runs a script file from start to end while the caller waits. The file is read and its declared
 * interface checked first; then the script runs on its own thread while a local event loop keeps
 * the window and the Stop button alive. When the thread has ended, the views are refreshed, a
 * failure is reported and, if the script asked for it, the program is ended.
 */
#include "script/run_script_control.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/folder_history.h"
#include "foundation/preferences/preferences.h"
#include "script/dlg_script_running.h"
#include "script/i_script_shell.h"
#include "script/script_version.h"
#include "script/script_text.h"
#include "ui/toolkit/file_dialog.h"
#include "ui/toolkit/messenger.h"
#include "ui/toolkit/txt.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace kvscript {

RunScriptControl::RunScriptControl(IScriptShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

void RunScriptControl::pickAndRun(QWidget* parent)
{
    kelvora::Preferences* preferences = kelvora::activePreferences();
    QString folder;
    if (preferences) {
        folder = preferences->scriptsFolderHistory().current();
        // The remembered folder may have been removed since, so the configured one stands in for
        // it.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QString::fromStdString(preferences->scriptsLocation().string());
    }
    const QString path =
        FileDialog::openFileDialog(parent, RunScriptControlText::tr("Run Script"), folder,
                                   RunScriptControlText::tr("Kelvora Script files (*.kvs)"), QFileDialog::Options());
    if (path.isEmpty())
        return;
    // Recorded before the run, so the choice is kept even when the script fails.
    if (preferences)
        preferences->scriptsFolderHistory().add(path);
    runFile(path);
}

QString RunScriptControl::failureText(const QString& path, const ScriptResult& result)
{
    const QString file = QDir::toNativeSeparators(path);
    // A line of 0 or less means that no position is known, so the text leaves it out.
    if (result.line > 0)
        return RunScriptControlText::tr("The script %1 stopped at line %2:\n%3")
            .arg(file)
            .arg(result.line)
            .arg(result.message);
    return RunScriptControlText::tr("The script %1 stopped:\n%2").arg(file, result.message);
}

void RunScriptControl::report(const QString& text) const
{
    if (m_shell.flag(ScriptFlag::UserInteractionSuppressed) || !m_shell.mainWindow()) {
        std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        // Flushed at once so that the line is out before the program may end.
        std::fflush(stderr);
        return;
    }
    Messenger::critical(m_shell.mainWindow(), text);
}

ScriptResult RunScriptControl::runFile(const QString& path)
{
    ScriptResult refused;
    // Both refusals below return this result, so a caller sees them as failures.
    refused.end = ScriptResult::End::Failed;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.message =
            RunScriptControlText::tr("The script %1 could not be read.").arg(QDir::toNativeSeparators(path));
        report(refused.message);
        return refused;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const DeclaredInterface declared = declaredScriptInterface(text);
    if (!isSupportedInterface(declared.version, declared.revision)) {
        refused.message = ::Txt::getOldScriptInterfaceError();
        report(refused.message);
        return refused;
    }

    ScriptThread thread(m_shell, text, QFileInfo(path).fileName(), QFileInfo(path).absolutePath());
    // Read before the start, because the script can change this switch itself.
    const bool quiet = m_shell.flag(ScriptFlag::UserInteractionSuppressed);
    DlgScriptRunning running(QFileInfo(path).fileName(), m_shell.mainWindow());
    connect(&running, &DlgScriptRunning::stopRequested, this, [&thread] { thread.stop(); });
    QEventLoop loop;
    bool finished = false;
    // With the loop as context the lambda runs on this thread, not on the script's, so finished
    // needs no lock.
    connect(&thread, &QThread::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    thread.start();
    if (!quiet)
        running.showSoon();
    emit started(&thread);
    // A slot of started may have processed events and seen the end already. Calling quit() before
    // exec() has no effect, so exec() would then wait forever.
    if (!finished)
        loop.exec();
    // The finished signal comes shortly before the thread is really over, and a QThread must not
    // be destroyed while it runs.
    thread.wait();
    running.finish();
    m_shell.refreshAll();
    const ScriptResult& result = thread.result();
    if (result.end == ScriptResult::End::Failed)
        report(failureText(path, result));
    // Comes last, when the dialog is finished and the views are refreshed.
    if (result.end == ScriptResult::End::Exited)
        m_shell.exitProgram(result.exitStatus);
    return result;
}

} // namespace kvscript
