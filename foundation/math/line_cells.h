#pragma once
// Integer line rasterisers for grids: a Bresenham (8-connected) walk and an edge-connected
// (4-connected) walk. Cells are (x, y) pairs, or (row, column) pairs in the grid forms.

#include <utility>
#include <vector>

namespace kelvora {

using CellList = std::vector<std::pair<int, int>>;

// Empties cells, then appends the Bresenham line from (0, 0) to (dx, dy) without (0, 0) and with
// (dx, dy). A tie of the error term does not step the minor coordinate.
void bresenhamOffsets(int dx, int dy, CellList& cells);

// Empties cells, then appends the line from (x0, y0) to (x1, y1), both ends included, with
// consecutive cells sharing an edge: where the line changes rows one or two corner cells are
// added (both when it passes exactly through a cell corner).
void connectedLineCells(int x0, int y0, int x1, int y1, CellList& cells);

// Empties cells, then appends the 8-connected offsets from (0, 0) to (dr, dc) as (row, column),
// without (0, 0) and with (dr, dc): the Bresenham walk.
inline void digitalLineCells(int dr, int dc, CellList& cells)
{
    bresenhamOffsets(dr, dc, cells);
}

// Appends (keeping what cells holds) the (row, column) cells that the segment between the two
// cells crosses, both ends included: the edge-connected walk, so no crossed cell is missed.
void gridLineCells(int row0, int column0, int row1, int column1, CellList& cells);

} // namespace kelvora
