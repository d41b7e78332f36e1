// Read-only geometric questions about one Polyline: nearest points and segments, inside and
// hit tests, curve-in-curve and crossing tests, lengths, turn angles and start choices. All
// tests work in x-y unless a 3D distance is named.

#include "vector/polyline.h"

#include "foundation/math/rect2d.h"
#include "vector/segment_math.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

// The edges count as inside, and tol moves all four sides outward; with tol 0.5 a box from 0 to 10
// accepts x = 10.5 but not 10.6.
bool rectContains(const Box3D& b, double x, double y, double tol)
{
    return b.minX - tol <= x && x <= b.maxX + tol && b.minY - tol <= y && y <= b.maxY + tol;
}

// Both ends strictly beyond the same side of the box.
bool segmentOutsideBox(const Point3D& a, const Point3D& b, const Box3D& box)
{
    // False does not prove contact: a slanted segment can pass a corner without touching the box.
    // That is enough for a quick reject, since the exact test follows.
    return (a.x < box.minX && b.x < box.minX) || (a.x > box.maxX && b.x > box.maxX)
           || (a.y < box.minY && b.y < box.minY) || (a.y > box.maxY && b.y > box.maxY);
}

// The sizes add up to at least the union's size on both axes (touching counts).
bool boxesOverlapXY(const Box3D& a, const Box3D& b)
{
    // With x ranges 0 to 4 and 3 to 9, the sizes 4 + 6 = 10 reach the union's 9, so they overlap.
    // With 5 to 9, 4 + 4 = 8 falls short of 9 and there is a gap.
    const double unionX = std::max(a.maxX, b.maxX) - std::min(a.minX, b.minX);
    const double unionY = std::max(a.maxY, b.maxY) - std::min(a.minY, b.minY);
    return a.sizeX() + b.sizeX() >= unionX && a.sizeY() + b.sizeY() >= unionY;
}

} // namespace

// --- Nearest points and segments -----------------------------------------------------------

int Polyline::nearestPointIndex(double x, double y, double* maxDistance, bool useMax) const
{
    // maxDistance is read only when useMax is set, but it is written whenever it is given. If no
    // vertex qualifies, it gets the starting limit back and the result is -1.
    double d = useMax && maxDistance ? *maxDistance : DBL_MAX;
    int result = -1;
    for (int i = 0; i < count(); ++i) {
        double distance = 0.0;
        if (m_points[static_cast<std::size_t>(i)]->isNearXY(x, y, d, &distance)) {
            result = i;
            // The limit shrinks to the best distance so far, so each later vertex is measured
            // against that one.
            d = distance;
        }
    }
    if (maxDistance)
        *maxDistance = d;
    return result;
}

// Compares vertices with vertices, never with the inside of a segment. If either curve is empty,
// the result is DBL_MAX and both indices are -1.
double Polyline::closestPointPair(const Polyline& other, int* i, int* j) const
{
    double best = DBL_MAX;
    int bi = -1;
    int bj = -1;
    for (int k = 0; k < count(); ++k) {
        const Point3D& p = *m_points[static_cast<std::size_t>(k)];
        // Seeding the search with the best distance so far makes it report only vertices of the
        // other curve that pass that limit.
        double d = best;
        const int found = other.nearestPointIndex(p.x, p.y, &d, true);
        if (found >= 0) {
            best = d;
            bi = k;
            bj = found;
        }
    }
    if (i)
        *i = bi;
    if (j)
        *j = bj;
    return best;
}

// Considers closed curves only; an open or empty one gives -1 and DBL_MAX. Segment i runs from
// point i to the point after it, and a single point counts as segment 0.
int Polyline::nearestSegment(double x, double y, double* distance) const
{
    double best = DBL_MAX;
    int result = -1;
    if (m_closed && hasPoints()) {
        const Point2D p(x, y);
        if (count() == 1) {
            best = m_points[0]->toPoint2D().distanceTo(x, y);
            result = 0;
        } else {
            for (int i = 0; i < count(); ++i) {
                const Point2D a = getPoint(i)->toPoint2D();
                const Point2D b = getPoint(nextIndex(i))->toPoint2D();
                // Segments beside which the point does not lie are skipped, so a point out beyond
                // a convex corner may find none. nearestEdge covers that case with the nearest
                // vertex.
                if (!Point2D::projectsInside(p, a, b))
                    continue;
                const double d = distanceToLine(p, a, b);
                if (d < best) {
                    best = d;
                    result = i;
                }
            }
        }
    }
    if (distance)
        *distance = best;
    return result;
}

// Finds the nearest vertex first and then picks one of the two segments that meet there. The
// distance reported is the one to the vertex, not to the chosen segment.
int Polyline::nearestVertexSegment(double x, double y, double* distance) const
{
    if (distance)
        *distance = DBL_MAX;
    if (!m_closed || isEmpty())
        return -1;
    const Point2D p(x, y);
    if (count() == 1) {
        if (distance)
            *distance = m_points[0]->toPoint2D().distanceTo(x, y);
        return 0;
    }
    const int v = nearestPointIndex(x, y);
    if (v < 0)
        return -1;
    const Point2D pv = getPoint(v)->toPoint2D();
    if (distance)
        *distance = pv.distanceTo(x, y);
    // Of the two segments at v, the one that subtends the larger angle at (x, y).
    const double e = Point2D::angleAt(p, previousPoint(v)->toPoint2D(), pv);
    const double f = Point2D::angleAt(p, pv, nextPoint(v)->toPoint2D());
    // The segment arriving at v carries the index of the previous point, the one leaving carries v
    // itself. Equal angles go to the leaving one.
    return std::abs(e) > std::abs(f) ? previousIndex(v) : v;
}

int Polyline::nearestEdge(double x, double y, double* distance) const
{
    double d1 = DBL_MAX;
    double d2 = DBL_MAX;
    const int r1 = nearestSegment(x, y, &d1);
    const int r2 = nearestVertexSegment(x, y, &d2);
    // The vertex answer wins only when it is nearer by more than 1e-4. For a square from 0 to 10
    // and the point (13, 14), no side lies beside the point, so d1 stays DBL_MAX and the corner
    // (10, 10) wins with d2 = 5.
    const bool first = d2 >= d1 || std::abs(d1 - d2) <= 1e-4;
    if (distance)
        *distance = first ? d1 : d2;
    return first ? r1 : r2;
}

// --- Inside, on and near --------------------------------------------------------------------

bool Polyline::boundsContainXY(double x, double y, double tol) const
{
    return rectContains(m_bounds, x, y, tol);
}

bool Polyline::isAxisAlignedRectangle() const
{
    // The count is tested before m_points[4] is read, so the index is valid. An open curve
    // qualifies only when its fifth point repeats the first within 1e-4.
    const int n = count();
    if (!((m_closed && n == 4) || (!m_closed && n == 5 && m_points[0]->equals(*m_points[4], 1e-4))))
        return false;
    for (int i = 0; i < 4; ++i) {
        const Point3D& a = *m_points[static_cast<std::size_t>(i)];
        const Point3D& b = *m_points[static_cast<std::size_t>((i + 1) % 4)];
        const bool sameX = withinTolerance(a.x, b.x, 1e-4);
        const bool sameY = withinTolerance(a.y, b.y, 1e-4);
        // Each side must keep exactly one coordinate. Both differing means a slanted side, both
        // equal a side with no length, and either one rules the curve out.
        if (sameX == sameY)
            return false;
    }
    return true;
}

bool Polyline::containsPoint(double x, double y) const
{
    if (!boundsContainXY(x, y, 1e-6))
        return false;
    // The bounds test above has already answered for a rectangle, so points on its edges, or up to
    // 1e-6 outside, count as inside. This relies on m_bounds matching the points.
    if (isAxisAlignedRectangle())
        return true;
    const int n = count();
    if (n == 0 || (!m_closed && n < 2))
        return false;
    // An open curve's last point stands for the closing point that repeats its first.
    const int start = m_closed ? 0 : 1;
    bool inside = false;
    // Starting from the last point makes the closing edge of a closed curve the first one tested.
    const Point3D* q = m_points[static_cast<std::size_t>(n - 1)].get();
    for (int i = start; i < n; ++i) {
        const Point3D* r = m_points[static_cast<std::size_t>(i)].get();
        // Even-odd count of the edges to the left of the point. An edge includes its lower end but
        // not its upper one, so a vertex at height y is not counted twice where the curve passes
        // through it, and horizontal edges never count.
        if (q->y <= y && y < r->y) {
            // Compares products instead of dividing to find the crossing. For an edge from (4, 0)
            // to (4, 10) and the point (6, 5), 10 > -10 flips the flag; for (1, 5), -15 > 15 does
            // not. A point exactly on the edge does not flip it.
            if ((r->x - x) * (q->y - y) > (q->x - x) * (r->y - y))
                inside = !inside;
        } else if (r->y <= y && y < q->y) {
            if ((q->x - x) * (r->y - y) > (r->x - x) * (q->y - y))
                inside = !inside;
        }
        q = r;
    }
    return inside;
}

bool Polyline::containsPointStrictly(const Point2D& p, double tol) const
{
    return containsPoint(p.x, p.y) && !hitTest(p.x, p.y, tol);
}

// The plain test gives uneven answers on the boundary itself, so hitTest settles a band of width
// tol there. With includeBoundary the band is added to the inside, without it the band is taken
// away.
bool Polyline::containsPoint(const Point2D& p, bool includeBoundary, double tol) const
{
    const bool b = containsPoint(p.x, p.y);
    if (b && includeBoundary)
        return true;
    const bool c = hitTest(p.x, p.y, tol);
    return (c && includeBoundary) || (b && !c);
}

// Outputs are written only when something is hit and stay as they were on false. Near a corner
// several segments can match, so the search goes on past the first match until one fits worse or
// misses.
bool Polyline::hitTest(double x, double y, double tol, CurveHit* hit, Point3D** p1, Point3D** p2,
                       bool segmentsOnly) const
{
    if (!boundsContainXY(x, y, tol))
        return false;
    // Without outputs to fill, the first matching segment is answer enough.
    const bool details = hit || p1 || p2;
    const Point2D xp(x, y);
    auto report = [&](int segment, double fraction, Point3D* a, Point3D* b) {
        if (hit) {
            hit->segment = segment;
            hit->fraction = fraction;
        }
        if (p1)
            *p1 = a;
        if (p2)
            *p2 = b;
    };
    double best = DBL_MAX;
    bool candidate = false;
    for (int i = 1; i <= segmentCount(); ++i) {
        Point3D* p = getPoint(i - 1);
        Point3D* q = getPoint(i);
        const Point2D a = p->toPoint2D();
        const Point2D b = q->toPoint2D();
        if (Point2D::liesOnSegment(xp, a, b, tol, true)) {
            if (!details)
                return true;
            const double g = Point2D::outsideAngleDegrees(xp, a, b);
            const double toP = xp.distanceTo(a.x, a.y);
            const double toQ = xp.distanceTo(b.x, b.y);
            // The fraction comes from the distances to the two ends: 3 from p and 7 from q gives
            // 0.3. A nonzero angle is treated as a hit at an end instead and snaps to 0 or 1.
            if (g == 0.0) {
                report(i - 1, toP / (toQ + toP), p, q);
                return true;
            }
            if (g <= best) {
                // An equally good later segment replaces an earlier one.
                report(i - 1, toP < toQ ? 0.0 : 1.0, p, q);
                candidate = true;
                best = g;
            } else {
                // The earlier candidate was the better fit, and its report is already in the
                // outputs.
                return true;
            }
        } else if (candidate) {
            return true;
        }
    }
    if (candidate)
        return true;
    // The vertex pass below serves callers that also accept a hit on a lone point. There
    // hit->segment holds a vertex index and p2 becomes null.
    if (segmentsOnly)
        return false;
    for (int i = 0; i < count(); ++i) {
        Point3D* p = m_points[static_cast<std::size_t>(i)].get();
        if (withinTolerance(p->x, x, tol) && withinTolerance(p->y, y, tol) && p->toPoint2D().distanceTo(x, y) < tol) {
            report(i, 0.0, p, nullptr);
            return true;
        }
    }
    return false;
}

// Passes the whole 3D point with one tolerance per axis, where hitTest works on x-y alone.
bool Polyline::touchesPoint(const Point3D& p, double tol) const
{
    if (!boundsContain(p, tol))
        return false;
    for (int i = 1; i <= segmentCount(); ++i) {
        if (Point3D::isOnSegment(p, *getPoint(i - 1), *getPoint(i), tol, tol, tol))
            return true;
    }
    return false;
}

// Turns a CurveHit back into a position: segment 2 with fraction 0.3 lies 30% of the way from
// point 2 to point 3. On false p is unchanged.
bool Polyline::pointAt(const CurveHit& hit, Point2D& p) const
{
    if (hit.segment < 0 || hit.segment >= segmentCount() || hit.fraction < 0.0 || hit.fraction > 1.0)
        return false;
    p = interpolate2D(*getPoint(hit.segment), *getPoint(hit.segment + 1), hit.fraction);
    return true;
}

bool Polyline::getPointXY(int i, Point2D& p) const
{
    if (i < 0 || i >= count())
        return false;
    p = m_points[static_cast<std::size_t>(i)]->toPoint2D();
    return true;
}

bool Polyline::allPointsOutside(const Rect2D& rect) const
{
    // Without this check an empty curve would count as outside, because none_of is true for an
    // empty range.
    if (isEmpty())
        return false;
    // Looks at vertices only, so a segment may still run through the rectangle when this is true.
    return std::none_of(m_points.begin(), m_points.end(),
                        [&](const auto& p) { return rect.contains(p->x, p->y, 1e-6); });
}

// --- Curves against curves ------------------------------------------------------------------

bool Polyline::containsCurve(const Polyline& other, bool includeBoundary) const
{
    // For a rectangle its bounds are its shape, so one box comparison decides; the sign of the
    // tolerance says whether touching the edge is allowed.
    if (isAxisAlignedRectangle())
        return m_bounds.containsBoxXY(other.m_bounds, includeBoundary ? 1e-6 : -1e-6);
    if (!m_bounds.containsBoxXY(other.m_bounds, 1e-6))
        return false;
    const int n = other.count();
    // A shortcut for curves with many points: if their whole box fits inside, so do they. A
    // failure proves nothing, and the detailed tests go on.
    if (n > 16 && containsRectangle(other.m_bounds, includeBoundary))
        return true;
    if (n == 0 || !containsPoint(other.m_points[0]->toPoint2D(), includeBoundary, 1e-4))
        return false;
    // For a closed curve the first segment tested is the closing one, from the last point to point
    // 0. An open curve starts with the segment from point 0 to point 1.
    const Point3D* prev = other.m_closed ? other.lastPoint() : other.firstPoint();
    const int start = other.m_closed ? 0 : 1;
    if (n <= 400) {
        // Point 0 was tested above, so this begins at 1. Points alone are not enough, since a
        // segment between two inside points can still cut across a notch.
        if (!containsPoints(other, 1, n - 1, includeBoundary))
            return false;
        return !crossesSegments(prev, other, start, n - start, includeBoundary);
    }
    // Long curves go in chunks: a chunk whose box lies inside needs no segment tests.
    const int k = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int first = start; first < n; first += k) {
        Box3D box;
        rangeBounds(other, first, k, box);
        if (containsRectangle(box, includeBoundary))
            continue;
        if (!containsPoints(other, first, k, includeBoundary))
            return false;
        const Point3D* before = first == start ? prev : other.getPoint(first - 1);
        if (crossesSegments(before, other, first, k, includeBoundary))
            return false;
    }
    return true;
}

bool Polyline::containsRectangle(const Box3D& box, bool includeBoundary) const
{
    Polyline rect;
    rect.setRectangle(box);
    return containsCurve(rect, includeBoundary);
}

bool Polyline::containsPoints(const Polyline& other, int first, int count, bool includeBoundary) const
{
    // The last chunk may reach past the end and is cut there. An empty range counts as contained.
    const int end = std::min(first + count, other.count());
    for (int j = first; j < end; ++j) {
        if (!containsPoint(other.m_points[static_cast<std::size_t>(j)]->toPoint2D(), includeBoundary, 1e-4))
            return false;
    }
    return true;
}

// Tests the segments ending at points first up to first + count of the other curve against this
// one's edges; prev is where the first of them starts. Without edges or prev the answer is false.
bool Polyline::crossesSegments(const Point3D* prev, const Polyline& other, int first, int count,
                               bool includeBoundary) const
{
    const int n = this->count();
    if (n == 0 || !prev)
        return false;
    const int end = std::min(first + count, other.count());
    for (int j = first; j < end; ++j) {
        const Point3D& a = *prev;
        const Point3D& b = *other.m_points[static_cast<std::size_t>(j)];
        prev = &b;
        Box3D box = Box3D::emptyBox();
        box.extend(a);
        box.extend(b);
        // The margin keeps edges that just touch the segment from being dropped by the quick box
        // test.
        box.grow(1e-4);
        bool touched = false;
        // The edge from the last point to the first is always tested, so an open curve is treated
        // as a closed area here.
        const Point3D* q = m_points[static_cast<std::size_t>(n - 1)].get();
        for (int i = 0; i < n; ++i) {
            const Point3D* r = m_points[static_cast<std::size_t>(i)].get();
            if (!segmentOutsideBox(*q, *r, box)) {
                bool atEnd = false;
                if (segmentsCross(a, b, *q, *r, !includeBoundary, &atEnd))
                    return true;
                // A touch does not end the loop, because a later edge may still be truly crossed;
                // it is judged after all edges have been seen.
                touched = touched || atEnd;
            }
            q = r;
        }
        if (includeBoundary && touched) {
            // A segment that only touches the boundary still leaves the curve when its middle,
            // or a point just after its start, is not strictly inside.
            const Point2D mid = midpoint2D(a, b);
            if (!containsPointStrictly(mid, 1e-4))
                return true;
            // From (0, 0) to (100, 0) the middle is (50, 0) and this point is (1, 0). It catches a
            // segment that leaves at its start but has come back inside by the middle.
            if (!containsPointStrictly(interpolate2D(a, b, 0.01), 1e-4))
                return true;
        }
    }
    return false;
}

void Polyline::rangeBounds(const Polyline& other, int first, int count, Box3D& box) const
{
    // The box is cleared first, so nothing from an earlier chunk remains in it.
    box.setEmpty();
    const int end = std::min(first + count, other.count());
    for (int j = first; j < end; ++j)
        box.extendXY(other.m_points[static_cast<std::size_t>(j)]->toPoint2D());
}

bool Polyline::crossesCurve(const Polyline& other) const
{
    // A cheap way out before comparing every segment of one curve with every segment of the other.
    const bool boxesMeet = m_bounds.containsBoxXY(other.m_bounds, 1e-4) || other.m_bounds.containsBoxXY(m_bounds, 1e-4)
                           || boxesOverlapXY(m_bounds, other.m_bounds);
    if (!boxesMeet)
        return false;
    for (int i = 1; i <= other.segmentCount(); ++i) {
        const Point3D& a = *other.getPoint(i - 1);
        const Point3D& b = *other.getPoint(i);
        for (int k = 1; k <= segmentCount(); ++k) {
            // A curve lying wholly inside the other without contact gives false; containment is
            // the business of containsCurve.
            if (segmentsCross(a, b, *getPoint(k - 1), *getPoint(k), true))
                return true;
        }
    }
    return false;
}

bool Polyline::touchesRect(const Rect2D& rect) const
{
    if (!rect.overlaps(m_bounds.rectXY()))
        return false;
    // The tests run from cheap to costly, and a single vertex in the rectangle settles the
    // question.
    for (const auto& p : m_points) {
        if (rect.contains(p->x, p->y, 1e-6))
            return true;
    }
    if (m_closed) {
        int inside = 0;
        for (const Point2D& c : rect.corners())
            inside += containsPoint(c.x, c.y) ? 1 : 0;
        // One to three corners inside means the boundary must pass through the rectangle. None or
        // all four decide nothing: the curve may cross without reaching a corner, or may surround
        // the rectangle entirely.
        if (inside > 0 && inside < 4)
            return true;
    }
    Polyline outline;
    outline.setRectangle(rect);
    // Catches segments that run through the rectangle while their ends lie outside it.
    return crossesCurve(outline);
}

// --- Lengths, angles, starts ----------------------------------------------------------------

double Polyline::length() const
{
    double sum = 0.0;
    for (int i = 0; i < segmentCount(); ++i)
        sum += segmentLength(i);
    return sum;
}

double Polyline::segmentLength(int i) const
{
    // The index is not checked here, so callers keep it below segmentCount(). Height differences
    // do not add to the length.
    return getPoint(i)->distanceXY(*getPoint(i + 1));
}

// The signed angle at point i between its two neighbours, so a straight run gives a half turn
// rather than 0. The value 0 also stands for a bad index or missing neighbours.
double Polyline::turnAngle(int i) const
{
    if (i < 0 || i >= count() || count() < 2)
        return 0.0;
    // A neighbour at the same place would give no direction, so duplicates are stepped over.
    const int prev = previousIndexSkippingDuplicate(i);
    const int next = nextIndexSkippingDuplicate(i);
    if (prev < 0 || next < 0 || prev >= count() || next >= count())
        return 0.0;
    return Point2D::angleAt(getPoint(i)->toPoint2D(), getPoint(prev)->toPoint2D(), getPoint(next)->toPoint2D());
}

double Polyline::absTurnAngle(int i) const
{
    return std::abs(turnAngle(i));
}

// The straightest vertex is the one with the largest angle between its neighbours.
int Polyline::straightestVertex() const
{
    if (count() < 3)
        return 0;
    int best = 0;
    double bestAngle = absTurnAngle(0);
    for (int i = 1; i < count(); ++i) {
        const double a = absTurnAngle(i);
        if (a > bestAngle) {
            bestAngle = a;
            best = i;
        }
    }
    // Three kinds of result: 0 for fewer than three points, -1 when no vertex beats vertex 0,
    // otherwise the index. A square, with all angles equal, normally gives -1.
    return best == 0 ? -1 : best;
}

bool Polyline::isReflexCorner(int i, bool inverted, double* angle) const
{
    const double a = turnAngle(i);
    if (angle)
        *angle = a;
    // The sign only has meaning against the stored orientation. A counterclockwise curve with a
    // positive angle gives true, as does a clockwise one with a negative angle; inverted swaps the
    // signs.
    return inverted ? m_orientationCcw == (a < 0.0) : m_orientationCcw == (a > 0.0);
}

// Starts with the regular start and lets other candidates replace it only when strictly nearer, so
// ties keep the start. An empty curve gives DBL_MAX and leaves startDistance unwritten.
double Polyline::distanceToStart(const Point3D& p, bool anyVertex, int* index, bool allowOtherEnd, bool* usedOtherEnd,
                                 bool reversed, double* startDistance) const
{
    int idx = 0;
    bool other = false;
    double r = DBL_MAX;
    if (hasPoints()) {
        r = p.distanceTo(reversed ? *endPoint() : *firstPoint());
        if (startDistance)
            *startDistance = r;
        // Only a closed curve can begin at any vertex; for an open one the index stays 0 and the
        // other end is the sole alternative.
        if (m_closed && anyVertex) {
            const int v = nearestPointIndex(p.x, p.y);
            if (v >= 0) {
                const double d = p.distanceXY(*getPoint(v));
                if (r > d) {
                    r = d;
                    idx = v;
                }
            }
        }
        if (!m_closed && allowOtherEnd) {
            const double e = p.distanceTo(reversed ? *firstPoint() : *endPoint());
            if (r > e) {
                r = e;
                other = true;
            }
        }
    }
    if (index)
        *index = idx;
    if (usedOtherEnd)
        *usedOtherEnd = other;
    return r;
}

void Polyline::chooseStart(const Point3D& p, int* index, bool considerEnds, bool* reverse, bool preferStart) const
{
    // Defaults are set before the empty check, so the caller gets defined values on every path.
    if (index)
        *index = 0;
    if (reverse)
        *reverse = false;
    if (isEmpty())
        return;
    if (m_closed) {
        // A search that finds nothing gives -1, which becomes vertex 0.
        if (index)
            *index = std::max(0, nearestPointIndex(p.x, p.y));
        return;
    }
    // With 2 to the first point and 5 to the last, reverse becomes true if preferStart is set and
    // false if not. Equal distances never reverse.
    if (considerEnds && reverse) {
        const double a = p.distanceTo(*firstPoint());
        const double b = p.distanceTo(*lastPoint());
        *reverse = preferStart ? a < b : b < a;
    }
}

} // namespace kelvora
