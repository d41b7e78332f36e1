#include "grid/operation_zgrid.h"

#include <gtest/gtest.h>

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
        {"linear", {2.0, 4.0, 4.0, 4.0}, rowStartRamp(0.5), 3.0, 2.0},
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
    // Last row, inner column: 2 + (4 - 2) * 0.5.
    EXPECT_DOUBLE_EQ(g.grid.get(3, 1), 3.0);
    EXPECT_DOUBLE_EQ(g.grid.rampSlopes(GridSide::EndX).get(1), 1.0 / 0.5);
    // Last column, inner row: 2 + (4 - 2) * 0.25, slope in the end-column table per row.
    EXPECT_DOUBLE_EQ(g.grid.get(1, 3), 2.5);
    EXPECT_DOUBLE_EQ(g.grid.rampSlopes(GridSide::EndY).get(1), 0.5 / 0.25);
    // Corner: both corrections are taken from the original heights, and its neighbours along
    // both sides lie as low as it.
    EXPECT_DOUBLE_EQ(g.grid.get(3, 3), 2.0);
}

} // namespace
} // namespace kelvora
