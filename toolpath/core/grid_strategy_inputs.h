#pragma once
// What the eight 3D grid strategies read of their operation, part, cutter and machine beyond
// the pipeline's and the grid-fed base's settings. Whoever calculates (the operation's
// calculation pipeline, a test, a benchmark) hands them in as one record, so that the
// strategies read no grids, skip masks or round geometry of the operation themselves.

#include "toolpath/core/grid_source_settings.h"
#include "toolpath/core/pipeline_settings.h"

#include "foundation/math/point2d.h"
#include "grid/bit_array.h"

#include <array>
#include <vector>

namespace kelvora {
class Matrix4x4;
class ToolTiltTransform;
class Twister;
} // namespace kelvora

namespace kelvora::toolpath {

// Square grids: where the grid lies in the world.
struct SquareGridPlacement {
    bool rotatedGrid = false;                // laid at the Parallel angle
    Point2D gridOrigin;                      // the area box's minimum corner, negated
    Point2D rotatedOrigin;                   // the same corner of the turned area box
    const Matrix4x4* gridRotation = nullptr; // not owned; used with rotatedGrid
    // Rotary parts: each grid column is one angle step (degrees) from the area's first angle,
    // and a movement's Y is that angle. 0 on other parts.
    double rotaryAngleStep = 0.0;
    double rotaryMinA = 0.0;
    // A helix: the X each grid column's row lies ahead of its grid X (its turned part was
    // shifted back by it); empty otherwise. The ring passes take their own X.
    std::vector<double> helixXByColumn;
    // Rotary parts give the angle step as the grid's Y distance and their per-column offsets
    // in the grid settings; the grid-fed base applies them.
    int numReducedInitialPaths = 1; // the user's "NumReducedInitialPaths" of "Custom", as read
};

// The tilted tool of a square-grid strategy. Only read when tilt is set.
struct TiltInputs {
    const ToolTiltTransform* tilt = nullptr; // not owned
    double areaMinX = 0.0;
    double areaMaxX = 0.0;
    double areaBottomZ = 0.0;
    double areaTopZ = 0.0;
    double blockMaxX = 0.0; // the material block's corner
    double blockTopZ = 0.0;
    double riseLow = 0.0; // the cutter's rise on side 0 and side 1
    double riseHigh = 0.0;
    double reachRise = 0.0; // ToolTiltTransform::cutterReachRise
};

// Round grids (circular and radial).
struct RoundGridInputs {
    const Twister* twister = nullptr; // not owned
    bool angleOrderForward = false;
    bool startInside = false; // circular: inside out; radial: run outward
    bool spiral = false;
    Point2D areaMin; // the operation area's minimum X and Y
    double areaSizeY = 0.0;
    bool inverseMilling = false;
    bool optimizeCurvesAtConstantZ = false; // the machine's "OptimizeCurvesAtConstantZ"
    // circular: the paths lie a flute diameter apart, and a ring's points are thinned to a
    // quarter of the tangential grid distance
    bool quarterTangentialDistance = false;
};

struct StrategyOptions {
    bool crosswiseFirstXThenY = true;
    bool fillGaps = false;              // offset: the operation's fill-gaps switch
    bool contourIgnoreEnclosed = false; // contour: floor regions walled in by the model get none
    double waterlineDistanceMm = 1.0;
    bool waterlineFillHorizontal = false;
    bool waterlineFillHorizontalUseGeometryZ = false;
    int ambientLevelMethod = 0; // the part's; 2 custom value
    int skipAmbientMethod = 0;
    double ambientLevelZ = 0.0;   // the floor is this plus the roughing skin
    double gridMaxZ = 0.0;        // the operation's highest grid value
    bool fullTurnHotWire = false; // rotary part, hot wire or horizontal cutter, 360 degrees
    bool specialNonLaserCutter = false;
    int linesPerDistance = 1; // the operation's grid lines per toolpath distance
    bool toolpathDistanceIsFluteDiameter = false;
    double tipRadius = 0.0;    // the ball of a ball-nose cutter; 0 for other tips
    double cutterRadius = 0.0; // half the cutter's cutting diameter; 0 without a cutter
    // The intermediate grid's three skip masks (pipeline / first pass, second crosswise pass or
    // the area alone for waterline and contour, contour floor); not owned, each may be null.
    std::array<const BitBooleanArray2D*, 3> skipMasks{nullptr, nullptr, nullptr};
    // A freeform area's outline where the movements lie (in the world under a tilted tool), its
    // first ring the outside: the cuts end at it, grown by the borders that grow the area (mm
    // along X and Y, both 0 when none does). Empty when the area is not freeform, on a rotary
    // part, and when a border grows the area along one axis only.
    std::vector<std::vector<Point2D>> areaOutline;
    double areaOutlineGrowX = 0.0;
    double areaOutlineGrowY = 0.0;
};

struct GridStrategyInputs {
    PipelineSettings pipeline;
    GridSourceSettings grid;
    SquareGridPlacement square;
    TiltInputs tiltInputs;
    bool tilted = false;
    RoundGridInputs round;
    StrategyOptions options;
};

} // namespace kelvora::toolpath
