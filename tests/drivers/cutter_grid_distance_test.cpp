// The Z-grid spacing derived from a wanted distance: the widened cutter divided into the
// smallest odd number of cells no wider than the distance. Expected values are the widths
// divided by the odd counts worked out by hand.

#include "drivers/cutter_grid_distance.h"

#include "drivers/cutter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kelvora {
namespace {

struct DivisionCase {
    double width;
    double value;
    double expected;
};

TEST(CutterGridDistance, DividesTheWidthIntoTheSmallestOddCountOfCellsNoWiderThanTheValue)
{
    const DivisionCase cases[] = {
        {6.0, 2.0, 6.0 / 3.0},        // exactly three cells
        {6.0, 1.9, 6.0 / 5.0},        // four would do, the count is odd
        {6.0, 6.0, 6.0},              // one cell
        {6.0, 7.0, 6.0},              // wider than the cutter: one cell
        {6.0, 0.6, 6.0 / 11.0},       // ten would do: eleven
        {6.0, 2.0 - 1e-7, 6.0 / 3.0}, // within the tolerance of three cells
        {6.0, 2.0 + 1e-7, 6.0 / 3.0},
        {6.0, 1.99, 6.0 / 5.0},         // beyond it
        {10.0, 10.0 / 9.0, 10.0 / 9.0}, // nine cells
    };
    for (const DivisionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " / " << c.value);
        EXPECT_NEAR(oddDivision(c.width, c.value), c.expected, 1e-12);
    }
}

TEST(CutterGridDistance, DegenerateInputsComeBackUnchangedWithoutLoopingOrDividingByZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const DivisionCase cases[] = {
        {6.0, 0.0, 0.0}, {6.0, -1.0, -1.0}, {0.0, 2.0, 2.0}, {-3.0, 2.0, 2.0}, {inf, 2.0, 2.0}, {6.0, 1e-300, 1e-300},
    };
    for (const DivisionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " / " << c.value);
        EXPECT_EQ(oddDivision(c.width, c.value), c.expected);
    }
    EXPECT_TRUE(std::isnan(oddDivision(6.0, std::nan(""))));
}

TEST(CutterGridDistance, SkinWidensTheCutterAndANegativeSkinWiderThanTheValueGivesTheSmaller)
{
    const Cutter ball(CutterType::BallNose, 6.0);
    struct Case {
        double value;
        double skin;
        double expected;
    } cases[] = {
        {1.0, 0.0, 6.0 / 7.0},  // 6 mm in seven cells
        {1.0, 1.0, 8.0 / 9.0},  // 8 mm with the skin on both sides
        {3.0, -1.0, 4.0 / 3.0}, // 4 mm left, wider than the value: three cells
        {5.0, -1.0, 5.0},       // the value is at least the 4 mm left: the smaller of 6 and 5
        {7.0, -1.0, 6.0},       // the smaller of 6 and 7
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " skin " << c.skin);
        EXPECT_NEAR(gridDistance(ball, c.value, c.skin), c.expected, 1e-12);
    }
}

} // namespace
} // namespace kelvora
