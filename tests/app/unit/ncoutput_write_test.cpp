// Writing the NC program of the active part through the write controller on a calculated
// project: the preset path of the command line with the postprocessor's extension, the file
// dialog and the program number in their order, the program number stored and the file
// entered in the project's NC file list; and the send-toolpaths road with its refusals and the
// external program.

#include "app/ncoutput/write_nc_control.h"

#include "calc_project_fixture.h"
#include "ncoutput_fixture.h"

#include "app/calc_control.h"
#include "app/scenario/expected_messages.h"
#include "foundation/settings/settings.h"
#include "model/project/cnc_program_list.h"

#include "nc/devices/pty_pair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

// The project comes from CalcProjectFixture as a base, so drivers and project exist before the
// constructor body uses them. The refusal test also creates that fixture on its own, one for each
// case.
class NcWriteTest : public ::testing::Test, public CalcProjectFixture {
protected:
    NcWriteTest()
    {
        // The number goes at the very start of the program, so with 7 as the next number and four
        // digits the text begins with "O0007". The tests rely on this position when they check or
        // replace the first five characters.
        drivers.post->setStartEndCommands({"O{PROGNUMBER}"}, {"M30"});
        setNextNumber(7);
    }
    // setGeneral takes all its values at once, so the ones not meant to change are read from the
    // postprocessor and handed back; leaving one out would change more than the extension.
    void setExtension(const std::string& extension)
    {
        const PostProcessor& pp = *drivers.post;
        const auto& nl = pp.newLineValues();
        drivers.post->setGeneral(pp.useMaximumOutputFilesize(), pp.maximumOutputFilesize(), extension, int(nl[0]),
                                 int(nl[1]), int(nl[2]), int(nl[3]), pp.decimalCharacter());
    }
    // The number and its digit count are stored together, because the expected program text
    // depends on both: 7 with 4 digits gives "0007".
    static void setNextNumber(int n)
    {
        Settings settings;
        settings.beginGroup("Settings");
        settings.setInt("NCNextProgNumber", n);
        settings.setInt("NCProgNrNumDigits", 4);
    }
    static int nextNumber()
    {
        Settings settings;
        settings.beginGroup("Settings");
        // The fallback 1 differs from the 7 each test starts with, so a lost entry cannot pass for
        // an unchanged number.
        return settings.getInt("NCNextProgNumber", 1);
    }
    // Keeps the order of the project's list, so back() is the entry added last.
    std::vector<std::string> listedPaths() const
    {
        std::vector<std::string> paths;
        const CNCProgramList& list = project->ncProgramList();
        for (int i = 0; i < list.size(); ++i)
            paths.push_back(list.entry(i)->path);
        return paths;
    }
    std::string path(const std::string& name) const
    {
        return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
    }

    // The fixture's ball-nose cutter may reach below the block: the part's warning before each
    // calculation, which the user reads and lets go on.
    static void expectBallNoseWarning(ExpectedMessages& to)
    {
        to.expect(QStringLiteral("You are using a ball nose cutter."), QMessageBox::Ok);
    }

    QTemporaryDir dir;
    ExpectedMessages messages;
    ScopedPreferences prefs;
};

TEST_F(NcWriteTest, PresetPathWritesTheProgramWithItsNumberAndListsTheFile)
{
    struct Case {
        const char* preset;
        const char* extension;
        const char* written; // the file that must appear
    };
    const Case cases[] = {
        {"part", "nc", "part.nc"},
        {"dotted.", "nc", "dotted.nc"},
        {"own.tap", "nc", "own.tap"},
        // No extension at all rather than a literal "*".
        {"bare", "", "bare"},
    };
    // The number runs on through the cases, as the settings and the project are shared: the four
    // programs get 7, 8, 9 and 10, and 11 is stored at the end.
    int number = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        setExtension(c.extension);
        // Both controllers are new for each case; what carries over is the project with its file
        // list, and the stored number.
        CalcControl calc(project.get(), nullptr);
        AnsweringWriteNcControl control(project.get(), &calc);
        control.setPresetFileName(path(c.preset));
        expectBallNoseWarning(messages);
        // An ASSERT, because the checks below read the file this call has to write.
        ASSERT_TRUE(control.writeNcProgram(0, ""));
        control.clearPresetFileName();

        const std::string written = path(c.written);
        const std::string text = readBytes(written);
        // rfind with position 0 can match only at the start, so this is a prefix test. For number
        // 7 the prefix is "O0007"; the first 40 characters are shown on failure.
        EXPECT_EQ(text.rfind(QString("O%1").arg(number, 4, 10, QChar('0')).toStdString(), 0), 0u) << text.substr(0, 40);
        EXPECT_NE(text.find("M30"), std::string::npos);
        // The increment serves twice: it gives the value expected in the settings after this
        // program, and the number of the next case.
        EXPECT_EQ(nextNumber(), ++number);
        EXPECT_EQ(listedPaths().back(), written);
        EXPECT_EQ(WriteNcControl::lastNcFile(), written);
        // The preset takes the place of the file dialog; the number is still asked.
        EXPECT_EQ(control.asked, std::vector<std::string>{"program number"});
    }
    // One entry per case: the four written names differ, so none replaces another.
    EXPECT_EQ(listedPaths().size(), std::size(cases));
    EXPECT_TRUE(op(0, 0)->isToolpathCalculated());
}

TEST_F(NcWriteTest, FileDialogComesBeforeTheProgramNumberAndCancelWritesNothing)
{
    CalcControl calc(project.get(), nullptr);
    AnsweringWriteNcControl control(project.get(), &calc);
    // The file dialog is answered and the number dialog refused, so the run gets past the first
    // question and stops at the second.
    control.saveAnswer = QString::fromStdString(path("asked.nc"));
    control.programNumberAccepted = false;
    expectBallNoseWarning(messages);
    EXPECT_FALSE(control.writeNcProgram(0, ""));
    // The empty place between the two bars is the default name: the dialog gets none here.
    EXPECT_EQ(control.asked,
              (std::vector<std::string>{"save Write NC-Program As||NC-Program-files (*.nc);;All Files (*.*)",
                                        "program number"}));
    EXPECT_FALSE(fs::exists(path("asked.nc")));
    EXPECT_TRUE(listedPaths().empty());
    // A refused dialog must not use up the number: it is still 7 for the next program.
    EXPECT_EQ(nextNumber(), 7);

    // A cancelled file dialog stops before anything is calculated.
    AnsweringWriteNcControl cancelled(project.get(), &calc);
    // saveAnswer was left empty, which is what a cancelled dialog returns. One entry in asked
    // means that the program number question did not follow.
    EXPECT_FALSE(cancelled.writeNcProgram(0, ""));
    EXPECT_EQ(cancelled.asked.size(), 1u);
}

TEST_F(NcWriteTest, SendToolpathsRefusesWhatCannotGoAsOneProgram)
{
    // The machine of the fixture cannot change tools: each cutter needs a program of its own.
    struct Case {
        const char* name;
        std::function<void(CalcProjectFixture&)> setUp;
        bool chained;    // the chain question comes and is answered Yes
        bool calculates; // the refusal comes after the calculation
        std::string message;
    };
    // The setups change only what leads to the refusal. In the last one the active part's second
    // operation gets the flat cutter without any chain, which is refused only after the
    // calculation; the other three stop before it.
    const Case cases[] = {
        {"machine with a file size limit",
         [](CalcProjectFixture& f) {
             const PostProcessor& pp = *f.drivers.post;
             const auto& nl = pp.newLineValues();
             f.drivers.post->setGeneral(true, 100000, "nc", int(nl[0]), int(nl[1]), int(nl[2]), int(nl[3]),
                                        pp.decimalCharacter());
         },
         false, false, "You have selected a machine that has a maximum (file) size for NC-programs."},
        {"two chains",
         [](CalcProjectFixture& f) {
             // The new part is part 2. Operation 0 of part 0 is chained to part 1 and operation 1
             // to part 2, which gives two separate chains starting in the same part. Part 0 is
             // made active again so that the send concerns the part where they start.
             f.project->addNewPart(f.drivers.ball);
             f.project->part(2)->updateBoundings(true);
             f.op(0, 0)->setChainedOperation(f.op(1, 0));
             f.op(0, 1)->setChainedOperation(f.op(2, 0));
             f.project->setActivePartIndex(0);
         },
         true, false, "You have selected a part that contains multiple chains of operations."},
        {"chain with two cutters",
         [](CalcProjectFixture& f) {
             // The chain joins an operation that now has the flat cutter with one that keeps its
             // own, so one program would need a tool change.
             f.op(1, 0)->setCutter(f.drivers.flat, false);
             f.op(0, 0)->setChainedOperation(f.op(1, 0));
         },
         true, false, "You have selected a chain that contains operations with different cutters."},
        {"part showing two cutters", [](CalcProjectFixture& f) { f.op(0, 1)->setCutter(f.drivers.flat, false); }, false,
         true, "You have selected a part that contains operations with different cutters."},
    };
    prefs.preferences.setNcOutputDevice("COM1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each setup alters chains, cutters or the postprocessor, so a fresh project keeps one
        // case from causing the refusal of the next. The test's own project is not used here.
        CalcProjectFixture fixture;
        c.setUp(fixture);
        ExpectedMessages caseMessages;
        // The messages are entered in the order they appear: the chain question, the cutter
        // warning, then the refusal.
        if (c.chained)
            caseMessages.expect(QStringLiteral("This concerns the following chain(s)"), QMessageBox::Yes);
        if (c.calculates)
            expectBallNoseWarning(caseMessages);
        caseMessages.expect(QString::fromStdString(c.message), QMessageBox::Ok);
        CalcControl calc(fixture.project.get(), nullptr);
        AnsweringWriteNcControl control(fixture.project.get(), &calc);
        control.sendToolpaths(0, false);
        ASSERT_FALSE(caseMessages.requests.empty());
        EXPECT_EQ(caseMessages.requests.back().caption, Messenger::makeCaption("NC-Program Error"));
        EXPECT_TRUE(control.asked.empty()); // no machine check, no program number
        // Only the case refused after the calculation leaves a toolpath in the active part; the
        // other part stays uncalculated in all of them.
        EXPECT_EQ(fixture.op(0, 0)->isToolpathCalculated(), c.calculates);
        EXPECT_FALSE(fixture.op(1, 0)->isToolpathCalculated());
    }
}

TEST_F(NcWriteTest, SendToolpathsToAPortGivesTheSameProgramAsTheFile)
{
    CalcControl calc(project.get(), nullptr);
    AnsweringWriteNcControl writer(project.get(), &calc);
    writer.setPresetFileName(path("part"));
    expectBallNoseWarning(messages);
    ASSERT_TRUE(writer.writeNcProgram(0, ""));
    std::string expected = readBytes(path("part.nc"));
    // Makes sure that the five characters replaced below are the program number. The file used 7,
    // so the send that follows gets 8, and everything after the number must be the same.
    ASSERT_EQ(expected.rfind("O0007", 0), 0u);
    expected.replace(0, 5, "O0008");

    PtyPair pty;
    {
        Settings ports;
        ports.beginGroup("Settings/Ports");
        ports.setString("COM1", pty.slave());
    }
    prefs.preferences.setNcOutputDevice("COM1");
    std::string received;
    // Reading starts before the send, so that a full terminal buffer cannot block it.
    std::thread machine([&] { received = pty.readAll(expected.size()); });
    AnsweringWriteNcControl sender(project.get(), &calc);
    sender.sendToolpaths(0, true);
    machine.join();
    EXPECT_TRUE(received == expected) << received.substr(0, 60);
    // The number is asked first because it goes into the program; the machine check comes before
    // the port is used.
    EXPECT_EQ(sender.asked, (std::vector<std::string>{"program number", "machine"}));
    EXPECT_EQ(listedPaths().size(), 1u); // only the file
    // The file took 7 and the send took 8, so both roads draw on the same counter.
    EXPECT_EQ(nextNumber(), 9);
}

TEST_F(NcWriteTest, SendToolpathsToAnExternalProgramThroughAPrivateTemporaryFile)
{
    FakeProgram fake(dir.path());
    prefs.preferences.setNcOutputDevice("External program");
    prefs.preferences.setNcExternalProgramLocation(fake.program);
    CalcControl calc(project.get(), nullptr);
    AnsweringWriteNcControl control(project.get(), &calc);
    expectBallNoseWarning(messages);
    control.sendToolpaths(0, true);

    // The program runs as a process of its own, so its log may appear after sendToolpaths has
    // returned.
    const std::string log = fake.waitForLog();
    ASSERT_FALSE(log.empty());
    // The first line of the log is the first argument. The comparison below rebuilds the whole log
    // from it, so a second argument or a different count would fail.
    const fs::path sent = log.substr(0, log.find('\n'));
    EXPECT_EQ(log, sent.string() + "\ncount=1\n");
    EXPECT_EQ(sent.filename(), "TempNC.nc");
    // Masked to all permission bits, the folder must have exactly read, write and enter for its
    // owner, 0700 in octal.
    EXPECT_EQ(fs::status(sent.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    // The file must still exist after the program ended, since it is read only now.
    EXPECT_EQ(readBytes(sent).rfind("O0007", 0), 0u);
    // A temporary program is not one of the project's NC files.
    EXPECT_TRUE(listedPaths().empty());
    EXPECT_EQ(control.asked, std::vector<std::string>{"program number"});
    // The folder is still there after the send, so the test removes it together with the program
    // in it.
    fs::remove_all(sent.parent_path());
}

} // namespace
} // namespace kelvora::test
