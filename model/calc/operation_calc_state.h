#pragma once
// The working state of a 3D operation's calculation. Per run: the flags taken at its start, the
// grid frame, the machining window, the progress shares and window, the support-tab phase, the
// per-triangle records of the rotary and round row fills and the helix pass state, all taken
// again at the start of every calculation. Kept between runs for the strategy, the drawings and
// the NC output: the edge alignment, the tilt record, the polar grid, the per-column levels and
// the helix values, each brought up to date by the operation member that names it.

#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "grid/number_arrays.h"
#include "grid/tilt_transform.h"
#include "grid/twister.h"
#include "model/calc/rotary_tables.h"

#include <array>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvora {

class InterZGrid;
class OperationZGrid;

// Percentages of the whole calculation.
struct ProgressShares {
    int grid = 0;         // the auxiliary grids (G)
    int inter = 0;        // the intermediate grid (I)
    int freeform = 0;     // the freeform mask (F)
    int toolpath = 0;     // the toolpath tree (T)
    int triangleGrid = 0; // of G: the grid filled from triangles
    int bitmapGrid = 0;   // of G: the bitmap grid
};

struct ProgressShareInputs {
    bool zGridOnly = false;
    bool roundOrRotary = false;
    int strategy = 0; // the effective strategy type
    bool helix = false;
    bool roughingLayers = false;
    bool supportTabs = false;
    int freeformPoints = 0; // points of a freeform area's polygons, 0 for other areas
    bool waterline = false;
    bool triangleGrid = true;
    bool bitmapOperation = false;
};

ProgressShares computeProgressShares(const ProgressShareInputs& in);

// Where triangles can matter: the grids are limited to it and triangles outside are skipped.
struct MachiningWindow {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double maxZ = 0.0;
    double marginStartX = 0.0; // from the data box's minimum X to the area's
    double marginEndX = 0.0;   // from the area's maximum X to the data box's

    bool overlapsXY(const Box3D& box) const
    {
        return box.maxX >= minX && box.minX <= maxX && box.maxY >= minY && box.minY <= maxY;
    }
};

// Spacing, counts and origin of the operation's grids. Rows run along X, columns along Y; node
// (i, j) of the operation grid lies at machine (i * dX - originX, j * dY - originY), and on a
// rotary part column j is the angle step j.
struct GridFrame {
    double dX = 1.0;
    double dY = 1.0;
    int cutterNx = 1, cutterNy = 1;
    int areaNx = 0, areaNy = 0;
    int borderSx = 0, borderSy = 0, borderEx = 0, borderEy = 0;
    int gridNx = 0, gridNy = 0;
    double originX = 0.0; // translation from machine to grid coordinates
    double originY = 0.0;
    double angleStep = 0.0; // degrees per column on a rotary part
    double minA = 0.0;
};

// Seconds each phase of the last calculation took, for the log and the benchmarks.
struct CalcPhaseTimes {
    double cutterGrid = 0.0;
    double triangleGrid = 0.0; // the operation grid (and row grids) from the triangles
    double interGrid = 0.0;    // the drop-cutter
    double toolpath = 0.0;     // the strategy object
};

// The helix passes swap these in for the operation's own grids.
struct HelixGrids {
    std::unique_ptr<OperationZGrid> grid;
    std::unique_ptr<InterZGrid> inter;
    // Where the pass's grid lay: its origin and the area's X range it was filled for.
    double originX = 0.0;
    double areaMinX = 0.0;
    double areaMaxX = 0.0;
};

// Where the grid lines fall against the area edges (edges in the order start X, start Y, end X,
// end Y): per edge a mode (0 the border cuts inward, 1 plain, 2 the edge is the data's edge and
// the border covers the cutter), the shift that puts the outer node onto it and whether the
// filled grid holds model along all of it; for a parallel angle the rotations by -angle and
// +angle and the rotated grid's edge offsets (2 * edge + axis, axis 0 X, 1 Y).
struct EdgeAlignment {
    std::array<int, 4> modes{1, 1, 1, 1};
    std::array<double, 4> shifts{};
    std::array<bool, 4> complete{};
    bool shiftsNeeded = false;
    Matrix4x4 minusAngle;
    Matrix4x4 plusAngle;
    std::array<DoubleArray, 8> offsets;
};

// The tilted tool's transform with the settings it reads; the transform points at the settings,
// so the record stays where it was made.
struct TiltRecord {
    TiltRecord() = default;
    TiltRecord(const TiltRecord&) = delete;
    TiltRecord& operator=(const TiltRecord&) = delete;

    ToolTiltSettings settings;
    ToolTiltTransform transform{&settings};
};

struct OperationCalcState {
    OperationCalcState();
    ~OperationCalcState();

    // Flags taken at the start.
    bool tilt = false;
    bool parallelAngle = false;
    bool round = false;
    bool rotary = false;
    bool flatGrid = false;
    bool skipBackFaces = false;
    bool bitmapOperation = false;
    bool triangleGrid = true;
    bool helix = false;
    bool supportTabs = false;
    bool zGridOnly = false;
    double parallelCos = 1.0;
    double parallelSin = 0.0;

    GridFrame frame;
    // Facets of the geometry (A) and of the support tabs (B).
    std::int64_t geometryFacets = 0;
    std::int64_t tabFacets = 0;

    int phase = 0; // 0 normal, 1 without tabs, 2 tabs only
    double lowestZ = DBL_MAX;
    double highestZ = -DBL_MAX;
    MachiningWindow window;
    double lowestMachiningZ = 0.0;
    double lowestToolZ = 0.0;

    ProgressShares shares;
    CalcPhaseTimes times;
    int progressStart = 0;
    int progressTotal = 0;

    // Row fills (rotary and round): the current row's angle, the per-triangle window bits and
    // angle ranges (recorded in the first row), and whether a triangle touched the first row.
    int row = 0;
    double rowAngle = 0.0; // degrees
    double rowOffset = 0.0;
    bool firstRow = false;
    bool keepRanges = false;
    bool anyTriangleInFirstRow = false;
    std::vector<std::uint8_t> insideWindow;
    FacetAngleRanges ranges;
    // A picture's pixels in the round rows: after the first row a block of pixels out of sight
    // is passed over at its first triangle, up to (not including) blockSkipEnd; the count of
    // triangles passed over so far in the whole fill.
    bool pixelBlocks = false;
    std::uint64_t blockSkipEnd = 0;
    std::uint64_t trianglesPassedByBlocks = 0;
    // The row helper of rotary rows: each angle step's rotation and, in a helix, its X shift.
    std::unique_ptr<LayerStepTable> rowHelper;

    // The rings of the polar grid's model heights, which its skip masks are built over.
    DoubleArray2D ringHeights;
    // On a rotary grid of a turned box block: how far the block reaches from the axis at each
    // angle column of the inter grid; empty otherwise.
    DoubleArray blockRadii;

    // Helix passes.
    bool helixStartPass = false;
    bool helixLaterPass = false;
    bool helixPassesRunning = false;
    HelixGrids helixStart;
    HelixGrids helixEnd;

    // Kept between runs.
    EdgeAlignment edges;
    TiltRecord tiltRecord;
    // The polar grid of the round strategies and the ranges its rows span.
    Twister twister;
    RoundGridRanges roundRanges;
    // Per grid column: the lowest machining Z, that plus the skin, the block bottom (slanted
    // under a tilted tool).
    DoubleArray columnLowestZ;
    DoubleArray columnLowestZWithSkin;
    DoubleArray columnBlockBottom;
    // The helix direction the rows were filled for.
    int storedHelixDirection = 0;
    // The highest Z a calculation found (-DBL_MAX until one is recorded).
    double highestZFound = -DBL_MAX;
};

} // namespace kelvora
