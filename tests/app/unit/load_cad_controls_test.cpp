// The design data load controls: files written by other programs load through the task worker,
// and failed or partial loads end with the box of their kind.

#include "app/load/bitmap_data_load_control.h"
#include "app/load/geometry_load_control.h"
#include "app/load/vector_data_load_control.h"

#include "load_test_support.h"

#include "geometry/bitmap_data.h"
#include "geometry/geometry.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_data.h"

namespace kelvora::test {
namespace {

using CadLoadControlTest = LoadControlFixture;

struct BoxCase {
    const char* name;
    std::string path;
    LoadResult result;
    bool dataKept;      // results 0 and 8 hand the data over
    const char* caption; // empty: no box expected for the result
    const char* textStart;
    const char* textEnd;
};

void expectBox(const ScriptedMessageRunner& messages, const BoxCase& c)
{
    if (!*c.caption) {
        EXPECT_TRUE(messages.requests.empty());
        return;
    }
    ASSERT_EQ(messages.requests.size(), 1u);
    const MessageBoxRequest& box = messages.requests[0];
    EXPECT_EQ(box.caption, QString("Kelvora - ") + c.caption);
    // A box about a failed or partial load says first which file it speaks of.
    const QString named = c.result == LoadResult::Loaded ? QString() : QString("File '%1':\n").arg(QString::fromStdString(c.path));
    EXPECT_TRUE(box.text.startsWith(named + QString::fromUtf8(c.textStart))) << box.text.toStdString();
    EXPECT_TRUE(box.text.endsWith(QString::fromUtf8(c.textEnd))) << box.text.toStdString();
}

TEST_F(CadLoadControlTest, GeometryFilesLoadOrEndWithTheirBox)
{
    const std::string folder = makeTempDir("load_cad_geometry");
    const std::string vectorDxf = folder + "/outline.dxf";
    std::filesystem::copy_file(toPath(dataPath("vector/data/dxf/r12_polyline_bulges.dxf")), toPath(vectorDxf),
                               std::filesystem::copy_options::overwrite_existing);
    const std::string inwardNormals = dataPath("toolpath/strategies/data/inward/normals-in.stl");
    const std::string insideOut = dataPath("toolpath/strategies/data/inward/inside-out.stl");
    const std::vector<BoxCase> cases = {
        {"binary STL", dataPath("geometry/data/stl/cube-binary.stl"), LoadResult::Loaded, true, "", "", ""},
        {"cut short", dataPath("geometry/data/stl/cube-truncated.stl"), LoadResult::UnreadablePartialKept, true, "Geometry File Warning",
         "File formatting error.", "\n\nNevertheless, the already read data might still be usable."},
        {"vector drawing", vectorDxf, LoadResult::Empty, false, "Geometry File Error", "This geometry file is empty",
         "To import a Vector DXF file use the 'Load Vector file' command or use the 'Basic Vector Machining "
         "Wizard'."},
        {"gone", folder + "/gone.stl", LoadResult::FileMissing, false, "Geometry File Error", "Geometry file not found.",
         "Geometry file not found."},
        // loaded, and turned outward with a word (toolpath/strategies/data/inward)
        {"normals inward", inwardNormals, LoadResult::Loaded, true, "Geometry File Warning",
         "The stored normals of 316 of the 316 facets in '", "so that its top surface is machined."},
        {"inside out", insideOut, LoadResult::Loaded, true, "Geometry File Warning", "316 of the 316 facets in '",
         "They were turned over to face outward, so that its top surface is machined."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        GeometryLoadControl control(nullptr);
        control.setFilePath(c.path);
        std::unique_ptr<Geometry> geometry;
        EXPECT_EQ(control.loadGeometry(&geometry, nullptr), c.result);
        EXPECT_EQ(geometry != nullptr, c.dataKept);
        if (c.result != LoadResult::Loaded)
            control.showLoadResult();
        expectBox(messages, c);
        if (c.result == LoadResult::Loaded && !*c.caption) {
            EXPECT_EQ(geometry->getFacetCount(), 12u);
        }
        // the warning names the file it turned
        if (c.path == inwardNormals || c.path == insideOut) {
            ASSERT_EQ(messages.requests.size(), 1u);
            EXPECT_TRUE(messages.requests[0].text.contains(QString::fromStdString(c.path)));
        }
    }
}

TEST_F(CadLoadControlTest, VectorFilesLoadOrEndWithTheirBox)
{
    const std::vector<BoxCase> cases = {
        {"DXF", dataPath("vector/data/dxf/r12_polyline_bulges.dxf"), LoadResult::Loaded, true, "", "", ""},
        {"SVG", dataPath("vector/data/svg/shapes.svg"), LoadResult::Loaded, true, "", "", ""},
        {"STL as vector data", dataPath("geometry/data/stl/cube-ascii.stl"), LoadResult::UnknownExtension, false, "Vector File Error", "", ""},
        // Two million circles asked for by one array: the drawing loads cut short, and the
        // box says so before anyone machines it.
        {"block array cut short", dataPath("vector/data/dxf/minsert_circles.dxf"), LoadResult::Loaded, true,
         "Vector File Warning",
         "The file 'minsert_circles.dxf' was read, but not all of it as it stands:\n - Block \"C\" inserted 2000000 "
         "times would add too many points; ",
         " copies were loaded."},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        messages.requests.clear();
        VectorDataLoadControl control(nullptr);
        control.setFilePath(c.path);
        std::unique_ptr<VectorData> data;
        EXPECT_EQ(control.loadVectorData(&data, false, nullptr, std::string()), c.result);
        EXPECT_EQ(data != nullptr, c.dataKept);
        if (c.result != LoadResult::Loaded)
            control.showLoadResult();
        expectBox(messages, c);
        if (data) {
            EXPECT_GT(data->curveCount(), 0);
        }
    }
}

TEST_F(CadLoadControlTest, BitmapLoadsOrEndsWithTheBitmapError)
{
    BitmapDataLoadControl good(nullptr);
    good.setFilePath(dataPath("model/data/bitmaps/relief_4x1.png"));
    std::unique_ptr<BitmapData> bitmap;
    EXPECT_EQ(good.loadBitmapData(&bitmap), LoadResult::Loaded);
    ASSERT_TRUE(bitmap);

    const std::string broken = makeTempDir("load_cad") + "/broken.png";
    ASSERT_TRUE(writeFileBytes(broken, "\x89PNG not really"));
    BitmapDataLoadControl bad(nullptr);
    bad.setFilePath(broken);
    std::unique_ptr<BitmapData> none;
    EXPECT_NE(bad.loadBitmapData(&none), LoadResult::Loaded);
    EXPECT_FALSE(none);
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
    control.setFilePath("/drawings/relief lines.dxf");
    bool doNotWrap = false;
    messages.answer(QMessageBox::Yes, true, true);
    EXPECT_TRUE(control.promptUseZValues(&doNotWrap));
    EXPECT_TRUE(doNotWrap);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_TRUE(messages.requests[0].text.startsWith("In vector file 'relief lines.dxf' Z-values are present."));
    EXPECT_EQ(messages.requests[0].extraCheckText, "For rotary parts do NOT wrap around cylinder");

    // Switched off: no question, the default project's choice (no Z values here), the box kept.
    Messenger::writeAlwaysShowFlag("PromptUseZValues", false);
    doNotWrap = true;
    EXPECT_FALSE(control.promptUseZValues(&doNotWrap));
    EXPECT_TRUE(doNotWrap);
    EXPECT_EQ(messages.requests.size(), 1u);
    Messenger::restoreAlwaysShowFlags();
}

} // namespace
} // namespace kelvora::test
