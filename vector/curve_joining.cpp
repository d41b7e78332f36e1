#include "vector/curve_joining.h"

#include "foundation/core/progress_steps.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"

#include <cmath>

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

int findJoinCandidate(const CurveList& list, int index, bool allowReverse, bool checkZ, bool distinctIds,
                      bool sameLayer, double tol)
{
    const Polyline& c = *list[index];
    if (c.isEmpty())
        return -1;
    const Point3D& s = startOf(c);
    const Point3D& e = *c.endPoint();
    const bool cFlat = !checkZ || withinTolerance(s.z, c.lastPoint()->z, tol);
    for (int k = index + 1; k < list.size(); ++k) {
        const Polyline& d = *list[k];
        if (!isMarkedJoinable(d) || (sameLayer && d.layerId() != c.layerId()))
            continue;
        const Point3D& t = startOf(d);
        const bool dFlat = withinTolerance(t.z, d.lastPoint()->z, tol);
        // The x window rejects most curves before the point comparisons.
        if (e.x - tol <= t.x && t.x <= e.x + tol && pointsMeet(e, t, tol) && (!checkZ || (cFlat && dFlat))
            && !runsAlong(c, false, d, true, tol))
            return k;
        if (allowReverse && (!distinctIds || d.curveId() != c.curveId()) && (!checkZ || (cFlat && dFlat))) {
            if (!d.isClosed() && pointsMeet(e, *d.endPoint(), tol) && !runsAlong(c, false, d, false, tol))
                return k;
            if (!c.isClosed() && s.x - tol <= t.x && t.x <= s.x + tol && pointsMeet(s, t, tol)
                && !runsAlong(c, true, d, true, tol))
                return k;
        }
    }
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
    ProcessProgressor steps(progress, n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        if (isMarkedJoinable(*list[i])) {
            const int j = findJoinCandidate(list, i, allowReverse, checkZ, distinctIds, sameLayer, tol);
            if (j > i + 1)
                list.swapCurves(j, i + 1);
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
