#pragma once
// The world levels a tilted grid's area spans. Its heights lie in the tool's frame, slanted row by
// row; the freeform mask and the strategies' layers both read the lowest and highest world level
// through the area's nodes from here, so that their floors are one and the same value.

#include <cfloat>

namespace kelvora {

class DoubleArray2D;
class ToolTiltTransform;
struct AreaNodeRange;
struct TiltedGridFrame;

struct WorldLevelRange {
    double low = DBL_MAX;
    double high = -DBL_MAX;
    bool isEmpty() const { return low > high; }
};

// Over the nodes of tips (rows along X) in nodes, each at X i dX - originX of the tool's frame, as
// the grid was filled and clamped there; nodes without a height are passed over.
WorldLevelRange tiltedWorldLevelRange(const DoubleArray2D& tips, const AreaNodeRange& nodes,
                                      const ToolTiltTransform& tilt, const TiltedGridFrame& frame);

} // namespace kelvora
