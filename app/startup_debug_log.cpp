/*
 * Passes the application object's logging switches on to the core debug log, and turns the log on
 * when the environment asks for it.
 */
#include "app/startup_debug_log.h"

#include "app/kv_app.h"
#include "foundation/core/debug_log.h"

#include <QByteArray>
#include <QtGlobal>

namespace kelvora {

void KvApp::enableDebugLogging()
{
    kelvora::enableDebugLogging();
}

void KvApp::disableDebugLogging()
{
    kelvora::disableDebugLogging();
}

bool debugLoggingRequested()
{
    // Trimmed, so blanks alone count as unset; any other word, even "false", switches the log on.
    const QByteArray value = qgetenv("KELVORA_DEBUG_LOG").trimmed();
    return !value.isEmpty() && value != "0";
}

bool enableRequestedDebugLogging()
{
    if (!debugLoggingRequested())
        return false;
    KvApp::enableDebugLogging();
    return true;
}

} // namespace kelvora
