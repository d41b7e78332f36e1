#pragma once
// The operation's side of a box block turned about X on a rotary calculation: the block's reach
// per angle row and the row grid held to the block (the geometry is in rotated_block.h).

namespace kelvora {

class DoubleArray;
class OperationBase;
class OperationZGrid;

// Block limits of an operation's rotary calculation when its part's block is a box turned about
// X (nothing otherwise). Radii: entry i for the angle i * angleStep + areaMinA, the block's reach
// from the axis (skin added, half the envelope more for hot-wire and horizontal cutters, the
// sides facing the view grown by width): the material top the strategies read per angle.
void fillBlockRadiusPerRow(const OperationBase& operation, DoubleArray& radii, double skin, double width);
// The row grid seen at angleDeg held to the block: heights above it lowered onto it, below it
// (less the ball's height) raised, and columns beside it set to outsideValue held into their
// limits. Answers the last value it changed a cell to (outsideValue when none changed).
double clampToRotatedBlock(const OperationBase& operation, OperationZGrid& rowGrid, double angleDeg,
                           double outsideValue, double width);

} // namespace kelvora
