#include "grid/facet_cutter_drop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvora {

namespace {

// The largest root of a q^2 + b q + c = 0 (a > 0); false without a real one.
bool largerRoot(double a, double b, double c, double& q)
{
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0)
        return false;
    q = (-b + std::sqrt(d)) / (2.0 * a);
    return true;
}

} // namespace

double CutterEnd::reach() const
{
    if (coneSlope > 0.0)
        return std::max(flatRadius, rimRadius);
    const double full = flatRadius + cornerRadius;
    return rimRadius > 0.0 ? std::min(rimRadius, full) : full;
}

double CutterEnd::flankLift() const
{
    if (!(tipBallRadius > 0.0))
        return 0.0;
    return tipBallRadius - std::sqrt(std::max(0.0, tipBallRadius * tipBallRadius - flatRadius * flatRadius));
}

CutterEnd CutterEnd::grownBy(double skin, double& tipBelowCorner) const
{
    if (coneSlope > 0.0) {
        // A point or a ball tip grown by a skin is a ball tip of the skin's radius, or of its own
        // and the skin, meeting the flank skin cos(half angle) farther out; the tip it stands for
        // lies the skin above the grown one.
        tipBelowCorner = -skin;
        const double cosHalf = coneSlope / std::hypot(1.0, coneSlope);
        CutterEnd grown = *this;
        grown.rimRadius = std::max(0.0, rimRadius + skin);
        grown.flatRadius = std::max(0.0, flatRadius + skin * cosHalf);
        // a flat tip keeps a flat out to where its flank's offset starts, short of its rounded rim
        grown.tipBallRadius = tipBallRadius > 0.0 || flatRadius <= 0.0 ? grown.flatRadius / cosHalf : 0.0;
        return grown;
    }
    const double rim = rimRadius > 0.0 ? std::max(0.0, rimRadius + skin) : 0.0;
    if (cornerRadius + skin >= 0.0) {
        tipBelowCorner = cornerRadius;
        return {flatRadius, cornerRadius + skin, rim};
    }
    // shrunk past its corner: a narrower flat disc, as far above the tip as the skin is deep
    tipBelowCorner = -skin;
    const double flat = std::max(0.0, flatRadius + cornerRadius + skin);
    return {rim > 0.0 ? std::min(flat, rim) : flat, 0.0};
}

FacetCutterDrop::FacetCutterDrop(const std::vector<Facet>& facets, CutterEnd end, double tipBelowCorner)
    : m_end(end), m_reach(end.reach()), m_tipBelowCorner(tipBelowCorner)
{
    m_shape = {end, m_reach, end.coneSlope <= 0.0 && m_reach < end.flatRadius + end.cornerRadius};
    if (end.coneSlope > 0.0 && end.tipBallRadius > 0.0) {
        const double rim = std::min(end.flatRadius, m_reach);
        m_tipBall = {CutterEnd{0.0, end.tipBallRadius, rim}, rim, rim < end.tipBallRadius};
        m_flankLift = end.flankLift();
    }
    const double reach = m_reach;
    if (facets.empty() || !(reach > 0.0))
        return;
    m_triangles.reserve(facets.size());
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Facet& f : facets) {
        Triangle t{};
        const Point3D* p[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
        for (int k = 0; k < 3; ++k) {
            t.v[k][0] = p[k]->x;
            t.v[k][1] = p[k]->y;
            t.v[k][2] = p[k]->z;
            minX = std::min(minX, p[k]->x);
            maxX = std::max(maxX, p[k]->x);
            minY = std::min(minY, p[k]->y);
            maxY = std::max(maxY, p[k]->y);
        }
        t.top = std::max({t.v[0][2], t.v[1][2], t.v[2][2]});
        m_triangles.push_back(t);
    }
    // Buckets as wide as the end's radius: a small facet lands in about nine of them.
    m_size = reach;
    m_x0 = minX - reach;
    m_y0 = minY - reach;
    m_nx = int(std::ceil((maxX + reach - m_x0) / m_size)) + 1;
    m_ny = int(std::ceil((maxY + reach - m_y0) / m_size)) + 1;
    m_buckets.resize(std::size_t(m_nx) * std::size_t(m_ny));
    for (std::uint32_t k = 0; k < m_triangles.size(); ++k) {
        const Triangle& t = m_triangles[k];
        const double lowX = std::min({t.v[0][0], t.v[1][0], t.v[2][0]}) - reach;
        const double highX = std::max({t.v[0][0], t.v[1][0], t.v[2][0]}) + reach;
        const double lowY = std::min({t.v[0][1], t.v[1][1], t.v[2][1]}) - reach;
        const double highY = std::max({t.v[0][1], t.v[1][1], t.v[2][1]}) + reach;
        const int i1 = bucketOf(highX, lowY) / m_ny, j1 = bucketOf(lowX, highY) % m_ny;
        const int start = bucketOf(lowX, lowY);
        for (int i = start / m_ny; i <= i1; ++i)
            for (int j = start % m_ny; j <= j1; ++j)
                m_buckets[std::size_t(i) * std::size_t(m_ny) + std::size_t(j)].push_back(k);
    }
    for (auto& bucket : m_buckets)
        std::sort(bucket.begin(), bucket.end(),
                  [this](std::uint32_t a, std::uint32_t b) { return m_triangles[a].top > m_triangles[b].top; });
}

int FacetCutterDrop::bucketOf(double x, double y) const
{
    const int i = std::clamp(int(std::floor((x - m_x0) / m_size)), 0, m_nx - 1);
    const int j = std::clamp(int(std::floor((y - m_y0) / m_size)), 0, m_ny - 1);
    return i * m_ny + j;
}

double FacetCutterDrop::tipZ(double x, double y, double floor) const
{
    if (m_buckets.empty())
        return floor;
    // the corner's height that the tip at floor means
    double best = floor + m_tipBelowCorner;
    for (const std::uint32_t k : m_buckets[std::size_t(bucketOf(x, y))]) {
        const Triangle& t = m_triangles[k];
        // no point of the facet holds the corner higher than its top plus the corner's radius
        if (t.top + m_end.cornerRadius <= best)
            break;
        // a cone stands lower than the top by its flank's rise over the facet's nearest corner of
        // its box
        if (m_end.coneSlope > 0.0) {
            const double dx = std::max({0.0, std::min({t.v[0][0], t.v[1][0], t.v[2][0]}) - x,
                                        x - std::max({t.v[0][0], t.v[1][0], t.v[2][0]})});
            const double dy = std::max({0.0, std::min({t.v[0][1], t.v[1][1], t.v[2][1]}) - y,
                                        y - std::max({t.v[0][1], t.v[1][1], t.v[2][1]})});
            if (t.top - m_end.coneSlope * std::max(0.0, std::hypot(dx, dy) - m_end.flatRadius) <= best)
                continue;
        }
        best = cornerZ(t, x, y, best);
    }
    return best - m_tipBelowCorner;
}

double FacetCutterDrop::cornerZ(const Triangle& t, double x, double y, double best) const
{
    if (!(m_tipBall.reach > 0.0))
        return contactZ(m_shape, t, x, y, best);
    // in the tip's heights: the ball's centre stands its radius above it
    const double ball = m_tipBall.end.cornerRadius;
    best = contactZ(m_tipBall, t, x, y, best + ball) - ball;
    return contactZ(m_shape, t, x, y, best + m_flankLift) - m_flankLift;
}

double FacetCutterDrop::contactZ(const Shape& e, const Triangle& t, double x, double y, double best)
{
    const double rf = e.end.flatRadius, rc = e.end.cornerRadius, cone = e.end.coneSlope;
    const double reach = e.reach;
    for (int k = 0; k < 3; ++k) {
        const double d = std::hypot(x - t.v[k][0], y - t.v[k][1]);
        if (d <= rf)
            best = std::max(best, t.v[k][2] + rc);
        else if (d <= reach)
            best =
                std::max(best, t.v[k][2] + (cone > 0.0 ? -cone * (d - rf) : std::sqrt(rc * rc - (d - rf) * (d - rf))));
    }
    for (int k = 0; k < 3; ++k)
        best = edgeZ(e, t.v[k], t.v[(k + 1) % 3], x, y, best);
    // the face: its unit normal, turned up
    const double ux = t.v[1][0] - t.v[0][0], uy = t.v[1][1] - t.v[0][1], uz = t.v[1][2] - t.v[0][2];
    const double vx = t.v[2][0] - t.v[0][0], vy = t.v[2][1] - t.v[0][1], vz = t.v[2][2] - t.v[0][2];
    double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    const double n = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(n > 0.0))
        return best;
    if (nz < 0.0) {
        nx = -nx;
        ny = -ny;
        nz = -nz;
    }
    nx /= n;
    ny /= n;
    nz /= n;
    if (nz <= 1e-12)
        return best;
    // The touching point: the rim of the disc reaches up the slope, the corner rc along the normal
    // below its centre; it has to lie inside the facet seen from above. An end cut off short of
    // that point touches the face with its rim instead, reach up the slope, as high above its
    // corner's centres as the corner rises there.
    const double slope = std::hypot(nx, ny);
    const double out = slope > 1e-12 ? rf / slope : 0.0;
    double px = x - out * nx - rc * nx, py = y - out * ny - rc * ny;
    double rise = rc * nz;
    if (e.cutOff && rf + rc * slope > reach) {
        px = x - reach / slope * nx;
        py = y - reach / slope * ny;
        const double off = reach - rf;
        rise = std::sqrt(std::max(0.0, rc * rc - off * off));
    }
    // a face steeper than a cone's flank holds it by its rim, one gentler by its flat's rim
    if (cone > 0.0 && slope > cone * nz) {
        px = x - reach / slope * nx;
        py = y - reach / slope * ny;
        rise = -cone * (reach - rf);
    }
    const double d = (ux * vy - uy * vx);
    const double wx = px - t.v[0][0], wy = py - t.v[0][1];
    const double s = (wx * vy - wy * vx) / d, u = (ux * wy - uy * wx) / d;
    if (s < 0.0 || u < 0.0 || s + u > 1.0)
        return best;
    const double z = t.v[0][2] + s * uz + u * vz;
    return std::max(best, z + rise);
}

// The same for the edge from p to q, where the end touches it between its corners.
double FacetCutterDrop::edgeZ(const Shape& e, const double* p, const double* q, double x, double y, double best)
{
    const double rf = e.end.flatRadius, rc = e.end.cornerRadius, cone = e.end.coneSlope;
    const double ex = q[0] - p[0], ey = q[1] - p[1], ez = q[2] - p[2];
    const double flat2 = ex * ex + ey * ey;
    if (flat2 <= 1e-18)
        return best; // an upright edge holds the end no higher than its upper corner
    const double wx = x - p[0], wy = y - p[1];
    const double a = wx * wx + wy * wy, b = wx * ex + wy * ey;
    if (rf <= 0.0 && !e.cutOff && cone <= 0.0) {
        // a ball: |w|^2 - (w.e)^2 / |e|^2 = r^2 for the centre's offset w = (wx, wy, h) from p
        const double len2 = flat2 + ez * ez;
        double h = 0.0;
        if (!largerRoot(flat2, -2.0 * b * ez, len2 * a - b * b - rc * rc * len2, h))
            return best;
        const double s = (b + h * ez) / len2;
        return s >= 0.0 && s <= 1.0 ? std::max(best, p[2] + h) : best;
    }
    // the stretch s0..s1 of the edge (0 at p, 1 at q) within the end's reach seen from above
    const double disc = b * b - flat2 * (a - e.reach * e.reach);
    if (disc < 0.0)
        return best;
    const double root = std::sqrt(disc);
    const double s0 = std::max(0.0, (b - root) / flat2), s1 = std::min(1.0, (b + root) / flat2);
    if (s0 > s1)
        return best;
    const double high = p[2] + std::max(ez * s0, ez * s1);
    if (cone > 0.0)
        return coneEdgeZ(e, {p, ez, a, b, flat2, s0, s1, high}, best);
    if (rc <= 0.0) // a flat disc rests on the stretch's higher end
        return std::max(best, high);
    // no point of the stretch holds the corner higher than its top plus the corner's rise over the
    // stretch's point nearest the axis
    auto distance = [&](double s) { return std::sqrt(std::max(0.0, a - 2.0 * b * s + flat2 * s * s)); };
    const double nearest = std::max(0.0, distance(std::clamp(b / flat2, s0, s1)) - rf);
    if (high + std::sqrt(std::max(0.0, rc * rc - nearest * nearest)) <= best)
        return best;
    // The corner's height over the point at s, z(s) + sqrt(rc^2 - (d(s) - rf)^2) beyond the flat,
    // is concave along the edge (d is convex, the corner's rise concave and falling in d): the
    // highest lies where its slope turns down.
    double lo = s0, hi = s1;
    for (int k = 0; k < 60 && hi - lo > 1e-13; ++k) {
        const double s = 0.5 * (lo + hi);
        const double d = distance(s);
        double slope = ez;
        if (d > rf) {
            const double off = d - rf;
            slope -= off / std::sqrt(std::max(1e-300, rc * rc - off * off)) * (flat2 * s - b) / d;
        }
        (slope >= 0.0 ? lo : hi) = s;
    }
    const double s = 0.5 * (lo + hi);
    const double off = std::max(0.0, distance(s) - rf);
    return std::max(best, p[2] + ez * s + std::sqrt(std::max(0.0, rc * rc - off * off)));
}

// The height over the point at s, z(s) - cone (d(s) - rf) beyond the flat, is concave along the
// edge (d is convex): the highest lies at an end of the stretch, where its slope turns down on
// the flank, or where the flank meets the flat.
double FacetCutterDrop::coneEdgeZ(const Shape& shape, const EdgeStretch& e, double best)
{
    const double *p = e.p, ez = e.ez, a = e.a, b = e.b, flat2 = e.flat2, s0 = e.s0, s1 = e.s1;
    if (e.high <= best)
        return best;
    const double rf = shape.end.flatRadius, cone = shape.end.coneSlope;
    // along the edge seen from above: u from the point nearest the axis, h the distance there
    const double length = std::sqrt(flat2), nearest = b / flat2;
    const double h = std::sqrt(std::max(0.0, a - b * b / flat2));
    const double m = ez / length; // the edge's rise per run
    const double u0 = (s0 - nearest) * length, u1 = (s1 - nearest) * length;
    double candidates[6] = {u0, u1, 0.0, 0.0, 0.0, 0.0};
    int n = 2;
    if (cone > std::fabs(m))
        candidates[n++] = m * h / std::sqrt(cone * cone - m * m);
    if (h < rf) {
        const double w = std::sqrt(rf * rf - h * h);
        candidates[n++] = -w;
        candidates[n++] = w;
    }
    for (int k = 0; k < n; ++k) {
        const double u = std::clamp(candidates[k], u0, u1);
        const double s = nearest + u / length;
        best = std::max(best, p[2] + ez * s - cone * std::max(0.0, std::hypot(h, u) - rf));
    }
    return best;
}

} // namespace kelvora
