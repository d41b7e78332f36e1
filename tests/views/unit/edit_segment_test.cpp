/*
 * Checks how a rectangle in screen pixels, or a radius and an angle, changes the limits of an
 * EditSegment, and how a cylinder seen along its axis is drawn. The helpers turn plane coordinates
 * in millimetres into pixels, so the cases can be written in part units and compared limit by
 * limit. applyScreenRectToSegment edits both the segment and the last screen rectangle handed to
 * it, so successive calls within one test build on each other. Which limits may move, and whether
 * a rectangle is clamped or refused, depends on the EditSegmentRules each test fills in.
 */
#include "views/edit/edit_segment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

// A view at 2 pixels per millimetre whose plane origin sits on pixel (100, 100): plane u runs
// right, v up. Viewpoints used: 0 top (u X, v Y), 1 front (u X, v Z), 2 right (u Y, v Z).
constexpr double kSegmentPixelsPerUnit = 2.0;

// Fills the mapping by hand instead of computing it from a viewport, so these tests depend only on
// the conversion fields set here.
EditScreenMapping mappingFor(int viewpoint)
{
    EditScreenMapping m;
    m.viewpoint = viewpoint;
    m.pixelsPerUnit = kSegmentPixelsPerUnit;
    m.unitsPerPixel = 1.0 / kSegmentPixelsPerUnit;
    m.originX = 100.0;
    m.originY = 100.0;
    m.scaleX = kSegmentPixelsPerUnit;
    // Pixel rows grow downwards while v grows upwards, hence the negative scale: v 20 lies on row
    // 60, above the origin's row 100.
    m.scaleY = -kSegmentPixelsPerUnit;
    return m;
}

// Rounds to the nearest pixel, so only multiples of 0.5 mm survive the trip to pixels and back
// exactly; the expected limits keep to such values.
int pixelU(double u)
{
    return int(std::lround(100.0 + u * kSegmentPixelsPerUnit));
}
int pixelV(double v)
{
    return int(std::lround(100.0 - v * kSegmentPixelsPerUnit));
}

// The larger v gives the top edge. planeRect(10, 20, -30, 10) runs from pixel (120, 80) to (140,
// 160). Building the QRect from two corner points makes right() and bottom() return exactly the
// second corner, with no size-minus-one offset.
QRect planeRect(double uMin, double uMax, double vMin, double vMax)
{
    return QRect(QPoint(pixelU(uMin), pixelV(vMax)), QPoint(pixelU(uMax), pixelV(vMin)));
}

// Left at their defaults, the radii are 0 and the angles span the full circle, which suits cases
// that only look at X, Y and Z.
EditSegment segment(double minX, double maxX, double minY, double maxY, double minZ, double maxZ, double minR = 0.0,
                    double maxR = 0.0, double minA = 0.0, double maxA = 360.0)
{
    EditSegment s;
    s.minX = minX;
    s.maxX = maxX;
    s.minY = minY;
    s.maxY = maxY;
    s.minZ = minZ;
    s.maxZ = maxZ;
    s.minR = minR;
    s.maxR = maxR;
    s.minA = minA;
    s.maxA = maxA;
    return s;
}

// An operation area over the part's block X 0..100, Y 0..50, Z -20..0.
EditSegmentRules areaRules(bool bitmap = false)
{
    EditSegmentRules rules;
    rules.operationArea = true;
    rules.bitmapOperation = bitmap;
    rules.limits = segment(0, 100, 0, 50, -20, 0);
    return rules;
}

// Compares radii and angles too, so an edit that touches a limit outside the view's plane also
// fails.
void expectSegment(const EditSegment& expected, const EditSegment& actual)
{
    EXPECT_DOUBLE_EQ(expected.minX, actual.minX);
    EXPECT_DOUBLE_EQ(expected.maxX, actual.maxX);
    EXPECT_DOUBLE_EQ(expected.minY, actual.minY);
    EXPECT_DOUBLE_EQ(expected.maxY, actual.maxY);
    EXPECT_DOUBLE_EQ(expected.minZ, actual.minZ);
    EXPECT_DOUBLE_EQ(expected.maxZ, actual.maxZ);
    EXPECT_DOUBLE_EQ(expected.minR, actual.minR);
    EXPECT_DOUBLE_EQ(expected.maxR, actual.maxR);
    EXPECT_DOUBLE_EQ(expected.minA, actual.minA);
    EXPECT_DOUBLE_EQ(expected.maxA, actual.maxA);
}

struct DrawnAreaCase {
    const char* name;
    int viewpoint;
    bool bitmap;
    QRect drawn; // plane coordinates of the view, turned into pixels
    SegmentApply result;
    EditSegment expected;
};

// Rectangles drawn for an operation area starting as X 10..20, Y 10..20, Z -5..0.
TEST(EditSegment, DrawnRectanglesSnapToAndClampIntoTheBlock)
{
    const EditSegment start = segment(10, 20, 10, 20, -5, 0);
    // The block's X limit 0 lies on pixel 100: 0.5 mm lands on 101 and snaps, 1 mm lands on 102
    // and stays. X -30..40 keeps its overlap 0..40, whereas X 120..150 has none, so the segment
    // must come back as it was. With bitmap set, Z -30..10 passes through although the block only
    // reaches from -20 to 0.
    const DrawnAreaCase cases[] = {
        // Half a millimetre is one pixel: the edges land on the block's.
        {"within one pixel snaps", 0, false, planeRect(0.5, 99.5, 0.5, 49.5), SegmentApply::Applied,
         segment(0, 100, 0, 50, -5, 0)},
        {"two pixels away stays", 0, false, planeRect(1, 99, 1, 49), SegmentApply::Applied,
         segment(1, 99, 1, 49, -5, 0)},
        {"across the edge is clamped", 0, false, planeRect(-30, 40, 20, 80), SegmentApply::AppliedClamped,
         segment(0, 40, 20, 50, -5, 0)},
        {"outside the block is refused", 0, false, planeRect(120, 150, 10, 20), SegmentApply::Refused, start},
        {"depth clamped in the front view", 1, false, planeRect(10, 20, -30, 10), SegmentApply::AppliedClamped,
         segment(10, 20, 10, 20, -20, 0)},
        {"a bitmap area keeps its depth", 1, true, planeRect(10, 20, -30, 10), SegmentApply::Applied,
         segment(10, 20, 10, 20, -30, 10)},
    };
    for (const DrawnAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditSegment s = start;
        // Starts as a null rectangle: with the default edges all four sides come from the drawn
        // rectangle, so no earlier one is needed.
        QRect screenRect;
        const SegmentApply result = applyScreenRectToSegment(mappingFor(c.viewpoint), areaRules(c.bitmap), c.drawn, {},
                                                             true, true, s, screenRect);
        EXPECT_EQ(c.result, result);
        expectSegment(c.expected, s);
    }
}

TEST(EditSegment, MovesAndResizesOfAnAreaMustStayInsideTheBlock)
{
    const EditSegment start = segment(10, 20, 10, 20, -5, 0);
    const EditScreenMapping top = mappingFor(0);
    // The edits below are relative to this rectangle, so it has to match the segment before the
    // first call.
    QRect screenRect = top.boxToScreenRect(start.box(false));

    // Moving 5 mm right stays inside; moving across the block's edge does nothing and beeps not.
    EditSegment s = start;
    EXPECT_EQ(SegmentApply::Applied, applyScreenRectToSegment(top, areaRules(), screenRect.translated(10, 0), {}, false,
                                                              false, s, screenRect));
    expectSegment(segment(15, 25, 10, 20, -5, 0), s);
    const EditSegment moved = s;
    const QRect movedRect = screenRect;
    // 80 pixels up is 40 mm, which would put Y at 50..60, past the block's 50. Unlike a drawn
    // rectangle, a move is not cut down to fit.
    EXPECT_EQ(SegmentApply::Refused, applyScreenRectToSegment(top, areaRules(), screenRect.translated(0, -80), {},
                                                              false, false, s, screenRect));
    expectSegment(moved, s);
    // A refusal must leave the last rectangle alone as well, or the next drag would start from a
    // position the segment never took.
    EXPECT_EQ(movedRect, screenRect);

    // Dragging only the right edge keeps the others from the last rectangle.
    SegmentRectEdges rightOnly{false, false, true, false};
    // The zeros in the dragged rectangle would mean X -50 and Y 50 if they were used; the result
    // shows that only the right edge, pixel 220 or X 60, was read.
    EXPECT_EQ(SegmentApply::Applied,
              applyScreenRectToSegment(top, areaRules(), QRect(QPoint(0, 0), QPoint(pixelU(60), 0)), rightOnly, false,
                                       false, s, screenRect));
    expectSegment(segment(15, 60, 10, 20, -5, 0), s);
    // X 101 is pixel 302, two pixels past the block's edge at 300, so the bound stays at 60.
    EXPECT_EQ(SegmentApply::Refused,
              applyScreenRectToSegment(top, areaRules(), QRect(QPoint(0, 0), QPoint(pixelU(101), 0)), rightOnly, false,
                                       false, s, screenRect));
    EXPECT_DOUBLE_EQ(60.0, s.maxX);
}

TEST(EditSegment, OnACylinderTheVerticalAxisOfTheFrontViewIsTheRadius)
{
    EditSegmentRules rules = areaRules();
    rules.radiusAsZ = true;
    // The radius limits also start at -30, so the radius can be checked against a range of its
    // own, apart from Y and Z.
    rules.limits = segment(0, 100, -30, 30, -30, 30, -30, 30, 0, 360);
    EditSegment s = segment(10, 20, -30, 30, -30, 30, 5, 15, 0, 90);
    QRect screenRect;
    EXPECT_EQ(SegmentApply::Applied,
              applyScreenRectToSegment(mappingFor(1), rules, planeRect(10, 20, 2, 25), {}, false, true, s, screenRect));
    // The drawn v range 2..25 ends up in the radii, while Z keeps -30..30 and the angles keep
    // 0..90.
    expectSegment(segment(10, 20, -30, 30, -30, 30, 2, 25, 0, 90), s);
}

struct BoxCylinderCase {
    const char* name;
    int viewpoint;
    bool symmetric;
    bool includeAxis;
    SegmentRectEdges edges;
    QRect rect;
    EditSegment expected;
};

// A part's block that is a box-defined cylinder, Y -10..10, Z -10..10 around the X axis.
TEST(EditSegment, ABoxCylinderKeepsEachLimitOnItsSideOfTheAxis)
{
    const EditSegment start = segment(0, 100, -10, 10, -10, 10);
    // With a single edge set, the other three sides of the case's rectangle are placeholders. In
    // the top view the top edge is maxY; in the front view the bottom edge is minZ.
    const SegmentRectEdges top{false, true, false, false};
    const SegmentRectEdges bottom{false, false, false, true};
    // Seen along X, a symmetric cylinder takes the limit farther from the axis for both sides: Y
    // -5..25 gives -25..25 and Z 4..12 gives -12..12. An asymmetric one stretches to the axis only
    // when includeAxis is set, so Y 5..25 becomes 0..25, and otherwise stays as drawn.
    const BoxCylinderCase cases[] = {
        {"symmetric: maxY mirrors to minY", 0, true, false, top, planeRect(0, 0, 0, 30),
         segment(0, 100, -30, 30, -10, 10)},
        {"maxY below the axis is refused", 0, true, false, top, planeRect(0, 0, 0, -5), start},
        {"symmetric: minZ mirrors to maxZ", 1, true, false, bottom, planeRect(0, 0, -4, 0),
         segment(0, 100, -10, 10, -4, 4)},
        {"minZ above the axis is refused", 1, false, false, bottom, planeRect(0, 0, 3, 0), start},
        {"asymmetric: maxY moves alone", 0, false, false, top, planeRect(0, 0, 0, 30),
         segment(0, 100, -10, 30, -10, 10)},
        {"side view, symmetric: the larger half of each range",
         2,
         true,
         false,
         {},
         planeRect(-5, 25, 4, 12),
         segment(0, 100, -25, 25, -12, 12)},
        {"side view, asymmetric with the axis",
         2,
         false,
         true,
         {},
         planeRect(5, 25, 4, 12),
         segment(0, 100, 0, 25, 0, 12)},
        {"side view, asymmetric without the axis",
         2,
         false,
         false,
         {},
         planeRect(5, 25, 4, 12),
         segment(0, 100, 5, 25, 4, 12)},
    };
    for (const BoxCylinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditSegmentRules rules;
        rules.boxCylinderBlock = true;
        rules.symmetricCylinder = c.symmetric;
        rules.viewAlongX = c.viewpoint == 2;
        EditSegment s = start;
        const EditScreenMapping m = mappingFor(c.viewpoint);
        QRect screenRect = m.boxToScreenRect(s.box(false));
        // The cases named as refused also pass through here: the call does not return Refused, the
        // limit on the wrong side of the axis just keeps its old value.
        EXPECT_NE(SegmentApply::Refused,
                  applyScreenRectToSegment(m, rules, c.rect, c.edges, c.includeAxis, true, s, screenRect));
        expectSegment(c.expected, s);
    }
}

TEST(EditSegment, RadiusAndAngleOfTheSideView)
{
    // Part segment: a negative outer radius becomes 0, the inner one stays between 0 and it.
    EditSegmentRules part;
    EditSegment s = segment(0, 100, -20, 20, -20, 20, 5, 20, 0, 360);
    SegmentRadiusAngle v;
    v.maxR = 12;
    v.useMaxR = true;
    // The inner radius asked for exceeds the new outer one, so it is held at 12; this only works
    // out if the outer radius is settled first.
    v.minR = 15;
    v.useMinR = true;
    ASSERT_TRUE(applyRadiusAngleToSegment(part, v, s));
    EXPECT_DOUBLE_EQ(12.0, s.maxR);
    EXPECT_DOUBLE_EQ(12.0, s.minR);
    v.maxR = -3;
    v.minR = -1;
    ASSERT_TRUE(applyRadiusAngleToSegment(part, v, s));
    EXPECT_DOUBLE_EQ(0.0, s.maxR);
    EXPECT_DOUBLE_EQ(0.0, s.minR);

    // Operation area: clamped to the block's radius, angles ordered; beyond it refused.
    EditSegmentRules area = areaRules();
    area.limits = segment(0, 100, -30, 30, -30, 30, -30, 30, 0, 360);
    s = segment(0, 100, -30, 30, -30, 30, 10, 20, 0, 90);
    SegmentRadiusAngle w;
    // 45 is cut to the block's 30. The new start angle 120 lies beyond the old end 90, so the two
    // swap and the sector becomes 90..120.
    w.maxR = 45;
    w.useMaxR = true;
    w.minA = 120;
    w.useMinA = true;
    ASSERT_TRUE(applyRadiusAngleToSegment(area, w, s));
    EXPECT_DOUBLE_EQ(30.0, s.maxR);
    EXPECT_DOUBLE_EQ(90.0, s.minA);
    EXPECT_DOUBLE_EQ(120.0, s.maxA);
    SegmentRadiusAngle out;
    // Both radii lie outside the block's 30, so nothing of the ring is left to clamp and the
    // segment must stay untouched.
    out.minR = 40;
    out.maxR = 50;
    out.useMinR = out.useMaxR = true;
    const EditSegment before = s;
    EXPECT_FALSE(applyRadiusAngleToSegment(area, out, s));
    expectSegment(before, s);
}

struct SideViewCase {
    const char* name;
    bool operationArea;
    EditSegment segment;
    int arcSteps;
    size_t lines;
};

TEST(EditSegment, SideViewOfACylinderDrawsArcsAndItsRadialLines)
{
    // The expected line count is one line per step for each arc, plus the radial lines. The 1.5
    // degree sector still gets one step, so it draws 1 + 1 + 2 lines rather than vanishing.
    const SideViewCase cases[] = {
        // Two 90-step arcs and both radial lines.
        {"quarter sector", true, segment(0, 10, 0, 0, 0, 0, 10, 20, 0, 90), 90, 90 + 90 + 2},
        // A full ring: the end line lies on the start line.
        {"full ring", true, segment(0, 10, 0, 0, 0, 0, 10, 20, 0, 360), 360, 360 + 360 + 1},
        // Inner arc on the outer one: drawn once.
        {"zero thickness ring", true, segment(0, 10, 0, 0, 0, 0, 20, 20, -180, 180), 360, 360 + 1},
        {"under two degrees is one step", true, segment(0, 10, 0, 0, 0, 0, 10, 20, 30, 31.5), 1, 1 + 1 + 2},
        // The block: four spokes from the outer to the inner circle.
        {"hollow block", false, segment(0, 10, 0, 0, 0, 0, 10, 20, 0, 360), 360, 360 + 360 + 4},
        // A negative inner radius: spokes run to the axis, four more at 45° from it.
        {"block through the axis", false, segment(0, 10, 0, 0, 0, 0, -10, 20, 0, 360), 360, 360 + 360 + 8},
    };
    // Viewpoint 2 looks along the X axis, so the cylinder's cross-section lies in the screen
    // plane.
    const EditScreenMapping right = mappingFor(2);
    for (const SideViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentSideView view = computeSegmentSideView(right, c.segment);
        EXPECT_EQ(c.arcSteps, view.arcSteps);
        EXPECT_EQ(c.lines, segmentSideViewLines(view, c.segment, c.operationArea).size());
    }
    // Angles count from +Z towards +Y: 0° is straight up, 90° to the right of the axis.
    const SegmentSideView quarter = computeSegmentSideView(right, segment(0, 10, 0, 0, 0, 0, 10, 20, 0, 90));
    EXPECT_EQ(QPoint(100, 100), quarter.axisPixel);
    // An arc holds one point more than it has steps: front() is the start angle and back() the end
    // angle, here pixels (100, 60) and (140, 100).
    EXPECT_EQ(QPoint(pixelU(0), pixelV(20)), quarter.outerArc.front());
    EXPECT_EQ(QPoint(pixelU(20), pixelV(0)), quarter.outerArc.back());
    EXPECT_EQ(QPoint(pixelU(10), pixelV(0)), quarter.innerArc.back());
    // At one degree per step, index 45 is 45°: 14.14 mm along both axes, which rounds to pixel
    // (128, 72).
    EXPECT_EQ(QPoint(pixelU(20 * std::sin(M_PI / 4)), pixelV(20 * std::cos(M_PI / 4))), quarter.outerArc[45]);
}

} // namespace
} // namespace kelvora
