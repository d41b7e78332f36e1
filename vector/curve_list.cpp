/*
 * Keeps a list of curve pointers and runs joining, trimming, clipping, ordering and lookup over
 * whole lists and groups of lists. The ownership mode decides whether the list deletes the curves
 * it drops. Joining compares a running curve with the next one, moves the points of one into the
 * other and drops the emptied curves when the pass ends. Trimming first inserts points where a
 * curve crosses the plane, then cuts it into pieces there, and clipping chains four such trims
 * with bounds tests in between.
 */
#include "vector/curve_list.h"

#include "foundation/core/progress_steps.h"
#include "foundation/math/matrix4x4.h"
#include "foundation/math/rect2d.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

// --- CurveList ----------------------------------------------------------------------------------

CurveList::CurveList(Ownership ownership) : m_ownership(ownership) {}

CurveList::CurveList(CurveList&& other) noexcept : m_curves(std::move(other.m_curves)), m_ownership(other.m_ownership)
{
    // The source must hold no pointers afterwards, or both destructors would delete the same
    // curves.
    other.m_curves.clear();
}

CurveList& CurveList::operator=(CurveList&& other) noexcept
{
    // Without the self test, clear() would delete the very curves about to be moved.
    if (this != &other) {
        // The old curves go while m_ownership still holds the mode they were added under. Taking
        // over the other mode first could delete borrowed curves or leak owned ones.
        clear();
        m_curves = std::move(other.m_curves);
        m_ownership = other.m_ownership;
        other.m_curves.clear();
    }
    return *this;
}

CurveList::~CurveList()
{
    clear();
}

void CurveList::dispose(Polyline* curve) const
{
    // The local unique_ptr deletes the curve as it leaves scope; a list that only refers to its
    // curves does nothing here.
    if (ownsCurves())
        std::unique_ptr<Polyline> owned(curve);
}

Polyline* CurveList::add(std::unique_ptr<Polyline> curve)
{
    Polyline* p = curve.get();
    // Stored before the release, so if push_back throws, the unique_ptr still holds the curve and
    // frees it.
    m_curves.push_back(p);
    if (ownsCurves())
        curve.release();
    return p;
}

Polyline* CurveList::insert(int index, std::unique_ptr<Polyline> curve)
{
    Polyline* p = curve.get();
    m_curves.insert(m_curves.begin() + index, p);
    if (ownsCurves())
        curve.release();
    return p;
}

// An owning list will delete this pointer later, so in that mode it must come from new and have no
// other owner.
void CurveList::addReference(Polyline* curve)
{
    m_curves.push_back(curve);
}

void CurveList::insertReference(int index, Polyline* curve)
{
    m_curves.insert(m_curves.begin() + index, curve);
}

void CurveList::erase(int index)
{
    Polyline* p = m_curves[static_cast<std::size_t>(index)];
    m_curves.erase(m_curves.begin() + index);
    dispose(p);
}

// The entry leaves the list in both modes, but only an owning list can hand the curve over;
// otherwise the result is null and the curve stays with its real owner.
std::unique_ptr<Polyline> CurveList::take(int index)
{
    Polyline* p = m_curves[static_cast<std::size_t>(index)];
    m_curves.erase(m_curves.begin() + index);
    return ownsCurves() ? std::unique_ptr<Polyline>(p) : nullptr;
}

void CurveList::clear()
{
    // Swapped out first, so the list is already empty while its curves are being destroyed.
    std::vector<Polyline*> curves;
    curves.swap(m_curves);
    for (Polyline* p : curves)
        dispose(p);
}

// --- Forwarding operations ----------------------------------------------------------------------

namespace {

// f may change the curves but must not add or remove list entries, since the loop holds iterators
// into the list.
template <typename F>
void forEachCurve(CurveList& list, F f)
{
    for (Polyline* c : list)
        f(*c);
}

// Dereferences each group pointer, so a null group is not allowed.
template <typename F>
void forEachGroup(CurveGroups& groups, F f)
{
    for (auto& g : groups)
        f(*g);
}

// Needs a curve with points; swapNeighbours checks this before it asks.
Point3D entryOf(const Polyline& c)
{
    return *c.firstPoint();
}

Point3D exitOf(const Polyline& c)
{
    return *c.endPoint();
}

} // namespace

void mergeEndPointsAll(CurveList& list, double tol)
{
    forEachCurve(list, [tol](Polyline& c) { c.mergeEndPoints(false, tol); });
}

void mergeEndPointsAll(CurveGroups& groups, double tol)
{
    forEachGroup(groups, [tol](CurveList& l) { mergeEndPointsAll(l, tol); });
}

void openAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.open(); });
}

void openAll(CurveGroups& groups)
{
    forEachGroup(groups, [](CurveList& l) { openAll(l); });
}

void reverseAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.reverse(); });
}

void transformAll(CurveList& list, const Matrix4x4& matrix)
{
    forEachCurve(list, [&matrix](Polyline& c) { c.transform(matrix); });
}

void transformAll(CurveGroups& groups, const Matrix4x4& matrix)
{
    forEachGroup(groups, [&matrix](CurveList& l) { transformAll(l, matrix); });
}

void translateAll(CurveList& list, const Point3D& vector)
{
    // A shift that equals the zero point by Point3D's own comparison leaves the curves untouched.
    if (vector == Point3D())
        return;
    forEachCurve(list, [&vector](Polyline& c) { c.translate(vector); });
}

void translateAll(CurveGroups& groups, const Point3D& vector)
{
    forEachGroup(groups, [&vector](CurveList& l) { translateAll(l, vector); });
}

void negateAxisAll(CurveList& list, int axis)
{
    forEachCurve(list, [axis](Polyline& c) { c.negateAxis(axis); });
}

void setZAll(CurveList& list, double z)
{
    forEachCurve(list, [z](Polyline& c) { c.setZ(z); });
}

void setZAll(CurveGroups& groups, double z)
{
    forEachGroup(groups, [z](CurveList& l) { setZAll(l, z); });
}

void translateZAll(CurveList& list, double dz)
{
    if (dz == 0.0)
        return;
    forEachCurve(list, [dz](Polyline& c) { c.translateZ(dz); });
}

void translateZAll(CurveGroups& groups, double dz)
{
    forEachGroup(groups, [dz](CurveList& l) { translateZAll(l, dz); });
}

void updateBoundsAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.updateBounds(); });
}

void updateBoundsAll(CurveGroups& groups)
{
    forEachGroup(groups, [](CurveList& l) { updateBoundsAll(l); });
}

void computeIdsAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.computeIds(); });
}

void removeDanglingEndsAll(CurveList& list, double tol)
{
    forEachCurve(list, [tol](Polyline& c) { c.removeDanglingEnd(tol); });
}

// Changes the curves as well as counting: the points are removed, and the numbers returned for the
// curves are summed.
int countRemovedCollinearPoints(CurveList& list, double equalTol, double betweenTol, double distanceTol)
{
    int sum = 0;
    forEachCurve(list, [&](Polyline& c) { sum += c.removeCollinearPoints(equalTol, betweenTol, distanceTol); });
    return sum;
}

int countRemovedCollinearPoints(CurveGroups& groups, double equalTol, double betweenTol, double distanceTol)
{
    int sum = 0;
    forEachGroup(groups,
                 [&](CurveList& l) { sum += countRemovedCollinearPoints(l, equalTol, betweenTol, distanceTol); });
    return sum;
}

int countRemovedDuplicatePoints(CurveList& list, double tol)
{
    int sum = 0;
    forEachCurve(list, [&](Polyline& c) { sum += c.removeDuplicatePoints(tol); });
    return sum;
}

int removeSpikesAll(CurveList& list, double size)
{
    int sum = 0;
    forEachCurve(list, [&](Polyline& c) { sum += c.removeSpikes(size); });
    return sum;
}

void snapToRectAll(CurveList& list, const Rect2D& rect, double tol)
{
    forEachCurve(list, [&](Polyline& c) { c.snapToRect(rect, tol); });
}

void resetMarksAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.resetMarks(); });
}

void resetMarksAll(CurveGroups& groups)
{
    forEachGroup(groups, [](CurveList& l) { resetMarksAll(l); });
}

void setMarkAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.setMark(1); });
}

void setMarkAll(CurveGroups& groups)
{
    forEachGroup(groups, [](CurveList& l) { setMarkAll(l); });
}

void setUnsetMarks(CurveList& list, int value)
{
    forEachCurve(list, [value](Polyline& c) {
        if (c.mark() == 0)
            c.setMark(value);
    });
}

void computeOrientationAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) {
        if (c.isClosed())
            c.computeOrientation();
    });
}

void clearStartMarksAll(CurveList& list)
{
    forEachCurve(list, [](Polyline& c) { c.clearStartMark(); });
}

// --- Building and copying -----------------------------------------------------------------------

Polyline* addNewCurve(CurveList& list)
{
    return list.add(std::make_unique<Polyline>());
}

Polyline* addCurveCopy(CurveList& list, const Polyline& curve)
{
    return list.add(std::make_unique<Polyline>(curve));
}

// The two lists must differ, because adding to the list being walked would invalidate the loop's
// iterators.
void appendCopies(const CurveList& from, CurveList& to)
{
    for (const Polyline* c : from)
        addCurveCopy(to, *c);
}

void appendTransformedCopies(const CurveList& from, CurveList& to, const Matrix4x4& matrix)
{
    for (const Polyline* c : from)
        addCurveCopy(to, *c)->transform(matrix);
}

void addGroupCopy(CurveGroups& groups, const CurveList& list)
{
    groups.push_back(std::make_unique<CurveList>());
    appendCopies(list, *groups.back());
}

void appendGroupCopies(const CurveGroups& from, CurveGroups& to)
{
    for (const auto& g : from)
        addGroupCopy(to, *g);
}

// Shares the curves instead of copying them. Only one of the two lists may own them, or they would
// be deleted twice, and the owner must outlive the other's use of them.
void appendPolylines(const CurveList& from, CurveList& to)
{
    for (Polyline* c : from)
        to.addReference(c);
}

// --- Queries and small operations ---------------------------------------------------------------

bool allOpen(const CurveList& list)
{
    // True for an empty list. A curve whose ends nearly meet counts as closed here, even if its
    // closed flag is not set.
    return std::none_of(list.begin(), list.end(), [](const Polyline* c) { return c->isClosedOrNearlyClosed(); });
}

void reverseOrder(CurveList& list)
{
    list.reverseOrder();
}

// Walks the whole path backwards: curves A then B become B reversed, then A reversed. With
// openOnly, closed curves change their place but keep their direction.
void reverseSequence(CurveList& list, bool openOnly)
{
    list.reverseOrder();
    for (Polyline* c : list) {
        if (!openOnly || !c->isClosed())
            c->reverse();
    }
}

std::uint64_t combinedCurveId(const CurveList& list)
{
    std::uint64_t h = 0;
    for (const Polyline* c : list)
        h = combineHashValue(h, c->curveId());
    return h;
}

void sortByCurveId(CurveList& list)
{
    // Only the pointers move. std::sort is not stable, so curves with equal ids may end up in
    // either order.
    std::sort(list.order().begin(), list.order().end(),
              [](const Polyline* a, const Polyline* b) { return a->curveId() < b->curveId(); });
}

Polyline* findByCurveId(const CurveList& list, std::uint64_t id, bool alsoShapeId)
{
    // The curve ids of the whole list are tried before any shape id, so a later curve with a
    // matching curve id wins over an earlier one that matches by shape id only.
    for (Polyline* c : list) {
        if (c->curveId() == id)
            return c;
    }
    if (alsoShapeId) {
        for (Polyline* c : list) {
            if (c->shapeId() == id)
                return c;
        }
    }
    return nullptr;
}

Polyline* findByCurveId(const CurveList& list, std::uint64_t id)
{
    return findByCurveId(list, id, false);
}

bool equalLists(const CurveList& a, const CurveList& b)
{
    if (a.size() != b.size())
        return false;
    // Compares position by position, so the same curves in another order are not equal.
    for (int i = 0; i < a.size(); ++i) {
        if (*a[i] != *b[i])
            return false;
    }
    return true;
}

bool equalIdSequences(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b)
{
    return a == b;
}

int indexOfPointer(const Polyline* p, const CurveList& list)
{
    // Searches by address: an equal copy of the curve is not found.
    const auto it = std::find(list.begin(), list.end(), p);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

bool containsPointer(const Polyline* p, const CurveList& list)
{
    return indexOfPointer(p, list) >= 0;
}

void collectDistinctCentres(const CurveList& list, std::vector<Point3D>& points)
{
    points.clear();
    for (const Polyline* c : list) {
        const Point3D centre = c->bounds().center();
        // Keeps the centres in order of first appearance. Each one is compared with all those kept
        // so far, so the cost grows with the square of the distinct centres.
        if (std::find(points.begin(), points.end(), centre) == points.end())
            points.push_back(centre);
    }
}

Box3D listBounds(const CurveList& list, const Matrix4x4* matrix)
{
    // An empty list returns this empty box unchanged, which groupsBounds can then unite without a
    // special case.
    Box3D box = Box3D::emptyBox();
    for (const Polyline* c : list)
        box.unite(matrix ? c->transformedBounds(*matrix) : c->bounds());
    return box;
}

Box3D groupsBounds(const CurveGroups& groups)
{
    Box3D box = Box3D::emptyBox();
    for (const auto& g : groups)
        box.unite(listBounds(*g));
    return box;
}

int curveCount(const CurveGroups& groups)
{
    int n = 0;
    for (const auto& g : groups)
        n += g->size();
    return n;
}

int removeEmptyCurves(CurveList& list, bool shrink)
{
    // The kept curves move to the front in their order and the empty ones go from the back, so
    // the list is rewritten once however many curves a join emptied.
    std::vector<Polyline*>& order = list.order();
    // A partition keeps each pointer exactly once. std::remove_if would leave unspecified values
    // at the back, and erasing those could delete kept curves and leak the empty ones.
    const auto firstEmpty =
        std::stable_partition(order.begin(), order.end(), [](const Polyline* c) { return !c->isEmpty(); });
    const int removed = static_cast<int>(order.end() - firstEmpty);
    for (int k = 0; k < removed; ++k)
        list.erase(list.size() - 1);
    if (shrink)
        list.shrinkToFit();
    return removed;
}

void keepListedCurves(CurveList& list, const CurveList& keep)
{
    // Goes from the back, so an erase does not shift the entries still to be visited. Curves are
    // matched by address, not by content.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!containsPointer(list[i], keep))
            list.erase(i);
    }
}

namespace {

// The three keep tests of removeCurvesOutside on one axis pair.
bool keepsAgainst(const Rect2D& rect, const Box3D& b, bool xOnly)
{
    // The curve is judged by its bounds alone, so one that bends around the rectangle without
    // entering it is kept. Containment either way is tested with a slack of 1e-4 before the
    // overlap.
    const Rect2D r = Rect2D::fromCorners(b.minX, b.minY, b.maxX, b.maxY);
    if (xOnly) {
        if (rect.containsRectX(r, 1e-4))
            return true;
        if (r.containsRectX(rect, 1e-4))
            return true;
        return rect.overlapsX(r);
    }
    return rect.containsRect(r, 1e-4) || r.containsRect(rect, 1e-4) || rect.overlaps(r);
}

} // namespace

bool removeCurvesOutside(const Rect2D& rect, CurveList& list, bool xOnly)
{
    bool removed = false;
    for (int i = list.size() - 1; i >= 0; --i) {
        if (!keepsAgainst(rect, list[i]->bounds(), xOnly)) {
            list.erase(i);
            removed = true;
        }
    }
    return removed;
}

bool removeCurvesOutside(const Rect2D& rect, CurveGroups& groups, bool xOnly)
{
    bool removed = false;
    for (int g = static_cast<int>(groups.size()) - 1; g >= 0; --g) {
        CurveList& list = *groups[static_cast<std::size_t>(g)];
        if (removeCurvesOutside(rect, list, xOnly)) {
            removed = true;
            // Only a group emptied by this call goes; one that was empty before reports no removal
            // and stays.
            if (list.empty())
                groups.erase(groups.begin() + g);
        }
    }
    return removed;
}

bool allInsideRect(const Rect2D& rect, const CurveList& list, double tol)
{
    // The tolerance is applied once by growing the rectangle, so the test below uses 0. An empty
    // list counts as inside.
    Rect2D grown = rect;
    grown.grow(tol);
    return std::all_of(list.begin(), list.end(), [&](const Polyline* c) {
        const Box3D& b = c->bounds();
        return grown.containsRect(Rect2D::fromCorners(b.minX, b.minY, b.maxX, b.maxY), 0.0);
    });
}

int findTouchingCurve(const CurveList& list, const Point3D& point, double tol, const Polyline* skip)
{
    for (int i = 0; i < list.size(); ++i) {
        const Polyline* c = list[i];
        // Emptied curves never match, which removeSmallTouchingCurves relies on while it clears
        // curves during its loop.
        if (c != skip && c->hasPoints() && c->touchesPoint(point, tol))
            return i;
    }
    return -1;
}

// --- Joining ------------------------------------------------------------------------------------

bool isJoinable(const Polyline& curve, bool allowClosed)
{
    if (curve.isClosed() && !allowClosed)
        return false;
    if (curve.count() < 2)
        return false;
    // Two points closer than 1e-4 in both x and y give no usable direction. z is not looked at, so
    // a purely vertical segment is refused too.
    if (curve.count() == 2) {
        const Point3D& a = *curve.getPoint(0);
        const Point3D& b = *curve.getPoint(1);
        if (withinTolerance(a.x, b.x, 1e-4) && withinTolerance(a.y, b.y, 1e-4))
            return false;
    }
    return true;
}

bool pointsMeet(const Point3D& p, const Point3D& q, double tol)
{
    // A tolerance of zero or less uses Point3D's own equality instead of a distance given by the
    // caller.
    return tol <= 0.0 ? p == q : p.equals(q, tol);
}

namespace {

// The k-th point walking into the curve from its start or from its exit.
const Point3D& pointFromEnd(const Polyline& c, bool fromStart, int k)
{
    const int n = c.count();
    if (fromStart)
        return *c.getPoint(k);
    // A closed curve also ends at its start, so the walk back begins at index n: with four points
    // it asks for 4, 3, 2, 1. getPoint must therefore accept the count as an index. An open curve
    // begins at n - 1.
    return c.isClosed() ? *c.getPoint(n - k) : *c.getPoint(n - 1 - k);
}

} // namespace

bool runsAlong(const Polyline& a, bool fromStartA, const Polyline& b, bool fromStartB, double tol)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (!pointFromEnd(a, fromStartA, 0).equals(pointFromEnd(b, fromStartB, 0), tol))
        return false;
    // Compares over the length of the shorter curve. Take a = 0, 5, 9 and b = 9, 5 along x: from
    // a's exit and b's start both walks read 9, 5, so b only retraces a and the result is true. If
    // one curve has a single point, the meeting point alone decides.
    const int n = std::min(a.count(), b.count());
    for (int k = 1; k < n; ++k) {
        if (!pointFromEnd(a, fromStartA, k).equals(pointFromEnd(b, fromStartB, k), tol))
            return false;
    }
    return true;
}

void joinInto(Polyline& a, Polyline& b)
{
    if (a.isClosed())
        a.open();
    // The seam becomes one shared point: b's first point moves to the middle of the gap, then a's
    // last point goes. The midpoint must be set first, as it reads the point that is removed next.
    b.firstPoint()->setToMidpoint(*a.lastPoint());
    a.removeLastPoint();
    b.moveAllTo(a);
}

bool appendIfFollows(Polyline& a, Polyline& b, double tol)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Meeting ends are not enough: a curve that runs back along the other would make the result
    // double over itself, so it is left alone.
    if (pointsMeet(*a.endPoint(), *b.firstPoint(), tol) && !runsAlong(a, false, b, true, tol)) {
        joinInto(a, b);
        return true;
    }
    return false;
}

bool appendReversedIfMeets(Polyline& a, Polyline& b, double tol)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    // Two ends that meet are fixed by turning b, two starts by turning a; either way a's end then
    // faces b's start, as joinInto needs. If neither pair fits, both curves stay as they were.
    if (pointsMeet(*a.endPoint(), *b.endPoint(), tol) && !runsAlong(a, false, b, false, tol))
        b.reverse();
    else if (pointsMeet(*a.firstPoint(), *b.firstPoint(), tol) && !runsAlong(a, true, b, true, tol))
        a.reverse();
    else
        return false;
    joinInto(a, b);
    return true;
}

void joinCurvesPass(const ProcessProgressor& progress, CurveList& list, bool allowReverse, bool sameZ, bool distinctIds,
                    bool sameLayer, double tol, bool allowClosed)
{
    ProcessProgressor steps(progress, list.size());
    mergeEndPointsAll(list, tol);
    Polyline* r = nullptr;
    bool joined = false;
    for (int j = 0; j < list.size(); ++j) {
        Polyline* s = list[j];
        // r is the running curve that collects points. While it cannot be joined, the next curve
        // takes its place; when only s cannot be joined, r is kept, so it can still meet a curve
        // further on.
        const bool rJoinable = r && isJoinable(*r, allowClosed);
        if (!rJoinable || !isJoinable(*s, allowClosed)) {
            if (!rJoinable)
                r = s;
            steps.setStepOrThrow(j + 1);
            continue;
        }
        // Copied before the join, so the extent of the curve that gets emptied is still at hand
        // for extendBounds.
        const Box3D rBounds = r->bounds();
        const Box3D sBounds = s->bounds();
        bool allowed = true;
        if (distinctIds && r->curveId() == s->curveId())
            allowed = false;
        if (sameLayer && r->layerId() != s->layerId())
            allowed = false;
        // Both starts must agree in z and each curve must begin and end at one height. With tol
        // 0.1, starts at 0 and 0.05 pass, but a curve going from 0 to 0.3 is not joined.
        if (sameZ) {
            const double tolZ = tol;
            if (!withinTolerance(s->firstPoint()->z, r->firstPoint()->z, tolZ)
                || !withinTolerance(r->firstPoint()->z, r->lastPoint()->z, tolZ)
                || !withinTolerance(s->firstPoint()->z, s->lastPoint()->z, tolZ))
                allowed = false;
        }
        if (allowed) {
            // The order of the attempts decides which curve survives: first s is added to r, then
            // r to s, and a reversal is tried only when neither direction fits.
            if (appendIfFollows(*r, *s, tol)) {
                r->mergeEndPoints(false, tol);
            } else if (appendIfFollows(*s, *r, tol)) {
                s->mergeEndPoints(false, tol);
            } else if (allowReverse && appendReversedIfMeets(*r, *s, tol)) {
                r->mergeEndPoints(false, tol);
            }
        }
        if (s->isEmpty()) {
            joined = true;
            // The emptied curve's id was reset by the join, so this combines 0: the stored
            // curve selections were made with exactly these ids.
            if (distinctIds)
                r->combineId(s->curveId());
            r->extendBounds(sBounds);
        } else if (r->isEmpty()) {
            joined = true;
            if (distinctIds)
                s->combineId(r->curveId());
            s->extendBounds(rBounds);
            // s now holds the points of both, so it carries on as the running curve.
            r = s;
        } else {
            // Nothing was joined, so r is finished. It is not compared with later curves, which is
            // why orderJoinCandidates brings matching curves next to each other beforehand.
            r = s;
        }
        steps.setStepOrThrow(j + 1);
    }
    // Emptied curves stay in the list until here, so the indices and the progress steps of the
    // loop remain valid.
    if (joined)
        removeEmptyCurves(list, false);
    mergeEndPointsAll(list, tol);
}

int removeSmallTouchingCurves(CurveList& list, double size)
{
    for (Polyline* q : list) {
        if (q->isEmpty() || size < q->bounds().largestSize())
            continue;
        // Only the first point of q is tested. When two small curves touch just each other, the
        // first is cleared and the second then finds no neighbour, so one of them survives.
        if (findTouchingCurve(list, *q->firstPoint(), size, q) >= 0)
            q->clear();
    }
    return removeEmptyCurves(list, true);
}

bool startAtTouchingCurves(CurveList& list, double tol)
{
    mergeEndPointsAll(list, tol);
    bool changed = false;
    for (int i = 0; i < list.size(); ++i) {
        Polyline& r = *list[i];
        if (!r.isClosed())
            continue;
        int vertex = -1;
        for (int j = 0; j < list.size() && vertex < 0; ++j) {
            const Polyline& p = *list[j];
            // Open curves count wherever they stand, but closed ones only if they come earlier,
            // since their start has already been settled by this loop.
            if (j == i || p.isEmpty() || (p.isClosed() && j > i))
                continue;
            auto tryPoint = [&](const Point3D& q) {
                if (r.bounds().containsXY(q.toPoint2D(), tol))
                    vertex = r.findPointXY(q, tol);
            };
            tryPoint(*p.firstPoint());
            if (vertex < 0 && !p.isClosed())
                tryPoint(*p.endPoint());
        }
        // The result is true as soon as a vertex is found, even if it already was the start.
        if (vertex >= 0) {
            r.rotateStart(vertex);
            changed = true;
        }
    }
    return changed;
}

void setStartsByDirection(int direction, CurveList& list)
{
    for (Polyline* c : list) {
        if (c->count() < 2)
            continue;
        if (c->isClosed()) {
            int index = 0;
            c->extremePoint(direction, &index);
            c->rotateStart(index);
        } else if (c->isClosedOrNearlyClosed()) {
            // Closed only for a moment, so that the start can be moved along the ring, and opened
            // again below.
            c->mergeEndPoints(false, 1e-4);
            int index = 0;
            c->extremePoint(direction, &index);
            c->rotateStart(index);
            c->open();
        } else {
            // The last point strictly further in the direction: the extreme of the two ends.
            Polyline ends;
            ends.addPoint(*c->firstPoint());
            ends.addPoint(*c->lastPoint());
            int index = 0;
            ends.extremePoint(direction, &index);
            if (index == 1)
                c->reverse();
        }
    }
}

// --- Cutting ------------------------------------------------------------------------------------

namespace {

constexpr double kPlaneTol = 1e-4;

bool isAbove(double c, double value)
{
    // A point within 1e-4 of the plane is neither above nor below. It needs no crossing next to it
    // and can end a piece on either side.
    return c - value > kPlaneTol;
}

bool isBelow(double c, double value)
{
    return value - c > kPlaneTol;
}

} // namespace

bool insertCrossings(Polyline& curve, int axis, double value)
{
    const bool wasClosed = curve.isClosed();
    if (wasClosed)
        curve.open();
    bool inserted = false;
    for (int i = 0; i + 1 < curve.count(); ++i) {
        const Point3D p = *curve.getPoint(i);
        const Point3D q = *curve.getPoint(i + 1);
        const double c = p.coordinate(axis);
        const double d = q.coordinate(axis);
        if ((isAbove(c, value) && isBelow(d, value)) || (isBelow(c, value) && isAbove(d, value))) {
            // Interpolates from the lower to the higher point whichever way the curve runs, so a
            // segment and its reverse get the same crossing. For coordinates 4 to 1 and value 2,
            // the factor is (2 - 1) / (4 - 1), a third of the way up from 1.
            const Point3D& lower = c < d ? p : q;
            const Point3D& upper = c < d ? q : p;
            const double cl = lower.coordinate(axis);
            const double cu = upper.coordinate(axis);
            curve.insertPoint(i + 1, lower + (upper - lower) * ((value - cl) / (cu - cl)));
            inserted = true;
            ++i; // continue after the inserted point
        }
    }
    if (wasClosed)
        curve.mergeEndPoints(false, 1e-4);
    return inserted;
}

bool splitBelow(Polyline& curve, CurveList& out, int axis, double value)
{
    const bool wasClosed = curve.isClosed();
    if (wasClosed)
        curve.open();
    insertCrossings(curve, axis, value);
    const int first = out.size();
    const int last = curve.lastIndex();
    int i = 0;
    // Each round finds the next point below the plane and collects one piece. Coordinates 0, 5, 0
    // with value 2 become 0, 2, 5, 2, 0 after the crossings, which gives the pieces 0, 2 and 2, 0.
    while (i <= last) {
        int b = i;
        while (b <= last && !isBelow(curve.getPoint(b)->coordinate(axis), value))
            ++b;
        if (b > last)
            break;
        // The point before b lies on the plane, because a crossing was inserted between any point
        // above and one below. Starting there lets the piece reach the plane; a curve that begins
        // below has no such point.
        const int start = std::max(0, b - 1);
        int end = std::min(last, b + 1);
        int j = b + 1;
        while (j <= last && !isAbove(curve.getPoint(j)->coordinate(axis), value)) {
            end = j;
            ++j;
        }
        Polyline* piece = addNewCurve(out);
        for (int k = start; k <= end; ++k)
            piece->addPoint(*curve.getPoint(k));
        piece->copyMarks(curve);
        i = j;
    }
    const bool made = out.size() > first;
    // The first piece replaces the curve itself and only the further ones stay in out. If no point
    // lies below, the curve keeps its course and nothing is added.
    if (made) {
        curve.assign(*out[first]);
        out.erase(first);
    }
    if (wasClosed)
        curve.mergeEndPoints(false, 1e-4);
    return made;
}

bool trimAbove(CurveList& list, int axis, double value)
{
    bool changed = false;
    CurveList work;
    for (int i = 0; i < list.size();) {
        Polyline& p = *list[i];
        const double hi = p.bounds().maxCorner().coordinate(axis);
        const double lo = p.bounds().minCorner().coordinate(axis);
        // Written as a negation so that a NaN bound leaves the curve alone. A curve lying in the
        // plane is also kept here, before the next test could erase it.
        if (!(hi - value > kPlaneTol)) {
            ++i;
            continue;
        }
        changed = true;
        // Nothing lies clearly below the plane, so no piece would remain. The index stays, as the
        // next curve moves into this place.
        if (lo >= value - kPlaneTol) {
            list.erase(i);
            continue;
        }
        int next = i + 1;
        if (splitBelow(p, work, axis, value)) {
            // Takes the pieces from the front and inserts them one after another behind p, which
            // keeps their order along the curve and leaves work empty for the next curve.
            while (!work.empty())
                list.insert(next++, work.take(0));
        }
        // Skips the pieces just inserted; they are trimmed already.
        i = next;
    }
    removeEmptyCurves(list, true);
    return changed;
}

bool trimBelow(CurveList& list, int axis, double value)
{
    // Mirrors the axis so that trimAbove can do the work. To keep what is above 2, the coordinates
    // 0 and 5 become 0 and -5, everything above -2 goes, and the second negation restores the
    // sign.
    negateAxisAll(list, axis);
    const bool changed = trimAbove(list, axis, -value);
    negateAxisAll(list, axis);
    return changed;
}

bool trimAboveZ(CurveGroups& groups, double z)
{
    bool changed = false;
    for (auto& g : groups)
        changed = trimAbove(*g, 2, z) || changed;
    return changed;
}

bool trimBelowZ(CurveGroups& groups, double z)
{
    bool changed = false;
    for (auto& g : groups)
        changed = trimBelow(*g, 2, z) || changed;
    return changed;
}

bool clipListToRect(CurveList& list, const Rect2D& rect, bool xOnly)
{
    // Whole curves go first, so only those near the rectangle are cut. The test is repeated after
    // each trim because shorter curves have smaller bounds and may now miss the rectangle on the
    // other axis.
    bool changed = removeCurvesOutside(rect, list, xOnly);
    changed = trimBelow(list, 0, rect.minX) || changed;
    changed = removeCurvesOutside(rect, list, xOnly) || changed;
    changed = trimAbove(list, 0, rect.maxX) || changed;
    changed = removeCurvesOutside(rect, list, xOnly) || changed;
    if (xOnly)
        return changed;
    changed = trimBelow(list, 1, rect.minY) || changed;
    changed = removeCurvesOutside(rect, list, false) || changed;
    changed = trimAbove(list, 1, rect.maxY) || changed;
    changed = removeCurvesOutside(rect, list, false) || changed;
    return changed;
}

// --- Order and checks ---------------------------------------------------------------------------

bool swapNeighbours(CurveList& list)
{
    const int n = list.size();
    bool swapped = false;
    for (int j = 1; j < n; ++j) {
        const Polyline& a = *list[j - 1];
        const Polyline& b = *list[j];
        if (a.isEmpty() || b.isEmpty())
            continue;
        // gain is the new travel between curves minus the old, so a negative value is an
        // improvement. If the previous exit is at 0, a runs 10 to 11 and b runs 1 to 2, the swap
        // changes 10 + 10 into 1 + 8 and gain is -11.
        double gain = exitOf(b).distanceTo(entryOf(a)) - exitOf(a).distanceTo(entryOf(b));
        if (j > 1 && list[j - 2]->hasPoints()) {
            const Point3D pExit = exitOf(*list[j - 2]);
            gain += pExit.distanceTo(entryOf(b)) - pExit.distanceTo(entryOf(a));
        }
        if (j + 1 < n && list[j + 1]->hasPoints()) {
            const Point3D nEntry = entryOf(*list[j + 1]);
            gain += exitOf(a).distanceTo(nEntry) - exitOf(b).distanceTo(nEntry);
        }
        if (gain < 0.0) {
            // After the swap, a stands at j and is compared with the next curve, so one pass can
            // carry it back several places.
            list.swapCurves(j - 1, j);
            swapped = true;
        }
    }
    return swapped;
}

bool improveOrder(CurveList& list)
{
    const bool first = swapNeighbours(list);
    if (!first)
        return false;
    // At most five passes in all. A pass without a swap ends the loop, as another would find the
    // same order.
    for (int pass = 1; pass < 5; ++pass) {
        if (!swapNeighbours(list))
            break;
    }
    return true;
}

bool anySelfIntersecting(const CurveList& list)
{
    return std::any_of(list.begin(), list.end(), [](const Polyline* c) { return c->isSelfIntersecting(); });
}

bool anyCurvesCross(const CurveList& list)
{
    for (int i = 0; i < list.size(); ++i) {
        // Tests each pair once, so crossesCurve must give the same answer whichever curve is
        // asked.
        for (int j = i + 1; j < list.size(); ++j) {
            if (list[i]->crossesCurve(*list[j]))
                return true;
        }
    }
    return false;
}

} // namespace kelvora
