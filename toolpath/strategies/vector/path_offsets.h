#pragma once
// Offsets of integer paths for the vector strategies: closed curves outward or inward, open
// curves to one side only, and the inward rings that clear a pocket. The clipping adapter does
// the offsetting; the integer deltas, join styles, the cutting of one side out of an open
// outline and the tidying of pieces are decided here.

#include "foundation/clip/clipper.h"

#include <vector>

namespace kelvora {
class CalcProgressor;
} // namespace kelvora

namespace kelvora::toolpath {

enum class OffsetSide { Right = 0, Left = 1 };

// Offsets every closed path (a repeated end point is ignored) by distance, outward or inward,
// with round joins; appends the results closed explicitly. A distance within 1e-4 of 0 offsets
// by 0.01. True when a path resulted.
bool offsetPolygons(const clip::Paths64& closed, clip::Paths64& out, double distance, bool outward);

// Offsets each open path to one side of its direction of travel (y up) and appends the pieces,
// each running from the path's start towards its end. A distance within 1e-4 of 0 offsets by
// 0.01; a negative distance offsets to the other side.
void offsetPathsOneSide(const clip::Paths64& open, clip::Paths64& out, double distance, OffsetSide side);

// Appends the rings that clear the area inside the boundary: the first at first from it (round
// joins), then every step further in (offsets of the first ring, mitred), until a ring is empty;
// when step exceeds limit, one more ring half a step short of the empty one. ringCounts gets
// the path count of every ring that produced paths. progress may be null; it is given
// expectedRings + 3 steps. A step below 0.0001 gives the first ring only. True when any path
// resulted.
bool offsetRings(const clip::Paths64& boundary, clip::Paths64& out, std::vector<int>& ringCounts, double first,
                 double step, double limit, CalcProgressor* progress, int expectedRings);

// Parts of the one-sided offset, exposed for their tests.
namespace offset_detail {

// The nudge of a path that doubles back at vertex i: +1 counter-clockwise, -1 clockwise, 0 none
// (the path does not double back there, or nothing decides the side).
int reversalDirection(const clip::Path64& path, int i, OffsetSide side, int* movedNeighbour);
// Removes end points that fold back onto the point two (or three) before them.
void tidyPathEnds(clip::Path64& path);

} // namespace offset_detail

} // namespace kelvora::toolpath
