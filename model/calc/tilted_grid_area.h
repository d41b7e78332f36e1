#pragma once
// A tilted tool's grid lies in the tool's frame, the freeform area's polygons in the world. A
// point of the grid turns back to the world about the tilt's pivot, and where it lands depends on
// the height the tip stands at there: on the part, or higher up where a roughing layer's level
// runs above the part. The freeform mask keeps a cell only where every such height lands inside.

#include "model/operation/operation_skip_mask.h"

#include <cfloat>
#include <functional>

namespace kelvora {

class DoubleArray2D;
class ToolTiltTransform;

struct TiltedGridFrame {
    double dX = 1.0; // grid distances
    double dY = 1.0;
    double originX = 0.0; // node (i, j) lies at (i dX - originX, j dY - originY) in the tool's frame
    double originY = 0.0;
};

// The heights a cut over a node may take, in the tool's frame: the tip (rows along X, columns
// along Y) raised to the layers' lowest level, and with roughing layers up to their highest.
// The levels are Z values that the tool's frame slants row by row and raises by rise, as the
// strategies' layers do; -DBL_MAX leaves the tip alone.
struct TiltedGridHeights {
    const DoubleArray2D* tips = nullptr;
    double bottomLevel = -DBL_MAX;
    double upperLevel = -DBL_MAX;
    double rise = 0.0;
};

// The world level whose slanted line passes through height z at X x of the tool's frame: the
// inverse of ToolTiltTransform::tiltedZ at that X.
double worldLevelOfTilted(const ToolTiltTransform& tilt, double x, double z);

// Maps a test point (x, y) of the tool's frame, which stands for the cells between the nodes on
// either side of x on y's column and the column before (the four nodes the freeform mask frees
// for it), to the world stretch along X that cuts over those cells may reach. Nodes outside the
// grid take the nearest one. The grids and the transform must outlive the answer.
std::function<AreaStretch(double, double)>
tiltedGridToWorld(const TiltedGridHeights& heights, const ToolTiltTransform& tilt, const TiltedGridFrame& frame);

} // namespace kelvora
