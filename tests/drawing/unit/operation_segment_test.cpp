/*
 * Covers the geometry and colour choices behind drawn operation areas: which curve points get a
 * vertical line, how closed curves are filled into cap triangles, and how a selection colour is
 * toned down against the background. The functions are called directly with hand-made curves and
 * colours, so the expected results can be worked out on paper.
 */
#include "drawing/data/drawing_operation_segment.h"
#include "drawing/data/freeform_caps.h"
#include "vector/polyline.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(FreeformVerticals, AboutEightPerCurvePlusThePointsOnTheBox)
{
    // 20 points inside the box [0, 10] x [0, 10]; point 4 touches the right side, point 13 the
    // bottom. ceil(21 / 8) = 3: points 0, 3, 6, ..., 18, and the two on the box.
    Polyline curve;
    // x runs from 1 to 8.6 and y from 5 to 6.9, strictly inside the box, so only the two points
    // moved below can touch a side.
    for (int i = 0; i < 20; ++i)
        curve.addPoint(1.0 + 0.4 * i, 5.0 + 0.1 * i, 0.0);
    curve.getPoint(4)->x = 10.0;
    curve.getPoint(13)->y = 0.0;
    Box3D box;
    box.minX = 0.0;
    box.maxX = 10.0;
    box.minY = 0.0;
    box.maxY = 10.0;
    // The box points are merged in ascending order with the regular ones, and none appears twice.
    EXPECT_EQ(freeformVerticals(curve, box), (std::vector<int>{0, 3, 4, 6, 9, 12, 13, 15, 18}));

    Polyline three;
    for (int i = 0; i < 3; ++i)
        three.addPoint(2.0 + i, 2.0, 0.0);
    EXPECT_EQ(freeformVerticals(three, box), (std::vector<int>{0, 1, 2})) << "ceil(4 / 8) = 1: every point";
    EXPECT_TRUE(freeformVerticals(Polyline(), box).empty());
}

} // namespace
} // namespace kelvora

#include "drawing/data/drawing_vector_operation_curves.h"

namespace kelvora {
namespace {

// The corners are listed backwards for a clockwise square. The z of 7 has no effect on the caps,
// whose triangles are pure x, y pairs.
Polyline square(double x0, double y0, double side, bool ccw = true)
{
    Polyline p;
    const double xs[4] = {x0, x0 + side, x0 + side, x0};
    const double ys[4] = {y0, y0, y0 + side, y0 + side};
    for (int k = 0; k < 4; ++k) {
        const int i = ccw ? k : 3 - k;
        p.addPoint(xs[i], ys[i], 7.0);
    }
    p.setClosed(true);
    return p;
}

// Filling depends on nesting depth, not on the direction of drawing: inside one outline is filled,
// inside two is open, inside three is filled again. The squares of side 10, 6 and 2 thus give 100
// - 36 + 4 = 68.
TEST(FreeformCaps, FillTheAreaOnceWithIslandsLeftOpen)
{
    struct Case {
        const char* name;
        std::vector<Polyline> curves;
        double area;
    } cases[] = {
        {"one square", {square(0, 0, 10)}, 100.0},
        {"drawn clockwise", {square(0, 0, 10, false)}, 100.0},
        {"island", {square(0, 0, 10), square(3, 3, 4, false)}, 100.0 - 16.0},
        {"island of the same turn", {square(0, 0, 10), square(3, 3, 4)}, 100.0 - 16.0},
        {"square inside the island", {square(0, 0, 10), square(2, 2, 6), square(4, 4, 2)}, 100.0 - 36.0 + 4.0},
        {"two apart", {square(0, 0, 10), square(20, 0, 5)}, 125.0},
        {"nothing to fill", {}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<double> t = freeformCapTriangles(c.curves);
        // A triangle is six doubles, three x, y pairs. The loop reads up to t[k + 5], so an
        // incomplete triangle has to stop the test first.
        ASSERT_EQ(t.size() % 6, 0u);
        double area = 0.0;
        for (std::size_t k = 0; k < t.size(); k += 6) {
            // The cross product of two edges is twice the signed area, positive for
            // counter-clockwise. Summing the halves also shows overlaps, since a region covered
            // twice would raise the total.
            const double turn = (t[k + 2] - t[k]) * (t[k + 5] - t[k + 1]) - (t[k + 3] - t[k + 1]) * (t[k + 4] - t[k]);
            EXPECT_GE(turn, 0.0) << "counter-clockwise, so the top faces up";
            area += turn / 2.0;
        }
        EXPECT_NEAR(area, c.area, 1e-9);
    }
}

// The first background inverts to (255, 255, 191), exactly the selection, so it is dimmed. Half
// way between a colour and its inverse is always 127; over the grey 140 that would be only 13
// away, while a quarter gives (115 * 75 + 140 * 25) / 100 = 121. Red is not the inverse and stays
// as it is.
TEST(VectorOperationCurves, DimmedSelectionMixesTowardsTheBackgroundOnlyWhereItWouldGlare)
{
    struct Case {
        const char* name;
        QColor selection, background;
        bool dim;
        QColor expected;
    };
    // Mixed as floor((s (100 - p) + b p) / 100) per component.
    const Case cases[] = {
        {"inverse of a dark background: half way", QColor(255, 255, 191), QColor(0, 0, 64), true,
         QColor(127, 127, 127)},
        {"inverse of a mid grey: a quarter", QColor(115, 115, 115), QColor(140, 140, 140), true, QColor(121, 121, 121)},
        {"not dimmed", QColor(255, 255, 191), QColor(0, 0, 64), false, QColor(255, 255, 191)},
        {"another colour stands out anyway", QColor(255, 0, 0), QColor(0, 0, 64), true, QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing rgb() looks at the 8-bit components alone and leaves alpha out.
        EXPECT_EQ(dimmedSelectionColour(c.selection, c.background, c.dim).rgb(), c.expected.rgb());
    }
}

} // namespace
} // namespace kelvora
