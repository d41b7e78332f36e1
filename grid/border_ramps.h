#pragma once
// What the edge ramps of the intermediate grid read of their operation: the distance from the
// outermost nodes to the true edge of the area per side, and how each side treats it.

#include "grid/grid_skip_mask.h"
#include "grid/number_arrays.h"

#include <array>
#include <cfloat>
#include <functional>

namespace kelvora {

// The four sides of a grid: row 0, column 0, the last row, the last column.
enum class GridSide : int { StartX = 0, StartY = 1, EndX = 2, EndY = 3 };

// Plain: the grid's own edges are the area's. ParallelAngle: the area extent tables of the grid
// say which cells are first and last. Round: rows are rings and columns angles.
enum class BorderRampForm : int { Plain = 0, ParallelAngle = 1, Round = 2 };

struct BorderRampSettings {
    bool enabled = false;
    BorderRampForm form = BorderRampForm::Plain;
    // Distance from the outermost node to the area edge, model units: start offsets >= 0, end
    // offsets <= 0, indexed by GridSide.
    std::array<double, 4> offsets{};
    // 0 and 1 raise the node to the edge height, 2 keeps it.
    std::array<int, 4> modes{};
    // Mode 1 with no model along the whole side: the height is extrapolated from inside.
    std::array<bool, 4> modelFree{};
    double stepX = 1.0; // model units
    double stepY = 1.0;
    int rowOffset = 0;                      // operation grid row of this grid's row 0
    double topLevel = DBL_MAX;              // the heights never rise above it
    bool rampMode = false;                  // tilted part: per-row top levels replace topLevel
    const DoubleArray* topLevels = nullptr; // per operation grid row, with rampMode

    // Parallel-angle form: the edge offsets of each column's first and last row and of each
    // row's first and last column; within 1e-4 of 0 counts as 0. Modes and model-free flags
    // are the sides' above.
    DoubleArray startRowOffsets, endRowOffsets;       // per column
    DoubleArray startColumnOffsets, endColumnOffsets; // per row

    // Round form: each angle's ring range (rings shifted by ringOffset into grid rows) and the
    // edge offsets of its first and last ring.
    const RoundGridRanges* round = nullptr;
    int ringOffset = 0;
    DoubleArray firstRingOffsets, lastRingOffsets; // per angle
    // Whether the operation grid holds no model at an intermediate grid cell (round form).
    std::function<bool(int, int)> noModelAt;
};

// Where a border cell lies and how far the edge is from it.
struct BorderSide {
    bool applies = false;
    int rowSide = 0;    // +1 row 0, -1 last row, 0 neither
    int columnSide = 0; // likewise for the columns
    double rowOffset = 0.0;
    double columnOffset = 0.0;
};

} // namespace kelvora
