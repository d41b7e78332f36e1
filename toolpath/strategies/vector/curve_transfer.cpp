/*
 * Turns selected 2D curves and drill holes into the tours and lines of a toolpath pattern. The
 * free functions work on curve groups: curves are grouped by nesting or one per hole, then placed
 * and cleaned in parallel, and cut down to the block's area. The transfer then gives each group a
 * tour of its own, shifts points into pattern coordinates, wraps angles on rotary parts, and can
 * lay the lines over a height grid. A z of -DBL_MAX marks a spot without height; such marks stay
 * in the lines until the pattern is split at them. Threads share no transfer object, only separate
 * slots of common vectors.
 */
#include "toolpath/strategies/vector/curve_transfer.h"

#include "foundation/platform/row_parallel.h"
#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace kelvora::toolpath {

namespace {

constexpr int kGroupsPerPreparation = 64; // curve groups a thread prepares at a time
constexpr int kGroupsPerTransfer = 64;    // curve groups a thread turns into pattern tours at a time

} // namespace

// The nesting is given copies, so the caller's curves are not what it groups. The flags depend on
// the kind; for profiling, strategy 0 passes false, false, strategy 1 passes true, true, and other
// values pass false, true. Drilling adds no groups here.
void groupSelectedCurves(const CurveList& selected, CurveGroups& groups, CurveKind kind, int profilingStrategy)
{
    CurveList copies;
    appendCopies(selected, copies);
    CurveNesting nesting(&copies, false);
    nesting.calculate();
    switch (kind) {
    case CurveKind::Pocketing: nesting.groupCurves(groups, false, true, false); break;
    case CurveKind::VCarving: nesting.groupCurves(groups, false, true, true); break;
    case CurveKind::Profiling:
        nesting.groupCurves(groups, profilingStrategy == 1, profilingStrategy != 0, false);
        break;
    case CurveKind::Drilling: break;
    }
}

// Each hole becomes a group with one curve of one point, so holes at the same place stay separate.
// The bounds are updated by hand after the point is added.
void groupDrillHoles(const std::vector<Point3D>& holes, CurveGroups& groups)
{
    for (const Point3D& h : holes) {
        auto g = std::make_unique<CurveList>();
        addNewCurve(*g)->addPoint(h.x, h.y, h.z);
        g->front()->updateBounds();
        groups.push_back(std::move(g));
    }
}

void prepareCurves(CurveGroups& list, const CollectSettings& s)
{
    const bool place = !s.placement.isIdentity();
    // A centre within 1e-4 of zero counts as zero, so the mirroring below becomes a plain change
    // of sign.
    const double c = std::fabs(s.blockCentreY) <= 1e-4 ? 0.0 : s.blockCentreY;
    // Group by group on the calculation's threads: each group's curves are its own.
    forEachChunk(int(list.size()), kGroupsPerPreparation, defaultThreadCount(), [&](int first, int last) {
        for (int k = first; k <= last; ++k) {
            CurveList& g = *list[std::size_t(k)];
            if (!s.usesCurveZ)
                setZAll(g, 0.0);
            // Heights are flattened before the placement, so the transform works on curves at z 0
            // when the curves' own z is not used.
            if (place)
                transformAll(g, s.placement);
            openAll(g);
            countRemovedCollinearPoints(g, 0.001, 0.0001, 0.001);
            updateBoundsAll(g);
            if (s.mirrorForUnderside)
                for (Polyline* curve : g) {
                    // Reflects y about the block's centre line: with c = 50, y = 20 becomes 80.
                    // The bounds computed before are stale after this and are updated again.
                    for (int i = 0; i < curve->count(); ++i)
                        curve->getPoint(i)->y = 2.0 * c - curve->getPoint(i)->y;
                    curve->updateBounds();
                }
        }
    });
}

void clipCurvesToBlock(CurveGroups& list, CurveKind kind, const CollectSettings& s)
{
    Rect2D area = s.blockRect;
    // On a rotation axis y does not limit the area; the margin added below makes no difference to
    // bounds this large.
    if (s.partOnRotationAxis) {
        area.minY = -1e300;
        area.maxY = 1e300;
    }
    const bool wide = kind == CurveKind::Pocketing || kind == CurveKind::VCarving;
    const double r = s.cutterRadius;
    // With a cutter radius of 3 the margin is 6 for pocketing and V-carving and 3 for other kinds
    // under border method one, otherwise 3 and 0.
    area.grow(s.blockBorderMethodOne ? (wide ? 2.0 * r : r) : (wide ? r : 0.0));
    removeCurvesOutside(area, list, s.partOnRotationAxis);
}

// Without rotary the point is only shifted by the origin. With it, y becomes an angle in degrees,
// and turn tells how many full turns were taken off when wrapping is on.
Point3D CurveTransfer::toPatternPoint(const Point3D& p, int& turn) const
{
    turn = 0;
    Point3D q{p.x - m_settings.originX, p.y - m_settings.originY, p.z};
    if (!m_settings.rotary)
        return q;
    double angle = p.y * m_settings.degreesPerUnit - m_settings.originY;
    if (m_settings.wraps) {
        angle -= m_settings.startAngleTurns;
        // (0, 360] for positive angles, [0, 360) for negative ones
        turn = angle > 0 ? int(std::ceil(angle / 360.0)) - 1 : int(std::floor(angle / 360.0));
        // 370 degrees gives turn 1 and angle 10, 360 stays 360 in turn 0, and -10 gives turn -1
        // and angle 350.
        angle -= turn * 360.0;
    }
    q.y = angle;
    return q;
}

Point2D CurveTransfer::toGridPoint(const Point3D& pattern) const
{
    const double row = pattern.x * m_settings.inverseGridX + m_settings.gridRowOffset;
    double column = pattern.y * m_settings.inverseGridY + m_settings.gridColumnOffset;
    if (const int turn = m_settings.gridColumnsPerTurn; turn > 0) {
        // fmod keeps the sign of its first argument, so a negative column needs one turn added:
        // with 360 columns per turn, -10 becomes 350.
        column = std::fmod(column, double(turn));
        if (column < 0.0)
            column += turn;
    }
    // The inner max keeps the upper limit from falling below 0 for an empty grid, which clamp
    // requires.
    return {std::clamp(row, 0.0, double(std::max(0, m_settings.gridRows - 1))),
            std::clamp(column, 0.0, double(std::max(0, m_settings.gridColumns - 1)))};
}

// The grid position is set even when nothing is projected. The grid height is added to the
// pattern's z, so a curve's own depth is kept relative to the surface; a skipped cell or no height
// gives the missing mark.
Point3D CurveTransfer::projected(const Point3D& pattern, Point2D& grid) const
{
    grid = toGridPoint(pattern);
    Point3D p = pattern;
    if (!m_settings.project)
        return p;
    if (m_settings.isSkipped && m_settings.isSkipped(grid.x, grid.y)) {
        p.z = -DBL_MAX;
        return p;
    }
    const double h = m_settings.heightAt ? m_settings.heightAt(grid.x, grid.y) : -DBL_MAX;
    p.z = h == -DBL_MAX ? -DBL_MAX : p.z + h;
    return p;
}

void CurveTransfer::transferCurve(ToolpathStrategyPatternTour& tour, const Polyline& curve, int lineType,
                                  bool setSource, int sourceValue)
{
    const std::size_t linesBefore = tour.lines().size();
    auto* line = &tour.newLine(lineType, setSource, sourceValue);
    if (lineType == kLineVCarving)
        line->setSourceIndex(curve.mark());
    // The line is captured by reference, so after a seam crossing the points go into the new line.
    // A point equal to the last one is dropped.
    auto append = [&line](const Point3D& p, const Point2D* grid) {
        if (const auto* last = line->lastPoint(); last && last->position == p)
            return;
        // one missing point marks a gap; more add nothing
        if (p.z == -DBL_MAX && line->lastPoint() && line->lastPoint()->isMissing())
            return;
        if (grid)
            line->appendPoint(p, Point3D{grid->x, grid->y, 0.0});
        else
            line->appendPoint(p);
    };
    const bool geometry = m_settings.needsGeometry;
    // over the geometry every grid cell along a segment gets its own point
    auto appendAlong = [&](const Point3D& from, const Point3D& to, bool withStart) {
        Point2D g0;
        Point2D g1;
        const Point3D a = projected(from, g0);
        const Point3D b = projected(to, g1);
        if (withStart)
            append(a, &g0);
        // wrapped columns jump at the area's start angle: count the steps the angle takes
        const double columnSteps = m_settings.gridColumnsPerTurn > 0
                                       ? std::fabs(to.y - from.y) * m_settings.inverseGridY
                                       : std::fabs(g1.y - g0.y);
        // The longer of the row and column distances sets the number of steps, so neighbours are
        // at most one cell apart. With k = 3.5, points are added at i = 1, 2 and 3, then the end
        // point.
        const double k = std::max(std::fabs(g1.x - g0.x), columnSteps);
        for (int i = 1; i < k; ++i) {
            const double t = i / k;
            Point2D g;
            const Point3D q = projected(
                {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), from.z + t * (to.z - from.z)}, g);
            append(q, &g);
        }
        append(b, &g1);
    };
    Point3D previous;
    int previousTurn = 0;
    for (int i = 0; i < curve.count(); ++i) {
        int t = 0;
        const Point3D p = toPatternPoint(*curve.getPoint(i), t);
        // Taken from the curve's own z, before any grid height is added.
        m_highestZ = std::max(m_highestZ, curve.getPoint(i)->z);
        // where the piece of the segment in p's turn starts
        Point3D from = previous;
        if (i > 0 && m_settings.wraps && t != previousTurn) {
            // the segment crosses the 0/360 seam n times: a new line at every crossing, and over
            // the geometry each piece is projected like any other part of the segment
            const int n = std::abs(t - previousTurn);
            const int u = t > previousTurn ? 1 : -1;
            // The unwrapped angle between the two points. From 350 to 10 one turn on, it is 360 +
            // 10 - 350 = 20, and the seam lies at f = (360 - 350) / 20 = 0.5. It cannot be zero,
            // since points in different turns have different angles.
            const double length = u * n * 360.0 + p.y - previous.y;
            for (int j = 1; j <= n; ++j) {
                const double f = (u * j * 360.0 - previous.y + (u < 0 ? 360.0 : 0.0)) / length;
                const Point3D s{previous.x + f * (p.x - previous.x), 0.0, previous.z + f * (p.z - previous.z)};
                const Point3D seam{s.x, u > 0 ? 360.0 : 0.0, s.z};
                if (geometry)
                    appendAlong(from, seam, line->empty());
                else
                    append(seam, nullptr);
                line = &tour.newLine(lineType, setSource, sourceValue);
                if (lineType == kLineVCarving)
                    line->setSourceIndex(curve.mark());
                // The new line starts at the same place on the part, but at the other end of the
                // angle range.
                from = Point3D{s.x, u > 0 ? 0.0 : 360.0, s.z};
                if (!geometry)
                    append(from, nullptr);
            }
        }
        if (!geometry) {
            append(p, nullptr);
        } else if (i == 0 || curve.count() == 1) {
            Point2D g;
            append(projected(p, g), &g);
        } else {
            appendAlong(from, p, line->empty());
        }
        previous = p;
        previousTurn = t;
    }
    // A curve that ends (or turns) exactly on the seam leaves a line of its one seam point:
    // nothing to cut there, and a chain of one movement would plunge like a drill hole.
    auto it = std::next(tour.lines().begin(), std::ptrdiff_t(linesBefore));
    // Going from 370 back to 360 shows the case: the new line starts at 360 and the end point
    // equals it. Lines of one-point curves are kept, and lines the tour had before are not
    // touched.
    while (it != tour.lines().end()) {
        if (it->empty() || (curve.count() > 1 && it->size() < 2))
            it = tour.lines().erase(it);
        else
            ++it;
    }
}

void CurveTransfer::transferCurves(ToolpathStrategyPattern& pattern, const CurveGroups& groups, bool kindFlag,
                                   int tourLineType, int lineType, bool setSource)
{
    // A line type of 0 takes over the tour's type; source values are set only for the two pocket
    // types.
    const int type = lineType == 0 ? tourLineType : lineType;
    const bool source = setSource && (type == kLinePocketing || type == kLineFlatPocket);
    std::vector<ToolpathStrategyPatternTour*> tours;
    tours.reserve(groups.size());
    for (std::size_t k = 0; k < groups.size(); ++k) {
        // Tours are added before the threads start, so their order follows the groups and the
        // pattern itself does not grow in parallel. An empty group still gets a tour.
        ToolpathStrategyPatternTour& tour = pattern.addTour(kindFlag ? 1 : 0);
        tour.setLineType(tourLineType);
        tours.push_back(&tour);
    }
    // Each group fills its own tour on the calculation's threads, by a transfer of its own;
    // their highest curve Z is this transfer's afterwards.
    std::vector<double> highest(groups.size(), m_highestZ);
    forEachChunk(int(groups.size()), kGroupsPerTransfer, defaultThreadCount(), [&](int first, int last) {
        // transferCurve changes m_highestZ, so sharing this object between threads would be a data
        // race.
        CurveTransfer own(m_settings);
        for (int k = first; k <= last; ++k) {
            own.m_highestZ = highest[std::size_t(k)];
            for (const Polyline* curve : *groups[std::size_t(k)])
                if (curve->hasPoints())
                    own.transferCurve(*tours[std::size_t(k)], *curve, type, source, curve->mark());
            highest[std::size_t(k)] = own.m_highestZ;
        }
    });
    for (const double z : highest)
        m_highestZ = std::max(m_highestZ, z);
    // Splitting comes first, so that joining and simplifying work on lines already parted at the
    // gaps.
    pattern.splitAtMissingPoints();
    pattern.joinTouchingLines();
    pattern.simplifyLines();
}

} // namespace kelvora::toolpath
