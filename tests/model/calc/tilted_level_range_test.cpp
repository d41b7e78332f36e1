// The world levels a tilted grid's area spans: each node's height in the tool's frame turned back
// into the world level through it, at the node's own X, over the area's nodes alone.

#include "model/calc/tilted_level_range.h"

#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"
#include "model/calc/operation_grid_inputs.h"
#include "model/calc/tilted_grid_area.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace kelvora {
namespace {

TEST(TiltedWorldLevelRange, SpansTheAreasNodesAtTheirOwnX)
{
    constexpr double kAngle = 30.0;
    ToolTiltTransform tilt; // pivot at the origin
    ASSERT_TRUE(tilt.setAngle(kAngle));
    const double a = kAngle * std::numbers::pi / 180.0;
    // A grid whose spacing divides neither the area nor its offset: node i at X 0.8 i - 0.35.
    const TiltedGridFrame frame{.dX = 0.8, .dY = 0.5, .originX = 0.35, .originY = 0.1};
    auto nodeX = [&](int i) { return 0.8 * i - 0.35; };
    // Turned back about the pivot, a height z over X x lies on the world level z cos(a) - x sin(a).
    auto worldLevel = [&](int i, double z) { return z * std::cos(a) - nodeX(i) * std::sin(a); };
    // The height in the tool's frame of world level w over node i.
    auto tipOn = [&](int i, double w) { return nodeX(i) * std::tan(a) + w / std::cos(a); };

    // Eight rows of three columns; the area holds rows 2 to 5 and columns 1 to 2. Outside it
    // the nodes lie far below and far above every level inside.
    const AreaNodeRange area{.i0 = 2, .i1 = 5, .j0 = 1, .j1 = 2};
    auto fill = [&](DoubleArray2D& tips) {
        tips.resizeAndFill(8, 3, 0.0);
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 3; ++j) {
                const bool inside = i >= area.i0 && i <= area.i1 && j >= area.j0 && j <= area.j1;
                tips.set(i, j, inside ? tipOn(i, -2.5) : (i + j) % 2 ? 500.0 : -500.0);
            }
    };

    struct Case {
        const char* what;
        std::function<void(DoubleArray2D&)> change;
        double low, high; // world levels
    };
    const std::vector<Case> cases = {
        {"a flat floor gives back its world level", [](DoubleArray2D&) {}, -2.5, -2.5},
        {"a raised node and a low one at the area's corners",
         [&](DoubleArray2D& t) {
             t.set(5, 2, 7.0);
             t.set(2, 1, -4.0);
         },
         worldLevel(2, -4.0), worldLevel(5, 7.0)},
        {"nodes without a height are passed over",
         [&](DoubleArray2D& t) {
             t.set(3, 1, NO_VALUE);
             t.set(4, 2, DBL_MAX);
             t.set(4, 1, 6.0);
         },
         -2.5, worldLevel(4, 6.0)},
    };
    for (const Case& c : cases) {
        DoubleArray2D tips;
        fill(tips);
        c.change(tips);
        const WorldLevelRange range = tiltedWorldLevelRange(tips, area, tilt, frame);
        ASSERT_FALSE(range.isEmpty()) << c.what;
        EXPECT_NEAR(range.low, c.low, 1e-12) << c.what;
        EXPECT_NEAR(range.high, c.high, 1e-12) << c.what;
    }

    DoubleArray2D empty;
    fill(empty);
    for (int i = area.i0; i <= area.i1; ++i)
        for (int j = area.j0; j <= area.j1; ++j)
            empty.set(i, j, NO_VALUE);
    EXPECT_TRUE(tiltedWorldLevelRange(empty, area, tilt, frame).isEmpty());
}

} // namespace
} // namespace kelvora
