#include "toolpath/strategies/vector/curve_transfer.h"

#include "toolpath/strategies/toolpath_strategy_pattern.h"
#include "vector/curve_nesting.h"
#include "vector/polyline.h"

#include <cmath>
#include <cstdlib>

namespace kelvora::toolpath {

void groupSelectedCurves(const CurveList& selected, CurveGroups& groups, CurveKind kind, int profilingStrategy)
{
    CurveList copies;
    appendCopies(selected, copies);
    CurveNesting nesting(&copies, false);
    nesting.calculate();
    switch (kind) {
    case CurveKind::Pocketing:
        nesting.groupCurves(groups, false, true, false);
        break;
    case CurveKind::VCarving:
        nesting.groupCurves(groups, false, true, true);
        break;
    case CurveKind::Profiling:
        nesting.groupCurves(groups, profilingStrategy == 1, profilingStrategy != 0, false);
        break;
    case CurveKind::Drilling:
        break;
    }
}

void groupDrillHoles(const std::vector<Point2D>& holes, CurveGroups& groups)
{
    for (const Point2D& h : holes) {
        auto g = std::make_unique<CurveList>();
        addNewCurve(*g)->addPoint(h.x, h.y, 0.0);
        g->front()->updateBounds();
        groups.push_back(std::move(g));
    }
}

void prepareCurves(CurveGroups& list, const CollectSettings& s)
{
    if (!s.usesCurveZ)
        setZAll(list, 0.0);
    if (!s.placement.isIdentity())
        transformAll(list, s.placement);
    openAll(list);
    countRemovedCollinearPoints(list, 0.001, 0.0001, 0.001);
    updateBoundsAll(list);
    if (s.mirrorForUnderside) {
        const double c = std::fabs(s.blockCentreY) <= 1e-4 ? 0.0 : s.blockCentreY;
        for (auto& g : list)
            for (Polyline* curve : *g) {
                for (int i = 0; i < curve->count(); ++i)
                    curve->getPoint(i)->y = 2.0 * c - curve->getPoint(i)->y;
                curve->updateBounds();
            }
    }
}

void clipCurvesToBlock(CurveGroups& list, CurveKind kind, const CollectSettings& s)
{
    Rect2D area = s.blockRect;
    if (s.partOnRotationAxis) {
        area.minY = -1e300;
        area.maxY = 1e300;
    }
    const bool wide = kind == CurveKind::Pocketing || kind == CurveKind::VCarving;
    const double r = s.cutterRadius;
    area.grow(s.blockBorderMethodOne ? (wide ? 2.0 * r : r) : (wide ? r : 0.0));
    removeCurvesOutside(area, list, s.partOnRotationAxis);
}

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
        angle -= turn * 360.0;
    }
    q.y = angle;
    return q;
}

void CurveTransfer::transferCurve(ToolpathStrategyPatternTour& tour, const Polyline& curve, int lineType,
                                  bool setSource, int sourceValue)
{
    auto* line = &tour.newLine(lineType, setSource, sourceValue);
    if (lineType == kLineVCarving)
        line->setSourceIndex(curve.mark());
    auto append = [&line](const Point3D& p) {
        if (const auto* last = line->lastPoint(); last && last->position == p)
            return;
        line->appendPoint(p);
    };
    Point3D previous;
    int previousTurn = 0;
    for (int i = 0; i < curve.count(); ++i) {
        int t = 0;
        const Point3D p = toPatternPoint(*curve.getPoint(i), t);
        m_highestZ = std::max(m_highestZ, curve.getPoint(i)->z);
        if (i > 0 && m_settings.wraps && t != previousTurn) {
            // the segment crosses the 0/360 seam n times: a new line at every crossing
            const int n = std::abs(t - previousTurn);
            const int u = t > previousTurn ? 1 : -1;
            const double length = u * n * 360.0 + p.y - previous.y;
            for (int j = 1; j <= n; ++j) {
                const double f = (u * j * 360.0 - previous.y + (u < 0 ? 360.0 : 0.0)) / length;
                const Point3D s{previous.x + f * (p.x - previous.x), 0.0, previous.z + f * (p.z - previous.z)};
                append({s.x, u > 0 ? 360.0 : 0.0, s.z});
                line = &tour.newLine(lineType, setSource, sourceValue);
                if (lineType == kLineVCarving)
                    line->setSourceIndex(curve.mark());
                append({s.x, u > 0 ? 0.0 : 360.0, s.z});
            }
        }
        append(p);
        previous = p;
        previousTurn = t;
    }
    tour.lines().remove_if([](const ToolpathStrategyPatternLine& l) { return l.empty(); });
}

void CurveTransfer::transferCurves(ToolpathStrategyPattern& pattern, const CurveGroups& groups, bool kindFlag,
                                   int tourLineType, int lineType, bool setSource)
{
    const int type = lineType == 0 ? tourLineType : lineType;
    const bool source = setSource && (type == kLinePocketing || type == kLineFlatPocket);
    for (const auto& g : groups) {
        ToolpathStrategyPatternTour& tour = pattern.addTour(kindFlag ? 1 : 0);
        tour.setLineType(tourLineType);
        for (const Polyline* curve : *g)
            if (curve->hasPoints())
                transferCurve(tour, *curve, type, source, curve->mark());
    }
    pattern.splitAtMissingPoints();
    pattern.joinTouchingLines();
    pattern.simplifyLines();
}

} // namespace kelvora::toolpath
