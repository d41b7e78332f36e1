#pragma once
// The skip-mask settings of a 3D operation: what the operation, its area and its part say about
// the cells a toolpath leaves out. The values of the grids the calculation fills come in beside.

#include "grid/grid_skip_mask.h"

namespace kelvora {

class Operation;

// A stretch of area coordinates along X, at one Y (a tilted tool leans in XZ).
struct AreaStretch {
    double fromX = 0.0;
    double toX = 0.0;
    double y = 0.0;
};

// What the calculation knows of the grids when it builds the masks.
struct SkipMaskGridValues {
    int cadOffsetX = 0; // where the operation grid's cell (0, 0) lies in the CAD grid
    int cadOffsetY = 0;
    int cadCalculatedRows = 0; // the CAD grid's calculated size, for the extended target
    int cadCalculatedColumns = 0;
    double gridDistanceX = 1.0;
    double gridDistanceY = 1.0;
    double areaX = 0.0; // the area origin position
    double areaY = 0.0;
    double level = 0.0;                      // the operation's plain level
    double floorHeight = 0.0;                // the level plus the roughing skin
    const DoubleArray* levelTable = nullptr; // per CAD X index, for the plain level (tilted parts)
    const DoubleArray* floorTable = nullptr; // per CAD X index, for the floor height
    bool flatCutter = true;
    int sampleStep = 1;
    int lineStep = 1;
    double cutterReachX = 0.0;
    double cutterReachY = 0.0;
    const RoundGridRanges* round = nullptr;
    std::function<Point2D(int, int)> roundCellPosition;
    std::function<double(int, int)> roundTangentialDistance;
    // A tilted tool: the stretch of the world, where the freeform area's polygons lie, that the
    // tool's tip covers over a point of the grid's frame (empty: the frames agree). The point is
    // inside the area when the whole stretch is.
    std::function<AreaStretch(double, double)> gridToArea;
};

// The direction kind of a strategy: 4 offset, 3 block, 1 lines along X, 2 lines along Y, else 0.
int skipMaskDirectionKind(int strategyType);

SkipMaskSettings skipMaskSettings(const Operation& operation, bool contourMode, const SkipMaskGridValues& grid);

} // namespace kelvora
