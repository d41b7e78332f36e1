// Ramping into a chain: the zig-zag descent never runs steeper than the ramping angle and
// reaches the plunge depth exactly.

#include "toolpath/strategies/grid/ramp.h"

#include "stub_grid_strategy.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora::toolpath {
namespace {

using kelvora::test::kExactNumberTol;

// A chain whose movements lie at the given (x, z) points on row y = 0, one grid cell per mm.
std::unique_ptr<TCChain> chainThrough(TypeBaseRoot* strategy, const std::vector<std::pair<double, double>>& xz)
{
    auto chain = std::make_unique<TCChain>(strategy);
    for (const auto& [x, z] : xz)
        chain->appendMovement(TCMovement(int(std::lround(x)), 0, x, 0.0, z));
    return chain;
}

std::vector<TCMovement*> movements(const TCChain& chain)
{
    std::vector<TCMovement*> out;
    chain.collectMovements(out);
    return out;
}

// Every descent between two movements below the ramp top (with betweenRampPoints, between two
// ramp points only): no steeper than the angle, and never straight down. Returns the steepest.
double expectNoSteeperThan(const TCChain& chain, double tanA, double topZ, bool betweenRampPoints = false)
{
    double steepest = 0.0;
    const auto m = movements(chain);
    for (std::size_t i = 1; i < m.size(); ++i) {
        const double dz = m[i - 1]->z() - m[i]->z();
        if (betweenRampPoints && !(m[i]->hasCalcFlags(CalcRampPoint) && m[i - 1]->hasCalcFlags(CalcRampPoint)))
            continue;
        const double d = std::hypot(m[i]->x() - m[i - 1]->x(), m[i]->y() - m[i - 1]->y());
        if (m[i - 1]->z() > topZ + 1e-9 || dz <= 0.0)
            continue;
        EXPECT_GT(d, 0.0) << "vertical step at " << i;
        EXPECT_LE(dz / d, tanA + kExactNumberTol) << "step " << i;
        steepest = std::max(steepest, d > 0.0 ? dz / d : HUGE_VAL);
    }
    return steepest;
}

RampSettings settings(double topZ, double angle = 5.0)
{
    RampSettings s;
    s.topZ = topZ;
    s.rampAngleDeg = angle;
    s.fluteDiameter = 10.0;
    return s;
}

TEST(ChainRamp, SettingsFromAngleAndCutter)
{
    test::StubGridStrategy strategy;
    auto chain = chainThrough(&strategy, {{0, 0}, {1, 0}});
    ChainRamp ramp(*chain, settings(5.0));
    EXPECT_DOUBLE_EQ(ramp.minLength(), 0.5);
    EXPECT_NEAR(ramp.minDrop(), 0.0437, 1e-4);
    // out of range reads as 5 degrees
    ChainRamp steep(*chain, settings(5.0, 60.0));
    EXPECT_DOUBLE_EQ(steep.tanAngle(), ramp.tanAngle());
}

TEST(ChainRamp, DescentNoSteeperThanTheAngleAndExactlyToDepth)
{
    struct Case {
        const char* name;
        double angle;
        double topZ;
        double length;
    } cases[] = {{"long path, one pass", 5.0, 1.0, 20.0},
                 {"short path, several passes", 5.0, 5.0, 20.0},
                 {"steep angle", 30.0, 8.0, 6.0},
                 {"path shorter than a pass", 3.0, 2.0, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::StubGridStrategy strategy;
        std::vector<std::pair<double, double>> xz;
        for (int i = 0; i <= int(c.length); ++i)
            xz.push_back({double(i), 0.0});
        auto chain = chainThrough(&strategy, xz);
        const TCMovement* plunge = chain->firstMovement();
        ChainRamp ramp(*chain, settings(c.topZ, c.angle));
        ASSERT_TRUE(ramp.rampIn(false, nullptr));
        const auto m = movements(*chain);
        ASSERT_GT(m.size(), xz.size());
        // The ramp starts at the top, above the plunge point, and ends in it.
        EXPECT_NEAR(m.front()->z(), c.topZ, 1e-9);
        EXPECT_NEAR(m.front()->x(), 0.0, 1e-9);
        EXPECT_TRUE(m.front()->hasCalcFlags(CalcRampPoint));
        const std::size_t at = std::size_t(std::find(m.begin(), m.end(), plunge) - m.begin());
        ASSERT_LT(at, m.size());
        for (std::size_t i = 0; i < at; ++i)
            EXPECT_TRUE(m[i]->hasCalcFlags(CalcRampPoint));
        const double tanA = std::tan(c.angle * std::numbers::pi / 180.0);
        // the passes use the whole angle
        EXPECT_NEAR(expectNoSteeperThan(*chain, tanA, c.topZ), tanA, 1e-6);
    }
}

TEST(ChainRamp, PlungesThatAreNotRamped)
{
    test::StubGridStrategy strategy;
    // Already at the ramp top.
    auto atTop = chainThrough(&strategy, {{0, 2}, {1, 2}, {2, 2}});
    ChainRamp(*atTop, settings(2.0)).rampIn(false, nullptr);
    EXPECT_EQ(atTop->childCount(), 3);
    // A plunge followed by a movement at the same X, Y.
    auto stacked = chainThrough(&strategy, {{0, 0}, {0, -1}, {1, -1}});
    const int before = stacked->childCount();
    ChainRamp ramp(*stacked, settings(2.0));
    double startZ = 0.0;
    auto start = ramp.findRampStart(std::next(stacked->begin()), startZ, stacked->firstMovement());
    EXPECT_NE(start, stacked->end()); // the second plunge (to -1) is a start from 0
    EXPECT_DOUBLE_EQ(startZ, 0.0);
    EXPECT_EQ(stacked->childCount(), before);
    // Too short a chain is refused.
    auto single = chainThrough(&strategy, {{0, 0}});
    EXPECT_FALSE(ChainRamp(*single, settings(2.0)).rampIn(false, nullptr));
}

// A path that turns back within the needed length ramps only over the stretch before the turn.
TEST(ChainRamp, TurnBackEndsTheRampPath)
{
    test::StubGridStrategy strategy;
    auto chain = chainThrough(&strategy, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}});
    ASSERT_TRUE(ChainRamp(*chain, settings(3.0)).rampIn(false, nullptr));
    for (const TCMovement* m : movements(*chain)) {
        if (m->hasCalcFlags(CalcRampPoint)) {
            EXPECT_GE(m->x(), -1e-9);
            EXPECT_LE(m->x(), 3.0 + 1e-9);
        }
    }
    expectNoSteeperThan(*chain, std::tan(5.0 * std::numbers::pi / 180.0), 3.0);
}

// A path that climbs steeper than the angle right after the plunge: the passes stay over the
// short stretch where they clear the climb, many shallow ones, and never dip into it; the last
// bit (the climb over that stretch) is a straight drop onto the plunge point.
TEST(ChainRamp, RampOverAClimbingPathStaysAboveIt)
{
    test::StubGridStrategy strategy;
    auto chain = chainThrough(&strategy, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    ASSERT_TRUE(ChainRamp(*chain, settings(5.0)).rampIn(false, nullptr));
    EXPECT_GT(chain->childCount(), 5);
    for (const TCMovement* m : movements(*chain))
        EXPECT_GE(m->z(), m->x() - 1e-9) << m->x();
    expectNoSteeperThan(*chain, std::tan(5.0 * std::numbers::pi / 180.0), 5.0, true);
}

} // namespace
} // namespace kelvora::toolpath
