#include "grid/twister.h"

#include "twister_test_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvora {
namespace {

using test::PI;

TwisterSetup areaSetup(Point2D centre, bool wholeArea = false)
{
    TwisterSetup s;
    s.radialStep = 1.0;
    s.tangentialStep = 1.0;
    s.areaBox = Box3D::fromValues(0, 0, 0, 20, 10, 2);
    s.box = s.areaBox;
    s.centre = centre;
    s.wholeArea = wholeArea;
    return s;
}

TEST(Twister, AngleSpanFollowsTheCentre)
{
    struct Case {
        const char* name;
        Point2D centre;
        double start, end;
        bool inside, onBoundary;
    };
    const std::vector<Case> cases = {
        {"inside", {8, 4}, 2 * PI, 0, true, false},
        {"corner min min", {0, 0}, PI / 2, 0, false, true},
        {"corner max max", {20, 10}, 3 * PI / 2, PI, false, true},
        {"edge min Y", {8, 0}, PI, 0, false, true},
        {"edge min X", {0, 5}, PI / 2, -PI / 2, false, true},
        // Below the box: from the direction to (0, 0) down to the one to (20, 0).
        {"outside below", {10, -10}, std::atan2(10.0, -10.0), std::atan2(10.0, 10.0), false, false},
        {"corner max min", {20, 0}, PI, PI / 2, false, true},
        {"corner min max", {0, 10}, 2 * PI, 3 * PI / 2, false, true},
        {"edge max X", {20, 5}, 3 * PI / 2, PI / 2, false, true},
        {"edge max Y", {8, 10}, 2 * PI, PI, false, true},
        // Below right: from the direction to (0, 0) down to the one to (20, 10).
        {"outside below right", {30, -10}, std::atan2(10.0, -30.0), std::atan2(20.0, -10.0), false, false},
    };
    for (const Case& c : cases) {
        Twister t;
        ASSERT_TRUE(t.setup(areaSetup(c.centre))) << c.name;
        EXPECT_EQ(t.centreInside(), c.inside) << c.name;
        EXPECT_EQ(t.centreOnBoundary(), c.onBoundary) << c.name;
        EXPECT_NEAR(t.spanStart(), c.start, 1e-9) << c.name;
        EXPECT_NEAR(t.spanEnd(), c.end, 1e-9) << c.name;
        EXPECT_EQ(t.isFullCircle(), c.inside) << c.name;
        // The list runs from the start down to the end, never rising.
        EXPECT_NEAR(t.direction(0), c.start, 1e-9) << c.name;
        EXPECT_NEAR(t.direction(t.count() - 1), c.end, 1e-9) << c.name;
        for (int a = 1; a < t.count(); ++a)
            EXPECT_LT(t.direction(a), t.direction(a - 1)) << c.name;
        // Every cell of every ray's range lies in the box, widened by one ring.
        for (int a = 0; a < t.count(); ++a)
            for (int r = t.firstRingOf(a); r <= t.lastRingOf(a); ++r) {
                const Point2D p = t.cellPosition(r, a);
                EXPECT_TRUE(p.x >= -1.0 && p.x <= 21.0 && p.y >= -1.0 && p.y <= 11.0)
                    << c.name << " angle " << a << " ring " << r;
            }
    }
}

TEST(Twister, RaysReachCornersOnlyWithWholeArea)
{
    // Centre inside: the reach (largest axis distance to an edge) is 12 along X.
    for (bool whole : {false, true}) {
        Twister t;
        ASSERT_TRUE(t.setup(areaSetup({8, 4}, whole)));
        double longest = 0;
        for (int a = 0; a < t.count(); ++a)
            longest = std::max(longest, t.maxRadius(a));
        if (whole) {
            EXPECT_GT(longest, 12.0 + 1e-6);
        } else {
            EXPECT_LE(longest, 12.0 + 1e-9);
        }
    }
}

TEST(Twister, RingsAndRanges)
{
    Twister t;
    ASSERT_TRUE(t.setup(areaSetup({30, 5})));
    // Outside the box the rays start at the near edge: rings begin past 0.
    EXPECT_FALSE(t.centreInside());
    EXPECT_GE(t.minRadius(t.count() / 2), 9.999);
    EXPECT_FALSE(t.isValidRing(t.ringCount()));
    EXPECT_TRUE(t.isValidRing(t.ringCount() - 1));
    const RoundGridRanges r = t.ranges();
    ASSERT_EQ(int(r.firstRing.size()), t.count());
    for (int a = 0; a < t.count(); ++a)
        EXPECT_LE(r.firstRing[std::size_t(a)], r.lastRing[std::size_t(a)]);
    for (int ring = 0; ring < t.ringCount(); ++ring)
        if (t.firstAngleOf(ring) <= t.lastAngleOf(ring)) {
            EXPECT_LE(t.firstRingOf(t.firstAngleOf(ring)), ring);
        }
}

TEST(Twister, SpiralOffsetsGrowOneDistancePerTurn)
{
    TwisterSetup s = areaSetup({8, 4});
    s.spiral = true;
    s.linesPerDistance = 2.0;
    Twister t;
    ASSERT_TRUE(t.setup(s));
    // sameSense (both flags false): measured from the first angle, a full turn adds 2 x 1.
    EXPECT_DOUBLE_EQ(t.spiralOffset(0), 0.0);
    EXPECT_NEAR(t.spiralOffset(t.count() - 1), 2.0, 1e-9);
    Twister plain;
    ASSERT_TRUE(plain.setup(areaSetup({8, 4})));
    EXPECT_DOUBLE_EQ(plain.spiralOffset(plain.count() - 1), 0.0);
}

} // namespace
} // namespace kelvora
