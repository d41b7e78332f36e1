// The stamps of the height field: a stamp that leaves cells to its neighbours in a run must give
// the very same heights, bit for bit, as stamping every cell of every stamp.

#include "model/simulation/height_stamp.h"

#include "drivers/cutter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace kelvora {
namespace {

constexpr int kGrid = 140;

struct CutterCase {
    const char* name;
    CutterType type;
    double diameter;
    double step;
};

// Random runs of equal stamps along the axes, as a toolpath's segments make them: rising,
// falling, level and wobbling heights, all stamp kinds the runs link, turns between runs, and
// stamps reaching over the grid's edges.
std::vector<HeightStamp> randomRuns(std::mt19937& random, int runCount)
{
    using S = HeightStamp;
    std::uniform_int_distribution<int> position(-10, kGrid + 10);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<HeightStamp> stamps;
    int row = kGrid / 2;
    int column = kGrid / 2;
    double z = 6.0;
    for (int run = 0; run < runCount; ++run) {
        if (unit(random) < 0.3) {
            row = position(random);
            column = position(random);
        }
        const int direction = int(unit(random) * 4) % 4;
        const int length = 2 + int(unit(random) * 40);
        const double kindPick = unit(random);
        std::uint8_t kind = kindPick < 0.6 ? S::Sides : kindPick < 0.8 ? S::Full : S::CentreLine;
        const double slopePick = unit(random);
        // Steep, gentle, level, or exactly repeating heights.
        double slope = slopePick < 0.3   ? (unit(random) - 0.5) * 0.6
                       : slopePick < 0.7 ? (unit(random) - 0.5) * 0.02
                                         : 0.0;
        const bool wobble = unit(random) < 0.2;
        const bool alongX = direction < 2;
        std::uint8_t sides = alongX ? S::AlongX : 0;
        const bool forward = direction % 2 == 0;
        const bool falling = slope < 0 || (slope == 0 && unit(random) < 0.5);
        if (kind == S::Sides) {
            // The contact side: behind a falling move, ahead of a rising one.
            const bool plus = forward != falling;
            sides |= alongX ? (plus ? S::PlusX : S::MinusX) : (plus ? S::PlusY : S::MinusY);
        }
        for (int k = 0; k < length; ++k) {
            stamps.push_back({row, column, z, 0, kind, sides});
            row += steps[direction][0];
            column += steps[direction][1];
            z += slope + (wobble ? (unit(random) - 0.5) * 0.05 : 0.0);
        }
    }
    return stamps;
}

TEST(HeightStampTest, LinkedRunsGiveTheSameHeightsAsFullStamps)
{
    const CutterCase cases[] = {
        {"ball 6 mm at 0.1", CutterType::BallNose, 6.0, 0.1},
        {"ball 3 mm at 0.04", CutterType::BallNose, 3.0, 0.04},
        {"flat 4 mm at 0.1", CutterType::Flat, 4.0, 0.1},
        {"v-bit 6 mm at 0.1", CutterType::ConicalVBit, 6.0, 0.1},
        {"bull nose 5 mm at 0.07", CutterType::BallNoseFlatTip, 5.0, 0.07},
    };
    std::mt19937 random(22);
    for (const CutterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A V-bit needs its angle: without one its cone is infinitely tall and every height NaN.
        Cutter cutter;
        cutter.setTypeAndDimensions(c.type, c.diameter, 0.0, 45.0);
        cutter.setCuttingLength(20.0);
        const int cells = 2 * int(std::ceil(c.diameter / 2.0 / c.step - 1e-9)) + 1;
        CutterZGrid cutterGrid;
        ASSERT_EQ(cutterGrid.calculate(cutter, cells, cells, c.step, c.step, false), GridResult::Done);
        for (int trial = 0; trial < 4; ++trial) {
            SCOPED_TRACE(trial);
            std::vector<HeightStamp> stamps = randomRuns(random, 40);
            const LeadingTables leading;
            DoubleArray2D expected;
            expected.resizeAndFill(kGrid, kGrid, 10.0);
            applyStamps(expected, stamps, leading, cutterGrid, nullptr, 0, kGrid - 1);

            StampRunTables runs(cutterGrid);
            runs.link(stamps, leading);
            const auto linked =
                std::count_if(stamps.begin(), stamps.end(), [](const HeightStamp& s) { return s.nextStep >= 0; });
            EXPECT_GT(linked, std::ptrdiff_t(stamps.size() / 2));
            // Bands of rows as the threads take them, one band reaching past the last row.
            DoubleArray2D actual;
            actual.resizeAndFill(kGrid, kGrid, 10.0);
            for (int first = 0; first < kGrid; first += 37)
                applyStamps(actual, stamps, leading, cutterGrid, &runs, first, std::min(kGrid - 1, first + 36));
            int differing = 0;
            for (int r = 0; r < kGrid; ++r)
                differing += std::memcmp(expected.row(r), actual.row(r), sizeof(double) * kGrid) != 0;
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace
} // namespace kelvora
