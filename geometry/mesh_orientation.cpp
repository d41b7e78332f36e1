#include "geometry/mesh_orientation.h"

#include "foundation/math/exact_turn.h"
#include "foundation/platform/huge_pages.h"
#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"
#include "foundation/platform/unset_allocator.h"
#include "geometry/geometry_base.h"
#include "geometry/mesh_chunk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <numeric>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelvora {

namespace {

constexpr std::uint32_t kNoFacet = UINT32_MAX;
// An open piece of fewer facets is left as read: facets that share no corner with others (a
// mesh whose corners do not meet exactly) say nothing about which side is outside.
constexpr std::size_t kFewestOpenFacets = 8;
// How many items ahead a loop over facets out of their order fetches what it will read.
constexpr std::size_t kFetchAhead = 16;

template <class T>
using RoomVector = std::vector<T, UnsetAllocator<T>>;

// A vector of n unwritten items whose pages are huge ones where the system has them: the sorts
// below write all over tens of megabytes, and with small pages each write would miss the
// translation cache.
template <class T>
RoomVector<T> hugeVector(std::size_t n)
{
    RoomVector<T> v;
    v.reserve(n);
    platform::adviseHugePages(v.data(), n * sizeof(T));
    v.resize(n);
    return v;
}

// Runs job(part) for each part in [0, parts), one part a thread, on the calling thread and the
// process's workers.
void forEachPart(int parts, const std::function<void(int)>& job)
{
    forEachChunk(parts, 1, parts, [&](int first, int last) {
        for (int part = first; part <= last; ++part)
            job(part);
    });
}

// Runs for n items: at least 16k items a run (fewer are not worth a thread), no more runs than
// there are threads.
int runsFor(std::size_t n)
{
    return int(std::clamp<std::size_t>(n >> 14, 1, std::size_t(platform::calculationThreads())));
}

// Runs job(run, first, end) for each of runs even runs of [0, n), on the calling thread and the
// process's workers.
void forEachRun(std::size_t n, int runs, const std::function<void(int, std::size_t, std::size_t)>& job)
{
    forEachPart(runs, [&](int run) {
        job(run, n * std::size_t(run) / std::size_t(runs), n * std::size_t(run + 1) / std::size_t(runs));
    });
}

// Sorts items by key(item), an unsigned integer, keeping equal keys in their order: a digit of
// 11 bits at a time from the lowest, each pass a counting sort, passing over digits all keys
// share (a few million items take a fraction of std::sort's time). Each pass splits the
// items into as many runs as there are threads; each run counts its digits and moves its items,
// and the runs' places follow their order, which keeps the result the same on any number of
// threads. scratch: room for the passes, grown as needed; it holds no items afterwards.
template <class T, class KeyOf>
void radixSort(RoomVector<T>& items, KeyOf keyOf, RoomVector<T>& scratch)
{
    using Key = std::invoke_result_t<KeyOf, const T&>;
    static_assert(std::is_unsigned_v<Key>);
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits;
    constexpr int kDigits = (8 * int(sizeof(Key)) + kBits - 1) / kBits;
    using Counts = std::array<std::size_t, kBuckets>;
    auto digitOf = [&](const T& item, int d) { return std::size_t(keyOf(item) >> (d * kBits)) & (kBuckets - 1); };
    const std::size_t n = items.size();
    const int runs = runsFor(n);
    auto first = [&](int run) { return n * std::size_t(run) / std::size_t(runs); };

    // every digit's counts per run, in the items' first order
    std::vector<Counts> counts(std::size_t(runs) * kDigits, Counts{});
    forEachPart(runs, [&](int run) {
        Counts* c = &counts[std::size_t(run) * kDigits];
        for (std::size_t i = first(run); i < first(run + 1); ++i)
            for (int d = 0; d < kDigits; ++d)
                ++c[d][digitOf(items[i], d)];
    });
    if (scratch.capacity() < n)
        scratch = hugeVector<T>(n);
    scratch.resize(n);
    RoomVector<T>& sorted = scratch;
    bool moved = false;
    for (int d = 0; d < kDigits; ++d) {
        auto countOf = [&](int run) -> Counts& { return counts[std::size_t(run) * kDigits + std::size_t(d)]; };
        Counts total{};
        for (int run = 0; run < runs; ++run)
            for (std::size_t b = 0; b < kBuckets; ++b)
                total[b] += countOf(run)[b];
        if (std::find(total.begin(), total.end(), n) != total.end())
            continue;
        if (moved) // the runs hold other items now: count again
            forEachPart(runs, [&](int run) {
                Counts& c = countOf(run);
                c.fill(0);
                for (std::size_t i = first(run); i < first(run + 1); ++i)
                    ++c[digitOf(items[i], d)];
            });
        // each run's place in a bucket follows the earlier runs' in that bucket
        std::size_t start = 0;
        for (std::size_t b = 0; b < kBuckets; ++b)
            for (int run = 0; run < runs; ++run)
                start += std::exchange(countOf(run)[b], start);
        forEachPart(runs, [&](int run) {
            Counts& next = countOf(run);
            for (std::size_t i = first(run); i < first(run + 1); ++i)
                sorted[next[digitOf(items[i], d)]++] = items[i];
        });
        items.swap(sorted);
        moved = true;
    }
}

// A corner as the mesh stores it: half the room of a Point3D, and the same values.
struct StoredCorner {
    float x, y, z;
    Point3D point() const { return {x, y, z}; }
};

// One side of a facet's edge: the welded corners it joins, in the facet's stored order.
struct EdgeSide {
    std::uint64_t key; // lower corner number times the corners there are, plus the higher
    std::uint32_t facet;
    bool forward;      // runs from the lower corner number to the higher
    std::uint8_t edge; // the facet's edge from its corner `edge` to the next
};

// Corner numbers shared by every corner at the same stored position (floats compared exactly:
// the writers repeat a shared corner's numbers), numbered in the order of the positions' bits
// (x, then y, then z): that order decides the order of the edges below. distinct: how many
// numbers were given.
RoomVector<std::uint32_t> weldCorners(std::span<const StoredCorner> corners, std::uint32_t& distinct)
{
    using Bits = std::array<std::uint32_t, 3>; // the stored floats' bit patterns, -0 as 0
    struct Position {
        Bits bits;
        std::uint32_t found; // the order it was found in
    };
    // word by word: the arrays' own comparison calls memcmp, which costs more than the rest
    auto same = [](const Bits& a, const Bits& b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; };
    constexpr std::uint32_t kNone = UINT32_MAX;
    // Positions met a short while ago, by a hash of their bits. Facets mostly come in strips, so
    // that a corner's repeats follow soon after it: those found here are taken once, which
    // leaves far fewer positions to sort. A repeat missed here is taken again and ranked with
    // its equals below. Each run of corners has a table of its own and goes on a thread of its
    // own: the numbers depend on the positions alone, not on the order they are found in.
    const std::size_t n = corners.size();
    const int runs = runsFor(n);
    auto first = [&](int run) { return n * std::size_t(run) / std::size_t(runs); };
    auto xyOf = [](const Position& p) { return std::uint64_t(p.bits[0]) << 32 | p.bits[1]; };
    // each run's positions where its corners begin
    RoomVector<Position> found = hugeVector<Position>(n);
    RoomVector<std::uint32_t> foundAs = hugeVector<std::uint32_t>(n); // within its run at first
    std::vector<std::uint32_t> foundIn(static_cast<std::size_t>(runs), 0);
    std::vector<std::uint64_t> lowestXY(static_cast<std::size_t>(runs), UINT64_MAX);
    std::vector<std::uint64_t> highestXY(static_cast<std::size_t>(runs), 0);
    forEachPart(runs, [&](int run) {
        std::vector<Position> recent(std::size_t(1) << 14, Position{{}, kNone});
        const std::size_t mask = recent.size() - 1;
        Position* own = found.data() + first(run);
        std::uint32_t count = 0;
        // kept here: the runs' entries share a cache line
        std::uint64_t lowest = UINT64_MAX, highest = 0;
        for (std::size_t k = first(run); k < first(run + 1); ++k) {
            const StoredCorner& p = corners[k];
            const Bits bits = {std::bit_cast<std::uint32_t>(p.x + 0.0f), std::bit_cast<std::uint32_t>(p.y + 0.0f),
                               std::bit_cast<std::uint32_t>(p.z + 0.0f)};
            std::uint64_t h =
                (std::uint64_t(bits[0]) << 32 | bits[1]) * 0x9E3779B97F4A7C15ull ^ bits[2] * 0xC2B2AE3D27D4EB4Full;
            Position& r = recent[(h ^ (h >> 31)) & mask];
            if (r.found == kNone || !same(r.bits, bits)) {
                r = {bits, count};
                own[count++] = r;
                lowest = std::min(lowest, xyOf(r));
                highest = std::max(highest, xyOf(r));
            }
            foundAs[k] = r.found;
        }
        foundIn[std::size_t(run)] = count;
        lowestXY[std::size_t(run)] = lowest;
        highestXY[std::size_t(run)] = highest;
    });
    std::vector<std::uint32_t> offset(std::size_t(runs), 0);
    for (int run = 1; run < runs; ++run)
        offset[std::size_t(run)] = offset[std::size_t(run) - 1] + foundIn[std::size_t(run) - 1];
    const std::uint32_t total = offset.back() + foundIn.back();
    // In the order of (x, y, z): the runs' positions go to buckets by (x, y), spread evenly
    // over the range of (x, y) the mesh has, and each bucket is then sorted on its own.
    constexpr std::size_t kBuckets = std::size_t(1) << 16;
    const std::uint64_t low = *std::min_element(lowestXY.begin(), lowestXY.end());
    const std::uint64_t high = *std::max_element(highestXY.begin(), highestXY.end());
    const int shift = std::bit_width((high - low) >> 16); // kBuckets is 1 << 16
    auto bucketOf = [&](const Position& p) { return std::size_t((xyOf(p) - low) >> shift); };
    std::vector<std::uint32_t> places(std::size_t(runs) * kBuckets, 0);
    forEachPart(runs, [&](int run) {
        std::uint32_t* count = &places[std::size_t(run) * kBuckets];
        const Position* own = found.data() + first(run);
        for (std::uint32_t j = 0; j < foundIn[std::size_t(run)]; ++j)
            ++count[bucketOf(own[j])];
    });
    // a bucket's positions in the runs' order; each run's place in a bucket after the earlier runs'
    std::vector<std::uint32_t> bucketStart(kBuckets + 1, 0);
    std::uint32_t place = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        bucketStart[b] = place;
        for (int run = 0; run < runs; ++run)
            place += std::exchange(places[std::size_t(run) * kBuckets + b], place);
    }
    bucketStart[kBuckets] = place;
    RoomVector<Position> sorted = hugeVector<Position>(total);
    forEachPart(runs, [&](int run) {
        const std::uint32_t o = offset[std::size_t(run)];
        std::uint32_t* next = &places[std::size_t(run) * kBuckets];
        const Position* own = found.data() + first(run);
        for (std::uint32_t j = 0; j < foundIn[std::size_t(run)]; ++j)
            sorted[next[bucketOf(own[j])]++] = {own[j].bits, own[j].found + o};
        if (o > 0)
            for (std::size_t k = first(run); k < first(run + 1); ++k)
                foundAs[k] += o;
    });
    auto before = [](const Position& a, const Position& b) {
        return a.bits[0] != b.bits[0]   ? a.bits[0] < b.bits[0]
               : a.bits[1] != b.bits[1] ? a.bits[1] < b.bits[1]
                                        : a.bits[2] < b.bits[2];
    };
    // many buckets a part, taken by the threads as they come free: the buckets are not even
    forEachChunk(int(kBuckets), 256, platform::calculationThreads(), [&](int firstBucket, int lastBucket) {
        for (int b = firstBucket; b <= lastBucket; ++b)
            std::sort(sorted.data() + bucketStart[std::size_t(b)], sorted.data() + bucketStart[std::size_t(b) + 1],
                      before);
    });
    found.swap(sorted);
    // A position's number counts the changes of position before it in that order: each run of
    // the sorted positions counts its own changes, and numbers its positions after the earlier
    // runs' changes.
    const std::size_t m = found.size();
    const int rankRuns = runsFor(m);
    auto changesAt = [&](std::size_t r) { return r > 0 && !same(found[r - 1].bits, found[r].bits) ? 1u : 0u; };
    std::vector<std::uint32_t> changesBefore(std::size_t(rankRuns) + 1, 0);
    forEachRun(m, rankRuns, [&](int run, std::size_t from, std::size_t end) {
        std::uint32_t changes = 0;
        for (std::size_t r = from; r < end; ++r)
            changes += changesAt(r);
        changesBefore[std::size_t(run) + 1] = changes;
    });
    for (std::size_t run = 0; run < std::size_t(rankRuns); ++run)
        changesBefore[run + 1] += changesBefore[run];
    RoomVector<std::uint32_t> rank = hugeVector<std::uint32_t>(m);
    forEachRun(m, rankRuns, [&](int run, std::size_t from, std::size_t end) {
        std::uint32_t next = changesBefore[std::size_t(run)];
        for (std::size_t r = from; r < end; ++r) {
            next += changesAt(r);
            rank[found[r].found] = next;
        }
    });
    // the corners' numbers replace where they were found
    forEachRun(n, runsFor(n), [&](int, std::size_t from, std::size_t end) {
        for (std::size_t k = from; k < end; ++k)
            foundAs[k] = rank[foundAs[k]];
    });
    distinct = m == 0 ? 0 : changesBefore.back() + 1;
    return foundAs;
}

// Facet f's corners.
struct Corners {
    Point3D a, b, c;
    // twice the signed area seen from above: positive when the corners run counter-clockwise
    double area() const { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
    // The weights of b and c in (x, y), seen from above (area: area(), not zero).
    void weightsAt(double x, double y, double area, double& u, double& v) const
    {
        u = ((x - a.x) * (c.y - a.y) - (y - a.y) * (c.x - a.x)) / area;
        v = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / area;
    }
    double heightWith(double u, double v) const { return a.z + u * (b.z - a.z) + v * (c.z - a.z); }
    // The facet's height over (x, y) when that lies in its XY (area: area(), not zero).
    bool heightAt(double x, double y, double area, double& z) const
    {
        double u = 0.0, v = 0.0;
        weightsAt(x, y, area, u, v);
        if (u < 0.0 || v < 0.0 || u + v > 1.0)
            return false;
        z = heightWith(u, v);
        return true;
    }
};

Corners cornersOf(std::span<const StoredCorner> corners, std::uint32_t f)
{
    return {corners[std::size_t(f) * 3].point(), corners[std::size_t(f) * 3 + 1].point(),
            corners[std::size_t(f) * 3 + 2].point()};
}

// Of points spread over the piece's extent in XY, those whose topmost facet of the piece faces
// up, less those whose topmost facet faces down (vertical facets count for neither).
std::int64_t frontFacesSeenFromAbove(std::span<const std::uint32_t> piece, std::span<const StoredCorner> corners,
                                     const std::vector<signed char>& turn)
{
    struct Box {
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    };
    // Finer runs than elsewhere: a facet here may cover many points of the lattice.
    const int runs = int(std::clamp<std::size_t>(piece.size() >> 12, 1, std::size_t(platform::calculationThreads())));
    std::vector<Box> boxes(static_cast<std::size_t>(runs));
    forEachRun(piece.size(), runs, [&](int run, std::size_t first, std::size_t end) {
        Box b; // kept here: the runs' boxes share cache lines
        for (std::size_t i = first; i < end; ++i)
            for (int k = 0; k < 3; ++k) {
                const Point3D p = corners[std::size_t(piece[i]) * 3 + std::size_t(k)].point();
                b.minX = std::min(b.minX, p.x);
                b.minY = std::min(b.minY, p.y);
                b.maxX = std::max(b.maxX, p.x);
                b.maxY = std::max(b.maxY, p.y);
            }
        boxes[std::size_t(run)] = b;
    });
    Box box;
    for (int run = 0; run < runs; ++run) {
        const Box& b = boxes[std::size_t(run)];
        box = {std::min(box.minX, b.minX), std::min(box.minY, b.minY), std::max(box.maxX, b.maxX),
               std::max(box.maxY, b.maxY)};
    }
    const double minX = box.minX, minY = box.minY, w = box.maxX - box.minX, h = box.maxY - box.minY;
    if (!(w > 0.0) || !(h > 0.0))
        return 0;
    // A few points per facet, at most a 256 x 256 lattice.
    const double points = std::clamp(16.0 * double(piece.size()), 256.0, 65536.0);
    const double cell = std::sqrt(w * h / points);
    const int nx = std::clamp(int(std::ceil(w / cell)), 1, 1024), ny = std::clamp(int(std::ceil(h / cell)), 1, 1024);
    const double dx = w / nx, dy = h / ny;
    // Each run of facets finds its own topmost ones; an earlier run's stays where a later one's
    // is no higher, as it would in one pass over the whole piece.
    std::vector<std::vector<double>> tops(static_cast<std::size_t>(runs));
    std::vector<std::vector<signed char>> facings(static_cast<std::size_t>(runs));
    forEachRun(piece.size(), runs, [&](int run, std::size_t first, std::size_t end) {
        std::vector<double>& top = tops[std::size_t(run)];
        std::vector<signed char>& facing = facings[std::size_t(run)];
        top.assign(std::size_t(nx) * std::size_t(ny), -HUGE_VAL);
        facing.assign(top.size(), 0);
        for (std::size_t i = first; i < end; ++i) {
            // the piece runs over the facets out of their order: fetch ahead what a later one reads
            if (i + kFetchAhead < end)
                __builtin_prefetch(&corners[std::size_t(piece[i + kFetchAhead]) * 3]);
            const std::uint32_t f = piece[i];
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
    });
    std::int64_t sum = 0;
    for (std::size_t k = 0; k < tops[0].size(); ++k) {
        std::size_t best = 0;
        for (std::size_t run = 1; run < tops.size(); ++run)
            if (tops[run][k] > tops[best][k])
                best = run;
        sum += facings[best][k];
    }
    return sum;
}

std::uint64_t turnedCount(std::span<const std::uint32_t> piece, const std::vector<signed char>& turn)
{
    std::uint64_t count = 0;
    for (const std::uint32_t f : piece)
        count += turn[f] < 0 ? 1 : 0;
    return count;
}

// A closed piece in the winding found: its facets, its volume (six times, positive when that
// winding faces outward), its box and a point inside one of its facets.
struct ClosedPiece {
    std::vector<std::uint32_t> facets;
    double volume = 0.0;
    Point3D low, high;
    Point3D probe;
};

ClosedPiece closedPiece(std::span<const std::uint32_t> facets, std::span<const StoredCorner> corners,
                        const std::vector<signed char>& turn)
{
    ClosedPiece p;
    p.facets.assign(facets.begin(), facets.end());
    const Point3D origin = corners[std::size_t(facets.front()) * 3].point();
    p.low = p.high = origin;
    for (const std::uint32_t f : facets) {
        const Point3D a = corners[std::size_t(f) * 3].point() - origin;
        const Point3D b = corners[std::size_t(f) * 3 + 1].point() - origin;
        const Point3D c = corners[std::size_t(f) * 3 + 2].point() - origin;
        p.volume += turn[f] * Point3D::dot(a, Point3D::cross(b, c));
        for (int k = 0; k < 3; ++k) {
            const Point3D q = corners[std::size_t(f) * 3 + std::size_t(k)].point();
            p.low = {std::min(p.low.x, q.x), std::min(p.low.y, q.y), std::min(p.low.z, q.z)};
            p.high = {std::max(p.high.x, q.x), std::max(p.high.y, q.y), std::max(p.high.z, q.z)};
        }
    }
    // inside the first facet, off its centre; the ray up from it may still meet another
    // piece's edges and corners, which rayUpCrosses counts once
    const std::size_t f = std::size_t(facets.front()) * 3;
    p.probe = corners[f].point() * 0.3183 + corners[f + 1].point() * 0.3317 + corners[f + 2].point() * 0.35;
    return p;
}

// Which side of the line from u through v the probe lies on, the probe taken as moved by amounts
// too small to count, first along x and far less along y: on the line itself it takes the side
// that move puts it on. Never 0 where u and v differ in XY.
int sideAside(const Point3D& u, const Point3D& v, const Point3D& probe)
{
    const int side = exactTurn({u.x, u.y}, {v.x, v.y}, {probe.x, probe.y});
    if (side != 0)
        return side;
    if (u.y != v.y)
        return u.y > v.y ? 1 : -1;
    return v.x > u.x ? 1 : v.x < u.x ? -1 : 0;
}

// Whether the ray up from the probe, moved as sideAside moves it, passes through facet t above
// the probe. Moved so, the probe lies on no facet's edge or corner in XY, and where it lies on an
// edge two facets share, exactly one of them holds it: the ray crosses a closed piece at edges
// and corners of its mesh as often as through its facets. The sides are exact, so that both
// facets of an edge agree.
bool rayUpCrosses(const Corners& t, const Point3D& probe)
{
    // Most facets' boxes miss the probe; moved, it lies past a box edge it lies on at the high end.
    if (probe.x < std::min({t.a.x, t.b.x, t.c.x}) || probe.x >= std::max({t.a.x, t.b.x, t.c.x})
        || probe.y < std::min({t.a.y, t.b.y, t.c.y}) || probe.y >= std::max({t.a.y, t.b.y, t.c.y})
        || probe.z >= std::max({t.a.z, t.b.z, t.c.z}))
        return false;
    const int turn = exactTurn({t.a.x, t.a.y}, {t.b.x, t.b.y}, {t.c.x, t.c.y});
    if (turn == 0 || sideAside(t.a, t.b, probe) != turn || sideAside(t.b, t.c, probe) != turn
        || sideAside(t.c, t.a, probe) != turn)
        return false;
    // The facet's height over the probe, its weights held to the facet (the probe may lie on an
    // edge, where rounding puts them a little outside). A facet too thin to give weights reaches
    // above the probe: its highest corner does.
    const double area = t.area();
    if (area == 0.0)
        return true;
    double u = 0.0, v = 0.0;
    t.weightsAt(probe.x, probe.y, area, u, v);
    return t.heightWith(std::clamp(u, 0.0, 1.0), std::clamp(v, 0.0, 1.0)) > probe.z;
}

// How many of the other closed pieces hold piece i: the ray up from its probe crosses each of
// those an odd number of times. asked counts the facets tested over all calls; past a bound,
// which only many pieces boxed inside large ones reach, the answer is 0.
int enclosingCount(std::size_t i, const std::vector<ClosedPiece>& pieces, std::span<const StoredCorner> corners,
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
        for (const std::uint32_t f : q.facets)
            crossings += rayUpCrosses(cornersOf(corners, f), p.probe) ? 1 : 0;
        count += crossings % 2;
    }
    return count;
}

// Whether facet f keeps three corners after the weld; else collapsed, it joins nothing.
bool wholeFacet(const RoomVector<std::uint32_t>& welded, std::uint32_t f)
{
    const std::uint32_t* w = &welded[std::size_t(f) * 3];
    return w[0] != w[1] && w[1] != w[2] && w[0] != w[2];
}

// Both sides of every edge of the facets the weld left whole, in the order of their edges and,
// on one edge, of their facets and their places in the facet: as a stable sort of the sides in
// facet order by edge would give them. Where corners are shared, the sides go to their lower
// corner's bucket on the worker threads, and each bucket, a few sides mostly, is then put in
// order.
RoomVector<EdgeSide> edgeSides(const RoomVector<std::uint32_t>& welded, std::uint32_t n, std::uint32_t distinct)
{
    auto forEachSide = [&](std::size_t first, std::size_t end, auto&& visit) {
        for (std::size_t f = first; f < end; ++f) {
            if (!wholeFacet(welded, std::uint32_t(f)))
                continue;
            const std::uint32_t* w = &welded[f * 3];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t a = w[k], b = w[(k + 1) % 3];
                visit(std::min(a, b), std::max(a, b), std::uint32_t(f), a < b, std::uint8_t(k));
            }
        }
    };
    const int runs = runsFor(n);
    if (distinct > n) {
        // Few corners shared (a mesh of loose triangles): the buckets would be nearly all of
        // one side, each written far from the last; a sort in passes keeps its writes together.
        std::vector<std::size_t> start(std::size_t(runs) + 1, 0);
        forEachRun(n, runs, [&](int run, std::size_t first, std::size_t end) {
            std::size_t count = 0; // the runs' entries share a cache line
            forEachSide(first, end, [&](std::uint32_t, std::uint32_t, std::uint32_t, bool, std::uint8_t) { ++count; });
            start[std::size_t(run) + 1] = count;
        });
        for (std::size_t run = 0; run < std::size_t(runs); ++run)
            start[run + 1] += start[run];
        RoomVector<EdgeSide> sides = hugeVector<EdgeSide>(start.back());
        forEachRun(n, runs, [&](int run, std::size_t first, std::size_t end) {
            EdgeSide* next = sides.data() + start[std::size_t(run)];
            forEachSide(first, end,
                        [&](std::uint32_t lo, std::uint32_t hi, std::uint32_t f, bool forward, std::uint8_t k) {
                            *next++ = {std::uint64_t(lo) * distinct + hi, f, forward, k};
                        });
        });
        RoomVector<EdgeSide> scratch;
        radixSort(
            sides, [](const EdgeSide& side) { return side.key; }, scratch);
        return sides;
    }
    // sides per lower corner, then where each corner's bucket begins (distinct + 1 entries)
    // written, like every large array here, by the threads that use it, so that they fault it in
    const int cornerRuns = runsFor(distinct);
    RoomVector<std::uint32_t> bucket = hugeVector<std::uint32_t>(distinct);
    forEachRun(distinct, cornerRuns, [&](int, std::size_t first, std::size_t end) {
        std::fill(bucket.begin() + std::ptrdiff_t(first), bucket.begin() + std::ptrdiff_t(end), 0u);
    });
    auto next = [&](std::uint32_t c) {
        return std::atomic_ref<std::uint32_t>(bucket[c]).fetch_add(1, std::memory_order_relaxed);
    };
    forEachRun(n, runs, [&](int, std::size_t first, std::size_t end) {
        forEachSide(first, end, [&](std::uint32_t lo, std::uint32_t, std::uint32_t, bool, std::uint8_t) { next(lo); });
    });
    std::vector<std::uint32_t> sidesBefore(std::size_t(cornerRuns) + 1, 0);
    forEachRun(distinct, cornerRuns, [&](int run, std::size_t first, std::size_t end) {
        std::uint32_t sum = 0;
        for (std::size_t c = first; c < end; ++c)
            sum += bucket[c];
        sidesBefore[std::size_t(run) + 1] = sum;
    });
    for (std::size_t run = 0; run < std::size_t(cornerRuns); ++run)
        sidesBefore[run + 1] += sidesBefore[run];
    RoomVector<std::uint32_t> begin = hugeVector<std::uint32_t>(std::size_t(distinct) + 1);
    begin[distinct] = sidesBefore.back();
    forEachRun(distinct, cornerRuns, [&](int run, std::size_t first, std::size_t end) {
        std::uint32_t place = sidesBefore[std::size_t(run)];
        for (std::size_t c = first; c < end; ++c) {
            begin[c] = place;
            place += std::exchange(bucket[c], place);
        }
    });
    RoomVector<EdgeSide> sides = hugeVector<EdgeSide>(begin.back());
    forEachRun(n, runs, [&](int, std::size_t first, std::size_t end) {
        forEachSide(first, end, [&](std::uint32_t lo, std::uint32_t hi, std::uint32_t f, bool forward, std::uint8_t k) {
            sides[next(lo)] = {std::uint64_t(lo) * distinct + hi, f, forward, k};
        });
    });
    // The threads took places in a bucket in any order: the facet and its edge settle ties.
    auto before = [](const EdgeSide& a, const EdgeSide& b) {
        return a.key != b.key ? a.key < b.key : a.facet != b.facet ? a.facet < b.facet : a.edge < b.edge;
    };
    forEachRun(distinct, runsFor(distinct), [&](int, std::size_t first, std::size_t end) {
        for (std::size_t c = first; c < end; ++c) {
            EdgeSide* from = sides.data() + begin[c];
            EdgeSide* to = sides.data() + begin[c + 1];
            if (to - from > 16) {
                std::sort(from, to, before);
                continue;
            }
            for (EdgeSide* i = from + 1; i < to; ++i)
                for (EdgeSide* j = i; j > from && before(*j, *(j - 1)); --j)
                    std::swap(*j, *(j - 1));
        }
    });
    return sides;
}

// Each facet's neighbours across edges exactly two facets share, and whether both run the edge
// the same way (then one of them must turn). A facet with an edge of one facet or of more than
// two lies on a boundary: its piece is open. 16 bytes, so that the walk over the pieces reads
// one cache line a facet.
struct FacetLinks {
    std::array<std::uint32_t, 3> neighbour; // kNoFacet where there is none
    std::array<bool, 3> sameWay;
    bool onBoundary;
};
static_assert(sizeof(FacetLinks) == 16);

// The links from the sides sorted by edge. A facet's neighbours follow the order of its edges
// among the sorted sides, as one pass over them would add them. Runs of sides find each side's
// partner and runs of facets then gather their own sides', so that no two threads write one
// facet.
RoomVector<FacetLinks> linkFacets(const RoomVector<EdgeSide>& sides, const RoomVector<std::uint32_t>& welded,
                                  std::uint32_t n)
{
    // per side of a facet (3f + edge): its place among the sorted sides, and the facet across
    // it with the same way in the top bit, or kBoundary
    struct SideLink {
        std::uint32_t place;
        std::uint32_t link;
    };
    constexpr std::uint32_t kSameWay = 0x80000000u;
    constexpr std::uint32_t kBoundary = 0x7FFFFFFFu; // facet numbers stay below kNoFacet / 3
    RoomVector<SideLink> sideLinks = hugeVector<SideLink>(std::size_t(n) * 3);
    const std::size_t count = sides.size();
    forEachRun(count, runsFor(count), [&](int, std::size_t from, std::size_t end) {
        // a run takes the edges that begin in it
        std::size_t i = from;
        while (i > 0 && i < end && sides[i].key == sides[i - 1].key)
            ++i;
        while (i < end) {
            // the sides come in the order of their edges, their facets' places out of order
            if (i + kFetchAhead < count)
                __builtin_prefetch(&sideLinks[std::size_t(sides[i + kFetchAhead].facet) * 3], 1);
            std::size_t j = i + 1;
            while (j < count && sides[j].key == sides[i].key)
                ++j;
            const bool pair = j - i == 2 && sides[i].facet != sides[i + 1].facet;
            const bool same = pair && sides[i].forward == sides[i + 1].forward;
            for (std::size_t k = i; k < j; ++k) {
                const EdgeSide& side = sides[k];
                const std::uint32_t other = pair ? sides[k == i ? i + 1 : i].facet : 0;
                sideLinks[std::size_t(side.facet) * 3 + side.edge] = {std::uint32_t(k),
                                                                      pair ? other | (same ? kSameWay : 0) : kBoundary};
            }
            i = j;
        }
    });
    RoomVector<FacetLinks> links = hugeVector<FacetLinks>(n);
    forEachRun(n, runsFor(n), [&](int, std::size_t from, std::size_t end) {
        for (std::size_t f = from; f < end; ++f) {
            FacetLinks& own = links[f];
            own = {{kNoFacet, kNoFacet, kNoFacet}, {false, false, false}, false};
            if (!wholeFacet(welded, std::uint32_t(f)))
                continue;
            std::array<SideLink, 3> edges = {sideLinks[f * 3], sideLinks[f * 3 + 1], sideLinks[f * 3 + 2]};
            std::sort(edges.begin(), edges.end(),
                      [](const SideLink& a, const SideLink& b) { return a.place < b.place; });
            int linked = 0;
            for (const SideLink& side : edges) {
                if (side.link == kBoundary) {
                    own.onBoundary = true;
                    continue;
                }
                own.neighbour[std::size_t(linked)] = side.link & ~kSameWay;
                own.sameWay[std::size_t(linked)] = (side.link & kSameWay) != 0;
                ++linked;
            }
        }
    });
    return links;
}

// The pieces of linked facets: per facet whether it winds as its piece's first facet does
// (+1) or against it (-1), as a walk from that facet over the links gives it; per piece its
// facets in index order, whether every link agrees with that winding and whether it is closed
// (every facet has three links and no boundary edge). Pieces come in the order of their first
// facets. Each run of facet numbers walks its own facets; the links between runs then join
// their walks' pieces, each under its lowest facet, so that the result does not depend on the
// number of threads.
struct MeshPieces {
    struct Piece {
        std::uint32_t first = 0; // into facets
        std::uint32_t count = 0;
        bool consistent = true;
        bool closed = true;
    };
    std::vector<signed char> turn;
    RoomVector<std::uint32_t> facets;
    std::vector<Piece> pieces;
};

MeshPieces findPieces(const RoomVector<FacetLinks>& links, std::uint32_t n)
{
    constexpr unsigned char kConsistent = 1, kClosed = 2;
    // Per facet the first facet of its walk (its local root) and whether it winds against it;
    // per root its walk's flags, then its piece's. Each run writes its own facets' entries
    // first, so that their pages fault in on its thread.
    RoomVector<std::uint32_t> root = hugeVector<std::uint32_t>(n);
    RoomVector<unsigned char> against = hugeVector<unsigned char>(n);
    RoomVector<unsigned char> flags = hugeVector<unsigned char>(n);
    // Per root: up leads towards its piece's root (the lowest facet), flip says whether it
    // winds against the one it leads to.
    RoomVector<std::uint32_t> up = hugeVector<std::uint32_t>(n);
    RoomVector<unsigned char> flip = hugeVector<unsigned char>(n);
    struct CrossLink {
        std::uint32_t from, to;
        bool sameWay;
    };
    const int runs = runsFor(n);
    std::vector<std::vector<CrossLink>> crossLinks(static_cast<std::size_t>(runs));
    std::vector<std::vector<std::uint32_t>> roots(static_cast<std::size_t>(runs));
    forEachRun(n, runs, [&](int run, std::size_t from, std::size_t end) {
        std::fill(root.begin() + std::ptrdiff_t(from), root.begin() + std::ptrdiff_t(end), kNoFacet);
        std::vector<CrossLink>& cross = crossLinks[std::size_t(run)];
        std::vector<std::uint32_t> stack;
        for (std::size_t seed = from; seed < end; ++seed) {
            if (root[seed] != kNoFacet)
                continue;
            const auto r = std::uint32_t(seed);
            roots[std::size_t(run)].push_back(r);
            root[r] = up[r] = r;
            against[r] = flip[r] = 0;
            unsigned char own = kConsistent | kClosed;
            stack.assign(1, r);
            while (!stack.empty()) {
                const std::uint32_t g = stack.back();
                stack.pop_back();
                const FacetLinks& links3 = links[g];
                if (links3.onBoundary)
                    own &= ~kClosed;
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t h = links3.neighbour[std::size_t(k)];
                    if (h == kNoFacet) {
                        own &= ~kClosed;
                        continue;
                    }
                    const bool sameWay = links3.sameWay[std::size_t(k)];
                    const unsigned char wanted = against[g] ^ (sameWay ? 1 : 0);
                    if (h < from || h >= end) {
                        if (g < h) // each link between runs once
                            cross.push_back({g, h, sameWay});
                    } else if (root[h] == kNoFacet) {
                        root[h] = r;
                        against[h] = wanted;
                        stack.push_back(h);
                    } else if (against[h] != wanted) {
                        own &= ~kConsistent;
                    }
                }
            }
            flags[r] = own;
        }
    });

    // The links between runs join the walks.
    auto find = [&](std::uint32_t x, unsigned char& winding) {
        std::uint32_t top = x;
        unsigned char sum = 0;
        while (up[top] != top) {
            sum ^= flip[top];
            top = up[top];
        }
        // Point every root on the way at the top, with its winding against it.
        unsigned char rest = sum;
        while (up[x] != x) {
            const std::uint32_t next = up[x];
            const unsigned char own = flip[x];
            up[x] = top;
            flip[x] = rest;
            rest ^= own;
            x = next;
        }
        winding = sum;
        return top;
    };
    for (const std::vector<CrossLink>& cross : crossLinks)
        for (const CrossLink& link : cross) {
            unsigned char fromAgainst = 0, toAgainst = 0;
            const std::uint32_t a = find(root[link.from], fromAgainst);
            const std::uint32_t b = find(root[link.to], toAgainst);
            // Winding of each end against its piece's root, and what the link asks of them.
            const unsigned char mismatch =
                against[link.from] ^ fromAgainst ^ against[link.to] ^ toAgainst ^ (link.sameWay ? 1 : 0);
            if (a == b) {
                if (mismatch)
                    flags[a] &= ~kConsistent;
                continue;
            }
            const std::uint32_t low = std::min(a, b), high = std::max(a, b);
            up[high] = low;
            flip[high] = mismatch;
            flags[low] &= flags[high];
        }
    // Every walk's root straight at its piece's root.
    for (const std::vector<std::uint32_t>& own : roots)
        for (const std::uint32_t r : own) {
            unsigned char winding = 0;
            find(r, winding);
        }

    MeshPieces out;
    out.turn.resize(n);
    // Each facet's winding against its piece's root, and that root in place of its walk's.
    forEachRun(n, runs, [&](int, std::size_t from, std::size_t end) {
        for (std::size_t f = from; f < end; ++f) {
            const std::uint32_t r = root[f];
            out.turn[f] = (against[f] ^ flip[r]) ? -1 : 1;
            root[f] = up[r];
        }
    });
    // The pieces in the order of their roots, each root's number in place of its up.
    std::vector<std::vector<std::uint32_t>> tops(static_cast<std::size_t>(runs));
    forEachRun(n, runs, [&](int run, std::size_t, std::size_t) {
        for (const std::uint32_t r : roots[std::size_t(run)])
            if (root[r] == r)
                tops[std::size_t(run)].push_back(r);
    });
    for (const std::vector<std::uint32_t>& own : tops)
        for (const std::uint32_t r : own) {
            up[r] = std::uint32_t(out.pieces.size());
            out.pieces.push_back({0, 0, (flags[r] & kConsistent) != 0, (flags[r] & kClosed) != 0});
        }
    // The facets grouped by piece, in index order within each (the sort keeps that order).
    out.facets = hugeVector<std::uint32_t>(n);
    forEachRun(n, runs, [&](int, std::size_t from, std::size_t end) {
        for (std::size_t f = from; f < end; ++f)
            out.facets[f] = std::uint32_t(f);
    });
    RoomVector<std::uint32_t> scratch;
    radixSort(
        out.facets, [&](std::uint32_t f) { return up[root[f]]; }, scratch);
    for (std::uint32_t i = 0; i < n; ++i) {
        MeshPieces::Piece& p = out.pieces[up[root[out.facets[i]]]];
        if (p.count++ == 0)
            p.first = i;
    }
    return out;
}

// Room for corners, left unwritten: the threads that copy them in fault its pages in.
struct FreeRoom {
    void operator()(StoredCorner* p) const { ::operator delete(p); }
};
using CornerRoom = std::unique_ptr<StoredCorner[], FreeRoom>;

// The corners of the mesh's first n facets, three a facet: facet f's entries lie at 3f of the
// chunks in order, and each chunk's entries name its own records. A chunk a thread.
// readReversed[f] tells whether the reader wound facet f against its corners (by the file
// normal); normalsAgainstCorners counts those.
CornerRoom copyCorners(const GeometryBase& mesh, std::uint32_t n, std::vector<unsigned char>& readReversed,
                       std::uint64_t& normalsAgainstCorners)
{
    const auto& chunks = mesh.chunks();
    std::vector<std::uint32_t> firstFacet(chunks.size() + 1, 0);
    for (std::size_t c = 0; c < chunks.size(); ++c)
        firstFacet[c + 1] = std::uint32_t(std::min<std::uint64_t>(n, firstFacet[c] + chunks[c]->indexCount / 3));
    const std::size_t bytes = std::size_t(n) * 3 * sizeof(StoredCorner);
    CornerRoom room(static_cast<StoredCorner*>(::operator new(bytes)));
    platform::adviseHugePages(room.get(), bytes);
    readReversed.assign(n, 0);
    std::vector<std::uint64_t> reversedIn(chunks.size(), 0);
    forEachChunk(int(chunks.size()), 1, platform::calculationThreads(), [&](int c, int) {
        const MeshChunk& chunk = *chunks[std::size_t(c)];
        const std::uint32_t* entry = chunk.indices.get();
        std::uint64_t reversed = 0; // kept here: the chunks' counts share a cache line
        for (std::uint32_t f = firstFacet[std::size_t(c)]; f < firstFacet[std::size_t(c) + 1]; ++f, entry += 3) {
            for (int k = 0; k < 3; ++k) {
                const float* r = chunk.record(entry[k]);
                new (&room[std::size_t(f) * 3 + std::size_t(k)]) StoredCorner{r[0], r[1], r[2]};
            }
            // The reader stores a facet its file normal turned with entries a, c, b (mesh_chunk.cpp).
            readReversed[f] = entry[1] == entry[0] + 2;
            reversed += readReversed[f];
        }
        reversedIn[std::size_t(c)] = reversed;
    });
    for (const std::uint64_t r : reversedIn)
        normalsAgainstCorners += r;
    return room;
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

    std::vector<unsigned char> readReversed;
    const CornerRoom room = copyCorners(mesh, n, readReversed, report.normalsAgainstCorners);
    const std::span<const StoredCorner> corners(room.get(), std::size_t(n) * 3);
    std::uint32_t distinct = 0;
    const RoomVector<std::uint32_t> welded = weldCorners(corners, distinct);
    std::uint32_t f = 0;

    const RoomVector<EdgeSide> sides = edgeSides(welded, n, distinct);

    const RoomVector<FacetLinks> links = linkFacets(sides, welded, n);
    MeshPieces found = findPieces(links, n);
    std::vector<signed char>& turn = found.turn;
    std::vector<ClosedPiece> closedPieces;
    auto turnPiece = [&](std::span<const std::uint32_t> facets) {
        for (const std::uint32_t g : facets)
            turn[g] = static_cast<signed char>(-turn[g]);
    };
    for (const MeshPieces::Piece& p : found.pieces) {
        const std::span<const std::uint32_t> piece(found.facets.data() + p.first, p.count);
        if (!p.consistent || (!p.closed && piece.size() < kFewestOpenFacets)) {
            for (const std::uint32_t g : piece)
                turn[g] = 1;
            continue;
        }
        if (p.closed) {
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
