// The segment resize tool's arithmetic on a fixed rectangle: which handle a pixel grabs, which
// steps of a drag are taken, refused (pointer back onto the edge) or ignored, and the angles and
// radii a drag in a cylinder's side view gives. Expected values are worked out by hand from the
// tolerances (4 pixels, 2 degrees) and the rectangle's sides.

#include "views/tools/segment_handles.h"

#include <gtest/gtest.h>

#include <optional>

namespace kelvora {
namespace {

// Both sides of this limit are probed below: with the top edge at 50, y 54 still grabs it, while x
// 205 is 5 beyond the right edge at 200 and grabs nothing.
constexpr int kTol = 4;
// A QRect made from two corner points includes both, so right() is 200 and bottom() is 150
// although width() is 101. The expected values below are edge coordinates, so they must be read
// against right() and bottom(), not against x plus width.
const QRect kRect(QPoint(100, 50), QPoint(200, 150)); // x1 100, y1 50, x2 200, y2 150
const QRect kView(0, 0, 400, 300);                    // pixels 0 to 399 and 0 to 299

// A corner needs the pixel within the margin of both sides. At (104, 54) it is 4 from the left and
// 4 from the top, so the corner wins; at (105, 54) it has left the left margin and only the top
// edge remains.
TEST(SegmentHandles, PlanarHandlesKeepMarginsAtTheCornersAndHonourTheLocks)
{
    struct Case {
        const char* name;
        QRect rect;
        QPoint pos;
        bool axialOnly;
        bool lowerAllowed;
        int expected;
    };
    // The 10 pixels are right() minus left(). The pixel (103, 52) used with this rectangle is 3
    // from the left and 2 from the top, which on kRect would be the top-left corner; without
    // margins across, the top edge runs the full width and takes it.
    const QRect narrow(QPoint(100, 50), QPoint(110, 150)); // 10 pixels wide: no margins across
    const QRect flat(QPoint(100, 50), QPoint(200, 60));    // 10 pixels high
    const Case cases[] = {
        {"left edge", kRect, {100, 100}, false, true, HandleLeft},
        {"right edge 3 outside", kRect, {203, 100}, false, true, HandleRight},
        {"5 beside the right edge", kRect, {205, 100}, false, true, HandleNone},
        {"top edge 3 above", kRect, {150, 47}, false, true, HandleTop},
        {"bottom edge", kRect, {150, 154}, false, true, HandleBottom},
        {"inside", kRect, {150, 100}, false, true, HandleNone},
        {"top-left corner", kRect, {101, 52}, false, true, HandleTopLeft},
        {"corner at the margin's end", kRect, {104, 54}, false, true, HandleTopLeft},
        {"edge one past the margin", kRect, {105, 54}, false, true, HandleTop},
        {"bottom-right corner", kRect, {198, 148}, false, true, HandleBottomRight},
        {"top-right corner", kRect, {199, 51}, false, true, HandleTopRight},
        {"bottom-left corner", kRect, {102, 149}, false, true, HandleBottomLeft},
        // The lower limit locked: no bottom edge and no bottom corners.
        {"locked bottom edge", kRect, {150, 154}, false, false, HandleNone},
        {"locked bottom-right", kRect, {198, 148}, false, false, HandleNone},
        {"locked bottom-left", kRect, {102, 149}, false, false, HandleNone},
        {"locked top edge stays", kRect, {150, 47}, false, false, HandleTop},
        // A cylinder seen from above: only the X limits.
        {"axial top edge", kRect, {150, 50}, true, false, HandleNone},
        {"axial top-left", kRect, {101, 52}, true, false, HandleNone},
        {"axial left edge", kRect, {100, 100}, true, false, HandleLeft},
        // Under 12 pixels across there are no margins in that direction.
        {"narrow: top edge up to the corner", narrow, {103, 52}, false, true, HandleTop},
        {"flat: left edge up to the corner", flat, {102, 52}, false, true, HandleLeft},
    };
    for (const Case& c : cases) {
        // An EXPECT failure doesn't stop the loop, so the trace is what tells which row of the
        // table failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(planarSegmentHandle(c.rect, c.pos, kTol, c.axialOnly, c.lowerAllowed), c.expected);
    }
}

// A whole turn is not folded to zero: 360 stays 360 and -360 becomes 360, so a result may equal
// 360 and code using it can't assume a value below that. Several turns come off at once, as 725 -
// 720 = 5.
TEST(SegmentHandles, AnglesWrapAndRangesMayRunPast360)
{
    struct Wrap {
        double angle;
        double expected;
    };
    const Wrap wraps[] = {{0, 0}, {360, 360}, {-360, 360}, {-90, 270}, {725, 5}, {180, 180}};
    for (const Wrap& w : wraps)
        EXPECT_DOUBLE_EQ(wrapDegrees(w.angle), w.expected) << w.angle;

    struct Range {
        double a, low, high;
        bool expected;
    };
    // Both limits are exclusive, so 0 and 20 lie outside 0..20. The angle is also tried a turn
    // away from its given value: 355 counts as -5 and is inside -10..10, 340 counts as -20 and is
    // not, and 5 counts as 365 inside 350..370.
    const Range ranges[] = {
        {10, 0, 20, true},     {0, 0, 20, false},   {20, 0, 20, false},    {5, -10, 10, true},   {355, -10, 10, true},
        {340, -10, 10, false}, {5, 350, 370, true}, {15, 350, 370, false}, {200, 90, 270, true}, {90, 90, 270, false},
    };
    for (const Range& r : ranges)
        EXPECT_EQ(isAngleInRange(r.a, r.low, r.high), r.expected) << r.a << " in " << r.low << ".." << r.high;
}

// An angle line is found only between the radii and a radius only between the angles. That is why
// radius 32 at 31 degrees gives nothing although the angle is 1 degree off the line, and radius
// 29.5 at 200 degrees gives nothing although it is 0.5 off the outer radius.
TEST(SegmentHandles, RadialHandlesFindAngleLinesAndRadiiOnBothSidesOfTheAxis)
{
    struct Case {
        const char* name;
        double radius, angle;
        // minR may be negative, which carries the sector through the axis to the other side. A
        // pixel at radius 29.5 and 240 degrees is then the same point as -29.5 at 60 degrees:
        // inside 30..150 and 0.5 from a minR of -30, so it grabs the inner radius.
        double minR, maxR, minA, maxA;
        bool areaEdit, lowerLocked;
        int expected;
    };
    const Case cases[] = {
        {"minimum angle line", 20, 31, 10, 30, 30, 150, true, false, HandleMinAngle},
        {"maximum angle line", 20, 149, 10, 30, 30, 150, true, false, HandleMaxAngle},
        {"5 degrees off the line", 20, 35, 10, 30, 30, 150, true, false, HandleNone},
        {"angle line beyond the radii", 32, 31, 10, 30, 30, 150, true, false, HandleNone},
        {"outer radius", 29.5, 60, 10, 30, 30, 150, true, false, HandleMaxRadius},
        {"inner radius", 10.5, 60, 10, 30, 30, 150, true, false, HandleMinRadius},
        {"radius outside the sector", 29.5, 200, 10, 30, 30, 150, true, false, HandleNone},
        // A block has no angle lines.
        {"block: no angle line", 20, 31, 10, 30, 30, 150, false, false, HandleNone},
        // Through the axis: the pixel at 211 degrees is the point at -20 and 31 degrees.
        {"far side of the minimum line", 20, 211, -30, 30, 30, 150, true, false, HandleMinAngle},
        {"negative inner radius below the axis", 29.5, 240, -30, 30, 30, 150, true, false, HandleMinRadius},
        {"outer radius above the axis", 29.5, 60, -30, 30, 30, 150, true, false, HandleMaxRadius},
        // The lower limit locked: only the outer radius.
        {"locked inner radius", 10.5, 60, 10, 30, 30, 150, true, true, HandleNone},
        {"locked outer radius", 29.5, 60, 10, 30, 30, 150, true, true, HandleMaxRadius},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RadialHandleQuery q;
        q.radius = c.radius;
        q.angle = c.angle;
        q.minR = c.minR;
        q.maxR = c.maxR;
        q.minA = c.minA;
        q.maxA = c.maxA;
        // The tolerance for radii is in the units of the radius, separate from the pixel tolerance
        // kTol: 10.5 is 0.5 from the inner radius 10 and is found.
        q.radiusTolerance = 1.0;
        q.angleTolerance = 2.0;
        q.areaEdit = c.areaEdit;
        q.lowerLocked = c.lowerLocked;
        EXPECT_EQ(radialSegmentHandle(q), c.expected);
    }
}

// A step has three outcomes. It is applied when the guards pass, ignored when the pointer hasn't
// moved or no handle is held, and otherwise refused with a position to put the pointer back to.
// For a corner one failing direction refuses the whole step: (210, 299) is fine across but on the
// view's last row, so neither side moves.
TEST(SegmentHandles, AnEdgeStepIsTakenOnlyFromTheEdgeAndInsideTheView)
{
    using K = SegmentResizeStep::Kind;
    struct Case {
        const char* name;
        int handle;
        // The edge moves by the difference of the two positions and does not jump to the pointer.
        // Seen last at 197 and now at 205, the pointer has moved 8, so the right edge goes from
        // 200 to 208 and the pointer stays 3 pixels inside it.
        QPoint last, pos;
        K kind;
        QRect rect;    // Apply
        // For an edge, only the coordinate across it is reset; the other one comes from the last
        // position, not the new one. The top edge dragged from (140, 60) to (150, 55) sends the
        // pointer to (140, 50). A corner resets both.
        QPoint warpTo; // Warp
    };
    // QRect's constructor from four integers takes a width and a height, so corner coordinates
    // have to go through two points.
    auto sides = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    const Case cases[] = {
        {"right edge out by 20", HandleRight, {200, 100}, {220, 100}, K::Apply, sides(100, 50, 220, 150), {}},
        {"right edge: pointer on it", HandleRight, {200, 100}, {200, 100}, K::Nothing, {}, {}},
        // Last seen 10 pixels inside, moved 5: more than max(4, 5) inside the edge.
        {"right edge: last too far in", HandleRight, {190, 100}, {195, 100}, K::Warp, {}, {200, 100}},
        {"right edge: last 3 in", HandleRight, {197, 100}, {205, 100}, K::Apply, sides(100, 50, 208, 150), {}},
        {"right edge: view's last pixel", HandleRight, {200, 100}, {399, 100}, K::Warp, {}, {200, 100}},
        {"left edge out by 20", HandleLeft, {100, 100}, {80, 100}, K::Apply, sides(80, 50, 200, 150), {}},
        {"left edge past the right", HandleLeft, {100, 120}, {250, 100}, K::Warp, {}, {100, 120}},
        {"left edge: view's first pixel", HandleLeft, {100, 100}, {0, 100}, K::Warp, {}, {100, 100}},
        {"left edge a long way in", HandleLeft, {102, 100}, {198, 100}, K::Apply, sides(196, 50, 200, 150), {}},
        {"top edge up", HandleTop, {150, 50}, {150, 30}, K::Apply, sides(100, 30, 200, 150), {}},
        {"top edge: last too far in", HandleTop, {140, 60}, {150, 55}, K::Warp, {}, {140, 50}},
        {"bottom edge up 10", HandleBottom, {150, 150}, {150, 140}, K::Apply, sides(100, 50, 200, 140), {}},
        {"top-left corner", HandleTopLeft, {100, 50}, {90, 40}, K::Apply, sides(90, 40, 200, 150), {}},
        {"top-left: pointer on it", HandleTopLeft, {100, 50}, {100, 50}, K::Nothing, {}, {}},
        {"top-right corner", HandleTopRight, {200, 50}, {210, 40}, K::Apply, sides(100, 40, 210, 150), {}},
        {"bottom-left: down only", HandleBottomLeft, {100, 150}, {100, 160}, K::Apply, sides(100, 50, 200, 160), {}},
        {"bottom-right corner", HandleBottomRight, {200, 150}, {210, 170}, K::Apply, sides(100, 50, 210, 170), {}},
        {"bottom-right below the view", HandleBottomRight, {200, 150}, {210, 299}, K::Warp, {}, {200, 150}},
        {"no handle", HandleNone, {200, 150}, {210, 170}, K::Nothing, {}, {}},
    };
    // Each case starts again from kRect, so the rows don't build on one another and can be
    // reordered or added to freely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SegmentResizeStep step = segmentResizeStep(c.handle, kRect, kView, c.last, c.pos, kTol);
        EXPECT_EQ(step.kind, c.kind);
        // The expected flags are derived by comparing the rectangles, which works only if a
        // grabbed side really moved. The bottom-left case moves straight down: its left side stays
        // at 100 but is still flagged as grabbed, hence the exception for that handle. A new
        // corner case that moves in one direction only needs the same care.
        if (c.kind == K::Apply) {
            EXPECT_EQ(step.rect, c.rect);
            // Only the grabbed sides are passed on.
            EXPECT_EQ(step.left, c.rect.left() != kRect.left() || c.handle == HandleBottomLeft);
            EXPECT_EQ(step.right, c.rect.right() != kRect.right());
            EXPECT_EQ(step.top, c.rect.top() != kRect.top());
            EXPECT_EQ(step.bottom, c.rect.bottom() != kRect.bottom());
        }
        if (c.kind == K::Warp) {
            EXPECT_EQ(step.warpTo, c.warpTo);
        }
    }
}

// The arguments are the low edge, the high edge, the view's first and last pixel, the last and the
// new pointer position, and the tolerance. The new position must lie strictly between the view's
// border and the opposite side, so for the low edge 1 and 199 pass while 0 and 200 fail.
TEST(SegmentHandles, EdgeGuardsAreStrictAtTheViewAndTheOppositeSide)
{
    // Low edge at 100, opposite at 200, view 0..399.
    EXPECT_TRUE(canDragLowEdge(100, 200, 0, 399, 100, 1, kTol));
    EXPECT_FALSE(canDragLowEdge(100, 200, 0, 399, 100, 0, kTol));
    EXPECT_TRUE(canDragLowEdge(100, 200, 0, 399, 100, 199, kTol));
    EXPECT_FALSE(canDragLowEdge(100, 200, 0, 399, 100, 200, kTol));
    EXPECT_FALSE(canDragLowEdge(100, 200, 0, 399, 99, 90, kTol)); // last outside the edge
    EXPECT_TRUE(canDragLowEdge(100, 200, 0, 399, 104, 90, kTol));
    // The last position may be up to the tolerance inside the edge but not even one pixel outside.
    // The guard uses the tolerance as passed: 105 is 5 inside and refused although the pointer
    // moves 15.
    EXPECT_FALSE(canDragLowEdge(100, 200, 0, 399, 105, 90, kTol));
    // High edge at 200, opposite at 100.
    EXPECT_TRUE(canDragHighEdge(100, 200, 0, 399, 200, 398, kTol));
    EXPECT_FALSE(canDragHighEdge(100, 200, 0, 399, 200, 399, kTol));
    EXPECT_FALSE(canDragHighEdge(100, 200, 0, 399, 200, 100, kTol));
    EXPECT_FALSE(canDragHighEdge(100, 200, 0, 399, 201, 210, kTol)); // last outside the edge
    EXPECT_TRUE(canDragHighEdge(100, 200, 0, 399, 196, 210, kTol));
    EXPECT_FALSE(canDragHighEdge(100, 200, 0, 399, 195, 210, kTol));
}

// A line dragged past the other one goes round by a turn instead of swapping with it. The minimum
// at 200 with the maximum at 150 becomes 200 - 360 = -160, a range of 310 degrees. Dragging one
// line onto the other would give exactly 360 degrees and yields no result.
TEST(SegmentHandles, AngleDragsKeepTheRangeBelowAFullTurnAndShiftItIntoPlusMinus360)
{
    using Angles = std::optional<std::pair<double, double>>;
    struct Case {
        const char* name;
        bool minimum; // else the maximum line
        double c, minA, maxA;
        // When false, a range that leaves -360..360 is shifted by a turn as a whole, so its width
        // is kept: -365..-10 becomes -5..350, both 355 degrees wide.
        bool mayExceed360;
        Angles expected;
    };
    const Case cases[] = {
        {"min to 20", true, 20, 30, 150, true, std::make_pair(20.0, 150.0)},
        {"min on itself", true, 30, 30, 150, true, std::nullopt},
        {"min to 200 goes round below", true, 200, 30, 150, true, std::make_pair(-160.0, 150.0)},
        {"min onto max", true, 150, 30, 150, true, std::nullopt},
        {"min below -360, allowed", true, 355, -350, -10, true, std::make_pair(-365.0, -10.0)},
        {"min below -360, shifted a turn", true, 355, -350, -10, false, std::make_pair(-5.0, 350.0)},
        {"max to 160", false, 160, 30, 150, true, std::make_pair(30.0, 160.0)},
        {"max on itself", false, 150, 30, 150, true, std::nullopt},
        {"max onto min: a full turn", false, 30, 30, 150, true, std::nullopt},
        {"max to 20 goes round above", false, 20, 30, 150, true, std::make_pair(30.0, 380.0)},
        {"max above 360, shifted a turn", false, 20, 30, 150, false, std::make_pair(-330.0, 20.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Angles got = c.minimum ? dragMinAngle(c.c, c.minA, c.maxA, c.mayExceed360)
                                     : dragMaxAngle(c.c, c.minA, c.maxA, c.mayExceed360);
        // This has to be an ASSERT: it leaves the test when only one side holds a value, so the
        // check of got below is enough to dereference expected as well.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(got->first, c.expected->first);
            EXPECT_DOUBLE_EQ(got->second, c.expected->second);
        }
    }
}

TEST(SegmentHandles, ARadiusTurnsNegativeAcrossTheAxisFromWhereItWasGrabbed)
{
    struct Case {
        double angle, pressAngle;
        // The sign is relative to the side that was grabbed. With this set, staying near the press
        // angle keeps the radius negative (30 from 10 gives -20), and crossing over turns it
        // positive: 200 from 10 is 170 the short way, more than 90, so the result is 20.
        bool pressFlipped;
        double expected;
    };
    const Case cases[] = {
        {100, 10, false, 20},                        // exactly 90 degrees keeps it positive
        {101, 10, false, -20}, {350, 10, false, 20}, // 340 apart is 20 the short way
        {200, 10, true, 20},   {30, 10, true, -20},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(signedDragRadius(20, c.angle, c.pressAngle, c.pressFlipped), c.expected)
            << c.angle << " from " << c.pressAngle;
}

} // namespace
} // namespace kelvora
