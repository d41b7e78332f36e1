// The vector information dialog: the curve split and point count of a real R12 drawing
// (tests/dialogs/data/data/make_fixtures.py), the kilobyte rounding, the closed-curve rule on
// hand-made curves and the inch display.

#include "dialogs/data/dlg_vector_info.h"
#include "dialogs/data/data_info_facts.h"
#include "data_dialog_fixture.h"

#include "support/fake_progress.h"
#include "support/test_env.h"
#include "ui/toolkit/label.h"
#include "vector/io/vector_data_load.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <memory>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// Fills the dialog from a loaded file, from hand-made curves and from nothing at all, and reads
// the labels back as text. The counting and rounding helpers are also tested on their own, where
// limits can be set up exactly without a file. Since the labels depend on the distance unit, the
// dialog tests first create scoped preferences, and those that check a unit choose it before
// building the dialog. The vector data must outlive its dialog, which receives only a pointer.
TEST(DlgVectorInfo, RealR12DrawingShowsItsCurvesPointsTypeAndExtent)
{
    test::ScopedPreferences prefs;
    prefs.preferences.setDistanceUnit(false);
    const std::string path = test::dataPath("dialogs/data/data/vector_info_r12.dxf");
    VectorDataLoad load(path);
    test::FakeProgress progress;
    std::unique_ptr<VectorData> data;
    ASSERT_EQ(load.load(progress, &data, false, nullptr, ""), LoadResult::Loaded);
    // Checked before the dialog is given the pointer, since a load result alone does not show that
    // an object was delivered.
    ASSERT_TRUE(data);

    DlgVectorInfo dialog(data.get());
    // The three kinds add up to the total because the file holds no empty curve. The value rows
    // are path, type, size, curves and points, from 0 to 4.
    EXPECT_EQ(dialog.valueLabel(3)->text(), "3 (1 open, 1 closed, 1 single points)");
    EXPECT_EQ(dialog.valueLabel(4)->text(), "7");
    EXPECT_EQ(dialog.valueLabel(1)->text(), "DXF");
    // 5,444 / 1024 is about 5.3 and rounds down to 5.
    EXPECT_EQ(dialog.valueLabel(2)->text(), "5 KB"); // 5,444 bytes
    EXPECT_TRUE(dialog.valueLabel(0)->text().endsWith("vector_info_r12.dxf"));
    EXPECT_EQ(dialog.unitCaption()->text(), "[mm]");
    // The extent written by the script: x 0..40, y -5..20, z 0.
    EXPECT_EQ(dialog.dimension(0, 0)->text(), "0.00");
    EXPECT_EQ(dialog.dimension(0, 1)->text(), "40.00");
    // The columns are minimum, maximum and size, so the size in Y is 20 - (-5) = 25.
    EXPECT_EQ(dialog.dimension(1, 0)->text(), "-5.00");
    EXPECT_EQ(dialog.dimension(1, 2)->text(), "25.00");
    EXPECT_EQ(dialog.dimension(2, 2)->text(), "0.00");
    EXPECT_FALSE(test::saveDialogScreenshot(dialog, "DlgVectorInfo").empty());
}

TEST(VectorInfoFacts, KilobytesRoundHalfUpWithEnglishGrouping)
{
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // One kilobyte is 1024 bytes, so the steps lie at the halves: 511 rounds to 0 and 512 to 1,
    // while 1535 is still 1 and 1536 (1.5) becomes 2. The last value is 1234 x 1024 and needs the
    // thousands separator.
    const Case cases[] = {
        {0, "0 KB"}, {511, "0 KB"}, {512, "1 KB"}, {1535, "1 KB"}, {1536, "2 KB"}, {1263616, "1,234 KB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kilobyteText(c.bytes), c.text) << c.bytes;
}

TEST(VectorInfoFacts, CurvesSplitByFlagNearlyEqualEndsAndPointCount)
{
    struct Pt {
        double x, y;
    };
    struct Curve {
        std::vector<Pt> points;
        bool closedFlag;
    };
    struct Case {
        const char* name;
        std::vector<Curve> curves;
        VectorCurveCounts expected; // curves, open, closed, single points, points
    };
    // A set flag is enough for closed, even on two points. Without it a curve needs three or more
    // points and ends that nearly meet: an offset of 0.00005 in X and Y counts as closed, 0.0002
    // in X does not. An empty curve belongs to none of the three kinds, so the curve count can
    // exceed their sum, as in the last case with 2 curves and 1 single point.
    const Case cases[] = {
        {"no curves", {}, {0, 0, 0, 0, 0}},
        {"three points, ends within 1e-4, no flag: closed",
         {{{{0, 0}, {5, 0}, {0.00005, 0.00005}}, false}},
         {1, 0, 1, 0, 3}},
        {"three points, ends 2e-4 apart: open", {{{{0, 0}, {5, 0}, {0.0002, 0}}, false}}, {1, 1, 0, 0, 3}},
        {"two coinciding points: open", {{{{1, 1}, {1, 1}}, false}}, {1, 1, 0, 0, 2}},
        {"closed flag on two points counts closed", {{{{0, 0}, {4, 0}}, true}}, {1, 0, 1, 0, 2}},
        {"empty curve counts only as a curve", {{{}, false}, {{{2, 2}}, false}}, {2, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New data for each case, so no curves are carried over. It also owns the polylines that
        // addCurve returns.
        VectorData data;
        for (const Curve& curve : c.curves) {
            Polyline* polyline = data.addCurve();
            for (const Pt& p : curve.points)
                polyline->addPoint(p.x, p.y, 0.0);
            polyline->setClosed(curve.closedFlag);
        }
        const VectorCurveCounts counts = countVectorCurves(data);
        EXPECT_EQ(counts.curves, c.expected.curves);
        EXPECT_EQ(counts.open, c.expected.open);
        EXPECT_EQ(counts.closed, c.expected.closed);
        EXPECT_EQ(counts.singlePoints, c.expected.singlePoints);
        EXPECT_EQ(counts.points, c.expected.points);
    }
}

TEST(DlgVectorInfo, InchUnitAndAnEmptyDrawing)
{
    test::ScopedPreferences prefs;
    prefs.preferences.setDistanceUnit(true);
    VectorData data;
    Polyline* line = data.addCurve();
    line->addPoint(10, 0, 0);
    // 35.4 - 10 = 25.4 mm, which is exactly one inch and must appear with four decimals.
    line->addPoint(35.4, 0, 0);
    // These curves never pass through the loader, so the test works out the bounds from the points
    // and then keeps them as the loaded ones, in that order.
    data.updateBounds(true);
    data.keepLoadedBounds();
    // Only the directory is created. The type must therefore come from the file name's extension,
    // and the size must cope with a file that is not there.
    data.setFilePath(test::makeTempDir("vector_info") + "/missing.svg");
    {
        DlgVectorInfo dialog(&data);
        EXPECT_EQ(dialog.unitCaption()->text(), "[inch]");
        EXPECT_EQ(dialog.dimension(0, 2)->text(), "1.0000"); // 25.4 mm
        EXPECT_EQ(dialog.valueLabel(1)->text(), "SVG");
        EXPECT_EQ(dialog.valueLabel(2)->text(), "0 KB") << "a missing file has no size";
    }
    // No curves, no path and no call to set up bounds: the dialog must still open and show zeros.
    VectorData empty;
    DlgVectorInfo dialog(&empty);
    EXPECT_EQ(dialog.valueLabel(3)->text(), "0 (0 open, 0 closed, 0 single points)");
    EXPECT_EQ(dialog.valueLabel(4)->text(), "0");
    // The nine cells are compared as numbers, so the check does not depend on how many decimals
    // the unit shows.
    for (int axis = 0; axis < 3; ++axis)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(dialog.dimension(axis, column)->text().toDouble(), 0.0, kExactLengthTol) << axis << column;
}

} // namespace
} // namespace kelvora
