/*
 * Turns groups of curves into cutting paths for profiling, pocketing and V-carving, and orders the
 * groups so that travel between them stays short. An entry point shifts the groups to the origin
 * with prepare, makes and clips the paths group by group, orders the groups and shifts them back
 * with restore. The shift, the rectangles and the exclusion polygon are members set by prepare, so
 * the clipping steps are valid only between those two calls. Clipping and offsetting run on scaled
 * 64-bit integer paths; ordering works on the resulting polylines.
 */
#include "toolpath/strategies/vector/polyline_strategist.h"

#include "foundation/platform/row_parallel.h"
#include "toolpath/core/calc_exception.h"
#include "toolpath/core/progress_steps.h"
#include "toolpath/strategies/strategy_constants.h"
#include "toolpath/strategies/vector/nearest_starts.h"
#include "toolpath/strategies/vector/path_offsets.h"
#include "toolpath/strategies/vector/pocketing.h"
#include "vector/curve_nesting.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kelvora::toolpath {

using clip::Path64;
using clip::Paths64;

namespace {

constexpr int kGroupsPerTask = 256; // groups a thread prepares for the ordering at a time

// The corners run counter-clockwise from the minimum corner, and the first one is repeated at the
// end so that the path is explicitly closed.
Path64 rectPath(const Rect2D& r)
{
    // Rounds to the nearest unit; a plain cast would pull coordinates towards zero and shrink a
    // rectangle around the origin by up to a unit per side.
    auto u = [](double v) { return static_cast<std::int64_t>(std::llround(v * kPathScale)); };
    return {{u(r.minX), u(r.minY), 0},
            {u(r.maxX), u(r.minY), 0},
            {u(r.maxX), u(r.maxY), 0},
            {u(r.minX), u(r.maxY), 0},
            {u(r.minX), u(r.minY), 0}};
}

// Turns the path about the origin, counter-clockwise for a positive angle: 90 degrees takes (1, 0)
// to (0, 1). Equal points round to equal results, so a closed path stays closed.
Path64 rotatedPath(const Path64& path, double angleRad)
{
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    Path64 out = path;
    for (clip::Point64& p : out) {
        // Both old coordinates are read before p is written, because the new y still needs the old
        // x.
        const double x = static_cast<double>(p.x);
        const double y = static_cast<double>(p.y);
        p.x = std::llround(x * c - y * s);
        p.y = std::llround(x * s + y * c);
    }
    return out;
}

// Drops null entries as well as empty lists, since the ordering dereferences every group it keeps.
void removeEmptyGroups(CurveGroups& groups)
{
    std::erase_if(groups, [](const std::unique_ptr<CurveList>& g) { return !g || g->empty(); });
}

void nestAndOrder(CurveList& curves, bool deepestFirst, bool allowReverse)
{
    if (curves.size() < 2)
        return;
    CurveNesting nesting(&curves, false);
    nesting.calculate();
    nesting.orderForMachining(deepestFirst, allowReverse, false, true, false);
}

// The start a group would be cut from when placed after a tool at from (null: the first group).
struct GroupStart {
    Point3D point;
    // Index of the vertex to start at; 0 leaves the curve as it is.
    int vertex = 0; // for a single closed curve
    // Set only for groups of open curves, where the whole sequence is to be cut backwards from its
    // last end.
    bool reversed = false;
};

// Also true for a group without curves; callers then rely on lastEndOf returning null.
bool isOpenChain(const CurveList& g)
{
    return std::all_of(g.begin(), g.end(), [](const Polyline* c) { return !c->isClosed(); });
}

// The count test guarantees that a vertex search over the curve has at least one candidate.
bool isSingleClosed(const CurveList& g)
{
    return g.size() == 1 && g.front()->isClosed() && g.front()->count() > 0;
}

// Measure of how near a point is to the lower left: (1, 5) gives 6 and comes before (4, 3), which
// gives 7.
double sumXY(const Point3D& p)
{
    return p.x + p.y;
}

double distanceXY(const Point3D& a, const Point3D& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Curves without points are skipped, and the result is null when no curve has one. The pointer
// refers into the curve, so it holds only while that curve is unchanged.
const Point3D* firstPointOf(const CurveList& g)
{
    for (const Polyline* c : g)
        if (c->count() > 0)
            return c->firstPoint();
    return nullptr;
}

// Searches from the back, so trailing curves without points do not hide the real end of the group.
const Point3D* lastEndOf(const CurveList& g)
{
    for (int i = g.size() - 1; i >= 0; --i)
        if (g[i]->count() > 0)
            return g[i]->endPoint();
    return nullptr;
}

// The first group's start: lowest x + y.
GroupStart lowestStart(const CurveList& g, bool allowStartShift, bool allowReversal)
{
    GroupStart s;
    // A group without points keeps the default point of GroupStart.
    if (const Point3D* p = firstPointOf(g))
        s.point = *p;
    if (allowStartShift && isSingleClosed(g)) {
        const Polyline& c = *g.front();
        double best = DBL_MAX;
        // The strict comparison keeps the earliest vertex when several have the same sum.
        for (int i = 0; i < c.count(); ++i)
            if (sumXY(*c.getPoint(i)) < best) {
                best = sumXY(*c.getPoint(i));
                s.vertex = i;
                s.point = *c.getPoint(i);
            }
    } else if (allowReversal && isOpenChain(g)) {
        // An open chain can be entered at two places only, its first point and its last end. On a
        // tie it keeps its direction.
        if (const Point3D* e = lastEndOf(g); e && sumXY(*e) < sumXY(s.point)) {
            s.point = *e;
            s.reversed = true;
        }
    }
    return s;
}

// The start nearest to from; best is the distance to beat (a closed curve is only searched when
// its bounds come nearer than that).
GroupStart nearestStart(const CurveList& g, const Point3D& from, bool allowStartShift, bool allowReversal, double best)
{
    GroupStart s;
    if (const Point3D* p = firstPointOf(g))
        s.point = *p;
    if (allowStartShift && isSingleClosed(g)) {
        const Polyline& c = *g.front();
        const Box3D& b = c.bounds();
        // Distance from the point to the bounds along one axis, 0 when inside. For bounds 2 to 5,
        // x = 1 gives 1, x = 3 gives 0 and x = 7 gives 2.
        const double dx = std::max({b.minX - from.x, 0.0, from.x - b.maxX});
        const double dy = std::max({b.minY - from.y, 0.0, from.y - b.maxY});
        // No vertex lies nearer than the bounds, so a curve that fails this test cannot beat best.
        // Its first point is then returned unsearched. The test needs current bounds, which
        // orderGroups refreshes beforehand.
        if (std::hypot(dx, dy) < best) {
            // Starts at DBL_MAX and not at best, so a curve that is searched yields its true
            // nearest vertex even when that is farther than best.
            double nearest = DBL_MAX;
            for (int i = 0; i < c.count(); ++i)
                if (const double d = distanceXY(*c.getPoint(i), from); d < nearest) {
                    nearest = d;
                    s.vertex = i;
                    s.point = *c.getPoint(i);
                }
        }
    } else if (allowReversal && isOpenChain(g)) {
        if (const Point3D* e = lastEndOf(g); e && distanceXY(*e, from) < distanceXY(s.point, from)) {
            s.point = *e;
            s.reversed = true;
        }
    }
    return s;
}

// The points nearestStart may choose in g: every vertex of a single closed curve whose start
// may shift, the first point and, where the chain may turn, its last end.
std::vector<Point3D> possibleStarts(const CurveList& g, bool allowStartShift, bool allowReversal)
{
    // Must offer the same candidates as nearestStart: the grid picks a group from these points,
    // and nearestStart then picks the start within it. If the two differ, the chosen group may not
    // be the nearest.
    std::vector<Point3D> points;
    if (allowStartShift && isSingleClosed(g)) {
        const Polyline& c = *g.front();
        points.reserve(static_cast<std::size_t>(c.count()));
        for (int i = 0; i < c.count(); ++i)
            points.push_back(*c.getPoint(i));
        return points;
    }
    const Point3D* first = firstPointOf(g);
    // A group without points is entered at the default point, the same one nearestStart would
    // report, so that it still has a candidate.
    points.push_back(first ? *first : Point3D{});
    if (allowReversal && isOpenChain(g))
        if (const Point3D* e = lastEndOf(g))
            points.push_back(*e);
    return points;
}

void applyStart(CurveList& g, const GroupStart& s)
{
    // Reversal and vertex shift exclude each other. Vertex 0 needs no work, and the repeated
    // isSingleClosed test keeps a vertex index from being used on another kind of group.
    if (s.reversed)
        reverseSequence(g, true);
    else if (s.vertex > 0 && isSingleClosed(g))
        g.front()->rotateStart(s.vertex);
}

// Maps 1 to 2 and every other value, 0 included, to 1.
int otherDirection(int direction)
{
    return direction == 1 ? 2 : 1;
}

} // namespace

PolylineStrategist::PolylineStrategist(const StrategistSettings& settings) : m_settings(settings) {}

PolylineStrategist::~PolylineStrategist() = default;

// Gives 0 without a cone angle, which makes the carving depth 0 as well. A half angle of 45
// degrees gives 1, and 30 degrees gives about 1.73. The namespace qualifier is needed because the
// member hides the free function of the same name.
double PolylineStrategist::coneCotangent() const
{
    return m_settings.coneHalfAngleDeg > 0.0 ? toolpath::coneCotangent(m_settings.coneHalfAngleDeg) : 0.0;
}

void PolylineStrategist::prepare(CurveGroups& groups, bool forPocketOrVCarve, double margin, bool makeWindows,
                                 double windowGrowth)
{
    const Box3D b = groupsBounds(groups);
    // The centre has z = 0, so the shift leaves heights alone. Without valid bounds nothing is
    // moved, and restore then has nothing to undo.
    m_centre = b.isValid() ? Point3D{(b.minX + b.maxX) * 0.5, (b.minY + b.maxY) * 0.5, 0.0} : Point3D{};
    if (m_centre.x != 0.0 || m_centre.y != 0.0)
        translateAll(groups, Point3D{-m_centre.x, -m_centre.y, 0.0});
    // The area is given in the original coordinates, so it takes the same shift as the curves
    // before the other rectangles are derived from it.
    Rect2D r = m_settings.areaRect;
    r.translate(-m_centre.x, -m_centre.y);
    m_areaRect = r;
    m_windowRect = r;
    m_windowRect.grow(windowGrowth);
    m_innerRect = r;
    m_innerRect.grow(margin);
    m_allowanceWindowRect = m_windowRect;
    // For pocketing and V-carving the sign of the allowance counts, so a negative one makes this
    // window smaller than the plain one. Profiling uses the magnitude.
    m_allowanceWindowRect.grow(forPocketOrVCarve ? m_settings.xyAllowance : std::fabs(m_settings.xyAllowance));
    // Cleared first, so the polygon of an earlier call cannot stay in force. An empty list makes
    // excludeAreaClip do nothing, as do polygons of fewer than three points.
    m_areaPaths.clear();
    if (m_settings.excludeArea && m_settings.exclusionPolygon.size() >= 3) {
        Path64 area;
        for (const Point2D& p : m_settings.exclusionPolygon)
            area.push_back(
                {std::llround((p.x - m_centre.x) * kPathScale), std::llround((p.y - m_centre.y) * kPathScale), 0});
        closePath(area);
        m_areaPaths.push_back(std::move(area));
    }
    // Requested by the pocketing calls, the ones that use clipToWindow. After other calls the
    // window paths do not match the current rectangles and must not be used.
    if (makeWindows) {
        m_windowPath = rectPath(m_windowRect);
        m_allowanceWindowPath = rectPath(m_allowanceWindowRect);
        // Without a hatch angle, or on a rotation axis, the rotated windows equal the plain ones.
        m_windowPathRotated = m_windowPath;
        m_allowanceWindowPathRotated = m_allowanceWindowPath;
        if (m_settings.parallelAngleDeg != 0.0 && !m_settings.partOnRotationAxis) {
            // The window turns against the hatch angle: 30 degrees gives about -0.524 rad.
            const double a = -m_settings.parallelAngleDeg * kPi / 180.0;
            m_windowPathRotated = rotatedPath(m_windowPath, a);
            m_allowanceWindowPathRotated = rotatedPath(m_allowanceWindowPath, a);
        }
    }
}

void PolylineStrategist::restore(CurveGroups& groups)
{
    if (m_centre.x != 0.0 || m_centre.y != 0.0)
        translateAll(groups, m_centre);
    // Resetting the centre makes a second restore harmless: it would otherwise shift the curves
    // again.
    m_centre = Point3D{};
}

void PolylineStrategist::clipToRect(CurveList& group, bool keepMarks)
{
    // Points within 0.001 of the border are put on it first, so a curve running along the border
    // passes the inside test instead of being cut into slivers.
    snapToRectAll(group, m_innerRect, 0.001);
    if (allInsideRect(m_innerRect, group, 0.0001))
        return;
    // From here the group consists of open curves; the early return above is what keeps untouched
    // closed curves closed.
    openAll(group);
    clipListToRect(group, m_innerRect, m_settings.partOnRotationAxis);
    if (!keepMarks)
        resetMarksAll(group);
    // Opening a closed curve puts a break at its start point. Merging joins pieces that meet there
    // again.
    mergeEndPointsAll(group, 0.0001);
}

void PolylineStrategist::clipToRect(CurveGroups& groups, bool keepMarks)
{
    for (auto& g : groups)
        clipToRect(*g, keepMarks);
}

void PolylineStrategist::clipToWindow(CurveList& group, bool useAllowanceWindow, bool rotated)
{
    const Rect2D& rect = useAllowanceWindow ? m_allowanceWindowRect : m_windowRect;
    // The shortcut compares with the unrotated rectangle, so it does not apply to rotated curves;
    // those go through the clipper.
    if (rotated ? false : allInsideRect(rect, group, 0.002))
        return;
    const Path64& window = useAllowanceWindow ? (rotated ? m_allowanceWindowPathRotated : m_allowanceWindowPath)
                                              : (rotated ? m_windowPathRotated : m_windowPath);
    CurveList out;
    for (const Polyline* curve : group) {
        Path64 path;
        // Curves that do not form a closed path are passed on unclipped.
        if (!polylineToClosedPath(*curve, path)) {
            addCurveCopy(out, *curve);
            continue;
        }
        clip::Clipper64 clipper;
        clipper.setPreserveCollinear(true);
        clipper.addSubject(path);
        clipper.addClip(window);
        Paths64 pieces;
        // Curves are clipped one at a time. Together, nested or overlapping curves would interact
        // under the even-odd rule, and a piece could not be traced back to the curve whose marks
        // it needs.
        clipper.execute(clip::ClipType::Intersection, clip::FillRule::EvenOdd, pieces);
        const bool ccw = clip::area(path) > 0;
        for (Path64& piece : pieces) {
            // The clipper chooses the orientation of its output. The sign of the area shows
            // whether a piece runs against its source, and such a piece is reversed.
            if ((clip::area(piece) > 0) != ccw)
                std::reverse(piece.begin(), piece.end());
            closePath(piece);
            pathToClosedPolyline(piece, *addNewCurve(out), false);
            out.back()->copyMarks(*curve);
        }
    }
    group = std::move(out);
}

// Removes the parts of the curves inside the exclusion polygon. Curves are cut as lines and not as
// regions, so the result is open pieces.
void PolylineStrategist::excludeAreaClip(CurveList& group)
{
    if (m_areaPaths.empty())
        return;
    openAll(group);
    CurveList out;
    for (const Polyline* curve : group) {
        const Path64 path = polylineToPath(*curve);
        // A path of fewer than two points has no length to cut and is dropped.
        if (path.size() < 2)
            continue;
        clip::Clipper64 clipper;
        clipper.addOpenSubject(path);
        clipper.addClip(m_areaPaths);
        Paths64 closed;
        Paths64 open;
        clipper.execute(clip::ClipType::Difference, clip::FillRule::EvenOdd, closed, open);
        // The clipper guarantees neither direction nor order of open pieces. Both are restored
        // from the source path, since the cutting direction depends on them.
        matchOrientations(path, open);
        sortPiecesAlong(path, open);
        // Remembers where this curve's pieces begin, so that its marks go to them and not to
        // pieces of earlier curves.
        const int before = out.size();
        openPathsToPolylines(open, out, false, false);
        for (int i = before; i < out.size(); ++i)
            out[i]->copyMarks(*curve);
    }
    group = std::move(out);
    // A closed curve opened above and cut once leaves two pieces that meet at its old start point;
    // this joins them.
    mergeEndPointsAll(group, 0.0001);
}

// Last step for a group. Snapping follows the exclusion because cutting creates new end points,
// and it uses the area itself, without the margin.
void PolylineStrategist::finishKind(CurveList& group)
{
    if (m_settings.excludeArea)
        excludeAreaClip(group);
    snapToRectAll(group, m_areaRect, 0.001);
}

// --- Profiling ------------------------------------------------------------------------------------

void PolylineStrategist::profile(CurveGroups& groups)
{
    if (groups.empty())
        return;
    prepare(groups, false, sideMargin(), false, 0.0);
    const auto strategy = static_cast<ProfileStrategy>(m_settings.profilingStrategy);
    if (strategy == ProfileStrategy::OnCurve) {
        // Each group is its own work: on the calculation's threads.
        forEachChunk(int(groups.size()), kGroupsPerTask, defaultThreadCount(), [&](int first, int last) {
            // The range includes last. A task changes only its own groups and reads the members
            // that prepare has set, so the tasks need no lock.
            for (int k = first; k <= last; ++k) {
                CurveList& g = *groups[std::size_t(k)];
                try {
                    onCurveProfile(g);
                } catch (const CalcException&) {
                    // A CalcException ends the whole calculation and must pass; the handler below
                    // would otherwise swallow it if it derives from std::exception.
                    throw;
                } catch (const std::exception&) {
                    g.clear(); // a group whose curves cannot be processed is left out
                }
            }
        });
        // Direction 0 leaves the direction free, so only then may open chains be turned to shorten
        // travel.
        orderGroups(groups, true, m_settings.profilingDirection == 0);
    } else {
        for (auto& g : groups)
            offsetProfile(*g, m_settings.toolRadius, strategy, m_settings.profilingSide, m_settings.profilingDirection);
        // Offsetting can split or merge curves, so the groups are formed anew from the results
        // before they are ordered.
        regroup(groups);
        orderGroups(groups, true, false);
    }
    restore(groups);
}

void PolylineStrategist::onCurveProfile(CurveList& group)
{
    // Reversed before clipping, so that the pieces already run in the cutting direction when they
    // are merged and ordered.
    if (m_settings.profilingDirection == 2)
        reverseAll(group);
    clipToRect(group, false);
    if (m_settings.excludeArea)
        excludeAreaClip(group);
    mergeEndPointsAll(group, 0.0001);
    snapToRectAll(group, m_areaRect, 0.001);
    if (group.size() >= 2) {
        CurveNesting nesting(&group, false);
        nesting.calculate();
        nesting.orderForMachining(m_settings.profilingDeepestFirst, m_settings.profilingDirection == 0, false, true,
                                  false);
    }
}

void PolylineStrategist::offsetOnce(const Paths64& open, const Paths64& closed, CurveList& out, double delta,
                                    ProfileStrategy strategy, int side, int direction) const
{
    const bool oneSided = strategy == ProfileStrategy::Outside;
    const bool outward = side == 1;
    const bool h = direction == 1;
    if (delta == 0.0) {
        // no radius and no allowance: the curves themselves, closed ones in one orientation
        openPathsToPolylines(open, out, false, false);
        CurveList closedCurves;
        closedPathsToClosedPolylines(closed, closedCurves, false);
        // Side 1 with direction 1 gives counter-clockwise curves, side 2 with direction 1
        // clockwise ones; direction 2 swaps both.
        for (Polyline* c : closedCurves)
            c->setOrientation(h == outward);
        while (!closedCurves.empty())
            out.add(closedCurves.take(0));
        return;
    }
    if (!open.empty()) {
        Paths64 pieces;
        const OffsetSide s = oneSided ? OffsetSide::Left : OffsetSide::Right;
        // An offset too small to give a usable side is replaced by 0.01, so 0.00005 and -0.00005
        // both become 0.01. Exactly 0 was handled above.
        offsetPathsOneSide(open, pieces, std::fabs(delta) <= 1e-4 ? 0.01 : delta, s);
        openPathsToPolylines(pieces, out, h == oneSided, false);
    }
    if (!closed.empty()) {
        Paths64 rings;
        offsetPolygons(closed, rings, delta, outward);
        closedPathsToClosedPolylines(rings, out, h != outward);
    }
}

void PolylineStrategist::offsetProfile(CurveList& group, double r, ProfileStrategy strategy, int side, int c)
{
    // Distance of the roughing pass; the finishing pass uses r alone. With r = 3 and an allowance
    // of 0.5, roughing runs at 3.5 and finishing at 3.
    const double g = m_settings.xyAllowance + r;
    // Z kind: 1 when all curves lie at one height off 0, 2 for curves that vary in Z
    int zKind = 0;
    double groupZ = 0.0;
    if (m_settings.usesCurveZ) {
        const Box3D b = listBounds(group);
        // Heights from -2 to 0 give kind 2. All curves at -2 give kind 1 with groupZ = -2, and
        // curves at 0 stay kind 0, where heights are left alone.
        if (b.isValid() && b.maxZ - b.minZ > 0.0001)
            zKind = 2;
        else if (b.isValid() && std::fabs(b.minZ) > 0.0001) {
            zKind = 1;
            groupZ = b.minZ;
        }
    }
    // Copied before the group is cleared, because the height lookup below needs the original
    // points.
    CurveList source;
    if (zKind == 2)
        appendCopies(group, source);
    Paths64 open;
    Paths64 closed;
    for (const Polyline* curve : group) {
        Path64 path;
        if (polylineToClosedPath(*curve, path))
            closed.push_back(std::move(path));
        else
            open.push_back(polylineToPath(*curve));
    }
    group.clear();
    const bool finishing = m_settings.useFinishingProfile;
    int h = c;
    // A free roughing direction is set against the finishing one: finishing 2 gives 1, finishing 1
    // gives 2. Finishing 0 also gives 2, and the finishing pass then takes the opposite, 1.
    if (c == 0)
        h = finishing ? (m_settings.finishingDirection == 2 ? 1 : 2) : 1;

    CurveList results;
    offsetOnce(open, closed, results, g, strategy, side, h);
    nestAndOrder(results, true, c == 0);
    if (zKind == 2) {
        // each point takes the height of the source point whose distance from it is nearest g
        for (Polyline* curve : results)
            for (int i = 0; i < curve->count(); ++i) {
                Point3D& p = *curve->getPoint(i);
                double best = DBL_MAX;
                for (const Polyline* s : source)
                    for (int k = 0; k < s->count(); ++k) {
                        const Point3D& q = *s->getPoint(k);
                        // Cheap rejection before the square root: with g = 3.5, source points more
                        // than 3.85 away in x or y are skipped. A point with no source in reach
                        // keeps its height.
                        if (std::fabs(q.x - p.x) > 1.1 * g || std::fabs(q.y - p.y) > 1.1 * g)
                            continue;
                        // With g = 3, source points at distances 3.1 and 2.7 miss it by 0.1 and
                        // 0.3, so the first one gives the height.
                        const double d = std::fabs(distanceXY(p, q) - g);
                        if (d < best) {
                            best = d;
                            p.z = q.z;
                        }
                    }
            }
    } else if (zKind == 1) {
        setZAll(results, groupZ);
    }
    if (finishing) {
        // Roughing curves are marked before the finishing curves join them, so that setUnsetMarks
        // below gives 2 to the finishing curves alone. regroup tells the passes apart by these
        // marks.
        setMarkAll(results);
        const int fd = m_settings.finishingDirection == 0 ? otherDirection(h) : m_settings.finishingDirection;
        CurveList last;
        offsetOnce(open, closed, last, r, strategy, side, fd);
        // Ordered on its own and appended afterwards; ordering both passes together could put
        // finishing before roughing.
        nestAndOrder(last, true, c == 0);
        if (zKind == 1)
            setZAll(last, groupZ);
        while (!last.empty())
            results.add(last.take(0));
        setUnsetMarks(results, 2);
    }
    group = std::move(results);
    // The marks must survive clipping when there is a finishing pass, because regroup still reads
    // them.
    clipToRect(group, finishing);
    finishKind(group);
}

void PolylineStrategist::regroup(CurveGroups& groups) const
{
    CurveGroups out;
    for (auto& g : groups) {
        if (g->empty())
            continue;
        CurveNesting nesting(g.get(), false);
        nesting.calculate();
        nesting.orderForMachining(false, false, false, true, false);
        CurveGroups split;
        nesting.groupCurves(split, false, false, false);
        for (auto& s : split) {
            s->reverseOrder(); // inner curves first
            if (m_settings.useFinishingProfile) {
                // Puts the curves marked 1 ahead of the rest. The partition is stable, so the
                // inner-first order holds within both parts. The marks are then no longer needed.
                std::stable_partition(s->order().begin(), s->order().end(),
                                      [](const Polyline* c) { return c->mark() == 1; });
                resetMarksAll(*s);
            }
            out.push_back(std::move(s));
        }
    }
    groups = std::move(out);
}

// --- Ordering -------------------------------------------------------------------------------------

void PolylineStrategist::orderGroups(CurveGroups& groups, bool allowStartShift, bool allowReversal)
{
    // Also removes groups that were emptied after a failure.
    removeEmptyGroups(groups);
    if (groups.empty())
        return;
    // Each group's bounds and lowest start on the calculation's threads: a drawing of many
    // curves has as many groups, each its own work.
    const int count = static_cast<int>(groups.size());
    // Sized before the tasks start, so each one writes its own elements and the vector never
    // reallocates under them.
    std::vector<GroupStart> lowest(groups.size());
    forEachChunk(count, kGroupsPerTask, defaultThreadCount(), [&](int from, int to) {
        for (int i = from; i <= to; ++i) {
            // Clipping and offsetting have changed the curves, and nearestStart later relies on
            // these bounds.
            updateBoundsAll(*groups[std::size_t(i)]);
            lowest[std::size_t(i)] = lowestStart(*groups[std::size_t(i)], allowStartShift, allowReversal);
        }
    });
    std::size_t first = 0;
    for (std::size_t i = 1; i < groups.size(); ++i)
        if (sumXY(lowest[i].point) < sumXY(lowest[first].point))
            first = i;
    const GroupStart firstStart = lowest[first];
    lowest.clear();
    // Brings the chosen group to the front and keeps the order of the others: with first = 2, A B
    // C D becomes C A B D.
    std::rotate(groups.begin(), groups.begin() + std::ptrdiff_t(first), groups.begin() + std::ptrdiff_t(first) + 1);
    applyStart(*groups[0], firstStart);
    // Then greedily the group whose start lies nearest the last one's end (ties: the earlier
    // group); a grid of the possible starts keeps that near n log n in groups.
    std::vector<std::vector<Point3D>> starts(groups.size());
    forEachChunk(count - 1, kGroupsPerTask, defaultThreadCount(), [&](int from, int to) {
        // The tasks count from 0 while the groups still to be placed begin at 1, hence the shift.
        // The entry of group 0 stays empty, so the grid has no candidate for it.
        for (int i = from + 1; i <= to + 1; ++i)
            starts[std::size_t(i)] = possibleStarts(*groups[std::size_t(i)], allowStartShift, allowReversal);
    });
    NearestStarts nearest(starts);
    starts.clear();
    CurveGroups ordered;
    ordered.reserve(groups.size());
    ordered.push_back(std::move(groups[0]));
    // Only moves forward, so the fallback search costs one pass over the groups in total. Placed
    // groups are null because they were moved out.
    std::size_t lowestLeft = 1;
    for (std::size_t placed = 1; placed < groups.size(); ++placed) {
        const Point3D* end = lastEndOf(*ordered.back());
        const Point3D from = end ? *end : Point3D{};
        int found = nearest.nearest(from);
        if (found < 0) {
            // No start is nearer than DBL_MAX: the earliest group left, as it stands.
            while (!groups[lowestLeft])
                ++lowestLeft;
            found = static_cast<int>(lowestLeft);
        }
        CurveList& g = *groups[static_cast<std::size_t>(found)];
        // The grid names the group but not the start. DBL_MAX as the distance to beat keeps the
        // bounds test from skipping the vertex search.
        GroupStart s = nearestStart(g, from, allowStartShift, allowReversal, DBL_MAX);
        // Written as a negation so that NaN is caught too; the group is then cut as it stands.
        if (!(distanceXY(s.point, from) < DBL_MAX))
            s = GroupStart{};
        applyStart(g, s);
        // Must happen before the next query: a group found again would be a null pointer by then.
        nearest.remove(found);
        ordered.push_back(std::move(groups[static_cast<std::size_t>(found)]));
    }
    groups = std::move(ordered);
    // The first start was chosen without knowing what follows. A closed curve ends where it
    // starts, so moving its start towards the second group shortens that first travel.
    if (groups.size() >= 2 && allowStartShift && isSingleClosed(*groups[0])) {
        // the first group's start once more, towards the second group
        if (const Point3D* next = firstPointOf(*groups[1]))
            applyStart(*groups[0], nearestStart(*groups[0], *next, true, false, DBL_MAX));
    }
}

// --- Pocketing ------------------------------------------------------------------------------------

bool PolylineStrategist::offsetPocketAll(CalcProgressor* progress, CurveGroups& groups, double radius, double stepover,
                                         int direction, bool insideOut, bool hasInner)
{
    PocketSettings s;
    s.toolRadius = radius;
    s.stepover = stepover;
    // The corner radius has precedence over the flute radius when it is set. A radius of 3 allows
    // rings about 2.12 apart.
    s.cornerLimit = ringCornerLimit(m_settings.cornerRadius > 0.0 ? m_settings.cornerRadius : m_settings.fluteRadius);
    s.xyAllowance = m_settings.xyAllowance;
    s.direction = direction;
    s.insideOut = insideOut;
    s.hasInnerRegions = hasInner;
    s.finishingProfile = m_settings.useFinishingProfile;
    s.finishingDirection = m_settings.finishingDirection;
    for (auto& g : groups) {
        if (progress)
            progress->advanceOrThrow(1);
        try {
            clipToWindow(*g, true, false);
            // False means the nesting was cancelled. The remaining groups are then unprocessed,
            // and callers discard the whole result.
            if (!offsetPocket(progress, *g, s))
                return false;
            finishKind(*g);
        } catch (const CalcException&) {
            throw;
        } catch (const std::exception&) {
            g->clear(); // a group that fails is left out; the others go on
        }
    }
    orderGroups(groups, true, false);
    return true;
}

void PolylineStrategist::pocket(CalcProgressor* progress, CurveGroups& groups, bool isLaser, bool hasInnerRegions)
{
    m_isLaser = isLaser;
    const double s = m_settings.pocketingStepover;
    // The negated test also rejects NaN. It comes before prepare, so returning here leaves the
    // groups unshifted.
    if (groups.empty() || !(s > 0.0))
        return;
    const double m = sideMargin();
    // The window is widened by the tool radius because the first pass lies inside it by radius
    // plus allowance. With margin 1, radius 3 and allowance 0.5 the allowance window reaches 4.5
    // beyond the area, and a pass 3.5 inside it runs at the margin.
    prepare(groups, true, m, true, m + m_settings.toolRadius);
    std::unique_ptr<CalcProgressor> steps;
    if (progress)
        steps = std::make_unique<CalcProgressor>(*progress, int(groups.size()));
    if (m_settings.pocketingStrategy == 1) {
        if (!offsetPocketAll(steps.get(), groups, m_settings.toolRadius, s, m_settings.pocketingDirection,
                             m_settings.pocketOrder == 1, hasInnerRegions))
            groups.clear();
    } else {
        PocketSettings ps;
        ps.toolRadius = m_settings.toolRadius;
        ps.stepover = s;
        ps.xyAllowance = m_settings.xyAllowance;
        ps.direction = m_settings.pocketingDirection;
        ps.insideOut = m_settings.pocketOrder == 1;
        ps.finishingProfile = m_settings.useFinishingProfile;
        ps.finishingDirection = m_settings.finishingDirection;
        ps.parallelAngleDeg = m_settings.parallelAngleDeg;
        ps.isLaser = isLaser;
        for (auto& g : groups) {
            if (steps)
                steps->advanceOrThrow(1);
            try {
                clipToWindow(*g, true, false);
                parallelPocket(*g, ps);
                if (m_settings.partOnRotationAxis)
                    clipToRect(*g, false);
                finishKind(*g);
            } catch (const CalcException&) {
                throw;
            } catch (const std::exception&) {
                g->clear();
            }
        }
        // Groups change places only; the hatch rows keep their start and direction.
        orderGroups(groups, false, false);
    }
    restore(groups);
}

// --- V-carving ------------------------------------------------------------------------------------

void PolylineStrategist::vCarve(CalcProgressor* progress, CurveGroups& groups, double& maxHalfWidth, double& maxDepth)
{
    // vCarveGroup only raises these values, so they must start at 0.
    maxHalfWidth = 0.0;
    maxDepth = 0.0;
    if (groups.empty())
        return;
    prepare(groups, true, sideMargin(), false, 0.0);
    const double k = coneCotangent();
    std::unique_ptr<CalcProgressor> steps;
    if (progress)
        steps = std::make_unique<CalcProgressor>(*progress, int(groups.size()));
    for (auto& g : groups) {
        if (steps)
            steps->advanceOrThrow(1);
        vCarveGroup(steps.get(), *g, k, maxHalfWidth, maxDepth);
        // Clipping follows the carving because the medial axis depends on the complete curves;
        // cutting them first would change widths and depths near the border.
        clipToRect(*g, true);
        finishKind(*g);
    }
    const double b = m_settings.tipLift;
    const double a = m_settings.xyAllowance;
    if (a != 0.0 || b > 0.0) {
        CurveGroups finishing;
        double corrected = maxDepth;
        for (auto& g : groups) {
            std::unique_ptr<CurveList> copy;
            if (m_settings.useFinishingProfile)
                copy = std::make_unique<CurveList>();
            // Passes the uncorrected maxDepth each time, so the correction is not added again for
            // every group.
            corrected = correctVCarveDepth(*g, copy.get(), k, b, a, maxDepth);
            if (copy)
                finishing.push_back(std::move(copy));
        }
        maxDepth = corrected;
        orderGroups(groups, false, false);
        orderGroups(finishing, false, false);
        // Finishing groups are ordered among themselves and appended, so finishing starts after
        // the last roughing group.
        for (auto& f : finishing)
            groups.push_back(std::move(f));
    } else {
        orderGroups(groups, false, false);
    }
    restore(groups);
}

// A contour inside the curves at offset plus allowance, made in the same way as an offset profile.
void PolylineStrategist::flatAreaContour(CurveGroups& groups, double offset)
{
    if (groups.empty())
        return;
    prepare(groups, true, sideMargin(), false, 0.0);
    for (auto& g : groups)
        offsetProfile(*g, offset, ProfileStrategy::Inside, 2, m_settings.vCarvingDirection);
    regroup(groups);
    orderGroups(groups, true, false);
    restore(groups);
}

void PolylineStrategist::flatAreaPocket(CalcProgressor* progress, CurveGroups& groups, double offset, bool lastPass,
                                        bool layered, bool hasInnerRegions)
{
    double s = m_settings.vCarvingStepover;
    // With a carving stepover of 0.4 and a flat one of 1.0, the last layer uses 0.4 and the others
    // 1.0. The last layer is never coarser than the others.
    if (layered)
        s = lastPass ? std::min(s, m_settings.vCarveFlatStepover) : m_settings.vCarveFlatStepover;
    if (groups.empty() || !(s > 0.0))
        return;
    const double m = sideMargin();
    // offset stands in for the tool radius here, so the window grows by it and the rings are laid
    // out with it, innermost first.
    prepare(groups, true, m, true, m + offset);
    if (!offsetPocketAll(progress, groups, offset, s, m_settings.vCarvingDirection, true, hasInnerRegions))
        groups.clear();
    restore(groups);
}

// Works on copies with a centring of its own, so it needs no prepare and leaves curves unchanged.
// Results are appended to out.
void offsetCurvesOutward(const CurveList& curves, CurveList& out, double distance, bool closedOnly)
{
    const Box3D b = listBounds(curves);
    if (!b.isValid())
        return;
    const Point3D centre{(b.minX + b.maxX) * 0.5, (b.minY + b.maxY) * 0.5, 0.0};
    CurveList work;
    for (const Polyline* c : curves)
        if (!closedOnly || c->isClosed())
            addCurveCopy(work, *c);
    translateAll(work, Point3D{-centre.x, -centre.y, 0.0});
    CurveList results;
    // Curves are offset one by one, so outlines of close neighbours may overlap but do not merge.
    for (const Polyline* c : work) {
        Paths64 result;
        Path64 path;
        if (c->isClosed() && polylineToClosedPath(*c, path)) {
            offsetPolygons({path}, result, distance, true);
        } else {
            // Open curves are widened to both sides with round ends: a line of length 10 at
            // distance 2 becomes a closed slot 14 long and 4 wide.
            clip::ClipperOffset offset;
            offset.addPath(polylineToPath(*c), clip::JoinType::Round, clip::EndType::Round);
            offset.execute(distance * kPathScale, result);
            closePaths(result);
        }
        CurveList made;
        closedPathsToClosedPolylines(result, made, false);
        // Outlines of open curves are made counter-clockwise; those of closed curves keep the
        // orientation of their source.
        const bool ccw = !c->isClosed() || c->isCounterClockwise();
        for (Polyline* m : made)
            m->setOrientation(ccw);
        while (!made.empty())
            results.add(made.take(0));
    }
    translateAll(results, centre);
    while (!results.empty())
        out.add(results.take(0));
}

} // namespace kelvora::toolpath
