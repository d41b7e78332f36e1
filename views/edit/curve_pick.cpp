/*
 * Decides by plain geometry which curves a click or a dragged rectangle hits, and folds the hits
 * into the selection list. Both hit tests walk a curve's segments through anySegment() and return
 * indices into the caller's span. applyPick() turns those indices back into curve pointers, so it
 * must get the same span the indices came from.
 */
#include "views/edit/curve_pick.h"

#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// Shorter diagonals are points in effect: profiling them gives no path.
constexpr double kMinProfilingDiagonal = 1e-4;

double pickDistanceToSegment(Point2D p, Point2D a, Point2D b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = 0.0;
    // A segment of zero length keeps t at 0 and is measured as the point a. Otherwise t is clamped
    // to the segment: from (0,0) to (10,0), the point (12,3) gives 1.2, clamped to 1, and the
    // distance to the end, about 3.6.
    if (lengthSquared > 0.0)
        t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool insideRect(const Rect2D& r, Point2D p)
{
    return p.x >= r.minX && p.x <= r.maxX && p.y >= r.minY && p.y <= r.maxY;
}

// Liang-Barsky: does the segment reach into the rectangle?
bool segmentTouches(const Rect2D& r, Point2D a, Point2D b)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.minX, r.maxX - a.x, a.y - r.minY, r.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is no crossing to compute, and the segment is out as soon
        // as it lies beyond the edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        // For a rectangle from 0 to 10 both ways and a segment from (-5,5) to (5,5), the left edge
        // gives t = -5 / -10, so the part inside starts at 0.5.
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

template <typename SegmentTest>
bool anySegment(const PickCurve& curve, SegmentTest test)
{
    const std::size_t n = curve.points.size();
    // A single point is tested as a segment of zero length. Callers drop empty curves through
    // pickable() first, as n - 1 would wrap around for n = 0.
    if (n == 1)
        return test(curve.points[0], curve.points[0]);
    const std::size_t segments = curve.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i)
        if (test(curve.points[i], curve.points[(i + 1) % n]))
            return true;
    return false;
}

} // namespace

bool passesCurveRule(CurveRule rule, const Polyline& curve, int drillholeKind)
{
    switch (rule) {
    case CurveRule::ClosedOnly: return curve.isClosed();
    case CurveRule::DrillHolesOnly: return drillholeKind != 0;
    case CurveRule::Profiling: {
        if (curve.count() < 2)
            return false;
        const Box3D& b = curve.bounds();
        return std::hypot(b.maxX - b.minX, b.maxY - b.minY) > kMinProfilingDiagonal;
    }
    }
    return false;
}

int pickCurveAt(std::span<const PickCurve> curves, Point2D p, double tolerance)
{
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (!curves[i].pickable())
            continue;
        if (anySegment(curves[i], [&](Point2D a, Point2D b) { return pickDistanceToSegment(p, a, b) <= tolerance; }))
            return int(i);
    }
    return -1;
}

std::vector<int> curvesInRect(std::span<const PickCurve> curves, const Rect2D& rect, RectPick how)
{
    std::vector<int> out;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const PickCurve& c = curves[i];
        if (!c.pickable())
            continue;
        // A rectangle is convex, so when all points of a curve lie inside, the straight segments
        // between them do too.
        const bool hit =
            how == RectPick::Inside
                ? std::all_of(c.points.begin(), c.points.end(), [&](Point2D p) { return insideRect(rect, p); })
                : anySegment(c, [&](Point2D a, Point2D b) { return segmentTouches(rect, a, b); });
        if (hit)
            out.push_back(int(i));
    }
    return out;
}

bool applyPick(std::vector<Polyline*>& selection, std::span<const PickCurve> curves, const std::vector<int>& picked,
               PickMode mode)
{
    // Compared at the end, so replacing a selection by the same curves in the same order reports
    // no change.
    const std::vector<Polyline*> before = selection;
    if (mode == PickMode::Replace)
        selection.clear();
    for (int index : picked) {
        Polyline* curve = curves[std::size_t(index)].source;
        const auto at = std::find(selection.begin(), selection.end(), curve);
        if (mode == PickMode::Remove) {
            if (at != selection.end())
                selection.erase(at);
        } else if (at == selection.end()) {
            selection.push_back(curve);
        }
    }
    return selection != before;
}

} // namespace kelvora
