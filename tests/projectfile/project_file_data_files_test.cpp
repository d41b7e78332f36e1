// Data files named by a project: found where the project says, looked for in the folders of
// the data-folder history when they moved, and asked about through a scripted load control.

#include "project_file_fixture.h"
#include "scripted_load_control.h"

#include "foundation/preferences/preferences.h"
#include "foundation/text/path_utils.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "model/part/part.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvora {
namespace {

using test::ScriptedLoadControl;

// readElsewhere() reads a project as if it lay in the new folder elsewhere, while box.stl and
// relief.png lie in dataFolder(). The paths from movedProject() lead to a folder that is gone, so
// those two files can turn up only through the data-folder history or a browse answer.
class DataFilesTest : public test::ProjectFileFixture {
protected:
    void SetUp() override
    {
        // The base call has to come first: it creates the context whose preferences the next line
        // uses.
        ProjectFileFixture::SetUp();
        context->preferences().dataFolderHistory().add(dataFolder());
        elsewhere = test::makeTempDir("moved_project");
    }

    // A project file in another folder naming box.stl and relief.png in a folder that is gone.
    std::string movedProject(const std::string& goneFolder = "/gone/away") const
    {
        // The geometry needs its count key, while the bitmap is found by its section name alone.
        // The closing operation with its cutter is what lets the part be read.
        return "[Kelvora Project]\r\nVersion = 8.1\r\nMachine = Scenario Router\r\nNumberOfGeometryFiles = 1\r\n"
               "[Kelvora Project GeometryFile0]\r\nFilePath = "
               + goneFolder
               + "/box.stl\r\n"
                 "[Kelvora Project BitmapFile0]\r\nFilePath = "
               + goneFolder
               + "/relief.png\r\n"
                 "[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\n";
    }

    // Reads text as the project file elsewhere/project.kvj; returns the load result.
    int readElsewhere(KvProject& project, const std::string& text, IProjectLoadControl* control)
    {
        // Set before the read, because the reader completes bare file names with the project's
        // folder. No project.kvj is created there; the text goes straight into the store.
        project.setFilePath(elsewhere + "/project.kvj");
        IniSettings store{File()};
        store.parseText(text);
        ProjectFileReader reader(project, store, control);
        const int result = reader.read(progress);
        // Kept in a member because the reader is gone when this call returns, and the tests check
        // the flag afterwards.
        pathsChanged = reader.dataFilePathsChanged();
        return result;
    }

    std::string geometryPath(const KvProject& project) const
    {
        // Without exactly one geometry the result is an empty string, so a comparison with an
        // expected path fails instead of reaching for an entry that is not there.
        return project.geometryCollection().count() == 1 ? project.geometryCollection().get(0)->getFilePath() : "";
    }
    std::string bitmapPath(const KvProject& project) const
    {
        return project.bitmapData() ? project.bitmapData()->fileName() : "";
    }
    // Joined as a filesystem path, not by adding "/", since the tests compare the result byte for
    // byte with the paths the reader stores and the control logs.
    std::string inDataFolder(const std::string& name) const { return toUtf8String(toPath(dataFolder()) / name); }

    std::string elsewhere;
    // Overwritten by each readElsewhere(), so it speaks for the latest read only.
    bool pathsChanged = false;
};

TEST_F(DataFilesTest, MovedFilesAreFoundInTheHistoryAndTheAnswerAppliesToAll)
{
    ScriptedLoadControl control;
    // One answer is scripted for two missing files. The single logged question shows that
    // relief.png was then taken from the history without asking again.
    control.notFoundAnswers = {CadFileNotFoundResult::UseAlternative};
    KvProject project(false, nullptr);
    EXPECT_EQ(readElsewhere(project, movedProject(), &control), 0);
    EXPECT_EQ(control.asked, (std::vector<std::string>{"not found /gone/away/box.stl alternative "
                                                       + inDataFolder("box.stl") + " [all]"}));
    EXPECT_EQ(geometryPath(project), inDataFolder("box.stl"));
    EXPECT_EQ(bitmapPath(project), inDataFolder("relief.png"));
    EXPECT_TRUE(pathsChanged);
}

TEST_F(DataFilesTest, EachMissingFileIsAskedAboutUnlessTheUserAppliesToAll)
{
    // One scripted dialogue and its outcome: the first three lists feed the control, asked is the
    // exact log expected in order, and the flags tell whether the geometry and the bitmap were
    // loaded and whether the reader reports changed paths.
    struct Case {
        const char* name;
        std::deque<CadFileNotFoundResult> answers;
        std::deque<bool> applyToAll;
        std::deque<std::string> browsed;
        std::vector<std::string> asked;
        bool geometry, bitmap, changed;
    };
    const std::string box = "not found /gone/away/box.stl";
    const std::string relief = "not found /gone/away/relief.png";
    // The history holds the data folder, so the first question about a missing file already offers
    // the copy found there.
    const std::string boxFound = box + " alternative " + inDataFolder("box.stl");
    const std::string reliefFound = relief + " alternative " + inDataFolder("relief.png");
    // The suffix is [all] while a second missing file is still to come and [one] for the last. The
    // false in the first two rows keeps the first answer from serving both files. In "browsed" the
    // user picks box.stl by hand, and relief.png is then found beside it with no second question.
    // In "browse cancelled" the empty browse list ends the dialogue with an error; the geometry is
    // left out, relief.png is still asked about, and the paths count as changed, unlike after two
    // plain cancels.
    const Case cases[] = {
        {"one at a time",
         {CadFileNotFoundResult::UseAlternative, CadFileNotFoundResult::UseAlternative},
         {false},
         {},
         {boxFound + " [all]", reliefFound + " [one]"},
         true,
         true,
         true},
        {"cancelled",
         {CadFileNotFoundResult::Cancel, CadFileNotFoundResult::Cancel},
         {false},
         {},
         {boxFound + " [all]", reliefFound + " [one]"},
         false,
         false,
         false},
        // The browsed file's folder is searched first from then on.
        {"browsed",
         {CadFileNotFoundResult::Browse},
         {},
         {inDataFolder("box.stl")},
         {boxFound + " [all]", "browse geometry"},
         true,
         true,
         true},
        {"browse cancelled",
         {CadFileNotFoundResult::Browse, CadFileNotFoundResult::Cancel},
         {false, false},
         {},
         {boxFound + " [all]", "browse geometry", "error 2 kind 0", reliefFound + " [one]"},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new control and project for each row, so that neither unused answers nor logged
        // questions carry over.
        ScriptedLoadControl control;
        control.notFoundAnswers = c.answers;
        control.applyToAllAnswers = c.applyToAll;
        control.browseAnswers = c.browsed;
        KvProject project(false, nullptr);
        // The result is 0 in every row: a data file the user gives up on is left out and does not
        // fail the load.
        EXPECT_EQ(readElsewhere(project, movedProject(), &control), 0);
        EXPECT_EQ(control.asked, c.asked);
        EXPECT_EQ(project.geometryCollection().count() == 1, c.geometry);
        EXPECT_EQ(project.bitmapData() != nullptr, c.bitmap);
        EXPECT_EQ(pathsChanged, c.changed);
    }
}

TEST_F(DataFilesTest, WithoutALoadControlNothingIsAskedAndMissingFilesAreLeftOut)
{
    KvProject project(false, nullptr);
    // The history still holds both files here. With no control to confirm the find, the reader
    // does not take them on its own, and the load still succeeds.
    EXPECT_EQ(readElsewhere(project, movedProject(), nullptr), 0);
    EXPECT_EQ(project.geometryCollection().count(), 0);
    EXPECT_EQ(project.bitmapData(), nullptr);
    EXPECT_FALSE(pathsChanged);
}

// A damaged count ends with the sections the file holds, not after two billion empty ones.
TEST_F(DataFilesTest, HugeDataFileCountsEndWithTheSectionsThereAre)
{
    // 2000000000 still fits a 32-bit int, so the count is read as a valid number. Neither text has
    // a data file section, so the walk has to end at index 0, and the result stays 0 instead of
    // reporting a damaged file.
    for (const char* key : {"NumberOfGeometryFiles", "NumberOfVectorFiles"}) {
        SCOPED_TRACE(key);
        KvProject project(false, nullptr);
        EXPECT_EQ(readElsewhere(project,
                                std::string("[Kelvora Project]\r\nVersion = 8.1\r\n") + key
                                    + " = 2000000000\r\n[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\n",
                                nullptr),
                  0);
    }
}

TEST_F(DataFilesTest, OnlyPathsShorterThan256BytesAreSearched)
{
    // An absolute path "/gone/ddd.../box.stl" of an exact length in bytes.
    const auto folderFor = [this](std::size_t total) {
        // "/gone/" has 6 bytes and "/box.stl" has 8, so 255 bytes in total take 241 letters and
        // 256 take 242. A total below 14 would wrap the unsigned subtraction.
        const std::size_t fixed = std::string("/gone/").size() + std::string("/box.stl").size();
        return "/gone/" + std::string(total - fixed, 'd');
    };
    struct Case {
        std::size_t length;
        bool searched;
    };
    // The two sides of the limit: 255 is the longest path that is searched for, 256 the shortest
    // that is not.
    for (const Case c : {Case{255, true}, Case{256, false}}) {
        SCOPED_TRACE(c.length);
        const std::string folder = folderFor(c.length);
        ASSERT_EQ((folder + "/box.stl").size(), c.length);
        ScriptedLoadControl control;
        control.notFoundAnswers = {CadFileNotFoundResult::UseAlternative};
        KvProject project(false, nullptr);
        readElsewhere(project,
                      "[Kelvora Project]\r\nVersion = 8.1\r\nNumberOfGeometryFiles = 1\r\n"
                      "[Kelvora Project GeometryFile0]\r\nFilePath = "
                          + folder
                          + "/box.stl\r\n"
                            "[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\n",
                      &control);
        // Stops the test here when nothing was logged, since asked[0] on an empty vector is
        // undefined.
        ASSERT_FALSE(control.asked.empty());
        // rfind with position 0 can match only at the start, so this asks whether the entry begins
        // with "too long". That entry must appear for 256 bytes and must not for 255.
        EXPECT_EQ(control.asked[0].rfind("too long", 0) == 0, !c.searched);
        // At 256 bytes the geometry is left out although the control had UseAlternative ready.
        EXPECT_EQ(project.geometryCollection().count(), c.searched ? 1 : 0);
    }
}

TEST_F(DataFilesTest, AProjectWithoutTheDataOfItsFirstOperationAsksForIt)
{
    // OperationType 0 makes the first operation a vector one, and the text names no vector file.
    const std::string vectorFirst =
        "[Kelvora Project]\r\nVersion = 7.0\r\n[Part0]\r\n[Part0 Operation0]\r\nCutter = Flat 3\r\n"
        "OperationType = 0\r\n";
    for (const bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        ScriptedLoadControl control;
        control.dialogsDisabled = disabled;
        KvProject project(false, nullptr);
        EXPECT_EQ(readElsewhere(project, vectorFirst, &control), 0);
        // No browse answer is scripted, so the question brings no file, and the load still returns
        // 0. With dialogs disabled the question is not even put.
        EXPECT_EQ(control.asked, disabled ? std::vector<std::string>{} : std::vector<std::string>{"browse vector"});
    }
    // Files before 7.0 name their one geometry in the project section.
    ScriptedLoadControl control;
    KvProject project(false, nullptr);
    EXPECT_EQ(readElsewhere(project,
                            "[Kelvora Project]\r\nVersion = 6.0\r\nCADFile = " + inDataFolder("box.stl")
                                + "\r\n[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\nOperationType = 1\r\n",
                            &control),
              0);
    EXPECT_EQ(geometryPath(project), inDataFolder("box.stl"));
    EXPECT_TRUE(control.asked.empty());
    // Without it, a geometry operation asks for one.
    KvProject without(false, nullptr);
    // The control from the read above is used again; its log was just found empty, so the one
    // entry expected below belongs to this read. OperationType 1 asks for a geometry where 0 asked
    // for vector data.
    readElsewhere(without,
                  "[Kelvora Project]\r\nVersion = 6.0\r\nCADFile = <none>\r\n"
                  "[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\nOperationType = 1\r\n",
                  &control);
    EXPECT_EQ(control.asked, std::vector<std::string>{"browse geometry"});
}

// A mesh whose facets faced inward is loaded turned outward, and the control hears which file;
// a project that turns its meshes inside out itself (FlipNormals, the old way round such a file)
// gets the mesh as the file winds it, so that its own turn still faces it outward.
TEST_F(DataFilesTest, MeshTurnedOutwardIsReportedUnlessTheProjectFlipsItsNormals)
{
    const std::string mesh = test::dataPath("toolpath/strategies/data/inward/normals-in.stl");
    for (const bool flips : {false, true}) {
        SCOPED_TRACE(flips ? "FlipNormals" : "as read");
        ScriptedLoadControl control;
        KvProject project(false, nullptr);
        EXPECT_EQ(readElsewhere(project,
                                "[Kelvora Project]\r\nVersion = 8.1\r\nMachine = Scenario Router\r\n"
                                "NumberOfGeometryFiles = 1\r\nFlipNormals = "
                                    + std::string(flips ? "1" : "0")
                                    + "\r\n[Kelvora Project GeometryFile0]\r\nFilePath = " + mesh
                                    + "\r\n[Part0]\r\n[Part0 Operation0]\r\nCutter = Ball 6\r\n",
                                &control),
                  0);
        ASSERT_EQ(project.geometryCollection().count(), 1);
        EXPECT_EQ(project.flipNormals(), flips);
        // The entry appears only when the reader turned the mesh itself. With FlipNormals set it
        // leaves the winding alone and has nothing to report.
        EXPECT_EQ(control.asked, flips ? std::vector<std::string>{} : std::vector<std::string>{"turned 316 " + mesh});
        const Geometry& geometry = *project.geometryCollection().get(0);
        // either way the roof's top facets face up
        int up = 0;
        // For a unit normal, z above 0.5 means less than 60 degrees from straight up, so walls and
        // undersides do not count.
        for (std::uint64_t f = 0; f < geometry.getFacetCount(); ++f)
            up += geometry.getFacetNormal(f).z > 0.5 ? 1 : 0;
        EXPECT_GT(up, 100);
    }
}

} // namespace
} // namespace kelvora
