#pragma once
// The operation's grid values that the grid-fed strategies read.

#include "toolpath/core/cutting_direction.h"

#include <array>
#include <functional>
#include <vector>

namespace kelvora {
class CompactFractionGrid;
class DoubleArray2D;
} // namespace kelvora

namespace kelvora::toolpath {

// The operation's grid values the grid-fed strategies read. The 3D operation's calculation fills
// them with the strategy's grid inputs; without inputs a strategy supplies them through
// readGridSettings.
struct GridSourceSettings {
    int strategyType = 0; // StrategyType; the Crosswise parent sets 0 or 1
    int mainStrategy = 0;
    CuttingDirection cuttingDirection = CuttingDirection::Meander;
    bool allowsAlternatingPaths = true;
    double areaTopZ = 0.0;     // top of the area to machine
    double gridMinZ = 0.0;     // lowest Z of the operation's grid
    double roughingSkin = 0.0; // mm left on the part
    bool completeRoughingPerIsland = false;
    bool partUsesTilt = false;
    double gridDistanceX = 1.0;              // mm between grid rows
    double gridDistanceY = 1.0;              // mm between grid columns
    double toolpathDistance = 1.0;           // mm between neighbouring paths
    double toolpathStepsize = 1.0;           // mm along a path
    bool usesCutterToolpathDistance = false; // the paths lie one flute diameter apart
    int numReducedInitialPaths = 1;
    double freeMovementZ = 0.0; // retract height of the first and last move
    double linkZ = 0.0;         // retract height between paths
    double fluteDiameter = 0.0; // mm
    double highChipLoadRatePercent = 100.0;
    bool protectVerticalSurfaces = false;
    bool checkVerticalSurfacesRatio = false;
    double verticalSurfacesRatio = 0.0;
    // The cutter's tip is not a whole ball: over a wall's edge its drop height falls as a step
    // between two grid samples, and the chains go round such steps (TCChainGridSrc::
    // addStepCorners) unless the wall protection above does. A ball's arc is guarded later.
    bool cornersAtSteps = false;
    // The radius (mm) of the cutter's rounded end, round which its drop height bends over a
    // convex edge, never more sharply; 0 where the drop height may kink or step there (a flat
    // end, a cone).
    double roundedEndRadius = 0.0;
    // The drop-cutter's tip height at a fractional position of the area grid (rows along X),
    // from the same CAD cells and cutter cells its nodes come from (dropOffNode), or floor where
    // it stands no higher; empty where those are not at hand and on polar and rotary grids, which
    // ask dropAtXY.
    std::function<double(double row, double column, double floor)> dropAt;
    // The same at a position of the movements' plane (mm), where the grid keeps no cells to ask
    // between its nodes (a polar grid filled ray by ray): the exact drop onto the part's facets or
    // a relief's pixels. Round a rotary part y is the angle (degrees) and the drop the tip's
    // height above the axis, onto the part turned to it.
    std::function<double(double x, double y, double floor)> dropAtXY;
    // Half the envelope diameter minus the skin for hot-wire and horizontal cutters; 0 otherwise.
    double hotWireRaise = 0.0;
    // Rotary machining along a helix: the start and end rings read the two alternate grids
    // (not owned, may be null) and the helix runs between the two X values (mm).
    bool useHelixRotation = false;
    const DoubleArray2D* alternateGridA = nullptr;
    const DoubleArray2D* alternateGridB = nullptr;
    double helixStartX = 0.0;
    double helixEndX = 0.0;
    // Degrees added to the Y of each column on rotary parts while per-column offsets are on.
    std::vector<double> perColumnYOffsets;
    // The grid moves border cells by a correction (boundaryCorrection answers it): the outermost
    // rows and columns lie beyond the area's edges by these shifts (mm; start X, start Y, end X,
    // end Y; start shifts >= 0 move inward along +X/+Y, end shifts <= 0).
    bool hasBoundaryCorrection = false;
    std::array<double, 4> boundaryShifts{};
    // On a turned or polar grid the cells so moved, each with its move (mm, machine frame),
    // sorted by row and column; when there are any they replace the shifts.
    struct BoundaryCell {
        int row = 0;
        int column = 0;
        double dx = 0.0;
        double dy = 0.0;
    };
    std::vector<BoundaryCell> boundaryCells;
    bool isFreeformArea = false;
    bool usesRoughingRamping = false;
    bool offsetSmoothTransitions = false;
    bool crosswiseFirstXThenY = false;
    // The material top of each column on a rotary part whose block is a cylinder; empty
    // otherwise (mm).
    std::vector<double> materialTopByColumn;
    // A bitmap laser's power of each cell (not owned, null without one): grid cell (row,
    // column) burns at the power of cell (row - laserRowOffset, column - laserColumnOffset).
    const CompactFractionGrid* laserPower = nullptr;
    int laserRowOffset = 0;
    int laserColumnOffset = 0;
    // A bitmap operation burnt by a laser: its chains end on cell edges, so each burn spans
    // its cells. Where the picture projects on geometry or its white and black lie at different
    // depths, the unpowered stretches between burns are lifted off the surface.
    bool bitmapLaser = false;
    bool bitmapProjectsOnGeometry = false;
    bool bitmapZDepthsDiffer = false;
    // Rows of the cutter sampled on the grid.
    int cutterGridRows = 0;
    // Roughing ramps: the steepest descent (degrees) and the Z step of the cutter grid from
    // its centre cell to the diagonal neighbour towards the grid origin (mm).
    double rampingAngleDeg = 5.0;
    double cutterCentreStep = 0.0;
};

} // namespace kelvora::toolpath
