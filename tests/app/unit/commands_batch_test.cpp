// The names of the batch output's programs, one per part, and the messages of the command-line
// files; the batch output's call without a window, for inputs it cannot read.

#include "app/batch_output.h"
#include "app/commands/data_file_commands.h"
#include "app/kv_app.h"
#include "app/main_control.h"
#include "support/test_env.h"
#include "ui/toolkit/scripted_message_runner.h"

#include <QFile>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(BatchOutputPath, SecondAndLaterPartsAreNumbered)
{
    struct Case {
        const char* output;
        int part;
        const char* expected;
    };
    const Case cases[] = {
        {"/out/prog.nc", 0, "/out/prog.nc"},
        {"/out/prog.nc", 1, "/out/prog#02.nc"},
        {"/out/prog.nc", 2, "/out/prog#03.nc"},
        {"/out/prog.tap.nc", 9, "/out/prog.tap#10.nc"},
        // Without an extension the number is appended (the postprocessor's extension follows).
        {"/out/prog", 1, "/out/prog02"},
        // A dot in a folder name is no extension: the program stays in its folder.
        {"/out/v1.2/prog", 1, "/out/v1.2/prog02"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainControl::batchOutputPath(QString::fromUtf8(c.output), c.part), QString::fromUtf8(c.expected))
            << c.output << " part " << c.part;
}

TEST(CommandLineMessages, NameTheFileAndTheKindsTaken)
{
    EXPECT_EQ(MainControl::commandLineFileMissingMessage("/data/a b.stl"),
              "The file '/data/a b.stl', specified as command line parameter, does not exist. Use an absolute "
              "path when naming the file.");
    EXPECT_TRUE(MainControl::commandLineFileUnknownMessage().contains(
        "\nKVJ, KVW, KVS, STL, DXF, WRL, AI, EPS, SVG, BMP, GIF, JPG, PNG, TIFF, WEBP (all to be used as input).\n"));
    EXPECT_EQ(DataFileCommands::loadErrorMessage('G', 1001, ""), "Unable to load file.\n(code G1)");
    EXPECT_EQ(DataFileCommands::loadErrorMessage('V', 1002, "/data/a b.svg"),
              "File '/data/a b.svg':\nUnable to load file.\n(code V2)");
}

// Nothing to read: no program, a failure status, and the message both kept in the outcome and
// given to the runner installed before the call, which is installed again afterwards.
TEST(BatchOutputCall, InputItCannotReadEndsWithItsMessage)
{
    const QString folder = QString::fromStdString(test::makeTempDir("batch_output_call"));
    const QString notes = folder + "/notes.txt";
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no design here\n");
    }
    struct Case {
        const char* name;
        QString input;
        InputFileKind kind;
        QString message;
    };
    const Case cases[] = {
        {"missing", folder + "/gone.stl", InputFileKind::Geometry,
         MainControl::commandLineFileMissingMessage(folder + "/gone.stl")},
        {"unknown kind", notes, InputFileKind::Unknown, MainControl::commandLineFileUnknownMessage()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedMessageRunner runner;
        runner.answer(QMessageBox::Ok);
        const QString output = folder + "/out.nc";
        const BatchOutputOutcome outcome = runBatchOutput({c.input, output, c.kind});
        EXPECT_EQ(outcome.result, BatchOutputResult::NotLoaded);
        EXPECT_NE(batchExitStatus(outcome.result), 0);
        ASSERT_EQ(outcome.messages.size(), 1u);
        EXPECT_EQ(outcome.messages[0].text, c.message);
        ASSERT_EQ(runner.requests.size(), 1u);
        EXPECT_EQ(runner.requests[0].text, c.message);
        EXPECT_EQ(&Messenger::runner(), &runner);
        EXPECT_FALSE(QFile::exists(output));
    }
    EXPECT_EQ(batchExitStatus(BatchOutputResult::Written), 0);
    EXPECT_NE(batchExitStatus(BatchOutputResult::PartNotWritten), 0);
}

} // namespace
} // namespace kelvora
