/*
 * Tests the log file from two sides: DebugLog objects that write straight to a temporary file, and
 * Qt's message handler feeding the program's own log. The file is read back through one helper,
 * and the tests expect a header of two lines followed by one line per message. Two tests write
 * from eight threads and count the lines, so lost or torn lines show up. The handler test changes
 * state of the whole process, so it puts the earlier handler back.
 */
#include "foundation/core/debug_log.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <set>
#include <thread>
#include <vector>

namespace kelvora {
namespace {

QStringList logLines(const std::filesystem::path& file)
{
    QFile in(QString::fromStdString(file.string()));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    EXPECT_TRUE(text.endsWith(u'\n'));
    // The closing newline goes before the split; otherwise "a\nb\n" would give a third, empty line
    // and the line counts below would be one too high.
    text.chop(1);
    return text.split(u'\n');
}

TEST(DebugLogTest, EachRunOpensABlockAndAppendsBelowEarlierRuns)
{
    const std::filesystem::path file = test::makeTempDir("debuglog_runs") + "/run.log";
    for (int run = 0; run < 2; ++run) {
        // The object is destroyed at the end of each pass, so the second pass opens an existing
        // file.
        DebugLog log(file);
        log.writeLine(QStringLiteral("first"));
        log.writeLine(QStringLiteral("second"));
    }
    const QStringList lines = logLines(file);
    // Two runs with two header lines and two messages each make 8 lines, so the blocks start at 0
    // and 4.
    ASSERT_EQ(lines.size(), 8);
    for (int block : {0, 4}) {
        EXPECT_EQ(lines[block], QStringLiteral("========================="));
        EXPECT_TRUE(lines[block + 1].startsWith(u'[') && lines[block + 1].endsWith(QStringLiteral("] ")))
            << lines[block + 1].toStdString();
        EXPECT_EQ(lines[block + 2], QStringLiteral("first"));
        EXPECT_EQ(lines[block + 3], QStringLiteral("second"));
    }
}

TEST(DebugLogTest, LinePerMessageType)
{
    // The text holds place markers as QString::arg uses them; they must come through unchanged.
    // QtSystemMsg is the same value as QtCriticalMsg in Qt, hence the shared prefix, and an info
    // message gives an empty line.
    const QString marker = QStringLiteral("value %1 of %2");
    struct Case {
        QtMsgType type;
        QString line;
    };
    const Case cases[] = {
        {QtDebugMsg, QStringLiteral("Debug: value %1 of %2")},
        {QtWarningMsg, QStringLiteral("Warning: value %1 of %2")},
        {QtCriticalMsg, QStringLiteral("Critical: value %1 of %2")},
        {QtSystemMsg, QStringLiteral("Critical: value %1 of %2")},
        {QtFatalMsg, QStringLiteral("Fatal: value %1 of %2")},
        {QtInfoMsg, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(debugLogLine(c.type, marker), c.line) << int(c.type);
}

TEST(DebugLogTest, EightThreadsWritingAtOnceLeaveOnlyWholeLines)
{
    const std::filesystem::path file = test::makeTempDir("debuglog_threads") + "/threads.log";
    DebugLog log(file);
    constexpr int threads = 8;
    constexpr int messages = 500;
    const QString padding(200, u'x');
    std::vector<std::thread> workers;
    // t is captured by value because the loop goes on changing it while the threads run.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < messages; ++i)
                log.writeLine(QStringLiteral("T%1 M%2 %3 end").arg(t).arg(i).arg(padding));
        });
    for (std::thread& worker : workers)
        worker.join();

    const QStringList lines = logLines(file);
    ASSERT_EQ(lines.size(), 2 + threads * messages);
    EXPECT_EQ(lines[0], QStringLiteral("========================="));
    std::set<QString> seen;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split(u' ');
        ASSERT_EQ(parts.size(), 4) << lines[i].toStdString();
        EXPECT_EQ(parts[2], padding);
        EXPECT_EQ(parts[3], QStringLiteral("end"));
        // The first two words, such as "T3" and "M17", identify a message. insert reports false
        // for a repeat, so a line written twice fails here.
        EXPECT_TRUE(seen.insert(parts[0] + parts[1]).second) << lines[i].toStdString();
    }
    EXPECT_EQ(seen.size(), std::size_t(threads * messages));
}

// Drops the message. The test uses it for its address, to recognise which handler is installed.
void recordingHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

TEST(DebugLogTest, QtMessagesFromThreadsReachTheProgramLogWhileSwitchedOn)
{
    QDir().mkpath(QString::fromStdString(debugLogPath().parent_path().string()));
    // The log appends to an existing file, so old lines would spoil the count of 2 + 8 * 50 = 402
    // below.
    QFile::remove(QString::fromStdString(debugLogPath().string()));
    const QtMessageHandler before = qInstallMessageHandler(recordingHandler);
    enableDebugLogging();
    enableDebugLogging();
    EXPECT_TRUE(isDebugLoggingEnabled());
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                qWarning("thread %d message %d", t, i);
        });
    for (std::thread& worker : workers)
        worker.join();
    disableDebugLogging();
    EXPECT_FALSE(isDebugLoggingEnabled());
    // Switching on twice and off once gives back the handler from before.
    EXPECT_EQ(qInstallMessageHandler(before), recordingHandler);
    // The line count below also shows that this message did not reach the log.
    qWarning("not logged");

    const QStringList lines = logLines(debugLogPath());
    ASSERT_EQ(lines.size(), 2 + 8 * 50);
    for (int i = 2; i < lines.size(); ++i)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Warning: thread \\d message \\d+$")).match(lines[i]).hasMatch())
            << lines[i].toStdString();
}

} // namespace
} // namespace kelvora
