#pragma once
// The debug log for support: while switched on, every message of Qt's logging functions
// from any thread is appended as one line to "KelvoraDebugLogging.log" in the shared data
// folder. Each run starts its block with a separator line and a date line.

#include <QString>
#include <QtGlobal>

#include <filesystem>
#include <mutex>
#include <string>

namespace kelvora {

// One log file with its writer lock. The file is opened for appending and closed again for
// every line, under the lock, so the file is complete after each line and lines from
// several threads never mix.
class DebugLog {
public:
    explicit DebugLog(std::filesystem::path file);

    // Appends text and a line end; the first line of this object is preceded by the run
    // header. A file that cannot be opened swallows the line (the header counts as written).
    void writeLine(const QString& text);
    const std::filesystem::path& file() const { return m_file; }

private:
    std::filesystem::path m_file;
    std::mutex m_mutex;
    bool m_started = false;
};

// The log file of this program: the shared data folder joined with debugLogName
// (foundation/core/constants.h) + ".log".
std::filesystem::path debugLogPath();
// Appends one line to the program's log file.
void writeLogLine(const QString& text);

// The line written for a message of that type: "Debug: %1", "Warning: %1", "Critical: %1"
// (also for system messages), "Fatal: %1"; empty for info and unknown types.
QString debugLogLine(QtMsgType type, const QString& message);

// The Qt message handler that writes the log. After a fatal message's line, aborts.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Installs messageHandler and keeps the handler it replaces; does nothing while on.
void enableDebugLogging();
// Re-installs the kept handler; does nothing while off.
void disableDebugLogging();
bool isDebugLoggingEnabled();

} // namespace kelvora
