#include "grid/number_arrays.h"

#include "grid/bit_array.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

constexpr double kArrayTol = 1e-12;

TEST(NumberArrays, ResizeKeepsValuesOnlyAtTheSameSize)
{
    DoubleArray2D a;
    a.resizeAndFill(3, 4, 7.0);
    a.resize(3, 4);
    EXPECT_EQ(a.get(2, 3), 7.0);
    a.resize(4, 3);
    EXPECT_EQ(a.get(2, 2), 0.0);
    EXPECT_EQ(a.memorySize(), 4u * 3u * 8u);

    a.fill(NO_VALUE);
    a.add(0.0);
    a.addExceptValue(2.0, NO_VALUE);
    EXPECT_EQ(a.get(0, 0), NO_VALUE);
    a.set(1, 1, 5.0);
    a.add(1.0); // shifts NO_VALUE cells as well: -DBL_MAX + 1 rounds back to -DBL_MAX
    EXPECT_EQ(a.get(1, 1), 6.0);
    EXPECT_EQ(a.getMinimum(-1, 2), DBL_MAX);
    EXPECT_EQ(a.getMaximum(-1, 2), -DBL_MAX);
}

// Storage is kept between sizes and left unset until filled: a value of an earlier size must
// never show through, whether the array shrinks, grows within its storage or beyond it. The
// sizes run past the size from which the worker threads fill.
TEST(NumberArrays, ResizedStorageNeverShowsEarlierValues)
{
    struct Step {
        int rows, columns;
        bool fillTo;  // resizeAndFill(value) rather than resize
        double value; // what every cell holds afterwards
    };
    const Step steps[] = {
        {700, 900, true, 7.0},      // fresh
        {700, 900, false, 7.0},     // same size: kept
        {300, 500, false, 0.0},     // smaller, within the storage
        {700, 900, false, 0.0},     // back within the storage: the 7s must be gone
        {700, 900, true, NO_VALUE}, // same size, filled
        {1100, 1000, false, 0.0},   // beyond the storage
        {20, 30, true, -2.5},       // small: filled on this thread
        {1100, 1000, true, NO_VALUE},
    };
    DoubleArray2D a;
    for (const Step& s : steps) {
        if (s.fillTo)
            a.resizeAndFill(s.rows, s.columns, s.value);
        else
            a.resize(s.rows, s.columns);
        ASSERT_EQ(a.getNumRows(), s.rows);
        ASSERT_EQ(a.getNumColumns(), s.columns);
        int wrong = 0;
        for (int r = 0; r < s.rows; ++r)
            for (int c = 0; c < s.columns; ++c)
                wrong += a.get(r, c) != s.value;
        EXPECT_EQ(wrong, 0) << s.rows << " x " << s.columns;
    }
}

TEST(NumberArrays, IntArrayGapsAndClamp)
{
    IntArray a;
    a.resizeAndFill(5, UNSET_INT);
    a.fillGaps(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.get(i), UNSET_INT);
    a.set(1, 5);
    a.set(3, 7);
    a.fillGaps(0);
    const int expected[] = {UNSET_INT, 5, 0, 7, UNSET_INT};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.get(i), expected[i]);
    a.clampTo(6);
    EXPECT_EQ(a.get(0), 0);
    EXPECT_EQ(a.get(3), 6);
}

// A 3 x 3 grid: v(r, c) = 10 r + c, with one NO_VALUE cell at (2, 2).
class InterpolateGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(3, 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid.set(r, c, 10.0 * r + c);
        grid.set(2, 2, NO_VALUE);
    }
    DoubleArray2D grid;
};

TEST_F(InterpolateGrid, Cases)
{
    struct Case {
        const char* name;
        double row, column;
        bool ignore00, ignore10, ignore01, ignore11;
        double expected;
    };
    const Case cases[] = {
        {"node", 1.0, 1.0, false, false, false, false, 11.0},
        {"near-whole row", 1.00005, 0.5, false, false, false, false, 10.5},
        {"near-whole column", 0.25, 1.00002, false, false, false, false, 3.5},
        {"bilinear", 0.5, 0.25, false, false, false, false, 5.25},
        {"ignored 00 takes 01", 0.5, 0.25, true, false, false, false, 1.0 + 0.5 * (10.25 - 1.0)},
        {"top row missing takes bottom", 0.5, 0.25, true, false, true, false, 10.25},
        // (1.6, 1.6) rounds to (2, 2), which has no value.
        {"nearest cell without value", 1.6, 1.6, false, false, false, false, NO_VALUE},
        // c11 = (2, 2) is missing and takes c10 = 21.
        {"missing corner", 1.4, 1.5, false, false, false, false, 11.5 + 0.4 * (21.0 - 11.5)},
        {"all corners ignored", 0.5, 0.5, true, true, true, true, NO_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double v = grid.interpolate(c.row, c.column, c.ignore00, c.ignore10, c.ignore01, c.ignore11);
        if (c.expected == NO_VALUE)
            EXPECT_EQ(v, NO_VALUE);
        else
            EXPECT_NEAR(v, c.expected, 1e-9);
    }
    EXPECT_NEAR(grid.interpolateInRow(1, 1.5, true, false), 12.0, kArrayTol);
}

TEST(NumberArrays, FractionCases)
{
    struct Case {
        const char* name;
        int start;
        double add;
        int stored;
        double overflow;
    };
    const Case cases[] = {
        {"fits", 100, 0.2, 151, 0.0},
        {"overflow", 200, 0.5, 255, (328.0 - 255.0) / 255.0},
        {"underflow", 10, -0.2, 0, -41.0 / 255.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CompactFractionGrid g;
        g.resize(1, 1);
        g.setFraction(0, 0, c.start / 255.0);
        EXPECT_NEAR(g.addFraction(0, 0, c.add), c.overflow, kArrayTol);
        EXPECT_NEAR(g.getFraction(0, 0) * 255.0, c.stored, 1e-9);
    }
}

TEST(NumberArrays, MaxAlongLine)
{
    DoubleArray2D g;
    g.resizeAndFill(5, 5, 1.0);
    g.set(0, 0, 9.0);
    g.set(2, 1, 4.0);
    bool equal = false;
    EXPECT_EQ(g.maxAlongLine(0, 0, 0, 0, false), 9.0);
    EXPECT_EQ(g.maxAlongLine(0, 0, 4, 2, false, &equal), 4.0); // passes (2, 1)
    EXPECT_FALSE(equal);
    EXPECT_EQ(g.maxAlongLine(0, 0, 4, 2, true), 9.0);
    EXPECT_EQ(g.maxAlongLine(4, 4, 4, 0, false, &equal), 1.0);
    EXPECT_TRUE(equal);
}

TEST(NumberArrays, LineClearance)
{
    DoubleArray2D g;
    g.resizeAndFill(6, 6, 0.0);
    g.set(5, 5, 5.0);
    EXPECT_TRUE(g.isLineClear(0, 0, 5, 5, 0.0));
    g.set(3, 3, 3.5); // the line is at 3 there
    EXPECT_FALSE(g.isLineClear(0, 0, 5, 5, 0.0));
    EXPECT_TRUE(g.isLineClear(0, 0, 5, 5, 0.6));
    EXPECT_TRUE(g.isLineClear(0, 0, 1, 1, -10.0)); // neighbours
}

TEST(NumberArrays, MaskedCombination)
{
    DoubleArray2D a, b;
    a.resizeAndFill(2, 2, 1.0);
    b.resizeAndFill(2, 3, 2.0);
    b.set(0, 1, NO_VALUE);
    BitBooleanArray2D mask;
    mask.resize(2, 2, false);
    mask.setBit(1, 1);
    a.combineGrid(b, NO_VALUE, mask);
    EXPECT_EQ(a.get(0, 0), 3.0);
    EXPECT_EQ(a.get(0, 1), 1.0);
    EXPECT_EQ(a.get(1, 1), 2.0);
}

} // namespace
} // namespace kelvora
