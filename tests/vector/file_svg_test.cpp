// SVG reading against svgelements' values for the fixtures (data/svg/oracle.py), the reader's
// unit and layer rules on small documents, its errors, and the writer.
#include "vector/io/file_svg.h"

#include "foundation/core/progress.h"
#include "support/test_env.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/bezier_curve_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/vector_data.h"

#include "support/fake_progress.h"

#include "vector_file_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace kelvora {
namespace {

// Agreement with the independent oracle, in millimetres.
constexpr double kOracleTol = 0.01;

using SvgRead = test::VectorRead;

SvgRead readSvgFile(const std::string& path)
{
    return test::readVectorFile<File_SVG>(path);
}

SvgRead readSvgText(const std::string& text)
{
    return test::readVectorText<File_SVG>(text, "svg");
}

std::string svgDoc(const std::string& attrs, const std::string& body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + attrs + ">" + body + "</svg>";
}

// A read of the text and what the reader says about it.
struct SvgReport {
    LoadResult result = LoadResult::ExceptionWhileLoading;
    int shapes = 0;
    std::vector<std::string> warnings;
    std::string stopElement;
    int stopLine = 0;
};

// Unlike readSvgText, this keeps hold of the File_SVG object, because the warnings and the
// stopping element are asked of the reader after read() has returned. What the tests need is
// copied into the report, since the reader, the data and the shape list all end with this
// function.
SvgReport readSvgReport(const std::string& text)
{
    const std::string path = test::makeTempDir("svg_report") + "/t.svg";
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning SvgReport cannot do.
    EXPECT_TRUE(test::writeFileBytes(path, text));
    File_SVG file{std::filesystem::path(path)};
    VectorData data;
    VectorDataShapeList shapes(data);
    test::FakeProgress progress;
    SvgReport r;
    r.result = file.read(progress, shapes, false, 30);
    r.shapes = shapes.count();
    r.warnings = file.warnings();
    r.stopElement = file.stopElement();
    r.stopLine = file.stopLine();
    return r;
}

// Bounds and length of one curve, in the order of the number columns in expected.txt.
struct CurveFacts {
    double minX, minY, maxX, maxY, length;
};

// The result is compared by index with the rows of expected.txt, which are not sorted by the test.
// The rows of one fixture must therefore already stand in the order made here: by minX, then by
// minY.
std::vector<CurveFacts> sortedFacts(const VectorData& data)
{
    std::vector<CurveFacts> out;
    for (const Polyline* c : data.curves()) {
        const Box3D& b = c->bounds();
        out.push_back({b.minX, b.minY, b.maxX, b.maxY, c->length()});
    }
    // The keys are rounded to thousandths so that noise in the last digits cannot reorder curves
    // that share a left edge. With minX of 5.0001 and 5.0002 both round to 5000, and minY decides.
    // Comparing rounded values, rather than testing for a small difference, keeps the ordering
    // transitive, as std::sort requires.
    std::sort(out.begin(), out.end(), [](const CurveFacts& a, const CurveFacts& b) {
        const double ax = std::round(a.minX * 1e3), bx = std::round(b.minX * 1e3);
        return ax != bx ? ax < bx : std::round(a.minY * 1e3) < std::round(b.minY * 1e3);
    });
    return out;
}

} // namespace

TEST(FileSvg, FixturesAgreeWithIndependentOracle)
{
    // Rows are grouped by fixture name and keep their order within each group, so the rows of
    // different fixtures may be mixed.
    std::map<std::string, std::vector<CurveFacts>> expected;
    std::ifstream in(test::dataPath("vector/data/svg/expected.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string file;
        CurveFacts f{};
        words >> file >> f.minX >> f.minY >> f.maxX >> f.maxY >> f.length;
        // fail() is set when a column is missing or is not a number. Reaching the end of the line
        // after the last number sets only eof, so a complete row passes.
        ASSERT_FALSE(words.fail()) << line;
        expected[file].push_back(f);
    }
    // Without this count a missing or empty expected.txt would leave the loop below with nothing
    // to compare, and the test would pass. It has to change when a fixture is added or removed.
    ASSERT_EQ(expected.size(), 6u);
    for (const auto& [file, facts] : expected) {
        SCOPED_TRACE(file);
        SvgRead r = readSvgFile(test::dataPath("vector/data/svg/" + file));
        ASSERT_EQ(r.result, LoadResult::Loaded);
        test::FakeProgress progress;
        // sortedFacts measures the curves in the data, which are built from the shapes here, so
        // this has to come first.
        ASSERT_EQ(r.shapes->buildCurves(progress, false, true), LoadResult::Loaded);
        const auto got = sortedFacts(*r.data);
        // Fatal on purpose: the loop indexes both vectors by the same i.
        ASSERT_EQ(got.size(), facts.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i].minX, facts[i].minX, kOracleTol);
            EXPECT_NEAR(got[i].minY, facts[i].minY, kOracleTol);
            EXPECT_NEAR(got[i].maxX, facts[i].maxX, kOracleTol);
            EXPECT_NEAR(got[i].maxY, facts[i].maxY, kOracleTol);
            EXPECT_NEAR(got[i].length, facts[i].length, kOracleTol);
        }
    }
}

TEST(FileSvg, UnitsViewBoxAndLayers)
{
    struct Case {
        const char* name;
        std::string text;
        double length;
    };
    // The lengths follow from the size of one unit. 100 mm over a 100 unit viewBox gives 1 mm, so
    // 100 units are 100 mm. With no size and no viewBox a unit is 0.25 mm, so 400 units are 100
    // mm. One inch over 10 units gives 2.54 mm, so 10 units are 25.4 mm.
    const Case cases[] = {
        {"viewBox scale", svgDoc("width=\"100mm\" height=\"50mm\" viewBox=\"0 0 100 50\"", "<path d=\"M0 0 L100 0\"/>"),
         100.0},
        {"no size, no viewBox", svgDoc("", "<path d=\"M0 0 L400 0\"/>"), 100.0},
        {"inch size",
         svgDoc("width=\"1in\" height=\"1in\" viewBox=\"0 0 10 10\"", "<line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"0\"/>"),
         25.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgRead r = readSvgText(c.text);
        ASSERT_EQ(r.result, LoadResult::Loaded);
        test::FakeProgress progress;
        ASSERT_EQ(r.shapes->buildCurves(progress, false, true), LoadResult::Loaded);
        ASSERT_EQ(r.data->curveCount(), 1);
        EXPECT_NEAR(r.data->curve(0)->length(), c.length, 1e-9);
    }

    // The viewBox origin does not shift the content.
    SvgRead shifted =
        readSvgText(svgDoc("width=\"100mm\" height=\"100mm\" viewBox=\"10 10 100 100\"", "<path d=\"M20 0 L30 0\"/>"));
    ASSERT_EQ(shifted.result, LoadResult::Loaded);
    const auto pts = shifted.shapes->at(0)->approximation();
    ASSERT_EQ(pts.size(), 2u);
    // The scale is 1 mm per unit, so x stays at 20. Subtracting the viewBox origin would give 10.
    EXPECT_NEAR(pts[0].x, 20.0, 1e-9);

    SvgRead layers = readSvgText(svgDoc("", "<g id=\"outer\"><g id=\"inner\"><path d=\"M0 0 L1 0\"/></g></g>"
                                            "<g display=\"none\"><path d=\"M0 0 L1 0\"/></g>"
                                            "<g style=\"fill:red;display:none\"><path d=\"M0 0 L1 0\"/></g>"
                                            "<path d=\"M0 0 L1 0\"/>"));
    ASSERT_EQ(layers.result, LoadResult::Loaded);
    // Hidden content is read too: the two undisplayed paths count as shapes and are told apart
    // only by their layer name.
    ASSERT_EQ(layers.shapes->count(), 4);
    // The outermost group names the layer; the id of a group nested in it does not replace that
    // name.
    EXPECT_EQ(layers.shapes->at(0)->name(), "outer");
    EXPECT_EQ(layers.shapes->at(1)->name(), VectorData::hiddenLayerName);
    // display:none is also found in a style attribute, here behind another declaration.
    EXPECT_EQ(layers.shapes->at(2)->name(), VectorData::hiddenLayerName);
    // A path outside all groups has an empty layer name.
    EXPECT_EQ(layers.shapes->at(3)->name(), "");
}

TEST(FileSvg, PathCommandsBecomeShapes)
{
    SvgRead r = readSvgText(svgDoc("", "<path d=\"M 0 0 L 10 0 C 10 5 5 10 0 10 Z\"/>"));
    ASSERT_EQ(r.result, LoadResult::Loaded);
    // One path gives several shapes: the line from (0, 0) to (10, 0) is a polyline of two points,
    // C is a Bezier curve, and Z adds a segment from (0, 10) back to (0, 0).
    ASSERT_EQ(r.shapes->count(), 3);
    auto* poly = dynamic_cast<PolylineShape*>(r.shapes->at(0));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->polyline().count(), 2);
    EXPECT_NE(dynamic_cast<BezierCurveShape*>(r.shapes->at(1)), nullptr);
    EXPECT_NE(dynamic_cast<LineSegmentShape*>(r.shapes->at(2)), nullptr);

    // Half circles about (10, 0): sweep 1 passes y = -10, sweep 0 y = +10 (user units).
    for (const int sweep : {1, 0}) {
        SCOPED_TRACE(sweep);
        SvgRead arc = readSvgText(svgDoc("", "<path d=\"M 0 0 A 10 10 0 0 " + std::to_string(sweep) + " 20 0\"/>"));
        ASSERT_EQ(arc.result, LoadResult::Loaded);
        ASSERT_EQ(arc.shapes->count(), 1);
        auto* e = dynamic_cast<EllipseShape*>(arc.shapes->at(0));
        ASSERT_NE(e, nullptr);
        // The end points lie 20 units apart and the radius is 10, so the centre can only be
        // midway, whichever way the arc sweeps. center() is in user units, while the points of
        // approximation() are in millimetres: the end at x = 20 comes out as 5.
        EXPECT_NEAR(e->center().x, 10.0, 1e-9);
        EXPECT_NEAR(e->center().y, 0.0, 1e-9);
        const auto pts = e->approximation();
        ASSERT_GT(pts.size(), 2u);
        // The points run from the arc's start to its end for both sweeps; an arc stored backwards
        // would swap front and back.
        EXPECT_NEAR(pts.front().x, 0.0, 1e-6);
        EXPECT_NEAR(pts.back().x, 5.0, 1e-6);
        // Holds the y farthest from zero with its sign kept, as the sign is what tells the two
        // sweeps apart.
        double extremeY = 0;
        for (const Point3D& p : pts)
            extremeY = std::abs(p.y) > std::abs(extremeY) ? p.y : extremeY;
        // The radius of 10 units is 2.5 mm. The tolerance is wider than at the ends because no
        // approximated point need fall exactly on the top of the arc.
        EXPECT_NEAR(extremeY, sweep ? -2.5 : 2.5, 1e-3);
    }
}

// An arc whose end point is its start point describes nothing; it used to divide by zero and
// put NaN into the centre.
TEST(FileSvg, OmitsArcWithCoincidingEndPoints)
{
    SvgRead r = readSvgText(svgDoc("", "<path d=\"M 5 5 A 10 10 0 0 1 5 5 L 15 5\"/>"));
    ASSERT_EQ(r.result, LoadResult::Loaded);
    // Only the line is left. It still starts at (5, 5), so dropping the arc does not disturb the
    // current point.
    ASSERT_EQ(r.shapes->count(), 1);
    auto* poly = dynamic_cast<PolylineShape*>(r.shapes->at(0));
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->polyline().count(), 2);
    for (const Point3D& p : poly->approximation())
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(FileSvg, RejectsWhatItCannotRead)
{
    struct Case {
        const char* name;
        std::string text;
        LoadResult result;
        int shapes;
    };
    // An unknown element ends the read, but the shape read before it stays in the list, hence a
    // count of 1 beside WrongContent. A root other than svg is Unreadable, whereas an svg without
    // the namespace loads with nothing in it. A negative radius is an error; a zero size is valid
    // and simply draws nothing.
    const Case cases[] = {
        {"broken XML", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L1 1\"></svg>",
         LoadResult::WrongContent, 0},
        {"unknown element", svgDoc("", "<path d=\"M0 0 L1 0\"/><blob/>"), LoadResult::WrongContent, 1},
        {"element out of place", svgDoc("", "<g><tspan/></g>"), LoadResult::WrongContent, 0},
        {"negative radius", svgDoc("", "<circle cx=\"0\" cy=\"0\" r=\"-1\"/>"), LoadResult::WrongContent, 0},
        {"no svg element", "<html><body/></html>", LoadResult::Unreadable, 0},
        {"no SVG namespace", "<svg><path d=\"M0 0 L1 0\"/></svg>", LoadResult::Loaded, 0},
        {"skipped content",
         svgDoc("", "<defs><path d=\"M0 0 L1 0\"/></defs><text>a</text><use/>"
                    "<foreignObject><div xmlns=\"x\"/></foreignObject>"),
         LoadResult::Loaded, 0},
        {"attributes the element does not define",
         svgDoc("xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "<path d=\"M0 0 L1 0\" xlink:href=\"#a\"/>"
                                                                "<polygon points=\"0,0 4,0 4,4\" d=\"M0 0 L9 9\"/>"
                                                                "<circle r=\"2\" x=\"1\" points=\"1,1\"/>"),
         LoadResult::Loaded, 3},
        {"zero sizes", svgDoc("", "<rect width=\"0\" height=\"5\"/><circle r=\"0\"/><ellipse rx=\"1\" ry=\"0\"/>"),
         LoadResult::Loaded, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgRead r = readSvgText(c.text);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.shapes->count(), c.shapes);
    }
    EXPECT_EQ(readSvgFile(test::tempRoot() + "/missing.svg").result, LoadResult::CannotOpen);

    test::FakeProgress cancelled;
    // Cancelled before the read begins, so a good fixture must still end as Cancelled and not as
    // Loaded.
    cancelled.cancel = true;
    File_SVG file{std::filesystem::path(test::dataPath("vector/data/svg/shapes.svg"))};
    VectorData data;
    VectorDataShapeList shapes(data);
    EXPECT_EQ(file.read(cancelled, shapes, false, 30), LoadResult::Cancelled);

    bool supported = true;
    // Asked of the object whose read was just cancelled: telling the type does not depend on a
    // completed read.
    EXPECT_TRUE(file.isFileOfType(supported));
    File_SVG notSvg{std::filesystem::path(test::dataPath("vector/data/svg/oracle.py"))};
    EXPECT_FALSE(notSvg.isFileOfType(supported));
}

// What the read leaves out is said: elements that draw but give no curve, counted by name in
// the order they appear (inside groups too, not inside defs, not those of other namespaces),
// and shapes that reach beyond any machine once their transformation is applied (the
// millimetres below are user units times 0.25).
TEST(FileSvg, SaysWhatItLeftOut)
{
    struct Case {
        const char* name;
        std::string body;
        int shapes;
        std::vector<std::string> warnings;
    };
    // One warning covers all elements that were not read, with singular or plural for each name
    // and the names in order of first appearance. A radius of 1e9 units is 2.5e8 mm, and for an
    // ellipse the larger radius counts. A shift of 5e8 units is 1.25e8 mm. Scaled by 0.01, the
    // same circle reaches only 2.5e6 mm and is kept, so the check has to come after the
    // transformation.
    const Case cases[] = {
        {"nothing left out", "<defs><path d=\"M0 0 L1 0\"/></defs><title>t</title><path d=\"M0 0 L1 0\"/>", 1, {}},
        {"clones and text",
         "<use href=\"#a\"/><g><text>a</text><use href=\"#b\"/></g><x:use xmlns:x=\"urn:other\"/>"
         "<path d=\"M0 0 L1 0\"/>",
         1,
         {"2 use elements, 1 text element were not read: only paths and basic shapes (rect, circle, ellipse, line, "
          "polyline, polygon) give curves. Convert clones, text and pictures to paths to machine them."}},
        {"one picture",
         "<image width=\"4\" height=\"4\"/>",
         0,
         {"1 image element was not read: only paths and basic shapes (rect, circle, ellipse, line, polyline, polygon) "
          "give curves. Convert clones, text and pictures to paths to machine them."}},
        {"a circle of 250 km",
         "<circle r=\"1e9\"/><rect width=\"4\" height=\"4\"/>",
         1,
         {"Skipped a circle that reaches 2.5e+08 mm from the origin, beyond any machine."}},
        {"a thin ellipse of 250 km",
         "<ellipse rx=\"250\" ry=\"1e9\"/>",
         0,
         {"Skipped an ellipse that reaches 2.5e+08 mm from the origin, beyond any machine."}},
        {"moved out of reach",
         "<path transform=\"translate(5e8 0)\" d=\"M0 0 L1 0\"/>",
         0,
         {"Skipped a path that reaches 1.25e+08 mm from the origin, beyond any machine."}},
        {"scaled back into reach", "<g transform=\"scale(0.01)\"><circle r=\"1e9\"/></g>", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgReport r = readSvgReport(svgDoc("", c.body));
        // Leaving something out is no failure: the result stays Loaded, and only the warnings tell
        // of it.
        EXPECT_EQ(r.result, LoadResult::Loaded);
        EXPECT_EQ(r.shapes, c.shapes);
        EXPECT_EQ(r.warnings, c.warnings);
    }
}

// An element that ends the read is named with its line, the line its name stands on.
TEST(FileSvg, NamesTheElementThatStoppedTheRead)
{
    struct Case {
        const char* name;
        std::string text;
        std::string element;
        int line;
    };
    const Case cases[] = {
        {"an editor's flowed text",
         "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<path d=\"M0 0 L1 0\"/>\n"
         "<g>\n  <flowRoot><flowRegion/></flowRoot>\n</g>\n</svg>\n",
         "flowRoot", 5},
        {"an element out of place, CR LF",
         "<svg xmlns=\"http://www.w3.org/2000/svg\">\r\n<g title=\"a &amp; b\">\r\n<tspan/></g></svg>", "tspan", 3},
        {"a broken value names no element", svgDoc("", "\n<circle r=\"-1\"/>"), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SvgReport r = readSvgReport(c.text);
        EXPECT_EQ(r.result, LoadResult::WrongContent);
        EXPECT_EQ(r.stopElement, c.element);
        EXPECT_EQ(r.stopLine, c.line);
    }
}

TEST(FileSvg, LeavesOutElementsNestedDeeperThanTheStackAllowsAndSaysSo)
{
    // 100000 nested groups overflowed the stack in the recursive parse; the limit counts start
    // tags only, not empty elements, comments or ">" in attribute values. What lies deeper is
    // left out with a warning naming its line; a shape beside the nest, on the second line, is
    // still read.
    const auto nested = [](int depth, const std::string& inner) {
        // The break after this path puts the whole nest on the second line, the one the warning
        // has to name.
        std::string body = "<path d=\"M0 0 L5 0\"/>\n";
        for (int i = 0; i < depth; ++i)
            body += "<g id=\"a>b\"><!-- <g> -->";
        body += inner;
        for (int i = 0; i < depth; ++i)
            body += "</g>";
        return svgDoc("", body);
    };
    const std::string line = "<path d=\"M0 0 L1 1\"/><path d=\"M0 0 L1 2\"/>";
    // The svg element is the first level.
    const std::string leftOut = "1 element nested deeper than 256 levels, from line 2, was left out with all it holds.";
    struct Case {
        int depth; // of the groups
        int shapes;
        const char* warning; // null: none
    };
    // With the svg element as the first level, kMaxNesting groups make one level too many: the
    // innermost is left out together with both paths, leaving the path beside the nest. One group
    // fewer just fits, and all three shapes are read, since the empty path elements add no level.
    // At 100000 groups the warning still counts one element, because everything deeper lies inside
    // the first one left out. The warning spells out 256, so changing kMaxNesting means changing
    // that text too.
    const Case cases[] = {{100000, 1, leftOut.c_str()},
                          {File_SVG::kMaxNesting, 1, leftOut.c_str()},
                          {File_SVG::kMaxNesting - 1, 3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        const SvgReport r = readSvgReport(nested(c.depth, line));
        EXPECT_EQ(r.result, LoadResult::Loaded);
        EXPECT_EQ(r.shapes, c.shapes);
        EXPECT_EQ(r.warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    }
    // Two nests side by side, an empty element among the deep ones, and a nest never closed.
    std::string twoNests;
    for (int nest = 0; nest < 2; ++nest) {
        for (int i = 0; i < 300; ++i)
            twoNests += "<g>";
        // The empty group lies inside an element already left out, so it adds nothing to the count
        // in the warning.
        twoNests += "<g/>" + line;
        for (int i = 0; i < 300; ++i)
            twoNests += "</g>";
        twoNests += "\n";
    }
    const SvgReport two = readSvgReport(svgDoc("", "\n" + twoNests + "<path d=\"M0 0 L5 0\"/>"));
    EXPECT_EQ(two.result, LoadResult::Loaded);
    EXPECT_EQ(two.shapes, 1);
    EXPECT_EQ(two.warnings, std::vector<std::string>{"2 elements nested deeper than 256 levels, from line 2 on, "
                                                     "were left out with all they hold."});
    std::string unclosed = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    for (int i = 0; i < 300; ++i)
        unclosed += "<g>";
    // Cutting off what lies too deep must not hide broken XML: the missing end tags still give
    // WrongContent, not Loaded with a warning.
    EXPECT_EQ(readSvgReport(unclosed + line).result, LoadResult::WrongContent);
}

TEST(FileSvg, RepairsNamespaceGivenThroughAnEntity)
{
    const std::string head = "<!DOCTYPE svg [ <!ENTITY ns_svg \"http://www.w3.org/2000/svg\"> ]>\n";
    // fixNamespace edits the string in place. Only the reference in the xmlns attribute is
    // replaced by the address; the DOCTYPE and the other attributes stay as they were.
    std::string text = head + "<svg xmlns=\"&ns_svg;\" width=\"1\"/>";
    File_SVG::fixNamespace(text);
    EXPECT_EQ(text, head + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\"/>");
    std::string single = head + "<svg xmlns='&ns_svg;'/>";
    File_SVG::fixNamespace(single);
    // Single quotes around the reference come back as double quotes.
    EXPECT_EQ(single, head + "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    // Without a DOCTYPE declaring entities nothing changes.
    std::string plain = "<svg xmlns=\"&ns_svg;\"/>";
    File_SVG::fixNamespace(plain);
    EXPECT_EQ(plain, "<svg xmlns=\"&ns_svg;\"/>");
}

TEST(FileSvg, WritesPolygonsAtQuarterMillimetreUnits)
{
    VectorDataCollection collection(true);
    auto* vd = new VectorData();
    Polyline* square = vd->addCurve();
    square->addPoint(0, 0, 0);
    square->addPoint(10, 0, 0);
    square->addPoint(10, 10, 0);
    square->addPoint(0, 10, 0);
    // Being closed makes this curve a polygon in the output, with its first point not repeated;
    // the open curve below becomes a polyline.
    square->setClosed(true);
    Polyline* open = vd->addCurve();
    open->addPoint(0, 0, 0);
    open->addPoint(2.5, 1.25, 0);
    vd->updateBounds(true);
    collection.add(vd);
    collection.updateBounds();

    // The file name carries markup characters: the description must stay well-formed XML.
    const std::string path = test::makeTempDir("svgwrite") + "/a&b<c>.svg";
    File_SVG file{std::filesystem::path(path)};
    test::FakeProgress progress;
    ASSERT_EQ(file.write(progress, collection, false), VectorWriteResult::Written);
    // Compared byte for byte, tabs and the blank after each point included. Four units make a
    // millimetre, so 10 mm become a viewBox of 40. SVG's y axis points down, so y is written as 40
    // - 4y: the point (2.5, 1.25) becomes 10,35 and the origin becomes 0,40.
    EXPECT_EQ(test::readFileBytes(path),
              "<?xml version=\"1.0\" standalone=\"no\"?>\n"
              "<svg width=\"10mm\" height=\"10mm\" viewBox=\"0 0 40 40\" xmlns=\"http://www.w3.org/2000/svg\" "
              "version=\"1.1\">\n"
              "\t<desc>Written by Kelvora - a&amp;b&lt;c&gt;.svg</desc>\n"
              "\t<polygon fill=\"none\" stroke=\"blue\" stroke-width=\"1\"\n"
              "\t\tpoints=\"0,40 40,40 40,0 0,0 \" />\n"
              "\t<polyline fill=\"none\" stroke=\"blue\" stroke-width=\"1\"\n"
              "\t\tpoints=\"0,40 10,35 \" />\n"
              "</svg>\n");

    // Read back at the same size.
    SvgRead back = readSvgFile(path);
    ASSERT_EQ(back.result, LoadResult::Loaded);
    ASSERT_EQ(back.shapes->buildCurves(progress, false, true), LoadResult::Loaded);
    const Box3D b = back.data->getBoundingBox();
    // 10 mm over 40 units gives the 0.25 mm unit again. Only the size is compared, not the
    // position.
    EXPECT_NEAR(b.sizeX(), 10.0, 1e-9);
    EXPECT_NEAR(b.sizeY(), 10.0, 1e-9);

    const std::string inchPath = test::makeTempDir("svgwriteinch") + "/inch.svg";
    File_SVG inchFile{std::filesystem::path(inchPath)};
    ASSERT_EQ(inchFile.write(progress, collection, true), VectorWriteResult::Written);
    // Only the stated size changes to inches, 10 / 25.4 = 0.393701; the viewBox stays at 40 units.
    EXPECT_NE(test::readFileBytes(inchPath).find("width=\"0.393701in\" height=\"0.393701in\" viewBox=\"0 0 40 40\""),
              std::string::npos);

    progress.cancel = true;
    EXPECT_EQ(inchFile.write(progress, collection, true), VectorWriteResult::Cancelled);
    // The previous write left a complete file at this path, so a cancelled write must leave no
    // file behind, not even the older one.
    EXPECT_FALSE(std::filesystem::exists(inchPath));
}

} // namespace kelvora
