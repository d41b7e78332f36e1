#include "vector/curve_joining.h"

#include "foundation/core/progress_steps.h"
#include "foundation/math/point_grid.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>
#include <vector>

namespace kelvora {

namespace {

// The point that was first when the curve was marked; the first point when that one is gone.
const Point3D& startOf(const Polyline& c)
{
    return c.startMark() ? *c.startMark() : *c.firstPoint();
}

bool isMarkedJoinable(const Polyline& c)
{
    return c.mark() != 0 && c.hasPoints();
}

} // namespace

void removeDuplicatePointsAll(const ProcessProgressor& progress, CurveList& list, double tol)
{
    ProcessProgressor steps(progress, list.size());
    for (Polyline* c : list) {
        c->removeDuplicatePoints(tol);
        steps.advanceOrThrow();
    }
}

void removeCollinearPointsAll(const ProcessProgressor& progress, CurveList& list)
{
    ProcessProgressor steps(progress, list.size());
    for (Polyline* c : list) {
        c->removeCollinearPoints();
        steps.advanceOrThrow();
    }
}

namespace {

// The rules findJoinCandidate applies to one later curve d.
struct JoinQuery {
    const Polyline& c;
    const Point3D& s;
    const Point3D& e;
    bool cFlat;
    bool allowReverse;
    bool checkZ;
    bool distinctIds;
    bool sameLayer;
    double tol;

    JoinQuery(const Polyline& curve, bool reverse, bool z, bool ids, bool layer, double t)
        : c(curve), s(startOf(curve)), e(*curve.endPoint()), cFlat(!z || withinTolerance(s.z, curve.lastPoint()->z, t)),
          allowReverse(reverse), checkZ(z), distinctIds(ids), sameLayer(layer), tol(t)
    {
    }

    bool continuedBy(const Polyline& d) const
    {
        if (!isMarkedJoinable(d) || (sameLayer && d.layerId() != c.layerId()))
            return false;
        const Point3D& t = startOf(d);
        const bool dFlat = withinTolerance(t.z, d.lastPoint()->z, tol);
        // The x window rejects most curves before the point comparisons.
        if (e.x - tol <= t.x && t.x <= e.x + tol && pointsMeet(e, t, tol) && (!checkZ || (cFlat && dFlat))
            && !runsAlong(c, false, d, true, tol))
            return true;
        if (allowReverse && (!distinctIds || d.curveId() != c.curveId()) && (!checkZ || (cFlat && dFlat))) {
            if (!d.isClosed() && pointsMeet(e, *d.endPoint(), tol) && !runsAlong(c, false, d, false, tol))
                return true;
            if (!c.isClosed() && s.x - tol <= t.x && t.x <= s.x + tol && pointsMeet(s, t, tol)
                && !runsAlong(c, true, d, true, tol))
                return true;
        }
        return false;
    }
};

// Everything of a curve that JoinQuery::continuedBy reads, bit for bit: curves that agree in it
// answer every query alike. A block inserted thousands of times without spacing puts thousands
// of such copies on one end point, so the index asks one copy for all of them.
bool identical(const Point3D& a, const Point3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool sameForJoining(const Polyline& a, const Polyline& b)
{
    if (a.layerId() != b.layerId() || a.curveId() != b.curveId() || a.isClosed() != b.isClosed()
        || a.count() != b.count() || !identical(startOf(a), startOf(b)))
        return false;
    for (int k = 0; k < a.count(); ++k)
        if (!identical(*a.getPoint(k), *b.getPoint(k)))
            return false;
    return true;
}

std::uint64_t joiningHash(const Polyline& c)
{
    std::uint64_t h = combineHashValue(c.layerId(), c.curveId());
    const auto mix = [&h](double v) {
        std::uint64_t bits = 0;
        v = v == 0.0 ? 0.0 : v; // -0 and 0 compare equal
        std::memcpy(&bits, &v, sizeof bits);
        h = combineHashValue(h, bits);
    };
    h = combineHashValue(h, static_cast<std::uint64_t>(c.count()) * 2 + (c.isClosed() ? 1 : 0));
    for (const Point3D* p : {&startOf(c), static_cast<const Point3D*>(c.endPoint())}) {
        mix(p->x);
        mix(p->y);
        mix(p->z);
    }
    return h;
}

// The marked joinable curves by the cells of their start and end points, and where each curve
// stands in the list as the ordering swaps them: a curve can only continue another when one of
// its ends lies within the tolerance of one of the other's, so each curve asks about the few
// curves near its ends instead of all later ones, and still gets the first in list order.
// Curves that are the same for joining form one class, asked once per query at the first
// position after the query's, so copies lying on one another cost a query one question.
class JoinEndIndex {
public:
    JoinEndIndex(const CurveList& list, double tol) : m_position(static_cast<std::size_t>(list.size()))
    {
        // pointsMeet compares within 1e-6 when tol is 0; twice the reach covers rounding.
        m_reach = 2.0 * std::max(tol, 1e-6);
        m_curves.reserve(static_cast<std::size_t>(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            m_curves.push_back(list[i]);
            m_position[static_cast<std::size_t>(i)] = i;
        }
        m_atPosition = m_position;
        buildClasses();
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        int ends = 0;
        // the first pass also finds the ends without a cell
        forEachClassEnd([&](int, const Point3D& p) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            ++ends;
        });
        m_grid = PointGrid(minX, minY, maxX, maxY, ends, 1.0);
        m_cells.resize(static_cast<std::size_t>(m_grid.cellCount()));
        m_loose.clear();
        forEachClassEnd([&](int k, const Point3D& p) {
            std::vector<int>& cell = m_cells[static_cast<std::size_t>(m_grid.cell(p.x, p.y))];
            if (cell.empty() || cell.back() != k)
                cell.push_back(k);
        });
    }

    // The first position after index whose curve continues the query's curve, -1.
    int first(const JoinQuery& q, int index)
    {
        m_found.clear();
        for (const int k : m_loose)
            offer(k, index);
        gather(q.e, index);
        if (q.allowReverse && !q.c.isClosed())
            gather(q.s, index);
        std::sort(m_found.begin(), m_found.end());
        m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
        for (const int p : m_found)
            if (q.continuedBy(*m_curves[static_cast<std::size_t>(m_atPosition[static_cast<std::size_t>(p)])]))
                return p;
        return -1;
    }

    void swapPositions(int a, int b)
    {
        const int curveA = m_atPosition[static_cast<std::size_t>(a)];
        const int curveB = m_atPosition[static_cast<std::size_t>(b)];
        std::swap(m_atPosition[static_cast<std::size_t>(a)], m_atPosition[static_cast<std::size_t>(b)]);
        m_position[static_cast<std::size_t>(curveA)] = b;
        m_position[static_cast<std::size_t>(curveB)] = a;
        const int classA = m_classOf[static_cast<std::size_t>(curveA)];
        const int classB = m_classOf[static_cast<std::size_t>(curveB)];
        if (classA == classB)
            return;
        moveMember(classA, a, b);
        moveMember(classB, b, a);
    }

private:
    // A class of curves that are the same for joining; the positions of a class of more than
    // one curve are kept in order.
    struct CurveClass {
        int representative = -1;
        std::set<int> positions;
    };

    void buildClasses()
    {
        m_classOf.assign(m_curves.size(), -1);
        std::unordered_map<std::uint64_t, std::vector<int>> byHash;
        for (int i = 0; i < static_cast<int>(m_curves.size()); ++i) {
            const Polyline& d = *m_curves[static_cast<std::size_t>(i)];
            if (!isMarkedJoinable(d))
                continue;
            std::vector<int>& same = byHash[joiningHash(d)];
            int k = -1;
            for (const int candidate : same)
                if (sameForJoining(*m_curves[static_cast<std::size_t>(
                                       m_classes[static_cast<std::size_t>(candidate)].representative)],
                                   d))
                    k = candidate;
            if (k < 0) {
                k = static_cast<int>(m_classes.size());
                m_classes.push_back({i, {}});
                same.push_back(k);
            } else {
                CurveClass& c = m_classes[static_cast<std::size_t>(k)];
                if (c.positions.empty())
                    c.positions.insert(c.representative);
                c.positions.insert(i);
            }
            m_classOf[static_cast<std::size_t>(i)] = k;
        }
    }

    void moveMember(int k, int from, int to)
    {
        if (k < 0)
            return;
        std::set<int>& positions = m_classes[static_cast<std::size_t>(k)].positions;
        if (positions.empty())
            return;
        positions.erase(from);
        positions.insert(to);
    }

    // The class's first position after index, if it has one.
    void offer(int k, int index)
    {
        const CurveClass& c = m_classes[static_cast<std::size_t>(k)];
        int p = -1;
        if (c.positions.empty()) {
            p = m_position[static_cast<std::size_t>(c.representative)];
        } else if (const auto it = c.positions.upper_bound(index); it != c.positions.end()) {
            p = *it;
        }
        if (p > index)
            m_found.push_back(p);
    }

    // The ends a later curve can meet with, one class at a time: its start mark and its end; an
    // end off the plane (infinite or NaN) has no cell and is asked about every time.
    template <typename F>
    void forEachClassEnd(F&& f)
    {
        for (int k = 0; k < static_cast<int>(m_classes.size()); ++k) {
            const Polyline& d =
                *m_curves[static_cast<std::size_t>(m_classes[static_cast<std::size_t>(k)].representative)];
            for (const Point3D* p : {&startOf(d), static_cast<const Point3D*>(d.endPoint())}) {
                if (std::isfinite(p->x) && std::isfinite(p->y))
                    f(k, *p);
                else if (m_loose.empty() || m_loose.back() != k)
                    m_loose.push_back(k);
            }
        }
    }

    void gather(const Point3D& p, int index)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        const int x0 = m_grid.column(p.x - m_reach), x1 = m_grid.column(p.x + m_reach);
        const int y0 = m_grid.row(p.y - m_reach), y1 = m_grid.row(p.y + m_reach);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (const int k : m_cells[static_cast<std::size_t>(y * m_grid.columns() + x)])
                    offer(k, index);
    }

    double m_reach = 0.0;
    PointGrid m_grid;
    std::vector<CurveClass> m_classes;
    std::vector<int> m_classOf;            // by first position; -1 for a curve that cannot join
    std::vector<std::vector<int>> m_cells; // classes by the cells of their ends
    std::vector<const Polyline*> m_curves; // by first position
    std::vector<int> m_position;           // where each curve is now
    std::vector<int> m_atPosition;         // which curve is at each position
    std::vector<int> m_loose;              // classes with an end off the plane
    std::vector<int> m_found;
};

} // namespace

int findJoinCandidate(const CurveList& list, int index, bool allowReverse, bool checkZ, bool distinctIds,
                      bool sameLayer, double tol)
{
    const Polyline& c = *list[index];
    if (c.isEmpty())
        return -1;
    const JoinQuery query(c, allowReverse, checkZ, distinctIds, sameLayer, tol);
    for (int k = index + 1; k < list.size(); ++k)
        if (query.continuedBy(*list[k]))
            return k;
    return -1;
}

void orderJoinCandidates(const ProcessProgressor& progress, CurveList& list, bool allowReverse, bool checkZ,
                         bool distinctIds, bool sameLayer, double tol, bool allowClosed)
{
    const int n = list.size();
    if (n < 2)
        return;
    for (Polyline* c : list) {
        c->markStart();
        c->setMark(isJoinable(*c, allowClosed) ? 1 : 0);
    }
    JoinEndIndex ends(list, tol);
    ProcessProgressor steps(progress, n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        if (const Polyline& c = *list[i]; isMarkedJoinable(c)) {
            const int j = ends.first(JoinQuery(c, allowReverse, checkZ, distinctIds, sameLayer, tol), i);
            if (j > i + 1) {
                list.swapCurves(j, i + 1);
                ends.swapPositions(j, i + 1);
            }
        }
        steps.advanceOrThrow();
    }
}

bool orderAndJoinPass(ProcessProgressor& progress, CurveList& list, double& budget, const CurveJoinRules& rules)
{
    const int n = list.size();
    // Each round removes at least one curve or ends the loop.
    for (;;) {
        const int before = list.size();
        const int l = static_cast<int>(budget * 0.25);
        const int m = static_cast<int>(l * 0.95);
        progress.beginStep(m);
        orderJoinCandidates(progress, list, rules.allowReverse, rules.checkZ, rules.distinctIds, rules.sameLayer,
                            rules.tol, rules.allowClosed);
        progress.beginStep(l - m);
        joinCurvesPass(progress, list, rules.allowReverse, rules.checkZ, rules.distinctIds, rules.sameLayer, rules.tol,
                       rules.allowClosed);
        budget -= l;
        if (list.size() == before)
            break;
    }
    removeDanglingEndsAll(list, rules.tol);
    return list.size() != n;
}

void joinUntilStable(ProcessProgressor& progress, CurveList& list, double& budget, const CurveJoinRules& rules)
{
    bool changed = false;
    CurveJoinRules iteration = rules;
    for (bool first = true;; first = false) {
        const bool r = orderAndJoinPass(progress, list, budget, iteration);
        bool c = false;
        if (r || !changed) {
            reverseOrder(list);
            c = orderAndJoinPass(progress, list, budget, iteration);
            reverseOrder(list);
            changed = c;
        }
        // Later iterations may join ends whose z differ.
        iteration.checkZ = false;
        if (!(c || (first && rules.checkZ)))
            break;
    }
}

void cleanupCurveList(IProgress* progress, double from, double to, CurveList& list,
                      const CurveCleanupSettings& settings)
{
    const bool checkZ = settings.checkZ;
    const bool distinctIds = settings.distinctIds;
    const bool sameLayer = settings.sameLayer;
    const double tol = settings.tol;
    ProcessProgressor root(progress, from, to, 100);
    root.beginStep(2);
    removeDuplicatePointsAll(root, list, 1e-4);
    root.beginStep(5);
    joinCurvesPass(root, list, false, checkZ, distinctIds, sameLayer, tol, false);
    root.beginStep(5);
    reverseOrder(list);
    joinCurvesPass(root, list, false, checkZ, distinctIds, sameLayer, tol, false);
    reverseOrder(list);
    double budget = 86.0;
    if (!settings.preserveCurveDirection) {
        root.beginStep(5);
        joinCurvesPass(root, list, true, checkZ, distinctIds, sameLayer, tol, false);
        budget = 81.0;
    }
    removeDanglingEndsAll(list, tol);
    CurveJoinRules rules{.allowReverse = false,
                         .checkZ = checkZ,
                         .distinctIds = distinctIds,
                         .sameLayer = sameLayer,
                         .tol = tol,
                         .allowClosed = settings.allowClosed};
    joinUntilStable(root, list, budget, rules);
    if (!settings.preserveCurveDirection) {
        rules.allowReverse = true;
        joinUntilStable(root, list, budget, rules);
    }
    resetMarksAll(list);
    clearStartMarksAll(list);
    root.beginStep(2);
    ProcessProgressor tail(root, 2);
    tail.beginStep(1);
    if (distinctIds)
        removeDuplicateCurves(tail, list);
    tail.beginStep(1);
    if (settings.removeCollinear)
        removeCollinearPointsAll(tail, list);
    list.shrinkToFit();
}

void VectorData::cleanupCurves(IProgress* progress, double from, double to, double tol, bool preserveCurveDirection)
{
    cleanupCurveList(progress, from, to, m_curves,
                     {.preserveCurveDirection = preserveCurveDirection,
                      .checkZ = m_bounds.sizeZ() > 0.0,
                      .distinctIds = true,
                      .sameLayer = m_layers.size() > 1,
                      .allowClosed = false,
                      .removeCollinear = true,
                      .tol = tol});
}

} // namespace kelvora
