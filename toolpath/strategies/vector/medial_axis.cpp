/*
 * Builds V-carving centre lines by feeding the curves' sides to Boost's Voronoi construction and
 * keeping the edges that nesting levels and corner angles place inside the material. The order of
 * the sites ties diagram cells back to their curves. The exterior flood must run before the
 * selection, which reads its colours, and the selection ensures the finite ends that the sampling
 * dereferences. Each kept edge first becomes a small depth curve of its own; joining, round trips
 * and ordering then combine these into tours. medialAxisCurves runs the whole chain, while
 * selectedEdgeCurves stops at the depth curves.
 */
#include "toolpath/strategies/vector/medial_axis.h"

#include "foundation/math/point2d.h"
#include "toolpath/core/progress_steps.h"
#include "toolpath/strategies/vector/parabola_sampler.h"
#include "vector/curve_joining.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"

#include <boost/polygon/point_data.hpp>
#include <boost/polygon/segment_data.hpp>
#include <boost/polygon/voronoi.hpp>

#include <cmath>
#include <cstdint>
#include <stack>
#include <vector>

namespace kelvora::toolpath {

namespace {

namespace bp = boost::polygon;
using Diagram = bp::voronoi_diagram<double>;
using Edge = Diagram::edge_type;
using Segment = bp::segment_data<std::int32_t>;
using IntPoint = bp::point_data<std::int32_t>;

// Boost creates edges with colour 0, so a new diagram needs no preparation before the flood sets
// this one.
constexpr Edge::color_type kExterior = 1;
constexpr double kCornerLimit = 0.75 * 3.14159265358979323846; // 135 degrees

// One site segment: the curve it comes from and the indices of its two points there.
struct Site {
    const Polyline* curve = nullptr;
    int a = 0;
    int b = 0;
    Point2D p;
    Point2D q;
};

// The two vectors run in parallel: segment k goes into the diagram and site k remembers where it
// came from. An entry added to only one of them would shift the later lookups in siteOf.
struct Sites {
    std::vector<Site> sites;
    std::vector<Segment> segments;
};

// The cast cuts toward zero, so 1.234567 becomes 123456, read back as 1.23456. Beyond the 32-bit
// range the cast is undefined, which is why checkRange comes first.
std::int32_t toDiagram(double v)
{
    return static_cast<std::int32_t>(v * kMedialAxisScale);
}

void checkRange(const Polyline& curve)
{
    for (int i = 0; i < curve.count(); ++i) {
        const Point3D& p = *curve.getPoint(i);
        // Written as a negated test so that a NaN coordinate, for which the comparisons are false,
        // throws as well.
        if (!(std::abs(p.x) <= kMedialAxisLimit && std::abs(p.y) <= kMedialAxisLimit))
            throw MedialAxisRangeError(
                "V-carving needs curves within 21474 mm of the origin in X and Y; move or scale the vector data.");
    }
}

// Consecutive stored points make the segments; a closed curve also gets its closing side
// unless its last point already repeats the first. Segments that vanish at the diagram's
// resolution are left out (the diagram does not take them).
Sites buildSites(const CurveList& curves)
{
    Sites s;
    // The ranges of all curves are tested before the first is converted, so a bad point in the
    // last curve ends the work before any site exists.
    for (const Polyline* c : curves)
        checkRange(*c);
    for (const Polyline* c : curves) {
        const int n = c->count();
        if (n < 2)
            continue;
        // A closing side that repeats the first point vanishes below as a zero-length segment.
        const int segmentCount = c->isClosed() ? n : n - 1;
        for (int i = 0; i < segmentCount; ++i) {
            const int j = (i + 1) % n;
            const Point3D& p = *c->getPoint(i);
            const Point3D& q = *c->getPoint(j);
            const IntPoint a(toDiagram(p.x), toDiagram(p.y));
            const IntPoint b(toDiagram(q.x), toDiagram(q.y));
            if (a == b)
                continue;
            s.segments.emplace_back(a, b);
            // The site keeps the coordinates as the diagram sees them, so later distances agree
            // with the Voronoi vertices; the indices still lead to the stored points.
            s.sites.push_back({c, i, j, Point2D(a.x() / kMedialAxisScale, a.y() / kMedialAxisScale),
                               Point2D(b.x() / kMedialAxisScale, b.y() / kMedialAxisScale)});
        }
    }
    return s;
}

// source_index counts the input segments and so indexes sites directly. The cell of a segment's
// end point carries the index of that segment too.
const Site& siteOf(const Sites& s, const Edge& e)
{
    return s.sites[e.cell()->source_index()];
}

Point2D toReal(const Diagram::vertex_type& v)
{
    return {v.x() / kMedialAxisScale, v.y() / kMedialAxisScale};
}

// Floods the exterior from every edge that reaches infinity, across primary edges.
void markExteriorEdges(Diagram& diagram)
{
    std::stack<const Edge*> todo;
    for (const Edge& edge : diagram.edges()) {
        // Edges with two finite ends are no seeds; the flood reaches them through shared vertices.
        if (edge.vertex0() && edge.twin()->vertex0())
            continue;
        todo.push(&edge);
        while (!todo.empty()) {
            const Edge* e = todo.top();
            todo.pop();
            // Without this test the flood would not end, because each vertex pushes its whole fan,
            // including the edge it was reached by.
            if (e->color() == kExterior)
                continue;
            e->color(kExterior);
            e->twin()->color(kExterior);
            // A secondary edge separates a segment from its own end point and so touches the curve
            // there. It is coloured but not crossed, which keeps the flood from entering a region
            // through its boundary.
            if (!e->is_primary())
                continue;
            // Edges pushed from a fan start at its vertex, so vertex1 is their far end and the
            // flood moves outward. vertex0 serves for a seed whose vertex1 lies at infinity.
            const Diagram::vertex_type* v = e->vertex1() ? e->vertex1() : e->vertex0();
            if (!v)
                continue;
            const Edge* first = v->incident_edge();
            const Edge* around = first;
            do {
                todo.push(around);
                around = around->rot_next();
            } while (around != first);
        }
    }
}

bool endsNear(const Edge& e, const Point2D& p, double tol)
{
    return toReal(*e.vertex0()).distanceTo(p.x, p.y) <= tol || toReal(*e.vertex1()).distanceTo(p.x, p.y) <= tol;
}

// A linear edge into a corner of 135 degrees or more is the trace of a nearly straight run,
// not a centre line.
bool runsIntoFlatCorner(const Sites& s, const Edge& e)
{
    // The indices of both sites are looked up in s1.curve, so the sites must belong to one curve;
    // isMedial calls this only in that case.
    const Site& s1 = siteOf(s, e);
    const Site& s2 = siteOf(s, *e.twin());
    int seen[4];
    int count = 0;
    // Neighbouring sides share an index: sides 3-4 and 4-5 test the points 3, 4 and 5 once each.
    for (int index : {s1.a, s1.b, s2.a, s2.b}) {
        bool again = false;
        for (int k = 0; k < count; ++k)
            again = again || seen[k] == index;
        if (again)
            continue;
        seen[count++] = index;
        const Point3D& p = *s1.curve->getPoint(index);
        if (!endsNear(e, p.toPoint2D(), 0.01))
            continue;
        // The first corner found near an end of the edge decides; the remaining indices are not
        // tried.
        return s1.curve->absTurnAngle(index) >= kCornerLimit - 1e-4;
    }
    return false;
}

bool isMedial(const Sites& s, const Edge& e)
{
    const Polyline* c1 = siteOf(s, e).curve;
    const Polyline* c2 = siteOf(s, *e.twin()).curve;
    const int l1 = c1->mark(0);
    const int l2 = c2->mark(0);
    // Between two curves the deeper level decides. Levels 1 and 2 give 2, which is even, so the
    // band between a contour and its island is kept; levels 2 and 3 give 3, so the space inside
    // the island is dropped.
    if (c1 != c2)
        return std::max(l1, l2) % 2 == 0;
    if (e.is_linear() && runsIntoFlatCorner(s, e))
        return false;
    // At level 1 the flood has already dealt with the outside, so the edge is kept without a
    // containment test. At other odd levels one end strictly inside is enough; at even levels
    // neither end may be inside, so an island keeps only edges in the material around it.
    if (l1 != 1) {
        const auto inside = [&](const Diagram::vertex_type* v) { return c1->containsPointStrictly(toReal(*v), 0.01); };
        const bool odd = l1 % 2 != 0;
        return (inside(e.vertex0()) || inside(e.vertex1())) == odd;
    }
    return true;
}

std::vector<const Edge*> selectMedialEdges(const Sites& s, const Diagram& diagram)
{
    std::vector<const Edge*> selected;
    for (const Edge& e : diagram.edges()) {
        // Each pair once: the twin stored first stands for both.
        if (e.twin() < &e)
            continue;
        // The vertex tests also protect the steps that follow: isMedial, endsNear and edgePoints
        // dereference both ends.
        if (!e.is_primary() || e.color() == kExterior || !e.vertex0() || !e.vertex1())
            continue;
        if (isMedial(s, e))
            selected.push_back(&e);
    }
    return selected;
}

double distanceToSite(const Site& site, const Point2D& p)
{
    return Point2D::distanceToSegment(p, site.p, site.q);
}

std::vector<Point2D> edgePoints(const Sites& s, const Edge& e)
{
    const Point2D from = toReal(*e.vertex0());
    const Point2D to = toReal(*e.vertex1());
    std::vector<Point2D> points;
    if (e.is_curved()) {
        // One cell is a segment's end point, the other a segment.
        const Edge& pointSide = e.cell()->contains_point() ? e : *e.twin();
        const Edge& segmentSide = e.cell()->contains_point() ? *e.twin() : e;
        const Site& ps = siteOf(s, pointSide);
        // The point cell stands for one end of its segment, and the source category tells which;
        // the other end would give a different parabola.
        const Point2D focus =
            pointSide.cell()->source_category() == bp::SOURCE_CATEGORY_SEGMENT_START_POINT ? ps.p : ps.q;
        const Site& line = siteOf(s, segmentSide);
        const auto scaled = [](const Point2D& p) { return Point2D(p.x * kMedialAxisScale, p.y * kMedialAxisScale); };
        // Sampling runs in diagram units, where the deviation of 1.0 equals 0.00001 length units.
        for (const Point2D& p :
             sampleParabola(scaled(focus), scaled(line.p), scaled(line.q), Point2D(e.vertex0()->x(), e.vertex0()->y()),
                            Point2D(e.vertex1()->x(), e.vertex1()->y()), 1.0))
            points.emplace_back(p.x / kMedialAxisScale, p.y / kMedialAxisScale);
        return points;
    }
    // Linear edges at most 0.5 apart, so that the depth between points stays near linear.
    const double length = from.distanceTo(to.x, to.y);
    // A length of 1.2 gives ceil(2.4) = 3 parts, hence four points 0.4 apart. Coinciding ends give
    // 0 parts and a single point.
    const int parts = static_cast<int>(std::ceil(2.0 * length));
    if (parts <= 0)
        return {from};
    for (int i = 0; i <= parts; ++i) {
        const double t = static_cast<double>(i) / parts;
        points.emplace_back(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    return points;
}

void buildDepthCurves(const Sites& s, const std::vector<const Edge*>& edges, CurveList& out, double depthFactor,
                      double& largestDistance)
{
    for (const Edge* e : edges) {
        Polyline& curve = *addNewCurve(out);
        const Site& a = siteOf(s, *e);
        const Site& b = siteOf(s, *e->twin());
        for (const Point2D& p : edgePoints(s, *e)) {
            // The smaller of the two distances keeps the depth within what both sides allow. A
            // distance of 3 with a depthFactor of 1.5 gives z = -4.5.
            const double d = std::min(distanceToSite(a, p), distanceToSite(b, p));
            // The value is only ever raised here, so its starting value comes from the caller.
            largestDistance = std::max(largestDistance, d);
            curve.addPoint(p, -d * depthFactor);
        }
        curve.updateBounds();
        if (e->is_linear() && curve.count() > 2)
            curve.removeCollinearPoints(0.001, 1e-4, 0.001);
    }
}

bool sameXYZ(const Point3D& a, const Point3D& b, double tol)
{
    return a.equals(b, tol);
}

// The curve from its first point and back: 2n - 1 points, ending where it started.
void makeRoundTrip(Polyline& c)
{
    // n is read first because addPoint grows the curve. Points A B C become A B C B A, with the
    // turning point C not doubled.
    const int n = c.count();
    for (int i = n - 2; i >= 0; --i)
        c.addPoint(*c.getPoint(i));
}

// Returns the lowest list position of a match and sets index to the point found there; index stays
// untouched when the result is -1. Empty curves are passed over because curves moved away earlier
// in a pass remain in the list.
int findOtherCurveWithPoint(const CurveList& list, const Polyline* self, const Point3D& p, int* index)
{
    for (int k = 0; k < list.size(); ++k) {
        const Polyline* o = list[k];
        if (o == self || o->isEmpty())
            continue;
        const int i = o->findPoint(p, 1e-4);
        if (i >= 0) {
            *index = i;
            return k;
        }
    }
    return -1;
}

// Splices each open curve that ends where it starts into another curve through that point. Emptied
// curves are removed only after the loop, so list positions and the iteration stay valid
// meanwhile.
bool attachRoundTrips(CurveList& list)
{
    bool changed = false;
    for (Polyline* c : list) {
        if (c->isClosed() || c->count() < 2 || !sameXYZ(*c->firstPoint(), *c->lastPoint(), 1e-6))
            continue;
        int index = -1;
        const int k = findOtherCurveWithPoint(list, c, *c->firstPoint(), &index);
        if (k < 0)
            continue;
        Polyline& other = *list[k];
        // The last point repeats the first and would otherwise be inserted twice.
        c->removeLastPoint();
        c->moveAllInto(other, index);
        if (other.isClosed())
            other.open();
        changed = true;
    }
    removeEmptyCurves(list, false);
    return changed;
}

// Looks for a curve that runs out and straight back, A B A, with its turn B on another curve, and
// splices it in there.
bool attachExcursions(CurveList& list)
{
    bool changed = false;
    for (Polyline* c : list) {
        if (c->count() <= 2)
            continue;
        for (int j = 2; j < c->count(); ++j) {
            if (!sameXYZ(*c->getPoint(j - 2), *c->getPoint(j), 1e-6))
                continue;
            int index = -1;
            const int k = findOtherCurveWithPoint(list, c, *c->getPoint(j - 1), &index);
            // Only the first turn of a curve is tried in a pass; if no other curve passes through
            // it, later turns are not searched.
            if (k < 0)
                break;
            Polyline& other = *list[k];
            // Merging the ends removes points from the end only, so j - 1 stays the turn.
            c->mergeEndPoints(false, 1e-4);
            if (c->isClosed()) {
                if (j - 1 < c->count())
                    c->rotateStart(j - 1);
                c->open();
            }
            c->removeLastPoint();
            c->moveAllInto(other, index);
            if (other.isClosed())
                other.open();
            changed = true;
            break;
        }
    }
    removeEmptyCurves(list, false);
    return changed;
}

// Every curve becomes a tour that starts and ends at its deepest point, and tours that branch
// off another curve are inserted where they meet it.
void finishMedialCurves(CurveList& list)
{
    for (Polyline* c : list) {
        if (c->isClosed() || c->count() < 2)
            continue;
        // Depths are negative, so the deeper end has the smaller z: a curve from -1 to -5 is
        // reversed to start at -5 before its way back is added.
        if (c->firstPoint()->z > c->lastPoint()->z)
            c->reverse();
        makeRoundTrip(*c);
    }
    setStartsByDirection(Polyline::MinZ, list);
    while (attachRoundTrips(list)) {}
    // Excursions are looked for only once a pass finds no more round trips to splice.
    while (attachExcursions(list)) {}
    setStartsByDirection(Polyline::MaxZ, list);
    for (Polyline* c : list) {
        // Curves still closed after the splicing are opened and then run forward and back too.
        if (!c->isClosed() || c->count() < 2)
            continue;
        c->open();
        makeRoundTrip(*c);
        c->mergeEndPoints(false, 1e-4);
    }
    mergeEndPointsAll(list, 1e-4);
}

void joinCurves(CurveList& list, double tol, bool allowClosed)
{
    cleanupCurveList(nullptr, 0.0, 100.0, list, {.allowClosed = allowClosed, .tol = tol});
}

} // namespace

namespace medial_detail {

// Does not reset largestDistance, unlike medialAxisCurves, and offers no progress or cancelling.
void selectedEdgeCurves(const CurveList& curves, CurveList& out, double depthFactor, double& largestDistance)
{
    const Sites sites = buildSites(curves);
    Diagram diagram;
    bp::construct_voronoi(sites.segments.begin(), sites.segments.end(), &diagram);
    markExteriorEdges(diagram);
    buildDepthCurves(sites, selectMedialEdges(sites, diagram), out, depthFactor, largestDistance);
}

} // namespace medial_detail

bool medialAxisCurves(const Progressor* parent, const CurveList& curves, CurveList& out, double depthFactor,
                      double& largestDistance, double& largestDepth)
{
    // The weights 10, 10 and 20 and the ten single advances below make up these 50 steps, so an
    // added or dropped stage changes the sum.
    CalcProgressor steps = parent ? CalcProgressor(*parent, 50) : CalcProgressor(nullptr, 0.0, 100.0, 50);
    largestDistance = 0.0;
    const Sites sites = buildSites(curves);
    Diagram diagram;
    bp::construct_voronoi(sites.segments.begin(), sites.segments.end(), &diagram);
    markExteriorEdges(diagram);
    steps.advanceOrThrow(10);
    const std::vector<const Edge*> edges = selectMedialEdges(sites, diagram);
    steps.advanceOrThrow(10);

    // The work happens in a local list because advanceOrThrow can throw: out receives nothing
    // until the last stage is done.
    CurveList axis;
    buildDepthCurves(sites, edges, axis, depthFactor, largestDistance);
    largestDepth = depthFactor * largestDistance;

    // Tolerances widen from 1e-4 to 0.04, so close meetings are joined before looser ones compete
    // for the same ends. Closed results are allowed only from 0.01 on.
    joinCurves(axis, 1e-4, false);
    steps.advanceOrThrow(20);
    joinCurves(axis, 0.001, false);
    steps.advanceOrThrow();
    startAtTouchingCurves(axis, 0.01);
    steps.advanceOrThrow();
    joinCurves(axis, 0.01, true);
    steps.advanceOrThrow();
    removeSmallTouchingCurves(axis, 0.02);
    steps.advanceOrThrow();
    startAtTouchingCurves(axis, 0.02);
    steps.advanceOrThrow();
    joinCurves(axis, 0.02, true);
    steps.advanceOrThrow();
    startAtTouchingCurves(axis, 0.04);
    steps.advanceOrThrow();
    joinCurves(axis, 0.04, true);
    steps.advanceOrThrow();

    // Must follow the joining, since a round trip brings both ends of a curve to one point and
    // leaves no free end to join.
    finishMedialCurves(axis);
    for (Polyline* c : axis)
        c->removeCollinearPoints(0.001, 1e-4, 0.001);
    if (axis.size() >= 2) {
        CurveNesting nesting(&axis, true);
        nesting.calculate(nullptr);
        nesting.orderForMachining(false, false, false, true, false);
        improveOrder(axis);
    }
    steps.advanceOrThrow();
    mergeEndPointsAll(axis, 0.01);
    steps.advanceOrThrow();
    // Taking from the front keeps the machining order, behind whatever out already held.
    while (!axis.empty())
        out.add(axis.take(0));
    return true;
}

} // namespace kelvora::toolpath
