#pragma once
// Lists of polylines and the operations on them: forwarding a curve operation to every curve,
// joining curves whose ends meet, removing duplicate and tiny curves, choosing starts, cutting at
// a plane or a rectangle, improving the order. The joining decides the curves whose hashes saved
// selections are found by, so it follows a fixed order of attempts.

#include "foundation/math/box3d.h"
#include "foundation/math/point3d.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class Matrix4x4;
class Polyline;
class ProcessProgressor;
struct Rect2D;

// An ordered list of polylines. An owning list (the default) deletes a curve when it is removed
// and all of them when it is destroyed; a borrowing list only refers to curves that live
// elsewhere (collections of curves from several vector data, working selections).
class CurveList {
public:
    enum class Ownership { Owning, Borrowing };
    using const_iterator = std::vector<Polyline*>::const_iterator;

    explicit CurveList(Ownership ownership = Ownership::Owning);
    CurveList(const CurveList&) = delete;
    CurveList& operator=(const CurveList&) = delete;
    CurveList(CurveList&& other) noexcept;
    CurveList& operator=(CurveList&& other) noexcept;
    ~CurveList();

    bool ownsCurves() const { return m_ownership == Ownership::Owning; }
    int size() const { return static_cast<int>(m_curves.size()); }
    bool empty() const { return m_curves.empty(); }
    Polyline* operator[](int i) const { return m_curves[static_cast<std::size_t>(i)]; }
    Polyline* at(int i) const { return m_curves.at(static_cast<std::size_t>(i)); }
    Polyline* front() const { return m_curves.front(); }
    Polyline* back() const { return m_curves.back(); }
    const_iterator begin() const { return m_curves.begin(); }
    const_iterator end() const { return m_curves.end(); }

    // Owning lists take the curve over; returns it.
    Polyline* add(std::unique_ptr<Polyline> curve);
    Polyline* insert(int index, std::unique_ptr<Polyline> curve);
    // For borrowing lists: refers to a curve owned elsewhere.
    void addReference(Polyline* curve);
    void insertReference(int index, Polyline* curve);
    // Removes the curve at index, deleting it when the list owns it.
    void erase(int index);
    // Removes the curve at index without deleting it (owning lists hand over ownership).
    std::unique_ptr<Polyline> take(int index);
    void clear();
    void reserve(int n) { m_curves.reserve(static_cast<std::size_t>(std::max(n, 0))); }
    void shrinkToFit() { m_curves.shrink_to_fit(); }
    void swapCurves(int i, int j)
    {
        std::swap(m_curves[static_cast<std::size_t>(i)], m_curves[static_cast<std::size_t>(j)]);
    }
    void reverseOrder() { std::reverse(m_curves.begin(), m_curves.end()); }
    // Reordering that keeps every curve (sorting, partitioning).
    std::vector<Polyline*>& order() { return m_curves; }

private:
    void dispose(Polyline* curve) const;

    std::vector<Polyline*> m_curves;
    Ownership m_ownership;
};

// Groups of curves; removing an emptied group deletes it.
using CurveGroups = std::vector<std::unique_ptr<CurveList>>;

// --- Forwarding operations (every curve, in order) ---------------------------------------------
void mergeEndPointsAll(CurveList& list, double tol);
void mergeEndPointsAll(CurveGroups& groups, double tol);
void openAll(CurveList& list);
void openAll(CurveGroups& groups);
void reverseAll(CurveList& list);
void transformAll(CurveList& list, const Matrix4x4& matrix);
void transformAll(CurveGroups& groups, const Matrix4x4& matrix);
// Nothing when the vector is (0, 0, 0) within 1e-6.
void translateAll(CurveList& list, const Point3D& vector);
void translateAll(CurveGroups& groups, const Point3D& vector);
void negateAxisAll(CurveList& list, int axis);
void setZAll(CurveList& list, double z);
void setZAll(CurveGroups& groups, double z);
// Nothing when dz is exactly 0.
void translateZAll(CurveList& list, double dz);
void translateZAll(CurveGroups& groups, double dz);
void updateBoundsAll(CurveList& list);
void updateBoundsAll(CurveGroups& groups);
void computeIdsAll(CurveList& list);
void removeDanglingEndsAll(CurveList& list, double tol);
int countRemovedCollinearPoints(CurveList& list, double equalTol, double betweenTol, double distanceTol);
int countRemovedCollinearPoints(CurveGroups& groups, double equalTol, double betweenTol, double distanceTol);
int countRemovedDuplicatePoints(CurveList& list, double tol);
int removeSpikesAll(CurveList& list, double size);
void snapToRectAll(CurveList& list, const Rect2D& rect, double tol);
void resetMarksAll(CurveList& list);
void resetMarksAll(CurveGroups& groups);
// Mark 0 = 1 on every curve.
void setMarkAll(CurveList& list);
void setMarkAll(CurveGroups& groups);
// Mark 0 = value on the curves whose mark 0 is 0.
void setUnsetMarks(CurveList& list, int value);
// Closed curves only.
void computeOrientationAll(CurveList& list);
void clearStartMarksAll(CurveList& list);

// --- Building and copying lists ---------------------------------------------------------------
Polyline* addNewCurve(CurveList& list);
Polyline* addCurveCopy(CurveList& list, const Polyline& curve);
void appendCopies(const CurveList& from, CurveList& to);
void appendTransformedCopies(const CurveList& from, CurveList& to, const Matrix4x4& matrix);
void addGroupCopy(CurveGroups& groups, const CurveList& list);
void appendGroupCopies(const CurveGroups& from, CurveGroups& to);
// The curves themselves, not copies: to should be a borrowing list.
void appendPolylines(const CurveList& from, CurveList& to);

// --- Queries and small operations -------------------------------------------------------------
// No curve is closed or nearly closed (true for an empty list).
bool allOpen(const CurveList& list);
void reverseOrder(CurveList& list);
// Reverses the list, then every curve (only the open ones with openOnly).
void reverseSequence(CurveList& list, bool openOnly);
std::uint64_t combinedCurveId(const CurveList& list);
void sortByCurveId(CurveList& list);
// The first curve with that curveId; else, with alsoShapeId, the first with that shapeId.
Polyline* findByCurveId(const CurveList& list, std::uint64_t id, bool alsoShapeId);
Polyline* findByCurveId(const CurveList& list, std::uint64_t id);
bool equalLists(const CurveList& a, const CurveList& b);
bool equalIdSequences(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b);
template <typename T>
int indexOfPointer(const T* p, const std::vector<T*>& v)
{
    const auto it = std::find(v.begin(), v.end(), p);
    return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}
template <typename T>
bool containsPointer(const T* p, const std::vector<T*>& v)
{
    return indexOfPointer(p, v) >= 0;
}
int indexOfPointer(const Polyline* p, const CurveList& list);
bool containsPointer(const Polyline* p, const CurveList& list);
// The distinct centres (1e-6) of the curves' bounds, in list order.
void collectDistinctCentres(const CurveList& list, std::vector<Point3D>& points);
// With a matrix, the union of the transformed bounds.
Box3D listBounds(const CurveList& list, const Matrix4x4* matrix = nullptr);
Box3D groupsBounds(const CurveGroups& groups);
int curveCount(const CurveGroups& groups);
// Deletes the curves without points, keeping the order; returns how many.
int removeEmptyCurves(CurveList& list, bool shrink);
// Removes every curve that is not (by object) in keep.
void keepListedCurves(CurveList& list, const CurveList& keep);
// Keeps the curves whose x-y bounds lie inside rect, contain it or touch it (x only with
// xOnly); true when one was removed.
bool removeCurvesOutside(const Rect2D& rect, CurveList& list, bool xOnly);
bool removeCurvesOutside(const Rect2D& rect, CurveGroups& groups, bool xOnly);
bool allInsideRect(const Rect2D& rect, const CurveList& list, double tol);
int findTouchingCurve(const CurveList& list, const Point3D& point, double tol, const Polyline* skip);

// --- Joining ----------------------------------------------------------------------------------
// Not closed (unless allowClosed), at least two points, and not two points within 1e-4 in x-y.
bool isJoinable(const Polyline& curve, bool allowClosed);
// tol <= 0: equal within 1e-6; else each coordinate within tol.
bool pointsMeet(const Point3D& p, const Point3D& q, double tol);
// B retraces A from the joint: the joining ends meet and the following points pair up.
bool runsAlong(const Polyline& a, bool fromStartA, const Polyline& b, bool fromStartB, double tol);
// B continues A: joined into A.
bool appendIfFollows(Polyline& a, Polyline& b, double tol);
// B reversed continues A, or A reversed runs into B: joined into A.
bool appendReversedIfMeets(Polyline& a, Polyline& b, double tol);
// B's points go behind A's; the joint is the midpoint of A's last and B's first point.
void joinInto(Polyline& a, Polyline& b);
// One pass of joins between each curve and its surviving predecessor. Throws ProcessException
// when the progress is cancelled; the joins made so far stay.
void joinCurvesPass(const ProcessProgressor& progress, CurveList& list, bool allowReverse, bool sameZ, bool distinctIds,
                    bool sameLayer, double tol, bool allowClosed);
// Curves repeating an earlier curveId, then at most one later same-shape curve of the same layer
// per curve (the first later one with equal point count, closed flag, bounds within 1e-6 and
// Polyline::isSameCurve), in list order. Candidates are found through a hash of the bounds, so
// a list of many curves takes n log n rather than every pair. Throws ProcessException when the
// progress is cancelled; nothing is removed then.
void removeDuplicateCurves(const ProcessProgressor& progress, CurveList& list);
// The same without progress.
void removeDuplicateCurves(CurveList& list);
int removeSmallTouchingCurves(CurveList& list, double size);
bool startAtTouchingCurves(CurveList& list, double tol);
void setStartsByDirection(int direction, CurveList& list);

// --- Cutting at a plane or a rectangle ----------------------------------------------------------
// axis 0 x, 1 y, 2 z.
bool insertCrossings(Polyline& curve, int axis, double value);
bool splitBelow(Polyline& curve, CurveList& out, int axis, double value);
bool trimAbove(CurveList& list, int axis, double value);
bool trimBelow(CurveList& list, int axis, double value);
bool trimAboveZ(CurveGroups& groups, double z);
bool trimBelowZ(CurveGroups& groups, double z);
bool clipListToRect(CurveList& list, const Rect2D& rect, bool xOnly);

// --- Order and checks -------------------------------------------------------------------------
bool swapNeighbours(CurveList& list);
// At most five swapNeighbours passes; true when the first swapped.
bool improveOrder(CurveList& list);
bool anySelfIntersecting(const CurveList& list);
bool anyCurvesCross(const CurveList& list);

} // namespace kelvora
