// The steep-move guard: a ball of radius 3 climbing over a plate's edge at x = 0 (top at z = 0)
// has its exact tip height -3 + sqrt(9 - d^2) at d = distance beyond the edge; the straight cut
// between two samples of that profile dips under it, the guarded polyline must not.

#include "toolpath/strategies/grid3d/steep_move_guard.h"

#include "foundation/platform/thread_budget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kGuardToolRadius = 3.0;

double overEdge(double x)
{
    const double d = -x; // the tool beyond the edge at x < 0
    if (d <= 0.0)
        return 0.0;
    return d >= kGuardToolRadius ? -kGuardToolRadius
                                 : -kGuardToolRadius + std::sqrt(kGuardToolRadius * kGuardToolRadius - d * d);
}

// The deepest point of the polyline below the profile, sampled every 0.001 mm along X.
double deepestMoveDip(const std::vector<TCMovementBaseData>& moves)
{
    double worst = 0.0;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        const auto& a = moves[i - 1];
        const auto& b = moves[i];
        const int n = std::max(1, int(std::ceil(std::fabs(b.x() - a.x()) / 0.001)));
        for (int k = 0; k <= n; ++k) {
            const double t = double(k) / n;
            const double x = a.x() + t * (b.x() - a.x());
            worst = std::max(worst, overEdge(x) - (a.z() + t * (b.z() - a.z())));
        }
    }
    return worst;
}

std::vector<TCMovementBaseData> samples(std::initializer_list<double> xs)
{
    std::vector<TCMovementBaseData> moves;
    for (double x : xs)
        moves.emplace_back(x, 5.0, overEdge(x));
    return moves;
}

TEST(SteepMoveGuard, CutsClimbingOverAnEdgeStayAboveTheTipsArc)
{
    struct Row {
        const char* name;
        std::vector<TCMovementBaseData> moves;
    };
    // a link a ring step long, nearly flat, from just beyond the edge onto the plate
    std::vector<TCMovementBaseData> link = samples({-0.57, 0.29});
    link.back().setNoCut();
    const Row rows[] = {
        {"from the floor onto the edge", samples({-3.0, -2.76, -2.52, -2.28})},
        {"down off the edge", samples({-2.28, -2.52, -2.76, -3.0, -3.24})},
        {"samples half a millimetre apart", samples({-3.2, -2.7, -2.2, -1.7})},
        {"a gentle link over the edge", link},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GT(deepestMoveDip(row.moves), 0.01) << "the straight moves already clear the edge";
        std::vector<TCMovementBaseData> guarded = row.moves;
        guardSteepMoves(guarded, kGuardToolRadius, 0.003);
        EXPECT_LE(deepestMoveDip(guarded), 0.003);
        // the samples themselves stay, in order
        std::size_t k = 0;
        for (const auto& m : guarded)
            if (k < row.moves.size() && m.x() == row.moves[k].x() && m.z() == row.moves[k].z())
                ++k;
        EXPECT_EQ(k, row.moves.size());
    }
}

// A cut longer than a sample step stands for the samples on its straight run that the point
// reduction left out: up a straight flank as steep as a 73 degree cone's it keeps to their heights,
// lifted by no more than the tip's arc over one step, however long it runs (the arc through its far
// ends would hold the whole run at its top). Between two neighbouring samples a wall still rises
// first, and the samples over an edge still clear it.
TEST(SteepMoveGuard, ACutStandingForARunOfSamplesKeepsToTheirHeights)
{
    constexpr double kStep = 0.1 * std::numbers::sqrt2; // a square grid's diagonal at 0.1 mm
    constexpr double kSlope = 3.27;                     // tan 73 degrees
    struct Row {
        const char* name;
        double run; // mm in the plane, up the flank
    };
    const Row rows[] = {{"two steps", 0.2}, {"a third of the ball", 1.0}, {"past the ball's diameter", 2.557}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<TCMovementBaseData> moves{{0.541, 9.984, -11.92},
                                              {0.541 + row.run, 9.984, -11.92 + kSlope * row.run}};
        guardSteepMoves(moves, kGuardToolRadius, 0.003, {}, {}, 1.0, kStep);
        // the arc of radius 3 over a step of this slope stands under 0.04 mm above its chord
        for (const auto& m : moves) {
            const double chord = -11.92 + kSlope * (m.x() - 0.541);
            EXPECT_GE(m.z(), chord - 1e-9);
            EXPECT_LE(m.z(), chord + 0.04) << "at x " << m.x();
        }
    }
    // a wall higher than the ball between two neighbouring samples
    std::vector<TCMovementBaseData> wall{{0.0, 0.0, 0.0}, {0.1, 0.0, 7.0}};
    guardSteepMoves(wall, kGuardToolRadius, 0.003, {}, {}, 1.0, kStep);
    ASSERT_GT(wall.size(), 2u);
    EXPECT_NEAR(wall[1].x(), 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(wall[1].z(), 7.0);
    std::vector<TCMovementBaseData> edge = samples({-3.0, -2.76, -2.52, -2.28});
    guardSteepMoves(edge, kGuardToolRadius, 0.003, {}, {}, 1.0, 0.24);
    EXPECT_LE(deepestMoveDip(edge), 0.003);
}

// A lifted move comes down its last pieces more steeply than its chord: at half the plunge rate
// every piece that goes down takes at most half the feed where steeper than 30 degrees and 0.7 of
// it where shallower; at the full plunge rate the moves keep their feed.
TEST(SteepMoveGuard, LiftedPiecesThatGoDownTakeTheFeedOfTheirSlope)
{
    std::vector<TCMovementBaseData> link = samples({-0.57, 0.29});
    link.back().setNoCut();
    // down off the edge, and over it along a link
    const std::vector<TCMovementBaseData> rows[] = {samples({-2.28, -2.52, -2.76, -3.0, -3.24}), link};
    for (const auto& row : rows) {
        std::vector<TCMovementBaseData> slowed = row, kept = row;
        guardSteepMoves(slowed, kGuardToolRadius, 0.003, {}, {}, 0.5);
        guardSteepMoves(kept, kGuardToolRadius, 0.003);
        ASSERT_GT(slowed.size(), row.size());
        ASSERT_EQ(slowed.size(), kept.size());
        int down = 0;
        for (std::size_t i = 1; i < slowed.size(); ++i) {
            const auto &a = slowed[i - 1], &b = slowed[i];
            EXPECT_EQ(kept[i].feedFactor(), 1.0);
            if (b.z() > a.z() - 0.001) {
                EXPECT_EQ(b.feedFactor(), 1.0) << "piece " << i << " does not go down";
                continue;
            }
            ++down;
            const bool steep =
                (a.z() - b.z()) >= std::tan(std::numbers::pi / 6) * std::hypot(b.x() - a.x(), b.y() - a.y());
            EXPECT_LE(b.feedFactor(), steep ? 0.5 : 0.7) << "piece " << i;
        }
        EXPECT_GT(down, 0);
    }
}

// A tilted tool's far band edge, x + z tan(30) <= 6: a steep cut down inside it, its ends farther
// apart than the ball's diameter, is lifted to its upper end's height, which runs past the edge;
// held down, every point stays inside and none below the straight cut. Where the ceiling lies
// far above, the lifted moves are those without one.
TEST(SteepMoveGuard, ASlantedCeilingHoldsLiftedPointsInsideAndAboveTheStraightCut)
{
    const double slope = std::tan(30.0 * std::numbers::pi / 180.0);
    const SlantedCeiling ceiling{6.0, slope};
    auto value = [&](const TCMovementBaseData& m) { return m.x() + m.z() * slope; };
    const std::vector<TCMovementBaseData> descent{{0.0, 5.0, 10.0}, {4.0, 5.0, 2.0}};
    ASSERT_LT(value(descent[0]), 6.0);
    ASSERT_LT(value(descent[1]), 6.0);

    std::vector<TCMovementBaseData> free = descent;
    guardSteepMoves(free, kGuardToolRadius, 0.003);
    ASSERT_GT(free.size(), descent.size());
    EXPECT_TRUE(std::any_of(free.begin(), free.end(), [&](const auto& m) { return value(m) > 6.0 + 1e-6; }))
        << "the lift stays inside without the ceiling";

    std::vector<TCMovementBaseData> held = descent;
    guardSteepMoves(held, kGuardToolRadius, 0.003, {}, ceiling);
    for (const auto& m : held) {
        const double chord = 10.0 + m.x() / 4.0 * (2.0 - 10.0);
        EXPECT_LE(value(m), 6.0 + 1e-9) << m.x() << " " << m.z();
        EXPECT_GE(m.z(), chord - 1e-9) << m.x() << " " << m.z();
    }

    std::vector<TCMovementBaseData> overEdgeFree = samples({-3.0, -2.76, -2.52, -2.28});
    std::vector<TCMovementBaseData> overEdgeHeld = overEdgeFree;
    guardSteepMoves(overEdgeFree, kGuardToolRadius, 0.003);
    guardSteepMoves(overEdgeHeld, kGuardToolRadius, 0.003, {}, SlantedCeiling{100.0, slope});
    ASSERT_EQ(overEdgeHeld.size(), overEdgeFree.size());
    for (std::size_t i = 0; i < overEdgeFree.size(); ++i)
        EXPECT_EQ(overEdgeHeld[i].z(), overEdgeFree[i].z()) << i;
}

TEST(SteepMoveGuard, RampsStayStraightWhileClimbsAfterThemAreLifted)
{
    // One pass of a ramp at 20 degrees, 3 mm long, down onto the floor beyond the edge at
    // (-12, 5): from its top forward along the path, back onto the plunge point; then the path
    // runs along the floor and climbs onto the edge. The ramp's moves are steeper than the
    // guard's limit, and the tip's arc through their ends rises well above them.
    const double tanA = std::tan(20.0 * std::numbers::pi / 180.0);
    const double half = 3.0 * tanA;
    std::vector<TCMovementBaseData> moves = {
        {-12.0, 5.0, -3.0 + 2 * half}, {-9.0, 5.0, -3.0 + half}, {-10.5, 5.0, -3.0 + half / 2}};
    const std::size_t plunge = moves.size();
    for (const TCMovementBaseData& m : samples({-12.0, -3.0, -2.76, -2.52, -2.28}))
        moves.push_back(m);
    ASSERT_GT(deepestMoveDip(moves), 0.01);

    struct Row {
        const char* name;
        std::vector<std::size_t> ramps; // the ramp's points are marked, the plunge point is not
        bool rampKept;
    };
    const Row rows[] = {
        {"marked", {0, 1, 2}, true},
        {"unmarked, taken for a climb", {}, false},
        {"the last ramp point unmarked", {0, 1}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<TCMovementBaseData> guarded = moves;
        guardSteepMoves(guarded, kGuardToolRadius, 0.003, row.ramps);
        EXPECT_LE(deepestMoveDip(guarded), 0.003);
        ASSERT_GT(guarded.size(), plunge);
        bool kept = true;
        for (std::size_t i = 0; i <= plunge; ++i)
            kept = kept && guarded[i].x() == moves[i].x() && guarded[i].z() == moves[i].z();
        EXPECT_EQ(kept, row.rampKept);
        if (row.rampKept) {
            for (std::size_t i = 1; i <= plunge; ++i) {
                const double drop = guarded[i - 1].z() - guarded[i].z();
                EXPECT_LE(drop / std::fabs(guarded[i].x() - guarded[i - 1].x()), tanA + 1e-9);
            }
        }
        // the climb onto the edge is lifted all the same
        EXPECT_GT(guarded.size() - plunge, moves.size() - plunge);
    }

    // a link leaving a ramp point is guarded as a link
    std::vector<TCMovementBaseData> link = samples({-0.57, 0.29});
    link.back().setNoCut();
    std::vector<TCMovementBaseData> guarded = link;
    guardSteepMoves(guarded, kGuardToolRadius, 0.003, {0});
    EXPECT_GT(guarded.size(), link.size());
}

TEST(SteepMoveGuard, GentleAndRapidMovesAndFlatTipsStayAsTheyAre)
{
    // a flat run and a shallow ramp a grid step apart
    std::vector<TCMovementBaseData> gentle;
    for (int i = 0; i <= 8; ++i)
        gentle.emplace_back(0.25 * i, 0.0, i < 4 ? 1.0 : 1.0 + 0.02 * (i - 4));
    std::vector<TCMovementBaseData> moves = gentle;
    guardSteepMoves(moves, kGuardToolRadius, 0.003);
    EXPECT_EQ(moves.size(), gentle.size());

    // a rapid over the edge and a cutter without a ball keep their single move
    std::vector<TCMovementBaseData> steep = samples({-3.0, -2.52});
    steep.back().setRapid();
    moves = steep;
    guardSteepMoves(moves, kGuardToolRadius, 0.003);
    EXPECT_EQ(moves.size(), 2u);
    moves = samples({-3.0, -2.52});
    guardSteepMoves(moves, 0.0, 0.003);
    EXPECT_EQ(moves.size(), 2u);
}

// A tilted tool's entry comes straight down the world's vertical onto its first sample: in the
// tool's frame a steep cut whose band value x + z slope stays. Like a plunge along the tool's
// own axis it stays as it is; another steep cut under the same ceiling is still lifted.
TEST(SteepMoveGuard, ADescentDownTheWorldsVerticalUnderATiltedToolStays)
{
    const double a = std::numbers::pi / 6.0, slope = std::tan(a);
    const SlantedCeiling ceiling{100.0, slope};
    // 6 mm down the world's vertical: (-sin a, cos a) per mm in the tool's frame
    std::vector<TCMovementBaseData> vertical;
    vertical.emplace_back(10.0 - 6.0 * std::sin(a), 0.0, 6.0 * std::cos(a));
    vertical.emplace_back(10.0, 0.0, 0.0);
    std::vector<TCMovementBaseData> moves = vertical;
    guardSteepMoves(moves, kGuardToolRadius, 0.003, {}, ceiling);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_DOUBLE_EQ(moves[0].x(), vertical[0].x());
    EXPECT_DOUBLE_EQ(moves[0].z(), vertical[0].z());

    // the same move without a tilt, and a steeper one under the tilt, are lifted
    moves = vertical;
    guardSteepMoves(moves, kGuardToolRadius, 0.003);
    EXPECT_GT(moves.size(), 2u);
    moves = vertical;
    moves[0].setPosition(10.0 - 2.0 * std::sin(a), 0.0, 6.0 * std::cos(a));
    guardSteepMoves(moves, kGuardToolRadius, 0.003, {}, ceiling);
    EXPECT_GT(moves.size(), 2u);
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// A long finishing pass is judged on several threads: rows of samples over a field of edges,
// enough moves for many shares, give the same records on one thread as on four.
TEST(SteepMoveGuard, ManyThreadsGiveTheSameMovesAsOne)
{
    std::vector<TCMovementBaseData> moves;
    for (int row = 0; row < 40; ++row)
        for (int i = 0; i < 2000; ++i) {
            // a plate edge every 6 mm along the row, each crossed up to 3 mm beyond it
            const double x = -3.0 + 0.24 * i;
            moves.emplace_back(x, row * 1.0, overEdge(std::fmod(x + 3.0, 6.0) - 3.0));
        }
    std::vector<TCMovementBaseData> one = moves;
    std::vector<TCMovementBaseData> four = moves;
    {
        const platform::ThreadBudgetScope budget(1);
        guardSteepMoves(one, kGuardToolRadius, 0.003);
    }
    {
        const platform::ThreadBudgetScope budget(4);
        guardSteepMoves(four, kGuardToolRadius, 0.003);
    }
    ASSERT_GT(one.size(), moves.size()) << "nothing was lifted";
    ASSERT_EQ(one.size(), four.size());
    for (std::size_t i = 0; i < one.size(); ++i)
        ASSERT_TRUE(one[i].x() == four[i].x() && one[i].y() == four[i].y() && one[i].z() == four[i].z()
                    && one[i].raw().flags == four[i].raw().flags)
            << "record " << i;
}

} // namespace
} // namespace kelvora::toolpath

namespace kelvora::toolpath {
namespace {

// An array made with room for the added points (as the calculation makes it) takes them in
// place, shifting its moves from the back: the records are those of an array without room,
// which gets a new one. The field lifts moves all along, so every run of kept moves shifts.
TEST(SteepMoveGuard, PointsGoInPlaceWhereTheArrayHasRoom)
{
    constexpr std::size_t kMaxAddedPerMove = 17; // pieces of a lifted move, ends included
    std::vector<TCMovementBaseData> moves;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 400; ++i) {
            const double x = -3.0 + 0.24 * i;
            moves.emplace_back(x, row * 1.0, overEdge(std::fmod(x + 3.0, 6.0) - 3.0));
        }
    std::vector<TCMovementBaseData> tight = moves;
    tight.shrink_to_fit();
    std::vector<TCMovementBaseData> roomy;
    roomy.reserve(moves.size() * (kMaxAddedPerMove + 1));
    roomy = moves;
    const auto* storage = roomy.data();
    guardSteepMoves(tight, kGuardToolRadius, 0.003);
    guardSteepMoves(roomy, kGuardToolRadius, 0.003);
    ASSERT_GT(tight.size(), moves.size()) << "nothing was lifted";
    EXPECT_EQ(roomy.data(), storage) << "the points did not go in place";
    ASSERT_EQ(roomy.size(), tight.size());
    for (std::size_t i = 0; i < tight.size(); ++i)
        ASSERT_TRUE(roomy[i].x() == tight[i].x() && roomy[i].y() == tight[i].y() && roomy[i].z() == tight[i].z()
                    && roomy[i].raw().flags == tight[i].raw().flags)
            << "record " << i;
}

} // namespace
} // namespace kelvora::toolpath
