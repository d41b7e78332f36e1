/*
 * Combines, scales, snaps and transforms axis-aligned boxes held as six limits, and intersects a
 * ray with a box's XY rectangle. A matrix is applied through BoxCorners: the box is spread into
 * eight points, these are transformed, and a new box is fitted around them. DBL_MAX and -DBL_MAX
 * stand for "nothing yet" and are compared exactly. The ray test runs edgeStep on the four edges
 * and keeps the nearest and farthest hits.
 */
#include "foundation/math/box3d.h"

#include "foundation/core/hash.h"
#include "foundation/math/angle_functions.h"
#include "foundation/math/matrix4x4.h"

#include <algorithm>
#include <utility>

namespace kelvora {

// Points 0 to 3 go round the bottom face and 4 to 7 round the top in the same order, so point i +
// 4 lies above point i.
BoxCorners::BoxCorners(const Box3D& b)
    : points{{b.minX, b.minY, b.minZ}, {b.maxX, b.minY, b.minZ}, {b.maxX, b.maxY, b.minZ}, {b.minX, b.maxY, b.minZ},
             {b.minX, b.minY, b.maxZ}, {b.maxX, b.minY, b.maxZ}, {b.maxX, b.maxY, b.maxZ}, {b.minX, b.maxY, b.maxZ}}
{
}

Point3D BoxCorners::minCorner() const
{
    Point3D r(DBL_MAX, DBL_MAX, DBL_MAX);
    for (const Point3D& p : points) {
        r.x = std::min(r.x, p.x);
        r.y = std::min(r.y, p.y);
        r.z = std::min(r.z, p.z);
    }
    return r;
}

Point3D BoxCorners::maxCorner() const
{
    Point3D r(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const Point3D& p : points) {
        r.x = std::max(r.x, p.x);
        r.y = std::max(r.y, p.y);
        r.z = std::max(r.z, p.z);
    }
    return r;
}

void BoxCorners::transform(const Matrix4x4& m)
{
    for (Point3D& p : points)
        p.transform(m);
}

void Box3D::setFromCorners(const BoxCorners& corners)
{
    const Point3D lo = corners.minCorner();
    const Point3D hi = corners.maxCorner();
    set(lo.x, lo.y, lo.z, hi.x, hi.y, hi.z);
}

void Box3D::zeroUndefinedAxes()
{
    // One limit still at its starting value is enough to clear the axis; each axis is judged
    // alone.
    if (minX == DBL_MAX || maxX == -DBL_MAX)
        clearX();
    if (minY == DBL_MAX || maxY == -DBL_MAX)
        clearY();
    if (minZ == DBL_MAX || maxZ == -DBL_MAX)
        clearZ();
}

double Box3D::largestSize() const
{
    return std::max({sizeX(), sizeY(), sizeZ()});
}

void Box3D::cornersXY(Point2D& c0, Point2D& c1, Point2D& c2, Point2D& c3) const
{
    c0 = {minX, minY};
    c1 = {maxX, minY};
    c2 = {maxX, maxY};
    c3 = {minX, maxY};
}

// For a box 0..10 by 0..4 and the point (2, 1) the candidates are 2, 8, 1 and 3, giving 8.
double Box3D::maxEdgeDistance(double x, double y) const
{
    return std::max({x - minX, maxX - x, y - minY, maxY - y});
}

double Box3D::maxCornerDistance(const Point2D& p) const
{
    Point2D c[4];
    cornersXY(c[0], c[1], c[2], c[3]);
    double d = 0.0;
    for (const Point2D& corner : c)
        d = std::max(d, p.distanceTo(corner.x, corner.y));
    return d;
}

std::uint64_t Box3D::hash() const
{
    std::uint64_t seed = 0;
    for (double v : {minX, maxX, minY, maxY, minZ, maxZ})
        hashCombine(seed, v);
    return seed;
}

bool Box3D::overlapsXY(const Box3D& o) const
{
    if (containsBoxXY(o, 1e-4) || o.containsBoxXY(*this, 1e-4))
        return true;
    Box3D u = *this;
    u.uniteXY(o);
    // Two intervals meet when their lengths add up to at least their union: 0..4 and 3..9 give 10
    // against 9, while 0..4 and 5..9 give 8 against 9. Touching counts as overlapping.
    return sizeX() + o.sizeX() >= u.sizeX() && sizeY() + o.sizeY() >= u.sizeY();
}

// Cuts this box down to the common part. On false it is unchanged; boxes that only touch give true
// and a zero size on that axis.
bool Box3D::intersectXY(const Box3D& o)
{
    if (minX > o.maxX || maxX < o.minX || minY > o.maxY || maxY < o.minY)
        return false;
    minX = std::max(minX, o.minX);
    maxX = std::min(maxX, o.maxX);
    minY = std::max(minY, o.minY);
    maxY = std::min(maxY, o.maxY);
    return true;
}

bool Box3D::intersect(const Box3D& o)
{
    // Z is tested before intersectXY changes anything, so a miss leaves the whole box as it was.
    if (minZ > o.maxZ || maxZ < o.minZ)
        return false;
    if (!intersectXY(o))
        return false;
    minZ = std::max(minZ, o.minZ);
    maxZ = std::min(maxZ, o.maxZ);
    return true;
}

void Box3D::growSides(double left, double right, double front, double back, double bottom, double top)
{
    // Negative distances and NaN become 0, so no side moves inward.
    const auto outward = [](double d) { return d > 0.0 ? d : 0.0; };
    moveSides(-outward(left), outward(right), -outward(front), outward(back), -outward(bottom), outward(top));
}

void Box3D::scaleXY(double sx, double sy)
{
    minX *= sx;
    maxX *= sx;
    minY *= sy;
    maxY *= sy;
    // A negative factor reverses the limits: 1..3 times -2 gives -2..-6, swapped to -6..-2.
    if (minX > maxX)
        std::swap(minX, maxX);
    if (minY > maxY)
        std::swap(minY, maxY);
}

void Box3D::mirror(int axis)
{
    if (axis == 0)
        mirrorX();
    else if (axis == 1)
        mirrorY();
    else if (axis == 2)
        mirrorZ();
}

void Box3D::mirrorYAbout(double y0)
{
    // minY is overwritten before maxY needs it: 1..4 about 3 becomes 2..5.
    const double oldMin = minY;
    minY = 2.0 * y0 - maxY;
    maxY = 2.0 * y0 - oldMin;
}

void Box3D::snapTo(const Box3D& o, double tol)
{
    // The qualifier is needed because the member of the same name hides the free function.
    kelvora::snapTo(minX, o.minX, tol);
    kelvora::snapTo(minY, o.minY, tol);
    kelvora::snapTo(minZ, o.minZ, tol);
    kelvora::snapTo(maxX, o.maxX, tol);
    kelvora::snapTo(maxY, o.maxY, tol);
    kelvora::snapTo(maxZ, o.maxZ, tol);
}

void Box3D::snapX(double minValue, double maxValue, double tol)
{
    kelvora::snapTo(minX, minValue, tol);
    kelvora::snapTo(maxX, maxValue, tol);
}

void Box3D::snapXY(const Rect2D& r, double tol)
{
    snapX(r.minX, r.maxX, tol);
    kelvora::snapTo(minY, r.minY, tol);
    kelvora::snapTo(maxY, r.maxY, tol);
}

// The result encloses the transformed box, so turning can grow it: a unit square turned by 45
// degrees about Z becomes about 1.414 wide, and turning back does not restore it.
void Box3D::transform(const Matrix4x4& m)
{
    BoxCorners corners(*this);
    corners.transform(m);
    setFromCorners(corners);
}

Box3D Box3D::transformed(const Matrix4x4& m) const
{
    Box3D b = *this;
    b.transform(m);
    return b;
}

// --- Ray against the XY rectangle ------------------------------------------------------------

namespace {

const Point2D kNoPoint(DBL_MAX, DBL_MAX);

bool isNone(const Point2D& p)
{
    return p.x == DBL_MAX && p.y == DBL_MAX;
}

// The hits of the ray on one edge: first is a candidate for the near point, second for the far
// point. A plain crossing fills both with the same point.
struct EdgeHits {
    Point2D first = kNoPoint;
    Point2D second = kNoPoint;
};

// One edge from its lower-left end p1 to p2. The vertical case is the horizontal one with x and
// y exchanged, so it is solved in swapped coordinates: there "along the edge" is u, "across" is v.
EdgeHits edgeStep(const Point2D& origin, double angleRad, const Point2D& p1, const Point2D& p2, bool vertical)
{
    const auto swapXY = [vertical](const Point2D& p) { return vertical ? Point2D(p.y, p.x) : p; };
    const Point2D o = swapXY(origin);
    const Point2D e1 = swapXY(p1);
    const Point2D e2 = swapXY(p2);

    const bool onLine = withinTolerance(distanceToLine(origin, p1, p2), 0.0, 1e-6);
    const double edgeDirection = vertical ? HALF_PI : 0.0;
    const bool parallel = withinTolerance(normalizeLineAngle(angleRad), edgeDirection, 1e-6);
    const bool originAlongEdge = isBetween(o.x, e1.x, e2.x, 1e-6);

    EdgeHits hits;
    // The ray's line covers the edge, so the hit is a stretch: from the origin if that lies on the
    // edge, otherwise from the nearer end to the farther.
    if (onLine && parallel) {
        if (originAlongEdge) {
            const bool towardEnd = withinTolerance(normalizeRadians(angleRad), edgeDirection, 1e-6);
            hits.first = origin;
            hits.second = towardEnd ? p2 : p1;
        } else {
            const bool p1Nearer = e1.x > o.x;
            hits.first = p1Nearer ? p1 : p2;
            hits.second = p1Nearer ? p2 : p1;
        }
    } else if (onLine) {
        if (originAlongEdge)
            hits.first = hits.second = origin;
    } else if (!parallel) {
        double u;
        if (vertical)
            u = o.x + std::tan(angleRad) * (e1.y - o.y); // the crossing y on the vertical edge
        else
            u = o.x + (e1.y - o.y) / std::tan(angleRad);
        // The tolerance lets a ray through a corner count on both edges there; swapXY is its own
        // inverse and restores the real coordinates.
        if (isBetween(u, e1.x, e2.x, 1e-6))
            hits.first = hits.second = swapXY(Point2D(u, e1.y));
    }

    // A crossing behind the origin does not count.
    const double rayDirection = normalizeRadians(angleRad);
    const auto checkDirection = [&](Point2D& p) {
        if (isNone(p) || p == origin)
            return;
        const double toPoint = normalizeRadians(directionAngle(p, origin));
        // Angles on either side of 0 differ by almost 2 pi, which the signed normalisation brings
        // back near 0; a point behind the origin differs by pi and is dropped.
        if (!withinTolerance(normalizeRadiansSigned(std::abs(toPoint - rayDirection)), 0.0, 1e-6))
            p = kNoPoint;
    };
    checkDirection(hits.first);
    checkDirection(hits.second);
    return hits;
}

} // namespace

// ray holds the origin in x and y and the angle in radians in z. From (-2, 2) at angle 0, a box
// 0..10 by 0..4 gives (0, 2) and (10, 2); from inside the box both points are the exit. On a miss
// both are left at DBL_MAX.
bool Box3D::intersectRayXY(const Point3D& ray, Point2D& nearPoint, Point2D& farPoint) const
{
    const Point2D origin = ray.toPoint2D();
    const double angle = ray.z;
    const Point2D lowerLeft(minX, minY);
    const Point2D lowerRight(maxX, minY);
    const Point2D upperLeft(minX, maxY);
    const Point2D upperRight(maxX, maxY);
    const EdgeHits edges[4] = {
        edgeStep(origin, angle, lowerLeft, lowerRight, false), // bottom
        edgeStep(origin, angle, lowerRight, upperRight, true), // right
        edgeStep(origin, angle, upperLeft, upperRight, false), // top
        edgeStep(origin, angle, lowerLeft, upperLeft, true),   // left
    };

    nearPoint = kNoPoint;
    farPoint = kNoPoint;
    double nearDistance = DBL_MAX;
    double farDistance = -DBL_MAX;
    // On equal distances the later edge wins, hence <= and >=.
    for (const EdgeHits& e : edges) {
        if (!isNone(e.first)) {
            const double d = e.first.distanceTo(origin.x, origin.y);
            if (d <= nearDistance) {
                nearDistance = d;
                nearPoint = e.first;
            }
        }
        if (!isNone(e.second)) {
            const double d = e.second.distanceTo(origin.x, origin.y);
            if (d >= farDistance) {
                farDistance = d;
                farPoint = e.second;
            }
        }
    }
    return !isNone(nearPoint) || !isNone(farPoint);
}

} // namespace kelvora
