#include "grid/operation_zgrid.h"

#include "grid/grid_skip_mask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

// A grid whose rows (X lines) each hold one value across all columns.
struct RampGrid {
    ZGridSettings zs;
    InterZGrid grid{&zs, false};

    explicit RampGrid(const std::vector<double>& rowValues, int columns = 5)
    {
        const int rows = int(rowValues.size());
        grid.initialise(rows, columns, rows, columns, 1.0, 1.0, false);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid.set(r, c, rowValues[std::size_t(r)]);
    }
};

BorderRampSettings rowStartRamp(double offset, int mode = 0, bool modelFree = false)
{
    BorderRampSettings s;
    s.enabled = true;
    s.offsets[std::size_t(GridSide::StartX)] = offset;
    s.modes[std::size_t(GridSide::StartX)] = mode;
    s.modelFree[std::size_t(GridSide::StartX)] = modelFree;
    return s;
}

TEST(BorderRamps, ModelFreeSideExtrapolatesInnerSlope)
{
    // Inner values 5 and 6, falling outward, a quarter cell to the edge: 5 + (5 - 6) * 0.75.
    RampGrid g({3.0, 5.0, 6.0, 6.0});
    double height = 0, before = 0;
    ASSERT_TRUE(g.grid.rampHeight(rowStartRamp(0.25, 1, true), 0, 2, height, &before));
    EXPECT_DOUBLE_EQ(before, 4.25);
    // The cap keeps the inner neighbour's height beside a model-free side.
    EXPECT_DOUBLE_EQ(height, 5.0);
}

TEST(BorderRamps, RaisesBorderCellsAndRecordsSlopes)
{
    struct Case {
        const char* name;
        std::vector<double> rows;
        BorderRampSettings settings;
        double expectedRow0;
        double expectedSlope; // 0: no slope table
    };
    BorderRampSettings capped = rowStartRamp(0.5);
    capped.topLevel = 2.5;
    BorderRampSettings kept = rowStartRamp(0.5, 2);
    const std::vector<Case> cases = {
        // a plane up to the inner node, level beyond: the bend may lie anywhere between the
        // first two nodes, so the edge takes the inner node's height
        {"rising to a level", {2.0, 4.0, 4.0, 4.0}, rowStartRamp(0.5), 4.0, 4.0},
        {"plane", {2.0, 4.0, 6.0, 8.0}, rowStartRamp(0.5), 3.0, 2.0},
        {"not above", {4.0, 2.0, 2.0, 2.0}, rowStartRamp(0.5), 4.0, 0.0},
        {"top level", {2.0, 4.0, 4.0, 4.0}, capped, 2.5, 1.0},
        {"mode 2 keeps", {2.0, 4.0, 4.0, 4.0}, kept, 2.0, 0.0},
        {"offsets 0", {2.0, 4.0, 4.0, 4.0}, rowStartRamp(0.0), 2.0, 0.0},
        {"two rows", {2.0, 4.0}, rowStartRamp(0.5), 2.0, 0.0},
    };
    for (const Case& c : cases) {
        RampGrid g(c.rows);
        g.grid.computeBorderRamps(c.settings);
        EXPECT_DOUBLE_EQ(g.grid.get(0, 2), c.expectedRow0) << c.name;
        const DoubleArray& slopes = g.grid.rampSlopes(GridSide::StartX);
        if (c.expectedSlope == 0.0) {
            EXPECT_EQ(slopes.size(), 0) << c.name;
        } else {
            ASSERT_EQ(slopes.size(), 5) << c.name;
            EXPECT_DOUBLE_EQ(slopes.get(2), c.expectedSlope) << c.name;
        }
        EXPECT_EQ(g.grid.rampSlopes(GridSide::EndX).size(), 0) << c.name;
        EXPECT_DOUBLE_EQ(g.grid.get(1, 2), c.rows[1]) << c.name; // inner cells never change
    }
}

// A tool height that bulges between the nodes, as over a dome's flank: the heights of a circle
// of radius 10 about x = 6, nodes at x = 0, 1, 2, ...; the area's edge a fraction of a cell inside
// the first node. A straight line between the first two nodes passes about 0.02 under the circle.
// The plain grid's rows, and a round grid's rings (one angle whose rings all lie in the area).
TEST(BorderRamps, EdgeStaysAboveASurfaceBulgingBetweenTheNodes)
{
    auto circle = [](double x) { return std::sqrt(100.0 - (x - 6.0) * (x - 6.0)); };
    RoundGridRanges rings;
    rings.firstRing = {0};
    rings.lastRing = {4};
    for (const bool round : {false, true})
        for (double offset : {0.25, 0.5, 0.75}) {
            RampGrid g({circle(0), circle(1), circle(2), circle(3), circle(4)}, round ? 1 : 5);
            BorderRampSettings s = rowStartRamp(offset);
            if (round) {
                s.form = BorderRampForm::Round;
                s.round = &rings;
                s.firstRingOffsets.resizeAndFill(1, offset);
                s.lastRingOffsets.resizeAndFill(1, 0.0);
            }
            g.grid.computeBorderRamps(s);
            const int column = round ? 0 : 2;
            EXPECT_GE(g.grid.get(0, column), circle(offset)) << "offset " << offset << (round ? ", round" : "");
            // and no higher than the nodes on either side of the edge
            EXPECT_LE(g.grid.get(0, column), circle(1)) << "offset " << offset << (round ? ", round" : "");
        }
}

TEST(BorderRamps, EndSidesAndCornersUseBothOffsets)
{
    RampGrid g({4.0, 4.0, 4.0, 2.0}, 4);
    for (int r = 0; r < 4; ++r)
        g.grid.set(r, 3, 2.0);
    BorderRampSettings s;
    s.enabled = true;
    s.offsets[std::size_t(GridSide::EndX)] = -0.5;
    s.offsets[std::size_t(GridSide::EndY)] = -0.25;
    g.grid.computeBorderRamps(s);
    // Last row, inner column: the inner row's 4, a rise of 2 over the offset 0.5.
    EXPECT_DOUBLE_EQ(g.grid.get(3, 1), 4.0);
    EXPECT_DOUBLE_EQ(g.grid.rampSlopes(GridSide::EndX).get(1), 2.0 / 0.5);
    // Last column, inner row: the same rise over 0.25, in the end-column table per row.
    EXPECT_DOUBLE_EQ(g.grid.get(1, 3), 4.0);
    EXPECT_DOUBLE_EQ(g.grid.rampSlopes(GridSide::EndY).get(1), 2.0 / 0.25);
    // Corner: both corrections are taken from the original heights, and its neighbours along
    // both sides lie as low as it.
    EXPECT_DOUBLE_EQ(g.grid.get(3, 3), 2.0);
}

// A 5 x 5 grid turned by 60 degrees, its area extent tables unset, and settings of the
// parallel-angle form with no offsets.
struct AngledGrid {
    ZGridSettings zs;
    InterZGrid grid{&zs, false};
    BorderRampSettings s;

    AngledGrid()
    {
        zs.parallelAngle = true;
        zs.movementAngleDeg = 60.0;
        grid.initialise(5, 5, 5, 5, 1.0, 1.0, false);
        grid.sizeAreaExtents();
        s.enabled = true;
        s.form = BorderRampForm::ParallelAngle;
        for (DoubleArray* t : {&s.startRowOffsets, &s.endRowOffsets, &s.startColumnOffsets, &s.endColumnOffsets})
            t->resizeAndFill(5, 0.0);
    }
};

// Angled grid: the area extent tables say where the border lies. Column 2's area starts at
// row 1; the edge lies 0.25 before it, 0.5 along lines at 60 degrees.
TEST(BorderRamps, ParallelAngleFormFollowsTheAreaExtents)
{
    AngledGrid a;
    InterZGrid& grid = a.grid;
    BorderRampSettings& s = a.s;
    grid.fill(4.0);
    grid.set(1, 2, 2.0);
    grid.set(0, 0, 1.0);
    grid.firstRowPerColumn().set(2, 1);
    grid.lastRowPerColumn().set(2, 4);
    s.startRowOffsets.set(2, 0.25);
    s.startRowOffsets.set(0, 0.00005); // rounding of the edge tables, not a distance
    grid.computeBorderRamps(s);
    EXPECT_DOUBLE_EQ(grid.get(1, 2), 4.0);
    EXPECT_DOUBLE_EQ(grid.rampSlopes(GridSide::StartX).get(2), 2.0 / 0.25);
    EXPECT_DOUBLE_EQ(grid.get(0, 2), 4.0); // before the area's first row
    EXPECT_DOUBLE_EQ(grid.get(0, 0), 1.0); // a grid edge is no area edge here
}

// Angled grid, a column side alone: row 2's area starts at column 1, the edge 0.25 before it
// in Y, half a cell along the lines at 60 degrees. Along row 2 the tool height rises by 2 per
// cell (2, 4, 6): at half a cell it is 3.
TEST(BorderRamps, ParallelAngleFormRampsAColumnSideByItsOwnOffset)
{
    AngledGrid a;
    InterZGrid& grid = a.grid;
    const double columns[] = {1.0, 2.0, 4.0, 6.0, 8.0};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            grid.set(r, c, columns[c]);
    grid.firstColumnPerRow().set(2, 1);
    grid.lastColumnPerRow().set(2, 4);
    a.s.startColumnOffsets.set(2, 0.25);
    grid.computeBorderRamps(a.s);
    EXPECT_DOUBLE_EQ(grid.get(2, 1), 3.0);
    EXPECT_DOUBLE_EQ(grid.rampSlopes(GridSide::StartY).get(2), (3.0 - 2.0) / 0.25);
    EXPECT_DOUBLE_EQ(grid.get(2, 4), 8.0); // its last column has no offset
    EXPECT_DOUBLE_EQ(grid.get(1, 1), 2.0); // no area extents on row 1
}

// Round grid: rows are rings, columns angles. Angle 1 starts at ring 1, half a ring inside the
// edge; angle 2 has no second inner ring.
TEST(BorderRamps, RoundFormRampsTheFirstAndLastRingOfEachAngle)
{
    struct Case {
        const char* name;
        bool noModel;
        double expected;
    };
    for (const Case& c : {Case{"model", false, 2.0 + (4.0 - 2.0) * 0.5},
                          Case{"no model: extrapolated inward slope", true, 4.0 + (4.0 - 6.0) * 0.5}}) {
        RampGrid g({3.0, 2.0, 4.0, 6.0, 6.0}, 3);
        RoundGridRanges rings;
        rings.firstRing = {0, 1, 3};
        rings.lastRing = {4, 3, 4};
        BorderRampSettings s;
        s.enabled = true;
        s.form = BorderRampForm::Round;
        s.round = &rings;
        s.firstRingOffsets.resizeAndFill(3, 0.5);
        s.firstRingOffsets.set(0, 0.0);
        s.lastRingOffsets.resizeAndFill(3, 0.0);
        s.noModelAt = [&](int, int) { return c.noModel; };
        g.grid.computeBorderRamps(s);
        EXPECT_DOUBLE_EQ(g.grid.get(1, 1), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(g.grid.rampSlopes(GridSide::StartX).get(1), (c.expected - 2.0) / 0.5) << c.name;
        EXPECT_DOUBLE_EQ(g.grid.get(0, 0), 3.0) << c.name; // offset 0
        EXPECT_DOUBLE_EQ(g.grid.get(3, 2), 6.0) << c.name; // no second inner ring
        EXPECT_EQ(g.grid.rampSlopes(GridSide::EndX).size(), 0) << c.name;
    }
}

} // namespace
} // namespace kelvora
