#include "grid/facet_ball_drop.h"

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

FacetBallDrop::FacetBallDrop(const std::vector<Facet>& facets, double ballRadius, double tipBelowCentre)
    : m_radius(ballRadius), m_tipBelowCentre(tipBelowCentre)
{
    if (facets.empty() || !(ballRadius > 0.0))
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
    // Buckets twice the ball's radius wide: a small facet lands in about four of them.
    m_size = 2.0 * ballRadius;
    m_x0 = minX - ballRadius;
    m_y0 = minY - ballRadius;
    m_nx = int(std::ceil((maxX + ballRadius - m_x0) / m_size)) + 1;
    m_ny = int(std::ceil((maxY + ballRadius - m_y0) / m_size)) + 1;
    m_buckets.resize(std::size_t(m_nx) * std::size_t(m_ny));
    for (std::uint32_t k = 0; k < m_triangles.size(); ++k) {
        const Triangle& t = m_triangles[k];
        const double lowX = std::min({t.v[0][0], t.v[1][0], t.v[2][0]}) - ballRadius;
        const double highX = std::max({t.v[0][0], t.v[1][0], t.v[2][0]}) + ballRadius;
        const double lowY = std::min({t.v[0][1], t.v[1][1], t.v[2][1]}) - ballRadius;
        const double highY = std::max({t.v[0][1], t.v[1][1], t.v[2][1]}) + ballRadius;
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

int FacetBallDrop::bucketOf(double x, double y) const
{
    const int i = std::clamp(int(std::floor((x - m_x0) / m_size)), 0, m_nx - 1);
    const int j = std::clamp(int(std::floor((y - m_y0) / m_size)), 0, m_ny - 1);
    return i * m_ny + j;
}

double FacetBallDrop::tipZ(double x, double y, double floor) const
{
    if (m_buckets.empty())
        return floor;
    // the centre's height that the tip at floor means
    double best = floor + m_tipBelowCentre;
    for (const std::uint32_t k : m_buckets[std::size_t(bucketOf(x, y))]) {
        const Triangle& t = m_triangles[k];
        // no point of the facet holds the centre higher than its top plus the radius
        if (t.top + m_radius <= best)
            break;
        best = centreZ(t, x, y, best);
    }
    return best - m_tipBelowCentre;
}

// The highest centre height over (x, y) at which the ball touches the facet: on its face, an
// edge or a corner; best where none is higher.
double FacetBallDrop::centreZ(const Triangle& t, double x, double y, double best) const
{
    const double r = m_radius, r2 = r * r;
    for (int k = 0; k < 3; ++k) {
        const double dx = x - t.v[k][0], dy = y - t.v[k][1];
        const double d2 = dx * dx + dy * dy;
        if (d2 <= r2)
            best = std::max(best, t.v[k][2] + std::sqrt(r2 - d2));
    }
    for (int k = 0; k < 3; ++k) {
        const double* p = t.v[k];
        const double* q = t.v[(k + 1) % 3];
        const double ex = q[0] - p[0], ey = q[1] - p[1], ez = q[2] - p[2];
        const double flat2 = ex * ex + ey * ey;
        if (flat2 <= 1e-18)
            continue; // an upright edge holds the ball no higher than its upper corner
        const double len2 = flat2 + ez * ez;
        const double wx = x - p[0], wy = y - p[1];
        const double a = wx * wx + wy * wy, b = wx * ex + wy * ey;
        // |w|^2 - (w.e)^2 / |e|^2 = r^2 for the centre's offset w = (wx, wy, h) from p
        double h = 0.0;
        if (!largerRoot(flat2, -2.0 * b * ez, len2 * a - b * b - r2 * len2, h))
            continue;
        const double s = (b + h * ez) / len2;
        if (s >= 0.0 && s <= 1.0)
            best = std::max(best, p[2] + h);
    }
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
    // the touching point lies r along the normal below the centre, inside the facet seen from above
    const double px = x - r * nx, py = y - r * ny;
    const double d = (ux * vy - uy * vx);
    const double wx = px - t.v[0][0], wy = py - t.v[0][1];
    const double s = (wx * vy - wy * vx) / d, u = (ux * wy - uy * wx) / d;
    if (s < 0.0 || u < 0.0 || s + u > 1.0)
        return best;
    const double z = t.v[0][2] + s * uz + u * vz;
    return std::max(best, z + r * nz);
}

} // namespace kelvora
