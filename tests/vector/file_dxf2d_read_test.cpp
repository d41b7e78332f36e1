/*
 * Drives File_DXF2D with small DXF texts and checks the load result, the shapes and the wording of
 * the warnings. Except for the content check, each test goes through readDxf, which writes the
 * text to a temporary file, reads it and fills a DxfRead with what came back. entities() and
 * lwSquare() build the group code and value lines, so that a test spells out only the entity it is
 * about. Lengths are compared in millimetres, and reads that pass inch as true therefore expect
 * values multiplied by 25.4.
 */
#include "vector/io/file_dxf2d.h"

#include "foundation/core/progress.h"
#include "foundation/core/txt.h"
#include "foundation/math/angles.h"
#include "support/test_env.h"
#include "vector/shape_list.h"
#include "vector/shapes/arc_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/point_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/shapes/spline_curve_shape.h"

#include "support/fake_progress.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// The code starts as ExceptionWhileLoading, so a read that throws or is never reached cannot be
// taken for a successful load.
struct DxfRead {
    LoadResult code = LoadResult::ExceptionWhileLoading;
    VectorDataShapeList shapes;
    std::vector<std::string> warnings;
};

// Returns void because ASSERT_TRUE leaves the function with a plain return. Such a fatal failure
// ends only this helper, and the calling test goes on with the initial DxfRead. Nothing is caught
// here, so an exception from read() reaches the caller, which the truncated file case relies on.
void readDxf(const std::string& text, DxfRead& out, bool inch = false)
{
    const std::string path = test::makeTempDir("dxf2d_read") + "/in.dxf";
    ASSERT_TRUE(test::writeFileBytes(path, text));
    File_DXF2D file{std::filesystem::path(path)};
    test::FakeProgress progress;
    out.code = file.read(progress, out.shapes, inch, 10);
    out.warnings = file.warnings();
    EXPECT_EQ(progress.caption, Txt::ReadingVectorFile);
}

// The body has to consist of whole pairs, a group code line and a value line, each ended by a
// newline. A missing newline would shift every later line from code to value.
std::string entities(const std::string& body)
{
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

// The vertices run counter-clockwise, and flag 70 = 1 closes the outline. Group 42 belongs to the
// vertex before it and shapes the segment that leaves it, so the fourth bulge applies to the
// closing side from (0, 10) back to (0, 0).
std::string lwSquare(const char* bulge)
{
    std::string s = "0\nLWPOLYLINE\n8\nL\n90\n4\n70\n1\n";
    const char* xy[4][2] = {{"0", "0"}, {"10", "0"}, {"10", "10"}, {"0", "10"}};
    for (auto& v : xy)
        s += std::string("10\n") + v[0] + "\n20\n" + v[1] + "\n42\n" + bulge + "\n";
    return s;
}

// Gives null when the shape at i has another type, so the null checks in the tests are type checks
// as well.
template <class T>
const T* shapeAt(const VectorDataShapeList& list, int i)
{
    return dynamic_cast<const T*>(list.at(i));
}

TEST(File_DXF2D, LwPolylineSquareClosesWithItsFirstVertex)
{
    DxfRead r;
    readDxf(entities(lwSquare("0")), r);
    EXPECT_EQ(r.code, LoadResult::Loaded);
    ASSERT_EQ(r.shapes.count(), 1);
    const auto* piece = shapeAt<PolylineShape>(r.shapes, 0);
    ASSERT_NE(piece, nullptr);
    // Four vertices and the repeated first one make five points, and the closing point is
    // therefore at index 4.
    EXPECT_EQ(piece->polyline().count(), 5);
    EXPECT_EQ(*piece->polyline().getPoint(4), Point3D(0, 0, 0));
    EXPECT_EQ(piece->name(), "L");

    DxfRead nearlyStraight;
    // A bulge of 0.0005 over a 10 mm side rises only 0.0005 * 10 / 2 = 0.0025 mm above the chord.
    // A single shape means that no arc was split off, where a bulge of 1 gives nine shapes.
    readDxf(entities(lwSquare("0.0005")), nearlyStraight);
    EXPECT_EQ(nearlyStraight.shapes.count(), 1);
}

TEST(File_DXF2D, BulgesBecomeArcsBetweenPieces)
{
    DxfRead r;
    readDxf(entities(lwSquare("1")), r);
    EXPECT_EQ(r.code, LoadResult::Loaded);
    // piece, arc, piece, arc, piece, arc, piece, arc, piece: single-point pieces between arcs.
    ASSERT_EQ(r.shapes.count(), 9);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 stands for 4 * atan(1) = pi, a
    // half circle. The side is then the diameter: each centre is the middle of its side and the
    // radius is 10 / 2 = 5.
    const Point3D centers[4] = {{5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Pieces sit at the even indices and arcs at the odd ones, so i = 3 looks at shapes 6 and
        // 7.
        const auto* piece = shapeAt<PolylineShape>(r.shapes, 2 * i);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->polyline().count(), 1);
        const auto* arc = shapeAt<ArcShape>(r.shapes, 2 * i + 1);
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->radius(), 5.0, kExactLengthTol);
        EXPECT_TRUE(arc->center().equals(centers[i], kExactLengthTol));
        EXPECT_EQ(arc->name(), "L");
        // Counter-clockwise square, positive bulge: the half circles bulge outwards, so the
        // arc's midpoint lies outside the square.
        ArcShape copy(*arc);
        // shapeAt hands out a const pointer, so the points are taken from a copy that may be
        // changed.
        const std::vector<Point3D> pts = copy.approximation();
        const Point3D mid = pts[pts.size() / 2];
        // An outward half circle has its middle near -5 or 15 in one coordinate. An inward one
        // would pass close to (5, 5), so a margin of 1 around the square tells them apart.
        EXPECT_TRUE(mid.x < -1 || mid.x > 11 || mid.y < -1 || mid.y > 11) << mid.x << " " << mid.y;
    }
}

TEST(File_DXF2D, BulgeSignChoosesTheSideOfTheChord)
{
    struct Case {
        const char* name;
        const char* bulge;
        double midY;
        double startAngle, endAngle;
    };
    // The chord runs from (0, 0) to (10, 0), so seen from the centre (5, 0) both arcs start at pi.
    // An end angle below the start means clockwise, one above it counter-clockwise. From pi to two
    // pi the arc passes 3/2 pi, where the sine is -1 and y is -5.
    const Case cases[] = {
        {"bulge -1: clockwise from pi through pi/2 to 0, above the chord", "-1", 5.0, PI, 0.0},
        {"bulge +1: below the chord", "1", -5.0, PI, TWO_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfRead r;
        // Without group 70 the polyline is open, and the second vertex has no bulge. What remains
        // is a piece, one arc and a piece.
        readDxf(entities(std::string("0\nLWPOLYLINE\n90\n2\n10\n0\n20\n0\n42\n") + c.bulge + "\n10\n10\n20\n0\n"), r);
        ASSERT_EQ(r.shapes.count(), 3);
        const auto* arc = shapeAt<ArcShape>(r.shapes, 1);
        ASSERT_NE(arc, nullptr);
        EXPECT_TRUE(arc->center().equals({5, 0, 0}, kExactLengthTol));
        EXPECT_NEAR(arc->radius(), 5.0, kExactLengthTol);
        EXPECT_NEAR(arc->startAngle(), c.startAngle, kExactLengthTol);
        EXPECT_NEAR(arc->endAngle(), c.endAngle, kExactLengthTol);
        ArcShape copy(*arc);
        const std::vector<Point3D> pts = copy.approximation();
        // With 80 evenly spaced points, index 40 lies half a step, about 0.02 rad, past the top.
        // There y is 5 * cos(0.02) = 4.999, well within the tolerance of 0.01.
        EXPECT_NEAR(pts[pts.size() / 2].y, c.midY, 0.01); // 79 segments: the middle point is near the top
        // The points have to run from the first vertex to the second whatever the sign of the
        // bulge, otherwise the arc would not join the pieces on either side in drawing order.
        EXPECT_TRUE(pts.front().equals({0, 0, 0}, 1e-9));
        EXPECT_TRUE(pts.back().equals({10, 0, 0}, 1e-9));
    }
}

TEST(File_DXF2D, CirclesArcsAndEllipses)
{
    DxfRead r;
    // The three entities cover what an inch read must treat differently: a circle whose normal
    // points down, an arc with angles in degrees, and an ellipse with a ratio and parameters that
    // are not lengths.
    readDxf(entities("0\nCIRCLE\n10\n10\n20\n0\n40\n2\n210\n0\n220\n0\n230\n-1\n"
                     "0\nARC\n8\nArcs\n10\n0\n20\n0\n40\n1\n50\n0\n51\n90\n"
                     "0\nELLIPSE\n10\n1\n20\n2\n11\n4\n21\n0\n40\n0.5\n41\n0\n42\n3.14\n"),
            r, true);
    EXPECT_EQ(r.code, LoadResult::Loaded);
    ASSERT_EQ(r.shapes.count(), 3);
    const auto* circle = shapeAt<ArcShape>(r.shapes, 0);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->normal(), Point3D(0, 0, -1));
    EXPECT_NEAR(circle->startAngle(), 0.0, kExactLengthTol);
    EXPECT_NEAR(circle->endAngle(), TWO_PI, kExactLengthTol);
    ArcShape placed(*circle);
    // A normal of (0, 0, -1) turns the entity's own x axis to the world's -x. The centre at 10
    // inches lands at -254 mm, and the point at angle 0 lies another 50.8 mm to the left, at
    // -304.8 mm.
    EXPECT_NEAR(placed.approximation().front().x, -10 * 25.4 - 2 * 25.4, 1e-9);

    const auto* arc = shapeAt<ArcShape>(r.shapes, 1);
    ASSERT_NE(arc, nullptr);
    // The radius of 1 inch is scaled to 25.4 mm, while the end angle is only converted from 90
    // degrees to half pi.
    EXPECT_NEAR(arc->radius(), 25.4, kExactLengthTol);
    EXPECT_NEAR(arc->endAngle(), HALF_PI, kExactLengthTol);
    EXPECT_TRUE(arc->isCounterClockwise());
    EXPECT_EQ(arc->name(), "Arcs");

    const auto* ellipse = shapeAt<EllipseShape>(r.shapes, 2);
    ASSERT_NE(ellipse, nullptr);
    // The major axis is a vector with a length and gets scaled. The ratio and the end parameter
    // stay exactly as written, hence the plain equality.
    EXPECT_TRUE(ellipse->majorAxis().equals({4 * 25.4, 0, 0}, kExactLengthTol));
    EXPECT_EQ(ellipse->ratio(), 0.5);
    EXPECT_EQ(ellipse->endParameter(), 3.14);
}

// The older POLYLINE spreads over several entities: a header, one VERTEX per point and a closing
// SEQEND. The reader has to remember the open polyline between them and let go of it at SEQEND,
// even when the polyline itself is skipped.
TEST(File_DXF2D, PolylineStateMachine)
{
    struct Case {
        const char* name;
        std::string body;
        int shapes;
        int firstCount; // points of the first piece
    };
    const std::string vertex = "0\nVERTEX\n8\n0\n10\n%X\n20\n%Y\n30\n0\n";
    // Group 42 is written only when a bulge is given, so the plain vertices also show that a
    // missing bulge means a straight segment.
    auto v = [&](const char* x, const char* y, const char* bulge = nullptr) {
        std::string s = "0\nVERTEX\n8\n0\n10\n" + std::string(x) + "\n20\n" + y + "\n30\n0\n";
        if (bulge)
            s += "42\n" + std::string(bulge) + "\n";
        return s;
    };
    // Flag 70 is a set of bits. 64 marks a mesh, whose vertices must not turn into shapes, and 129
    // = 128 + 1 still has the closing bit, so three vertices give 3 + 1 = 4 points. In the open
    // case the bulge leaves the first vertex, which makes a one-point piece, an arc and the
    // remaining piece. Its lowercase "seqend" must end the polyline too.
    const Case cases[] = {
        {"closed square",
         "0\nPOLYLINE\n8\n0\n66\n1\n70\n1\n" + v("0", "0") + v("10", "0") + v("10", "10") + v("0", "10")
             + "0\nSEQEND\n8\n0\n",
         1, 5},
        {"open with a bulge",
         "0\nPOLYLINE\n66\n1\n70\n0\n" + v("0", "0", "1") + v("10", "0") + v("20", "0") + "0\nseqend\n8\n0\n", 3, 1},
        {"polyface mesh is skipped", "0\nPOLYLINE\n66\n1\n70\n64\n" + v("0", "0") + v("10", "0") + "0\nSEQEND\n8\n0\n",
         0, 0},
        {"flag 128 + 1 is closed",
         "0\nPOLYLINE\n70\n129\n" + v("0", "0") + v("10", "0") + v("10", "10") + "0\nSEQEND\n8\n0\n", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfRead r;
        readDxf(entities(c.body + "0\nPOINT\n10\n7\n20\n7\n"), r);
        ASSERT_EQ(r.shapes.count(), c.shapes + 1); // the POINT after the polyline is still read
        EXPECT_NE(shapeAt<PointShape>(r.shapes, c.shapes), nullptr);
        if (c.shapes > 0) {
            const auto* piece = shapeAt<PolylineShape>(r.shapes, 0);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->polyline().count(), c.firstCount);
        }
    }
}

TEST(File_DXF2D, ResultCodesAndContentTest)
{
    struct Case {
        const char* name;
        std::string text;
        LoadResult code;
    };
    // Empty stands for a readable file without a usable shape. The last text has a LINE directly
    // followed by the next entity, and that makes the whole file Unreadable although a complete
    // LINE comes first.
    const Case cases[] = {
        {"header only", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nEOF\n", LoadResult::Empty},
        {"unsupported entities only", entities("0\nTEXT\n1\nhi\n10\n0\n20\n0\n"), LoadResult::Empty},
        {"entity without a group", entities("0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nLINE\n0\nLINE\n10\n5\n"),
         LoadResult::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfRead r;
        readDxf(c.text, r);
        EXPECT_EQ(r.code, c.code);
    }

    const std::string dir = test::makeTempDir("dxf2d_type");
    // The type is judged by content: a.dxf is accepted past a leading 999 comment and with
    // "section" in lowercase, while b.dxf is turned down despite its extension.
    ASSERT_TRUE(test::writeFileBytes(dir + "/a.dxf", "999\ncomment\n0\nsection\n"));
    ASSERT_TRUE(test::writeFileBytes(dir + "/b.dxf", "hello\n"));
    bool supported = false;
    EXPECT_TRUE(File_DXF2D(dir + "/a.dxf").isFileOfType(supported));
    EXPECT_TRUE(supported);
    EXPECT_FALSE(File_DXF2D(dir + "/b.dxf").isFileOfType(supported));
}

TEST(File_DXF2D, HostileFilesWarnOrFailClearly)
{
    {
        DxfRead r;
        readDxf(test::readFileBytes(test::dataPath("vector/data/dxf/hostile_nan.dxf")), r);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        ASSERT_EQ(r.shapes.count(), 1); // only the sound LINE
        EXPECT_EQ(r.warnings.size(), 3u);
        EXPECT_EQ(r.warnings[0], "Skipped a LINE with a value that is not a finite number.");
        EXPECT_EQ(r.warnings[1], "Skipped a CIRCLE with a value that is not a finite number.");
        EXPECT_EQ(r.warnings[2], "Skipped a LWPOLYLINE with a value that is not a finite number.");
    }
    {
        DxfRead r;
        readDxf(test::readFileBytes(test::dataPath("vector/data/dxf/hostile_short_knots.dxf")), r);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        EXPECT_EQ(r.shapes.count(), 1);
        ASSERT_EQ(r.warnings.size(), 2u);
        // A spline needs control points + degree + 1 knots, here 4 + 3 + 1 = 8.
        EXPECT_EQ(r.warnings[0], "Skipped a SPLINE: 5 knots are too few for 4 control points of degree 3 (8 needed).");
        EXPECT_EQ(r.warnings[1], "Skipped a SPLINE: 1 control points are too few for degree 1.");
    }
    {
        DxfRead r;
        readDxf(test::readFileBytes(test::dataPath("vector/data/dxf/hostile_self_insert.dxf")), r);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        EXPECT_EQ(r.shapes.count(), 1);
        ASSERT_EQ(r.warnings.size(), 1u);
        // Following such an insert would never end. Only the insert is dropped, and one shape
        // still loads.
        EXPECT_EQ(r.warnings[0], "Block \"Loop\" inserts itself; the insert was dropped.");
    }
    {
        DxfRead r;
        EXPECT_THROW(readDxf(test::readFileBytes(test::dataPath("vector/data/dxf/hostile_truncated.dxf")), r),
                     std::invalid_argument);
    }
}

// Values no machine reaches: a LINE across 2e300 mm and a bulge of 1e10 over a 10 mm chord,
// whose arc has a radius of 10 * (1 + 1e20) / (4e10) = 2.5e10 mm and, nearly a full circle
// through the chord, reaches twice that from the origin. Each is skipped with its name; the sound LINE beside them
// loads, and so do a circle at 50 km and one inch-sized entity read in inches.
TEST(File_DXF2D, EntitiesBeyondAnyMachineAreSkippedByName)
{
    const std::string sound = "0\nLINE\n10\n0\n20\n0\n11\n10\n21\n0\n";
    struct Case {
        const char* name;
        std::string body;
        bool inch;
        std::vector<std::string> warnings;
    };
    // The cases fix the limit between 50 km, which loads, and 127 km, which does not. The inch
    // case also shows that the reach is measured after scaling: 5000000 taken as millimetres would
    // be only 5 km, but times 25.4 it is 1.27e8 mm.
    const Case cases[] = {
        {"line",
         "0\nLINE\n10\n-1e300\n20\n0\n11\n1e300\n21\n0\n",
         false,
         {"Skipped a LINE that reaches 1e+300 mm from the origin, beyond any machine."}},
        {"bulge",
         "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1e10\n10\n10\n20\n0\n",
         false,
         {"Skipped a LWPOLYLINE that reaches 5e+10 mm from the origin, beyond any machine."}},
        {"far but reachable", "0\nCIRCLE\n10\n50000000\n20\n0\n40\n10\n", false, {}},
        {"inches",
         "0\nLINE\n10\n0\n20\n0\n11\n5000000\n21\n0\n",
         true,
         {"Skipped a LINE that reaches 1.27e+08 mm from the origin, beyond any machine."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DxfRead r;
        readDxf(entities(sound + c.body), r, c.inch);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        EXPECT_EQ(r.warnings, c.warnings);
        // The sound LINE counts in each case, and the entity under test adds a second shape only
        // when no warning is expected.
        EXPECT_EQ(r.shapes.count(), c.warnings.empty() ? 2 : 1);
    }
}

// A writer that followed a comma locale: "2,5" is 2.5, not 2, and the read says what it
// assumed. A point or an exponent before the comma is no decimal comma and stays as read.
TEST(File_DXF2D, DecimalCommasAreReadAsPointsWithAWarning)
{
    DxfRead r;
    readDxf(entities("0\nLINE\n10\n2,5\n20\n-0,25\n11\n12,5e1\n21\n1.5,7\n"), r);
    ASSERT_EQ(r.code, LoadResult::Loaded);
    const auto* line = shapeAt<LineSegmentShape>(r.shapes, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(*line->polyline().getPoint(0), Point3D(2.5, -0.25, 0));
    // "12,5e1" is 12.5 * 10 = 125, as the exponent follows the comma. "1.5,7" stops at the comma
    // and gives 1.5, and it is not among the three numbers that the warning counts.
    EXPECT_EQ(*line->polyline().getPoint(1), Point3D(125, 1.5, 0));
    EXPECT_EQ(r.warnings,
              (std::vector<std::string>{
                  "Read 3 numbers written with a decimal comma as decimal numbers (the first, \"2,5\" as 2.5)."}));
}

} // namespace
} // namespace kelvora
