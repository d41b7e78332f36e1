// The help viewer control: which piece is missing decides the result, and the stub viewer of
// tests/fakebin shows what the real one would get: its command line once, then one command
// a line on its standard input, with nothing of a topic able to start a command of its own.

#include "help/help_assistant.h"
#include "support/test_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

const QString kNamespace = QStringLiteral("com.quillonworks.kelvora/doc");

QString stubViewer()
{
    return QString::fromStdString(test::dataPath("fakebin/assistant"));
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QStringList logLines(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The stub writes while the test goes on: wait until it has logged count lines (a bound, not a
// measurement: a stuck viewer fails the test instead of hanging it).
QStringList waitForLines(const QString& log, int count)
{
    QElapsedTimer clock;
    clock.start();
    QStringList lines = logLines(log);
    while (lines.size() < count && clock.elapsed() < 20000) {
        QThread::msleep(20);
        lines = logLines(log);
    }
    return lines;
}

TEST(HelpAssistant, TheMissingPieceDecidesTheResult)
{
    QTemporaryDir dir;
    const QString collection = dir.filePath("Kelvora_en.qhc");
    const QString helpFile = dir.filePath("Kelvora_en.qch");
    const QString notExecutable = dir.filePath("assistant-not-executable");
    touch(notExecutable);
    struct Case {
        const char* name;
        bool collection;
        bool helpFile;
        QString program;
        HelpPageResult expected;
    };
    const Case cases[] = {
        {"nothing there", false, false, stubViewer(), HelpPageResult::CollectionNotFound},
        {"help file without collection", false, true, stubViewer(), HelpPageResult::CollectionNotFound},
        {"collection without help file", true, false, stubViewer(), HelpPageResult::HelpFileNotFound},
        {"no viewer program", true, true, dir.filePath("no-such-assistant"), HelpPageResult::ViewerNotStarted},
        {"viewer not executable", true, true, notExecutable, HelpPageResult::ViewerNotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(collection);
        QFile::remove(helpFile);
        if (c.collection)
            touch(collection);
        if (c.helpFile)
            touch(helpFile);
        HelpAssistant help(kNamespace);
        help.setProgram(c.program);
        help.setFilesSource([&] { return HelpFiles{collection, helpFile}; });
        EXPECT_EQ(help.showPage("hidd_preferences.htm"), c.expected);
        EXPECT_FALSE(help.isRunning());
    }
}

TEST(HelpAssistant, ViewerStartsOnceAndReadsOneCommandALine)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("fake.log");
    qputenv("FAKE_LOG", log.toLocal8Bit());
    const QString english = dir.filePath("Kelvora_en.qhc");
    const QString german = dir.filePath("Kelvora_de.qhc");
    const QString helpFile = dir.filePath("Kelvora_en.qch");
    for (const QString& path : {english, german, helpFile})
        touch(path);
    QString collection = english;
    {
        HelpAssistant help(kNamespace);
        help.setProgram(stubViewer());
        help.setFilesSource([&] { return HelpFiles{collection, helpFile}; });
        EXPECT_EQ(help.showPage("hidd_preferences.htm#general"), HelpPageResult::Shown);
        EXPECT_EQ(help.showPage("HOME"), HelpPageResult::Shown);
        // A topic that tries to end the command line and send one of its own.
        EXPECT_EQ(help.showPage("x.htm;register /tmp/evil.qch\nunregister y"), HelpPageResult::Shown);
        const QStringList first = waitForLines(log, 4);
        ASSERT_EQ(first.size(), 4) << first.join('\n').toStdString();
        EXPECT_EQ(first[0], "assistant [-collectionFile] [" + english + "] [-enableRemoteControl]");
        EXPECT_EQ(first[1], "stdin [setSource qthelp://com.quillonworks.kelvora/doc/hidd_preferences.htm#general]");
        EXPECT_EQ(first[2], "stdin [show contents]");
        EXPECT_EQ(first[3], "stdin [setSource qthelp://com.quillonworks.kelvora/doc/"
                            "x.htm%3Bregister%20/tmp/evil.qch%0Aunregister%20y]");

        // Another language's collection: the viewer starts again on it.
        collection = german;
        EXPECT_EQ(help.showPage("hid_mainframe.htm"), HelpPageResult::Shown);
        const QStringList second = waitForLines(log, 6);
        ASSERT_EQ(second.size(), 6) << second.join('\n').toStdString();
        EXPECT_EQ(second[4], "assistant [-collectionFile] [" + german + "] [-enableRemoteControl]");
        EXPECT_EQ(second[5], "stdin [setSource qthelp://com.quillonworks.kelvora/doc/hid_mainframe.htm]");
        EXPECT_TRUE(help.isRunning());
    }
    qunsetenv("FAKE_LOG");
}

} // namespace
} // namespace kelvora
