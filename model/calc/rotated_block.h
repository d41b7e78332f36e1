#pragma once
// The limits a box-shaped block turned about the X axis puts on a rotary calculation: how far the
// block reaches from the axis at each angle, and the band of heights it covers across a row of
// the grid seen at one angle. Angles in degrees; the part turned by +a about X is seen from +Z.

#include <vector>

namespace kelvora {

// The block's cross-section across the axis (model units).
struct BlockSection {
    double minY = 0.0;
    double maxY = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;
};

// The distance from the axis to the block along the direction that lies on top at angle a (the
// section grown by skin, its sides further by width as they face the view), never beyond the
// grown corner of that quadrant.
double blockRadiusAtAngle(const BlockSection& block, double angleDeg, double skin, double width);

// Heights between which the block lies over a column of a row seen at one angle; lower > upper
// where the column misses the block.
struct ColumnLimits {
    double lower = 0.0;
    double upper = 0.0;
};

// The limits of each column at offset columnY[k] across the row (model units from the row's
// middle). The lower limit drops by dropBelow (the ball's height under the tip).
std::vector<ColumnLimits> rotatedBlockLimits(const BlockSection& block, double angleDeg, double width, double dropBelow,
                                             const std::vector<double>& columnY);

// value limited to the column: where the column misses the block the value comes out at its
// upper limit, below anything of the block.
double clampIntoColumn(double value, const ColumnLimits& limits);

} // namespace kelvora
