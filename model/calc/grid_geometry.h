#pragma once
// The counting rules of an operation's grid geometry as plain functions: how many cells a
// cutter or a border spans at a given spacing, and how a parallel angle turns the area and its
// borders. The operations feed them (operation_grid.cpp); the tests check them by table.

namespace kelvora::gridgeom {

// Odd cell count of a cutter grid that covers width at spacing step: int(width / step + 1e-4),
// 1 below 2, an even count raised by one, and never fewer than every cell the cutter reaches
// into strictly needs, so that a step that does not divide the width still holds the whole
// cutter.
int cutterCellCount(double width, double step);

// ceil(x), or round(x) when x lies within tolerance of an integer.
int ceilUnlessNear(double x, double tolerance);

// The extents of the length x width rectangle turned by angleDeg about Z.
void rotatedExtent(double& length, double& width, double angleDeg);

struct Borders {
    double startX = 0.0;
    double startY = 0.0;
    double endX = 0.0;
    double endY = 0.0;
};

struct BorderCells {
    int startX = 0;
    int startY = 0;
    int endX = 0;
    int endY = 0;
};

// The counts every size, index and box of an operation grid is built from.
struct GridCounts {
    int cutterX = 1; // cutter grid cells
    int cutterY = 1;
    int areaX = 0; // cells over the area itself
    int areaY = 0;
    BorderCells border;
    int halfCutterX() const { return (cutterX + 1) / 2; }
    int halfCutterY() const { return (cutterY + 1) / 2; }
};

// What the border cell counts depend on. Lengths in mm, counts in cells.
struct BorderCellInput {
    int cutterCellsX = 1;
    int cutterCellsY = 1;
    int areaCellsX = 0;
    int areaCellsY = 0;
    double length = 0.0; // area length along X (before the parallel angle turns it)
    double width = 0.0;  // area width along Y
    Borders borders;
    double stepX = 1.0;
    double stepY = 1.0;
    bool rotary = false;
    bool angleUsed = false;
    double angleDeg = 0.0;
};

// Cells from the area edge to the grid edge per side; negative where a border shrinks the
// area. Borders that swallow the area are raised towards zero until start + end + area >= 0.
BorderCells borderCellCounts(const BorderCellInput& in);

// Raises negative counts one cell at a time, the end before the start, until s + e + n >= 0.
void raiseSwallowingCounts(int& start, int& end, int areaCells);

} // namespace kelvora::gridgeom
