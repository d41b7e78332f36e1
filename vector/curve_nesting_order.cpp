// Machining order of nested curves. Terms, with c = deepestFirst: the near end of a curve is
// its first point (c false) or its end point (c true), the far end the other; the corner angle
// at a vertex is the angle between the directions to its neighbours in degrees (180 on a
// straight run), and a vertex of at most 135 degrees is a corner.

#include "vector/curve_nesting.h"

#include "foundation/math/angles.h"
#include "vector/curve_region.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora {

namespace {

constexpr double kCornerDegrees = 135.0;
// A start next to the parent's straightest vertex is taken when it is no more than 1 / 0.67
// times as far as the closest vertex pair.
constexpr double kStraightPreference = 0.67;

struct Choice {
    int index = 0;
    int vertex = 0;
    bool reversal = false;
};

Point3D* nearEnd(const Polyline& curve, bool c)
{
    return curve.startOrEndPoint(!c);
}

Point3D* farEnd(const Polyline& curve, bool c)
{
    return curve.startOrEndPoint(c);
}

double cornerDegrees(const Polyline& curve, int i)
{
    return curve.absTurnAngle(i) * RAD_TO_DEG;
}

double distanceToNearestVertex(const Polyline& curve, const Point3D& p, int* vertex = nullptr)
{
    const int i = curve.nearestPointIndex(p.x, p.y);
    if (vertex)
        *vertex = i;
    return i < 0 ? DBL_MAX : p.distanceXY(*curve.getPoint(i));
}

bool further(const Point3D& p, const Point3D& q, int k)
{
    switch (k) {
    case 0: return p.x < q.x || (p.x == q.x && p.y < q.y);
    case 1: return p.x > q.x || (p.x == q.x && p.y > q.y);
    case 2: return p.y < q.y || (p.y == q.y && p.x < q.x);
    default: return p.y > q.y || (p.y == q.y && p.x > q.x);
    }
}

double distanceToBounds(const Point3D& p, const Box3D& b)
{
    const double dx = p.x < b.minX ? b.minX - p.x : (p.x > b.maxX ? p.x - b.maxX : 0.0);
    const double dy = p.y < b.minY ? b.minY - p.y : (p.y > b.maxY ? p.y - b.maxY : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

// The sibling furthest in direction k, measured at its start point.
Choice extremeChild(int k, bool c, const std::vector<CurveRegion*>& list, bool allowReverse, Point3D** start)
{
    const double big = DBL_MAX;
    Point3D q = (k == 0 || k == 2) ? Point3D(big, big, 0.0) : Point3D(-big, -big, 0.0);
    Choice result;
    *start = nullptr;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Polyline& curve = *list[i]->curve();
        const bool leaf = list[i]->children().empty();
        int vertex = 0;
        bool reversal = false;
        Point3D* s = curve.startPointFor(k, c, leaf, &vertex, allowReverse && leaf, &reversal);
        if (s && further(*s, q, k)) {
            q = *s;
            result = {static_cast<int>(i), vertex, reversal};
            *start = s;
        }
    }
    return result;
}

struct FirstPick {
    double best = DBL_MAX;
    Choice chosen;
    Point3D* start = nullptr;
};

void pickFirstChild(int k, const CurveRegion* parent, const std::vector<CurveRegion*>& list, bool c, bool allowReverse,
                    bool adjust, FirstPick& pick)
{
    Point3D* s = nullptr;
    const Choice choice = extremeChild(k, c, list, allowReverse, &s);
    double x = DBL_MAX;
    if (parent) {
        if (!s)
            return;
        x = distanceToNearestVertex(*parent->curve(), *s);
        if (adjust)
            x = x > 1.0 ? x - 1.0 : std::min(x, 0.1);
        if (x >= pick.best)
            return;
    }
    pick.best = x;
    pick.chosen = choice;
    pick.start = s;
}

// The sibling from index from on whose subtree begins nearest to where X's subtree ends.
Choice pickNextChild(bool c, bool noParent, CurveRegion* x, const std::vector<CurveRegion*>& list, int from,
                     bool allowReverse)
{
    // With deepestFirst inside a parent the siblings are emitted in reverse order later, so the
    // chain is built against the machining order.
    const bool backwards = c && !noParent;
    const Point3D* q = backwards ? x->lastLeafStart(c) : x->firstLeafEnd(c);
    Choice result{from, 0, false};
    if (!q)
        return result;
    double best = DBL_MAX;
    for (int i = from; i < static_cast<int>(list.size()); ++i) {
        CurveRegion* y = list[static_cast<std::size_t>(i)];
        if (!(distanceToBounds(*q, y->curve()->bounds()) < best))
            continue;
        CurveRegion* z = backwards ? y->firstLeaf(c) : y->lastLeaf(c);
        int vertex = 0;
        bool reversal = false;
        const double d = z->curve()->distanceToStart(*q, y->children().empty(), &vertex, allowReverse && z == y,
                                                     &reversal, backwards, nullptr);
        if (d < best) {
            best = d;
            result = {i, vertex, reversal};
        }
    }
    return result;
}

void placeChild(std::vector<CurveRegion*>& list, int from, int to, int vertex, bool reversal)
{
    if (from > to)
        std::swap(list[static_cast<std::size_t>(from)], list[static_cast<std::size_t>(to)]);
    list[static_cast<std::size_t>(to)]->curve()->reverseOrRotate(reversal, vertex);
}

void startNearOnlyChild(CurveRegion& region, bool c)
{
    const Point3D* p = nearEnd(*region.children().front()->curve(), c);
    if (p)
        region.curve()->setStartNear(*p);
}

// A closed region whose only neighbour is its parent: it starts next to the parent, or next to
// the parent's straightest vertex when the closest vertex of the parent is a corner.
void orderLoneClosedChild(const CurveRegion& parent, Polyline& curve)
{
    const Polyline& outer = *parent.curve();
    int qi = -1;
    int pi = -1;
    const double h = curve.closestPointPair(outer, &qi, &pi);
    if (qi < 0)
        return;
    const int t = parent.kind() != CurveRegion::Outer ? outer.straightestVertex() : -1;
    if (t >= 0 && cornerDegrees(outer, pi) <= kCornerDegrees) {
        int k = -1;
        const double e = distanceToNearestVertex(curve, *outer.getPoint(t), &k);
        if (k >= 0 && kStraightPreference * e <= h) {
            curve.rotateStart(k);
            return;
        }
    }
    if (qi != 0)
        curve.rotateStart(qi);
}

// An open region whose only neighbour is its parent runs from the end nearer to the parent.
void orderLoneOpenChild(const CurveRegion& parent, Polyline& curve, bool c)
{
    const Polyline& outer = *parent.curve();
    const int t = parent.kind() != CurveRegion::Outer ? outer.straightestVertex() : -1;
    const Point3D* corner = t >= 0 ? outer.getPoint(t) : nullptr;
    const auto endDistance = [&](const Point3D& e) {
        int v = -1;
        double d = distanceToNearestVertex(outer, e, &v);
        if (corner && v >= 0 && cornerDegrees(outer, v) <= kCornerDegrees)
            d = std::min(d, kStraightPreference * e.distanceXY(*corner));
        return d;
    };
    if (endDistance(*nearEnd(curve, c)) > endDistance(*farEnd(curve, c)))
        curve.reverse();
}

} // namespace

void CurveNesting::orderSiblings(CurveRegion* parent, std::vector<CurveRegion*>& list, bool c, bool allowReverse)
{
    const int n = static_cast<int>(list.size());
    if (n == 0)
        return;
    for (CurveRegion* x : list)
        if (!x->children().empty())
            orderSiblings(x, x->childrenForOrdering(), c, allowReverse);

    if (n == 1 && list[0]->children().size() < 2) {
        CurveRegion& q = *list[0];
        if (q.children().size() == 1) {
            startNearOnlyChild(q, c);
            return;
        }
        if (!parent)
            return;
        Polyline& curve = *q.curve();
        if (curve.isClosed())
            orderLoneClosedChild(*parent, curve);
        else if (allowReverse && curve.hasPoints())
            orderLoneOpenChild(*parent, curve, c);
        return;
    }

    for (CurveRegion* x : list)
        if (x->children().size() == 1)
            startNearOnlyChild(*x, c);

    FirstPick pick;
    pickFirstChild(0, parent, list, c, allowReverse, !c, pick);
    if (parent) {
        if (pick.best > 0)
            pickFirstChild(1, parent, list, c, allowReverse, c, pick);
        if (pick.best > 0)
            pickFirstChild(2, parent, list, c, allowReverse, false, pick);
        if (pick.best > 0)
            pickFirstChild(3, parent, list, c, allowReverse, false, pick);
        if (pick.start) {
            int index = 0;
            parent->curve()->chooseStart(*pick.start, &index, false, nullptr, false);
            parent->curve()->reverseOrRotate(false, index);
        }
    }
    placeChild(list, pick.chosen.index, 0, pick.chosen.vertex, pick.chosen.reversal);
    for (int f = 0; f + 1 < n; ++f) {
        const Choice next =
            pickNextChild(c, parent == nullptr, list[static_cast<std::size_t>(f)], list, f + 1, allowReverse);
        placeChild(list, next.index, f + 1, next.vertex, next.reversal);
    }

    if (!parent && n > 1 && list[0]->children().empty()) {
        const Point3D* s = list[1]->lastLeafStart(c);
        if (s) {
            int index = 0;
            bool reverse = false;
            list[0]->curve()->chooseStart(*s, &index, allowReverse, &reverse, true);
            list[0]->curve()->reverseOrRotate(reverse, index);
        }
    }
}

void CurveNesting::orderForMachining(bool deepestFirst, bool allowReverse, bool setOrientation, bool outerCcw,
                                     bool islandCcw)
{
    if (!m_source || m_source->size() < 2 || m_top.empty())
        return;
    orderSiblings(nullptr, m_top, deepestFirst, allowReverse);
    applyOrderToSource(deepestFirst, setOrientation, outerCcw, islandCcw);
}

void CurveNesting::applyOrderToSource(bool deepestFirst, bool setOrientation, bool outerCcw, bool islandCcw)
{
    std::vector<Polyline*> order;
    for (CurveRegion* r : m_top)
        r->collectCurvesOrdered(order, deepestFirst, setOrientation, outerCcw, islandCcw, false, 0);
    std::vector<Polyline*>& source = m_source->order();
    for (std::size_t i = 0; i < order.size() && i < source.size(); ++i) {
        const auto it = std::find(source.begin() + static_cast<std::ptrdiff_t>(i), source.end(), order[i]);
        if (it != source.end() && it != source.begin() + static_cast<std::ptrdiff_t>(i))
            std::iter_swap(source.begin() + static_cast<std::ptrdiff_t>(i), it);
    }
}

} // namespace kelvora
