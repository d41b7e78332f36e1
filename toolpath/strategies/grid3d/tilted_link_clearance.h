#pragma once
// A tilted tool's links run between rows whose levels follow the block's turned top (a slanted
// line in the tool's frame) up to its highest corner and stay level beyond it: a straight link
// from a row beyond the corner down to one on the slanted level, or a link point a row's level
// left under the end that has moved off its row, cuts into the block. Such links are raised,
// and only those: the rest keep their heights.

#include "toolpath/core/tc_movement_base_data.h"

#include <vector>

namespace kelvora::toolpath {

// The lowest the tool's tip may pass over the turned block at a tool-frame X: the block's top
// through its highest corner (cornerX, cornerZ) at slope, raised by the most the end's flank
// rises over it (rise), and no higher than the corner itself, over which no end reaches.
struct TiltedBlockTop {
    double cornerX = 0.0;
    double cornerZ = 0.0;
    double slope = 0.0;
    double rise = 0.0;

    double clearanceAt(double x) const;
};

// A link point under the clearance on the way to (or from) a cut straight along the tool's axis
// rises to the clearance, no higher than that cut; a link whose two ends clear the block but
// whose straight run passes under the corner's clearance has its lower end raised, where the
// move beyond that end runs along the tool's axis (so only that move grows).
void raiseLinksOverTiltedBlock(std::vector<TCMovementBaseData>& moves, const TiltedBlockTop& top);

} // namespace kelvora::toolpath
