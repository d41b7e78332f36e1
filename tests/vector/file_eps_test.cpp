// EPS and Illustrator reading: the operator forms, layers, dropped paths and drawing switches on
// small documents; hand-written Illustrator 8 fixtures (LF and CR line ends) and a file written
// by GNU plotutils' "graph -T ai".
#include "vector/io/file_eps.h"

#include "foundation/core/progress.h"
#include "support/test_env.h"
#include "vector/polyline.h"
#include "vector/shape_list.h"
#include "vector/shapes/bezier_curve_shape.h"
#include "vector/shapes/polyline_shape.h"
#include "vector/vector_data.h"

#include "support/fake_progress.h"

#include "vector_file_reading.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvora {
namespace {

// Millimetres per PostScript point, 25.4 / 72, cut to nine decimals. 72 * kPt is therefore
// 25.400000016 and not exactly 25.4, which decides the tolerances below.
constexpr double kPt = 0.352777778;

using EpsRead = test::VectorRead;

EpsRead readEpsFile(const std::string& path)
{
    return test::readVectorFile<File_EPS>(path);
}

EpsRead readEpsText(const std::string& text)
{
    return test::readVectorText<File_EPS>(text, "eps");
}

// A null shape gives no points, so a caller that checks the size first gets a failed check instead
// of a null access.
std::vector<Point3D> shapePoints(VectorDataShape* s)
{
    return s ? s->approximation() : std::vector<Point3D>{};
}

} // namespace

TEST(FileEps, OperatorLines)
{
    struct Case {
        const char* line;
        File_EPS::PathOp op;
    };
    // The operator comes last and the count of numbers before it must fit exactly: two for a move
    // or a line, six for c, four for v and y. "4 M" has too few, "1 2 3 4 5 6 7 c" too many, and
    // "m 1 2" has its operator in front. Painting operators such as S and N are no path operators
    // and give None as well.
    const Case cases[] = {
        {"0 0 m", File_EPS::PathOp::Move},
        {"1.5 2 moveto", File_EPS::PathOp::Move},
        {"72 0 L", File_EPS::PathOp::Line},
        {"72 0 l", File_EPS::PathOp::Line},
        {"1 2 3 4 5 6 c", File_EPS::PathOp::Curve},
        {"1 2 3 4 5 6 CurveTo", File_EPS::PathOp::Curve},
        {"1 2 3 4 v", File_EPS::PathOp::CurveV},
        {"1 2 3 4 Y", File_EPS::PathOp::CurveY},
        {"4 M", File_EPS::PathOp::None},
        {"1 2 3 4 5 6 7 c", File_EPS::PathOp::None},
        {"1 2 3 c", File_EPS::PathOp::None},
        {"m 1 2", File_EPS::PathOp::None},
        {"1 2 S", File_EPS::PathOp::None},
        {"N", File_EPS::PathOp::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(File_EPS::parsePathLine(c.line).op, c.op);
    }
    EXPECT_EQ(File_EPS::parsePathLine("1.5 -2 L").numbers[1], -2.0f);
    EXPECT_EQ(File_EPS::lastTokenKind("(Layer 1) Ln"), File_EPS::TokenKind::LayerName);
    // "LB" alone on a line is not recognised, but with a token before it the same word ends the
    // layer.
    EXPECT_EQ(File_EPS::lastTokenKind("LB"), File_EPS::TokenKind::None);
    EXPECT_EQ(File_EPS::lastTokenKind("x LB"), File_EPS::TokenKind::EndLayer);
    EXPECT_EQ(File_EPS::lastTokenKind("(g) *"), File_EPS::TokenKind::NamedObject);
    EXPECT_EQ(File_EPS::parenthesisText("1 (Layer 1) Ln"), "Layer 1");
    EXPECT_EQ(File_EPS::parenthesisText("() Ln"), "");
    // An unclosed parenthesis gives the same empty text as "()", so callers cannot tell the two
    // apart by the result.
    EXPECT_EQ(File_EPS::parenthesisText("(open Ln"), "");
}

TEST(FileEps, PathsDrawingSwitchesAndDroppedPaths)
{
    struct Case {
        const char* name;
        const char* text;
        int shapes;
    };
    // Paths count only between %%EndSetup and %%PageTrailer or %%EOF, the latter in either case. N
    // removes the shapes of the current path alone: in "N before any shape of the path" that path
    // has just a moveto, so the line stroked earlier must survive. The lowercase operators give
    // one line and three curves, four shapes in all.
    const Case cases[] = {
        {"unpainted path dropped", "%%EndSetup\n0 0 m\n72 0 L\nN\n", 0},
        {"stroked path kept", "%%EndSetup\n0 0 m\n72 0 L\nS\n", 1},
        {"path in the prolog", "%%BeginProlog\n0 0 m\n72 0 L\n%%EndProlog\n", 0},
        {"before any switch", "0 0 m\n72 0 L\n", 0},
        {"after the page trailer", "%%EndSetup\n%%PageTrailer\n0 0 m\n72 0 L\n", 0},
        {"after EOF", "%%EndSetup\n%%eof\n0 0 m\n72 0 L\n", 0},
        {"N before any shape of the path", "%%EndSetup\n0 0 m\n10 0 L\nS\n5 5 m\nN\n", 1},
        {"named object drops its outline", "%%EndSetup\n0 0 m\n10 0 L\n(box) *\n", 0},
        {"lowercase operators", "%%EndSetup\n0 0 m\n10 0 l\n1 1 2 2 3 3 c\n4 4 5 5 v\n6 6 7 7 y\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EpsRead r = readEpsText(c.text);
        // A document that yields no shapes is still Loaded here, so the shape count is what tells
        // the cases apart.
        EXPECT_EQ(r.result, LoadResult::Loaded);
        int n = 0;
        for (int i = 0; i < r.shapes->count(); ++i)
            n += r.shapes->at(i) ? 1 : 0;
        // Only entries that are not null were counted, so an empty slot in the list does not pass
        // for a kept path.
        EXPECT_EQ(n, c.shapes);
    }

    // 72 points are 25.4 mm; y is not mirrored.
    EpsRead line = readEpsText("%%EndSetup\n0 0 m\n72 0 L\nS\n");
    const auto pts = shapePoints(line.shapes->at(0));
    ASSERT_EQ(pts.size(), 2u);
    // The tight tolerance checks the factor the reader uses, and the looser one below it the true
    // length, which the rounded factor misses by 1.6e-8 mm.
    EXPECT_NEAR(pts[1].x, 72 * kPt, 1e-9);
    EXPECT_NEAR(pts[1].x, 25.4, 1e-6);

    EpsRead curve = readEpsText("%%EndSetup\n0 0 m\n10 0 20 10 30 0 c\n");
    ASSERT_EQ(curve.shapes->count(), 1);
    auto* b = dynamic_cast<BezierCurveShape*>(curve.shapes->at(0));
    ASSERT_NE(b, nullptr);
    const auto bp = b->approximation();
    // The curve starts at the current point set by the moveto and ends at its third pair, 30 *
    // 0.352777778 = 10.58333334 mm.
    EXPECT_NEAR(bp.back().x, 10.58333334, 1e-6);
    EXPECT_NEAR(bp.back().y, 0.0, 1e-12);
}

TEST(FileEps, RefusesDrawingsPlacedByTransformsItDoesNotApply)
{
    struct Case {
        const char* name;
        std::string text;
        LoadResult result;
        const char* transform;
    };
    // A transform refuses the document only where drawing is on and the word is an operator. The
    // definition of cm in the prolog and "scale" within a text string therefore still load. In the
    // first case 720 units scaled by 0.1 are the same 72 points as the line before, so ignoring
    // the scale would draw the second line ten times too long.
    const Case cases[] = {
        {"Ghostscript's scale", "%%EndSetup\n0 0 m\n72 0 L\nS\n0.1 0.1 scale\n0 0 m\n720 0 L\nS\n",
         LoadResult::UnsupportedVariant, "scale"},
        {"translate", "%%EndSetup\n72 72 translate\n0 0 m\n72 0 L\nS\n", LoadResult::UnsupportedVariant, "translate"},
        {"concat with a matrix", "%%EndSetup\n[1 0 0 -1 0 842] concat\n0 0 m\n72 0 L\nS\n",
         LoadResult::UnsupportedVariant, "concat"},
        {"cm amid other operators", "%%EndSetup\nq 2 0 0 2 0 0 cm\n0 0 m\n72 0 L\nS\n", LoadResult::UnsupportedVariant,
         "cm"},
        {"definitions in the prolog only",
         "%%BeginProlog\n/cm { 6 array astore concat } bind def\n%%EndProlog\n0 0 m\n72 0 L\nS\n", LoadResult::Loaded,
         ""},
        {"the word inside a text string", "%%EndSetup\n0 0 m\n72 0 L\nS\n(to scale) Tx\n", LoadResult::Loaded, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::makeTempDir("eps_transforms") + "/t.eps";
        ASSERT_TRUE(test::writeFileBytes(path, c.text));
        // The file object is created here and not in a helper because errorText() is asked of it
        // after the read.
        File_EPS file{std::filesystem::path(path)};
        VectorData data;
        // The list is built on data, which is declared first and so is destroyed after it.
        VectorDataShapeList shapes(data);
        test::FakeProgress progress;
        EXPECT_EQ(file.read(progress, shapes, false, 30), c.result);
        if (c.result == LoadResult::UnsupportedVariant) {
            // The whole drawing is refused, including the line that came before the scale in the
            // first case, so no partly placed result is left behind.
            EXPECT_EQ(shapes.count(), 0);
            // The quotes are part of the search, so a short name such as cm has to be reported as
            // a word of its own and cannot match inside another.
            EXPECT_NE(file.errorText().find(std::string("\"") + c.transform + "\""), std::string::npos);
        } else {
            EXPECT_EQ(shapes.count(), 1);
            EXPECT_TRUE(file.errorText().empty());
        }
    }

    // cairo flips the page and scales its user space with "cm".
    EpsRead cairo = readEpsFile(test::dataPath("vector/data/eps/cairo_transformed.eps"));
    EXPECT_EQ(cairo.result, LoadResult::UnsupportedVariant);
    EXPECT_EQ(cairo.shapes->count(), 0);
}

TEST(FileEps, FileTypeAndCancel)
{
    bool supported = true;
    File_EPS eps{std::filesystem::path(test::dataPath("vector/data/eps/illustrator8.eps"))};
    EXPECT_TRUE(eps.isFileOfType(supported));
    EXPECT_TRUE(supported);
    File_EPS pdf{std::filesystem::path(test::dataPath("vector/data/eps/pdf_content.ai"))};
    EXPECT_TRUE(pdf.isFileOfType(supported));
    // A PDF-based .ai file is recognised as this type but marked as not supported. The flag is
    // still true from the check before, so the call itself has to clear it.
    EXPECT_FALSE(supported);
    supported = true;
    File_EPS notEps{std::filesystem::path(test::dataPath("vector/data/svg/shapes.svg"))};
    EXPECT_FALSE(notEps.isFileOfType(supported));

    VectorDataCollection collection(true);
    test::FakeProgress progress;
    EXPECT_EQ(eps.write(progress, collection, false), VectorWriteResult::FormatNotWritable);
    // Cancelling is requested before the read starts, and the fixture loads normally elsewhere.
    // The Cancelled result can thus come only from the reader asking the progress object.
    progress.cancel = true;
    VectorData data;
    VectorDataShapeList shapes(data);
    EXPECT_EQ(eps.read(progress, shapes, false, 30), LoadResult::Cancelled);
}

TEST(FileEps, FixturesLoadToTheirCurves)
{
    struct CurveBox {
        bool closed;
        double minX, minY, maxX, maxY;
    };
    struct Case {
        const char* file;
        int shapes;
        const char* layer;
        std::vector<CurveBox> curves;
    };
    // The boxes are given in points times kPt and listed by ascending minX, the order the curves
    // are sorted into below. A new entry has to keep that order. The shape count is taken before
    // joining: the seven shapes of illustrator8.eps become two curves. If CR did not end a line,
    // mac_cr.ai would be read as one single line.
    const Case cases[] = {
        {"illustrator8.eps",
         7,
         "Outline",
         {{true, 36 * kPt, 36 * kPt, 108 * kPt, 108 * kPt}, {false, 144 * kPt, 36 * kPt, 288 * kPt, 144 * kPt}}},
        {"mac_cr.ai", 4, "Mac layer", {{true, 0, 0, 72 * kPt, 72 * kPt}}},
        {"plotutils_graph.ai",
         6,
         "Layer 1",
         {{true, 133.2 * kPt, 223.2 * kPt, 248.4 * kPt, 568.8 * kPt},
          {false, 363.6 * kPt, 223.2 * kPt, 478.8 * kPt, 499.68 * kPt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EpsRead r = readEpsFile(test::dataPath(std::string("vector/data/eps/") + c.file));
        ASSERT_EQ(r.result, LoadResult::Loaded);
        ASSERT_EQ(r.shapes->count(), c.shapes);
        EXPECT_EQ(r.shapes->at(0)->name(), c.layer);
        test::FakeProgress progress;
        // The single lines and curves become polylines in r.data only through this call, so the
        // curve checks have to come after it.
        ASSERT_EQ(r.shapes->buildCurves(progress, false, false), LoadResult::Loaded);
        // An ASSERT, because the loop below uses the same index for the curves found and the
        // curves expected.
        ASSERT_EQ(r.data->curveCount(), static_cast<int>(c.curves.size()));
        std::vector<const Polyline*> curves(r.data->curves().begin(), r.data->curves().end());
        // Sorting by the left edge makes the comparison independent of the order in which the
        // curves were built.
        std::sort(curves.begin(), curves.end(),
                  [](const Polyline* a, const Polyline* b) { return a->bounds().minX < b->bounds().minX; });
        for (std::size_t i = 0; i < curves.size(); ++i) {
            SCOPED_TRACE(i);
            const Box3D& b = curves[i]->bounds();
            EXPECT_EQ(curves[i]->isClosed(), c.curves[i].closed);
            EXPECT_NEAR(b.minX, c.curves[i].minX, 1e-3);
            EXPECT_NEAR(b.minY, c.curves[i].minY, 1e-3);
            EXPECT_NEAR(b.maxX, c.curves[i].maxX, 1e-3);
            EXPECT_NEAR(b.maxY, c.curves[i].maxY, 1e-3);
            EXPECT_EQ(curves[i]->layerName(), c.layer);
        }
    }
}

} // namespace kelvora
