#include "foundation/math/exact_turn.h"

#include <array>
#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// a + b and its rounding error: the two add up to a + b exactly.
void twoSum(double a, double b, double& sum, double& error)
{
    sum = a + b;
    const double bPart = sum - a;
    error = (a - (sum - bPart)) + (b - bPart);
}

// The sign of (b.x - a.x)(c.y - a.y) - (b.y - a.y)(c.x - a.x) worked out without rounding: each
// difference as a rounded value and its error, each product of those parts as a rounded value
// and its error (fma), and the sixteen terms summed into a list of parts that do not overlap,
// smallest first, whose largest part carries the sign.
int exactSign(const Point2D& a, const Point2D& b, const Point2D& c)
{
    std::array<double, 2> bx, cy, by, cx;
    twoSum(b.x, -a.x, bx[0], bx[1]);
    twoSum(c.y, -a.y, cy[0], cy[1]);
    twoSum(b.y, -a.y, by[0], by[1]);
    twoSum(c.x, -a.x, cx[0], cx[1]);
    std::array<double, 16> parts{};
    int count = 0;
    auto add = [&](double term) {
        double carry = term;
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            double error = 0.0;
            twoSum(carry, parts[std::size_t(k)], carry, error);
            if (error != 0.0)
                parts[std::size_t(kept++)] = error;
        }
        if (carry != 0.0 || kept == 0)
            parts[std::size_t(kept++)] = carry;
        count = kept;
    };
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double plus = bx[std::size_t(i)] * cy[std::size_t(j)];
            add(plus);
            add(std::fma(bx[std::size_t(i)], cy[std::size_t(j)], -plus));
            const double minus = by[std::size_t(i)] * cx[std::size_t(j)];
            add(-minus);
            add(-std::fma(by[std::size_t(i)], cx[std::size_t(j)], -minus));
        }
    const double top = parts[std::size_t(count - 1)];
    return top > 0.0 ? 1 : top < 0.0 ? -1 : 0;
}

} // namespace

int exactTurn(const Point2D& a, const Point2D& b, const Point2D& c)
{
    const double left = (b.x - a.x) * (c.y - a.y);
    const double right = (b.y - a.y) * (c.x - a.x);
    const double turn = left - right;
    // The rounding of three differences, two products and their difference stays within this
    // share of the products' sizes: a larger result has the exact one's sign.
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon() / 2;
    constexpr double kBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
    if (std::abs(turn) > kBound * (std::abs(left) + std::abs(right)))
        return turn > 0.0 ? 1 : -1;
    if (!std::isfinite(turn))
        return 0;
    return exactSign(a, b, c);
}

} // namespace kelvora
