#pragma once
// A helix crosses the seam of the turn once per turn: the pass that ends at one end of the
// angle range goes on from the other end at the same X and height. The layers link such passes
// like any two chains (up, across, down); joinHelixSeams makes the flat records one continuous
// helix again: the link goes, and the next pass's first cut becomes a wrap-around (the A axis
// keeps counting instead of turning back). The approach after the link may come down in
// several steps over the landing point; they go with the link.

#include "toolpath/core/tc_movement_base_data.h"

#include <vector>

namespace kelvora::toolpath {

// fullTurn: the angle range of the turn (degrees). Answers how many seams were joined.
int joinHelixSeams(std::vector<TCMovementBaseData>& records, double fullTurn);

} // namespace kelvora::toolpath
