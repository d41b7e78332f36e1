// The strategy pattern's containers and clean-up passes: splitting at points without a value,
// joining touching lines, simplifying, step counts and reversal.

#include "toolpath/strategies/toolpath_strategy_pattern.h"

#include "grid/grid_curve.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace kelvora::toolpath {
namespace {

// Gathers the x of every point, one inner vector per line in tour order, so one comparison checks
// how points are divided among lines as well as their sequence. An empty line shows up as an empty
// inner vector.
std::vector<std::vector<double>> linesXs(const ToolpathStrategyPatternTour& tour)
{
    std::vector<std::vector<double>> out;
    for (const auto& line : tour.lines()) {
        out.emplace_back();
        for (const auto& p : line)
            out.back().push_back(p.position.x);
    }
    return out;
}

TEST(StrategyPattern, PointsAndSegments)
{
    const ToolpathStrategyPatternPoint p(3, -2);
    EXPECT_EQ(p.position.x, 3.0);
    EXPECT_EQ(p.position.y, -2.0);

    ToolpathStrategyPattern pattern;
    auto& tour = pattern.addTour();
    tour.addSegment(5, 3, 5, 3);
    ASSERT_EQ(tour.lines().size(), 1u);
    // Both ends of the segment are (5, 3), so it collapses to one point instead of a line of two
    // equal ones.
    EXPECT_EQ(tour.pointCount(), 1);
    auto& other = pattern.addTour();
    other.addSegment(5, 3, 4, 5);
    EXPECT_EQ(other.lines().front().firstStepX(), -1);
    // The ends differ by 2 in y, yet the first step is 1: it is not the whole difference between
    // the ends.
    EXPECT_EQ(other.lines().front().firstStepY(), 1);

    ToolpathStrategyPatternLine diagonal;
    diagonal.appendGridPoint(0, 0);
    diagonal.appendGridPoint(10, 3);
    // Only two points are stored, so the 11 comes from the distance between them.
    EXPECT_EQ(diagonal.stepCount(), 11);
}

TEST(StrategyPattern, SplitAtMissingPoints)
{
    ToolpathStrategyPattern pattern;
    auto& tour = pattern.addTour();
    auto& line = tour.newLine(3, true, 7);
    // A z of -DBL_MAX marks a point without a value. The gaps are a run (1, 2), a single point (5)
    // and the last point (7), which must not leave an empty line behind. As x equals the index,
    // the result {0}, {3, 4}, {6} names the surviving points directly.
    const double zs[] = {0, -DBL_MAX, -DBL_MAX, 0, 0, -DBL_MAX, 0, -DBL_MAX};
    for (int i = 0; i < 8; ++i)
        line.appendPoint({double(i), 0, zs[i]});
    auto& gone = pattern.addTour();
    // This tour loses its only point and is removed with it, so the child count drops from 2 to 1
    // and the reference must not be used after the split.
    gone.newLine().appendPoint({0, 0, -DBL_MAX});

    pattern.splitAtMissingPoints();
    ASSERT_EQ(pattern.childCount(), 1);
    EXPECT_EQ(linesXs(tour), (std::vector<std::vector<double>>{{0}, {3, 4}, {6}}));
    for (const auto& l : tour.lines()) {
        EXPECT_EQ(l.lineType(), 3);
        EXPECT_EQ(l.source(), 7);
    }
}

TEST(StrategyPattern, JoinAndSimplify)
{
    ToolpathStrategyPatternTour tour;
    auto& a = tour.newLine();
    a.appendPoint({0, 0, 0});
    a.appendPoint({1, 0, 0});
    auto& b = tour.newLine();
    // The gap to the previous end is 0.00005, small enough to count as touching. The joined line
    // keeps the 1 from the first line and drops this point.
    b.appendPoint({1.00005, 0, 0});
    b.appendPoint({2, 0, 0});
    b.appendPoint({2, 1, 0});
    tour.joinTouchingLines();
    EXPECT_EQ(linesXs(tour), (std::vector<std::vector<double>>{{0, 1, 2, 2}}));

    // The point at x = 1 lies on the straight run from 0 to 2 and goes; (2, 0) stays because the
    // path turns there.
    tour.simplifyLines();
    EXPECT_EQ(linesXs(tour), (std::vector<std::vector<double>>{{0, 2, 2}}));

    ToolpathStrategyPatternLine two;
    two.appendPoint({0, 0, 0});
    two.appendPoint({1, 0, 0});
    EXPECT_EQ(two.simplify(), 0);
    ToolpathStrategyPatternLine three = two;
    three.insert(three.begin() + 1, ToolpathStrategyPatternPoint(0, 0, 0.5, 0, 0));
    EXPECT_EQ(three.simplify(), 1);
    EXPECT_EQ(three.pointCount(), 2);
}

TEST(StrategyPattern, ReversalAndDirection)
{
    ToolpathStrategyPattern pattern;
    auto& first = pattern.addTour();
    first.addSegment(0, 0, 1, 0);
    auto& second = pattern.addTour();
    second.addSegment(5, 0, 6, 0);
    const auto before = linesXs(first);
    first.reverse();
    first.reverse();
    EXPECT_EQ(linesXs(first), before);

    pattern.orderForDirection(false, false);
    EXPECT_EQ(pattern.firstChild(), &second);
    EXPECT_EQ(linesXs(second), (std::vector<std::vector<double>>{{6, 5}}));
    pattern.orderForDirection(true, true);
    EXPECT_EQ(linesXs(second), (std::vector<std::vector<double>>{{5, 6}}));
    // Each tour counts 2 for its unit segment; the jump between the tours adds nothing.
    EXPECT_EQ(pattern.stepCount(), 4);
    pattern.updateBounds();
    EXPECT_EQ(pattern.bounds().maxX, 6.0);
}

TEST(StrategyPattern, ContourCellsCloseTheLoop)
{
    GridCurve curve;
    curve.append(1, 1);
    curve.append(1, 2);
    curve.append(2, 2);
    curve.append(1, 1);
    curve.append(1, 1);
    // Both trailing repeats of (1, 1) are stripped, leaving three distinct cells, and the curve
    // still reports itself closed. Closing it up below adds the first cell again, which makes four
    // and ends the closed state.
    EXPECT_EQ(curve.openUp(), 3);
    EXPECT_TRUE(curve.isClosed());
    ToolpathStrategyPatternLine line;
    line.assignContour(curve);
    ASSERT_EQ(line.pointCount(), 4);
    EXPECT_EQ(line.pointAt(3).cell, (GridIndex{1, 1}));
    curve.closeUp();
    EXPECT_FALSE(curve.isClosed());
    EXPECT_EQ(curve.size(), 4);
    EXPECT_EQ(curve.at(-1)->x, 1);
    curve.removeRange(2, -1);
    EXPECT_EQ(curve.size(), 2);
}

} // namespace
} // namespace kelvora::toolpath
