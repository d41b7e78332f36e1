// The steep-move guard: a ball of radius 3 climbing over a plate's edge at x = 0 (top at z = 0)
// has its exact tip height -3 + sqrt(9 - d^2) at d = distance beyond the edge; the straight cut
// between two samples of that profile dips under it, the guarded polyline must not.

#include "toolpath/strategies/grid3d/steep_move_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora::toolpath {
namespace {

constexpr double kRadius = 3.0;

double overEdge(double x)
{
    const double d = -x; // the tool beyond the edge at x < 0
    if (d <= 0.0)
        return 0.0;
    return d >= kRadius ? -kRadius : -kRadius + std::sqrt(kRadius * kRadius - d * d);
}

// The deepest point of the polyline below the profile, sampled every 0.001 mm along X.
double deepestDip(const std::vector<TCMovementBaseData>& moves)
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
        ASSERT_GT(deepestDip(row.moves), 0.01) << "the straight moves already clear the edge";
        std::vector<TCMovementBaseData> guarded = row.moves;
        guardSteepMoves(guarded, kRadius, 0.003);
        EXPECT_LE(deepestDip(guarded), 0.003);
        // the samples themselves stay, in order
        std::size_t k = 0;
        for (const auto& m : guarded)
            if (k < row.moves.size() && m.x() == row.moves[k].x() && m.z() == row.moves[k].z())
                ++k;
        EXPECT_EQ(k, row.moves.size());
    }
}

TEST(SteepMoveGuard, GentleAndRapidMovesAndFlatTipsStayAsTheyAre)
{
    // a flat run and a shallow ramp a grid step apart
    std::vector<TCMovementBaseData> gentle;
    for (int i = 0; i <= 8; ++i)
        gentle.emplace_back(0.25 * i, 0.0, i < 4 ? 1.0 : 1.0 + 0.02 * (i - 4));
    std::vector<TCMovementBaseData> moves = gentle;
    guardSteepMoves(moves, kRadius, 0.003);
    EXPECT_EQ(moves.size(), gentle.size());

    // a rapid over the edge and a cutter without a ball keep their single move
    std::vector<TCMovementBaseData> steep = samples({-3.0, -2.52});
    steep.back().setRapid();
    moves = steep;
    guardSteepMoves(moves, kRadius, 0.003);
    EXPECT_EQ(moves.size(), 2u);
    moves = samples({-3.0, -2.52});
    guardSteepMoves(moves, 0.0, 0.003);
    EXPECT_EQ(moves.size(), 2u);
}

} // namespace
} // namespace kelvora::toolpath
