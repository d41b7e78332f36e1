#include "grid/rotary_cutter_drop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvora {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// How near the triangle's shadow on the YZ plane comes to the axis.
double nearestToAxis(const FacetCutterDrop::Triangle& t)
{
    auto cross = [&](int i, int j) { return t.v[i][1] * t.v[j][2] - t.v[i][2] * t.v[j][1]; };
    const double c0 = cross(0, 1), c1 = cross(1, 2), c2 = cross(2, 0);
    if ((c0 >= 0.0 && c1 >= 0.0 && c2 >= 0.0) || (c0 <= 0.0 && c1 <= 0.0 && c2 <= 0.0))
        return 0.0; // the axis passes through it
    double nearest = std::numeric_limits<double>::max();
    for (int k = 0; k < 3; ++k) {
        const double* p = t.v[k];
        const double* q = t.v[(k + 1) % 3];
        const double ey = q[1] - p[1], ez = q[2] - p[2];
        const double len2 = ey * ey + ez * ez;
        const double s = len2 > 0.0 ? std::clamp(-(p[1] * ey + p[2] * ez) / len2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(p[1] + s * ey, p[2] + s * ez));
    }
    return nearest;
}

} // namespace

RotaryCutterDrop::RotaryCutterDrop(const std::vector<Facet>& facets, CutterEnd end, double tipBelowCorner)
    : m_contacts({}, end, tipBelowCorner), m_reach(end.reach())
{
    if (facets.empty() || !(m_reach > 0.0))
        return;
    m_triangles.reserve(facets.size());
    double minX = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    for (const Facet& f : facets) {
        FacetCutterDrop::Triangle t{};
        const Point3D* p[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
        double outer = 0.0;
        for (int k = 0; k < 3; ++k) {
            t.v[k][0] = p[k]->x;
            t.v[k][1] = p[k]->y;
            t.v[k][2] = p[k]->z;
            outer = std::max(outer, std::hypot(p[k]->y, p[k]->z));
        }
        const double low = std::min({t.v[0][0], t.v[1][0], t.v[2][0]});
        const double high = std::max({t.v[0][0], t.v[1][0], t.v[2][0]});
        minX = std::min(minX, low);
        maxX = std::max(maxX, high);
        m_triangles.push_back(t);
        m_outer.push_back(outer);
        m_minX.push_back(low);
        m_maxX.push_back(high);
    }
    // slabs as wide as the end's radius: a small facet lands in about three of them
    m_width = m_reach;
    m_x0 = minX - m_reach;
    m_slabs = int(std::ceil((maxX + m_reach - m_x0) / m_width)) + 1;
    m_buckets.resize(std::size_t(m_slabs) * kSectors);
    constexpr double kSector = 360.0 / kSectors;
    for (std::uint32_t k = 0; k < m_triangles.size(); ++k) {
        const FacetCutterDrop::Triangle& t = m_triangles[k];
        // Seen at angle a the tool lies on the line at a from +Z towards +Y, and a point at angle
        // psi and radius r lies r sin(psi - a) beside it: no farther off than the end reaches
        // for angles within asin(reach / r) of the facet's own or of the opposite one (below the
        // axis, where a tool that has come down past it still meets the point). One as near the
        // axis as the end's reach may be reached from any angle.
        const double nearest = nearestToAxis(t);
        int first = 0, last = kSectors - 1;
        if (nearest > m_reach) {
            const double a0 = std::atan2(t.v[0][1], t.v[0][2]) * kDegrees;
            double low = 0.0, high = 0.0; // from a0
            for (int v = 1; v < 3; ++v) {
                const double off = std::remainder(std::atan2(t.v[v][1], t.v[v][2]) * kDegrees - a0, 360.0);
                low = std::min(low, off);
                high = std::max(high, off);
            }
            const double spread = std::asin(m_reach / nearest) * kDegrees;
            first = int(std::floor((a0 + low - spread) / kSector));
            last = int(std::floor((a0 + high + spread) / kSector));
            if (last - first >= kSectors)
                first = 0, last = kSectors - 1;
        }
        std::vector<bool> reached(kSectors, false);
        for (int sector = first; sector <= last; ++sector)
            for (const int turn : {0, kSectors / 2})
                reached[std::size_t((((sector + turn) % kSectors) + kSectors) % kSectors)] = true;
        for (int s = slabOf(m_minX[k] - m_reach), end = slabOf(m_maxX[k] + m_reach); s <= end; ++s)
            for (int sector = 0; sector < kSectors; ++sector)
                if (reached[std::size_t(sector)])
                    bucket(s, sector).push_back(k);
    }
    for (auto& b : m_buckets)
        std::sort(b.begin(), b.end(), [this](std::uint32_t a, std::uint32_t c) { return m_outer[a] > m_outer[c]; });
}

int RotaryCutterDrop::slabOf(double x) const
{
    return std::clamp(int(std::floor((x - m_x0) / m_width)), 0, m_slabs - 1);
}

double RotaryCutterDrop::tipZ(double x, double degrees, double floor) const
{
    if (m_buckets.empty())
        return floor;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double corner = m_contacts.end().cornerRadius;
    double best = floor + m_contacts.tipBelowCorner();
    const int sector = ((int(std::floor(degrees / (360.0 / kSectors))) % kSectors) + kSectors) % kSectors;
    for (const std::uint32_t k : m_buckets[std::size_t(slabOf(x)) * kSectors + std::size_t(sector)]) {
        // turned, no point of the facet stands higher than its farthest from the axis
        if (m_outer[k] + corner <= best)
            break;
        if (m_minX[k] > x + m_reach || m_maxX[k] < x - m_reach)
            continue;
        FacetCutterDrop::Triangle t = m_triangles[k];
        double lowY = std::numeric_limits<double>::max(), highY = std::numeric_limits<double>::lowest();
        t.top = std::numeric_limits<double>::lowest();
        for (auto& v : t.v) {
            const double y = v[1] * c - v[2] * s;
            v[2] = v[1] * s + v[2] * c;
            v[1] = y;
            lowY = std::min(lowY, y);
            highY = std::max(highY, y);
            t.top = std::max(t.top, v[2]);
        }
        if (t.top + corner <= best || lowY > m_reach || highY < -m_reach)
            continue;
        // a cone stands lower than the top by its flank's rise over the nearest corner of the box
        const CutterEnd& end = m_contacts.end();
        if (end.coneSlope > 0.0) {
            const double dx = std::max({0.0, m_minX[k] - x, x - m_maxX[k]});
            const double dy = std::max({0.0, lowY, -highY});
            if (t.top - end.coneSlope * std::max(0.0, std::hypot(dx, dy) - end.flatRadius) <= best)
                continue;
        }
        best = m_contacts.cornerZ(t, x, 0.0, best);
    }
    return best - m_contacts.tipBelowCorner();
}

} // namespace kelvora
