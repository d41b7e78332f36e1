// The start-up switch of the debug log: the environment asks, the application object switches,
// and Qt's messages then reach the program's log file.

#include "app/kv_app.h"
#include "app/startup_debug_log.h"
#include "foundation/core/debug_log.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(StartupDebugLog, TheEnvironmentSwitchesTheLogOn)
{
    struct Case {
        const char* value; // null: not set
        bool on;
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {" 0 ", false}, {"1", true}, {"yes", true}};
    QDir().mkpath(QString::fromStdString(debugLogPath().parent_path().string()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(not set)");
        if (c.value)
            qputenv("KELVORA_DEBUG_LOG", c.value);
        else
            qunsetenv("KELVORA_DEBUG_LOG");
        QFile::remove(QString::fromStdString(debugLogPath().string()));
        EXPECT_EQ(enableRequestedDebugLogging(), c.on);
        EXPECT_EQ(isDebugLoggingEnabled(), c.on);
        qWarning("switched by the environment");
        KvApp::disableDebugLogging();
        EXPECT_FALSE(isDebugLoggingEnabled());
        QFile log(QString::fromStdString(debugLogPath().string()));
        EXPECT_EQ(log.open(QIODevice::ReadOnly) && log.readAll().contains("Warning: switched by the environment\n"),
                  c.on);
    }
    qunsetenv("KELVORA_DEBUG_LOG");
}

} // namespace
} // namespace kelvora
