// A box turned about X seen at an angle: its reach from the axis, and the band of heights it
// covers over each column of a row, against the section's corners turned by hand.

#include "model/calc/rotated_block.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// 12 wide (-4..8) and 11 high (-5..6): every face at its own distance from the axis.
const BlockSection kSection{-4.0, 8.0, -5.0, 6.0};

TEST(RotatedBlock, RadiusIsTheFaceOnTopOrTheCornerOfItsQuadrant)
{
    const double r2 = std::numbers::sqrt2;
    struct Case {
        const char* name;
        double angle, skin, width, expected;
    } const cases[] = {
        {"top face", 0.0, 0.0, 0.0, 6.0},
        {"+Y face", 90.0, 0.0, 0.0, 8.0},
        {"bottom face", 180.0, 0.0, 0.0, 5.0},
        {"-Y face", 270.0, 0.0, 0.0, 4.0},
        {"a full turn is the start", 360.0, 0.0, 0.0, 6.0},
        // the ray (sin a, cos a) leaves through the top face: 6 / cos 45
        {"45 through the top", 45.0, 0.0, 0.0, 6.0 * r2},
        // the top face is 1 + 6 away and the +Y face 8 + 2 cos 30 along the ray (0.5, 0.866)
        {"30 widened", 30.0, 0.0, 2.0, 7.0 / std::cos(std::numbers::pi / 6)},
        {"skin on the face", 0.0, 1.0, 0.0, 7.0},
        // widened past the corner (8, 6) at 10 from the axis: held there
        {"corner holds it", 45.0, 0.0, 4.0, 10.0},
        // the corner of the third quadrant (-4, -5) plus the skin
        {"corner with skin", 225.0, 0.5, 6.0, std::hypot(4.0, 5.0) + 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(blockRadiusAtAngle(kSection, c.angle, c.skin, c.width), c.expected, kExactLengthTol) << c.name;
}

struct YZ {
    double y, z;
};

// The section grown by w cos v on its Y sides and w sin v on its Z sides (v the angle folded
// onto 0..90), turned by a about X as the rows see it.
std::array<YZ, 4> turnedCorners(double a, double growY, double growZ)
{
    const double r = a * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    std::array<YZ, 4> p{
        YZ{kSection.minY - growY, kSection.minZ - growZ}, YZ{kSection.maxY + growY, kSection.minZ - growZ},
        YZ{kSection.maxY + growY, kSection.maxZ + growZ}, YZ{kSection.minY - growY, kSection.maxZ + growZ}};
    for (YZ& q : p)
        q = {q.y * c - q.z * s, q.y * s + q.z * c};
    return p;
}

TEST(RotatedBlock, ColumnLimitsAreTheTurnedSectionCutByEachColumn)
{
    std::mt19937 random(39);
    std::uniform_real_distribution<double> angleOf(0.0, 360.0);
    const double width = 3.0;
    std::vector<double> columns;
    for (double y = -16.0; y <= 16.0; y += 0.4)
        columns.push_back(y);
    for (int n = 0; n < 40; ++n) {
        const double a = angleOf(random);
        // the ball's drop widens the band beside the block too: the columns it misses are told
        // apart without it
        const double drop = n % 2 == 0 ? 0.0 : 1.5;
        double v = std::fmod(a, 180.0);
        v = std::min(v, 180.0 - v) * std::numbers::pi / 180.0;
        SCOPED_TRACE(testing::Message() << a << " degrees, drop " << drop);
        const std::array<YZ, 4> block = turnedCorners(a, 0.0, 0.0);
        const std::array<YZ, 4> grown = turnedCorners(a, width * std::cos(v), width * std::sin(v));
        double top = -1e9, bottom = 1e9;
        for (const YZ& p : block) {
            top = std::max(top, p.z);
            bottom = std::min(bottom, p.z);
        }
        const std::vector<ColumnLimits> limits = rotatedBlockLimits(kSection, a, width, drop, columns);
        ASSERT_EQ(limits.size(), columns.size());
        for (std::size_t k = 0; k < columns.size(); ++k) {
            // where the column crosses the grown section's sides
            const double y = columns[k];
            double hi = -1e9, lo = 1e9;
            for (std::size_t e = 0; e < 4; ++e) {
                const YZ& p = grown[e];
                const YZ& q = grown[(e + 1) % 4];
                if (y < std::min(p.y, q.y) || y > std::max(p.y, q.y))
                    continue;
                const double z = p.z + (q.z - p.z) * (y - p.y) / (q.y - p.y);
                hi = std::max(hi, z);
                lo = std::min(lo, z);
            }
            if (hi < lo) {
                if (drop == 0.0) {
                    EXPECT_GT(limits[k].lower, limits[k].upper) << "column " << y << " misses the block";
                }
                continue;
            }
            EXPECT_NEAR(limits[k].upper, std::min(hi, top), 1e-9) << "column " << y;
            EXPECT_NEAR(limits[k].lower, std::max(lo, bottom) - drop, 1e-9) << "column " << y;
        }
    }
}

TEST(RotatedBlock, SeenSquareOnOneBandCoversEveryColumn)
{
    struct Case {
        double angle, bottom, top;
    } const cases[] = {{0.0, -5.0, 6.0}, {90.0, -4.0, 8.0}, {180.0, -6.0, 5.0}, {270.0, -8.0, 4.0}, {360.0, -5.0, 6.0}};
    const std::vector<double> columns{-30.0, 0.0, 30.0};
    for (const Case& c : cases)
        for (const ColumnLimits& l : rotatedBlockLimits(kSection, c.angle, 2.0, 0.5, columns)) {
            EXPECT_NEAR(l.upper, c.top, kExactLengthTol) << c.angle;
            EXPECT_NEAR(l.lower, c.bottom - 0.5, kExactLengthTol) << c.angle;
        }
}

} // namespace
} // namespace kelvora
