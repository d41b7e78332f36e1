// Point storage of Polyline on the workloads of the vector strategies: offsetting and clipping
// curve lists through integer polygons, and joining pieces whose ends meet. Each workload runs
// on 100,000 points in two storage forms, in one run:
//   Node: the real Polyline, one heap object per point (callers keep Point3D pointers);
//   Flat: a prototype with the points in one contiguous array and the start mark as an index.
// Both forms run the same templated workload code, so the difference is the storage alone. The
// Library benchmarks run the real library functions on Polyline, to show that the templated
// copies cost what the library costs. Convert and Build isolate the storage's share (curves to
// integer paths and back; adding points). On a shared machine compare runs made with
// --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true.

#include "foundation/clip/clipper.h"
#include "foundation/math/angles.h"
#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"
#include "vector/curve_joining.h"
#include "vector/curve_list.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace kelvora {
namespace {

// --- The contiguous prototype -------------------------------------------------------------------
// Only what the workloads use, with the same behaviour as Polyline's members of the same name.
class FlatPolyline {
public:
    int count() const { return static_cast<int>(m_points.size()); }
    bool isEmpty() const { return m_points.empty(); }
    bool hasPoints() const { return !m_points.empty(); }
    void reserve(int n) { m_points.reserve(static_cast<std::size_t>(n)); }
    // A point with a NaN or infinite coordinate is refused with nullptr and leaves points and
    // bounds as they were. The pointer returned for an accepted point leads into the vector and
    // holds only until the vector next reallocates.
    Point3D* addPoint(const Point3D& p)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return nullptr;
        m_points.push_back(p);
        m_bounds.extend(p);
        return &m_points.back();
    }
    Point3D* addPoint(double x, double y, double z) { return addPoint(Point3D(x, y, z)); }
    // A closed curve accepts one step past either end: with 5 points, -1 gives point 4 and 5 gives
    // point 0. Any other index has to be in range, as nothing checks it. The const_cast lets a
    // const curve hand out points that callers may change.
    Point3D* getPoint(int i) const
    {
        if (m_closed) {
            if (i == -1)
                return lastPoint();
            if (i == count())
                return firstPoint();
        }
        return const_cast<Point3D*>(&m_points[static_cast<std::size_t>(i)]);
    }
    Point3D* firstPoint() const { return m_points.empty() ? nullptr : getPoint(0); }
    Point3D* lastPoint() const { return m_points.empty() ? nullptr : getPoint(count() - 1); }
    // A closed curve does not store its closing point, so it ends at its first point.
    Point3D* endPoint() const { return m_closed ? firstPoint() : lastPoint(); }
    // Needs at least one point. A start mark on the removed point is cleared, since its index
    // would lie past the end. The bounds are not shrunk; callers that need them exact call
    // updateBounds afterwards.
    void removeLastPoint()
    {
        if (m_startMark == count() - 1)
            m_startMark = -1;
        m_points.pop_back();
    }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }
    const Box3D& bounds() const { return m_bounds; }
    void updateBounds()
    {
        m_bounds.setEmpty();
        for (const Point3D& p : m_points)
            m_bounds.extend(p);
    }
    void extendBounds(const Box3D& box) { m_bounds.unite(box); }
    bool isClosedOrNearlyClosed() const
    {
        return m_closed || (count() >= 3 && m_points.front().equals(m_points.back(), 1e-4));
    }
    // Turns ends that meet into a closed curve without a repeated point. For A, B, C, A' with A'
    // within tol of A, the last point is dropped, the first becomes (A + A') / 2, and the curve is
    // closed with 3 points. The return value is the number of points left.
    int mergeEndPoints(bool forceClosed, double tol)
    {
        if (hasPoints()) {
            Point3D sum = m_points.front();
            int k = 1;
            // Each comparison uses the first point as it was, because the mean is written only
            // after the loop. Stopping at two points keeps a tiny curve from being used up here.
            while (count() > 2 && m_points.front().equals(m_points.back(), tol)) {
                sum += m_points.back();
                removeLastPoint();
                m_closed = true;
                ++k;
            }
            if (k > 1)
                m_points.front() = sum / static_cast<double>(k);
        }
        // One or two points that lie within tol in x and y enclose nothing, so the curve is
        // opened. If z agrees too, two points become their mean; a vertical segment longer than
        // tol keeps both. The bounds are rebuilt first because removing points did not shrink
        // them.
        if (count() <= 2) {
            updateBounds();
            if (tol >= m_bounds.sizeX() && tol >= m_bounds.sizeY()) {
                m_closed = false;
                if (tol >= m_bounds.sizeZ() && count() > 1) {
                    Point3D sum = m_points.front();
                    int merged = 1;
                    while (count() > 1) {
                        sum += m_points.back();
                        removeLastPoint();
                        ++merged;
                    }
                    m_points.front() = sum / static_cast<double>(merged);
                }
            }
        }
        // The order matters: forcing comes after the collapse and may close a two-point curve, but
        // the last test opens whatever has fewer than two points. A caller that forces closing can
        // therefore tell a collapsed curve by isClosed being false.
        if (forceClosed)
            m_closed = true;
        if (count() < 2)
            m_closed = false;
        return count();
    }
    void open()
    {
        if (!m_closed)
            return;
        m_closed = false;
        // The closing segment exists only through the flag, so the first point is repeated to keep
        // it: a closed triangle of 3 points becomes an open curve of 4.
        if (hasPoints())
            m_points.push_back(m_points.front());
    }
    void reverse()
    {
        const bool wasClosed = m_closed;
        // Opening a closed curve first keeps its first point in place: A, B, C becomes A, B, C, A,
        // reversed A, C, B, A, and the merge at the end brings it back to a closed A, C, B.
        if (wasClosed)
            open();
        std::reverse(m_points.begin(), m_points.end());
        // The mark follows its point to the mirrored index: in an open curve of 100 points, 0
        // becomes 99.
        if (m_startMark >= 0)
            m_startMark = count() - 1 - m_startMark;
        if (wasClosed)
            mergeEndPoints(false, 1e-4);
    }
    // Appends the points to a different curve and leaves this one empty, which is how orderAndJoin
    // recognises a curve that was joined. The target keeps its own closed flag and marks.
    void moveAllTo(FlatPolyline& target)
    {
        target.m_points.insert(target.m_points.end(), m_points.begin(), m_points.end());
        target.m_bounds.unite(m_bounds);
        clear();
    }
    void clear()
    {
        m_points.clear();
        m_closed = false;
        m_bounds.setEmpty();
        m_marks = {0, 0, 0};
        m_startMark = -1;
    }
    int mark() const { return m_marks[0]; }
    void setMark(int value) { m_marks[0] = value; }
    void markStart() { m_startMark = hasPoints() ? 0 : -1; }
    Point3D* startMark() const { return m_startMark >= 0 ? getPoint(m_startMark) : nullptr; }

private:
    std::vector<Point3D> m_points;
    bool m_closed = false;
    Box3D m_bounds = Box3D::emptyBox();
    std::array<int, 3> m_marks{0, 0, 0};
    // An index stays right when the vector reallocates, where a pointer would not; -1 means no
    // mark.
    int m_startMark = -1;
};

// The list owns its curves through pointers, so swapping and reversing it moves no points in
// either form, and a curve keeps its address while the list is reordered.
template <typename Curve>
using List = std::vector<std::unique_ptr<Curve>>;

// --- Workload code shared by both forms ------------------------------------------------------
// Copies of the library's conversions and joining, written against the members both forms have.

double roundTo3(double v)
{
    // Rounds to the nearest thousandth: 2.0006 gives floor(2000.6 + 0.5) = 2001, so 2.001.
    return std::floor(v * 1000.0 + 0.5) / 1000.0;
}

template <typename Curve>
clip::Path64 toPath(const Curve& curve)
{
    clip::Path64 path;
    // The extra place is for the repeated first point of a closed curve.
    path.reserve(static_cast<std::size_t>(curve.count()) + 1);
    for (int i = 0; i < curve.count(); ++i) {
        const Point3D& p = *curve.getPoint(i);
        const std::int64_t x = truncateTo32(p.x * kPathScale);
        const std::int64_t y = truncateTo32(p.y * kPathScale);
        const std::int64_t z = truncateTo32(p.z * kPathScale);
        if (!path.empty()) {
            const clip::Point64& last = path.back();
            // The comparison is with the last point kept, not the last one read, so slow drift is
            // not lost: after x = 100, 101 is skipped but 102 is kept. Height plays no part, so of
            // points stacked in z only the first remains.
            if (std::abs(x - last.x) <= 1 && std::abs(y - last.y) <= 1)
                continue;
        }
        path.push_back({x, y, z});
    }
    // The integer path has no closed flag, so a closed curve is marked by repeating its first
    // point, unless the path already ends there.
    if (curve.isClosed() && path.size() >= 2 && !clip::samePosition(path.back(), path.front()))
        path.push_back(path.front());
    return path;
}

template <typename Curve>
clip::Paths64 toPaths(const List<Curve>& curves)
{
    clip::Paths64 paths;
    paths.reserve(curves.size());
    for (const auto& c : curves)
        paths.push_back(toPath(*c));
    return paths;
}

// Takes each path as a closed outline and appends the resulting curves to out. Neighbouring
// duplicates are dropped twice, first as equal integers and then again after rounding, which can
// make different integers coincide.
template <typename Curve>
void closedPathsToCurves(const clip::Paths64& paths, List<Curve>& out)
{
    for (const clip::Path64& path : paths) {
        auto curve = std::make_unique<Curve>();
        curve->reserve(static_cast<int>(path.size()));
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i > 0 && clip::samePosition(path[i], path[i - 1]))
                continue;
            const Point3D p(roundTo3(double(path[i].x) / kPathScale), roundTo3(double(path[i].y) / kPathScale),
                            roundTo3(double(path[i].z) / kPathScale));
            const Point3D* last = curve->lastPoint();
            if (!last || !p.equals(*last, 1e-6))
                curve->addPoint(p);
        }
        // Removes a repeated end point and forces the curve closed. Paths that shrank to a single
        // point stay open and are filtered out below.
        curve->mergeEndPoints(true, 1e-4);
        curve->updateBounds();
        if (curve->isClosed())
            out.push_back(std::move(curve));
    }
}

template <typename Curve>
std::size_t pointCount(const List<Curve>& curves)
{
    std::size_t n = 0;
    for (const auto& c : curves)
        n += static_cast<std::size_t>(c->count());
    return n;
}

// The offset outlines at 0.5 mm with round joins; returns their point count.
template <typename Curve>
std::size_t offsetCurves(const List<Curve>& curves)
{
    clip::ClipperOffset offset(2.0, 100.0);
    offset.addPaths(toPaths(curves), clip::JoinType::Round, clip::EndType::Polygon);
    clip::Paths64 grown;
    // The distance is scaled like the coordinates, since the offset works in integer path units.
    offset.execute(0.5 * kPathScale, grown);
    List<Curve> out;
    closedPathsToCurves(grown, out);
    return pointCount(out);
}

// The curves cut to every other 3 mm band across the drawing; returns the point count.
template <typename Curve>
std::size_t clipCurves(const List<Curve>& curves, const clip::Paths64& bands)
{
    clip::Clipper64 clipper;
    clipper.addSubject(toPaths(curves));
    clipper.addClip(bands);
    clip::Paths64 pieces;
    clipper.execute(clip::ClipType::Intersection, clip::FillRule::NonZero, pieces);
    List<Curve> out;
    closedPathsToCurves(pieces, out);
    return pointCount(out);
}

// Only the storage's share of those two: the curves to integer paths and back.
template <typename Curve>
std::size_t convertCurves(const List<Curve>& curves)
{
    List<Curve> out;
    closedPathsToCurves(toPaths(curves), out);
    return pointCount(out);
}

// Tells whether the shorter curve lies point for point on the other, walking each from the end
// given. The join search uses it to refuse a curve that doubles back over its neighbour: two
// identical curves meet at their ends, but joining them would draw the same line twice.
template <typename Curve>
bool runsAlong(const Curve& a, bool fromStartA, const Curve& b, bool fromStartB, double tol)
{
    const auto at = [](const Curve& c, bool fromStart, int k) -> const Point3D& {
        return fromStart ? *c.getPoint(k) : *c.getPoint(c.count() - 1 - k);
    };
    const int n = std::min(a.count(), b.count());
    for (int k = 0; k < n; ++k) {
        if (!at(a, fromStartA, k).equals(at(b, fromStartB, k), tol))
            return false;
    }
    return true;
}

// The curve must have a point. A start mark takes precedence over the first point.
template <typename Curve>
const Point3D& startOf(const Curve& c)
{
    return c.startMark() ? *c.startMark() : *c.firstPoint();
}

// Index of the first later marked curve that continues curve index, possibly reversed.
template <typename Curve>
int findJoinCandidate(const List<Curve>& list, int index, double tol)
{
    // Three ways of meeting are tried: end to start, end to end and start to start. This start
    // against a later end is not tried here; joinCurves covers it by running again over the
    // reversed list, where the later curve comes first.
    const Curve& c = *list[static_cast<std::size_t>(index)];
    const Point3D& s = startOf(c);
    const Point3D& e = *c.endPoint();
    for (std::size_t k = static_cast<std::size_t>(index) + 1; k < list.size(); ++k) {
        const Curve& d = *list[k];
        if (d.mark() == 0 || d.isEmpty())
            continue;
        const Point3D& t = startOf(d);
        // The test on x alone settles most pairs before the full distance is computed, which
        // counts in a search over all later curves.
        if (e.x - tol <= t.x && t.x <= e.x + tol && e.equals(t, tol) && !runsAlong(c, false, d, true, tol))
            return static_cast<int>(k);
        if (e.equals(*d.endPoint(), tol) && !runsAlong(c, false, d, false, tol))
            return static_cast<int>(k);
        if (s.x - tol <= t.x && t.x <= s.x + tol && s.equals(t, tol) && !runsAlong(c, true, d, true, tol))
            return static_cast<int>(k);
    }
    return -1;
}

// Both curves need points and must not be the same object. The two touching points become one at
// their mean, so curves of 100 and 100 points give 199 in a, and b is left empty.
template <typename Curve>
void joinInto(Curve& a, Curve& b)
{
    Point3D& joint = *b.firstPoint();
    joint = (joint + *a.lastPoint()) / 2.0;
    a.removeLastPoint();
    b.moveAllTo(a);
}

// Order candidates next to their predecessor, then join neighbours (reversing where needed);
// returns whether curves were joined. One of the library's order-and-join rounds.
template <typename Curve>
bool orderAndJoin(List<Curve>& list, double tol)
{
    const std::size_t before = list.size();
    // Marks are set afresh each round, as joining changes both ends and closed state. Only open
    // curves of two or more points get 1 and take part in the ordering.
    for (auto& c : list) {
        c->markStart();
        c->setMark(c->count() >= 2 && !c->isClosed() ? 1 : 0);
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (list[i]->mark() == 0)
            continue;
        const int j = findJoinCandidate(list, static_cast<int>(i), tol);
        // The candidate moves next to its predecessor and becomes curve i in the next step, so a
        // chain grows along the list. A candidate already at i + 1, or the answer -1, needs no
        // swap.
        if (j > static_cast<int>(i) + 1)
            std::swap(list[static_cast<std::size_t>(j)], list[i + 1]);
    }
    Curve* r = nullptr;
    for (auto& owned : list) {
        Curve* s = owned.get();
        // r is the curve that collects and s its next neighbour. A closed curve on either side
        // ends the chain and s starts a new one. The curves must not be empty, as the tests below
        // read their end points.
        if (!r || r->isClosed() || s->isClosed()) {
            r = s;
            continue;
        }
        if (r->endPoint()->equals(*s->firstPoint(), tol)) {
            joinInto(*r, *s);
        } else if (r->endPoint()->equals(*s->endPoint(), tol)) {
            s->reverse();
            // The reversal has made the point that meets r the first one of s, as joinInto
            // expects. In the next case r is turned instead, for the same reason.
            joinInto(*r, *s);
        } else if (r->firstPoint()->equals(*s->firstPoint(), tol)) {
            r->reverse();
            joinInto(*r, *s);
        }
        // An empty s means it was taken over. r then stays in place to collect the next neighbour,
        // after being closed if its own ends have come to meet.
        if (s->isEmpty())
            r->mergeEndPoints(false, tol);
        else
            r = s;
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->isEmpty(); }), list.end());
    // Only curves emptied by a join are erased, so a shorter list means that something was joined.
    return list.size() != before;
}

// Rounds forwards and over the reversed list until nothing joins; returns the curve count.
template <typename Curve>
std::size_t joinCurves(List<Curve>& list, double tol)
{
    for (;;) {
        bool joined = orderAndJoin(list, tol);
        std::reverse(list.begin(), list.end());
        // The call stands before the || so that the second pass runs even if the first has joined;
        // the other order would skip it. The reversal after it restores the list's direction. Each
        // round that joins shortens the list, so the loop ends.
        joined = orderAndJoin(list, tol) || joined;
        std::reverse(list.begin(), list.end());
        if (!joined)
            return list.size();
    }
}

// --- Inputs ------------------------------------------------------------------------------------
constexpr int kRings = 100;
constexpr int kRingPoints = 1000; // 100,000 points in all
constexpr int kSpirals = 10;
constexpr int kSpiralPoints = 10000;
constexpr int kPiecePoints = 100; // 1,000 pieces

// Wavy closed rings on a 10 x 10 grid, 30 mm apart.
template <typename Curve>
List<Curve> makeRings()
{
    List<Curve> list;
    for (int k = 0; k < kRings; ++k) {
        auto c = std::make_unique<Curve>();
        c->reserve(kRingPoints);
        const double cx = (k % 10) * 30.0;
        const double cy = (k / 10) * 30.0;
        for (int i = 0; i < kRingPoints; ++i) {
            const double a = TWO_PI * i / kRingPoints;
            // The radius swings between 8.5 and 11.5 mm in twelve waves, and k shifts the waves so
            // that the rings differ. Rings 30 mm apart stay at least 7 mm clear of each other, so
            // growing them by 0.5 mm merges none.
            const double r = 10.0 + 1.5 * std::sin(12.0 * a + k);
            c->addPoint(cx + r * std::cos(a), cy + r * std::sin(a), 0.0);
        }
        c->setClosed(true);
        list.push_back(std::move(c));
    }
    return list;
}

// Spirals cut into 100-point pieces that share their end points, shuffled, every other one
// reversed, as a drawing program exports line work.
template <typename Curve>
List<Curve> makePieces()
{
    List<Curve> list;
    for (int s = 0; s < kSpirals; ++s) {
        const double cx = s * 100.0;
        // A step of 99 makes neighbours share a point: the first piece holds points 0 to 99, the
        // second 99 to 198. Each spiral gives 101 pieces, 1,010 in all. The spirals reach about 41
        // mm from centres 100 mm apart, so pieces of different spirals do not meet.
        for (int start = 0; start + 1 < kSpiralPoints; start += kPiecePoints - 1) {
            auto c = std::make_unique<Curve>();
            const int end = std::min(start + kPiecePoints, kSpiralPoints);
            for (int i = start; i < end; ++i) {
                const double a = 0.02 * i;
                const double r = 1.0 + 0.004 * i;
                c->addPoint(cx + r * std::cos(a), r * std::sin(a), 0.0);
            }
            list.push_back(std::move(c));
        }
    }
    // The fixed seed gives both storage forms the same order of pieces, so they do the same joins.
    std::mt19937 random(7);
    std::shuffle(list.begin(), list.end(), random);
    for (std::size_t i = 0; i < list.size(); i += 2)
        list[i]->reverse();
    return list;
}

clip::Paths64 makeBands()
{
    clip::Paths64 bands;
    // The bands start at -15, -9 and so on up to 297, which makes 53, each 3 mm high with a gap of
    // 3 mm. They reach past the rings on every side, so a ring is cut only by the long edges.
    for (double y = -15.0; y < 300.0; y += 6.0) {
        const auto u = [](double v) { return static_cast<std::int64_t>(v * kPathScale); };
        bands.push_back({{u(-20), u(y), 0}, {u(300), u(y), 0}, {u(300), u(y + 3), 0}, {u(-20), u(y + 3), 0}});
    }
    return bands;
}

// --- Benchmarks ----------------------------------------------------------------------------------
template <typename Curve>
void BM_Offset(benchmark::State& state)
{
    // The rings are built once outside the timed loop, as the offset only reads them.
    const List<Curve> rings = makeRings<Curve>();
    std::size_t points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = offsetCurves(rings));
    state.counters["points"] = static_cast<double>(points);
}

template <typename Curve>
void BM_Clip(benchmark::State& state)
{
    const List<Curve> rings = makeRings<Curve>();
    const clip::Paths64 bands = makeBands();
    std::size_t points = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(points = clipCurves(rings, bands));
    state.counters["points"] = static_cast<double>(points);
}

template <typename Curve>
void BM_Convert(benchmark::State& state)
{
    const List<Curve> rings = makeRings<Curve>();
    for (auto _ : state)
        benchmark::DoNotOptimize(convertCurves(rings));
}

template <typename Curve>
void BM_Join(benchmark::State& state)
{
    std::size_t curves = 0;
    for (auto _ : state) {
        // Joining uses up its input, so each iteration needs new pieces, made while the clock
        // stands still. Freeing the joined list at the end of the body is timed again.
        state.PauseTiming();
        List<Curve> pieces = makePieces<Curve>();
        state.ResumeTiming();
        curves = joinCurves(pieces, 1e-4);
        benchmark::DoNotOptimize(curves);
    }
    state.counters["curves"] = static_cast<double>(curves);
}

// Building the inputs: every point added one by one.
template <typename Curve>
void BM_Build(benchmark::State& state)
{
    // The list is destroyed within the same statement, so the time covers freeing the points as
    // well as adding them.
    for (auto _ : state)
        benchmark::DoNotOptimize(makeRings<Curve>());
}

// Hands over the owning pointers, so the points are not copied and stay where makeRings or
// makePieces put them.
CurveList toCurveList(List<Polyline>&& list)
{
    CurveList out;
    for (auto& c : list)
        out.add(std::move(c));
    return out;
}

void BM_LibraryOffset(benchmark::State& state)
{
    const CurveList rings = toCurveList(makeRings<Polyline>());
    for (auto _ : state) {
        clip::Paths64 paths;
        polylinesToPaths(rings, paths, true, true);
        // The settings, the join type and the distance are those of offsetCurves, so that the two
        // times can be compared.
        clip::ClipperOffset offset(2.0, 100.0);
        offset.addPaths(paths, clip::JoinType::Round, clip::EndType::Polygon);
        clip::Paths64 grown;
        offset.execute(0.5 * kPathScale, grown);
        CurveList out;
        pathsToClosedPolylines(grown, out, false);
        benchmark::DoNotOptimize(out.size());
    }
}

void BM_LibraryJoin(benchmark::State& state)
{
    int curves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CurveList pieces = toCurveList(makePieces<Polyline>());
        state.ResumeTiming();
        // Works on the list in place with the tolerance BM_Join uses, so the list has to be
        // rebuilt for each iteration.
        cleanupCurveList(nullptr, 0, 100, pieces, {.tol = 1e-4});
        curves = pieces.size();
        benchmark::DoNotOptimize(curves);
    }
    state.counters["curves"] = curves;
}

// The names put the workload first and the form second, so a filter such as Join/ picks all forms
// of one workload for comparison.
BENCHMARK_TEMPLATE(BM_Build, Polyline)->Name("Build/Node")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Build, FlatPolyline)->Name("Build/Flat")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Convert, Polyline)->Name("Convert/Node")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Convert, FlatPolyline)->Name("Convert/Flat")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Offset, Polyline)->Name("Offset/Node")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Offset, FlatPolyline)->Name("Offset/Flat")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryOffset)->Name("Offset/Library")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Clip, Polyline)->Name("Clip/Node")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Clip, FlatPolyline)->Name("Clip/Flat")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Join, Polyline)->Name("Join/Node")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Join, FlatPolyline)->Name("Join/Flat")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryJoin)->Name("Join/Library")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvora
