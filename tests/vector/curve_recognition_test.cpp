/*
 * Checks the functions that recognise circles and drill crosses from plain polylines, find the
 * curve near a point, and convert polylines from and to text and from grid chains. The helpers
 * polygon and points build the input by value, and the results are compared with exact vertex
 * counts, texts or exceptions. For text, a single point reports bad numbers by throwing, whereas a
 * whole polyline skips the bad fields and returns how many there were.
 */
#include "vector/curve_recognition.h"

#include "foundation/math/angles.h"
#include "foundation/math/point2d.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"
#include "vector/polyline_segment_data.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>

namespace kelvora {

namespace {

// The n vertices lie on a circle of radius r, counter-clockwise from (r, 0), and the first one is
// not repeated at the end.
Polyline polygon(int n, double r, bool closed = true)
{
    Polyline c;
    for (int i = 0; i < n; ++i)
        c.addPoint(r * std::cos(TWO_PI * i / n), r * std::sin(TWO_PI * i / n), 0);
    c.setClosed(closed);
    return c;
}

Polyline points(std::initializer_list<Point3D> pts, bool closed)
{
    Polyline c;
    for (const Point3D& p : pts)
        c.addPoint(p);
    c.setClosed(closed);
    return c;
}

} // namespace

TEST(CurveRecognition, Circles)
{
    Polyline dented = polygon(16, 3);
    dented.getPoint(5)->x = 0;
    dented.getPoint(5)->y = 0;
    // The vertex was moved through the pointer from getPoint, so the bounds have to be brought up
    // to date by hand.
    dented.updateBounds();
    struct Case {
        const char* name;
        Polyline curve;
        double d;
        bool expected;
    };
    // Diameter 0 accepts any size. The 7-gon has its vertices exactly on a circle and is still
    // refused, so being round is not enough: there must be enough vertices too.
    const Case cases[] = {
        {"16-gon of radius 3", polygon(16, 3), 6, true},
        {"any diameter", polygon(16, 17), 0, true},
        {"wrong diameter", polygon(16, 3), 8, false},
        {"square", points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true), 1, false},
        {"vertex in the middle", dented, 6, false},
        {"7-gon", polygon(7, 3), 0, false},
        {"open", polygon(16, 3, false), 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isCircle(c.curve, c.d, 0.1), c.expected);
    }
}

TEST(CurveRecognition, DrillCrosses)
{
    const Polyline h = points({{-1, 0, 0}, {1, 0, 0}}, false);
    EXPECT_TRUE(isDrillCross(h, points({{0, -1, 0}, {0, 1, 0}}, false), 2, 0));
    EXPECT_TRUE(isDrillCross(h, points({{0, -1, 0}, {0, 1, 0}}, false), 0, 0));
    // This arm is 1.5 long against 2 and its middle is at y = -0.25, so it neither matches in
    // length nor is halved by the crossing point.
    EXPECT_FALSE(isDrillCross(h, points({{0, -1, 0}, {0, 0.5, 0}}, false), 0, 0));
    EXPECT_FALSE(isDrillCross(h, points({{-1, 1, 0}, {1, 1, 0}}, false), 0, 0));
    EXPECT_FALSE(isDrillCross(h, points({{0, -1, 0}, {0, 1, 0}}, false), 3, 0.1));
}

TEST(CurveRecognition, PicksSegmentAndPosition)
{
    CurveList list;
    addCurveCopy(list, points({{0, 0, 0}, {5, 0, 0}}, false));
    addCurveCopy(list, points({{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}}, true));
    PolylineTouchData touch;
    // Both curves pass 0.01 below the point. pickCurve answers with the closed curve 1, while
    // findCurveAt further down gives curve 0.
    ASSERT_TRUE(pickCurve(list, 2.5, 0.01, 0.1, touch));
    EXPECT_EQ(touch.curveIndex, 1);
    EXPECT_EQ(touch.startIndex, 0);
    EXPECT_EQ(touch.endIndex, 1);
    EXPECT_DOUBLE_EQ(touch.positionA, 4.0);
    EXPECT_DOUBLE_EQ(touch.segmentLength, 10.0);
    EXPECT_DOUBLE_EQ(touch.positionB, 4.0);
    // The touch values are doubles kept as raw bits, so they need a bit_cast. They are the
    // distances to the two ends of the edge: 2.5 + 7.5 = 10.
    EXPECT_NEAR(std::bit_cast<double>(touch.touchValueA), 2.5, 1e-3);
    EXPECT_NEAR(std::bit_cast<double>(touch.touchValueB), 7.5, 1e-3);
    EXPECT_FALSE(pickCurve(list, 50, 50, 0.1, touch));
    // A miss resets the index, so a result from an earlier pick can't be mistaken for a new one.
    EXPECT_EQ(touch.curveIndex, -1);
    EXPECT_EQ(findCurveAt(list, {.x = 2.5, .y = 0, .tol = 0.1, .skipSinglePoints = true}, nullptr, nullptr, nullptr),
              0);
}

TEST(CurveRecognition, TextForm)
{
    Point2D p;
    ASSERT_TRUE(pointFromText("12.5;-3", p));
    EXPECT_EQ(p, Point2D(12.5, -3));
    EXPECT_FALSE(pointFromText("12.5", p));
    EXPECT_THROW(pointFromText("abc;1", p), std::invalid_argument);
    // 1e99 would fit a double but not a float, and it is refused as out of range.
    EXPECT_THROW(pointFromText("1;1e99", p), std::out_of_range);

    struct Case {
        const char* text;
        int count;
        bool closed;
        int skipped;
    };
    // A trailing "|" marks a closed curve. A lone point makes no curve at all and is not counted
    // as skipped.
    const Case cases[] = {
        {"0;0|10;0|10;10|", 3, true, 0},
        {"0;0|10;0|10;10", 3, false, 0},
        {"0;0", 0, false, 0},
        // A damaged field in a project file is skipped, not fatal.
        {"0;0|x;1|10;0|10;10|", 3, true, 1},
        {"0;0|10;0|10;1e99", 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Polyline curve;
        EXPECT_EQ(polylineFromText(c.text, curve), c.skipped);
        EXPECT_EQ(curve.count(), c.count);
        EXPECT_EQ(curve.isClosed(), c.closed);
    }

    std::string text;
    EXPECT_EQ(polylineToText(points({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true), text), 4);
    EXPECT_EQ(text, "0.00;0.00|10.00;0.00|10.00;10.00|0.00;10.00|");
    // Coordinates are written with two decimals, so (0, 0.001) turns into the same text as the
    // point before it and is left out. The return value counts the points written.
    EXPECT_EQ(polylineToText(points({{0, 0, 0}, {0, 0.001, 0}, {5, 5, 0}}, false), text), 2);
    EXPECT_EQ(text, "0.00;0.00|5.00;5.00");
    // Closed curve repeating its first point at the end: the repeat is dropped, "|" stays.
    EXPECT_EQ(polylineToText(points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0.001, 0}}, true), text), 3);
    EXPECT_EQ(text, "0.00;0.00|1.00;0.00|1.00;1.00|");

    Polyline back;
    polylineFromText("0.00;0.00|10.00;0.00|10.00;10.00|0.00;10.00|", back);
    EXPECT_TRUE(back.isClosed());
    EXPECT_EQ(back.count(), 4);
}

TEST(CurveRecognition, CountsNanAndInfinityFieldsAsSkipped)
{
    // They parsed as numbers: the points were dropped without being counted, and pointFromText
    // reported a point that is none.
    Polyline curve;
    // Of six fields, three hold a value that is not finite; those are counted, and the other three
    // become points.
    EXPECT_EQ(polylineFromText("0;0|nan;1|1;inf|10;0|-inf;2|10;10|", curve), 3);
    EXPECT_EQ(curve.count(), 3);
    Point2D p;
    EXPECT_THROW(pointFromText("nan;1", p), std::invalid_argument);
    EXPECT_THROW(pointFromText("1;-inf", p), std::invalid_argument);
}

TEST(CurveRecognition, GridChainsGetAVertexPerStep)
{
    // The chain lists corners only. Its runs of 3 and 2 steps plus the start give 1 + 3 + 2 = 6
    // vertices, with the corner (3, 0) appearing once.
    const std::array<int, 2> chain[] = {{0, 0}, {3, 0}, {3, 2}};
    Polyline curve;
    appendGridCurve(chain, curve);
    ASSERT_EQ(curve.count(), 6);
    const Point3D expected[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 2, 0}};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(*curve.getPoint(i), expected[i]);
}

} // namespace kelvora
