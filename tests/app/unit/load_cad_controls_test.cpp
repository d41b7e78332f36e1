// The design data load controls: files written by other programs load through the task worker,
// and failed or partial loads end with the box of their kind.

#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/vector_data_load_control.h"

#include "load_test_support.h"

#include "foundation/preferences/preferences.h"
#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_data.h"

namespace kelvora::test {
namespace {

using CadLoadControlTest = LoadControlFixture;

// One row for the geometry and vector tests: the file, the load result, whether data comes back,
// and the box. Caption, start and end of the text are checked apart, so that the changing middle,
// such as a path, need not be spelled out.
struct BoxCase {
    const char* name;
    std::string path;
    LoadResult result;
    bool dataKept;       // results 0 and 8 hand the data over
    const char* caption; // empty: no box expected for the result
    const char* textStart;
    const char* textEnd;
};

// Compares the recorded boxes with the row. The row's result also decides whether the text has to
// open with the line naming the file.
void expectBox(const ScriptedMessageRunner& messages, const BoxCase& c)
{
    // An empty caption asks for no box at all, so even an extra one fails.
    if (!*c.caption) {
        EXPECT_TRUE(messages.requests.empty());
        return;
    }
    // Guards the index below. It leaves only this helper; the calling test goes on with its next
    // check.
    ASSERT_EQ(messages.requests.size(), 1u);
    const MessageBoxRequest& box = messages.requests[0];
    EXPECT_EQ(box.caption, QString("Kelvora - ") + c.caption);
    // A box about a failed or partial load says first which file it speaks of.
    const QString named =
        c.result == LoadResult::Loaded ? QString() : QString("File '%1':\n").arg(QString::fromStdString(c.path));
    // For the file cut short this expects "File '<path>':", a line break and "File formatting
    // error."; for a loaded file the text starts directly with the row's words. An empty start or
    // end matches any text.
    EXPECT_TRUE(box.text.startsWith(named + QString::fromUtf8(c.textStart))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QString::fromUtf8(c.textEnd))) << box.text.toStdString();
}

TEST_F(CadLoadControlTest, GeometryFilesLoadOrEndWithTheirBox)
{
    const std::string folder = makeTempDir("load_cad_geometry");
    const std::string vectorDxf = folder + "/outline.dxf";
    // The drawing is copied under a new name into the test's folder; overwrite_existing keeps the
    // copy from failing when the target is already there.
    std::filesystem::copy_file(toPath(dataPath("vector/data/dxf/r12_polyline_bulges.dxf")), toPath(vectorDxf),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string inwardNormals = dataPath("toolpath/strategies/data/inward/normals-in.stl");
    const std::string insideOut = dataPath("toolpath/strategies/data/inward/inside-out.stl");
    // The two inward meshes are the odd rows: their result is Loaded, yet a box is expected. It
    // has to come from the load itself, as showLoadResult() is not called for them.
    const std::vector<BoxCase> cases = {
        {"binary STL", dataPath("geometry/data/stl/cube-binary.stl"), LoadResult::Loaded, true, "", "", ""},
        {"cut short", dataPath("geometry/data/stl/cube-truncated.stl"), LoadResult::UnreadablePartialKept, true,
         "Geometry File Warning", "File formatting error.",
         "\n\nNevertheless, the already read data might still be usable."},
        {"vector drawing", vectorDxf, LoadResult::Empty, false, "Geometry File Error", "This geometry file is empty",
         "To import a Vector DXF file use the 'Load Vector file' command or use the 'Basic Vector Machining "
         "Wizard'."},
        {"gone", folder + "/gone.stl", LoadResult::FileMissing, false, "Geometry File Error",
         "Geometry file not found.", "Geometry file not found."},
        // loaded, and turned outward with a word (toolpath/strategies/data/inward)
        {"normals inward", inwardNormals, LoadResult::Loaded, true, "Geometry File Warning",
         "The stored normals of 316 of the 316 facets in '", "so that its top surface is machined."},
        {"inside out", insideOut, LoadResult::Loaded, true, "Geometry File Warning", "316 of the 316 facets in '",
         "They were turned over to face outward, so that its top surface is machined."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        // An answer is queued only where a box is due, and before the load, because the warning
        // about turned facets is raised during it.
        if (*c.caption)
            messages.answer(QMessageBox::Ok);
        GeometryLoadControl control(nullptr);
        control.setFilePath(c.path);
        std::unique_ptr<Geometry> geometry;
        EXPECT_EQ(control.loadGeometry(&geometry, nullptr), c.result);
        // A partial load also hands its data over, so this follows the row and not simply whether
        // the result is Loaded.
        EXPECT_EQ(geometry != nullptr, c.dataKept);
        // For the other results the load only returns its code; the box appears when it is asked
        // for here.
        if (c.result != LoadResult::Loaded)
            control.showLoadResult();
        expectBox(messages, c);
        if (c.result == LoadResult::Loaded && !*c.caption) {
            // A cube has six sides of two triangles each, which makes 12 facets. The rows with a
            // warning are left out, being other shapes.
            EXPECT_EQ(geometry->getFacetCount(), 12u);
        }
        // the warning names the file it turned
        if (c.path == inwardNormals || c.path == insideOut) {
            // The helper's own ASSERT does not stop this test, so the size is checked again before
            // the index.
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_TRUE(messages.requests[0].text.contains(QString::fromStdString(c.path)));
        }
    }
}

TEST_F(CadLoadControlTest, VectorFilesLoadOrEndWithTheirBox)
{
    // The STL row gives only a caption: with empty start and end, just the line naming the file is
    // checked. The block array counts as Loaded and its box must therefore come from the load,
    // like that of the turned meshes.
    const std::vector<BoxCase> cases = {
        {"DXF", dataPath("vector/data/dxf/r12_polyline_bulges.dxf"), LoadResult::Loaded, true, "", "", ""},
        {"SVG", dataPath("vector/data/svg/shapes.svg"), LoadResult::Loaded, true, "", "", ""},
        {"STL as vector data", dataPath("geometry/data/stl/cube-ascii.stl"), LoadResult::UnknownExtension, false,
         "Vector File Error", "", ""},
        // Two million circles asked for by one array: the drawing loads cut short, its last
        // copies coarser, and the box says both before anyone machines it.
        {"block array cut short", dataPath("vector/data/dxf/minsert_circles.dxf"), LoadResult::Loaded, true,
         "Vector File Warning",
         "The file 'minsert_circles.dxf' was read, but not all of it as it stands:\n - Block \"C\" inserted 2000000 "
         "times would add too many points; ",
         "curves were read coarser, with as few as 20 points each."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        // Queued before the load, as the box about the array cut short is raised while the file is
        // being read.
        if (*c.caption)
            messages.answer(QMessageBox::Ok);
        VectorDataLoadControl control(nullptr);
        control.setFilePath(c.path);
        std::unique_ptr<VectorData> data;
        EXPECT_EQ(control.loadVectorData(&data, false, nullptr, std::string()), c.result);
        EXPECT_EQ(data != nullptr, c.dataKept);
        // Called only for results other than Loaded, so the warning of a loaded drawing is not
        // asked for a second time.
        if (c.result != LoadResult::Loaded)
            control.showLoadResult();
        expectBox(messages, c);
        if (data) {
            // Holds for the drawing that was cut short too: what is handed over must contain
            // curves.
            EXPECT_GT(data->curveCount(), 0);
        }
    }
}

// Numbers in STL and DXF files are in the user's distance unit, so a file exported in inches
// comes back at the size it was; SVG carries its own units. Each file spans the box its text
// gives, in file units.
TEST_F(CadLoadControlTest, FileNumbersAreReadInTheUsersDistanceUnit)
{
    const std::string folder = makeTempDir("load_cad_units");
    struct Case {
        const char* name;
        std::string text;
        bool geometry;
        Box3D box;        // in the file's numbers
        bool takesInches; // read × 25.4 with the inch preference
    };
    // The boxes follow from the texts. The triangle with corners (1, 2, 0), (3, 2, 0) and (1, 5,
    // 0.5) spans (1, 2, 0) to (3, 5, 0.5). In the SVG a 100 unit view on 100 mm makes one unit one
    // millimetre, and the rectangle from y 45 to 55 lies evenly about the middle, so its box is
    // the same whichever way y runs.
    const Case cases[] = {
        {"mesh.stl",
         "solid s\nfacet normal 0 0 1\nouter loop\nvertex 1 2 0\nvertex 3 2 0\nvertex 1 5 0.5\nendloop\n"
         "endfacet\nendsolid s\n",
         true, Box3D::fromValues(1, 2, 0, 3, 5, 0.5), true},
        {"faces.dxf",
         "0\nSECTION\n2\nENTITIES\n0\n3DFACE\n8\n0\n10\n-1\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n"
         "12\n4\n22\n2\n32\n1\n13\n-1\n23\n2\n33\n1\n0\nENDSEC\n0\nEOF\n",
         true, Box3D::fromValues(-1, 0, 0, 4, 2, 1), true},
        {"line.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n2\n11\n5\n21\n4\n0\nENDSEC\n0\nEOF\n", false,
         Box3D::fromValues(1, 2, 0, 5, 4, 0), true},
        {"rect.svg",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\">"
         "<rect x=\"10\" y=\"45\" width=\"30\" height=\"10\"/></svg>\n",
         false, Box3D::fromValues(10, 45, 0, 40, 55, 0), false},
    };
    for (const bool inch : {false, true}) {
        // True selects inches. The preference is set before the files of the round are loaded,
        // since the numbers are scaled while reading.
        context->preferences().setDistanceUnit(inch);
        for (const Case& c : cases) {
            // The unit is part of the trace, because each file is loaded once per unit and its
            // name alone would not tell the rounds apart.
            SCOPED_TRACE(std::string(c.name) + (inch ? " in inches" : " in millimetres"));
            const std::string path = folder + "/" + c.name;
            ASSERT_TRUE(writeFileBytes(path, c.text));
            Box3D read;
            if (c.geometry) {
                GeometryLoadControl control(nullptr);
                control.setFilePath(path);
                std::unique_ptr<Geometry> geometry;
                // ASSERT, because the box is read through the pointer on the next line and a
                // failed load may leave it null.
                ASSERT_EQ(control.loadGeometry(&geometry, nullptr), LoadResult::Loaded);
                read = geometry->getBoundingBox();
            } else {
                VectorDataLoadControl control(nullptr);
                control.setFilePath(path);
                std::unique_ptr<VectorData> data;
                ASSERT_EQ(control.loadVectorData(&data, false, nullptr, std::string()), LoadResult::Loaded);
                read = data->getBoundingBox();
            }
            // For line.dxf the factor turns the far corner (5, 4, 0) into (127, 101.6, 0) in the
            // inch round; the SVG keeps factor 1 in both rounds.
            const double f = inch && c.takesInches ? 25.4 : 1.0;
            // The tolerance leaves room for the rounding of the coordinates on their way through
            // the file and the scaling.
            EXPECT_TRUE(read.minCorner().equals(c.box.minCorner() * f, 1e-4)) << read.minX << " " << read.minY;
            EXPECT_TRUE(read.maxCorner().equals(c.box.maxCorner() * f, 1e-4)) << read.maxX << " " << read.maxY;
        }
    }
    // Checked once after both rounds: none of the eight loads may raise a box, whatever the unit.
    EXPECT_TRUE(messages.requests.empty());
}

// A mesh opened with the inch preference is saved in a project that reads its data files in
// the same unit: it comes back at the size it had, not 25.4 times larger.
TEST_F(CadLoadControlTest, MeshOpenedInInchesComesBackFromItsProjectAtItsSize)
{
    // Set once and left on, so both the first load and the reopening of the project run with the
    // inch preference.
    context->preferences().setDistanceUnit(true);
    const std::string path = makeTempDir("load_cad_inch_project") + "/slab.stl";
    // A slab of 2 by 1 by 0.5 in the file's numbers; its three different sides would also show a
    // mix-up of axes.
    ASSERT_TRUE(writeFileBytes(path, binaryStl(boxFacets(Box3D::fromValues(0, 0, 0, 2, 1, 0.5)))));
    GeometryLoadControl control(nullptr);
    control.setFilePath(path);
    std::unique_ptr<Geometry> geometry;
    ASSERT_EQ(control.loadGeometry(&geometry, nullptr), LoadResult::Loaded);
    // 2 inches are 50.8 mm. This is checked before the project takes the geometry, as the pointer
    // is empty after the move.
    EXPECT_NEAR(geometry->getBoundingBox().sizeX(), 50.8, 1e-4);
    KvProject saved(false, machine);
    saved.addGeometry(std::move(geometry));
    saved.addNewPart(ball);

    KvProject reopened(false, machine);
    // The saved project is written and its result read straight into the second one; 0 means it
    // was read without error. A failure ends the test here, before the collection is used.
    ASSERT_EQ(read(reopened, write(saved)), 0);
    ASSERT_EQ(reopened.geometryCollection().count(), 1);
    const Box3D box = reopened.geometryCollection().get(0)->getBoundingBox();
    EXPECT_TRUE(box.minCorner().equals({0, 0, 0}, 1e-4));
    // The sides are 2, 1 and 0.5 times 25.4. Had the unit been lost, the first would come back as
    // 2; had it been applied twice, as 1290.32.
    EXPECT_TRUE(box.maxCorner().equals({50.8, 25.4, 12.7}, 1e-4)) << box.maxX << " " << box.maxY << " " << box.maxZ;
    EXPECT_TRUE(messages.requests.empty());
}

TEST_F(CadLoadControlTest, BitmapLoadsOrEndsWithTheBitmapError)
{
    BitmapDataLoadControl good(nullptr);
    good.setFilePath(dataPath("model/data/bitmaps/relief_4x1.png"));
    std::unique_ptr<BitmapData> bitmap;
    EXPECT_EQ(good.loadBitmapData(&bitmap), LoadResult::Loaded);
    // The box of the failing file comes from a second control below, so nothing of this successful
    // load can take part in it.
    ASSERT_TRUE(bitmap);

    const std::string broken = makeTempDir("load_cad") + "/broken.png";
    // The ending and the first bytes are those of a PNG file, but no image follows, so the failure
    // has to come from reading the content.
    ASSERT_TRUE(writeFileBytes(broken, "\x89PNG not really"));
    BitmapDataLoadControl bad(nullptr);
    bad.setFilePath(broken);
    std::unique_ptr<BitmapData> none;
    // Any failure will do here, as the test does not fix which kind a broken image counts as; that
    // no bitmap is handed over is checked next.
    EXPECT_NE(bad.loadBitmapData(&none), LoadResult::Loaded);
    EXPECT_FALSE(none);
    // Bitmaps have an error box of their own, opened by showLoadError(); its answer must be
    // waiting before that call.
    messages.answer(QMessageBox::Ok);
    bad.showLoadError();
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].caption, "Kelvora - Bitmap File Error");
    EXPECT_EQ(messages.requests[0].helpTopic, "kv_bitmap_data.htm");
    EXPECT_TRUE(messages.requests[0].text.startsWith(QString("File '%1':\n").arg(QString::fromStdString(broken))))
        << messages.requests[0].text.toStdString();
}

TEST_F(CadLoadControlTest, ZValuesQuestionIsOptionalAndDefaultsToTheDefaultProject)
{
    VectorDataLoadControl control(nullptr);
    // The file need not exist: the question uses only its name, and the text below shows it
    // without the folder.
    control.setFilePath("/drawings/relief lines.dxf");
    bool doNotWrap = false;
    // Scripts a Yes with the extra box checked; the call returns the Yes, and the extra choice
    // comes back through the pointer, which held false before.
    messages.answer(QMessageBox::Yes, true, true);
    EXPECT_TRUE(control.promptUseZValues(&doNotWrap));
    EXPECT_TRUE(doNotWrap);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith("In vector file 'relief lines.dxf' Z-values are present."));
    EXPECT_EQ(messages.requests[0].extraCheckText, "For rotary parts do NOT wrap around cylinder");

    // Switched off: no question, the default project's choice (no Z values here), the box kept.
    Messenger::writeAlwaysShowFlag("PromptUseZValues", false);
    // Set again so that the check below does not lean on the answer of the first question: the
    // call has to leave the caller's value alone.
    doNotWrap = true;
    EXPECT_FALSE(control.promptUseZValues(&doNotWrap));
    EXPECT_TRUE(doNotWrap);
    // Still the one request from the first part, so the second call asked nothing.
    EXPECT_EQ(messages.requests.size(), 1u);
    // The flag is kept outside the control, so it is put back here; otherwise the question would
    // stay switched off for tests that run later.
    Messenger::restoreAlwaysShowFlags();
}

} // namespace
} // namespace kelvora::test
