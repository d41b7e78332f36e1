#pragma once
// The edge correction of a 3D operation on a plain square grid: the outermost nodes the
// strategies trace lie a fraction of a cell beyond the area's edges (border shifts); they are
// raised to the tool height at the true edge, and the strategies move them onto it.

namespace kelvora {

class InterZGrid;
class Operation;

// The operation's grid carries edge corrections: shifted borders on a flat square grid that is
// not turned, tilted or round, traced from node to node (parallel, crosswise and block).
bool usesEdgeCorrection(const Operation& operation);
// The outermost nodes of the area (the area grid placed at the grid centre index) of inter
// raised to the tool height at the true edge, extrapolated from their inner neighbours; nothing
// without an edge correction.
void computeOperationBorderRamps(const Operation& operation, InterZGrid& inter);

} // namespace kelvora
