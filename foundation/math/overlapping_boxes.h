#pragma once
// The pairs of boxes that overlap in XY, found on a grid, so that a drawing of many curves
// compares each curve only with the curves near it instead of with every other one.

#include "foundation/math/box3d.h"

#include <functional>
#include <vector>

namespace kelvora {

// Calls visit(i, j), i < j, once for every pair of the boxes whose XY extents overlap when
// grown by tol, until visit returns true; true when it did. A box with a NaN or infinite
// bound is paired with every other box.
bool anyOverlappingPair(const std::vector<Box3D>& boxes, double tol, const std::function<bool(int, int)>& visit);

} // namespace kelvora
