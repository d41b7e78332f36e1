// The grid layers with their engagement feed and ramps: the feed drops on the first path of a
// layer where the cutter meets unmachined stock and stays full beside machined paths, and every
// ramp descends no steeper than the ramping angle.

#include "grid_layer_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvora::toolpath {
namespace {

// Lines along the rows at columns 0, 4, 8 and 10 over a flat floor, one layer 5 deep, a 6 mm
// cutter at half feed under full engagement.
struct FlatFloor : test::PatternGridStrategy {
    FlatFloor() : PatternGridStrategy(21, 11, [](int, int) { return 0.0; })
    {
        values.fluteDiameter = 6.0;
        values.highChipLoadRatePercent = 50.0;
        values.usesRoughingRamping = true;
        values.rampingAngleDeg = 5.0;
    }
};

TEST(GridLayerEngagement, FeedDropsOnlyWhereTheCutterMeetsUnmachinedStock)
{
    FlatFloor s;
    ASSERT_EQ(s.calculate(nullptr), 0);
    int first = 0;
    int others = 0;
    // The moves along the floor end at row 20. The first line cuts the full 5 mm band with
    // nothing machined beside it; the lines at 4 and 8 have the line before them machined one
    // path step away. (The last line, 2 mm beyond the one at 8, finds column 6 unmachined and
    // is judged like the first.)
    for (const auto& m : test::cuttingRecords(s.movements().movements())) {
        if (std::fabs(m.x() - 20.0) > 1e-9 || std::fabs(m.z()) > 1e-9)
            continue;
        if (m.y() == 0.0) {
            EXPECT_DOUBLE_EQ(m.feedFactor(), 0.75);
            ++first;
        } else if (m.y() == 4.0 || m.y() == 8.0) {
            EXPECT_DOUBLE_EQ(m.feedFactor(), 1.0) << "line at " << m.y();
            ++others;
        }
    }
    EXPECT_EQ(first, 1);
    EXPECT_EQ(others, 2);
}

TEST(GridLayerEngagement, RampsNoSteeperThanTheRampingAngle)
{
    FlatFloor s;
    ASSERT_EQ(s.calculate(nullptr), 0);
    const double tanA = std::tan(5.0 * std::numbers::pi / 180.0);
    const auto& records = s.movements().movements();
    int sloped = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const auto& a = records[i - 1];
        const auto& b = records[i];
        const double dz = a.z() - b.z();
        const double d = std::hypot(b.x() - a.x(), b.y() - a.y());
        // descents inside the material (from the top of the area down)
        if (dz <= 1e-9 || a.z() > s.values.areaTopZ + 1e-9 || d < 1e-9)
            continue;
        EXPECT_LE(dz / d, tanA + 1e-6) << "record " << i;
        ++sloped;
    }
    EXPECT_GT(sloped, 0);
}

} // namespace
} // namespace kelvora::toolpath
