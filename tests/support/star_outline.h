#pragma once
// A five-pointed star the tests draw as a freeform area: concave, so that straight paths leave it
// at its notches and come back in.

#include "vector/polyline.h"

#include <cmath>
#include <numbers>

namespace kelvora::test {

// Closed, round (cx, cy), its points r from the middle and its notches at 0.4 r.
inline Polyline starOutline(double cx, double cy, double r)
{
    Polyline star;
    for (int k = 0; k < 10; ++k) {
        const double a = (90.0 + 36.0 * k) * std::numbers::pi / 180.0;
        const double rk = k % 2 == 1 ? 0.4 * r : r;
        star.addPoint(cx + rk * std::cos(a), cy + rk * std::sin(a), 0.0);
    }
    star.setClosed(true);
    return star;
}

} // namespace kelvora::test
