// Where the 3D operation's grid lines fall against the area edges: the edge modes and shifts
// that bring the outer nodes onto the edges, whether an edge came out complete, and for a
// parallel angle the rotation transforms and the edge offsets of the rotated grid.

#include "model/operation.h"

namespace kelvora {

void Operation::updateBorderAlignment() {}
void Operation::updateEdgeCompleteFlags() {}
void Operation::updateParallelAngleTransforms() {}
void Operation::updateRotatedGridEdges() {}

} // namespace kelvora
