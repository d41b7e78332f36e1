// Transforms, shape replacement and the clean-up passes of Polyline. The clean-up passes run
// after every file load and decide the points that the identity hashes sample, so their order
// of comparisons and their averaging are fixed.

#include "vector/polyline.h"

#include "foundation/math/angle_functions.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/rect2d.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace kelvora {

namespace {

// NaN fails both comparisons and comes back unchanged.
double clampBetween(double v, double lo, double hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

} // namespace

void Polyline::translate(double dx, double dy, double dz)
{
    if (dx == 0.0 && dy == 0.0 && dz == 0.0)
        return;
    for (auto& p : m_points)
        p->translate(dx, dy, dz);
    // The box takes the same offset as the points, so no rescan is needed.
    m_bounds.translate(dx, dy, dz);
}

void Polyline::translateZ(double dz)
{
    if (dz == 0.0)
        return;
    for (auto& p : m_points)
        p->z += dz;
    m_bounds.translateZ(dz);
}

void Polyline::transform(const Matrix4x4& matrix)
{
    for (auto& p : m_points)
        p->transform(matrix);
    // The box is measured again from the points, since a turned box is generally larger than the
    // box of the turned points.
    updateBounds();
}

void Polyline::transformXY(const Matrix4x4& matrix)
{
    for (auto& p : m_points)
        p->transformXY(matrix);
    updateBounds();
}

void Polyline::rotateZ(double angleRad)
{
    Matrix4x4 m;
    m.rotateZ(angleRad);
    transformXY(m);
}

void Polyline::mirrorY(double c)
{
    for (auto& p : m_points)
        p->mirrorY(c);
    m_bounds.mirrorYAbout(c);
}

void Polyline::negateAxis(int axis)
{
    // Any other axis leaves both points and box untouched, so the two cannot drift apart.
    if (axis < 0 || axis > 2)
        return;
    for (auto& p : m_points)
        p->negateCoordinate(axis);
    m_bounds.mirror(axis);
}

void Polyline::setZ(double z)
{
    for (auto& p : m_points)
        p->z = z;
    m_bounds.setZ(z);
}

void Polyline::scaleXY(double sx, double sy)
{
    for (auto& p : m_points)
        p->scaleXY(sx, sy);
    m_bounds.scaleXY(sx, sy);
}

void Polyline::scaleAboutCentre(double sx, double sy)
{
    // The centre is that of the bounding box, not the mean of the points. It is held as a copy
    // because the first translate already moves m_bounds.
    const Point3D c = m_bounds.center();
    translate(-c);
    scaleXY(sx, sy);
    translate(c);
}

void Polyline::resize(double width, double height)
{
    const double w = m_bounds.sizeX();
    const double h = m_bounds.sizeY();
    // A direction without extent keeps factor 1, which avoids a division by zero. A box 4 wide
    // resized to width 10 is scaled by 2.5; a horizontal line keeps its y whatever height is
    // asked.
    scaleAboutCentre(w > 0.0 ? width / w : 1.0, h > 0.0 ? height / h : 1.0);
}

void Polyline::fitToRect(double x0, double y0, double x1, double y1, bool mirror)
{
    const double left = std::min(x0, x1);
    const double right = std::max(x0, x1);
    const double bottom = std::min(y0, y1);
    const double top = std::max(y0, y1);
    const double w = m_bounds.sizeX();
    const double h = m_bounds.sizeY();
    // Below 0.01 the curve is a line: stretching it would divide by almost nothing.
    const double sx = w > 0.01 ? (right - left) / w : 1.0;
    const double sy = h > 0.01 ? (top - bottom) / h : 1.0;
    // A target without width or height would flatten the curve for good, so the curve is left as
    // it was.
    if (sx == 0.0 || sy == 0.0)
        return;
    for (auto& p : m_points) {
        // The mapping reads the old box for every point, so m_bounds may change only after the
        // loop.
        p->x = (p->x - m_bounds.minX) * sx + left;
        p->y = (p->y - m_bounds.minY) * sy + bottom;
        if (mirror)
            p->y = (top + bottom) - p->y;
    }
    m_bounds.minX = left;
    m_bounds.maxX = right;
    m_bounds.minY = bottom;
    m_bounds.maxY = top;
}

void Polyline::clampToRect(const Rect2D& rect)
{
    // Moves points only and inserts none where an edge crosses the border. With x limited to
    // 0..10, (12, 5) becomes (10, 5). Several outside points can end up on the same spot and stay
    // as duplicates.
    for (auto& p : m_points) {
        p->x = clampBetween(p->x, rect.minX, rect.maxX);
        p->y = clampBetween(p->y, rect.minY, rect.maxY);
    }
    updateBounds();
}

void Polyline::snapToRect(const Rect2D& rect, double tol)
{
    // x and y snap independently, so a point near a corner lands on the corner. The minimum side
    // is tested first and wins when both sides are within tol.
    for (auto& p : m_points) {
        if (withinTolerance(p->x, rect.minX, tol))
            p->x = rect.minX;
        else if (withinTolerance(p->x, rect.maxX, tol))
            p->x = rect.maxX;
        if (withinTolerance(p->y, rect.minY, tol))
            p->y = rect.minY;
        else if (withinTolerance(p->y, rect.maxY, tol))
            p->y = rect.maxY;
    }
    updateBounds();
}

// Shifts edge a-b parallel to itself until its line passes through (x, y), keeping the directions
// of the two adjoining edges. Works on closed curves only.
void Polyline::moveEdgeThrough(Point3D* a, Point3D* b, double x, double y)
{
    if (!m_closed || !a || !b)
        return;
    const Point2D target(x, y);
    const Point2D pa = a->toPoint2D();
    const Point2D pb = b->toPoint2D();
    const double d = distanceToLine(target, pa, pb);
    // theta is the direction of the edge's normal. It is turned round below if the target lies on
    // the other side, so that moving by d along it approaches the target.
    double theta = normalizeRadiansSigned(directionAngle(pb, pa) - HALF_PI);
    Point2D n(std::cos(theta), std::sin(theta));
    if (std::abs(Point2D::angleAt(pb, pb + n, target)) > HALF_PI) {
        theta += PI;
        n = -n;
    }
    // Each end slides along its other edge so that its displacement along n is d.
    auto slide = [&](Point3D* v, const Point3D* e) {
        if (!e)
            return;
        // phi is the angle between the adjoining edge and the normal. Going d / cos(phi) along
        // that edge gives a displacement of d along the normal: at 60 degrees and d = 2 the end
        // travels 4.
        const double phi = normalizeLineAngle(directionAngle(e->toPoint2D(), v->toPoint2D()) - theta);
        const double c = std::cos(phi);
        const double f = c == 0.0 ? DBL_MAX : 1.0 / c;
        v->x += std::cos(phi + theta) * d * f;
        v->y += std::sin(phi + theta) * d * f;
    };
    // Both neighbours are looked up before either end moves; an end without one stays where it is.
    Point3D* beyondA = pointBeyond(a, b);
    Point3D* beyondB = otherNeighbour(a, b);
    slide(a, beyondA);
    slide(b, beyondB);
    updateBounds();
}

// Kind 0 is a rectangle and ignores n; kind 1 is an ellipse of n points inscribed in the box. Any
// other kind leaves a closed curve without points. The first point is not repeated at the end,
// since m_closed stands for the last edge.
void Polyline::makeShape(int kind, double x0, double y0, double x1, double y1, int n)
{
    if (hasPoints() || m_bounds.isValid())
        clear();
    if (kind == 0) {
        addPoint(x0, y0, 0.0);
        addPoint(x1, y0, 0.0);
        addPoint(x1, y1, 0.0);
        addPoint(x0, y1, 0.0);
    } else if (kind == 1) {
        const double cx = (x0 + x1) / 2.0;
        const double cy = (y0 + y1) / 2.0;
        reserve(n);
        for (int i = 0; i < n; ++i) {
            // Starts at the middle of the y0 side and goes towards x1: with n = 4 the points are
            // (cx, y0), (x1, cy), (cx, y1), (x0, cy).
            const double a = TWO_PI * i / n;
            addPoint(cx + std::sin(a) * (cx - x0), cy - std::cos(a) * (cy - y0), 0.0);
        }
    }
    m_closed = true;
}

void Polyline::setRectangle(const Rect2D& rect)
{
    makeShape(0, rect.minX, rect.minY, rect.maxX, rect.maxY, 72);
}

void Polyline::setRectangle(const Box3D& box)
{
    makeShape(0, box.minX, box.minY, box.maxX, box.maxY, 72);
}

Point3D* Polyline::makeRectangle(const Rect2D& rect)
{
    makeShape(0, rect.minX, rect.minY, rect.maxX, rect.maxY, 0);
    // This is the corner (minX, maxY), added last; the curve keeps ownership of it.
    return lastPoint();
}

int Polyline::removeDuplicatePoints(double tol)
{
    // Runs of neighbours equal within tol (compared as they stand, before any is merged) collapse
    // into their lowest point, which takes the mean of the run, summed from the run's end down.
    // One pass that moves the kept points forward: deleting one point at a time is quadratic on
    // the long runs a huge thin curve makes.
    const std::size_t n = m_points.size();
    std::size_t kept = 0;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first;
        // Only neighbours are compared, so a run can be longer than tol: with tol 0.1, x values 0,
        // 0.08 and 0.16 form one run and become 0.08.
        while (last + 1 < n && m_points[last]->equals(*m_points[last + 1], tol))
            ++last;
        if (last > first) {
            Point3D sum = *m_points[last];
            for (std::size_t i = last; i-- > first;)
                sum += *m_points[i];
            *m_points[first] = sum / static_cast<double>(last - first + 1);
            // The mark must not outlive its point. It survives on the first point of a run, which
            // is the one kept.
            for (std::size_t i = first + 1; i <= last; ++i)
                if (m_startMark == m_points[i].get())
                    m_startMark = nullptr;
        }
        if (kept != first)
            m_points[kept] = std::move(m_points[first]);
        ++kept;
        first = last + 1;
    }
    int removed = static_cast<int>(n - kept);
    m_points.resize(kept);
    if (m_closed) {
        // On a closed curve the last point is also a neighbour of the first. Here the last one is
        // simply deleted, without averaging, and three points always remain.
        while (count() > 3 && firstEqualsLast(tol)) {
            deletePoint(lastIndex());
            ++removed;
        }
    }
    return removed;
}

int Polyline::removeCollinearPoints(double equalTol, double betweenTol, double distanceTol)
{
    const int before = count();
    if (before < 3)
        return 0;
    const bool wasClosed = m_closed;
    // The curve is worked on as an open one and its ends are merged again afterwards. The first
    // and last points of the open sequence are never candidates.
    if (wasClosed)
        open();
    bool dropped = true;
    // A pass keeps the point after a dropped one untested, so passes repeat until nothing is
    // dropped. Points 0, 1, 2, 3, 4 on a line become 0, 2, 4 and then 0, 4.
    while (dropped && count() > 2) {
        dropped = false;
        const int n = count();
        std::vector<std::unique_ptr<Point3D>> kept;
        kept.reserve(m_points.size());
        kept.push_back(std::move(m_points[0]));
        int c = 1;
        while (c <= n - 2) {
            const Point3D& k = *kept.back();
            const Point3D& candidate = *m_points[static_cast<std::size_t>(c)];
            const Point3D& next = *m_points[static_cast<std::size_t>(c) + 1];
            if (Point3D::isOnSegment(candidate, k, next, equalTol, betweenTol, distanceTol)) {
                if (m_startMark == m_points[static_cast<std::size_t>(c)].get())
                    m_startMark = nullptr;
                kept.push_back(std::move(m_points[static_cast<std::size_t>(c) + 1]));
                c += 2;
                dropped = true;
            } else {
                kept.push_back(std::move(m_points[static_cast<std::size_t>(c)]));
                c += 1;
            }
        }
        // If the last step dropped a point, the end point has already been moved and c equals n;
        // otherwise it is still waiting here.
        if (c == n - 1)
            kept.push_back(std::move(m_points[static_cast<std::size_t>(c)]));
        m_points = std::move(kept);
    }
    if (wasClosed)
        mergeEndPoints(false, 1e-4);
    const int removed = before - count();
    if (removed > 0)
        m_points.shrink_to_fit();
    return removed;
}

int Polyline::removeSpikes(double size)
{
    // All tolerances follow from size: for size 10, h is 0.1, and the tip must be more than 0.2
    // from both neighbours to count as a spike.
    const double h = size * 0.01;
    int steps = 0;
    int i = 0;
    while (i < count() && count() > 3) {
        const int qi = previousIndex(i);
        const int ri = nextIndex(i);
        if (qi < 0 || ri < 0) {
            ++i;
            continue;
        }
        Point3D& q = *m_points[static_cast<std::size_t>(qi)];
        Point3D& r = *m_points[static_cast<std::size_t>(ri)];
        const Point3D& s = *m_points[static_cast<std::size_t>(i)];
        if (q.equals(r, h)) {
            // The curve goes out to s and comes back; too short an excursion is no spike.
            if (s.equals(q, 2.0 * h) || s.equals(r, 2.0 * h)) {
                ++i;
                continue;
            }
            if (ri > 0) {
                q.setToMidpoint(r);
                // The higher index goes first so that i still names the tip. Stepping back then
                // tests the merged corner again.
                deletePoint(ri);
                deletePoint(i);
                i = std::max(0, i - 1);
            } else {
                // Here i is the last point and r is point 0, so r is the one kept. After both
                // deletions the scan starts again from 0.
                r.setToMidpoint(q);
                deletePoint(i);
                deletePoint(qi);
                --i;
                if (i < 0 || i >= count())
                    i = 0;
            }
            ++steps;
            continue;
        }
        // r lies on the way back from s to q, so the curve overshot: for x values 0, 10, 6 the 10
        // goes. The index stays, as r now sits there.
        if (Point3D::isOnSegment(r, s, q, h, h * 0.1, h)) {
            deletePoint(i);
            ++steps;
        } else if (Point3D::isOnSegment(q, s, r, h, h * 0.1, h)) {
            // The mirrored case: s lies behind q, and the edge to r runs back over q. The scan
            // returns to q, whose neighbour has changed.
            deletePoint(i);
            ++steps;
            i = std::max(0, i - 1);
        } else {
            ++i;
        }
    }
    return steps;
}

bool Polyline::hasDanglingEnd(double tol) const
{
    const int n = count();
    if (m_closed || n < 4)
        return false;
    const Point3D& f = *m_points[0];
    const Point3D& second = *m_points[1];
    const Point3D& q = *m_points[static_cast<std::size_t>(n - 3)];
    const Point3D& p = *m_points[static_cast<std::size_t>(n - 2)];
    const Point3D& l = *m_points[static_cast<std::size_t>(n - 1)];
    // The curve must already close at its second last point. The last point then dangles if it
    // repeats p, q or f, or retraces the first or the last edge of the loop; an end leading
    // elsewhere is kept.
    if (!f.equals(p, tol))
        return false;
    return l.equals(p, tol) || l.equals(q, tol) || l.equals(f, tol)
           || Point3D::isOnSegment(l, f, second, 0.001, 1e-4, 0.001)
           || Point3D::isOnSegment(l, q, p, 0.001, 1e-4, 0.001);
}

void Polyline::removeDanglingEnd(double tol)
{
    if (hasDanglingEnd(tol))
        deletePoint(lastIndex());
    // Runs in either case. After a deletion the last point is the one that matched the first
    // within tol.
    mergeEndPoints(false, tol);
}

} // namespace kelvora
