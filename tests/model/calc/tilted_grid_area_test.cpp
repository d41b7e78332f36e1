// Where a tilted tool's cuts over a cell of its grid land in the world: between the tips of the
// nodes on either side, raised to the layers' lowest level and reaching up to their highest.

#include "model/calc/tilted_grid_area.h"

#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

constexpr double kAngle = 30.0;

// Where a point (x, z) of the tool's frame lands along X in the world.
double worldXOf(const ToolTiltTransform& tilt, double x, double z)
{
    tilt.rotateXZBack(x, z);
    return x;
}

TEST(TiltedGridToWorld, ACellsStretchSpansEveryHeightItsCutsTake)
{
    ToolTiltTransform tilt; // pivot at the origin
    ASSERT_TRUE(tilt.setAngle(kAngle));
    const double a = kAngle * std::numbers::pi / 180.0;
    // A world level Z seen in the tool's frame at X x, plus the rise.
    const double rise = 0.5;
    auto level = [&](double x, double z) { return x * std::tan(a) + z / std::cos(a) + rise; };
    auto worldX = [&](double x, double z) { return worldXOf(tilt, x, z); };

    // Nodes at X 0, 1, 2, 3 of one grid column: tips 10, 10, 16 and the last one's per case.
    DoubleArray2D tips;
    tips.resizeAndFill(4, 1, 0.0);
    tips.set(0, 0, 10.0);
    tips.set(1, 0, 10.0);
    tips.set(2, 0, 16.0);

    struct Case {
        const char* what;
        double x;
        double lastTip;
        double bottom, upper;
        std::vector<std::pair<double, double>> corners; // (X, Z) in the tool's frame
    };
    const double none = -DBL_MAX;
    const std::vector<Case> cases = {
        {"between two tips", 0.5, 16.0, none, none, {{0, 10}, {1, 10}}},
        {"up a wall: the higher tip lands further along", 1.5, 16.0, none, none, {{1, 10}, {2, 16}}},
        {"tips under the lowest level are cut at it", 0.5, 16.0, 12.0, 12.0, {{0, level(0, 12)}, {1, level(1, 12)}}},
        {"layers reach up to their highest level",
         0.5,
         16.0,
         0.0,
         20.0,
         {{0, 10}, {1, 10}, {0, level(0, 20)}, {1, level(1, 20)}}},
        {"a node without a height is cut at the level", 2.5, NO_VALUE, 0.0, 0.0, {{2, 16}, {3, level(3, 0)}}},
        {"beyond the grid the last node's heights go on", 4.5, 16.0, none, none, {{4, 16}, {5, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips.set(3, 0, c.lastTip);
        const auto toWorld = tiltedGridToWorld({&tips, c.bottom, c.upper, rise}, tilt, {1.0, 1.0, 0.0, 0.0});
        double low = DBL_MAX, high = -DBL_MAX;
        for (const auto& [x, z] : c.corners) {
            low = std::min(low, worldX(x, z));
            high = std::max(high, worldX(x, z));
        }
        const AreaStretch s = toWorld(c.x, 0.2);
        EXPECT_NEAR(s.fromX, low, 1e-9);
        EXPECT_NEAR(s.toX, high, 1e-9);
        EXPECT_EQ(s.y, 0.2);
    }
}

// The freeform mask frees the nodes on either side of a test point on its own column and on the
// column before: a wall's top on the column before lands further along in the world, and the
// stretch must reach it, or the mask keeps a node whose cuts stand outside the area.
TEST(TiltedGridToWorld, ACellsStretchSpansTheNodesOfTheColumnBeforeToo)
{
    ToolTiltTransform tilt;
    ASSERT_TRUE(tilt.setAngle(kAngle));
    auto worldX = [&](double x, double z) { return worldXOf(tilt, x, z); };
    // Nodes at X 0 and 1 of columns 0 and 1: the floor at 10 but a wall's top at 18 on column 0.
    DoubleArray2D tips;
    tips.resizeAndFill(2, 2, 10.0);
    tips.set(1, 0, 18.0);
    const auto toWorld = tiltedGridToWorld({&tips, -DBL_MAX, -DBL_MAX, 0.0}, tilt, {1.0, 1.0, 0.0, 0.0});
    struct Case {
        const char* what;
        double y;
        double toX;
    };
    const Case cases[] = {
        {"on column 1 the wall on column 0 counts", 1.0, worldX(1, 18)},
        {"on column 0, the first, no column lies before", 0.0, worldX(1, 18)},
        {"beyond the last column its nodes and the one before count", 2.0, worldX(1, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AreaStretch s = toWorld(0.5, c.y);
        EXPECT_NEAR(s.fromX, worldX(0, 10), 1e-9);
        EXPECT_NEAR(s.toX, c.toX, 1e-9);
    }
}

} // namespace
} // namespace kelvora
