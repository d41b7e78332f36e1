#pragma once
// Plain measurements the vector toolpath tests check movements with: distances to a curve and to
// a rectangle's outline, and the even-odd inside test, written out by brute force.

#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora::test {

// Distance to the rectangle's outline, positive inside and outside.
inline double distanceToRectOutline(double x, double y, double x0, double y0, double x1, double y1)
{
    const double dx = std::max({x0 - x, 0.0, x - x1});
    const double dy = std::max({y0 - y, 0.0, y - y1});
    if (dx > 0 || dy > 0)
        return std::hypot(dx, dy);
    return std::min({x - x0, x1 - x, y - y0, y1 - y});
}

// Distance to the closed curve's segments.
inline double distanceToCurve(double x, double y, const Polyline& c)
{
    double best = 1e300;
    const int n = c.count();
    for (int i = 0; i < n; ++i) {
        const Point3D& a = *c.getPoint(i);
        const Point3D& b = *c.getPoint((i + 1) % n);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
    }
    return best;
}

inline bool insideCurve(double x, double y, const Polyline& c)
{
    bool in = false;
    const int n = c.count();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const Point3D& a = *c.getPoint(i);
        const Point3D& b = *c.getPoint(j);
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

} // namespace kelvora::test
