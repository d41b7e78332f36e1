#include "foundation/math/exact_turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvora {
namespace {

// Points a few units of the last place off the line y = x, against a and b far along it: rounded
// products give the wrong side for many of them. Every coordinate is a whole multiple of 2^-53
// below 32, so that the turn in 128-bit integers of those multiples is exact.
TEST(ExactTurn, NearlyCollinearPointsGetTheirExactSide)
{
    const double unit = std::ldexp(1.0, -53);
    auto whole = [&](double v) { return __int128(std::int64_t(v / unit)); };
    auto exact = [&](const Point2D& a, const Point2D& b, const Point2D& c) {
        const __int128 t = (whole(b.x) - whole(a.x)) * (whole(c.y) - whole(a.y))
                           - (whole(b.y) - whole(a.y)) * (whole(c.x) - whole(a.x));
        return t > 0 ? 1 : t < 0 ? -1 : 0;
    };
    const Point2D lines[][2] = {{{12, 12}, {24, 24}}, {{24, 24}, {12, 12}}, {{0.5, 0.5}, {17.3, 17.3}}};
    int roundedWrong = 0;
    for (const auto& line : lines)
        for (int i = 0; i < 48; ++i)
            for (int j = 0; j < 48; ++j) {
                const Point2D a = line[0], b = line[1], c(0.5 + i * unit, 0.5 + j * unit);
                const int expected = exact(a, b, c);
                EXPECT_EQ(exactTurn(a, b, c), expected) << i << ", " << j;
                // any two points swapped turn the other way
                EXPECT_EQ(exactTurn(b, a, c), -expected) << i << ", " << j;
                EXPECT_EQ(exactTurn(c, b, a), -expected) << i << ", " << j;
                EXPECT_EQ(exactTurn(b, c, a), expected) << i << ", " << j;
                const double rounded = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                roundedWrong += (rounded > 0 ? 1 : rounded < 0 ? -1 : 0) != expected;
            }
    EXPECT_GT(roundedWrong, 100); // the points are hard ones
}

TEST(ExactTurn, PlainAndUnfitPoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        Point2D a, b, c;
        int turn;
    };
    const Case cases[] = {
        {"left", {0, 0}, {1, 0}, {0, 1}, 1},
        {"right", {0, 0}, {1, 0}, {0, -1}, -1},
        {"on the line, past its end", {0, 0}, {1, 0}, {3, 0}, 0},
        {"two points the same", {2, 5}, {2, 5}, {7, 1}, 0},
        {"not a number", {0, 0}, {1, 0}, {nan, 1}, 0},
        {"infinite", {0, 0}, {1, 0}, {0, inf}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactTurn(c.a, c.b, c.c), c.turn);
    }
}

} // namespace
} // namespace kelvora
