/*
 * Carries a script's calls to the GUI thread and brings their failures back as the script's
 * exceptions.
 */
#include "script/script_object.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>

#include <stdexcept>

namespace kvscript {

std::optional<QString> runOnGuiThread(const std::function<void()>& work)
{
    std::optional<QString> error;
    auto guardedWork = [&] {
        try {
            work();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    };
    QCoreApplication* app = QCoreApplication::instance();
    // A blocking queued call to the caller's own thread would deadlock, so work runs directly
    // there, as it does when no application exists.
    if (!app || QThread::currentThread() == app->thread())
        guardedWork();
    else
        QMetaObject::invokeMethod(app, guardedWork, Qt::BlockingQueuedConnection);
    return error;
}

ScriptObject::ScriptObject(IScriptShell& shell, QObject* parent) : QObject(parent), m_shell(shell) {}

void ScriptObject::raise(const QString& message) const
{
    if (QJSEngine* engine = qjsEngine(this)) {
        // throwError only marks the exception in the engine and returns, so guarded goes on to
        // hand back its default value.
        engine->throwError(QJSValue::GenericError, message);
        return;
    }
    throw std::runtime_error(message.toStdString());
}

} // namespace kvscript
