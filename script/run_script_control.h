#pragma once
// Runs scripts (.kvs, JavaScript): the choice of a script in the scripts folder, the check of the
// interface version it declares before any of it runs, the run with its Stop button, and the
// report of a failure: a box naming the file, the line and the message, or, with user
// interaction suppressed or without a window, a line on the error output.

#include "script/script_thread.h"

#include <QObject>
#include <QString>

class QWidget;

namespace kvscript {

class IScriptShell;

class RunScriptControl : public QObject {
    Q_OBJECT

public:
    RunScriptControl(IScriptShell& shell, QObject* parent);

    // Lets the user choose a script in the scripts folder (the folder of the last one chosen
    // first) and runs it; nothing when cancelled.
    void pickAndRun(QWidget* parent);
    // Runs the script file. Refused (the old-interface message) when it does not declare a
    // version this program supports, or cannot be read.
    ScriptResult runFile(const QString& path);

    // The text of a failure's report.
    static QString failureText(const QString& path, const ScriptResult& result);

signals:
    // The script's thread started; the tests reach its Stop through it.
    void started(kvscript::ScriptThread* thread);

private:
    void report(const QString& text) const;

    IScriptShell& m_shell;
};

} // namespace kvscript
