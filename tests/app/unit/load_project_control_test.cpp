// Opening projects through the load control: the same project as the reader gives, the
// questions about missing data files and a different unit answered on the GUI thread while
// the worker waits, and the report's boxes in their fixed order.

#include "app/load/project_load_control.h"

#include "load_test_support.h"

#include "foundation/preferences/active_preferences.h"
#include "model/settings/context_access.h"
#include "projectfile/project_load_report.h"

#include <QDir>

#include <filesystem>

namespace kelvora::test {
namespace {

class ProjectLoadControlTest : public LoadControlFixture {
protected:
    // The text of a golden project with one line replaced.
    static std::string goldenWith(const std::string& name, const std::string& from, const std::string& to)
    {
        std::string text = goldenBytes(name);
        const std::size_t at = text.find(from);
        // EXPECT is used because ASSERT can only return from a void function. The test therefore
        // goes on after a failure, and the check below keeps replace from throwing on npos.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    }
    // Writes text as name into the folder (the data folder unless given) and opens it through
    // the control.
    bool open(KvProject& project, const std::string& name, const std::string& text, std::string folder = {})
    {
        // The folder decides what lies beside the project. The data folder holds box.stl, so a
        // test that needs no such neighbour has to pass a folder of its own.
        const std::string path = (folder.empty() ? dataFolder() : folder) + "/" + name;
        EXPECT_TRUE(writeFileBytes(path, text));
        ProjectLoadControl control(&project);
        control.setFilePath(path);
        EXPECT_TRUE(control.projectFileExists());
        return control.loadProject();
    }
};

// Each golden is loaded twice, once by the reader with the report's adjustments made by hand and
// once through the control. The two projects are then written out and compared as text.
TEST_F(ProjectLoadControlTest, GoldenProjectsOpenAsTheReaderReadsThem)
{
    // The vector golden's drawing is not in the data folder: its operation's curves, tabs and
    // dogbones cannot be found, and the user is told so after the missing file.
    const std::vector<QString> vectorBoxes = {"Could not find path to CAD file",
                                              "Not all selected curves of the Vector Operations can be found",
                                              "Not all custom tabs of the Vector Operations can be added",
                                              "Not all custom dogbones of the Vector Operations can be added"};
    const struct {
        const char* name;
        std::vector<QString> boxes; // the start of each box the open shows, in order
    } goldens[] = {{"project.kvj", {}}, {"bitmap_project.kvj", {}}, {"vector_project.kvj", vectorBoxes}};
    for (const auto& golden : goldens) {
        const char* name = golden.name;
        SCOPED_TRACE(name);
        const std::string text = goldenBytes(name);
        // This is the same path that open builds from its default folder, so both projects carry
        // one file path.
        const std::string path = dataFolder() + "/opened_" + name;

        KvProject expected(false, machine);
        expected.setFilePath(path);
        // Only the error part of the result has to be zero. Warning flags are masked out, because
        // the vector golden is read without its drawing and is still a valid expectation.
        EXPECT_EQ(read(expected, text) & ProjectLoadResult::kErrorMask, 0);
        // The report always follows a read with these adjustments.
        adjustFeedratesAfterLoad(expected, defaultTemplatePart());
        clearVCarveSelectionsOfNonConicalCutters(expected);
        bareDataNames(expected);

        KvProject opened(false, machine);
        messages.requests.clear();
        // Answers are queued before the open, since loadProject does not return until its boxes
        // have been answered.
        for (std::size_t i = 0; i < golden.boxes.size(); ++i)
            messages.answer(QMessageBox::Ok); // each a warning
        EXPECT_TRUE(open(opened, std::string("opened_") + name, text));
        const std::vector<QString> shown = texts();
        // The sizes must agree before the loop, which uses the index of a shown box to read the
        // expected list.
        ASSERT_EQ(shown.size(), golden.boxes.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_TRUE(shown[i].startsWith(golden.boxes[i])) << shown[i].toStdString();
        EXPECT_EQ(opened.filePath(), path);
        // The expected project had the same call above. Both sides need it before they are
        // written, or the texts would differ in whatever it changes.
        bareDataNames(opened);
        EXPECT_EQ(write(opened), write(expected));
    }
}

TEST_F(ProjectLoadControlTest, MissingDataFileIsBrowsedForOnTheGuiThread)
{
    // The geometry was moved to a folder the reader does not search; the project's own folder
    // holds no file of its name either.
    const std::string moved = makeTempDir("load_moved") + "/moved box.stl";
    std::filesystem::copy_file(toPath(dataFolder() + "/box.stl"), toPath(moved),
                               std::filesystem::copy_options::overwrite_existing);
    // The inner folder is never created by this test, so the path written into the project leads
    // nowhere.
    const std::string gone = makeTempDir("load_gone") + "/gone/box.stl";
    KvProject project(false, machine);
    messages.answer(QMessageBox::Open); // "Browse..."
    // The step for the file dialog has to be in place before the project is opened, because the
    // dialog appears and must be answered while open is still running.
    FileDialogDriver driver;
    driver.then([&](QFileDialog& dialog) { FileDialogDriver::enter(dialog, QString::fromStdString(moved)); });
    // The project goes into a folder of its own. In the default data folder the control would find
    // box.stl beside it and offer that as an alternative, as the next test shows.
    ASSERT_TRUE(open(project, "browse.kvj", goldenWith("project.kvj", "FilePath = box.stl", "FilePath = " + gone),
                     makeTempDir("load_browse_project")));

    ASSERT_GE(messages.requests.size(), 1u);
    const MessageBoxRequest& asked = messages.requests[0];
    EXPECT_EQ(asked.text, "Could not find path to CAD file");
    EXPECT_EQ(asked.informativeText, "File not found:\n" + QDir::toNativeSeparators(QString::fromStdString(gone)));
    // With no alternative found, browsing is the only choice offered; the next test gets two.
    ASSERT_EQ(asked.choices.size(), 1u);
    EXPECT_EQ(asked.choices[0].text, "Browse...");
    EXPECT_EQ(asked.helpTopic, "hidd_cadfile_not_found.htm");
    EXPECT_EQ(driver.dialogsSeen(), 1);
    ASSERT_EQ(project.geometryCollection().count(), 1);
    // The project must keep the path picked in the dialog, not the one read from the file.
    EXPECT_EQ(project.geometryCollection().get(0)->getFilePath(), moved);
    // Closing asks to save the corrected path.
    EXPECT_TRUE(project.isModified());
}

TEST_F(ProjectLoadControlTest, MissingDataFileFoundBesideTheProjectIsOfferedAsAlternative)
{
    // Only the folder is wrong here. The file name is still box.stl, which exists in the data
    // folder where open writes the project, and that match leads to the offer.
    const std::string gone = makeTempDir("load_gone_alternative") + "/old/box.stl";
    KvProject project(false, machine);
    messages.answer(QMessageBox::Yes, false); // "Use alternative", this file only
    ASSERT_TRUE(
        open(project, "alternative.kvj", goldenWith("project.kvj", "FilePath = box.stl", "FilePath = " + gone)));

    // Exactly one box and no file dialog step: taking the alternative settles the question without
    // browsing.
    ASSERT_EQ(messages.requests.size(), 1u);
    const MessageBoxRequest& asked = messages.requests[0];
    const QString alternative = QDir::toNativeSeparators(QString::fromStdString(dataFolder() + "/box.stl"));
    EXPECT_EQ(asked.informativeText, "File not found:\n" + QDir::toNativeSeparators(QString::fromStdString(gone))
                                         + "\n\nFound a file that might be the one you need:\n" + alternative
                                         + "\n\nHow do you want to proceed?");
    ASSERT_EQ(asked.choices.size(), 2u);
    EXPECT_EQ(asked.choices[0].text, "Use alternative");
    EXPECT_EQ(asked.choices[1].explanation, "Browse to a file location");
    EXPECT_EQ(asked.alwaysShowText, "Apply to all files in this project (geometry, vector and bitmap).");
    ASSERT_EQ(project.geometryCollection().count(), 1);
    // The alternative was built with native separators for the box's text, so the stored path is
    // converted too before the two are compared.
    EXPECT_EQ(QDir::toNativeSeparators(QString::fromStdString(project.geometryCollection().get(0)->getFilePath())),
              alternative);
}

TEST_F(ProjectLoadControlTest, MissingOrUnreadableProjectFilesEndWithTheirMessage)
{
    const std::string folder = makeTempDir("load_bad");
    // The content begins with a zero byte, so a string made from the bare pointer would be empty
    // and repeat the last case. Passing the length keeps all 17 bytes; the 1 taken off is the
    // closing zero of the literal.
    constexpr char kGarbage[] = "\x00\xff\xfe not a project";
    ASSERT_TRUE(writeFileBytes(folder + "/garbage.kvj", std::string(kGarbage, sizeof kGarbage - 1)));
    ASSERT_TRUE(writeFileBytes(folder + "/empty.kvj", ""));
    struct Case {
        const char* name;
        std::string path;
        QString text;
    };
    // The box names the file it speaks of first.
    const auto named = [&](const char* file, const char* text) {
        // The three values are filled in by a single arg call, so a percent sign in the folder's
        // name cannot be mistaken for a later placeholder.
        return QString("File '%1/%2':\n%3").arg(QString::fromStdString(folder), file, text);
    };
    // The case without a path expects the bare message, as there is no file to name; the others
    // expect the file on the line before it.
    const std::vector<Case> cases = {
        {"no path", "", "Project file not found."},
        {"deleted after it was chosen", folder + "/deleted.kvj", named("deleted.kvj", "Project file not found.")},
        {"not a project", folder + "/garbage.kvj", named("garbage.kvj", "Project file is corrupt.")},
        {"empty", folder + "/empty.kvj", named("empty.kvj", "Project file is corrupt.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        messages.answer(QMessageBox::Ok);
        KvProject project(false, machine);
        // A path set beforehand shows that a failed load leaves the project's own path alone,
        // although the control was given another one.
        project.setFilePath("/kept/before.kvj");
        ProjectLoadControl control(&project);
        // The control is used directly because the open helper would first write the file and
        // insist that it exists, which the first two cases must avoid.
        control.setFilePath(c.path);
        EXPECT_FALSE(control.loadProject());
        ASSERT_EQ(messages.requests.size(), 1u);
        EXPECT_EQ(messages.requests[0].text, c.text);
        EXPECT_EQ(messages.requests[0].caption, "Kelvora - Project Error");
        EXPECT_EQ(project.filePath(), "/kept/before.kvj");
    }
}

TEST_F(ProjectLoadControlTest, DifferentUnitIsAskedAndChangesOrCancels)
{
    // Only the unit entry differs from the golden, so the question can be traced to it alone.
    const std::string inchProject = goldenWith("project.kvj", "CADFileUnit = 0", "CADFileUnit = 1");
    Preferences& preferences = *activePreferences();
    // The test needs this starting point: with inches already active, the changed file would agree
    // with the preferences and there would be no question to answer.
    ASSERT_FALSE(preferences.isInch());

    KvProject cancelled(false, machine);
    messages.answer(QMessageBox::Cancel);
    // Cancelling makes loadProject return false just as an error does, but without an error box
    // after the question.
    EXPECT_FALSE(open(cancelled, "unit.kvj", inchProject));
    ASSERT_EQ(messages.requests.size(), 1u); // nothing after the question
    const MessageBoxRequest& asked = messages.requests[0];
    EXPECT_EQ(asked.text,
              "This project was saved when there was a different measurement unit set in the 'Options-Preferences'");
    ASSERT_EQ(asked.choices.size(), 3u);
    EXPECT_EQ(asked.choices[0].text, "Change");
    EXPECT_EQ(asked.choices[1].text, "Don't change");
    EXPECT_EQ(asked.choices[2].text, "Cancel");
    EXPECT_FALSE(preferences.isInch());

    messages.requests.clear();
    KvProject changed(false, machine);
    messages.answer(QMessageBox::Yes);
    EXPECT_TRUE(open(changed, "unit.kvj", inchProject));
    // Yes stands for the "Change" button: the program's preferences are switched to the unit of
    // the file.
    EXPECT_TRUE(preferences.isInch());
    // The preferences object is not the test's own, so the unit it had at the start is put back.
    // The checks after the change are EXPECTs, which do not return early, so this line is reached
    // even when they fail.
    preferences.setDistanceUnit(false);
}

TEST_F(ProjectLoadControlTest, ReportShowsOneBoxPerFlagInItsOrderThenTheError)
{
    KvProject project(false, machine);
    // The machine's box takes its name from the project, which has to be set by hand because no
    // file is read in this test.
    project.setMissingMachineName("Gone Router");
    for (int i = 0; i < 6; ++i)
        messages.answer(QMessageBox::Ok); // five warnings, then the error
    ProjectLoadControl control(&project);
    // The 5 is the error number and the other five values are single flag bits, together 0x101165.
    // That makes six boxes. The flags are not listed by size, and the order of the boxes is
    // checked on its own below.
    const int result = 5 | 0x100000 | 0x40 | 0x1000 | 0x20 | 0x100;
    EXPECT_FALSE(control.reportLoadResult(result, "/some/where.kvj"));
    const std::vector<QString> shown = texts();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(shown[0].startsWith("This project file has been created by a newer version of Kelvora."));
    EXPECT_TRUE(shown[1].startsWith("The machine 'Gone Router' in this project was not found."));
    EXPECT_TRUE(shown[2].startsWith("This project file contains an invalid chain"));
    EXPECT_TRUE(shown[3].startsWith("An error occured while reading the toolpath data from disk."));
    EXPECT_EQ(shown[4], "This project needs a machine with a second rotation axis (B-axis), CNC-controlled. Currently "
                        "the machine does not support this. Therefore this functionality will be ignored.");
    // The error comes last, after all warnings, and is the box that names the file.
    EXPECT_EQ(shown[5], "File '/some/where.kvj':\nProject file is corrupt.");
    EXPECT_EQ(messages.requests[0].caption, "Kelvora - Warning");
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(messages.requests[std::size_t(i)].caption, "Kelvora - Project Warning");
    // The replacement follows the machine's box.
    EXPECT_EQ(replacements, std::vector<std::string>({"after 2 boxes: Gone Router"}));

    // A read cancelled at the unit question shows nothing at all.
    messages.requests.clear();
    // Here the result is an error number without flags. No answer is queued, as no box may appear.
    EXPECT_FALSE(control.reportLoadResult(6, "/some/where.kvj"));
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(ProjectLoadControlTest, MissingToolpathFileIsReportedAndTheProjectStaysLoaded)
{
    KvProject project(false, machine);
    messages.answer(QMessageBox::Ok);
    // The project claims to have saved toolpaths, but the test writes none to disk. The load still
    // returns true, because this is a warning and not an error.
    EXPECT_TRUE(open(project, "toolpaths.kvj", goldenWith("project.kvj", "SavedToolpaths = 0", "SavedToolpaths = 1")));
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith("An error occured while reading the toolpath data from disk."));
    EXPECT_EQ(project.numberOfParts(), 1);
}

TEST(ProjectFileFilters, NameTheirFiles)
{
    // Both entries have the same pattern, so only the description tells a save with toolpaths from
    // one without.
    EXPECT_EQ(projectSaveFilters(), "Kelvora Project Files with Toolpaths (*.kvj);;Kelvora Project Files (*.kvj)");
    EXPECT_EQ(ncProgramFileFilter("tap"), "NC-Program-files (*.tap);;All Files (*.*)");
}

} // namespace
} // namespace kelvora::test
