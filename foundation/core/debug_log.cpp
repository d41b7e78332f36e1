/*
 * Routes Qt messages into one append-only file. While logging is on, messageHandler() turns a
 * message into a line and passes it through writeLogLine() to the single DebugLog object. One
 * mutex guards the on/off switch and another, inside DebugLog, guards the writing.
 */
#include "foundation/core/debug_log.h"

#include "foundation/core/constants.h"
#include "foundation/platform/data_folders.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdlib>

namespace kelvora {

DebugLog::DebugLog(std::filesystem::path file) : m_file(std::move(file)) {}

void DebugLog::writeLine(const QString& text)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    QFile file(QString::fromStdString(m_file.string()));
    const bool open = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
    QTextStream stream(&file);
    // The flag lives in the object, so switching logging off and on again within a run adds no
    // second header.
    if (!m_started) {
        m_started = true;
        if (open) {
            stream << "=========================" << Qt::endl;
            stream << '[' << QDateTime::currentDateTime().toString(Qt::TextDate) << "] " << Qt::endl;
        }
    }
    if (open)
        stream << text << Qt::endl;
}

std::filesystem::path debugLogPath()
{
    return platform::sharedDataFolder() / (std::string(debugLogName) + ".log");
}

namespace {

DebugLog& programLog()
{
    // Built when the first line is written, which also fixes the path for the rest of the run.
    static DebugLog log(debugLogPath());
    return log;
}

std::mutex g_switchMutex;
bool g_enabled = false;
QtMessageHandler g_previousHandler = nullptr;

} // namespace

void writeLogLine(const QString& text)
{
    programLog().writeLine(text);
}

QString debugLogLine(QtMsgType type, const QString& message)
{
    switch (type) {
    // A single arg() does not rescan the inserted text, so a "%1" inside the message stays as it
    // is.
    case QtDebugMsg: return QStringLiteral("Debug: %1").arg(message);
    case QtWarningMsg: return QStringLiteral("Warning: %1").arg(message);
    case QtCriticalMsg: return QStringLiteral("Critical: %1").arg(message);
    case QtFatalMsg: return QStringLiteral("Fatal: %1").arg(message);
    default: return QString();
    }
}

void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    writeLogLine(debugLogLine(type, message));
    // writeLine() has flushed and closed the file by now, so the fatal line is not lost in the
    // abort.
    if (type == QtFatalMsg)
        std::abort();
}

void enableDebugLogging()
{
    const std::lock_guard<std::mutex> lock(g_switchMutex);
    if (g_enabled)
        return;
    // The check above keeps this from running twice: a second install would return messageHandler
    // itself, and disabling would then restore that instead of the earlier handler.
    g_previousHandler = qInstallMessageHandler(messageHandler);
    g_enabled = true;
}

void disableDebugLogging()
{
    const std::lock_guard<std::mutex> lock(g_switchMutex);
    if (!g_enabled)
        return;
    qInstallMessageHandler(g_previousHandler);
    g_enabled = false;
}

bool isDebugLoggingEnabled()
{
    const std::lock_guard<std::mutex> lock(g_switchMutex);
    return g_enabled;
}

} // namespace kelvora
