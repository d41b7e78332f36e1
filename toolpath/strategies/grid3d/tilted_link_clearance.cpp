#include "toolpath/strategies/grid3d/tilted_link_clearance.h"

#include <algorithm>
#include <cmath>

namespace kelvora::toolpath {

namespace {

constexpr double kTolerance = 1e-6;

bool alongAxis(const TCMovementBaseData& a, const TCMovementBaseData& b)
{
    return std::fabs(a.x() - b.x()) <= 1e-9 && std::fabs(a.y() - b.y()) <= 1e-9;
}

// A link point left under the clearance between a link and a cut straight above or below it.
void raiseDippedLinkPoints(std::vector<TCMovementBaseData>& moves, const TiltedBlockTop& top)
{
    for (std::size_t i = 1; i + 1 < moves.size(); ++i) {
        TCMovementBaseData& m = moves[i];
        const TCMovementBaseData& before = moves[i - 1];
        const TCMovementBaseData& after = moves[i + 1];
        // the way in is a link and the way on climbs the axis, or the other way round
        const TCMovementBaseData* upper = nullptr;
        if (m.isNonCutting() && alongAxis(m, after) && after.z() > m.z())
            upper = &after;
        else if (m.isNonCutting() && after.isNonCutting() && alongAxis(before, m) && before.z() > m.z())
            upper = &before;
        if (!upper)
            continue;
        const double z = std::min(upper->z(), top.clearanceAt(m.x()));
        if (m.z() < z - kTolerance)
            m.setZ(z);
    }
}

// A link whose ends clear the block may still pass under the corner between them.
void raiseLinksUnderTheCorner(std::vector<TCMovementBaseData>& moves, const TiltedBlockTop& top)
{
    if (!(top.slope > 0.0))
        return;
    // the clearance rises along the slanted top up to kink and stays level beyond it
    const double kink = top.cornerX - top.rise / top.slope;
    for (std::size_t i = 1; i < moves.size(); ++i) {
        TCMovementBaseData& a = moves[i - 1];
        TCMovementBaseData& b = moves[i];
        if (!b.isNonCutting() || a.z() < top.clearanceAt(a.x()) - kTolerance
            || b.z() < top.clearanceAt(b.x()) - kTolerance)
            continue;
        const double lo = std::min(a.x(), b.x()), hi = std::max(a.x(), b.x());
        if (!(kink > lo && kink < hi))
            continue;
        const double chord = a.z() + (b.z() - a.z()) * (kink - a.x()) / (b.x() - a.x());
        if (chord >= top.cornerZ - kTolerance)
            continue;
        // the lower end rises where the move beyond it runs along the axis
        const bool aLower = a.z() < b.z();
        TCMovementBaseData& lower = aLower ? a : b;
        const TCMovementBaseData* beyond =
            aLower ? (i >= 2 ? &moves[i - 2] : nullptr) : (i + 1 < moves.size() ? &moves[i + 1] : nullptr);
        if (beyond && alongAxis(*beyond, lower))
            lower.setZ(std::max(lower.z(), top.cornerZ));
    }
}

} // namespace

double TiltedBlockTop::clearanceAt(double x) const
{
    return std::min(cornerZ + (x - cornerX) * slope + rise, cornerZ);
}

void raiseLinksOverTiltedBlock(std::vector<TCMovementBaseData>& moves, const TiltedBlockTop& top)
{
    raiseDippedLinkPoints(moves, top);
    raiseLinksUnderTheCorner(moves, top);
}

} // namespace kelvora::toolpath
