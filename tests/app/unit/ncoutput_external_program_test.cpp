// Handing an NC program to an external program: the file lies in a new folder only this user
// may enter, and the program gets exactly one argument, the file's path, without a shell that
// could read the path as commands.

#include "app/ncoutput/external_nc_program.h"

#include "ncoutput_fixture.h"

#include "nc/nc_write_result.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

TEST(ExternalNcProgram, PrivateFileInANewFolderOfItsOwn)
{
    for (const std::string extension : {"nc", ""}) {
        SCOPED_TRACE(extension);
        const fs::path first = createPrivateNcFile(extension);
        const fs::path second = createPrivateNcFile(extension);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        // An empty extension means a name without one, not "TempNC.*".
        EXPECT_EQ(first.filename(), extension.empty() ? "TempNC" : "TempNC." + extension);
        EXPECT_NE(first.parent_path(), second.parent_path());
        struct stat folder {};
        ASSERT_EQ(::lstat(first.parent_path().c_str(), &folder), 0);
        EXPECT_TRUE(S_ISDIR(folder.st_mode));
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
        struct stat file {};
        ASSERT_EQ(::lstat(first.c_str(), &file), 0);
        EXPECT_TRUE(S_ISREG(file.st_mode));
        EXPECT_EQ(file.st_size, 0);
        EXPECT_EQ(file.st_mode & 077, 0u);
        for (const fs::path& p : {first, second})
            fs::remove_all(p.parent_path());
    }
}

TEST(ExternalNcProgram, ProgramGetsThePathAsItsOnlyArgument)
{
    QTemporaryDir dir;
    FakeProgram fake(dir.path());
    // Blanks, quotes and shell syntax stay part of the one argument.
    const std::string nc = (dir.path() + "/part one; touch PWNED $(id) 'x'.nc").toStdString();
    writeBytes(nc, "G0 X0\n");
    ScopedPreferences prefs;
    prefs.preferences.setNcOutputDevice("External program");
    prefs.preferences.setNcExternalProgramLocation(fake.program);
    ScriptedMessageRunner runner;
    AnsweringWriteNcControl control(nullptr, nullptr);

    EXPECT_EQ(control.sendFile(nc), NcWriteResult::Written);
    EXPECT_EQ(fake.waitForLog(), nc + "\ncount=1\n");
    EXPECT_FALSE(fs::exists(dir.path().toStdString() + "/PWNED"));
    EXPECT_TRUE(control.asked.empty()); // no machine check for a program
    EXPECT_TRUE(runner.requests.empty());
    EXPECT_EQ(WriteNcControl::lastNcFile(), nc);
}

TEST(ExternalNcProgram, ProgramThatCannotStartIsReported)
{
    QTemporaryDir dir;
    ScopedPreferences prefs;
    prefs.preferences.setNcOutputDevice("External program");
    prefs.preferences.setNcExternalProgramLocation((dir.path() + "/no such program").toStdString());
    ScriptedMessageRunner runner;
    runner.answer(QMessageBox::Ok);
    AnsweringWriteNcControl control(nullptr, nullptr);
    control.sendFile((dir.path() + "/p.nc").toStdString());
    ASSERT_EQ(runner.requests.size(), 1u);
    EXPECT_EQ(runner.requests[0].text, "Could not start external program!");
    EXPECT_EQ(runner.requests[0].icon, QMessageBox::Critical);
}

} // namespace
} // namespace kelvora::test
