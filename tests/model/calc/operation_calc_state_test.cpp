// The progress shares of an operation's calculation steps, by strategy and options.

#include "model/calc/operation_calc_state.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(OperationProgressShares, SharesFollowTheStrategyAndTheOptions)
{
    struct Case {
        const char* name;
        ProgressShareInputs in;
        ProgressShares expected;
    };
    // Each case starts from the defaults with roughing layers switched on and names only what
    // differs.
    auto inputs = [](auto&& set) {
        ProgressShareInputs in;
        in.roughingLayers = true;
        set(in);
        return in;
    };
    // The shares stand in the order grid, inter, freeform, toolpath, triangleGrid, bitmapGrid. The
    // last two divide the grid share: "rectangular" gives its 2 to the triangle grid, "bitmap
    // grid" gives it to the bitmap grid. Support tabs raise inter from 28 to 48, and the toolpath
    // pays for it: 100 - 2 - 48 = 50. The freeform share is likewise taken from the toolpath, 90 -
    // 18 = 72.
    const Case cases[] = {
        {"grid only", inputs([](auto& in) { in.zGridOnly = true; }), {100, 0, 0, 0, 100, 0}},
        {"rectangular", inputs([](auto&) {}), {2, 18, 0, 80, 2, 0}},
        {"waterline", inputs([](auto& in) { in.strategy = 5; }), {1, 9, 0, 90, 1, 0}},
        {"contour", inputs([](auto& in) { in.strategy = 9; }), {6, 54, 0, 40, 6, 0}},
        {"rotary with helix",
         inputs([](auto& in) {
             in.roundOrRotary = true;
             in.helix = true;
         }),
         {0, 70, 0, 30, 0, 0}},
        {"round crosswise",
         inputs([](auto& in) {
             in.roundOrRotary = true;
             in.strategy = 4;
         }),
         {0, 30, 0, 70, 0, 0}},
        {"without roughing layers", inputs([](auto& in) { in.roughingLayers = false; }), {2, 28, 0, 70, 2, 0}},
        // I = int(28 * (0.72 + 1)) = 48; the triangle grid takes twice G / 2.
        {"support tabs",
         inputs([](auto& in) {
             in.roughingLayers = false;
             in.supportTabs = true;
         }),
         {2, 48, 0, 50, 2, 0}},
        // int(1000 / 50) * 90 / 100 = 18 of the toolpath's 90.
        {"freeform waterline",
         inputs([](auto& in) {
             in.strategy = 5;
             in.waterline = true;
             in.freeformPoints = 2000;
         }),
         {1, 9, 18, 72, 1, 0}},
        {"bitmap grid",
         inputs([](auto& in) {
             in.triangleGrid = false;
             in.bitmapOperation = true;
         }),
         {2, 18, 0, 80, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgressShares s = computeProgressShares(c.in);
        EXPECT_EQ(s.grid, c.expected.grid);
        EXPECT_EQ(s.inter, c.expected.inter);
        EXPECT_EQ(s.freeform, c.expected.freeform);
        EXPECT_EQ(s.toolpath, c.expected.toolpath);
        EXPECT_EQ(s.triangleGrid, c.expected.triangleGrid);
        EXPECT_EQ(s.bitmapGrid, c.expected.bitmapGrid);
        // Only the four main steps add up to 100, as in 1 + 9 + 18 + 72 for the freeform
        // waterline. Adding the two partial grid shares would count the grid twice.
        EXPECT_EQ(s.grid + s.inter + s.freeform + s.toolpath, 100);
    }
}

} // namespace
} // namespace kelvora
