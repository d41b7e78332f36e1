#include "vector/io/vector_data_load.h"

#include "foundation/core/progress.h"
#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry_fakes.h"
#include "geometry/io/cad_load_result.h"
#include "support/fake_progress.h"
#include "support/test_env.h"
#include "vector/io/file_dxf2d.h"
#include "vector/io/file_svg.h"
#include "vector/io/file_vector_data.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace kelvora {
namespace {

struct LoadOutcome {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::unique_ptr<VectorData> data;
    test::RecordingProgress progress;
};

LoadOutcome loadPath(const std::string& path, const VectorDataCollection* collection = nullptr,
                     const std::string& idText = "", int cancelAfter = -1, bool inch = false)
{
    LoadOutcome out;
    out.progress.cancelAfter = cancelAfter;
    VectorDataLoad load(path);
    load.setInch(inch);
    out.result = load.load(out.progress, &out.data, false, collection, idText);
    EXPECT_EQ(out.result, load.getResult());
    return out;
}

const std::string kEmptyDxf = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
const std::string kLineDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nCut\n10\n0\n20\n0\n30\n0\n11\n40\n21\n0\n31\n0\n"
                             "0\nENDSEC\n0\nEOF\n";

TEST(VectorDataLoad, ResultCodesByFileNameAndContent)
{
    const std::string dir = test::makeTempDir("vector_load");
    const auto put = [&](const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(test::writeFileBytes(dir + "/" + name, bytes));
        return dir + "/" + name;
    };
    struct Case {
        const char* name;
        std::string path;
        LoadResult result;
        int curves = 0;
    };
    const Case cases[] = {
        {"<none>", "<none>", LoadResult::NoFileName},
        {"empty name", "", LoadResult::NoFileName},
        {"no extension", put("drawing", kLineDxf), LoadResult::UnknownExtension},
        {"geometry extension", put("drawing.stl", kLineDxf), LoadResult::UnknownExtension},
        {"missing file", dir + "/missing.svg", LoadResult::FileMissing},
        {"text named dxf", put("notes.dxf", "just some words\n"), LoadResult::WrongContent},
        {"text named svg", put("notes.svg", "<html></html>\n"), LoadResult::WrongContent},
        {"DXF without entities", put("empty.dxf", kEmptyDxf), LoadResult::Empty},
        {"one line, upper-case extension", put("LINE.DXF", kLineDxf), LoadResult::Loaded, 1},
        {"DXF with bulges", test::dataPath("vector/data/dxf/r12_polyline_bulges.dxf"), LoadResult::Loaded, 1},
        {"DXF block array", test::dataPath("vector/data/dxf/block_array.dxf"), LoadResult::Loaded, 12},
        {"SVG shapes", test::dataPath("vector/data/svg/shapes.svg"), LoadResult::Loaded, 8},
        {"Illustrator 8", test::dataPath("vector/data/eps/illustrator8.eps"), LoadResult::Loaded},
        {"Illustrator with Mac line ends", test::dataPath("vector/data/eps/mac_cr.ai"), LoadResult::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOutcome out = loadPath(c.path);
        EXPECT_EQ(out.result, c.result);
        const bool handedOver = c.result == LoadResult::Loaded || c.result == LoadResult::UnreadablePartialKept;
        ASSERT_EQ(out.data != nullptr, handedOver);
        if (!handedOver)
            continue;
        if (c.curves > 0) {
            EXPECT_EQ(out.data->curveCount(), c.curves);
        }
        EXPECT_GT(out.data->curveCount(), 0);
        EXPECT_EQ(out.data->getFilePath(), c.path);
        EXPECT_FALSE(out.data->layers().empty());
        EXPECT_TRUE(out.data->getLoadedBoundingBox().isValid());
    }
}

TEST(VectorDataLoad, IdsComeFromTheTextOrAreUniqueInTheCollection)
{
    const std::string path = test::dataPath("vector/data/dxf/r12_polyline_bulges.dxf");
    VectorDataCollection project(true);
    LoadOutcome first = loadPath(path, &project);
    ASSERT_EQ(first.result, LoadResult::Loaded);
    const std::uint64_t firstId = first.data->getId();
    EXPECT_NE(firstId, 0u);
    const std::uint64_t firstCurveId = first.data->curve(0)->curveId();
    project.add(first.data.release());

    // The same file a second time gets another id, so its curves get other ids too.
    LoadOutcome second = loadPath(path, &project);
    ASSERT_EQ(second.result, LoadResult::Loaded);
    EXPECT_NE(second.data->getId(), firstId);
    EXPECT_NE(second.data->curve(0)->curveId(), firstCurveId);

    // Reloading with the project's id text gives back the same curve ids.
    LoadOutcome reloaded = loadPath(path, &project, std::to_string(firstId));
    ASSERT_EQ(reloaded.result, LoadResult::Loaded);
    EXPECT_EQ(reloaded.data->getId(), firstId);
    EXPECT_EQ(reloaded.data->curve(0)->curveId(), firstCurveId);

    // A damaged id text falls back to a unique id rather than to 0.
    LoadOutcome damaged = loadPath(path, &project, "12a");
    ASSERT_EQ(damaged.result, LoadResult::Loaded);
    EXPECT_NE(damaged.data->getId(), 0u);
    EXPECT_NE(damaged.data->getId(), firstId);

    LoadOutcome alone = loadPath(path);
    EXPECT_EQ(alone.data->getId(), 0u);
}

TEST(VectorDataLoad, ProgressAndCancel)
{
    const std::string path = test::dataPath("vector/data/dxf/block_array.dxf");
    LoadOutcome out = loadPath(path);
    ASSERT_EQ(out.result, LoadResult::Loaded);
    ASSERT_FALSE(out.progress.captions.empty());
    EXPECT_EQ(out.progress.captions.front(), 12);
    EXPECT_EQ(out.progress.statuses.front(), 12);
    EXPECT_EQ(out.progress.statusTexts.front(), path);
    // The reader reports up to 10 %, the curve building from there on; never backwards past 10.
    const auto& p = out.progress.percentages;
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(std::all_of(p.begin(), p.end(), [](int v) { return v >= 0 && v <= 100; }));
    const auto firstBuild = std::find(p.begin(), p.end(), 10);
    ASSERT_NE(firstBuild, p.end());
    EXPECT_TRUE(std::all_of(firstBuild, p.end(), [](int v) { return v >= 10; }));

    for (int after : {1, int(p.size()) - 1}) {
        SCOPED_TRACE(after);
        LoadOutcome cancelled = loadPath(path, nullptr, "", after);
        EXPECT_EQ(cancelled.result, LoadResult::Cancelled);
        EXPECT_EQ(cancelled.data, nullptr);
    }
}

TEST(VectorDataLoad, InchUnitScalesOnTheWayIn)
{
    const std::string dir = test::makeTempDir("vector_load_inch");
    ASSERT_TRUE(test::writeFileBytes(dir + "/line.dxf", kLineDxf));
    // The unit comes from the caller, not from whichever preferences are active.
    Preferences millimetres(false);
    setActivePreferences(&millimetres);
    LoadOutcome out = loadPath(dir + "/line.dxf", nullptr, "", -1, true);
    setActivePreferences(nullptr);
    ASSERT_EQ(out.result, LoadResult::Loaded);
    EXPECT_NEAR(out.data->getBoundingBox().maxX, 40 * 25.4, 1e-9);
    EXPECT_NEAR(loadPath(dir + "/line.dxf").data->getBoundingBox().maxX, 40, 1e-9);
}

TEST(VectorDataLoad, SvgIsMirroredIntoYUp)
{
    // A triangle drawn near the top of the SVG page (y down) points down: its tip has the
    // largest y in the file and the smallest once loaded.
    const std::string dir = test::makeTempDir("vector_load_svg");
    ASSERT_TRUE(test::writeFileBytes(dir + "/tip.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                                                       "height=\"100\"><path d=\"M 0 0 L 40 0 L 20 20 Z\"/></svg>\n"));
    LoadOutcome out = loadPath(dir + "/tip.svg");
    ASSERT_EQ(out.result, LoadResult::Loaded);
    const Polyline& c = *out.data->curve(0);
    const Box3D box = out.data->getBoundingBox();
    int tips = 0;
    for (int i = 0; i < c.count(); ++i) {
        if (std::abs(c.getPoint(i)->x - box.centerX()) < 1e-6) {
            EXPECT_NEAR(c.getPoint(i)->y, box.minY, 1e-6);
            ++tips;
        }
    }
    EXPECT_EQ(tips, 1);
}

// Ellipses kilometres long and a fraction of a millimetre thin (100 bytes of file) load at once:
// the curve keeps the points its chord tolerance needs, a few thousand, not a million that
// coincide near the ends of the major axis; an SVG shape beyond any machine's reach (100 km, as
// in DXF) is skipped with a warning. The time bound only guards against the hang: such a load
// took more than a minute.
TEST(VectorDataLoad, HugeThinEllipsesLoadAtOnce)
{
    const std::string dir = test::makeTempDir("vector_load_thin");
    const auto svg = [](const std::string& body) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>";
    };
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        LoadResult result;
        double sizeX, sizeY; // of the loaded curve, mm
        const char* warning;
    };
    const Case cases[] = {
        // 90 km by 125 micrometres: 250 by 3.6e8 user units of 0.25 mm.
        {"SVG, 90 km long", "long.svg", svg("<ellipse rx=\"0.25\" ry=\"1.8e8\"/>"), LoadResult::Loaded, 0.125, 9e7,
         nullptr},
        {"DXF, 90 km long, ratio 1e-6", "long.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n4.5e7\n21\n0\n31\n0\n40\n1e-6\n"
         "0\nENDSEC\n0\nEOF\n",
         LoadResult::Loaded, 9e7, 90, nullptr},
        {"SVG, 500 km long", "far.svg", svg("<ellipse rx=\"250\" ry=\"1e9\"/>"), LoadResult::Empty, 0, 0,
         "Skipped an ellipse that reaches 2.5e+08 mm from the origin, beyond any machine."},
        {"SVG circle of 250 km radius", "circle.svg", svg("<circle r=\"1e9\"/>"), LoadResult::Empty, 0, 0,
         "Skipped a circle that reaches 2.5e+08 mm from the origin, beyond any machine."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(test::writeFileBytes(dir + "/" + c.file, c.text));
        const auto start = std::chrono::steady_clock::now();
        VectorDataLoad load(dir + "/" + c.file);
        test::RecordingProgress progress;
        std::unique_ptr<VectorData> data;
        EXPECT_EQ(load.load(progress, &data, false, nullptr, ""), c.result);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        if (c.warning) {
            EXPECT_EQ(load.warnings(), std::vector<std::string>{c.warning});
        }
        if (c.result != LoadResult::Loaded)
            continue;
        ASSERT_NE(data, nullptr);
        ASSERT_EQ(data->curveCount(), 1);
        const Polyline& curve = *data->curves().front();
        EXPECT_LT(curve.count(), 20000);
        EXPECT_GE(curve.count(), 16);
        const Box3D b = curve.bounds();
        EXPECT_NEAR(b.sizeX(), c.sizeX, c.sizeX * 1e-6);
        EXPECT_NEAR(b.sizeY(), c.sizeY, c.sizeY * 1e-6);
    }
}

// A spline of degree 25 sampled a hundred thousand times takes its time: the load reports its
// progress inside it (between the 10 % the conversion starts at and the 20 % the next shape
// would) and stops there when the user cancels, without a percentage after the answer.
TEST(VectorDataLoad, LongCurvesReportProgressAndStopInside)
{
    const int degree = 25, n = 60;
    std::string spline = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n71\n" + std::to_string(degree) + "\n";
    for (int i = 0; i < n + degree + 1; ++i)
        spline += "40\n" + std::to_string(i <= degree ? 0 : i > n ? n - degree : i - degree) + "\n";
    for (int i = 0; i < n; ++i)
        spline += "10\n" + std::to_string(i * 1700) + "\n20\n" + std::to_string((i % 2) * 1000) + "\n30\n0\n";
    spline += "0\nENDSEC\n0\nEOF\n";
    const std::string path = test::makeTempDir("vector_load_spline") + "/spline.dxf";
    ASSERT_TRUE(test::writeFileBytes(path, spline));

    class StopInside final : public IProgress {
    public:
        void setCaption(int) override {}
        void setStatus(int, const std::string&, const std::string&) override {}
        bool setPercentage(int percent) override
        {
            percentages.push_back(percent);
            return percent < 13;
        }
        bool isCancelled() override { return false; }
        void setBusy(bool) override {}
        std::vector<int> percentages;
    } progress;
    VectorDataLoad load(path);
    std::unique_ptr<VectorData> data;
    EXPECT_EQ(load.load(progress, &data, false, nullptr, ""), LoadResult::Cancelled);
    EXPECT_EQ(data, nullptr);
    const std::vector<int>& p = progress.percentages;
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back(), 13);
    EXPECT_EQ(std::count(p.begin(), p.end(), 13), 1);
    EXPECT_TRUE(std::find(p.begin(), p.end(), 11) != p.end());
}

TEST(VectorDataLoad, WritersByTypeRoundTripThroughTheLoad)
{
    EXPECT_EQ(createVectorFileWriter(vectorfile::Eps, "a.eps"), nullptr);
    EXPECT_EQ(createVectorFileWriter(vectorfile::Unknown, "a"), nullptr);
    EXPECT_NE(dynamic_cast<File_SVG*>(createVectorFileWriter(vectorfile::Svg, "a.svg").get()), nullptr);

    LoadOutcome original = loadPath(test::dataPath("vector/data/dxf/block_array.dxf"));
    ASSERT_EQ(original.result, LoadResult::Loaded);
    VectorDataCollection exported(false);
    exported.add(original.data.get());
    const std::string path = test::makeTempDir("vector_load_writer") + "/out.dxf";
    std::unique_ptr<File_VectorData> writer = createVectorFileWriter(vectorfile::Dxf, path);
    ASSERT_NE(dynamic_cast<File_DXF2D*>(writer.get()), nullptr);
    test::FakeProgress progress;
    ASSERT_EQ(writer->write(progress, exported, false), VectorWriteResult::Written);

    LoadOutcome back = loadPath(path);
    ASSERT_EQ(back.result, LoadResult::Loaded);
    ASSERT_EQ(back.data->curveCount(), original.data->curveCount());
    EXPECT_TRUE(back.data->getBoundingBox().isAlmostEqual(original.data->getBoundingBox()));
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

// Paths whose arcs have radii of a metre to ten kilometres: each arc ends exactly at the path's
// next point, so the path stays one closed curve however far its centre lies. Computed from
// their parameters, the ends of a 2.5 km arc lay micrometres off and the closing line no longer
// joined.
TEST(VectorDataLoad, KilometreArcsEndWhereTheirPathGoesOn)
{
    const std::string dir = test::makeTempDir("kilometre_arcs");
    // An SVG's user unit is a quarter millimetre.
    for (const double radiusMm : {1e3, 2.5e6, 1e7}) {
        const std::string r = std::to_string(4 * radiusMm);
        struct Case {
            const char* name;
            std::string d;
            double widthMm; // of the curve's box
        };
        const Case cases[] = {
            // All but a sliver of the circle through (1, 1) and (0, 0): about its diameter wide.
            {"large arc", "M 1 1 A " + r + " " + r + " 0 1 1 0 0 Z", 2 * radiusMm},
            // A line out and the arc of 100 mm back, shallower than any tolerance: its chord.
            {"line and arc", "M 0 0 L 400 0 A " + r + " " + r + " 0 0 1 0 0 Z", 100},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " of radius " + std::to_string(radiusMm) + " mm");
            const std::string path = dir + "/arc.svg";
            ASSERT_TRUE(test::writeFileBytes(path, "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"" + c.d
                                                       + "\" fill=\"none\" stroke=\"black\"/></svg>"));
            const LoadOutcome out = loadPath(path);
            ASSERT_EQ(out.result, LoadResult::Loaded);
            ASSERT_EQ(out.data->curveCount(), 1);
            const Polyline& curve = *out.data->curve(0);
            EXPECT_TRUE(curve.isClosed());
            EXPECT_LE(curve.count(), 8000);
            EXPECT_NEAR(curve.bounds().sizeX(), c.widthMm, 1e-6 * c.widthMm);
        }
    }
}

} // namespace
} // namespace kelvora
