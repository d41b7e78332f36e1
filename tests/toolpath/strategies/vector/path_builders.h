/*
 * Converts millimetre coordinates to the integer units of clip paths and back, and measures
 * distances between them in millimetres. The builders multiply by kPathScale, and the distance
 * helpers go back through mm, so tests compare their results with tool distances directly.
 */
#pragma once
// Integer paths for the vector strategy tests, written in millimetres.

#include "foundation/clip/clipper.h"
#include "vector/integer_paths.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace kelvora::test {

inline clip::Path64 mmPath(std::initializer_list<std::pair<double, double>> points)
{
    clip::Path64 p;
    for (const auto& [x, y] : points)
        p.push_back({std::llround(x * kPathScale), std::llround(y * kPathScale), 0});
    return p;
}

// Counter-clockwise (y up) unless reversed.
inline clip::Path64 mmRect(double x0, double y0, double x1, double y1, bool clockwise = false)
{
    return clockwise ? mmPath({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}})
                     : mmPath({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline double mm(std::int64_t units)
{
    return static_cast<double>(units) / kPathScale;
}

// Distance in mm from (x, y) in units to the segment a-b.
inline double mmDistanceToSegment(const clip::Point64& p, const clip::Point64& a, const clip::Point64& b)
{
    const double ax = mm(a.x), ay = mm(a.y), bx = mm(b.x), by = mm(b.y), px = mm(p.x), py = mm(p.y);
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // A segment of no length keeps t at 0, so the result is the distance to a and nothing is
    // divided by zero.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

inline double mmDistanceToPath(const clip::Point64& p, const clip::Path64& path, bool closed)
{
    double best = 1e300;
    const std::size_t n = path.size();
    // A closed path gets one more pass, where the modulo joins the last point to the first. An
    // empty path, or an open one of a single point, has no segment and returns 1e300.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        best = std::min(best, mmDistanceToSegment(p, path[i], path[(i + 1) % n]));
    return best;
}

} // namespace kelvora::test
