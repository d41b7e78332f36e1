// Loading the DXF fixtures written by an independent writer end to end (read, shapes, curves,
// joining) and writing DXF back.
#include "vector/io/file_dxf2d.h"

#include "geometry/dxf/dxf_reader.h"

#include "foundation/core/progress.h"
#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"
#include "support/test_env.h"
#include "vector/io/dxf_file_reader_2d.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/arc_shape.h"
#include "vector/shapes/ellipse_shape.h"
#include "vector/shapes/point_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/shapes/rect_shape.h"
#include "vector/vector_data.h"

#include "support/fake_progress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The contract of the shape conversion after reading a file.
constexpr double kShapeTol = 0.001;

// What remains after a load: the result of each stage, the curves and the reader's warnings. Both
// results start as a failure, so a stage that did not run can't pass for a success.
struct Loaded {
    LoadResult readResult = LoadResult::ExceptionWhileLoading;
    LoadResult buildResult = LoadResult::ExceptionWhileLoading;
    std::unique_ptr<VectorData> data = std::make_unique<VectorData>();
    std::vector<std::string> warnings;
};

// Takes a file through both stages: reading turns entities into shapes, and buildCurves turns the
// shapes into curves in out.data. An exception from reading is passed on to the caller, which the
// test with the truncated file relies on.
Loaded load(const std::string& path, bool inch = false)
{
    Loaded out;
    File_DXF2D file{std::filesystem::path(path)};
    // The shape list refers to the VectorData on the heap, not to the Loaded struct, so handing
    // out back to the caller doesn't move the curves. The shapes themselves end with this
    // function.
    VectorDataShapeList shapes(*out.data);
    test::FakeProgress progress;
    out.readResult = file.read(progress, shapes, inch, 10);
    out.warnings = file.warnings();
    // Curves are built only from a complete read; otherwise buildResult keeps its initial failure
    // value.
    if (out.readResult == LoadResult::Loaded)
        out.buildResult = shapes.buildCurves(progress, false, false);
    return out;
}

int closedCount(const VectorData& data)
{
    int n = 0;
    for (int i = 0; i < data.curveCount(); ++i)
        n += data.curve(i)->isClosed() ? 1 : 0;
    return n;
}

// One line of a fixture list: file name, number of curves, number of closed ones, then the bounds
// as min x, min y, max x, max y.
struct Expected {
    std::string file;
    int curves = 0;
    int closed = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The lines of a fixture list written by the fixture scripts beside it.
std::vector<Expected> readExpected(const char* listName = "expected.txt")
{
    std::vector<Expected> out;
    const std::string text = test::readFileBytes(test::dataPath(std::string("vector/data/dxf/") + listName));
    for (const std::string& line : splitString(text, "\n")) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = splitString(line, " ");
        // A line needs exactly seven fields, so a file name can't contain a space. A bad line
        // fails the test, but the remaining lines are still read.
        if (f.size() != 7) {
            ADD_FAILURE() << "bad line: " << line;
            continue;
        }
        Expected e;
        e.file = f[0];
        e.curves = numtext::atoi(f[1]);
        e.closed = numtext::atoi(f[2]);
        e.minX = numtext::atof(f[3]);
        e.minY = numtext::atof(f[4]);
        e.maxX = numtext::atof(f[5]);
        e.maxY = numtext::atof(f[6]);
        out.push_back(e);
    }
    return out;
}

// Loads the listed files and compares counts and bounds with the list. The asserts leave this
// function, so a file that doesn't load ends the loop and the ones after it are not compared; the
// trace names the file.
void expectAgreement(const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        const Loaded l = load(test::dataPath("vector/data/dxf/" + e.file));
        ASSERT_EQ(l.readResult, LoadResult::Loaded);
        ASSERT_EQ(l.buildResult, LoadResult::Loaded);
        EXPECT_TRUE(l.warnings.empty());
        EXPECT_EQ(l.data->curveCount(), e.curves);
        EXPECT_EQ(closedCount(*l.data), e.closed);
        const Box3D box = l.data->getBoundingBox();
        EXPECT_NEAR(box.minX, e.minX, kShapeTol);
        EXPECT_NEAR(box.minY, e.minY, kShapeTol);
        EXPECT_NEAR(box.maxX, e.maxX, kShapeTol);
        EXPECT_NEAR(box.maxY, e.maxY, kShapeTol);
    }
}

TEST(Dxf2dFixtures, AgreeWithTheWritersOwnFlattening)
{
    const std::vector<Expected> expected = readExpected();
    // Without this check an empty or shortened list would let the comparison loop pass with little
    // or nothing compared.
    ASSERT_EQ(expected.size(), 6u);
    expectAgreement(expected);
}

// A layer "ARC", a TEXT "LINE", an MTEXT "ARC", a dimension text "CIRCLE": values, not entities.
TEST(Dxf2dFixtures, ValuesThatReadLikeEntityNamesAddNoGeometry)
{
    const std::vector<Expected> expected = readExpected("keyword_values.txt");
    ASSERT_EQ(expected.size(), 1u);
    expectAgreement(expected);
}

TEST(Dxf2dFixtures, LayersOfEntitiesAndInserts)
{
    const Loaded outline = load(test::dataPath("vector/data/dxf/r12_polyline_bulges.dxf"));
    ASSERT_EQ(outline.data->curveCount(), 1);
    EXPECT_EQ(outline.data->curve(0)->layerName(), "Outline");
    const Loaded cells = load(test::dataPath("vector/data/dxf/block_array.dxf"));
    // Makes sure that the loop below has something to check, since with no curves it would pass
    // silently.
    ASSERT_GT(cells.data->curveCount(), 0);
    for (int i = 0; i < cells.data->curveCount(); ++i)
        EXPECT_EQ(cells.data->curve(i)->layerName(), "Cells");
}

TEST(Dxf2dFixtures, HostileFilesLoadWithWarningsOrAClearError)
{
    struct Case {
        const char* file;
        int curves;
        size_t warnings;
    };
    // The numbers are the curves that survive and the warnings given. Each of these files still
    // yields one curve, so a damaged part costs only itself and not the whole load.
    const Case cases[] = {
        {"hostile_nan.dxf", 1, 3}, {"hostile_short_knots.dxf", 1, 2}, {"hostile_self_insert.dxf", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Loaded l = load(test::dataPath(std::string("vector/data/dxf/") + c.file));
        EXPECT_EQ(l.readResult, LoadResult::Loaded);
        EXPECT_EQ(l.buildResult, LoadResult::Loaded);
        EXPECT_EQ(l.data->curveCount(), c.curves);
        EXPECT_EQ(l.warnings.size(), c.warnings);
    }
    // A file that breaks off is different: no LoadResult comes back, the reader throws and load
    // lets it through.
    EXPECT_THROW(load(test::dataPath("vector/data/dxf/hostile_truncated.dxf")), std::invalid_argument);
}

TEST(Dxf2dFixtures, InsertArraysStopAtThePointBudgetAndTheRestLoads)
{
    // 248 bytes asking for two million circles of radius 10, beside one LINE.
    const std::string path = test::dataPath("vector/data/dxf/minsert_circles.dxf");
    File_DXF2D file{std::filesystem::path(path)};
    VectorData data;
    VectorDataShapeList shapes(data);
    test::FakeProgress progress;
    ASSERT_EQ(file.read(progress, shapes, false, 10), LoadResult::Loaded);
    ASSERT_GE(shapes.count(), 2);
    // The LINE must survive beside the oversized insert. It is shape 0, so the circles are the
    // rest, count() - 1.
    EXPECT_EQ(shapes.at(0)->name(), "Lines");
    const std::int64_t circlePoints = std::int64_t(shapes.at(1)->approximation().size());
    ASSERT_GT(circlePoints, 100);
    const std::int64_t circles = shapes.count() - 1;
    // Together the two checks fix the number of copies exactly: this many circles fit into the
    // point budget and one more would not. The limit is therefore filled with whole copies rather
    // than the insert being refused.
    EXPECT_LE(circles * circlePoints, DXFFileReader::kMaxExpandedPoints);
    EXPECT_GT((circles + 1) * circlePoints, DXFFileReader::kMaxExpandedPoints);
    ASSERT_EQ(file.warnings().size(), 1u);
    EXPECT_EQ(file.warnings()[0], "Block \"C\" inserted 2000000 times would add too many points; "
                                      + std::to_string(circles) + " copies were loaded.");
}

TEST(Dxf2dFixtures, InsertArraysOfCheapBlocksStopAtTheShapeBudget)
{
    // A two-point LINE inserted a million times stays far inside the point budget, but a
    // million shape objects would not: the copies stop at the shape budget and say so.
    const std::string path = test::makeTempDir("dxf2d_shape_budget") + "/lines.dxf";
    // DXF text alternates a group code line with a value line. In the INSERT, codes 70 and 71 ask
    // for 1000 columns by 1000 rows, one million copies, and 44 and 45 set a spacing of 2 both
    // ways.
    ASSERT_TRUE(test::writeFileBytes(path, "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nL\n70\n0\n10\n0\n20\n0\n30\n0\n"
                                           "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n"
                                           "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                                           "0\nINSERT\n2\nL\n10\n0\n20\n0\n70\n1000\n71\n1000\n44\n2\n45\n2\n"
                                           "0\nENDSEC\n0\nEOF\n"));
    File_DXF2D file{std::filesystem::path(path)};
    VectorData data;
    VectorDataShapeList shapes(data);
    test::FakeProgress progress;
    ASSERT_EQ(file.read(progress, shapes, false, 10), LoadResult::Loaded);
    // The million copies would need two million points, but the shape limit, 100000 as the warning
    // text shows, is reached first.
    EXPECT_EQ(shapes.count(), DXFFileReader2D::kMaxExpandedShapes);
    EXPECT_EQ(file.warnings(), (std::vector<std::string>{"Block \"L\" inserted 1000000 times would add too many "
                                                         "entities; 100000 copies were loaded."}));
}

// A block of blocks is charged once, for the copies it makes: 40,000 copies of three LINEs inside
// a block inserted once fill the shape budget, and the copy that passes it is cut there, its
// first LINE loaded, instead of the whole insert being dropped.
TEST(Dxf2dFixtures, NestedCopiesAreCutAtTheShapeBudget)
{
    std::string trio;
    // y is declared as a string and not left as a character pointer, because the + with the
    // literal before it needs a string on one side.
    for (const std::string y : {"0", "1", "2"})
        trio += "0\nLINE\n8\n0\n10\n0\n20\n" + y + "\n11\n1\n21\n" + y + "\n";
    const std::string path = test::makeTempDir("dxf2d_nested_budget") + "/trios.dxf";
    // TRIO holds three lines, and PANEL inserts it in 200 columns by 200 rows with steps of 2 and
    // 4. That asks for 40,000 * 3 = 120,000 shapes, above the limit of 100,000. The drawing itself
    // inserts PANEL just once.
    ASSERT_TRUE(test::writeFileBytes(
        path, "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nTRIO\n70\n0\n10\n0\n20\n0\n30\n0\n" + trio
                  + "0\nENDBLK\n0\nBLOCK\n2\nPANEL\n70\n0\n10\n0\n20\n0\n30\n0\n"
                    "0\nINSERT\n2\nTRIO\n10\n0\n20\n0\n70\n200\n71\n200\n44\n2\n45\n4\n"
                    "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nPANEL\n10\n0\n20\n0\n"
                    "0\nENDSEC\n0\nEOF\n"));
    File_DXF2D file{std::filesystem::path(path)};
    VectorData data;
    VectorDataShapeList shapes(data);
    test::FakeProgress progress;
    ASSERT_EQ(file.read(progress, shapes, false, 10), LoadResult::Loaded);
    ASSERT_EQ(shapes.count(), DXFFileReader2D::kMaxExpandedShapes);
    // 33,333 whole copies, then the first LINE of copy 33,333: column 166, row 133.
    const std::vector<Point3D> last = shapes.at(shapes.count() - 1)->approximation();
    ASSERT_FALSE(last.empty());
    // Copies run through the rows of one column before the next column begins: 33,333 = 166 * 200
    // + 133. With steps of 2 and 4 the last line therefore starts at (332, 532).
    EXPECT_NEAR(last.front().x, 166 * 2.0, 1e-9);
    EXPECT_NEAR(last.front().y, 133 * 4.0, 1e-9);
    // The warning names the block inserted by the drawing, not the inner one. Its single copy was
    // cut short, hence 0 whole copies and a part.
    EXPECT_EQ(file.warnings(), (std::vector<std::string>{"Block \"PANEL\" inserted 1 times would add too many "
                                                         "entities; 0 copies and part of one more were loaded."}));
}

// ---- Curve building ------------------------------------------------------------------------

struct Built {
    // Starts as a failure, like the results in Loaded, until buildCurves has given its answer.
    LoadResult result = LoadResult::ExceptionWhileLoading;
    std::unique_ptr<VectorData> data = std::make_unique<VectorData>();
};

// Runs the second stage alone, on shapes made by hand and without a file. The vector is taken by
// value because the shapes are moved out of it into the list.
Built build(std::vector<std::unique_ptr<VectorDataShape>> shapes)
{
    Built out;
    VectorDataShapeList list(*out.data);
    for (auto& s : shapes)
        list.add(std::move(s));
    test::FakeProgress progress;
    out.result = list.buildCurves(progress, false, false);
    return out;
}

// An open run of lines in one shape. Nothing marks it as closed, even if the last point equals the
// first.
std::unique_ptr<VectorDataShape> piece(std::initializer_list<Point3D> pts)
{
    auto s = std::make_unique<PolylineShape>();
    for (const Point3D& p : pts)
        s->addPoint(p);
    return s;
}

// Equal end points give a line of zero length, which is a different shape from a PointShape; the
// single point rule below depends on that difference.
std::unique_ptr<VectorDataShape> dxfLine(const Point3D& a, const Point3D& b)
{
    return std::make_unique<LineSegmentShape>(a, b);
}

TEST(VectorDataShapeList, SinglePointRule)
{
    struct Case {
        const char* name;
        // The shapes can be moved but not copied, so a case stores a function that makes them when
        // its turn comes.
        std::vector<std::unique_ptr<VectorDataShape>> (*make)();
        int curves;
        int singlePoints;
    };
    // Only a zero-length line that lies on the end of its neighbour is dropped, whether it comes
    // before or after it. A real POINT in the same place is wanted geometry and stays, and so does
    // a zero-length line with nothing next to it.
    const Case cases[] = {
        {"zero-length line after the polyline end it lies on is removed",
         [] {
             std::vector<std::unique_ptr<VectorDataShape>> v;
             v.push_back(piece({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
             v.push_back(dxfLine({10, 5, 0}, {10, 5, 0}));
             return v;
         },
         1, 0},
        {"a POINT at the end of a polyline is kept",
         [] {
             std::vector<std::unique_ptr<VectorDataShape>> v;
             v.push_back(piece({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
             v.push_back(std::make_unique<PointShape>(Point3D(10, 5, 0)));
             return v;
         },
         2, 1},
        {"zero-length line before the polyline starting there is removed",
         [] {
             std::vector<std::unique_ptr<VectorDataShape>> v;
             v.push_back(dxfLine({0, 0, 0}, {0, 0, 0}));
             v.push_back(piece({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
             return v;
         },
         1, 0},
        {"a lone zero-length line elsewhere stays",
         [] {
             std::vector<std::unique_ptr<VectorDataShape>> v;
             v.push_back(piece({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}));
             v.push_back(dxfLine({50, 50, 0}, {50, 50, 0}));
             return v;
         },
         2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Built b = build(c.make());
        EXPECT_EQ(b.result, LoadResult::Loaded);
        EXPECT_EQ(b.data->curveCount(), c.curves);
        // Single points are also counted in curveCount: the kept POINT makes two curves, one of
        // them a single point.
        EXPECT_EQ(b.data->singlePointCurveCount(), c.singlePoints);
    }
}

TEST(VectorDataShapeList, ClosedShapesBecomeClosedCurves)
{
    std::vector<std::unique_ptr<VectorDataShape>> v;
    auto rect = std::make_unique<RectShape>();
    rect->set(0, 0, 10, 5, 0, 0);
    v.push_back(std::move(rect));
    auto circle = std::make_unique<ArcShape>();
    // A full turn, from 0 to TWO_PI, has to come out as a closed curve and not as an arc whose
    // ends happen to meet.
    circle->set({30, 0, 0}, 5, 0, TWO_PI, true);
    v.push_back(std::move(circle));
    auto ellipse = std::make_unique<EllipseShape>();
    // The second argument is the long half-axis as a vector from the centre and 0.5 the ratio of
    // the short one to it, so the half-axes are 8 and 4.
    ellipse->set({60, 0, 0}, {8, 0, 0}, 0.5, 0, TWO_PI, true);
    ellipse->setName("E");
    v.push_back(std::move(ellipse));
    const Built b = build(std::move(v));
    EXPECT_EQ(b.result, LoadResult::Loaded);
    ASSERT_EQ(b.data->curveCount(), 3);
    EXPECT_EQ(closedCount(*b.data), 3);
    // Four corners and a closed flag; the first corner is not repeated as a fifth point.
    EXPECT_EQ(b.data->curve(0)->count(), 4);
    EXPECT_EQ(b.data->curve(1)->count(), 160); // 157 segments for radius 5 raised to 160, last point merged
}

TEST(VectorDataShapeList, EmptyAndCancelled)
{
    auto rounded = std::make_unique<RectShape>();
    // With 1, 1 as its last two arguments the rectangle gives no curve here. A list that yields no
    // curves ends as Empty and not as Loaded.
    rounded->set(0, 0, 10, 10, 1, 1);
    std::vector<std::unique_ptr<VectorDataShape>> empty;
    empty.push_back(std::move(rounded));
    EXPECT_EQ(build(std::move(empty)).result, LoadResult::Empty);

    VectorData data;
    VectorDataShapeList list(data);
    // The pieces are 10 long and start 20 apart, so their ends are 10 away from each other and
    // can't be joined.
    for (int i = 0; i < 5; ++i)
        list.add(piece({{i * 20.0, 0, 0}, {i * 20.0 + 10, 0, 0}}));
    test::FakeProgress progress;
    // The receiver takes two reports and then refuses. buildCurves answers this with the result
    // Cancelled, whereas joinCurvesPass throws.
    progress.acceptedReports = 2;
    EXPECT_EQ(list.buildCurves(progress, false, false), LoadResult::Cancelled);
}

// A drawing of thousands of shapes, apart from each other: circles of several sizes, rounded
// rectangles and open pieces on a lattice. Shape k by itself.
std::unique_ptr<VectorDataShape> latticeShape(int k)
{
    // There are 80 shapes in a row, 30 apart: shape 83 sits at x = 90, y = 30. A circle reaches at
    // most 8 from its centre and a rectangle is at most 15 wide, together 23, so neighbours can't
    // touch and be joined.
    const double x = (k % 80) * 30.0;
    // The division is done on integers on purpose: it gives the row number, and only then is it
    // scaled.
    const double y = (k / 80) * 30.0;
    std::unique_ptr<VectorDataShape> shape;
    switch (k % 3) {
    case 0: {
        auto circle = std::make_unique<ArcShape>();
        circle->set({x, y, 0}, 2.0 + (k % 7), 0, TWO_PI, true);
        shape = std::move(circle);
        break;
    }
    case 1: {
        auto rect = std::make_unique<RectShape>();
        rect->set(x, y, 12 + k % 4, 8, 0, 0);
        shape = std::move(rect);
        break;
    }
    default: shape = piece({{x, y, 0}, {x + 10, y + 3, 0}, {x + 4, y + 9, 0}}); break;
    }
    // The kinds repeat after 3 shapes and the names after 5, so within 15 shapes every kind meets
    // every name.
    shape->setName("L" + std::to_string(k % 5));
    return shape;
}

TEST(VectorDataShapeList, ManyShapesBecomeTheCurvesEachShapeMakesAlone)
{
    constexpr int kShapes = 5000; // more than one batch of the many-shape conversion
    std::vector<std::unique_ptr<VectorDataShape>> all;
    for (int k = 0; k < kShapes; ++k)
        all.push_back(latticeShape(k));
    const Built whole = build(std::move(all));
    ASSERT_EQ(whole.result, LoadResult::Loaded);
    // One curve per shape is needed for the loop below, which takes curve k to be the one made
    // from shape k. This also checks that the order survives the conversion in batches.
    ASSERT_EQ(whole.data->curveCount(), kShapes);
    // Testing a part keeps the run short. The step 7 shares no factor with 3 or 5, so the sample
    // still goes through the three kinds and the five names.
    for (int k = 0; k < kShapes; k += 7) {
        SCOPED_TRACE(k);
        std::vector<std::unique_ptr<VectorDataShape>> one;
        one.push_back(latticeShape(k));
        // The same shape is made again and converted on its own. It serves as the reference for
        // the curve from the large list, so no expected points have to be written down.
        const Built alone = build(std::move(one));
        ASSERT_EQ(alone.data->curveCount(), 1);
        const Polyline& a = *alone.data->curve(0);
        const Polyline& b = *whole.data->curve(k);
        ASSERT_EQ(b.count(), a.count());
        EXPECT_EQ(b.isClosed(), a.isClosed());
        EXPECT_EQ(b.layerName(), a.layerName());
        EXPECT_EQ(b.shapeId(), a.shapeId());
        for (int i = 0; i < a.count(); ++i)
            ASSERT_TRUE(a.getPoint(i)->equals(*b.getPoint(i), 1e-12)) << i;
    }
}

TEST(VectorDataShapeList, ManyShapesStopWhenTheLoadIsStopped)
{
    // The stop comes at the very first report, or after 3 or 12 accepted ones, so the conversion
    // is interrupted at different stages. The result must be Cancelled each time.
    for (const int accepted : {0, 3, 12}) {
        SCOPED_TRACE(accepted);
        VectorData data;
        VectorDataShapeList list(data);
        for (int k = 0; k < 5000; ++k)
            list.add(latticeShape(k));
        test::FakeProgress progress;
        progress.acceptedReports = accepted;
        EXPECT_EQ(list.buildCurves(progress, false, false), LoadResult::Cancelled);
    }
}

TEST(VectorDataShapeList, AccessAndTruncate)
{
    VectorDataShapeList list;
    // Access outside the list gives null instead of throwing, also for an empty list and a
    // negative index. add returns the index of the new shape.
    EXPECT_EQ(list.at(0), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.add(std::make_unique<PointShape>(Point3D(1, 2, 3))), 0);
    EXPECT_EQ(list.add(std::make_unique<PointShape>(Point3D(4, 5, 6))), 1);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    // Despite its name, truncate also lengthens: from 2 shapes to 4, the new places hold null.
    // Code that walks the list has to expect null entries after such a call.
    list.truncate(4);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.at(3), nullptr);
    list.truncate(1);
    EXPECT_EQ(list.count(), 1);
    // Back at one entry, last() is the first shape again and no longer one of the null places.
    ASSERT_NE(list.last(), nullptr);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// ---- Writing -------------------------------------------------------------------------------

void expectDxfGolden(const std::string& name, const std::string& actual)
{
    // The comparison is byte for byte, so a change in number format or line ends counts as a
    // difference too.
    const std::string golden = test::readFileBytes(test::dataPath("vector/golden/" + name));
    if (actual == golden)
        return;
    const std::string actualPath = kelvora::test::buildPath(name + ".actual");
    // The output is kept so that it can be compared with the golden file by hand.
    test::writeFileBytes(actualPath, actual);
    size_t at = 0;
    // Stops at the first differing byte. If one text is the beginning of the other, it stops at
    // the shorter length: "abc" against "abcd" gives 3.
    while (at < actual.size() && at < golden.size() && actual[at] == golden[at])
        ++at;
    ADD_FAILURE() << name << " differs at byte " << at << "; written to " << actualPath;
}

TEST(File_DXF2D, WritesClosedSquareOnTheDefaultLayer)
{
    struct Case {
        const char* golden;
        bool inch;
    };
    const Case cases[] = {{"square.dxf", false}, {"square_inch.dxf", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Created with new and not deleted here, because the collection below takes it over.
        VectorData* data = new VectorData();
        Polyline* square = data->addCurve();
        square->addPoint(0, 0, 0);
        // The square measures 25.4 by 50.8, which is exactly 1 by 2 inches, so the inch file
        // contains round numbers.
        square->addPoint(25.4, 0, 0);
        square->addPoint(25.4, 50.8, 0);
        square->addPoint(0, 50.8, 0);
        square->setClosed(true);
        Polyline* open = data->addCurve();
        open->addPoint(1, 2, 3);
        open->addPoint(4, 5, 6);
        // The square gets no layer and goes to the default one; this curve has its own name and
        // number, so the golden files cover both.
        open->setLayer("Top", 42);
        // The points were added after the data was created, so the bounds are brought up to date
        // before writing.
        data->updateBounds(true);
        VectorDataCollection collection(true);
        collection.add(data);

        const std::string path = test::makeTempDir("dxf2d_write") + "/out.dxf";
        File_DXF2D file{std::filesystem::path(path)};
        test::FakeProgress progress;
        EXPECT_EQ(file.write(progress, collection, c.inch), VectorWriteResult::Written);
        EXPECT_EQ(progress.lastPercent(), 100);
        expectDxfGolden(c.golden, test::readFileBytes(path));
    }
}

TEST(File_DXF2D, CancelledWriteDeletesTheFile)
{
    VectorData* data = new VectorData();
    Polyline* curve = data->addCurve();
    for (int i = 0; i < 10; ++i)
        curve->addPoint(i, 0, 0);
    data->updateBounds(true);
    VectorDataCollection collection(true);
    collection.add(data);
    const std::string path = test::makeTempDir("dxf2d_cancel") + "/out.dxf";
    File_DXF2D file{std::filesystem::path(path)};
    test::FakeProgress progress;
    // Three accepted reports are fewer than the ten points, so the refusal comes while the file is
    // being written. The part already on disk must then be removed.
    progress.acceptedReports = 3;
    EXPECT_EQ(file.write(progress, collection, false), VectorWriteResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(path));

    // A file that can't be created is reported by an exception and not by a VectorWriteResult, so
    // callers have to handle both.
    File_DXF2D nowhere{std::filesystem::path("/nonexistent-folder/out.dxf")};
    EXPECT_THROW(nowhere.write(progress, collection, false), std::ios_base::failure);
}

TEST(File_DXF2D, WrittenFixturesReadBackAlike)
{
    // Only the file names are used from the list. The second load is compared with the first,
    // which tests the writer apart from the accuracy of the reader.
    for (const Expected& e : readExpected()) {
        SCOPED_TRACE(e.file);
        Loaded first = load(test::dataPath("vector/data/dxf/" + e.file));
        ASSERT_EQ(first.buildResult, LoadResult::Loaded);
        // Box and counts have to be taken now: release() below leaves first.data null, and the
        // data then belongs to the collection.
        const Box3D box = first.data->getBoundingBox();
        const int curves = first.data->curveCount();
        const int closed = closedCount(*first.data);
        VectorDataCollection collection(true);
        collection.add(first.data.release());

        const std::string path = test::makeTempDir("dxf2d_roundtrip") + "/" + e.file;
        File_DXF2D writer{std::filesystem::path(path)};
        test::FakeProgress progress;
        ASSERT_EQ(writer.write(progress, collection, false), VectorWriteResult::Written);

        // The written file goes through the same two stages as the fixture, so joining must not
        // merge or split curves differently the second time.
        const Loaded again = load(path);
        ASSERT_EQ(again.buildResult, LoadResult::Loaded);
        EXPECT_EQ(again.data->curveCount(), curves);
        EXPECT_EQ(closedCount(*again.data), closed);
        const Box3D back = again.data->getBoundingBox();
        // Six decimals in the file.
        EXPECT_NEAR(back.minX, box.minX, 1e-6);
        EXPECT_NEAR(back.minY, box.minY, 1e-6);
        EXPECT_NEAR(back.maxX, box.maxX, 1e-6);
        EXPECT_NEAR(back.maxY, box.maxY, 1e-6);
    }
}

} // namespace
} // namespace kelvora
