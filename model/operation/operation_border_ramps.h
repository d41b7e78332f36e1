#pragma once
// The edge correction of a 3D operation on a square grid: the outermost nodes the strategies
// trace lie a fraction of a cell beyond the area's edges (border shifts, or on a turned grid the
// offsets of each line's outermost node); they are raised to the tool height at the true edge,
// and the strategies move them onto it.

#include <vector>

namespace kelvora {

class InterZGrid;
class Operation;

// The operation's grid carries edge corrections: shifted borders on a flat square grid that is
// not turned, tilted or round, traced from node to node (parallel, crosswise and block).
bool usesEdgeCorrection(const Operation& operation);
// The same on a turned grid, from the offsets of its rotated edges (needs the offsets of the
// calculation, Operation::updateRotatedGridEdges).
bool usesRotatedEdgeCorrection(const Operation& operation);
// The same on the polar grid of the radial strategies: each ray's first and last ring lie
// beyond where the ray enters and leaves the area.
bool usesRoundEdgeCorrection(const Operation& operation);
// The same on a tilted part along the Y sides, which the tilt about Y leaves in place.
bool usesTiltedEdgeCorrection(const Operation& operation);
// The outermost nodes of the area (the area grid placed at the grid centre index, or on a
// turned grid the first and last node of each line, on a polar grid each ray's first and last
// ring) of inter raised to the tool height at the
// true edge, extrapolated from their inner neighbours; nothing without an edge correction.
void computeOperationBorderRamps(const Operation& operation, InterZGrid& inter);

// A node of the turned grid that the correction moves onto the area's edge: its machine-frame
// move.
struct EdgeNodeShift {
    int row = 0;
    int column = 0;
    double dx = 0.0;
    double dy = 0.0;
};
// Sorted by row, then column; a corner node takes one move, the one its ramp was computed for.
std::vector<EdgeNodeShift> rotatedEdgeShifts(const Operation& operation, const InterZGrid& inter);
// A node of a tilted grid beyond a Y side, by intermediate grid row and column: moved across
// the rows onto the side, or (its ramp cut off at the area's top) left out.
struct TiltedEdgeNode {
    int row = 0;
    int column = 0;
    double dy = 0.0;
    bool moves = false;
};
// Every row's nodes beyond the Y sides, sorted by row, then column; empty without the correction.
std::vector<TiltedEdgeNode> tiltedEdgeNodes(const Operation& operation, const InterZGrid& inter);
// The polar grid's nodes so moved, by ring (relative to the smallest ring) and angle, sorted.
std::vector<EdgeNodeShift> roundEdgeShifts(const Operation& operation, const InterZGrid& inter);

} // namespace kelvora
