#include "support/drop_cutter_oracle.h"

#include "drivers/cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace kelvora::test {

// A facet made ready for many drops: what its contacts need that does not depend on where the
// cutter stands, worked out once by the same operations a single drop does.
struct OracleFacet {
    struct Edge {
        bool vertical = true; // no length in the plane
        double len = 0.0, ux = 0.0, uy = 0.0, m = 0.0;
    };
    struct Plane {
        bool vertical = true;
        double gx = 0.0, gy = 0.0; // the plane's gradient
        double s = 0.0;            // its length
        double det = 0.0;          // twice the signed area in the plane
    };
    double top = 0.0, x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0; // the highest vertex, the box in XY
    std::array<Point3D, 3> v;
    std::array<Edge, 3> edges; // from v[k] to v[k + 1]
    Plane plane;
};

namespace {

constexpr double kPi = 3.14159265358979323846;

// One ring of the profile, r0 <= r <= r1.
struct Piece {
    enum Kind { Flat, Sphere, Cone, Torus } kind = Flat;
    double r0 = 0.0, r1 = 0.0;
    double size = 0.0; // sphere or torus radius, or the cone's cot(halfAngle)
    double base = 0.0; // height at r0 (cone and torus)

    double height(double r) const
    {
        switch (kind) {
        case Flat: return base;
        case Sphere: return size - std::sqrt(std::max(0.0, size * size - r * r));
        case Cone: return base + (r - r0) * size;
        case Torus: {
            const double t = r - r0;
            return base + size - std::sqrt(std::max(0.0, size * size - t * t));
        }
        }
        return 0.0;
    }
    // dh/dr; infinite where a sphere or torus turns vertical.
    double slope(double r) const
    {
        switch (kind) {
        case Flat: return 0.0;
        case Sphere: return r / std::sqrt(std::max(0.0, size * size - r * r));
        case Cone: return size;
        case Torus: {
            const double t = r - r0;
            return t / std::sqrt(std::max(0.0, size * size - t * t));
        }
        }
        return 0.0;
    }
};

struct Profile {
    std::array<Piece, 2> pieces;
    int count = 0;
    double radius = 0.0;

    explicit Profile(const OracleCutter& c) : radius(c.radius)
    {
        const double R = c.radius;
        const double G = std::clamp(c.tipRadius, 0.0, R);
        const double a = c.halfAngleDeg * kPi / 180.0;
        const double cot = std::cos(a) / std::sin(a);
        switch (c.shape) {
        case OracleShape::Flat: add({Piece::Flat, 0.0, R, 0.0, 0.0}); break;
        case OracleShape::Ball: add({Piece::Sphere, 0.0, R, R, 0.0}); break;
        case OracleShape::BullNose:
            if (c.tipRadius >= R) {
                add({Piece::Sphere, 0.0, R, c.tipRadius, 0.0});
                break;
            }
            add({Piece::Flat, 0.0, G, 0.0, 0.0});
            add({Piece::Torus, G, R, R - G, 0.0});
            break;
        case OracleShape::Cone: add({Piece::Cone, 0.0, R, cot, 0.0}); break;
        case OracleShape::ConeFlatTip:
            add({Piece::Flat, 0.0, G, 0.0, 0.0});
            add({Piece::Cone, G, R, cot, 0.0});
            break;
        case OracleShape::ConeBallTip: {
            const double N = G / std::cos(a);
            add({Piece::Sphere, 0.0, G, N, 0.0});
            add({Piece::Cone, G, R, cot, N * (1.0 - std::sin(a))});
            break;
        }
        }
    }
    void add(const Piece& p)
    {
        if (p.r1 > p.r0 || count == 0)
            pieces[std::size_t(count++)] = p;
    }
    const Piece& pieceAt(double r) const
    {
        for (int k = 0; k + 1 < count; ++k)
            if (r <= pieces[std::size_t(k)].r1)
                return pieces[std::size_t(k)];
        return pieces[std::size_t(count - 1)];
    }
    double height(double r) const { return pieceAt(std::min(r, radius)).height(std::min(r, radius)); }
    // The least height(r') for any r' >= r, as height computes it: each piece rises along its
    // own rings, but where a sphere meets a cone the next piece may start an ulp lower.
    double leastFrom(double r) const
    {
        r = std::min(r, radius);
        int k = 0;
        while (k + 1 < count && r > pieces[std::size_t(k)].r1)
            ++k;
        double least = pieces[std::size_t(k)].height(r);
        for (int j = k + 1; j < count; ++j)
            least = std::min(least, pieces[std::size_t(j)].height(pieces[std::size_t(j)].r0));
        return least;
    }
};

double vertexDrop(const Profile& p, double x, double y, const Point3D& v)
{
    const double d = std::hypot(v.x - x, v.y - y);
    return d <= p.radius ? v.z - p.height(d) : kNoContact;
}

// What an edge's contacts need that does not depend on where the cutter stands.
OracleFacet::Edge edgeFrame(const Point3D& a, const Point3D& b)
{
    OracleFacet::Edge e;
    const double ex = b.x - a.x, ey = b.y - a.y;
    e.len = std::hypot(ex, ey);
    e.vertical = e.len <= 1e-12;
    if (e.vertical)
        return e;
    e.ux = ex / e.len, e.uy = ey / e.len;
    e.m = (b.z - a.z) / e.len;
    return e;
}

// The same for a facet's plane.
OracleFacet::Plane facetPlane(const Point3D& a, const Point3D& b, const Point3D& c)
{
    OracleFacet::Plane f;
    const Point3D n = Point3D::cross(b - a, c - a);
    const double nn = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    f.vertical = std::abs(n.z) <= 1e-12 * nn;
    if (f.vertical)
        return f;
    f.gx = -n.x / n.z, f.gy = -n.y / n.z;
    f.s = std::hypot(f.gx, f.gy);
    f.det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    return f;
}

// Contacts no higher than floor may be left out (kNoContact then): the search over many facets
// passes the best it has found, and an edge whose every contact lies lower is not searched. With
// no floor every candidate point is tried (the plain contact the search is tested against).
double edgeDrop(const Profile& p, double x, double y, const Point3D& a, const OracleFacet::Edge& e,
                double floor = kNoContact)
{
    if (e.vertical)
        return kNoContact; // a vertical edge: its upper vertex decides
    const double len = e.len, ux = e.ux, uy = e.uy, m = e.m;
    // u: horizontal distance along the edge from the foot of the perpendicular from (x, y).
    const double ua = (a.x - x) * ux + (a.y - y) * uy;
    const double d = std::abs((a.x - x) * uy - (a.y - y) * ux);
    if (d > p.radius)
        return kNoContact;
    const double zFoot = a.z - m * ua;
    const double U = std::sqrt(std::max(0.0, p.radius * p.radius - d * d));
    const double lo = std::max(ua, -U), hi = std::min(ua + len, U);
    if (lo > hi)
        return kNoContact;
    // Every contact tried below is zFoot + m u - h(r) for some u in [lo, hi], each step rounded
    // the same way: the rounded line is monotone in u, so it rises no higher than at lo or hi,
    // and r is no less than at the u nearest 0, from where h is no lower than leastFrom gives.
    const double nearest = lo > 0.0 ? lo : (hi < 0.0 ? -hi : 0.0);
    const double rise = std::max(zFoot + m * lo, zFoot + m * hi);
    if (rise - p.leastFrom(std::sqrt(d * d + nearest * nearest)) <= floor)
        return kNoContact;

    double best = kNoContact;
    auto tryAt = [&](double u) {
        if (u < lo || u > hi)
            return;
        best = std::max(best, zFoot + m * u - p.height(std::sqrt(d * d + u * u)));
    };
    tryAt(lo);
    tryAt(hi);
    tryAt(0.0);
    const double side = m >= 0.0 ? 1.0 : -1.0;
    const double am = std::abs(m);
    for (int k = 0; k < p.count; ++k) {
        const Piece& q = p.pieces[std::size_t(k)];
        for (double rb : {q.r0, q.r1})
            if (rb > d) {
                tryAt(std::sqrt(rb * rb - d * d));
                tryAt(-std::sqrt(rb * rb - d * d));
            }
        switch (q.kind) {
        case Piece::Flat: break;
        case Piece::Sphere:
            // The vertical plane through the edge cuts the sphere in a circle of radius R'.
            if (q.size > d) {
                const double Rp = std::sqrt(q.size * q.size - d * d);
                tryAt(m * Rp / std::sqrt(1.0 + m * m));
            }
            break;
        case Piece::Cone: {
            // m = cot * u / r on the hyperbola the plane cuts from the cone.
            const double t = m / q.size;
            if (std::abs(t) < 1.0)
                tryAt(t * d / std::sqrt(1.0 - t * t));
            break;
        }
        case Piece::Torus: {
            // g(w) = |m| - h'(r) w / r falls with w (the height along the edge is concave).
            const double wa = std::sqrt(std::max(0.0, std::max(q.r0, d) * std::max(q.r0, d) - d * d));
            const double wb = std::sqrt(std::max(0.0, q.r1 * q.r1 - d * d));
            auto g = [&](double w) {
                const double r = std::sqrt(d * d + w * w);
                return r == 0.0 ? am : am - q.slope(r) * w / r;
            };
            // the bisection's point lies between wa and wb (side * that): where the edge has
            // no point there, a search leaves it out (the plain contact, with no floor, tries it)
            const bool onEdge = floor == kNoContact || (side > 0.0 ? wb >= lo && wa <= hi : -wa >= lo && -wb <= hi);
            if (onEdge && wb > wa && g(wa) > 0.0 && g(wb) < 0.0) {
                double w0 = wa, w1 = wb;
                for (int it = 0; it < 200 && w1 - w0 > 1e-15; ++it) {
                    const double w = 0.5 * (w0 + w1);
                    (g(w) > 0.0 ? w0 : w1) = w;
                }
                tryAt(side * 0.5 * (w0 + w1));
            }
            break;
        }
        }
    }
    return best;
}

double facetDrop(const Profile& p, double x, double y, const Point3D& a, const Point3D& b, const Point3D& c,
                 const OracleFacet::Plane& f)
{
    if (f.vertical)
        return kNoContact; // vertical: its edges decide
    const double gx = f.gx, gy = f.gy, s = f.s, det = f.det;
    auto plane = [&](double px, double py) { return a.z + gx * (px - a.x) + gy * (py - a.y); };
    // Barycentric test in XY; a point on the boundary also counts (its edge gives the same).
    auto inside = [&](double px, double py) {
        const double l1 = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / det;
        const double l2 = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / det;
        constexpr double eps = 1e-12;
        return l1 >= -eps && l2 >= -eps && l1 + l2 <= 1.0 + eps;
    };
    double best = kNoContact;
    auto tryAt = [&](double r) {
        if (r < 0.0 || r > p.radius)
            return;
        const double px = s > 0.0 ? x + r * gx / s : x;
        const double py = s > 0.0 ? y + r * gy / s : y;
        if (inside(px, py))
            best = std::max(best, plane(px, py) - p.height(r));
    };
    tryAt(0.0);
    if (s == 0.0)
        return best;
    for (int k = 0; k < p.count; ++k) {
        const Piece& q = p.pieces[std::size_t(k)];
        tryAt(q.r1);
        // Where the profile's slope equals the facet's.
        if (q.kind == Piece::Sphere)
            tryAt(q.size * s / std::sqrt(1.0 + s * s));
        else if (q.kind == Piece::Torus)
            tryAt(q.r0 + q.size * s / std::sqrt(1.0 + s * s));
    }
    return best;
}

} // namespace

OracleCutter OracleCutter::fromCutter(const Cutter& cutter)
{
    OracleCutter c;
    c.radius = cutter.getFluteRadius();
    c.tipRadius = cutter.getTipRadius();
    c.halfAngleDeg = cutter.getCuttingAngle();
    switch (cutter.getType()) {
    case CutterType::Flat: c.shape = OracleShape::Flat; break;
    case CutterType::ConicalVBit: c.shape = OracleShape::Cone; break;
    case CutterType::ConicalFlatTip: c.shape = OracleShape::ConeFlatTip; break;
    case CutterType::BallNose: c.shape = OracleShape::Ball; break;
    case CutterType::BallNoseFlatTip: c.shape = OracleShape::BullNose; break;
    case CutterType::ConicalBallTip: c.shape = OracleShape::ConeBallTip; break;
    case CutterType::Special: c.shape = OracleShape::Flat; break;
    }
    return c;
}

double OracleCutter::height(double r) const
{
    return Profile(*this).height(r);
}

double vertexDrop(const OracleCutter& cutter, double x, double y, const Point3D& vertex)
{
    return vertexDrop(Profile(cutter), x, y, vertex);
}

double edgeDrop(const OracleCutter& cutter, double x, double y, const Point3D& a, const Point3D& b)
{
    return edgeDrop(Profile(cutter), x, y, a, edgeFrame(a, b));
}

double facetDrop(const OracleCutter& cutter, double x, double y, const Facet& facet)
{
    return facetDrop(Profile(cutter), x, y, facet.vertex0, facet.vertex1, facet.vertex2,
                     facetPlane(facet.vertex0, facet.vertex1, facet.vertex2));
}

namespace {

OracleFacet oracleFacet(const Facet& f)
{
    OracleFacet o;
    o.v = {f.vertex0, f.vertex1, f.vertex2};
    o.top = std::max({o.v[0].z, o.v[1].z, o.v[2].z});
    o.x0 = std::min({o.v[0].x, o.v[1].x, o.v[2].x}), o.x1 = std::max({o.v[0].x, o.v[1].x, o.v[2].x});
    o.y0 = std::min({o.v[0].y, o.v[1].y, o.v[2].y}), o.y1 = std::max({o.v[0].y, o.v[1].y, o.v[2].y});
    for (std::size_t k = 0; k < 3; ++k)
        o.edges[k] = edgeFrame(o.v[k], o.v[(k + 1) % 3]);
    o.plane = facetPlane(o.v[0], o.v[1], o.v[2]);
    return o;
}

// A search over facets: the best contact so far, and what each facet's contacts share.
struct Search {
    Search(const OracleCutter& cutter, double atX, double atY)
        : p(cutter), x(atX), y(atY), R(cutter.radius), vertexReach(R + 1e-9 * (1.0 + R))
    {
    }
    bool outOfReach(double x0, double x1, double y0, double y1) const
    {
        return x0 > x + R || x1 < x - R || y0 > y + R || y1 < y - R;
    }
    void add(const OracleFacet& f)
    {
        for (std::size_t k = 0; k < 3; ++k) {
            const Point3D& v = f.v[k];
            // a vertex contact is its height less the profile's, never above the vertex
            if (v.z > best && std::abs(v.x - x) <= vertexReach && std::abs(v.y - y) <= vertexReach)
                best = std::max(best, vertexDrop(p, x, y, v));
            best = std::max(best, edgeDrop(p, x, y, v, f.edges[k], best));
        }
        best = std::max(best, facetDrop(p, x, y, f.v[0], f.v[1], f.v[2], f.plane));
    }

    const Profile p;
    const double x, y, R;
    // A vertex farther than this along X or Y lies beyond the disc whatever hypot rounds.
    const double vertexReach;
    double best = kNoContact;
};

double dropOver(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets, bool highestFirst,
                double floor = kNoContact)
{
    Search search(cutter, x, y);
    search.best = floor;
    for (const Facet& f : facets) {
        const Point3D* v[3] = {&f.vertex0, &f.vertex1, &f.vertex2};
        if (highestFirst && std::max({v[0]->z, v[1]->z, v[2]->z}) <= search.best)
            break;
        const double x0 = std::min({v[0]->x, v[1]->x, v[2]->x}), x1 = std::max({v[0]->x, v[1]->x, v[2]->x});
        const double y0 = std::min({v[0]->y, v[1]->y, v[2]->y}), y1 = std::max({v[0]->y, v[1]->y, v[2]->y});
        if (!search.outOfReach(x0, x1, y0, y1))
            search.add(oracleFacet(f));
    }
    return search.best;
}

} // namespace

double dropCutter(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets)
{
    return dropOver(cutter, x, y, facets, false);
}

double dropCutterHighestFirst(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets)
{
    return dropOver(cutter, x, y, facets, true);
}

double dropCutterHighestFirstAbove(const OracleCutter& cutter, double x, double y, std::span<const Facet> facets,
                                   double floor)
{
    return dropOver(cutter, x, y, facets, true, floor);
}

OracleIndex::OracleIndex(std::span<const Facet> facets, double reach)
{
    m_facets.reserve(facets.size());
    for (const Facet& f : facets)
        m_facets.push_back(oracleFacet(f));
    // highest first, so that a bucket's members in the order of their indices are too
    std::stable_sort(m_facets.begin(), m_facets.end(),
                     [](const OracleFacet& a, const OracleFacet& b) { return a.top > b.top; });
    const Box3D box = boxOfFacets(facets);
    m_x0 = facets.empty() ? 0.0 : std::floor(box.minX - reach - 1.0);
    m_y0 = facets.empty() ? 0.0 : std::floor(box.minY - reach - 1.0);
    m_nx = facets.empty() ? 1 : int(std::ceil(box.maxX + reach + 1.0 - m_x0));
    m_ny = facets.empty() ? 1 : int(std::ceil(box.maxY + reach + 1.0 - m_y0));
    // two passes: each bucket's count, then its members
    m_start.assign(std::size_t(m_nx) * std::size_t(m_ny) + 1, 0);
    auto eachBucket = [&](const OracleFacet& f, auto visit) {
        for (int i = column(f.x0 - reach); i <= column(f.x1 + reach); ++i)
            for (int j = row(f.y0 - reach); j <= row(f.y1 + reach); ++j)
                visit(bucket(i, j));
    };
    for (const OracleFacet& f : m_facets)
        eachBucket(f, [&](std::size_t b) { ++m_start[b + 1]; });
    for (std::size_t b = 1; b < m_start.size(); ++b)
        m_start[b] += m_start[b - 1];
    m_members.resize(m_start.back());
    std::vector<std::size_t> filled(m_start.begin(), m_start.end() - 1);
    for (std::size_t k = 0; k < m_facets.size(); ++k)
        eachBucket(m_facets[k], [&](std::size_t b) { m_members[filled[b]++] = std::uint32_t(k); });
}

OracleIndex::~OracleIndex() = default;

int OracleIndex::column(double x) const
{
    return std::clamp(int(std::floor(x - m_x0)), 0, m_nx - 1);
}

int OracleIndex::row(double y) const
{
    return std::clamp(int(std::floor(y - m_y0)), 0, m_ny - 1);
}

std::size_t OracleIndex::bucket(int i, int j) const
{
    return std::size_t(i) * std::size_t(m_ny) + std::size_t(j);
}

double OracleIndex::highest(double x, double y) const
{
    const std::size_t b = bucket(column(x), row(y));
    return m_start[b] == m_start[b + 1] ? kNoContact : m_facets[m_members[m_start[b]]].top;
}

double OracleIndex::drop(const OracleCutter& cutter, double x, double y) const
{
    return dropAbove(cutter, x, y, kNoContact);
}

double OracleIndex::dropAbove(const OracleCutter& cutter, double x, double y, double floor) const
{
    const std::size_t b = bucket(column(x), row(y));
    Search search(cutter, x, y);
    search.best = floor;
    for (std::size_t k = m_start[b]; k < m_start[b + 1]; ++k) {
        const OracleFacet& f = m_facets[m_members[k]];
        if (f.top <= search.best)
            break;
        if (!search.outOfReach(f.x0, f.x1, f.y0, f.y1))
            search.add(f);
    }
    return search.best;
}

std::vector<Facet> turnedTo(std::span<const Facet> mesh, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    std::vector<Facet> out(mesh.begin(), mesh.end());
    for (Facet& f : out)
        for (Point3D* p : {&f.vertex0, &f.vertex1, &f.vertex2}) {
            const double y = p->y * c - p->z * s;
            p->z = p->y * s + p->z * c;
            p->y = y;
        }
    return out;
}

Box3D boxOfFacets(std::span<const Facet> facets)
{
    Box3D box = Box3D::emptyBox();
    for (const Facet& f : facets)
        for (const Point3D& p : {f.vertex0, f.vertex1, f.vertex2})
            box.extend(p.x, p.y, p.z);
    return box;
}

std::vector<Facet> readBinaryStl(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char header[80];
    std::uint32_t count = 0;
    in.read(header, 80);
    in.read(reinterpret_cast<char*>(&count), 4);
    std::vector<Facet> facets;
    for (std::uint32_t i = 0; in && i < count; ++i) {
        float v[12];
        std::uint16_t attribute = 0;
        in.read(reinterpret_cast<char*>(v), sizeof v);
        in.read(reinterpret_cast<char*>(&attribute), 2);
        if (in)
            facets.push_back(
                Facet::fromVertices(Point3D(v[3], v[4], v[5]), Point3D(v[6], v[7], v[8]), Point3D(v[9], v[10], v[11])));
    }
    return facets;
}

} // namespace kelvora::test
