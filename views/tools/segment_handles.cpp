/*
 * Works out which edge or corner of a segment the pointer has hold of and what a drag does to it.
 * The planar and radial hit tests give a handle. For a rectangle, the handle with the last and
 * current pointer positions then gives a step to apply, a place to put the pointer, or nothing.
 * Angle drags give a new pair of limits, radius drags a signed radius. The functions keep no state
 * between calls.
 */
#include "views/tools/segment_handles.h"

#include "foundation/math/angle_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvora {

// The result lies above 0 and goes up to 360: -90 gives 270, 450 gives 90 and 720 gives 360. An
// angle of 0 stays 0.
double wrapDegrees(double angle)
{
    const double r = std::fmod(angle, 360.0);
    if (r > 0.0)
        return r;
    if (r < 0.0)
        return r + 360.0;
    return angle == 0.0 ? 0.0 : 360.0;
}

bool isAngleInRange(double a, double low, double high)
{
    if (low < a && a < high)
        return true;
    // Moves the range to start within one turn and tries the angle there and a turn later: 5 lies
    // in 350 to 370 as 365. Both ends are excluded.
    const double d = normalizeDegrees(low);
    const double shiftedHigh = d - low + high;
    return (d < a && a < shiftedHigh) || (d < a + 360.0 && a + 360.0 < shiftedHigh);
}

int planarSegmentHandle(const QRect& rect, const QPoint& pos, int c, bool axialOnly, bool lowerAllowed)
{
    const int x1 = rect.left();
    const int y1 = rect.top();
    const int x2 = rect.right();
    const int y2 = rect.bottom();
    // Edges stop short of the corners, unless the rectangle is too small to leave room for both.
    const int my = y2 - y1 >= 3 * c ? c : 0;
    // With c = 10, a width of 30 keeps a margin of 10 and a width of 29 none.
    const int mx = x2 - x1 >= 3 * c ? c : 0;
    const int px = pos.x();
    const int py = pos.y();
    auto near = [c](int a, int b) { return std::abs(a - b) <= c; };
    if (y1 + my < py && py < y2 - my) {
        if (near(px, x1))
            return HandleLeft;
        if (near(px, x2))
            return HandleRight;
        return HandleNone;
    }
    if (x1 + mx < px && px < x2 - mx) {
        if (!axialOnly && near(py, y1))
            return HandleTop;
        if (lowerAllowed && near(py, y2))
            return HandleBottom;
        return HandleNone;
    }
    // The corners of a tiny rectangle overlap, so this order decides. axialOnly rules out the
    // handles on the top edge, and lowerAllowed is needed for those on the bottom.
    if (!axialOnly && near(px, x1) && near(py, y1))
        return HandleTopLeft;
    if (lowerAllowed && near(px, x2) && near(py, y2))
        return HandleBottomRight;
    if (!axialOnly && near(px, x2) && near(py, y1))
        return HandleTopRight;
    if (lowerAllowed && near(px, x1) && near(py, y2))
        return HandleBottomLeft;
    return HandleNone;
}

int radialSegmentHandle(const RadialHandleQuery& q)
{
    const double g = q.radius;
    const double h = q.angle;
    // The same pixel seen with a negative radius, half a turn round.
    const double hFar = wrapDegrees(h + 180.0);
    const double a = q.angleTolerance;
    auto within = [](double r, double low, double high) { return low <= r && r <= high; };
    // Angle edges come before radii, so near a corner of the sector the angle is taken.
    if (q.areaEdit) {
        if (isAngleInRange(h, q.minA - a, q.minA + a) && within(g, q.minR, q.maxR))
            return HandleMinAngle;
        if (isAngleInRange(h, q.maxA - a, q.maxA + a) && within(g, q.minR, q.maxR))
            return HandleMaxAngle;
        if (isAngleInRange(hFar, q.minA - a, q.minA + a) && within(-g, q.minR, q.maxR))
            return HandleMinAngle;
        if (isAngleInRange(hFar, q.maxA - a, q.maxA + a) && within(-g, q.minR, q.maxR))
            return HandleMaxAngle;
    }
    const bool belowAxis = isAngleInRange(h, 90.0, 270.0);
    const bool inSector = isAngleInRange(h, q.minA, q.maxA);
    const bool farInSector = isAngleInRange(hFar, q.minA, q.maxA);
    const double tol = q.radiusTolerance;
    // Radii may be negative. For a sector from 0 to 180 and an inner radius of -20, a pointer at
    // radius 20 and angle 260 is outside the sector, but seen as radius -20 at angle 80 it hits.
    auto hit = [&](double r) {
        return (inSector && within(g, r - tol, r + tol)) || (farInSector && within(-g, r - tol, r + tol));
    };
    struct Candidate {
        double radius;
        int handle;
    };
    const Candidate minCandidate{q.minR, HandleMinRadius};
    const Candidate maxCandidate{q.maxR, HandleMaxRadius};
    if (q.lowerLocked)
        return hit(q.maxR) ? HandleMaxRadius : HandleNone;
    // Below the axis a negative inner radius lies nearer the pointer: it is tried first.
    const Candidate first = belowAxis ? minCandidate : maxCandidate;
    const Candidate second = belowAxis ? maxCandidate : minCandidate;
    if (hit(first.radius))
        return first.handle;
    if (hit(second.radius))
        return second.handle;
    return HandleNone;
}

bool canDragLowEdge(int e, int o, int vl, int vh, int l, int p, int tolerance)
{
    // The last position has to lie on the inner side of the edge, within the tolerance or the way
    // to the pointer. For an edge at 100 and a tolerance of 5, a last position of 115 is accepted
    // with the pointer at 120 and refused with it at 103.
    return vl < p && p < vh && p < o && l >= e && l <= e + std::max(tolerance, p - e);
}

bool canDragHighEdge(int o, int e, int vl, int vh, int l, int p, int tolerance)
{
    return vl < p && p < vh && p > o && l <= e && l >= e - std::max(tolerance, e - p);
}

QPoint segmentHandleWarpPoint(int handle, const QRect& rect, const QPoint& last)
{
    // A coordinate the handle does not move keeps its last value, so on an edge the pointer shifts
    // in one direction only.
    QPoint to = last;
    if (handle == HandleLeft || handle == HandleTopLeft || handle == HandleBottomLeft)
        to.setX(rect.left());
    else if (handle == HandleRight || handle == HandleTopRight || handle == HandleBottomRight)
        to.setX(rect.right());
    if (handle == HandleTop || handle == HandleTopLeft || handle == HandleTopRight)
        to.setY(rect.top());
    else if (handle == HandleBottom || handle == HandleBottomLeft || handle == HandleBottomRight)
        to.setY(rect.bottom());
    return to;
}

SegmentResizeStep segmentResizeStep(int handle, const QRect& rect, const QRect& view, const QPoint& last,
                                    const QPoint& pos, int tolerance)
{
    SegmentResizeStep step;
    int x1 = rect.left();
    int y1 = rect.top();
    int x2 = rect.right();
    int y2 = rect.bottom();
    const int px = pos.x();
    const int py = pos.y();
    const int lx = last.x();
    const int ly = last.y();
    const int dx = px - lx;
    const int dy = py - ly;
    const bool moveLeft = handle == HandleLeft || handle == HandleTopLeft || handle == HandleBottomLeft;
    const bool moveRight = handle == HandleRight || handle == HandleTopRight || handle == HandleBottomRight;
    const bool moveTop = handle == HandleTop || handle == HandleTopLeft || handle == HandleTopRight;
    const bool moveBottom = handle == HandleBottom || handle == HandleBottomLeft || handle == HandleBottomRight;
    if (!moveLeft && !moveRight && !moveTop && !moveBottom)
        return step;
    // The pointer on the grabbed edge or corner already: nothing to do.
    const bool onX = !(moveLeft || moveRight) || px == (moveLeft ? x1 : x2);
    const bool onY = !(moveTop || moveBottom) || py == (moveTop ? y1 : y2);
    if (onX && onY)
        return step;
    bool ok = true;
    if (moveLeft)
        ok = ok && canDragLowEdge(x1, x2, view.left(), view.right(), lx, px, tolerance);
    if (moveRight)
        ok = ok && canDragHighEdge(x1, x2, view.left(), view.right(), lx, px, tolerance);
    if (moveTop)
        ok = ok && canDragLowEdge(y1, y2, view.top(), view.bottom(), ly, py, tolerance);
    if (moveBottom)
        ok = ok && canDragHighEdge(y1, y2, view.top(), view.bottom(), ly, py, tolerance);
    // One blocked axis stops a corner drag in both.
    if (!ok) {
        step.kind = SegmentResizeStep::Warp;
        step.warpTo = segmentHandleWarpPoint(handle, rect, last);
        return step;
    }
    // Edges move by the pointer's step, not onto the pointer: edge 100, last 103 and pointer 120
    // give 117.
    if (moveLeft)
        x1 += dx;
    if (moveRight)
        x2 += dx;
    if (moveTop)
        y1 += dy;
    if (moveBottom)
        y2 += dy;
    // The checks above keep a moved edge off its opposite; this also refuses a rectangle that is
    // flat along the other axis.
    if (!(x1 < x2 && y1 < y2))
        return step;
    step.kind = SegmentResizeStep::Apply;
    step.rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
    step.left = moveLeft;
    step.top = moveTop;
    step.right = moveRight;
    step.bottom = moveBottom;
    return step;
}

std::optional<std::pair<double, double>> dragMinAngle(double c, double minA, double maxA, bool mayExceed360)
{
    if (c == wrapDegrees(minA))
        return std::nullopt;
    // Into [maxA - 360, maxA).
    while (c > maxA)
        c -= 360.0;
    while (c < maxA)
        c += 360.0;
    c -= 360.0;
    double m = maxA;
    // Both limits turn together and keep their span: with maxA -200 and c 200, the limits -520 and
    // -200 become -160 and 160.
    if (!mayExceed360) {
        while (c < -360.0) {
            c += 360.0;
            m += 360.0;
        }
    }
    // A c equal to maxA ends up at m - 360 and is refused, as the span would be a full turn.
    if (m - 360.0 < c && c < m)
        return std::make_pair(c, m);
    return std::nullopt;
}

std::optional<std::pair<double, double>> dragMaxAngle(double c, double minA, double maxA, bool mayExceed360)
{
    if (c == wrapDegrees(maxA))
        return std::nullopt;
    // Into (minA, minA + 360].
    while (c < minA)
        c += 360.0;
    while (c > minA)
        c -= 360.0;
    c += 360.0;
    double n = minA;
    // With minA 300 and c 10 the limits are 300 and 370 so far; here they become -60 and 10.
    if (!mayExceed360) {
        while (c > 360.0) {
            c -= 360.0;
            n -= 360.0;
        }
    }
    if (n < c && c < n + 360.0)
        return std::make_pair(n, c);
    return std::nullopt;
}

double signedDragRadius(double radius, double angle, double pressAngle, bool pressFlipped)
{
    double i = std::fabs(angle - pressAngle);
    // 350 and 20 are 330 apart one way but 30 the other, and the shorter way counts.
    if (i > 180.0)
        i = 360.0 - i;
    // Within 90 degrees of the press angle the radius keeps the sign it had at the press; beyond
    // that it takes the other one. At exactly 90 it is returned unchanged.
    const bool negate = (pressFlipped && i < 90.0) || (!pressFlipped && i > 90.0);
    return negate ? -radius : radius;
}

} // namespace kelvora
