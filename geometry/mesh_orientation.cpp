#include "geometry/mesh_orientation.h"

#include "geometry/geometry_base.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

constexpr std::uint32_t kNoFacet = UINT32_MAX;
// An open piece of fewer facets is left as read: facets that share no corner with others (a
// mesh whose corners do not meet exactly) say nothing about which side is outside.
constexpr std::size_t kFewestOpenFacets = 8;

// One side of a facet's edge: the welded corners it joins, in the facet's stored order.
struct EdgeSide {
    std::uint64_t key; // lower corner number in the high half, higher in the low
    std::uint32_t facet;
    bool forward; // runs from the lower corner number to the higher
};

// Corner numbers shared by every corner at the same stored position (floats compared exactly:
// the writers repeat a shared corner's numbers).
std::vector<std::uint32_t> weldCorners(const std::vector<Point3D>& corners)
{
    struct Key {
        std::array<std::uint32_t, 3> bits; // the stored floats' bit patterns, -0 as 0
        std::uint32_t corner;
    };
    std::vector<Key> keys(corners.size());
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Point3D& p = corners[k];
        keys[k] = {{std::bit_cast<std::uint32_t>(float(p.x) + 0.0f), std::bit_cast<std::uint32_t>(float(p.y) + 0.0f),
                    std::bit_cast<std::uint32_t>(float(p.z) + 0.0f)},
                   std::uint32_t(k)};
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.bits < b.bits; });
    std::vector<std::uint32_t> welded(corners.size());
    std::uint32_t next = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (k > 0 && keys[k - 1].bits != keys[k].bits)
            ++next;
        welded[keys[k].corner] = next;
    }
    return welded;
}

// Facet f's corners.
struct Corners {
    const Point3D& a;
    const Point3D& b;
    const Point3D& c;
    // twice the signed area seen from above: positive when the corners run counter-clockwise
    double area() const { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
    // The facet's height over (x, y) when that lies in its XY (area: area(), not zero).
    bool heightAt(double x, double y, double area, double& z) const
    {
        // barycentric weights of b and c
        const double u = ((x - a.x) * (c.y - a.y) - (y - a.y) * (c.x - a.x)) / area;
        const double v = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / area;
        if (u < 0.0 || v < 0.0 || u + v > 1.0)
            return false;
        z = a.z + u * (b.z - a.z) + v * (c.z - a.z);
        return true;
    }
};

Corners cornersOf(const std::vector<Point3D>& corners, std::uint32_t f)
{
    return {corners[std::size_t(f) * 3], corners[std::size_t(f) * 3 + 1], corners[std::size_t(f) * 3 + 2]};
}

// Of points spread over the piece's extent in XY, those whose topmost facet of the piece faces
// up, less those whose topmost facet faces down (vertical facets count for neither).
std::int64_t frontFacesSeenFromAbove(const std::vector<std::uint32_t>& piece, const std::vector<Point3D>& corners,
                                     const std::vector<signed char>& turn)
{
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (const std::uint32_t f : piece)
        for (int k = 0; k < 3; ++k) {
            const Point3D& p = corners[std::size_t(f) * 3 + std::size_t(k)];
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    const double w = maxX - minX, h = maxY - minY;
    if (!(w > 0.0) || !(h > 0.0))
        return 0;
    // A few points per facet, at most a 256 x 256 lattice.
    const double points = std::clamp(16.0 * double(piece.size()), 256.0, 65536.0);
    const double cell = std::sqrt(w * h / points);
    const int nx = std::clamp(int(std::ceil(w / cell)), 1, 1024), ny = std::clamp(int(std::ceil(h / cell)), 1, 1024);
    const double dx = w / nx, dy = h / ny;
    std::vector<double> top(std::size_t(nx) * std::size_t(ny), -HUGE_VAL);
    std::vector<signed char> facing(top.size(), 0);
    for (const std::uint32_t f : piece) {
        const Corners t = cornersOf(corners, f);
        const double area = t.area();
        if (area == 0.0)
            continue;
        const signed char up = (area > 0.0) == (turn[f] > 0) ? 1 : -1;
        const int i0 = std::max(0, int(std::ceil((std::min({t.a.x, t.b.x, t.c.x}) - minX) / dx - 0.5)));
        const int i1 = std::min(nx - 1, int(std::floor((std::max({t.a.x, t.b.x, t.c.x}) - minX) / dx - 0.5)));
        const int j0 = std::max(0, int(std::ceil((std::min({t.a.y, t.b.y, t.c.y}) - minY) / dy - 0.5)));
        const int j1 = std::min(ny - 1, int(std::floor((std::max({t.a.y, t.b.y, t.c.y}) - minY) / dy - 0.5)));
        for (int i = i0; i <= i1; ++i)
            for (int j = j0; j <= j1; ++j) {
                double z = 0.0;
                if (!t.heightAt(minX + (i + 0.5) * dx, minY + (j + 0.5) * dy, area, z))
                    continue;
                const std::size_t k = std::size_t(i) * std::size_t(ny) + std::size_t(j);
                if (z > top[k]) {
                    top[k] = z;
                    facing[k] = up;
                }
            }
    }
    std::int64_t sum = 0;
    for (const signed char s : facing)
        sum += s;
    return sum;
}

std::uint64_t turnedCount(const std::vector<std::uint32_t>& piece, const std::vector<signed char>& turn)
{
    std::uint64_t count = 0;
    for (const std::uint32_t f : piece)
        count += turn[f] < 0 ? 1 : 0;
    return count;
}

// A closed piece in the winding found: its facets, its volume (six times, positive when that
// winding faces outward), its box and a point just inside one of its facets' XY.
struct ClosedPiece {
    std::vector<std::uint32_t> facets;
    double volume = 0.0;
    Point3D low, high;
    Point3D probe;
};

ClosedPiece closedPiece(const std::vector<std::uint32_t>& facets, const std::vector<Point3D>& corners,
                        const std::vector<signed char>& turn)
{
    ClosedPiece p;
    p.facets = facets;
    const Point3D origin = corners[std::size_t(facets.front()) * 3];
    p.low = p.high = origin;
    for (const std::uint32_t f : facets) {
        const Point3D a = corners[std::size_t(f) * 3] - origin;
        const Point3D b = corners[std::size_t(f) * 3 + 1] - origin;
        const Point3D c = corners[std::size_t(f) * 3 + 2] - origin;
        p.volume += turn[f] * Point3D::dot(a, Point3D::cross(b, c));
        for (int k = 0; k < 3; ++k) {
            const Point3D& q = corners[std::size_t(f) * 3 + std::size_t(k)];
            p.low = {std::min(p.low.x, q.x), std::min(p.low.y, q.y), std::min(p.low.z, q.z)};
            p.high = {std::max(p.high.x, q.x), std::max(p.high.y, q.y), std::max(p.high.z, q.z)};
        }
    }
    // off the facet's centre by odd fractions, so that the ray up from it meets no other
    // piece's edge or corner exactly
    const std::size_t f = std::size_t(facets.front()) * 3;
    p.probe = corners[f] * 0.3183 + corners[f + 1] * 0.3317 + corners[f + 2] * 0.35;
    return p;
}

// How many of the other closed pieces hold piece i: the ray up from its probe crosses each of
// those an odd number of times. asked counts the facets tested over all calls; past a bound,
// which only many pieces boxed inside large ones reach, the answer is 0.
int enclosingCount(std::size_t i, const std::vector<ClosedPiece>& pieces, const std::vector<Point3D>& corners,
                   std::uint64_t& asked)
{
    constexpr std::uint64_t kMostFacetsAsked = 20'000'000;
    const ClosedPiece& p = pieces[i];
    int count = 0;
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        const ClosedPiece& q = pieces[j];
        if (j == i || p.low.x < q.low.x || p.low.y < q.low.y || p.low.z < q.low.z || p.high.x > q.high.x
            || p.high.y > q.high.y || p.high.z > q.high.z)
            continue;
        asked += q.facets.size();
        if (asked > kMostFacetsAsked)
            return 0;
        int crossings = 0;
        for (const std::uint32_t f : q.facets) {
            const Corners t = cornersOf(corners, f);
            const double area = t.area();
            double z = 0.0;
            if (area != 0.0 && t.heightAt(p.probe.x, p.probe.y, area, z) && z > p.probe.z)
                ++crossings;
        }
        count += crossings % 2;
    }
    return count;
}

} // namespace

MeshOrientation orientOutward(GeometryBase& mesh)
{
    MeshOrientation report;
    const std::uint64_t count = mesh.getFacetCount();
    report.facets = count;
    // Corner numbers are 32-bit below; a mesh that large is left as read.
    if (count == 0 || count >= kNoFacet / 3)
        return report;
    const std::uint32_t n = std::uint32_t(count);

    // Facet f's entries lie at 3f of the chunks in order; each chunk's entries name its own
    // records.
    std::vector<Point3D> corners(std::size_t(n) * 3);
    std::vector<bool> readReversed(n);
    std::uint32_t f = 0;
    for (const auto& chunk : mesh.chunks())
        for (std::uint32_t e = 0; e + 2 < chunk->indexCount && f < n; e += 3, ++f) {
            const std::uint32_t* entry = chunk->indices.get() + e;
            for (int k = 0; k < 3; ++k)
                corners[std::size_t(f) * 3 + std::size_t(k)] = chunk->vertexPosition(entry[k]);
            // The reader stores a facet its file normal turned with entries a, c, b (mesh_chunk.cpp).
            readReversed[f] = entry[1] == entry[0] + 2;
            if (readReversed[f])
                ++report.normalsAgainstCorners;
        }
    const std::vector<std::uint32_t> welded = weldCorners(corners);

    std::vector<EdgeSide> sides;
    sides.reserve(std::size_t(n) * 3);
    for (f = 0; f < n; ++f) {
        const std::uint32_t* w = &welded[std::size_t(f) * 3];
        if (w[0] == w[1] || w[1] == w[2] || w[0] == w[2])
            continue; // collapsed by the weld: it joins nothing
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t a = w[k], b = w[(k + 1) % 3];
            const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
            sides.push_back({(lo << 32) | hi, f, a < b});
        }
    }
    std::sort(sides.begin(), sides.end(), [](const EdgeSide& a, const EdgeSide& b) { return a.key < b.key; });

    // Each facet's neighbours across edges exactly two facets share, and whether both run the
    // edge the same way (then one of them must turn). A facet with an edge of one facet or of
    // more than two lies on a boundary: its piece is open.
    std::vector<std::array<std::uint32_t, 3>> neighbour(n, {kNoFacet, kNoFacet, kNoFacet});
    std::vector<std::array<bool, 3>> sameWay(n, {false, false, false});
    std::vector<bool> onBoundary(n, false);
    auto link = [&](std::uint32_t f, std::uint32_t g, bool same) {
        for (int k = 0; k < 3; ++k)
            if (neighbour[f][std::size_t(k)] == kNoFacet) {
                neighbour[f][std::size_t(k)] = g;
                sameWay[f][std::size_t(k)] = same;
                return;
            }
    };
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t j = i + 1;
        while (j < sides.size() && sides[j].key == sides[i].key)
            ++j;
        if (j - i == 2 && sides[i].facet != sides[i + 1].facet) {
            const bool same = sides[i].forward == sides[i + 1].forward;
            link(sides[i].facet, sides[i + 1].facet, same);
            link(sides[i + 1].facet, sides[i].facet, same);
        } else {
            for (std::size_t k = i; k < j; ++k)
                onBoundary[sides[k].facet] = true;
        }
        i = j;
    }

    // Per piece: +1 keeps a facet as stored, -1 turns it, 0 not reached yet.
    std::vector<signed char> turn(n, 0);
    std::vector<std::uint32_t> piece, queue;
    std::vector<ClosedPiece> closedPieces;
    auto turnPiece = [&](const std::vector<std::uint32_t>& facets) {
        for (const std::uint32_t g : facets)
            turn[g] = static_cast<signed char>(-turn[g]);
    };
    for (std::uint32_t seed = 0; seed < n; ++seed) {
        if (turn[seed] != 0)
            continue;
        piece.clear();
        queue.assign(1, seed);
        turn[seed] = 1;
        bool consistent = true, closed = true;
        while (!queue.empty()) {
            const std::uint32_t g = queue.back();
            queue.pop_back();
            piece.push_back(g);
            closed = closed && !onBoundary[g];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t h = neighbour[g][std::size_t(k)];
                if (h == kNoFacet) {
                    closed = false;
                    continue;
                }
                const signed char wanted = static_cast<signed char>(sameWay[g][std::size_t(k)] ? -turn[g] : turn[g]);
                if (turn[h] == 0) {
                    turn[h] = wanted;
                    queue.push_back(h);
                } else if (turn[h] != wanted) {
                    consistent = false;
                }
            }
        }
        if (!consistent || (!closed && piece.size() < kFewestOpenFacets)) {
            for (const std::uint32_t g : piece)
                turn[g] = 1;
            continue;
        }
        if (closed) {
            closedPieces.push_back(closedPiece(piece, corners, turn));
            continue;
        }
        // An open piece (a surface, or a solid with a hole) faces outward when seen from above
        // it shows more front faces than back faces.
        const std::int64_t front = frontFacesSeenFromAbove(piece, corners, turn);
        if (front < 0 || (front == 0 && 2 * turnedCount(piece, turn) > piece.size()))
            turnPiece(piece);
    }
    // A closed piece faces outward when its volume is positive, unless it is a cavity: inside an
    // odd number of other closed pieces its outside is the material's, and its volume negative.
    std::uint64_t asked = 0;
    for (std::size_t i = 0; i < closedPieces.size(); ++i) {
        const ClosedPiece& p = closedPieces[i];
        const bool cavity = enclosingCount(i, closedPieces, corners, asked) % 2 == 1;
        const double volume = cavity ? -p.volume : p.volume;
        if (volume < 0.0 || (volume == 0.0 && 2 * turnedCount(p.facets, turn) > p.facets.size()))
            turnPiece(p.facets);
    }

    for (f = 0; f < n; ++f) {
        if (turn[f] > 0)
            continue;
        mesh.turnFacet(f);
        ++report.turned;
        if (readReversed[f])
            ++report.turnedToCornerOrder;
    }
    return report;
}

} // namespace kelvora
