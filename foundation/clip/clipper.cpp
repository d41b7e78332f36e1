// The library is built without its z member, so z travels beside it: every input vertex's z is
// remembered by position and looked up again on the output.

#include "foundation/clip/clipper.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

namespace kelvora::clip {

namespace {

struct PositionKey {
    std::int64_t x;
    std::int64_t y;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y; }
};

// Both coordinates go through unsigned arithmetic, where negative values and overflow wrap in a
// defined way. Only x is multiplied first, so the two coordinates play different roles and
// swapping them normally gives another hash.
struct PositionHash {
    std::size_t operator()(const PositionKey& k) const
    {
        const auto h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(
            h ^ (static_cast<std::uint64_t>(k.y) + 0x632BE59BD9B4E019ULL + (h << 6) + (h >> 2)));
    }
};

using ZByPosition = std::unordered_map<PositionKey, std::int64_t, PositionHash>;

// Drops z, since the library's points hold only x and y here; callers that need z back must record
// it separately.
ClipperLib::Path toLib(const Path64& path)
{
    ClipperLib::Path out;
    out.reserve(path.size());
    for (const Point64& p : path)
        out.emplace_back(p.x, p.y);
    return out;
}

void remember(ZByPosition& zs, const Path64& path)
{
    // try_emplace leaves an existing entry alone, so when several vertices share a position the
    // first one remembered decides z. With (5,5,1) followed by (5,5,9), the lookup gives 1.
    for (const Point64& p : path)
        zs.try_emplace(PositionKey{p.x, p.y}, p.z);
}

void fromLib(const ClipperLib::Paths& in, const ZByPosition& zs, Paths64& out)
{
    out.clear();
    out.reserve(in.size());
    for (const ClipperLib::Path& path : in) {
        Path64& target = out.emplace_back();
        target.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path) {
            const auto it = zs.find(PositionKey{p.X, p.Y});
            // A position that no input vertex had, such as a crossing of two edges, is missing
            // from the map and gets z 0.
            target.push_back({p.X, p.Y, it == zs.end() ? 0 : it->second});
        }
    }
}

ClipperLib::ClipType toLib(ClipType t)
{
    switch (t) {
    case ClipType::Intersection: return ClipperLib::ctIntersection;
    case ClipType::Union: return ClipperLib::ctUnion;
    case ClipType::Difference: return ClipperLib::ctDifference;
    case ClipType::Xor: return ClipperLib::ctXor;
    }
    // Reached only for a value outside the enumeration; it gives the function a defined result on
    // every path. The three overloads below end the same way.
    return ClipperLib::ctIntersection;
}

ClipperLib::PolyFillType toLib(FillRule r)
{
    switch (r) {
    case FillRule::EvenOdd: return ClipperLib::pftEvenOdd;
    case FillRule::NonZero: return ClipperLib::pftNonZero;
    case FillRule::Positive: return ClipperLib::pftPositive;
    case FillRule::Negative: return ClipperLib::pftNegative;
    }
    return ClipperLib::pftEvenOdd;
}

ClipperLib::JoinType toLib(JoinType j)
{
    switch (j) {
    case JoinType::Square: return ClipperLib::jtSquare;
    case JoinType::Round: return ClipperLib::jtRound;
    case JoinType::Miter: return ClipperLib::jtMiter;
    }
    return ClipperLib::jtRound;
}

ClipperLib::EndType toLib(EndType e)
{
    switch (e) {
    case EndType::Polygon: return ClipperLib::etClosedPolygon;
    // Joined treats the path as a closed line with two sides, unlike Polygon, which treats it as
    // the outline of an area.
    case EndType::Joined: return ClipperLib::etClosedLine;
    case EndType::Butt: return ClipperLib::etOpenButt;
    case EndType::Square: return ClipperLib::etOpenSquare;
    case EndType::Round: return ClipperLib::etOpenRound;
    }
    return ClipperLib::etClosedPolygon;
}

// The library checks the range when a path is added or offset; its exception becomes ours.
template <typename F>
void guarded(F&& f)
{
    // Only the library's own exception type is translated; others, such as a failed allocation,
    // pass through unchanged.
    try {
        f();
    } catch (const ClipperLib::clipperException&) {
        throw RangeError();
    }
}

// Largest coordinate the library accepts without its slow 128-bit arithmetic refusing it.
constexpr std::int64_t kHiRange = 0x3FFFFFFFFFFFFFFFLL;

// The limits themselves are accepted. Checking when a path is added reports the error at that call
// and keeps the path out of the stored input.
void checkRange(const Path64& path)
{
    for (const Point64& p : path)
        if (p.x > kHiRange || p.x < -kHiRange || p.y > kHiRange || p.y < -kHiRange)
            throw RangeError();
}

} // namespace

RangeError::RangeError() : std::runtime_error("Coordinate outside allowed range") {}

double area(const Path64& path)
{
    if (path.size() < 3)
        return 0.0;
    double a = 0.0;
    // Shoelace sum over the edges from j to i, with j starting at the last vertex so that the
    // closing edge is included. The factors are doubles because products of large 64-bit
    // coordinates would overflow. For the square (0,0), (10,0), (10,10), (0,10) only the edge at x
    // = 10 contributes, 20 * -10 = -200, and the negated half is 100.
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        a += (static_cast<double>(path[j].x) + static_cast<double>(path[i].x))
             * (static_cast<double>(path[j].y) - static_cast<double>(path[i].y));
    return -a * 0.5;
}

double area(const Paths64& paths)
{
    double a = 0.0;
    for (const Path64& p : paths)
        a += area(p);
    return a;
}

bool isPositive(const Path64& path)
{
    // Zero counts as positive, so paths with fewer than three points and those without area return
    // true.
    return area(path) >= 0.0;
}

// --- Clipper64 -----------------------------------------------------------------------------------

// Paths are handed to the library only at execute, so that the collinear setting applies to them
// whatever the order of the calls: the library drops collinear vertices while adding.
struct Clipper64::Impl {
    struct Entry {
        Path64 path;
        ClipperLib::PolyType type;
        bool closed;
    };
    // Kept in the order of the add calls, subjects and clips mixed, because that order decides
    // which z wins at a shared position.
    std::vector<Entry> entries;
    // Set by the first open path and reset only by clear(); selects the tree variant in execute.
    bool hasOpen = false;

    void add(const Path64& path, ClipperLib::PolyType type, bool closed)
    {
        checkRange(path);
        entries.push_back({path, type, closed});
        if (!closed)
            hasOpen = true;
    }
};

Clipper64::Clipper64() : m_impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
Clipper64::~Clipper64() = default;

void Clipper64::addSubject(const Paths64& paths)
{
    for (const Path64& p : paths)
        addSubject(p);
}
void Clipper64::addSubject(const Path64& path)
{
    m_impl->add(path, ClipperLib::ptSubject, true);
}
void Clipper64::addOpenSubject(const Paths64& paths)
{
    for (const Path64& p : paths)
        addOpenSubject(p);
}
void Clipper64::addOpenSubject(const Path64& path)
{
    m_impl->add(path, ClipperLib::ptSubject, false);
}
void Clipper64::addClip(const Paths64& paths)
{
    for (const Path64& p : paths)
        addClip(p);
}
void Clipper64::addClip(const Path64& path)
{
    m_impl->add(path, ClipperLib::ptClip, true);
}

void Clipper64::clear()
{
    m_impl->entries.clear();
    m_impl->hasOpen = false;
}

bool Clipper64::execute(ClipType type, FillRule rule, Paths64& closedOut)
{
    Paths64 open;
    return execute(type, rule, closedOut, open);
}

bool Clipper64::execute(ClipType type, FillRule rule, Paths64& closedOut, Paths64& openOut)
{
    // A fresh library object for each call, filled from the stored entries. The entries stay, so
    // the same input can be executed again with another clip type or fill rule.
    ClipperLib::Clipper clipper;
    // Must come before the AddPath calls, since the library reads this setting while it takes in a
    // path.
    clipper.PreserveCollinear(m_preserveCollinear);
    ZByPosition zs;
    bool ok = false;
    ClipperLib::Paths closed;
    ClipperLib::Paths open;
    guarded([&] {
        for (const Impl::Entry& e : m_impl->entries) {
            remember(zs, e.path);
            clipper.AddPath(toLib(e.path), e.type, e.closed);
        }
        if (m_impl->hasOpen) {
            // Open subjects come back only through a tree.
            ClipperLib::PolyTree tree;
            // The one fill rule applies to both subject and clip paths.
            ok = clipper.Execute(toLib(type), tree, toLib(rule), toLib(rule));
            ClipperLib::ClosedPathsFromPolyTree(tree, closed);
            ClipperLib::OpenPathsFromPolyTree(tree, open);
        } else {
            ok = clipper.Execute(toLib(type), closed, toLib(rule), toLib(rule));
        }
    });
    // The results are converted only after the guarded block, so when it throws, the caller's
    // lists keep their previous contents.
    fromLib(closed, zs, closedOut);
    fromLib(open, zs, openOut);
    return ok;
}

// --- ClipperOffset -------------------------------------------------------------------------------

struct ClipperOffset::Impl {
    explicit Impl(double miterLimit, double arcTolerance) : offset(miterLimit, arcTolerance) {}

    // Holds the added paths across executes, so one set of paths can be offset by several deltas.
    ClipperLib::ClipperOffset offset;
    // Source vertices sorted by x for the nearest-vertex search.
    std::vector<Point64> sources;
    // True at first because an empty list counts as sorted; every addPath resets it, and the next
    // search sorts once for all following lookups.
    bool sorted = true;

    // Finds the z of the source vertex closest to (x, y), or 0 without sources. With sources at x
    // = 0, 10 and 100, all at y = 0, a query at (12, 0) starts at 100 with squared distance 7744,
    // then goes left to 10 with 4, and stops at 0 because 144 exceeds 4.
    std::int64_t nearestZ(std::int64_t x, std::int64_t y)
    {
        if (sources.empty())
            return 0;
        if (!sorted) {
            std::stable_sort(sources.begin(), sources.end(),
                             [](const Point64& a, const Point64& b) { return a.x < b.x; });
            sorted = true;
        }
        auto start = std::lower_bound(sources.begin(), sources.end(), x,
                                      [](const Point64& p, std::int64_t v) { return p.x < v; });
        double best = std::numeric_limits<double>::infinity();
        std::int64_t z = 0;
        auto consider = [&](const Point64& p) {
            const double dx = static_cast<double>(p.x - x);
            const double dy = static_cast<double>(p.y - y);
            const double d = dx * dx + dy * dy;
            // The strict comparison keeps the vertex visited first on a tie, so one at or right of
            // x wins over an equally distant one on the left.
            if (d < best) {
                best = d;
                z = p.z;
            }
        };
        // Walk outward from x in both directions until the x distance alone exceeds the best.
        for (auto it = start; it != sources.end(); ++it) {
            const double dx = static_cast<double>(it->x - x);
            // The y distance can only add to the x distance, and x moves further away with each
            // step, so no later vertex on this side can be nearer.
            if (dx * dx > best)
                break;
            consider(*it);
        }
        for (auto it = start; it != sources.begin();) {
            --it;
            const double dx = static_cast<double>(x - it->x);
            if (dx * dx > best)
                break;
            consider(*it);
        }
        return z;
    }
};

ClipperOffset::ClipperOffset(double miterLimit, double arcTolerance)
    : m_impl(std::make_unique<Impl>(miterLimit, arcTolerance))
{
}
ClipperOffset::~ClipperOffset() = default;

void ClipperOffset::addPath(const Path64& path, JoinType join, EndType end)
{
    checkRange(path);
    // The vertices are also kept here with their z, because the library's copy has none and
    // execute needs them for the lookup.
    m_impl->sources.insert(m_impl->sources.end(), path.begin(), path.end());
    m_impl->sorted = false;
    guarded([&] { m_impl->offset.AddPath(toLib(path), toLib(join), toLib(end)); });
}

void ClipperOffset::addPaths(const Paths64& paths, JoinType join, EndType end)
{
    for (const Path64& p : paths)
        addPath(p, join, end);
}

void ClipperOffset::clear()
{
    // The library's paths and the source list must be emptied together, or new outlines could take
    // z from vertices of removed paths.
    m_impl->offset.Clear();
    m_impl->sources.clear();
    m_impl->sorted = true;
}

void ClipperOffset::execute(double delta, Paths64& out)
{
    ClipperLib::Paths solution;
    guarded([&] { m_impl->offset.Execute(solution, delta); });
    // Cleared only once the library has succeeded, so a RangeError leaves out untouched.
    out.clear();
    out.reserve(solution.size());
    for (const ClipperLib::Path& path : solution) {
        Path64& target = out.emplace_back();
        target.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            target.push_back({p.X, p.Y, m_impl->nearestZ(p.X, p.Y)});
    }
}

} // namespace kelvora::clip
