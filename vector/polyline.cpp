/*
 * Keeps an ordered list of separately allocated points and edits it together with its bounds and
 * closed flag. A closed curve need not store its first point twice: getPoint wraps at both ends,
 * open appends a copy, and mergeEndPoints takes it away again, a pair that reverse builds on.
 * Orientation is judged from the turns at extreme points. Its cached value does not follow a
 * reversal by itself, and the id hashes from computeIds do not follow later point edits.
 */
#include "vector/polyline.h"

#include "foundation/core/hash.h"
#include "foundation/math/matrix4x4.h"

#include <QDataStream>

#include <boost/geometry/algorithms/is_valid.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvora {

namespace {

bool isFiniteCoordinates(double x, double y, double z)
{
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

// Strictly better in the given extreme direction; unknown directions never are.
bool isBetter(const Point3D& p, const Point3D& best, int direction)
{
    // The tie-breaks pick one definite corner of a straight side: for the rectangle (0,0), (4,0),
    // (4,2), (0,2), MinX gives (0,0) and MaxX gives (4,2).
    switch (direction) {
    case Polyline::MinX: return p.x < best.x || (p.x == best.x && p.y < best.y);
    case Polyline::MaxX: return p.x > best.x || (p.x == best.x && p.y > best.y);
    case Polyline::MinY: return p.y < best.y || (p.y == best.y && p.x < best.x);
    case Polyline::MaxY: return p.y > best.y || (p.y == best.y && p.x > best.x);
    case Polyline::MinXPlusY: return p.x + p.y < best.x + best.y;
    case Polyline::MinZ: return p.z < best.z;
    case Polyline::MaxZ: return p.z > best.z;
    default: return false;
    }
}

} // namespace

Polyline::Polyline()
{
    m_points.reserve(10);
}

Polyline::Polyline(const Polyline& other)
{
    assign(other);
}

Polyline& Polyline::operator=(const Polyline& other)
{
    if (this != &other)
        assign(other);
    return *this;
}

Polyline::Polyline(Polyline&& other) noexcept = default;
Polyline& Polyline::operator=(Polyline&& other) noexcept = default;
Polyline::~Polyline() = default;

void Polyline::assign(const Polyline& other)
{
    if (this == &other)
        return;
    // The self-check above matters here: clear would delete the source's points before they are
    // copied.
    clear();
    m_points.reserve(other.m_points.size());
    for (const auto& p : other.m_points)
        m_points.push_back(std::make_unique<Point3D>(*p));
    m_closed = other.m_closed;
    m_bounds = other.m_bounds;
    m_shapeId = other.m_shapeId;
    m_curveId = other.m_curveId;
    m_layerName = other.m_layerName;
    m_layerId = other.m_layerId;
    m_marks = other.m_marks;
    m_orientationCcw = other.m_orientationCcw;
    m_orientationKnown = other.m_orientationKnown;
}

void Polyline::clear()
{
    m_points.clear();
    m_closed = false;
    m_bounds.setEmpty();
    m_curveId = 0;
    m_shapeId = 0;
    m_layerId = 0;
    m_layerName.clear();
    m_marks = {0, 0, 0};
    m_orientationKnown = false;
}

void Polyline::reserve(int n)
{
    if (n > 0)
        m_points.reserve(static_cast<std::size_t>(n));
}

Point3D* Polyline::addPoint(double x, double y, double z)
{
    if (!isFiniteCoordinates(x, y, z))
        return nullptr;
    m_points.push_back(std::make_unique<Point3D>(x, y, z));
    m_bounds.extend(x, y, z);
    return m_points.back().get();
}

Point3D* Polyline::insertPoint(int index, double x, double y, double z)
{
    if (!isFiniteCoordinates(x, y, z))
        return nullptr;
    // The vector shifts the owning pointers, not the points, so pointers handed out earlier
    // survive insertions and reallocations.
    auto it = m_points.insert(m_points.begin() + index, std::make_unique<Point3D>(x, y, z));
    m_bounds.extend(x, y, z);
    return it->get();
}

std::unique_ptr<Point3D> Polyline::takePoint(int index)
{
    // Ownership leaves the list before the erase, so the point is still alive for the mark
    // comparison. The bounds are left to the caller.
    std::unique_ptr<Point3D> p = std::move(m_points[static_cast<std::size_t>(index)]);
    m_points.erase(m_points.begin() + index);
    // A start mark on a deleted point would dangle.
    if (m_startMark == p.get())
        m_startMark = nullptr;
    return p;
}

void Polyline::deletePoint(int index)
{
    takePoint(index);
}

void Polyline::removePoint(int index)
{
    if (index < 0 || index >= count())
        return;
    // A copy, because the point is freed before the border test. A point inside the x-y border did
    // not set the x or y extent, so the pass over the rest is skipped.
    const Point3D p = *m_points[static_cast<std::size_t>(index)];
    deletePoint(index);
    if (m_bounds.isOnBorderXY(p))
        updateBounds();
}

void Polyline::moveAllTo(Polyline& target)
{
    moveAllInto(target, target.count());
}

void Polyline::moveAllInto(Polyline& target, int index)
{
    if (&target == this)
        return;
    // The point objects change owner without being copied, so raw pointers to them stay valid.
    // index must lie in [0, target.count()].
    target.m_points.insert(target.m_points.begin() + index, std::make_move_iterator(m_points.begin()),
                           std::make_move_iterator(m_points.end()));
    target.m_bounds.unite(m_bounds);
    m_points.clear();
    clear();
}

Point3D* Polyline::getPoint(int i) const
{
    // On an empty closed polyline both -1 and 0 end in this block and give null instead of
    // indexing the vector.
    if (m_closed) {
        if (i == -1)
            return lastPoint();
        if (i == count())
            return firstPoint();
    }
    return m_points[static_cast<std::size_t>(i)].get();
}

int Polyline::indexOf(const Point3D* p) const
{
    // Compares addresses, not coordinates, in a linear search; the neighbour overloads that take a
    // point pointer pay for it on each call.
    if (!p)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (m_points[static_cast<std::size_t>(i)].get() == p)
            return i;
    }
    return -1;
}

int Polyline::findPoint(const Point3D& p, double tol) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_points[static_cast<std::size_t>(i)]->equals(p, tol))
            return i;
    }
    return -1;
}

int Polyline::findPointXY(const Point3D& p, double tol) const
{
    for (int i = 0; i < count(); ++i) {
        const Point3D& q = *m_points[static_cast<std::size_t>(i)];
        if (withinTolerance(q.x, p.x, tol) && withinTolerance(q.y, p.y, tol))
            return i;
    }
    return -1;
}

int Polyline::nextIndex(int i) const
{
    if (i == lastIndex())
        return m_closed ? 0 : -1;
    return i + 1;
}

int Polyline::previousIndex(int i) const
{
    if (i == 0)
        return m_closed ? lastIndex() : -1;
    return i - 1;
}

int Polyline::nextIndexSkippingDuplicate(int i) const
{
    // On an open ring the last point repeats point 0, so the step goes past it: with five points 4
    // leads to 1, and previousIndexSkippingDuplicate leads from 0 to 3.
    if (i == lastIndex())
        return m_closed ? 0 : 1;
    return i + 1;
}

int Polyline::previousIndexSkippingDuplicate(int i) const
{
    if (i == 0)
        return m_closed ? lastIndex() : lastIndex() - 1;
    return i - 1;
}

int Polyline::wrapIndex(int i) const
{
    const int n = count();
    // Avoids a modulo by zero. With four points, -1 becomes 3 and 5 becomes 1.
    if (n == 0)
        return 0;
    return positiveModulo(i, n);
}

Point3D* Polyline::nextPoint(int i) const
{
    // Turns the -1 that indexOf gives for a foreign point into null.
    if (i < 0)
        return nullptr;
    const int k = nextIndex(i);
    return k < 0 ? nullptr : m_points[static_cast<std::size_t>(k)].get();
}

Point3D* Polyline::previousPoint(int i) const
{
    if (i < 0)
        return nullptr;
    const int k = previousIndex(i);
    return k < 0 ? nullptr : m_points[static_cast<std::size_t>(k)].get();
}

Point3D* Polyline::otherNeighbour(const Point3D* from, const Point3D* at) const
{
    // At the first point of an open polyline the previous neighbour is null, so a null from gives
    // the second point there.
    const int i = indexOf(at);
    if (from == previousPoint(i))
        return nextPoint(i);
    return previousPoint(i);
}

Point3D* Polyline::pointBeyond(const Point3D* p, const Point3D* from) const
{
    const int i = indexOf(p);
    // The pair tells the direction of travel. In A, B, C, D, p = B with from = C walks backwards
    // to A; p = C with from = B walks on to D.
    if (p == previousPoint(from))
        return previousPoint(i);
    return nextPoint(i);
}

bool Polyline::equals(const Polyline& other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i) {
        if (*m_points[static_cast<std::size_t>(i)] != *other.m_points[static_cast<std::size_t>(i)])
            return false;
    }
    return true;
}

bool Polyline::isSameCurve(const Polyline& other) const
{
    const int n = count();
    if (n != other.count() || m_closed != other.m_closed)
        return false;
    if (n == 0)
        return true;
    if (n == 1)
        return *m_points[0] == *other.m_points[0];
    if (equals(other))
        return true;
    // Aligns the lists at the other curve's first point, then compares forwards and backwards from
    // there. For A, B, C, D against C, B, A, D the start is 2: forwards D fails against B,
    // backwards 2, 1, 0, 3 matches.
    const int i = findPoint(*other.m_points[0], 1e-6);
    if (i < 0)
        return false;
    bool same = true;
    for (int j = 0; j < n && same; ++j)
        same = *getPointWrapped(i + j) == *other.m_points[static_cast<std::size_t>(j)];
    if (same)
        return true;
    for (int j = 0; j < n; ++j) {
        if (*getPointWrapped(i - j) != *other.m_points[static_cast<std::size_t>(j)])
            return false;
    }
    return true;
}

void Polyline::updateBounds()
{
    m_bounds.setEmpty();
    for (const auto& p : m_points)
        m_bounds.extend(*p);
}

Box3D Polyline::transformedBounds(const Matrix4x4& matrix) const
{
    // Transforms the points rather than the corners of m_bounds, so the box stays tight under a
    // rotation.
    Box3D box = Box3D::emptyBox();
    const bool identity = matrix.isIdentity();
    for (const auto& p : m_points) {
        Point3D q = *p;
        if (!identity)
            q.transform(matrix);
        box.extend(q);
    }
    return box;
}

bool Polyline::firstEqualsLast(double tol) const
{
    return hasPoints() && m_points.front()->equals(*m_points.back(), tol);
}

bool Polyline::isClosedOrNearlyClosed() const
{
    // A single point equals itself, so without the minimum of three it would count as closed.
    return m_closed || (count() >= 3 && firstEqualsLast(1e-4));
}

int Polyline::mergeEndPoints(bool forceClosed, double tol)
{
    if (hasPoints()) {
        Point3D sum = *m_points.front();
        int k = 1;
        // The first point stays put during the loop, so tol is measured from a fixed place; the
        // average is stored afterwards. For (0,0), (10,0), (10,10), (0,0.00004) and tol 1e-4, the
        // last point goes and the first becomes (0,0.00002). The loop stops at two points, which
        // the next block judges.
        while (count() > 2 && m_points.front()->equals(*m_points.back(), tol)) {
            sum += *m_points.back();
            deletePoint(lastIndex());
            m_closed = true;
            ++k;
        }
        if (k > 1)
            *m_points.front() = sum / static_cast<double>(k);
    }
    if (count() <= 2) {
        updateBounds();
        // A curve this small in x and y encloses nothing and is opened. Its two points merge only
        // if they are close in z as well, so a vertical line keeps both ends.
        if (tol >= m_bounds.sizeX() && tol >= m_bounds.sizeY()) {
            m_closed = false;
            if (tol >= m_bounds.sizeZ() && count() > 1) {
                Point3D sum = *m_points.front();
                int merged = 1;
                while (count() > 1) {
                    sum += *m_points.back();
                    deletePoint(lastIndex());
                    ++merged;
                }
                *m_points.front() = sum / static_cast<double>(merged);
            }
        }
    }
    if (forceClosed)
        m_closed = true;
    // Comes after forceClosed, so a single point stays open even when closing was asked for.
    if (count() < 2)
        m_closed = false;
    return count();
}

void Polyline::open()
{
    if (!m_closed)
        return;
    m_closed = false;
    // The copy repeats an existing position, so the bounds need no update.
    if (hasPoints())
        m_points.push_back(std::make_unique<Point3D>(*m_points.front()));
}

bool Polyline::isLeftTurnAtIndex(int i) const
{
    const Point3D* a = previousPoint(i);
    const Point3D* c = nextPoint(i);
    if (!a || !c)
        return false;
    const Point3D& b = *m_points[static_cast<std::size_t>(i)];
    // Cross product of the vectors from c to a and from c to b. For a (0,0), b (1,0), c (1,1) it
    // is (-1)(-1) - (-1)(0) = 1, a left turn; collinear points give 0 and so false.
    return (a->x - c->x) * (b.y - c->y) - (a->y - c->y) * (b.x - c->x) > 0.0;
}

bool Polyline::isLeftTurnAt(const Point3D* point) const
{
    const int i = indexOf(point);
    return i >= 0 && isLeftTurnAtIndex(i);
}

bool Polyline::isCounterClockwise() const
{
    if (count() < 3)
        return false;
    int p = -1;
    int q = -1;
    // An extreme corner of a simple outline is convex, so the turn there shows the direction of
    // the whole curve.
    extremePoint(MinX, &p);
    extremePoint(MaxX, &q);
    const bool a = isLeftTurnAtIndex(p);
    if (isLeftTurnAtIndex(q) == a)
        return a;
    // The two can disagree when one turn is zero, for instance beside a repeated point. A third
    // extreme point then decides; if MinY and MaxY only lead back to the same two, the answer is
    // false.
    int r = -1;
    extremePoint(MinY, &r);
    if (r == p || r == q) {
        extremePoint(MaxY, &r);
        if (r == p || r == q)
            return false;
    }
    return isLeftTurnAtIndex(r);
}

bool Polyline::computeOrientation()
{
    m_orientationCcw = isCounterClockwise();
    m_orientationKnown = true;
    return m_orientationCcw;
}

bool Polyline::setOrientation(bool ccw)
{
    if (isCounterClockwise() == ccw)
        return false;
    // reverse leaves the cached orientation alone, so it is flipped here to stay in step.
    flipCachedOrientation();
    reverse();
    return true;
}

void Polyline::flipCachedOrientation()
{
    if (m_orientationKnown)
        m_orientationCcw = !m_orientationCcw;
}

Point3D* Polyline::extremePoint(int direction, int* index) const
{
    if (isEmpty()) {
        if (index)
            *index = -1;
        return nullptr;
    }
    // Only a strictly better point moves the index, so a direction isBetter does not know ends at
    // the first point.
    int best = 0;
    for (int i = 1; i < count(); ++i) {
        if (isBetter(*m_points[static_cast<std::size_t>(i)], *m_points[static_cast<std::size_t>(best)], direction))
            best = i;
    }
    if (index)
        *index = best;
    return m_points[static_cast<std::size_t>(best)].get();
}

Point3D* Polyline::startPointFor(int direction, bool reversed, bool useExtreme, int* index, bool allowOtherEnd,
                                 bool* usedOtherEnd) const
{
    if (index)
        *index = 0;
    if (usedOtherEnd)
        *usedOtherEnd = false;
    // A closed curve can start at any vertex, so reversed and allowOtherEnd have no say here.
    if (m_closed)
        return useExtreme ? extremePoint(direction, index) : firstPoint();
    Point3D* s = reversed ? endPoint() : firstPoint();
    Point3D* other = reversed ? firstPoint() : endPoint();
    // For an open curve from (0,0) to (5,0), MaxX with allowOtherEnd returns the far end. index
    // stays 0 for open curves; usedOtherEnd tells whether the ends were exchanged.
    if (allowOtherEnd && s && other && isBetter(*other, *s, direction)) {
        if (usedOtherEnd)
            *usedOtherEnd = true;
        return other;
    }
    return s;
}

void Polyline::reverse()
{
    const bool wasClosed = m_closed;
    // Opening puts the start at both ends, so it still leads after the reversal: A, B, C becomes
    // A, B, C, A, then A, C, B, A, and the merge leaves A, C, B.
    if (wasClosed)
        open();
    std::reverse(m_points.begin(), m_points.end());
    if (wasClosed) {
        // The copy now leads and the original first point trails; swapping the two equal
        // objects keeps the caller's pointer to the first point valid when the copy is merged.
        if (count() > 1)
            std::swap(m_points.front(), m_points.back());
        mergeEndPoints(false, 1e-4);
    }
}

void Polyline::rotateStart(int k)
{
    if (!m_closed || k <= 0 || k >= count())
        return;
    // Only the owners change places: with k = 1, A, B, C, D becomes B, C, D, A. Bounds and
    // orientation stay as they are.
    std::rotate(m_points.begin(), m_points.begin() + k, m_points.end());
}

void Polyline::setStartNear(const Point3D& p)
{
    if (!m_closed)
        return;
    const int i = nearestPointIndex(p.x, p.y);
    if (i >= 0)
        rotateStart(i);
}

void Polyline::reverseOrRotate(bool doReverse, int k)
{
    // A reversal ignores k; the two are not combined.
    if (doReverse)
        reverse();
    else if (k > 0)
        rotateStart(k);
}

void Polyline::computeIds(std::optional<std::uint64_t> seed)
{
    std::uint64_t h = 0;
    if (seed)
        h = combineHashValue(h, *seed);
    const int n = count();
    // Below 20 points n / 10 is less than 2, so all points are hashed. 29 points give step 2 and
    // fifteen samples, 100 points give step 10 and ten. Moving a point between samples leaves the
    // ids unchanged.
    int step = n / 10;
    if (step < 2)
        step = 1;
    for (int i = 0; i < n; i += step) {
        const Point3D& p = *m_points[static_cast<std::size_t>(i)];
        hashCombine(h, p.x);
        hashCombine(h, p.y);
        hashCombine(h, p.z);
    }
    // Stored before the layer enters, so shapeId does not depend on it; with layer id 0 both ids
    // are equal.
    m_shapeId = h;
    if (m_layerId != 0)
        h = combineHashValue(h, m_layerId);
    m_curveId = h;
}

void Polyline::markStart()
{
    // On an empty polyline the flag is set while the mark is null, so one does not imply the
    // other.
    m_startMarked = true;
    m_startMark = firstPoint();
}

void Polyline::clearStartMark()
{
    m_startMarked = false;
    m_startMark = nullptr;
}

bool Polyline::isSelfIntersecting() const
{
    namespace bg = boost::geometry;
    using Point = bg::model::d2::point_xy<double>;
    using Polygon = bg::model::polygon<Point, true, true>;
    if (!m_closed || isEmpty())
        return false;
    Polygon polygon;
    auto& ring = polygon.outer();
    // Equals count for a closed curve, so getPoint(segments) wraps to the first point and supplies
    // the repeated end.
    const int segments = segmentCount();
    // Boost wants clockwise rings with the first point repeated at the end.
    if (isCounterClockwise()) {
        for (int i = segments; i >= 0; --i) {
            const Point3D* p = getPoint(i);
            ring.emplace_back(p->x, p->y);
        }
    } else {
        for (int i = 0; i <= segments; ++i) {
            const Point3D* p = getPoint(i);
            ring.emplace_back(p->x, p->y);
        }
    }
    std::string reason;
    if (bg::is_valid(polygon, reason))
        return false;
    // The ring was wound clockwise above, so a wrong orientation means the turns and the area
    // disagree, which is taken as a crossing. Other reasons, such as too few points, give false.
    // The test depends on Boost's message wording.
    return reason.find("self-intersect") != std::string::npos || reason.find("wrong orientation") != std::string::npos;
}

QDataStream& Polyline::readFrom(QDataStream& stream, Polyline& polyline)
{
    quint64 n = 0;
    stream >> n;
    // The status test ends the loop at the first failed read, so a count larger than the data does
    // not keep it running.
    for (quint64 i = 0; i < n && stream.status() == QDataStream::Ok; ++i) {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        stream >> x >> y >> z;
        if (stream.status() != QDataStream::Ok)
            break;
        if (!polyline.addPoint(x, y, z)) {
            stream.setStatus(QDataStream::ReadCorruptData);
            break;
        }
    }
    // Runs after a failed read too, so the points kept are closed by the same rule. Points are
    // appended to what polyline already holds.
    polyline.mergeEndPoints(false, 1e-4);
    return stream;
}

} // namespace kelvora
