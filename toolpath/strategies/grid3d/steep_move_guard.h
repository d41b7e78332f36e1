#pragma once
// Cutting moves run straight between grid samples, while the tool's drop height between two
// samples bends with the tool's tip: over an edge of the model or where the path rises onto a
// wall it follows an arc of the tip's radius and climbs above the straight chord. Where that
// arc through a move's two ends rises more than the tolerance above the chord, the move is
// replaced by a short polyline lying above the arc.

#include "toolpath/core/tc_movement_base_data.h"

#include <vector>

namespace kelvora::toolpath {

// tipRadius: the radius of the cutter's rounded tip (a ball-nose's ball); 0 leaves the moves.
// Rapid moves and vertical moves (in the world too, under a tilted tool: see SlantedCeiling)
// are left as they are, and so are cuts (not links) that rise
// less than a quarter of their run.
// ramps: the indices, ascending, of the moves that are ramp points (TypeBaseRoot::
// rampRecords). A cut from a ramp point (down the ramp, or off its last point
// onto the plunge point) is left as it is too: a ramp descends through stock above its
// chain's path, not along the model, so the tip's arc through its ends says nothing about the
// model there, and lifting it would only hump it and steepen its descent past the ramping angle.
// The moves are judged on the calculation's share of the cores (platform/thread_budget.h); the
// result does not depend on how many there are.
// A height that falls as X grows, z <= (limit - x) / slope: the far edge of a tilted tool's
// band. A point lifted above it is held down to it, though never below the move's straight run,
// so a lifted move whose ends lie inside the band stays inside it. A slope of 0 holds nothing.
struct SlantedCeiling {
    double limit = 0.0;
    double slope = 0.0;
};

// plungeFactor: the operation's plunge rate; a lifted move's pieces that go down take no more than
// it where steeper than 30 degrees, and no more than 0.2 above it where shallower (1: as they were).
// sampleStep: the farthest two neighbouring samples of a path lie apart in the plane. A cut that
// runs farther stands for the samples on its straight run that the point reduction left out: the
// tip's arc over one such step lifts its whole run, which keeps to its samples' heights (0: every
// cut joins two neighbouring samples).
void guardSteepMoves(std::vector<TCMovementBaseData>& moves, double tipRadius, double tolerance,
                     const std::vector<std::size_t>& ramps = {}, const SlantedCeiling& ceiling = {},
                     double plungeFactor = 1.0, double sampleStep = 0.0);

} // namespace kelvora::toolpath
