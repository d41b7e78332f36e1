#pragma once
// The one curve type of the vector data and of the vector toolpaths: an ordered list of 3D
// points, open or closed, with its bounds, layer, identity hashes, scratch marks and a cached
// orientation. Transforms and clean-up live in polyline_transform.cpp, read-only geometric
// queries in polyline_queries.cpp; lists of curves are in curve_list.h.

#include "foundation/math/box3d.h"
#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDataStream;

namespace kelvora {

class Matrix4x4;
struct Rect2D;

// One step of the identity hashes: h ^ (v + 0x9e3779b9 + (h << 6) + (h >> 2)), modulo 2^64.
constexpr std::uint64_t combineHashValue(std::uint64_t h, std::uint64_t v)
{
    return h ^ (v + 0x9e3779b9ULL + (h << 6) + (h >> 2));
}

// Where Polyline::hitTest found the point: a segment index and the fraction along it (for a
// vertex hit, the vertex index and 0).
struct CurveHit {
    int segment = -1;
    double fraction = 0.0;
};

static_assert(std::is_trivially_copyable_v<CurveHit>);

// Points are separate heap objects: callers keep raw pointers to them across calls that do not
// remove points and compare them by identity. The pointers handed out are never owning.
// Index arguments are the caller's duty except where a comment says otherwise.
class Polyline {
public:
    // Extreme directions of extremePoint and startPointFor.
    enum Direction : int {
        MinX = 0, // smaller x; equal x: smaller y
        MaxX = 1, // larger x; equal x: larger y
        MinY = 2, // smaller y; equal y: smaller x
        MaxY = 3, // larger y; equal y: larger x
        MinXPlusY = 4,
        MinZ = 5,
        MaxZ = 6,
    };

    Polyline();
    // Copies points (new objects), closed flag, bounds, ids, layer, marks and the cached
    // orientation; the start mark is not copied.
    Polyline(const Polyline& other);
    Polyline& operator=(const Polyline& other);
    Polyline(Polyline&& other) noexcept;
    Polyline& operator=(Polyline&& other) noexcept;
    ~Polyline();
    void assign(const Polyline& other);
    // Deletes the points and resets flags, bounds, ids, layer and marks; the start mark stays.
    void clear();

    // --- Point list ---------------------------------------------------------------------------
    void reserve(int n);
    bool isEmpty() const { return m_points.empty(); }
    bool hasPoints() const { return !m_points.empty(); }
    int count() const { return static_cast<int>(m_points.size()); }
    // Appends a point and extends the bounds. A non-finite coordinate is refused: nothing is
    // added and null is returned, so that no later pass loops on NaN or infinity.
    Point3D* addPoint(double x, double y, double z);
    Point3D* addPoint(const Point2D& p, double z) { return addPoint(p.x, p.y, z); }
    Point3D* addPoint(const Point3D& p) { return addPoint(p.x, p.y, p.z); }
    // Before index (index == count appends); refuses non-finite coordinates like addPoint.
    Point3D* insertPoint(int index, double x, double y, double z);
    Point3D* insertPoint(int index, const Point3D& p) { return insertPoint(index, p.x, p.y, p.z); }
    // An index outside [0, count) does nothing. The bounds are recomputed only when the point
    // lay on their x-y border.
    void removePoint(int index);
    void removeLastPoint() { removePoint(count() - 1); }
    // Moves every point object to the end of target (or before index of target), unites the
    // bounds into target's, then clears this polyline.
    void moveAllTo(Polyline& target);
    void moveAllInto(Polyline& target, int index);

    // On a closed polyline -1 gives the last point and count the first, so segment loops can run
    // getPoint(k) to getPoint(k + 1); otherwise i must lie in [0, count).
    Point3D* getPoint(int i) const;
    Point3D* firstPoint() const { return m_points.empty() ? nullptr : m_points.front().get(); }
    Point3D* lastPoint() const { return m_points.empty() ? nullptr : m_points.back().get(); }
    // Where a traversal ends: the first point when closed, else the last.
    Point3D* endPoint() const { return m_closed ? firstPoint() : lastPoint(); }
    Point3D* startOrEndPoint(bool start) const { return start ? firstPoint() : endPoint(); }
    int indexOf(const Point3D* p) const;
    // First point equal to p within tol per coordinate (x, y, z / x, y only); -1 when none.
    int findPoint(const Point3D& p, double tol) const;
    int findPointXY(const Point3D& p, double tol) const;
    int lastIndex() const { return count() - 1; }
    int segmentCount() const { return m_closed ? count() : count() - 1; }

    // -1 past an end of an open polyline; a closed one wraps.
    int nextIndex(int i) const;
    int previousIndex(int i) const;
    // Treat an open polyline whose last point repeats its first as a ring.
    int nextIndexSkippingDuplicate(int i) const;
    int previousIndexSkippingDuplicate(int i) const;
    int neighbourIndex(int i, bool forward) const { return forward ? nextIndex(i) : previousIndex(i); }
    // i brought into [0, count).
    int wrapIndex(int i) const;
    Point3D* nextPoint(int i) const;
    Point3D* previousPoint(int i) const;
    Point3D* nextPoint(const Point3D* p) const { return nextPoint(indexOf(p)); }
    Point3D* previousPoint(const Point3D* p) const { return previousPoint(indexOf(p)); }
    // Of the two neighbours of vertex at, the one that is not from.
    Point3D* otherNeighbour(const Point3D* from, const Point3D* at) const;
    // One step further from from, past p.
    Point3D* pointBeyond(const Point3D* p, const Point3D* from) const;
    Point3D* getPointWrapped(int i) const { return getPoint(wrapIndex(i)); }

    // Same count and equal points (1e-6) index by index; closed flag and layer are ignored.
    bool operator==(const Polyline& other) const { return equals(other); }
    bool operator!=(const Polyline& other) const { return !equals(other); }
    bool equals(const Polyline& other) const;
    // The same points up to start and direction, with the same closed flag.
    bool isSameCurve(const Polyline& other) const;

    const Box3D& bounds() const { return m_bounds; }
    void updateBounds();
    void extendBounds(const Box3D& box) { m_bounds.unite(box); }
    Box3D transformedBounds(const Matrix4x4& matrix) const;

    // --- Closing, orientation and direction -----------------------------------------------------
    bool isClosed() const { return m_closed; }
    // Sets the flag as it is; mergeEndPoints enforces that fewer than 2 points are open.
    void setClosed(bool closed) { m_closed = closed; }
    bool firstEqualsLast(double tol) const;
    // Closed, or at least 3 points whose ends agree within 1e-4.
    bool isClosedOrNearlyClosed() const;
    // Removes end points that repeat the first within tol (averaging them into the first) and
    // closes the curve; a curve no larger than tol collapses. Returns the point count.
    int mergeEndPoints(bool forceClosed, double tol);
    // A closed curve becomes open with a copy of its first point appended.
    void open();
    // x to the right, y up; false below 3 points. Needs a closed curve.
    bool isCounterClockwise() const;
    bool isLeftTurnAt(const Point3D* point) const;
    bool computeOrientation();
    // Reverses when the orientation differs from ccw; true when it did.
    bool setOrientation(bool ccw);
    void flipCachedOrientation();
    bool cachedOrientation() const { return m_orientationCcw; }
    bool isOrientationKnown() const { return m_orientationKnown; }
    // Null and index -1 on an empty polyline; ties keep the earlier point.
    Point3D* extremePoint(int direction, int* index = nullptr) const;
    Point3D* startPointFor(int direction, bool reversed, bool useExtreme, int* index, bool allowOtherEnd,
                           bool* usedOtherEnd) const;
    // A closed curve keeps its first point: [p0, p1, ..., pn-1] becomes [p0, pn-1, ..., p1]. The
    // cached orientation is not touched.
    void reverse();
    // Closed and 0 < k < count: point k becomes the first, cyclic order kept.
    void rotateStart(int k);
    void setStartNear(const Point3D& p);
    void reverseOrRotate(bool doReverse, int k);

    // --- Layer, ids, marks, start mark ----------------------------------------------------------
    const std::string& layerName() const { return m_layerName; }
    std::uint64_t layerId() const { return m_layerId; }
    void setLayerName(const std::string& name) { m_layerName = name; }
    void setLayerId(std::uint64_t id) { m_layerId = id; }
    void setLayer(const std::string& name, std::uint64_t id)
    {
        m_layerName = name;
        m_layerId = id;
    }
    std::uint64_t curveId() const { return m_curveId; }
    // For curves whose identity is known from elsewhere (a stored selection, a test).
    void setCurveId(std::uint64_t id) { m_curveId = id; }
    std::uint64_t shapeId() const { return m_shapeId; }
    // shapeId from the seed and a sample of about ten points; curveId adds the layer id.
    void computeIds(std::optional<std::uint64_t> seed = std::nullopt);
    // Joined curves carry both identities.
    void combineId(std::uint64_t value) { m_curveId = combineHashValue(m_curveId, value); }
    // Mark 0 is the nesting level, or the joinable flag while curves are joined.
    int mark(int i = 0) const { return m_marks[static_cast<std::size_t>(i)]; }
    void setMark(int value) { m_marks[0] = value; }
    void setMark(int i, int value) { m_marks[static_cast<std::size_t>(i)] = value; }
    void copyMarks(const Polyline& other) { m_marks = other.m_marks; }
    void resetMarks() { m_marks = {0, 0, 0}; }
    // Remembers the point that is first now; the curve joining finds a curve's original start
    // through it after the curve was reversed or grown.
    void markStart();
    void clearStartMark();
    bool isStartMarked() const { return m_startMarked; }
    Point3D* startMark() const { return m_startMark; }

    // --- Validity and streaming -----------------------------------------------------------------
    // Closed curves only: the outline crosses or touches itself.
    bool isSelfIntersecting() const;
    // One point list (uint64 count, then x, y, z doubles per point); a list whose last point
    // repeats its first becomes closed. A stream that ends early keeps the points read so far;
    // a non-finite coordinate stops the read and marks the stream corrupt.
    static QDataStream& readFrom(QDataStream& stream, Polyline& polyline);

    // --- Transforms (polyline_transform.cpp) ----------------------------------------------------
    void translate(double dx, double dy, double dz);
    void translate(const Point3D& d) { translate(d.x, d.y, d.z); }
    void translateZ(double dz);
    void transform(const Matrix4x4& matrix);
    // x and y through the 2x2 part of the matrix; z unchanged.
    void transformXY(const Matrix4x4& matrix);
    void rotateZ(double angleRad);
    void mirrorY(double c);
    void negateAxis(int axis);
    void setZ(double z);
    void scaleXY(double sx, double sy);
    void scaleAboutCentre(double sx, double sy);
    void resize(double width, double height);
    void fitToRect(double x0, double y0, double x1, double y1, bool mirror);
    void clampToRect(const Rect2D& rect);
    void snapToRect(const Rect2D& rect, double tol);
    // a and b are neighbouring vertices of a closed polyline; the edge moves parallel to itself
    // through (x, y), both neighbouring edges keep their direction.
    void moveEdgeThrough(Point3D* a, Point3D* b, double x, double y);

    // Kind 0 rectangle, kind 1 ellipse of n points, other kinds no point; always closed.
    void makeShape(int kind, double x0, double y0, double x1, double y1, int n);
    void setRectangle(const Rect2D& rect);
    void setRectangle(const Box3D& box);
    Point3D* makeRectangle(const Rect2D& rect);

    // Clean-up passes; each returns the number of removed points (removeSpikes: removal steps).
    int removeDuplicatePoints(double tol);
    int removeCollinearPoints(double equalTol, double betweenTol, double distanceTol);
    int removeCollinearPoints() { return removeCollinearPoints(0.001, 1e-4, 0.001); }
    int removeSpikes(double size);
    bool hasDanglingEnd(double tol) const;
    void removeDanglingEnd(double tol);

    // --- Geometric queries (polyline_queries.cpp); x-y unless stated ------------------------------
    // Nearest point strictly closer than the bound (*maxDistance when useMax, else unbounded);
    // writes the final distance back when maxDistance is given. -1 when none.
    int nearestPointIndex(double x, double y, double* maxDistance = nullptr, bool useMax = false) const;
    int nearestPointIndex(const Point3D& p, double* maxDistance = nullptr, bool useMax = false) const
    {
        return nearestPointIndex(p.x, p.y, maxDistance, useMax);
    }
    double closestPointPair(const Polyline& other, int* i, int* j) const;
    // Closed polylines only (else -1).
    int nearestSegment(double x, double y, double* distance) const;
    int nearestVertexSegment(double x, double y, double* distance) const;
    int nearestEdge(double x, double y, double* distance) const;

    bool boundsContainXY(double x, double y, double tol) const;
    bool boundsContain(const Point3D& p, double tol) const { return m_bounds.contains(p, tol); }
    bool isAxisAlignedRectangle() const;
    // Even-odd rule; points exactly on an edge may go either way.
    bool containsPoint(double x, double y) const;
    bool containsPoint(const Point2D& p) const { return containsPoint(p.x, p.y); }
    bool containsPointStrictly(const Point2D& p, double tol) const;
    bool containsPoint(const Point2D& p, bool includeBoundary, double tol) const;
    // hit, p1 and p2 may be null; p2 is null for a vertex hit.
    bool hitTest(double x, double y, double tol, CurveHit* hit = nullptr, Point3D** p1 = nullptr,
                 Point3D** p2 = nullptr, bool segmentsOnly = false) const;
    bool touchesPoint(const Point3D& p, double tol) const;
    bool pointAt(const CurveHit& hit, Point2D& p) const;
    bool getPointXY(int i, Point2D& p) const;
    bool allPointsOutside(const Rect2D& rect) const;

    bool containsCurve(const Polyline& other, bool includeBoundary) const;
    bool containsRectangle(const Box3D& box, bool includeBoundary) const;
    bool containsPoints(const Polyline& other, int first, int count, bool includeBoundary) const;
    bool crossesSegments(const Point3D* prev, const Polyline& other, int first, int count, bool includeBoundary) const;
    void rangeBounds(const Polyline& other, int first, int count, Box3D& box) const;
    bool crossesCurve(const Polyline& other) const;
    bool touchesRect(const Rect2D& rect) const;

    double length() const;
    double segmentLength(int i) const;
    // Radians in (-pi, pi]; negative at a convex corner of a counter-clockwise curve.
    double turnAngle(int i) const;
    double absTurnAngle(int i) const;
    // -1 when the straightest vertex is vertex 0 (keep the start).
    int straightestVertex() const;
    bool isReflexCorner(int i, bool inverted, double* angle = nullptr) const;
    double distanceToStart(const Point3D& p, bool anyVertex, int* index, bool allowOtherEnd, bool* usedOtherEnd,
                           bool reversed, double* startDistance) const;
    void chooseStart(const Point3D& p, int* index, bool considerEnds, bool* reverse, bool preferStart) const;

private:
    std::unique_ptr<Point3D> takePoint(int index);
    void deletePoint(int index);
    bool isLeftTurnAtIndex(int i) const;

    std::vector<std::unique_ptr<Point3D>> m_points;
    bool m_closed = false;
    Box3D m_bounds = Box3D::emptyBox();
    std::uint64_t m_curveId = 0;
    std::uint64_t m_shapeId = 0;
    std::uint64_t m_layerId = 0;
    std::string m_layerName;
    std::array<int, 3> m_marks{0, 0, 0};
    bool m_orientationCcw = false;
    bool m_orientationKnown = false;
    bool m_startMarked = false;
    Point3D* m_startMark = nullptr;
};

} // namespace kelvora
