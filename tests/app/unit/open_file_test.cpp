// Opening a file named in a project through the desktop: a program, script or launcher file
// is opened only after the user agreed, since the desktop would run it; an NC program opens at
// once even when its file system marks it executable.

#include "app/commands/output_commands.h"
#include "app/kv_main_window.h"
#include "app/main_control.h"
#include "main_window_fixture.h"
#include "ui/toolkit/scripted_message_runner.h"
#include "url_recorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace kelvora {
namespace {

class OpenFileTest : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base only returns from the base's own function, so it has to be
        // asked for here before a window is built on a context that is not ready.
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        window = std::make_unique<KvMainWindow>();
        // From here on file URLs go to the recorder's "open" slot instead of the desktop, so the
        // test starts no real program.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // Undone in the opposite order of SetUp. The handler must be unset while the recorder
        // still exists, and the window goes before the base's context.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        window.reset();
        AppContextFixture::TearDown();
    }
    QString makeFile(const char* name, const QByteArray& content, bool executable)
    {
        const QString path = dir.path() + "/" + name;
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }

    test::ScriptedMessageRunner messages;
    test::UrlRecorder recorder;
    QTemporaryDir dir;
    std::unique_ptr<KvMainWindow> window;
};

TEST_F(OpenFileTest, ProgramsAndLaunchersAreOpenedOnlyAfterAsking)
{
    // The executable flag alone does not decide: "part.nc" has it and is not asked about, while
    // "start.desktop" lacks it and is.
    const struct {
        const char* name;
        QByteArray content;
        bool executable;
        bool asked;
        QMessageBox::StandardButton answer;
        bool opened;
    } cases[] = {
        {"part.nc", "G21\nG90\nG0 X0 Y0\nM30\n", true, false, QMessageBox::NoButton, true},
        {"run.sh", "#!/bin/sh\necho hi\n", true, true, QMessageBox::No, false},
        {"start.desktop", "[Desktop Entry]\nType=Application\nExec=true\n", false, true, QMessageBox::No, false},
        {"tool",
         QByteArray("\x7f"
                    "ELF\x02\x01\x01",
                    7)
             + QByteArray(64, '\0'),
         true, true, QMessageBox::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        recorder.opened.clear();
        // An answer is entered only where a question is due.
        if (c.asked)
            messages.answer(c.answer);
        const QString path = makeFile(c.name, c.content, c.executable);
        window->mainControl().output().openFile(path.toStdString());
        ASSERT_EQ(messages.requests.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(messages.requests[0].text, OutputCommands::runnableFileQuestion(path));
        }
        // The whole list is compared, so an agreed file must be opened exactly once, and a refused
        // one not at all.
        EXPECT_EQ(recorder.opened, c.opened ? QStringList{path} : QStringList{});
    }
}

} // namespace
} // namespace kelvora
