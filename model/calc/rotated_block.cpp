/*
 * Works out from the four corners of a rectangular section either its reach along one ray from the
 * axis or the band of heights it covers over each column of a row. Both calculations fold the
 * angle to 0..90 degrees and share the side growth between Y and Z by its cosine and sine. No
 * state is kept between calls, and clampIntoColumn applies a band that rotatedBlockLimits has
 * produced.
 */
#include "model/calc/rotated_block.h"

#include "foundation/math/angles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvora {

namespace {

struct YZ {
    double y = 0.0;
    double z = 0.0;
};

// The angle folded onto 0..90 degrees: how far the view has turned from the nearest face.
double foldedAngle(double a)
{
    // fmod keeps the sign of its argument, hence the shift for negatives: -30 becomes 330, then
    // 150, then 30.
    double v = std::fmod(a, 360.0);
    if (v < 0.0)
        v += 360.0;
    if (v > 180.0)
        v -= 180.0;
    if (v > 90.0)
        v = 180.0 - v;
    return v;
}

// The part turned by a about X, as the rows see it.
YZ turned(YZ p, double a)
{
    const double c = std::cos(a * DEG_TO_RAD), s = std::sin(a * DEG_TO_RAD);
    return {p.y * c - p.z * s, p.y * s + p.z * c};
}

// The order carries meaning: entry k is the corner of quadrant k in blockRadiusAtAngle, and
// entries k and k + 1 share a side in rotatedBlockLimits.
std::array<YZ, 4> corners(double minY, double maxY, double minZ, double maxZ)
{
    return {YZ{maxY, maxZ}, YZ{maxY, minZ}, YZ{minY, minZ}, YZ{minY, maxZ}};
}

} // namespace

double blockRadiusAtAngle(const BlockSection& b, double angleDeg, double skin, double width)
{
    double u = std::fmod(angleDeg, 360.0);
    if (u < 0.0)
        u += 360.0;
    const double v = foldedAngle(angleDeg) * DEG_TO_RAD;
    const double growY = skin + width * std::cos(v), growZ = skin + width * std::sin(v);
    // The direction on top at angle u, back in the part's frame.
    const double dy = std::sin(u * DEG_TO_RAD), dz = std::cos(u * DEG_TO_RAD);
    double t = std::fabs(b.maxY) + std::fabs(b.minY) + std::fabs(b.maxZ) + std::fabs(b.minZ) + growY + growZ;
    // The nearer of the two sides the ray heads for wins. With Y and Z limits of 10 and 5, no
    // growth and 30 degrees, 10 / 0.5 = 20 loses to 5 / 0.866 = 5.77. A component near zero is
    // skipped, as its side is never met.
    if (dy > 1e-12)
        t = std::min(t, (b.maxY + growY) / dy);
    else if (dy < -1e-12)
        t = std::min(t, (b.minY - growY) / dy);
    if (dz > 1e-12)
        t = std::min(t, (b.maxZ + growZ) / dz);
    else if (dz < -1e-12)
        t = std::min(t, (b.minZ - growZ) / dz);
    const std::array<YZ, 4> c = corners(b.minY, b.maxY, b.minZ, b.maxZ);
    const int quadrant = u < 90.0 ? 0 : u < 180.0 ? 1 : u < 270.0 ? 2 : 3;
    const double corner = std::hypot(c[std::size_t(quadrant)].y, c[std::size_t(quadrant)].z) + skin;
    return std::max(0.0, std::min(t, corner));
}

std::vector<ColumnLimits> rotatedBlockLimits(const BlockSection& b, double angleDeg, double width, double dropBelow,
                                             const std::vector<double>& columnY)
{
    std::vector<ColumnLimits> out(columnY.size());
    const double v = foldedAngle(angleDeg);
    double top = -1e300, bottom = 1e300;
    for (const YZ& p : corners(b.minY, b.maxY, b.minZ, b.maxZ)) {
        const YZ q = turned(p, angleDeg);
        top = std::max(top, q.z);
        bottom = std::min(bottom, q.z);
    }
    bottom -= dropBelow;
    // Seen square on, the block is one band across every column.
    if (v < 1e-6 || v > 90.0 - 1e-6) {
        // Two sides stand upright here, and their slope below would divide by zero.
        for (ColumnLimits& l : out)
            l = {bottom, top};
        return out;
    }
    const double growY = width * std::cos(v * DEG_TO_RAD), growZ = width * std::sin(v * DEG_TO_RAD);
    std::array<YZ, 4> g = corners(b.minY - growY, b.maxY + growY, b.minZ - growZ, b.maxZ + growZ);
    YZ centre;
    for (YZ& p : g) {
        p = turned(p, angleDeg);
        centre.y += p.y / 4.0;
        centre.z += p.z / 4.0;
    }
    // Each side of the turned section as a line z = z0 + slope (y - y0), above or below the inside.
    struct Line {
        double y0, z0, slope;
        double at(double y) const { return z0 + slope * (y - y0); }
    };
    std::vector<Line> uppers, lowers;
    for (std::size_t k = 0; k < 4; ++k) {
        const YZ& p = g[k];
        const YZ& q = g[(k + 1) % 4];
        const Line line{p.y, p.z, (q.z - p.z) / (q.y - p.y)};
        (line.at(centre.y) > centre.z ? uppers : lowers).push_back(line);
    }
    for (std::size_t k = 0; k < columnY.size(); ++k) {
        const double y = columnY[k];
        // Starting from the ungrown top keeps width from raising the block. For a square of half
        // side 10 at 45 degrees without growth, column 5 gets 9.14, while column 20 gets upper
        // -5.86 and lower 5.86, a miss.
        double upper = top, lower = -1e300;
        for (const Line& l : uppers)
            upper = std::min(upper, l.at(y));
        for (const Line& l : lowers)
            lower = std::max(lower, l.at(y));
        out[k] = {std::max(lower - dropBelow, bottom), upper};
    }
    return out;
}

double clampIntoColumn(double value, const ColumnLimits& l)
{
    // The upper limit is applied last so that it wins when the limits are crossed, a case
    // std::clamp does not allow.
    return std::min(std::max(value, l.lower), l.upper);
}

} // namespace kelvora
