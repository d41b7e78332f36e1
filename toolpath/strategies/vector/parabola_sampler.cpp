/*
 * Samples a parabola in a frame laid along its directrix, where it is a plain function of x,
 * splits chords recursively there and maps the chosen points back between the unchanged ends.
 */
#include "toolpath/strategies/vector/parabola_sampler.h"

#include <cmath>

namespace kelvora::toolpath {

namespace {

// The parabola in a frame whose x axis is the directrix: y = ((x - fx)^2 + fy^2) / (2 fy).
struct Parabola {
    double fx;
    double fy;
    double y(double x) const { return ((x - fx) * (x - fx) + fy * fy) / (2.0 * fy); }
};

// Appends the inner points in order from xa to xb, without the ends. The caller rules out xa == xb
// and fy == 0, which would divide by zero.
void split(const Parabola& p, double xa, double xb, double maxDeviation, std::vector<double>& xs, int depth)
{
    const double ya = p.y(xa);
    const double yb = p.y(xb);
    const double slope = (yb - ya) / (xb - xa);
    // Where the tangent runs parallel to the chord, the curve is farthest from it.
    const double xm = p.fx + slope * p.fy;
    // The negated test also stops on NaN and when rounding puts xm on an end.
    if (!(xm > std::min(xa, xb) && xm < std::max(xa, xb)) || depth > 60)
        return;
    // Dividing turns the vertical gap into the distance from the chord. With fx = 0, fy = 1 and x
    // from -2 to 2, the slope is 0, xm is 0 and the deviation is 2.5 - 0.5 = 2.
    const double deviation = std::abs(p.y(xm) - (ya + slope * (xm - xa))) / std::sqrt(1.0 + slope * slope);
    if (deviation <= maxDeviation)
        return;
    split(p, xa, xm, maxDeviation, xs, depth + 1);
    xs.push_back(xm);
    split(p, xm, xb, maxDeviation, xs, depth + 1);
}

} // namespace

std::vector<Point2D> sampleParabola(const Point2D& focus, const Point2D& lineA, const Point2D& lineB,
                                    const Point2D& from, const Point2D& to, double maxDeviation)
{
    const double lx = lineB.x - lineA.x;
    const double ly = lineB.y - lineA.y;
    const double length = std::hypot(lx, ly);
    std::vector<Point2D> out{from};
    if (length == 0.0) {
        out.push_back(to);
        return out;
    }
    const double ux = lx / length;
    const double uy = ly / length;
    const auto alongX = [&](const Point2D& q) { return (q.x - lineA.x) * ux + (q.y - lineA.y) * uy; };
    const auto alongY = [&](const Point2D& q) { return ux * (q.y - lineA.y) - uy * (q.x - lineA.x); };
    // fy is signed, so the curve opens toward the focus on either side of the line.
    const Parabola parabola{alongX(focus), alongY(focus)};
    const double xa = alongX(from);
    const double xb = alongX(to);
    if (parabola.fy == 0.0 || xa == xb) {
        out.push_back(to);
        return out;
    }
    std::vector<double> xs;
    split(parabola, xa, xb, std::max(maxDeviation, 1e-12), xs, 0);
    for (double x : xs) {
        const double y = parabola.y(x);
        out.emplace_back(lineA.x + x * ux - y * uy, lineA.y + x * uy + y * ux);
    }
    out.push_back(to);
    return out;
}

} // namespace kelvora::toolpath
