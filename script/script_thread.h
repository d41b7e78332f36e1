#pragma once
// One run of a script's text on a JavaScript engine of its own, on a thread of its own: the
// GUI thread stays free to draw, to answer the Stop button and to carry out the model's members,
// which the script's objects hand over to it. The engine has no extensions: no console, no
// timers, no module loading, so a script reaches files only through the model's commands.

#include <QAtomicPointer>
#include <QString>
#include <QThread>

class QJSEngine;

namespace kvscript {

class IScriptShell;

struct ScriptResult {
    enum class End { Completed, Failed, Stopped, Exited };
    End end = End::Completed;
    // For Failed: the message and the line of the script it came from (0 when unknown).
    QString message;
    int line = 0;
    // For Exited: the status the script asked the program to end with.
    int exitStatus = 0;
};

class ScriptThread : public QThread {
    Q_OBJECT

public:
    // folder: where the script's relative paths start.
    ScriptThread(IScriptShell& shell, QString text, QString fileName, QString folder, QObject* parent = nullptr);
    ~ScriptThread() override;

    // From any thread: the running script stops at its next step.
    void stop();
    // Once the thread has finished.
    const ScriptResult& result() const { return m_result; }

protected:
    void run() override;

private:
    IScriptShell& m_shell;
    const QString m_text;
    const QString m_fileName;
    const QString m_folder;
    QAtomicPointer<QJSEngine> m_engine;
    QAtomicInt m_stopRequested;
    ScriptResult m_result;
};

} // namespace kvscript
