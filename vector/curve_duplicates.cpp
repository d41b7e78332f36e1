// Removing duplicate curves. The rule compares each curve with the curves after it; a drawing
// that repeats a block thousands of times makes that every pair, so the same rule runs over
// buckets of curves whose layer, point count, closed flag and bounds corner can match.

#include "vector/curve_list.h"

#include "foundation/core/progress_steps.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace kelvora {

namespace {

// Box3D's equality tolerance, with room for the rounding of v ± reach.
constexpr double kReach = 2e-6;
// Cells of 1/1024: a power of two, so scaling a coordinate into cells is exact.
constexpr double kCellsPerUnit = 1024.0;

// Monotone in v, so values within the tolerance of each other fall into neighbouring cells.
// Values beyond the int64 range saturate; NaN matches nothing, so its cell does not matter.
std::int64_t cellOf(double v)
{
    const double scaled = std::floor(v * kCellsPerUnit);
    constexpr double limit = 9.0e18;
    if (!(scaled > -limit))
        return std::numeric_limits<std::int64_t>::min();
    if (scaled >= limit)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(scaled);
}

struct BucketKey {
    std::uint64_t layer = 0;
    int count = 0;
    bool closed = false;
    std::int64_t cellX = 0;
    std::int64_t cellY = 0;

    friend bool operator==(const BucketKey&, const BucketKey&) = default;
};

struct BucketKeyHash {
    std::size_t operator()(const BucketKey& k) const
    {
        std::uint64_t h = k.layer * 0x9e3779b97f4a7c15ULL;
        for (std::uint64_t v :
             {std::uint64_t(k.count) * 2 + (k.closed ? 1 : 0), std::uint64_t(k.cellX), std::uint64_t(k.cellY)})
            h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

bool isDuplicateOf(const Polyline& c, const Polyline& d)
{
    return d.layerId() == c.layerId() && d.count() == c.count() && d.isClosed() == c.isClosed()
           && d.bounds() == c.bounds() && c.isSameCurve(d);
}

// Moves the kept curves to the front in their order, then removes the rest from the back, so
// the list is rewritten once however many curves go.
void removeMarked(CurveList& list, const std::vector<char>& removed)
{
    std::vector<Polyline*>& order = list.order();
    std::vector<Polyline*> gone;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (removed[i])
            gone.push_back(order[i]);
        else
            order[kept++] = order[i];
    }
    std::copy(gone.begin(), gone.end(), order.begin() + static_cast<std::ptrdiff_t>(kept));
    while (list.size() > static_cast<int>(kept))
        list.erase(list.size() - 1);
}

} // namespace

void removeDuplicateCurves(const ProcessProgressor& progress, CurveList& list)
{
    const std::size_t n = static_cast<std::size_t>(list.size());
    std::vector<char> removed(n, 0);
    std::unordered_set<std::uint64_t> seen;
    seen.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        removed[i] = !seen.insert(list[static_cast<int>(i)]->curveId()).second;

    // Each bucket lists its curves by rising index.
    std::unordered_map<BucketKey, std::vector<std::size_t>, BucketKeyHash> buckets;
    buckets.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (removed[i])
            continue;
        const Polyline& c = *list[static_cast<int>(i)];
        buckets[BucketKey{c.layerId(), c.count(), c.isClosed(), cellOf(c.bounds().minX), cellOf(c.bounds().minY)}]
            .push_back(i);
    }

    ProcessProgressor steps(progress, static_cast<int>(std::min<std::size_t>(n, 1u << 30)));
    for (std::size_t i = 0; i < n; ++i) {
        steps.setStepOrThrow(static_cast<int>(std::min<std::size_t>(i + 1, 1u << 30)));
        if (removed[i])
            continue;
        const Polyline& c = *list[static_cast<int>(i)];
        const Box3D& b = c.bounds();
        const std::int64_t xs[2] = {cellOf(b.minX - kReach), cellOf(b.minX + kReach)};
        const std::int64_t ys[2] = {cellOf(b.minY - kReach), cellOf(b.minY + kReach)};
        // The first later curve that matches, over every bucket a match can lie in.
        std::size_t first = n;
        for (int ix = 0; ix < 2; ++ix) {
            if (ix == 1 && xs[1] == xs[0])
                break;
            for (int iy = 0; iy < 2; ++iy) {
                if (iy == 1 && ys[1] == ys[0])
                    break;
                const auto found = buckets.find(BucketKey{c.layerId(), c.count(), c.isClosed(), xs[ix], ys[iy]});
                if (found == buckets.end())
                    continue;
                const std::vector<std::size_t>& members = found->second;
                for (auto it = std::upper_bound(members.begin(), members.end(), i); it != members.end() && *it < first;
                     ++it) {
                    if (!removed[*it] && isDuplicateOf(c, *list[static_cast<int>(*it)])) {
                        first = *it;
                        break;
                    }
                }
            }
        }
        if (first < n)
            removed[first] = 1;
    }
    removeMarked(list, removed);
}

void removeDuplicateCurves(CurveList& list)
{
    removeDuplicateCurves(ProcessProgressor(), list);
}

} // namespace kelvora
