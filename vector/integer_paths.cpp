#include "vector/integer_paths.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "foundation/math/rect2d.h"
#include "vector/curve_list.h"
#include "vector/polyline.h"
#include "vector/segment_math.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace kelvora {

using clip::Path64;
using clip::Paths64;
using clip::Point64;

namespace {

std::int64_t truncateTo64(double v)
{
    if (!(v > -9223372036854775808.0 && v < 9223372036854775808.0))
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

double roundTo3(double v)
{
    return std::floor(v * 1000.0 + 0.5) / 1000.0;
}

Point2D toPoint2D(const Point64& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The point-on-segment test of the integer paths: 2 units of slack.
bool liesOn(const Point64& p, const Point64& a, const Point64& b)
{
    return Point2D::liesOnSegment(toPoint2D(p), toPoint2D(a), toPoint2D(b), 2.0);
}

bool sameSignOrZero(std::int64_t b, std::int64_t a)
{
    return b == 0 || (a > 0 && b > 0) || (a < 0 && b < 0);
}

} // namespace

std::int64_t truncateTo32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// --- Conversions ----------------------------------------------------------------------------------

Path64 polylineToPath(const Polyline& curve, const Matrix4x4* matrix)
{
    Path64 path;
    path.reserve(static_cast<std::size_t>(curve.count()) + 1);
    for (int i = 0; i < curve.count(); ++i) {
        Point3D p = *curve.getPoint(i);
        if (matrix)
            matrix->transformPoint(p.x, p.y, p.z);
        const std::int64_t x = truncateTo32(p.x * kPathScale);
        const std::int64_t z = truncateTo32(p.z * kPathScale);
        std::int64_t y;
        if (p.y == DBL_MAX)
            y = std::numeric_limits<std::int64_t>::max();
        else if (p.y == -DBL_MAX)
            y = std::numeric_limits<std::int64_t>::min();
        else
            y = truncateTo32(p.y * kPathScale);
        if (!path.empty()) {
            // 128-bit differences: the two 64-bit extremes of y must count as far apart.
            const Point64& last = path.back();
            const __int128 dx = static_cast<__int128>(x) - last.x;
            const __int128 dy = static_cast<__int128>(y) - last.y;
            if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
                continue;
        }
        path.push_back({x, y, z});
    }
    if (curve.isClosed() && path.size() >= 2 && !clip::samePosition(path.back(), path.front()))
        path.push_back(path.front());
    return path;
}

bool polylineToClosedPath(const Polyline& curve, Path64& out)
{
    if (!curve.isClosedOrNearlyClosed())
        return false;
    out = polylineToPath(curve);
    return true;
}

bool polylinesToPaths(const CurveList& curves, Paths64& out, bool includeClosed, bool includeOpen,
                      const Matrix4x4* matrix)
{
    out.reserve(out.size() + static_cast<std::size_t>(curves.size()));
    bool any = false;
    for (const Polyline* curve : curves) {
        const bool closed = curve->isClosedOrNearlyClosed();
        const bool take = (includeClosed && includeOpen) || (closed && includeClosed) || (!closed && includeOpen);
        if (!take)
            continue;
        out.push_back(polylineToPath(*curve, matrix));
        any = true;
    }
    return any;
}

void appendPathToPolyline(const Path64& path, Polyline& curve, bool reverse, const Matrix4x4* matrix)
{
    curve.reserve(curve.count() + static_cast<int>(path.size()));
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Point64& q = path[i];
        if (i > 0 && clip::samePosition(q, path[i - 1]))
            continue;
        double x = static_cast<double>(q.x) / kPathScale;
        double y = static_cast<double>(q.y) / kPathScale;
        double z = static_cast<double>(q.z) / kPathScale;
        if (matrix)
            matrix->transformPoint(x, y, z);
        const Point3D p(roundTo3(x), roundTo3(y), roundTo3(z));
        const Point3D* last = curve.lastPoint();
        if (!last || !p.equals(*last, 1e-6))
            curve.addPoint(p);
    }
    if (reverse)
        curve.reverse();
    curve.updateBounds();
}

void pathsToPolylines(const Paths64& paths, CurveList& out)
{
    out.reserve(out.size() + static_cast<int>(paths.size()));
    for (const Path64& path : paths)
        appendPathToPolyline(path, *addNewCurve(out), false);
}

void openPathsToPolylines(const Paths64& paths, CurveList& out, bool reverse, bool backwards, const Matrix4x4* matrix,
                          bool mergeEnds)
{
    out.reserve(out.size() + static_cast<int>(paths.size()));
    const int n = static_cast<int>(paths.size());
    for (int k = 0; k < n; ++k) {
        const Path64& path = paths[static_cast<std::size_t>(backwards ? n - 1 - k : k)];
        if (path.empty() || (path.size() >= 2 && clip::samePosition(path.back(), path.front())))
            continue;
        Polyline* curve = addNewCurve(out);
        appendPathToPolyline(path, *curve, reverse, matrix);
        if (mergeEnds)
            curve->mergeEndPoints(false, 1e-4);
    }
}

void pathToClosedPolyline(const Path64& path, Polyline& curve, bool reverse)
{
    appendPathToPolyline(path, curve, false);
    curve.mergeEndPoints(true, 1e-4);
    if (reverse)
        curve.reverse();
    curve.updateBounds();
}

void pathsToClosedPolylines(const Paths64& paths, CurveList& out, bool reverse)
{
    out.reserve(out.size() + static_cast<int>(paths.size()));
    for (const Path64& path : paths) {
        if (path.empty())
            continue;
        Polyline* curve = addNewCurve(out);
        pathToClosedPolyline(path, *curve, reverse);
        if (!curve->isClosed())
            out.erase(out.size() - 1);
    }
}

void closedPathsToClosedPolylines(const Paths64& paths, CurveList& out, bool reverse)
{
    out.reserve(out.size() + static_cast<int>(paths.size()));
    for (const Path64& path : paths)
        if (isPathClosed(path))
            pathToClosedPolyline(path, *addNewCurve(out), reverse);
}

// --- Path utilities -------------------------------------------------------------------------------

bool isPathClosed(const Path64& path)
{
    return path.size() >= 2 && clip::samePosition(path.back(), path.front());
}

void closePath(Path64& path)
{
    if (path.size() >= 2 && !isPathClosed(path))
        path.push_back(path.front());
}

void closePaths(Paths64& paths)
{
    for (Path64& p : paths)
        closePath(p);
}

void appendPath(const Path64& source, Path64& target, bool reversed)
{
    appendPathRange(source, target, 0, static_cast<int>(source.size()) - 1, reversed);
}

void appendPathRange(const Path64& source, Path64& target, int from, int to, bool reversed)
{
    if (to < from)
        return;
    target.reserve(target.size() + static_cast<std::size_t>(to - from + 1));
    if (reversed)
        for (int i = to; i >= from; --i)
            target.push_back(source[static_cast<std::size_t>(i)]);
    else
        for (int i = from; i <= to; ++i)
            target.push_back(source[static_cast<std::size_t>(i)]);
}

void appendPathCopies(const Paths64& paths, Paths64& target)
{
    target.reserve(target.size() + paths.size());
    for (const Path64& p : paths)
        appendPath(p, target.emplace_back(), false);
}

void moveTail(Path64& source, Path64& target)
{
    if (source.size() < 2)
        return;
    target.insert(target.end(), source.begin() + 1, source.end());
    source.resize(1);
}

void movePaths(Paths64& source, Paths64& target)
{
    target.reserve(target.size() + source.size());
    for (Path64& p : source)
        target.push_back(std::move(p));
    source.clear();
}

double pointDistance(const Point64& a, const Point64& b)
{
    const double dx = static_cast<double>(b.x) - static_cast<double>(a.x);
    const double dy = static_cast<double>(b.y) - static_cast<double>(a.y);
    if (dx == 0.0)
        return std::abs(dy);
    if (dy == 0.0)
        return std::abs(dx);
    return std::sqrt(dx * dx + dy * dy);
}

int manhattanDistance(const Point64& a, const Point64& b)
{
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    return static_cast<int>((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy));
}

Rect2D pathBounds(const Path64& path)
{
    Rect2D r;
    r.setEmpty();
    for (const Point64& p : path)
        r.extend(toPoint2D(p));
    return r;
}

Rect2D pathsBounds(const Paths64& paths)
{
    Rect2D r;
    r.setEmpty();
    for (const Path64& path : paths)
        for (const Point64& p : path)
            r.extend(toPoint2D(p));
    return r;
}

int pointIndexOnPath(const Point64& point, const Path64& path)
{
    for (std::size_t i = 0; i < path.size(); ++i)
        if (clip::samePosition(path[i], point))
            return static_cast<int>(i);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (liesOn(point, path[i], path[i + 1]))
            return static_cast<int>(i);
    return -1;
}

int segmentIndexOnPath(const Point64& a, const Point64& b, const Path64& path)
{
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (clip::samePosition(path[i], a) && clip::samePosition(path[i + 1], b))
            return static_cast<int>(i);
    return path.size() >= 2 ? 0 : -1;
}

bool segmentsEqual(const Point64& a0, const Point64& a1, const Point64& b0, const Point64& b1, bool sameDirection,
                   bool opposite)
{
    return (sameDirection && clip::samePosition(b0, a0) && clip::samePosition(b1, a1))
           || (opposite && clip::samePosition(b1, a0) && clip::samePosition(b0, a1));
}

bool segmentsOverlap(const Point64& a0, const Point64& a1, const Point64& b0, const Point64& b1, bool sameDirection,
                     bool opposite)
{
    if (!liesOn(b0, a0, a1) || !liesOn(b1, a0, a1))
        return false;
    const bool same = sameSignOrZero(b1.x - b0.x, a1.x - a0.x) && sameSignOrZero(b1.y - b0.y, a1.y - a0.y);
    return (sameDirection && same) || (opposite && !same);
}

bool segmentsCoincide(const Point64& a0, const Point64& a1, const Point64& b0, const Point64& b1)
{
    return segmentsEqual(a0, a1, b0, b1, true, false) || segmentsOverlap(a0, a1, b0, b1, true, false);
}

namespace {

template <typename Test>
bool anySegmentPair(const Path64& p, const Path64& q, Test test)
{
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        for (std::size_t j = 0; j + 1 < q.size(); ++j)
            if (test(p[i], p[i + 1], q[j], q[j + 1]))
                return true;
    return false;
}

} // namespace

bool sharesSegment(const Path64& p, const Path64& q, bool sameDirection, bool opposite)
{
    return anySegmentPair(p, q, [&](const Point64& a0, const Point64& a1, const Point64& b0, const Point64& b1) {
        return segmentsEqual(a0, a1, b0, b1, sameDirection, opposite);
    });
}

bool overlapsSegment(const Path64& p, const Path64& q, bool sameDirection, bool opposite)
{
    return anySegmentPair(p, q, [&](const Point64& a0, const Point64& a1, const Point64& b0, const Point64& b1) {
        return segmentsOverlap(a0, a1, b0, b1, sameDirection, opposite);
    });
}

// --- Pieces of a source path ----------------------------------------------------------------------

void matchOrientation(const Path64& reference, Path64& piece)
{
    if (piece.size() < 2)
        return;
    if (sharesSegment(reference, piece, true, false) || overlapsSegment(reference, piece, true, false))
        return;
    if (sharesSegment(reference, piece, false, true) || overlapsSegment(reference, piece, false, true)) {
        std::reverse(piece.begin(), piece.end());
        return;
    }
    // A rectangle cut out around the reference shares no segment with it; it still has to turn
    // the way the reference turns.
    if (piece.size() != 5 || !isPathClosed(piece) || !isPathClosed(reference))
        return;
    Polyline pieceCurve;
    appendPathToPolyline(piece, pieceCurve, false);
    pieceCurve.mergeEndPoints(false, 1e-4);
    Polyline referenceCurve;
    appendPathToPolyline(reference, referenceCurve, false);
    referenceCurve.mergeEndPoints(false, 1e-4);
    if (!pieceCurve.isAxisAlignedRectangle() || referenceCurve.count() < 1)
        return;
    for (int i = 0; i < referenceCurve.count(); ++i) {
        const Point3D* p = referenceCurve.getPoint(i);
        if (pieceCurve.boundsContainXY(p->x, p->y, 1e-6))
            return;
    }
    if (pieceCurve.isCounterClockwise() != referenceCurve.isCounterClockwise())
        std::reverse(piece.begin(), piece.end());
}

void matchOrientations(const Path64& reference, Paths64& pieces)
{
    for (Path64& piece : pieces)
        matchOrientation(reference, piece);
}

void sortPiecesAlong(const Path64& reference, Paths64& pieces)
{
    std::vector<std::pair<int, int>> keys;
    keys.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Path64& piece = pieces[i];
        int key;
        // The second segment when there is one: the first may have been cut short.
        if (piece.size() >= 4)
            key = segmentIndexOnPath(piece[1], piece[2], reference);
        else if (piece.size() >= 2)
            key = segmentIndexOnPath(piece[0], piece[1], reference);
        else if (piece.size() == 1)
            key = pointIndexOnPath(piece[0], reference);
        else
            key = -1;
        keys.emplace_back(key, static_cast<int>(i));
    }
    std::sort(keys.begin(), keys.end());
    Paths64 sorted;
    sorted.reserve(pieces.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(pieces[static_cast<std::size_t>(k.second)]));
    pieces = std::move(sorted);
}

void orderPiecesAlong(const Path64& reference, Paths64& pieces, bool joinSeam)
{
    matchOrientations(reference, pieces);
    if (pieces.size() < 2)
        return;
    sortPiecesAlong(reference, pieces);
    if (joinSeam)
        joinAtSeam(reference, pieces);
}

void joinAtSeam(const Path64& reference, Paths64& pieces)
{
    const std::size_t n = pieces.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i)
                continue;
            Path64& a = pieces[i];
            Path64& b = pieces[j];
            if (a.empty() || b.empty() || !clip::samePosition(a.back(), b.front()))
                continue;
            bool join = a.size() < 2 || b.size() < 2;
            if (!join && reference.size() >= 2) {
                const std::size_t r = reference.size();
                join = segmentsCoincide(reference[0], reference[1], b[0], b[1])
                       && segmentsCoincide(a[a.size() - 2], a[a.size() - 1], reference[r - 2], reference[r - 1]);
            }
            if (!join)
                continue;
            moveTail(b, a);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
            return;
        }
    }
}

void rotateToLowestPoint(Path64& path)
{
    if (path.empty())
        return;
    std::size_t best = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i].y < path[best].y || (path[i].y == path[best].y && path[i].x < path[best].x))
            best = i;
    std::rotate(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(best), path.end());
}

// --- Bands and crossings --------------------------------------------------------------------------

std::vector<std::int64_t> bandPositions(const Rect2D& bounds, double step)
{
    // A step of 0, a negative one or NaN would never reach the top.
    const double s = (step >= 0.0001 ? step : 0.0001) * kPathScale;
    const std::int64_t lo = truncateTo32(bounds.minY);
    const std::int64_t hi = truncateTo32(bounds.maxY);
    const std::int64_t span = hi - lo;
    std::vector<std::int64_t> positions;
    const std::int64_t whole = std::max<std::int64_t>(1, truncateTo32(s));
    if (span > 0 && whole > 0)
        positions.reserve(static_cast<std::size_t>(span / whole + 2));
    for (std::int64_t k = 0;; ++k) {
        const std::int64_t p = lo + std::min(span, truncateTo32(static_cast<double>(k) * s));
        positions.push_back(p);
        if (p >= hi)
            break;
    }
    return positions;
}

void addBandClips(clip::Clipper64& clipper, const Rect2D& bounds, const std::vector<std::int64_t>& positions, bool even,
                  bool odd)
{
    const std::int64_t x0 = truncateTo64(bounds.minX - 1.0);
    const std::int64_t x1 = truncateTo64(bounds.maxX + 1.0);
    for (std::size_t j = 0; j + 1 < positions.size(); ++j) {
        const bool isEven = j % 2 == 0;
        if (!((even && isEven) || (odd && !isEven)))
            continue;
        const std::int64_t y0 = positions[j];
        const std::int64_t y1 = positions[j + 1];
        clipper.addClip(Path64{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
    }
}

void clipToBands(const Paths64& paths, const Rect2D& bounds, const std::vector<std::int64_t>& positions, Paths64& out,
                 bool odd)
{
    clip::Clipper64 clipper;
    clipper.addSubject(paths);
    addBandClips(clipper, bounds, positions, !odd, odd);
    clipper.setPreserveCollinear(true);
    clipper.execute(clip::ClipType::Intersection, clip::FillRule::EvenOdd, out);
    for (Path64& p : out)
        if (p.size() > 1)
            rotateToLowestPoint(p);
    std::reverse(out.begin(), out.end());
}

std::vector<std::int64_t> cutIntoBands(const Paths64& paths, const Rect2D& bounds, double step, Paths64& out)
{
    const std::vector<std::int64_t> positions = bandPositions(bounds, step);
    Paths64 even;
    Paths64 odd;
    clipToBands(paths, bounds, positions, even, false);
    clipToBands(paths, bounds, positions, odd, true);
    // The clipping returns pieces in no fixed order: sort each run by the y of its first point
    // before merging the two runs.
    const auto firstY = [](const Path64& p) {
        return p.empty() ? std::numeric_limits<std::int64_t>::max() : p.front().y;
    };
    const auto byY = [&](const Path64& a, const Path64& b) { return firstY(a) < firstY(b); };
    std::stable_sort(even.begin(), even.end(), byY);
    std::stable_sort(odd.begin(), odd.end(), byY);
    out.clear();
    out.reserve(even.size() + odd.size());
    // On equal y the even piece comes first: std::merge takes from its first range on ties.
    std::merge(std::make_move_iterator(even.begin()), std::make_move_iterator(even.end()),
               std::make_move_iterator(odd.begin()), std::make_move_iterator(odd.end()), std::back_inserter(out), byY);
    return positions;
}

bool joinAtCrossing(Path64& a, Path64& b)
{
    if (a.size() < 2 || b.size() < 2)
        return false;
    const Point64& a0 = a[a.size() - 2];
    const Point64& a1 = a[a.size() - 1];
    const Point64& b0 = b[0];
    const Point64& b1 = b[1];
    Point2D crossing;
    bool atEnd = false;
    const auto plane = [](const Point64& p) { return Point2D(static_cast<double>(p.x), static_cast<double>(p.y)); };
    if (!intersectSegments(plane(a0), plane(a1), plane(b0), plane(b1), false, &atEnd, &crossing))
        return false;
    const Point64 x{truncateTo32(crossing.x), truncateTo32(crossing.y), 0};
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i)
        same = clip::samePosition(a[i], b[i]);
    if (same) {
        b.front() = x;
        a.back() = x;
        return true;
    }
    b.front() = x;
    a.pop_back();
    a.insert(a.end(), b.begin(), b.end());
    b.clear();
    return true;
}

void joinCrossingPieces(Paths64& paths)
{
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (std::size_t j = i + 1; j < paths.size(); ++j) {
            if (paths[i].size() < 2 || paths[j].size() < 2)
                continue;
            if (!joinAtCrossing(paths[i], paths[j]))
                joinAtCrossing(paths[j], paths[i]);
        }
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const Path64& p) { return p.empty(); }), paths.end());
    for (Path64& p : paths)
        if (p.size() > 3)
            joinAtCrossing(p, p);
}

} // namespace kelvora
