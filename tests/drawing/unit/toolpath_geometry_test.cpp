/*
 * Calls the arithmetic behind toolpath and grid drawing with numbers small enough to work by hand,
 * so no scene or graphics context is needed. The rotary tests cover how a turn is split into steps
 * and when a full turn counts as none. The rest decide where strips break, where arrows go, which
 * grid nodes and walls are drawn and how fast a turning movement may run. The functions get
 * everything through their arguments; the arrow spacing is the exception, carrying length from one
 * call to the next.
 */
#include "drawing/toolpath/toolpath_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

TEST(RotaryAngleSteps, OneStepPerArcUnitAndAtMostFifteenDegrees)
{
    struct Case {
        const char* name;
        double y0, y1, z0, z1;
        bool handled;
        int steps;
    };
    // Expected steps: max(round(|c| * pi / 180 * r), ceil(|c| / 15)) worked by hand.
    const Case cases[] = {
        {"quarter turn at radius 10: arc 15.7", 0, 90, 10, 10, true, 16},
        {"quarter turn near the axis: 15-degree steps", 0, 90, 0.5, 0.2, true, 6},
        {"the larger radius counts", 90, 0, 2, -10, true, 16},
        {"a negligible turn is a straight line", 10, 10.00005, 10, 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A default wrap test switches the full-turn shortcut off, leaving the plain rule. At
        // radius 10 a quarter turn has an arc of 15.7, so 16 steps beat the 6 from the 15-degree
        // limit; at radius 0.5 the arc rounds to 1 and the 6 win. Radii count by magnitude, so -10
        // acts as 10.
        const RotaryAngleSteps r = rotaryAngleSteps(c.y0, c.y1, c.z0, c.z1, RotaryWrapTest{});
        EXPECT_EQ(r.handled, c.handled);
        EXPECT_EQ(r.steps, c.steps);
    }
}

TEST(RotaryAngleSteps, WrapAroundOnAFullRotationIsNoTurnUnlessTheShortcutIsSkipped)
{
    RotaryWrapTest wrap{.fullRotation = true, .targetWraps = true, .targetYDeg = 360.0, .fullRangeDeg = 360.0};
    RotaryAngleSteps r = rotaryAngleSteps(0, 360, 10, 10, wrap);
    // 0 and 360 are the same angle, so nothing turns; the change of -1 records the skipped turn,
    // and the opposite direction gives +1.
    EXPECT_FALSE(r.handled);
    EXPECT_EQ(r.wrapChange, -1);
    r = rotaryAngleSteps(360, 0, 10, 10, RotaryWrapTest{true, true, 0.0, 360.0});
    EXPECT_FALSE(r.handled);
    EXPECT_EQ(r.wrapChange, 1);

    wrap.targetWraps = false;
    // At radius 1 the arc is only 6.28, so the 15-degree limit decides: 360 / 15 = 24.
    EXPECT_EQ(rotaryAngleSteps(0, 360, 1, 1, wrap).steps, 24) << "without the wrap flag a real full turn";
    wrap.targetWraps = true;
    // Turns the shortcut off although the target still carries its wrap flag.
    wrap.skip180 = true;
    r = rotaryAngleSteps(0, 360, 1, 1, wrap);
    EXPECT_TRUE(r.handled);
    EXPECT_EQ(r.steps, 24) << "max(round(2 pi), 24)";
    EXPECT_EQ(r.wrapChange, 0);
    EXPECT_EQ(rotaryAngleSteps(0, 360, 10, 10, wrap).steps, 63) << "round(20 pi)";
}

TEST(RotaryIndexSteps, NoStepTurnsMoreThanThreeDegreesAndIndexesStayInRange)
{
    // Angle step 5 degrees, 72 indexes: from index 0 to 2 over 10 degrees of y.
    RotaryIndexSteps r = rotaryIndexSteps(0, 2, 0, 10, 5.0, 72, RotaryWrapTest{});
    ASSERT_TRUE(r.handled);
    EXPECT_EQ(r.steps, 4) << "max(|k| = 2, ceil(10 / 3) = 4)";
    // Rounding down repeats an index where there are more steps than indexes, and the last step
    // still lands exactly on the target.
    const int expected[] = {0, 1, 1, 2}; // floor(2 i / 4)
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(r.indexAt(0, i, 72), expected[i - 1]) << i;

    // Three degrees per step would need only 4 steps for these 10 degrees, but that would jump
    // over indexes.
    r = rotaryIndexSteps(10, 20, 10, 20, 1.0, 360, RotaryWrapTest{});
    EXPECT_EQ(r.steps, 10) << "one index per step when that is finer";
    // The angle moves by a degree here, yet without an index change there is nothing to step
    // through.
    EXPECT_FALSE(rotaryIndexSteps(7, 7, 7, 8, 1.0, 360, RotaryWrapTest{}).handled) << "same index";

    r = rotaryIndexSteps(1, 0, 10, 0, 10.0, 36, RotaryWrapTest{});
    EXPECT_EQ(r.indexAt(1, r.steps, 36), 0);
    // Going one below index 0 must give 35, the last of 36; a plain remainder in C++ would stay at
    // -1 and point outside the grid.
    r = rotaryIndexSteps(0, -1, 0, -10, 10.0, 36, RotaryWrapTest{});
    EXPECT_EQ(r.indexAt(0, r.steps, 36), 35) << "a negative index comes back into range";
}

TEST(RotaryIndexSteps, FullTurnAcrossTheSeamIsShortenedAndCounted)
{
    const RotaryWrapTest wrap{.fullRotation = true, .targetWraps = true, .targetYDeg = 360.0, .fullRangeDeg = 360.0};
    // 36 indexes of 10 degrees: index 36 is index 0 again.
    RotaryIndexSteps r = rotaryIndexSteps(0, 36, 0, 360, 10.0, 36, wrap);
    EXPECT_FALSE(r.handled) << "it ends where it began";
    EXPECT_EQ(r.wrapChange, -1);

    // Back over a turn and two indexes to the seam at 0: two indexes and 20 degrees remain.
    r = rotaryIndexSteps(38, 0, 380, 0, 10.0, 36, RotaryWrapTest{true, true, 0.0, 360.0});
    ASSERT_TRUE(r.handled);
    EXPECT_EQ(r.wrapChange, 1);
    // The shortcut removes a whole turn from both measures, 36 indexes and 360 degrees, so they
    // keep describing the same movement.
    EXPECT_EQ(r.indexDelta, -2);
    EXPECT_DOUBLE_EQ(r.yDeltaDeg, -20.0);
    EXPECT_EQ(r.steps, 7) << "max(2, ceil(20 / 3))";
    // 38 - 2 = 36 folds back to 0, so a start index beyond one turn is accepted.
    EXPECT_EQ(r.indexAt(38, 7, 36), 0);
}

TEST(ToolpathStrips, BreaksOnStyleChangeAndHidesInnerRapids)
{
    const MovementStyle cut{};
    const MovementStyle rapid{.rapid = true};
    const MovementStyle reduced{.reduced = true};
    EXPECT_FALSE(beginsNewStrip(cut, cut, false));
    EXPECT_TRUE(beginsNewStrip(cut, rapid, false));
    EXPECT_TRUE(beginsNewStrip(cut, reduced, false));
    EXPECT_TRUE(beginsNewStrip(cut, cut, true)) << "every laser movement is its own strip";

    // Hidden only when the first flag is off and the rapid lies strictly inside the path; the
    // checks below change one flag at a time.
    EXPECT_TRUE(isHiddenRapid(false, true, false, false));
    EXPECT_FALSE(isHiddenRapid(false, true, false, true)) << "the last movement is drawn even when rapid";
    EXPECT_FALSE(isHiddenRapid(false, true, true, false)) << "so is the first";
    EXPECT_FALSE(isHiddenRapid(true, true, false, false));
}

TEST(ToolpathStrips, LaserLineWidthAndShade)
{
    EXPECT_EQ(laserLineWidth(1.0, 4.5, 6.0), 4.0) << "floor(4.49)";
    EXPECT_EQ(laserLineWidth(1.0, 20.0, 15.0), 10.0) << "capped at 10 pixels";
    EXPECT_EQ(laserLineWidth(2.0, 0.5, 6.0), 2.0) << "never thinner than the line width";
    EXPECT_DOUBLE_EQ(laserShadePercent(0.0), 75.0);
    EXPECT_DOUBLE_EQ(laserShadePercent(1.0), -75.0);
    EXPECT_DOUBLE_EQ(laserShadePercent(0.5), 0.0);
}

TEST(ToolpathArrows, LongSegmentsAlwaysShortOnesByAccumulatedLength)
{
    ArrowSpacing spacing(1.0); // spacing 25, long segment 5
    // Longer than 5, so it gets an arrow at once. The 4 left over is two thirds of the segment and
    // counts towards the next arrow.
    EXPECT_TRUE(spacing.take(6.0));
    EXPECT_DOUBLE_EQ(spacing.accumulated(), 4.0);

    ArrowSpacing shortRun(1.0);
    int firstArrow = 0;
    // Stops at the first arrow; firstArrow stays 0 if ten segments bring none.
    for (int k = 1; k <= 10 && firstArrow == 0; ++k)
        if (shortRun.take(4.0))
            firstArrow = k;
    // Accumulated 24 after six; the seventh adds 4 / 3 and passes 25.
    EXPECT_EQ(firstArrow, 7);
}

TEST(ToolpathArrows, SideIsHorizontalPerpendicularAndVerticalKeepsThePrevious)
{
    // The Z part is ignored: (0.6, 0.8) already has length 1, so the result is a quarter turn of
    // it scaled to 2.
    const std::array<double, 2> s = arrowSide({0.6, 0.8, 0.3}, 2.0, std::nullopt);
    EXPECT_NEAR(s[0] * 0.6 + s[1] * 0.8, 0.0, 1e-12);
    EXPECT_NEAR(std::hypot(s[0], s[1]), 2.0, 1e-12);
    // A vertical direction has no horizontal perpendicular. The previous side comes back as it
    // was, not rescaled to 2; without one the X axis serves.
    EXPECT_EQ(arrowSide({0, 0, -1}, 2.0, std::array<double, 2>{0.5, -0.5}), (std::array<double, 2>{0.5, -0.5}));
    EXPECT_EQ(arrowSide({0, 0, -1}, 2.0, std::nullopt), (std::array<double, 2>{2.0, 0.0}));
}

TEST(GridWindow, QuickDrawingCutsTheWindowToTheBudget)
{
    struct Case {
        const char* name;
        int m, n;
        bool quick;
        long long budget;
        DrawWindow expected;
    };
    // The root of 20000 is 141.4, and 141 x 140 = 19740 stays below the budget. In the narrow grid
    // the long side is cut to 20, the root of 400, although 20 x 3 is far less: the room left by
    // the narrow side is not handed on.
    const Case cases[] = {
        {"500 x 500 nodes, budget 2 x 10000", 499, 499, true, 20000, {141, 140}},
        {"not quick: unchanged", 499, 499, false, 20000, {499, 499}},
        {"within the budget: unchanged", 99, 99, true, 20000, {99, 99}},
        {"a narrow grid keeps its width", 1000, 3, true, 400, {20, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawWindow w = reduceWindow(c.m, c.n, c.quick, c.budget);
        EXPECT_EQ(w.m, c.expected.m);
        EXPECT_EQ(w.n, c.expected.n);
    }
}

TEST(GridLines, StraightRunsCollapseToTheirEnds)
{
    struct Case {
        const char* name;
        std::vector<double> heights;
        std::vector<int> kept;
    };
    // An inner node stays where the slope changes. The kink has slopes 1, 1, 0, 0 and keeps node
    // 2; the bump has 0, 1, -1, 0 and keeps all its nodes. A single node is listed once, not as
    // both ends.
    const Case cases[] = {
        {"constant heights: two vertices", {3, 3, 3, 3, 3}, {0, 4}},
        {"a kink keeps its node", {0, 1, 2, 2, 2}, {0, 2, 4}},
        {"an even slope", {0, 0.5, 1.0, 1.5}, {0, 3}},
        {"one node", {7}, {0}},
        {"a bump", {0, 0, 1, 0, 0}, {0, 1, 2, 3, 4}},
    };
    // Reused for all cases, so the function must replace the contents and not append to them.
    std::vector<int> kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keptStripNodes(c.heights, kept);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(RenderedGridWalls, OnlyHigherNeighboursGetWallsAndAFullTurnCloses)
{
    // 3 x 3 with the centre at 1: above it 2 (wall), below 0 (none), left equal, right 5.
    const std::vector<double> grid = {0, 2, 0, 1, 1, 5, 0, 0, 0};
    auto walls = cellWalls(grid, 3, 3, 1, 1, false);
    // A wall holds the neighbour's own height, not the difference to the cell: 2 here, although
    // the cell stands at 1. Equal or lower neighbours give an empty result.
    EXPECT_EQ(walls[0], 2.0);
    EXPECT_FALSE(walls[1]);
    EXPECT_FALSE(walls[2]);
    EXPECT_EQ(walls[3], 5.0);

    // One ring of four angle columns; the last repeats the first angle.
    const std::vector<double> ring = {2, 0, 4, 0};
    EXPECT_EQ(cellWalls(ring, 1, 4, 0, 0, true)[2], 4.0) << "before column 0 lies column 2";
    EXPECT_EQ(cellWalls(ring, 1, 4, 0, 3, true)[3], 2.0) << "after the last lies column 0";
    EXPECT_FALSE(cellWalls(ring, 1, 4, 0, 0, false)[2]) << "outside the grid counts as not higher";
    EXPECT_FALSE(cellWalls(ring, 1, 4, 0, 3, false)[3]);
}

TEST(RotarySpeedLimit, TurningFasterThanTheMachineAllowsSlowsTheMovement)
{
    struct Case {
        const char* name;
        double speed, length, angle, degreesPerSecond, expected;
    };
    // t = length / speed (0.1 s for no length); rate = min(limit, angle / t); speed = length * rate / angle.
    const Case cases[] = {
        {"90 degrees in 1 s at a 30 degree/s limit takes 3 s", 10, 10, 90, 30, 10.0 * 30 / 90},
        {"20 degrees in 1 s stays under the limit", 10, 10, 20, 30, 10},
        {"no turn, no limit", 10, 10, 0, 30, 10},
        {"a pure turn has no length to travel", 10, 0, 90, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For 90 degrees the rate falls from 90 to 30 degrees per second and the speed from 10 to
        // 3.33. Without a turn the formula would divide by zero, so the speed must come back
        // unchanged.
        EXPECT_NEAR(rotaryLimitedSpeed(c.speed, c.length, c.angle, c.degreesPerSecond), c.expected, 1e-9);
    }
}

TEST(ToolpathDrawingSettings, StepsPerRevolutionAndSlices)
{
    EXPECT_EQ(stepsPerRevolution(1.0), 360);
    // Rounding up keeps each step at or below the requested angle: 360 / 52 is 6.92 degrees.
    EXPECT_EQ(stepsPerRevolution(7.0), 52) << "51.43 rounds up";
    EXPECT_EQ(stepsPerRevolution(0.5), 720);
    // An argument of 0 still gives 16 slices, so there is a polygon to draw.
    EXPECT_EQ(animationSlices(0.0), 16);
    EXPECT_EQ(animationSlices(6.35), 40);
    EXPECT_EQ(animationSlices(20.0), 64);
}

} // namespace
} // namespace kelvora
