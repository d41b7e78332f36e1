#pragma once
// Which corners a click near a closed curve gives dog-bones: near a corner (within the snap
// distance) that corner only, with the slot along the leg whose length is closer to the slot
// size (the touched segment on a tie); elsewhere on a segment both its corners. The corners that
// qualify under the settings form the candidate.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"
#include "vector/curve_list.h"

#include <vector>

namespace kelvora {

class DogboneSettings;
class Polyline;
class PolylineSegmentData;
class PolylineTouchData;

// touch: a segment of a closed curve as the pick fills it (its curve measured as placed).
// reversed: inside profiling. The candidate's startIndex is the first point of the segment the
// slot runs along.
bool placeCandidate(const PolylineTouchData& touch, const DogboneSettings& settings, double snap, bool reversed,
                    PolylineSegmentData& candidate);

// One copy per curve as the part places it (an empty one for a null entry), for the touch.
CurveList placedCopies(const std::vector<Polyline*>& curves, const Matrix4x4& placement);

// The touch on the first closed curve of placed within the tolerance; the candidate names the
// curve of sources at the same index and its points. False when nothing qualifies.
bool findCandidate(const CurveList& placed, const std::vector<Polyline*>& sources, const Point2D& at, double tolerance,
                   double snap, const DogboneSettings& settings, bool reversed, PolylineSegmentData& candidate);

} // namespace kelvora
