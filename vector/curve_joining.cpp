#include "vector/curve_joining.h"

#include "foundation/core/progress_steps.h"
#include "foundation/math/point_grid.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <algorithm>
#include <cmath>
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

// The marked joinable curves by the cells of their start and end points, and where each curve
// stands in the list as the ordering swaps them: a curve can only continue another when one of
// its ends lies within the tolerance of one of the other's, so each curve asks about the few
// curves near its ends instead of all later ones, and still gets the first in list order.
class JoinEndIndex {
public:
    JoinEndIndex(const CurveList& list, double tol) : m_position(static_cast<std::size_t>(list.size()))
    {
        // pointsMeet compares within 1e-6 when tol is 0; twice the reach covers rounding.
        m_reach = 2.0 * std::max(tol, 1e-6);
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        int ends = 0;
        // the first pass also finds the ends without a cell
        forEachEnd(list, [&](int, const Point3D& p) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
            ++ends;
        });
        m_grid = PointGrid(minX, minY, maxX, maxY, ends, 1.0);
        m_cells.resize(static_cast<std::size_t>(m_grid.cellCount()));
        m_curves.reserve(static_cast<std::size_t>(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            m_curves.push_back(list[i]);
            m_position[static_cast<std::size_t>(i)] = i;
        }
        m_atPosition = m_position;
        m_loose.clear();
        forEachEnd(list, [&](int i, const Point3D& p) {
            std::vector<int>& cell = m_cells[static_cast<std::size_t>(m_grid.cell(p.x, p.y))];
            if (cell.empty() || cell.back() != i)
                cell.push_back(i);
        });
    }

    // The first position after index whose curve continues the query's curve, -1.
    int first(const JoinQuery& q, int index)
    {
        m_found.clear();
        for (const int curve : m_loose)
            if (const int k = m_position[static_cast<std::size_t>(curve)]; k > index)
                m_found.push_back(k);
        gather(q.e, index);
        if (q.allowReverse && !q.c.isClosed())
            gather(q.s, index);
        std::sort(m_found.begin(), m_found.end());
        m_found.erase(std::unique(m_found.begin(), m_found.end()), m_found.end());
        for (const int k : m_found)
            if (q.continuedBy(*m_curves[static_cast<std::size_t>(m_atPosition[static_cast<std::size_t>(k)])]))
                return k;
        return -1;
    }

    void swapPositions(int a, int b)
    {
        std::swap(m_atPosition[static_cast<std::size_t>(a)], m_atPosition[static_cast<std::size_t>(b)]);
        m_position[static_cast<std::size_t>(m_atPosition[static_cast<std::size_t>(a)])] = a;
        m_position[static_cast<std::size_t>(m_atPosition[static_cast<std::size_t>(b)])] = b;
    }

private:
    // The ends a later curve can meet with: its start mark and its end; an end off the plane
    // (infinite or NaN) has no cell and is asked about every time.
    template <typename F>
    void forEachEnd(const CurveList& list, F&& f)
    {
        for (int i = 0; i < list.size(); ++i) {
            const Polyline& d = *list[i];
            if (!isMarkedJoinable(d))
                continue;
            for (const Point3D* p : {&startOf(d), static_cast<const Point3D*>(d.endPoint())}) {
                if (std::isfinite(p->x) && std::isfinite(p->y))
                    f(i, *p);
                else if (m_loose.empty() || m_loose.back() != i)
                    m_loose.push_back(i);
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
                for (const int curve : m_cells[static_cast<std::size_t>(y * m_grid.columns() + x)])
                    if (const int k = m_position[static_cast<std::size_t>(curve)]; k > index)
                        m_found.push_back(k);
    }

    double m_reach = 0.0;
    PointGrid m_grid;
    std::vector<std::vector<int>> m_cells; // curves by their first list position
    std::vector<const Polyline*> m_curves; // by first position
    std::vector<int> m_position;           // where each curve is now
    std::vector<int> m_atPosition;         // which curve is at each position
    std::vector<int> m_loose;              // curves with an end off the plane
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
