/*
 * Evaluates one script text in a fresh engine and sorts its ending into completed, failed, stopped
 * or exited. run() builds the engine and the Kelvora object on the new thread and publishes the
 * engine's address, through which stop() interrupts it from another thread. m_result has no lock,
 * so it may be read only after the thread has finished.
 */
#include "script/script_thread.h"

#include "script/script_kelvora.h"

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>

#include <memory>

namespace kvscript {
namespace {

// The line of the first stack entry ("function:line:file") when the error carries none.
int lineOf(const QJSValue& error, const QStringList& stack)
{
    const int line = error.isError() ? error.property(QStringLiteral("lineNumber")).toInt() : 0;
    if (line > 0 || stack.isEmpty())
        return line;
    // An entry "load:12:job.kvs" gives 12; an entry without a readable number gives 0, the unknown
    // line.
    const QStringList parts = stack.first().split(QLatin1Char(':'));
    return parts.size() > 1 ? parts.at(1).toInt() : 0;
}

// A TypeError keeps its name as a prefix, a plain Error gives its message alone, and a thrown
// non-error such as a string is shown as text.
QString messageOf(const QJSValue& error)
{
    if (!error.isError())
        return error.toString();
    const QString name = error.property(QStringLiteral("name")).toString();
    const QString message = error.property(QStringLiteral("message")).toString();
    return name.isEmpty() || name == QLatin1String("Error") ? message : name + QStringLiteral(": ") + message;
}

} // namespace

ScriptThread::ScriptThread(IScriptShell& shell, QString text, QString fileName, QString folder, QObject* parent)
    : QThread(parent), m_shell(shell), m_text(std::move(text)), m_fileName(std::move(fileName)),
      m_folder(std::move(folder))
{
}

ScriptThread::~ScriptThread()
{
    // The script must be interrupted before the wait, or an endless one would block here for good.
    stop();
    wait();
}

void ScriptThread::stop()
{
    m_stopRequested.storeRelease(1);
    if (QJSEngine* engine = m_engine.loadAcquire())
        engine->setInterrupted(true);
}

void ScriptThread::run()
{
    QJSEngine engine;
    auto kelvora = std::make_unique<ScriptKelvora>(m_shell);
    kelvora->setBaseFolder(m_folder);
    // The unique_ptr owns this object; without the call the engine's collector could delete it as
    // well.
    QJSEngine::setObjectOwnership(kelvora.get(), QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("Kelvora"), engine.newQObject(kelvora.get()));
    // exit() ends the script where it stands, as Stop does.
    connect(
        kelvora.get(), &ScriptKelvora::exitAsked, kelvora.get(), [&engine] { engine.setInterrupted(true); },
        Qt::DirectConnection);
    m_engine.storeRelease(&engine);
    if (m_stopRequested.loadAcquire())
        engine.setInterrupted(true);
    QStringList stack;
    // A filled stack marks an uncaught throw even when the thrown value is no Error, as in throw
    // "no tool".
    const QJSValue value = engine.evaluate(m_text, m_fileName, 1, &stack);
    m_engine.storeRelease(nullptr);
    // An interrupted evaluation also returns an error, so exit and stop are tested before failure.
    // Exit comes first and keeps its status even if a stop was requested too.
    if (kelvora->exitRequested()) {
        m_result.end = ScriptResult::End::Exited;
        m_result.exitStatus = kelvora->exitStatus();
    } else if (m_stopRequested.loadAcquire()) {
        m_result.end = ScriptResult::End::Stopped;
    } else if (value.isError() || !stack.isEmpty()) {
        m_result.end = ScriptResult::End::Failed;
        m_result.message = messageOf(value);
        m_result.line = lineOf(value, stack);
    }
    // The handles the script still holds go with the engine, on this thread.
    kelvora.reset();
}

} // namespace kvscript
