#include "grid/rotary_cutter_drop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvora {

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
    m_slabs.resize(std::size_t(std::ceil((maxX + m_reach - m_x0) / m_width)) + 1);
    for (std::uint32_t k = 0; k < m_triangles.size(); ++k)
        for (int s = slabOf(m_minX[k] - m_reach), last = slabOf(m_maxX[k] + m_reach); s <= last; ++s)
            m_slabs[std::size_t(s)].facets.push_back(k);
    for (Slab& slab : m_slabs)
        std::sort(slab.facets.begin(), slab.facets.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return m_outer[a] > m_outer[b]; });
}

int RotaryCutterDrop::slabOf(double x) const
{
    return std::clamp(int(std::floor((x - m_x0) / m_width)), 0, int(m_slabs.size()) - 1);
}

double RotaryCutterDrop::tipZ(double x, double degrees, double floor) const
{
    if (m_slabs.empty())
        return floor;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double corner = m_contacts.end().cornerRadius;
    double best = floor + m_contacts.tipBelowCorner();
    for (const std::uint32_t k : m_slabs[std::size_t(slabOf(x))].facets) {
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
        best = m_contacts.cornerZ(t, x, 0.0, best);
    }
    return best - m_contacts.tipBelowCorner();
}

} // namespace kelvora
