#pragma once
// The top and bottom faces of a freeform machining area, filled from its curves. Kept apart
// from the GL drawing: the tessellator's header does not mix with Qt's keywords.

#include <vector>

namespace kelvora {

class Polyline;

// The cap of a freeform area: its curves filled by the odd rule (an island cuts a hole, a curve
// inside the island fills again) as triangles x, y counter-clockwise, six doubles each.
std::vector<double> freeformCapTriangles(const std::vector<Polyline>& curves);

} // namespace kelvora
