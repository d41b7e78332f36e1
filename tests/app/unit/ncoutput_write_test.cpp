// Writing the NC program of the active part through the write controller on a calculated
// project: the preset path of the command line with the postprocessor's extension, the file
// dialog and the program number in their order, the program number stored and the file
// entered in the project's NC file list; and the send-toolpaths road with its refusals and the
// external program.

#include "app/ncoutput/write_nc_control.h"

#include "calc_project_fixture.h"
#include "ncoutput_fixture.h"

#include "app/calc_control.h"
#include "foundation/settings/settings.h"
#include "model/cnc_program_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvora::test {
namespace {

namespace fs = std::filesystem;

// Lets the calculation go on past its warnings (OK where a box offers it), as a user who read
// them would; every box is still recorded.
class GoOnRunner final : public ScriptedMessageRunner {
public:
    MessageBoxAnswer run(QWidget* parent, const MessageBoxRequest& request) override
    {
        if (answers.empty() && (request.buttons & QMessageBox::Ok)) {
            requests.push_back(request);
            return {QMessageBox::Ok, true, false};
        }
        return ScriptedMessageRunner::run(parent, request);
    }
};

class NcWriteTest : public ::testing::Test, public CalcProjectFixture {
protected:
    NcWriteTest()
    {
        drivers.post->setStartEndCommands({"O{PROGNUMBER}"}, {"M30"});
        setNextNumber(7);
    }
    void setExtension(const std::string& extension)
    {
        const PostProcessor& pp = *drivers.post;
        const auto& nl = pp.newLineValues();
        drivers.post->setGeneral(pp.useMaximumOutputFilesize(), pp.maximumOutputFilesize(), extension, int(nl[0]),
                                 int(nl[1]), int(nl[2]), int(nl[3]), pp.decimalCharacter());
    }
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
        return settings.getInt("NCNextProgNumber", 1);
    }
    std::vector<std::string> listedPaths() const
    {
        std::vector<std::string> paths;
        const CNCProgramList& list = project->ncProgramList();
        for (int i = 0; i < list.size(); ++i)
            paths.push_back(list.entry(i)->path);
        return paths;
    }
    std::string path(const std::string& name) const { return (dir.path() + "/" + QString::fromStdString(name)).toStdString(); }

    QTemporaryDir dir;
    GoOnRunner runner;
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
    int number = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        setExtension(c.extension);
        CalcControl calc(project.get(), nullptr);
        AnsweringWriteNcControl control(project.get(), &calc);
        control.setPresetFileName(path(c.preset));
        ASSERT_TRUE(control.writeNcProgram(0, ""));
        control.clearPresetFileName();

        const std::string written = path(c.written);
        const std::string text = readBytes(written);
        EXPECT_EQ(text.rfind(QString("O%1").arg(number, 4, 10, QChar('0')).toStdString(), 0), 0u) << text.substr(0, 40);
        EXPECT_NE(text.find("M30"), std::string::npos);
        EXPECT_EQ(nextNumber(), ++number);
        EXPECT_EQ(listedPaths().back(), written);
        EXPECT_EQ(WriteNcControl::lastNcFile(), written);
        // The preset takes the place of the file dialog; the number is still asked.
        EXPECT_EQ(control.asked, std::vector<std::string>{"program number"});
    }
    EXPECT_EQ(listedPaths().size(), std::size(cases));
    EXPECT_TRUE(op(0, 0)->isToolpathCalculated());
}

TEST_F(NcWriteTest, FileDialogComesBeforeTheProgramNumberAndCancelWritesNothing)
{
    CalcControl calc(project.get(), nullptr);
    AnsweringWriteNcControl control(project.get(), &calc);
    control.saveAnswer = QString::fromStdString(path("asked.nc"));
    control.programNumberAccepted = false;
    EXPECT_FALSE(control.writeNcProgram(0, ""));
    EXPECT_EQ(control.asked, (std::vector<std::string>{
                                 "save Write NC-Program As||NC-Program-files (*.nc);;All Files (*.*)",
                                 "program number"}));
    EXPECT_FALSE(fs::exists(path("asked.nc")));
    EXPECT_TRUE(listedPaths().empty());
    EXPECT_EQ(nextNumber(), 7);

    // A cancelled file dialog stops before anything is calculated.
    AnsweringWriteNcControl cancelled(project.get(), &calc);
    EXPECT_FALSE(cancelled.writeNcProgram(0, ""));
    EXPECT_EQ(cancelled.asked.size(), 1u);
}

TEST_F(NcWriteTest, SendToolpathsRefusesWhatCannotGoAsOneProgram)
{
    struct Case {
        const char* name;
        std::function<void(CalcProjectFixture&)> setUp;
        std::string message;
    };
    const Case cases[] = {
        {"machine with a file size limit",
         [](CalcProjectFixture& f) {
             const PostProcessor& pp = *f.drivers.post;
             const auto& nl = pp.newLineValues();
             f.drivers.post->setGeneral(true, 100000, "nc", int(nl[0]), int(nl[1]), int(nl[2]), int(nl[3]),
                                        pp.decimalCharacter());
         },
         "You have selected a machine that has a maximum (file) size for NC-programs."},
        {"two chains",
         [](CalcProjectFixture& f) {
             f.project->addNewPart(f.drivers.ball);
             f.project->part(2)->updateBoundings(true);
             f.op(0, 0)->setChainedOperation(f.op(1, 0));
             f.op(0, 1)->setChainedOperation(f.op(2, 0));
             f.project->setActivePartIndex(0);
         },
         "You have selected a part that contains multiple chains of operations."},
    };
    prefs.preferences.setNcOutputDevice("COM1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcProjectFixture fixture;
        c.setUp(fixture);
        GoOnRunner caseRunner;
        caseRunner.answer(QMessageBox::Yes); // the chains, when asked
        CalcControl calc(fixture.project.get(), nullptr);
        AnsweringWriteNcControl control(fixture.project.get(), &calc);
        control.sendToolpaths(0, false);
        ASSERT_FALSE(caseRunner.requests.empty());
        EXPECT_EQ(caseRunner.requests.back().text.left(int(c.message.size())).toStdString(), c.message);
        EXPECT_TRUE(control.asked.empty()); // no machine check, no program number
        for (OperationBase* o : fixture.allOperations())
            EXPECT_FALSE(o->isToolpathCalculated()) << o->name();
    }
}

TEST_F(NcWriteTest, SendToolpathsToAnExternalProgramThroughAPrivateTemporaryFile)
{
    FakeProgram fake(dir.path());
    prefs.preferences.setNcOutputDevice("External program");
    prefs.preferences.setNcExternalProgramLocation(fake.program);
    CalcControl calc(project.get(), nullptr);
    AnsweringWriteNcControl control(project.get(), &calc);
    control.sendToolpaths(0, true);

    const std::string log = fake.waitForLog();
    ASSERT_FALSE(log.empty());
    const fs::path sent = log.substr(0, log.find('\n'));
    EXPECT_EQ(log, sent.string() + "\ncount=1\n");
    EXPECT_EQ(sent.filename(), "TempNC.nc");
    EXPECT_EQ(fs::status(sent.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(readBytes(sent).rfind("O0007", 0), 0u);
    // A temporary program is not one of the project's NC files.
    EXPECT_TRUE(listedPaths().empty());
    EXPECT_EQ(control.asked, std::vector<std::string>{"program number"});
    fs::remove_all(sent.parent_path());
}

} // namespace
} // namespace kelvora::test
