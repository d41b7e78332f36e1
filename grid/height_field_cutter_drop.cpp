#include "grid/height_field_cutter_drop.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kelvora {

HeightFieldCutterDrop::HeightFieldCutterDrop(CellHeightField field, CutterEnd end, double tipBelowCorner)
    : m_field(std::move(field)), m_end(end), m_reach(end.reach()), m_tipBelowCorner(tipBelowCorner)
{
}

double HeightFieldCutterDrop::tipZ(double x, double y, double floor) const
{
    const CellHeightField& f = m_field;
    if (f.columns <= 0 || f.rows <= 0 || std::size_t(f.columns) * std::size_t(f.rows) > f.tops.size()
        || !(m_reach > 0.0))
        return floor;
    const double rf = m_end.flatRadius, rc = m_end.cornerRadius, cone = m_end.coneSlope;
    // a ball-tipped cone: a sphere out to rf, then the flank from lift above the tip
    const double ball = cone > 0.0 ? m_end.tipBallRadius : 0.0, lift = cone > 0.0 ? m_end.flankLift() : 0.0;
    const int c0 = std::max(0, int(std::floor((x - m_reach - f.x0) / f.cellX)));
    const int c1 = std::min(f.columns - 1, int(std::floor((x + m_reach - f.x0) / f.cellX)));
    const int r0 = std::max(0, int(std::floor((y - m_reach - f.y0) / f.cellY)));
    const int r1 = std::min(f.rows - 1, int(std::floor((y + m_reach - f.y0) / f.cellY)));
    // Over one column the highest contact is its top's point nearest the axis: the end rises
    // with the distance from the axis, and the column's walls stand no higher than its top.
    double best = floor + m_tipBelowCorner;
    for (int r = r0; r <= r1; ++r) {
        const double lowY = f.y0 + r * f.cellY;
        const double dy = std::max({0.0, lowY - y, y - (lowY + f.cellY)});
        const double* row = f.tops.data() + std::size_t(r) * std::size_t(f.columns);
        for (int c = c0; c <= c1; ++c) {
            const double top = row[c];
            if (top + rc <= best)
                continue;
            const double lowX = f.x0 + c * f.cellX;
            const double dx = std::max({0.0, lowX - x, x - (lowX + f.cellX)});
            const double d = std::hypot(dx, dy);
            if (d > m_reach)
                continue;
            const double off = d - rf;
            const double rise = off <= 0.0   ? (ball > 0.0 ? std::sqrt(std::max(0.0, ball * ball - d * d)) - ball : rc)
                                : cone > 0.0 ? -lift - cone * off
                                             : std::sqrt(std::max(0.0, rc * rc - off * off));
            best = std::max(best, top + rise);
        }
    }
    return best - m_tipBelowCorner;
}

} // namespace kelvora
