/*
 * Turns a straight line between two integer cells into the list of cells it covers. One walk keeps
 * an integer error term and may step diagonally. The other computes the minor position at each
 * major step and fills in corner cells; its two public forms share a helper that only appends, and
 * differ in whether the list is emptied first.
 */
#include "foundation/math/line_cells.h"

#include "foundation/math/numeric.h"

#include <cmath>
#include <cstdlib>

namespace kelvora {

namespace {

// The edge-connected walk, appended to cells. The walk steps the major axis one cell at a time;
// when the minor coordinate changes, the corner cell(s) on the side the line passes are added,
// judged by the fractional positions before and after the change.
void appendConnectedLineCells(int x0, int y0, int x1, int y1, CellList& cells)
{
    // A line of no length would make t 0 / 0 below.
    if (x0 == x1 && y0 == y1) {
        cells.emplace_back(x0, y0);
        return;
    }
    const bool yMajor = std::abs(y1 - y0) > std::abs(x1 - x0);
    const int majorStart = yMajor ? y0 : x0;
    const int majorEnd = yMajor ? y1 : x1;
    const int minorStart = yMajor ? x0 : y0;
    const double majorDelta = yMajor ? y1 - y0 : x1 - x0;
    const double minorDelta = yMajor ? x1 - x0 : y1 - y0;
    const int step = majorDelta < 0 ? -1 : 1;
    const auto append = [&](int major, int minor) {
        if (yMajor)
            cells.emplace_back(minor, major);
        else
            cells.emplace_back(major, minor);
    };

    int prevMinor = minorStart;
    double prevFrac = 0.0;
    for (int i = 0;; ++i) {
        const int major = majorStart + i * step;
        // Computed afresh from i, so rounding errors do not build up along the line.
        const double t = i * minorDelta / std::abs(majorDelta);
        const int minor = minorStart + static_cast<int>(std::round(t));
        const double frac = std::abs(std::fmod(t, 1.0));
        if (minor != prevMinor) {
            // From (0, 0) to (4, 3), i = 2 gives t = 1.5 after 0.75, so minor goes from 1 to 2.
            // Although prevFrac 0.75 exceeds g 0.5, half forces the corner (2, 1) and bars (1, 2).
            const double g = frac == 0.0 ? 0.0 : 1.0 - frac;
            const bool half = frac == 0.5;
            const bool same = withinTolerance(g, prevFrac, 1e-4);
            const bool up = !same && g > prevFrac;
            const bool down = !same && prevFrac > g;
            if (half || up || same)
                append(major, prevMinor);
            if (!half && (down || same))
                append(major - step, minor);
        }
        append(major, minor);
        prevMinor = minor;
        prevFrac = frac;
        if (major == majorEnd)
            break;
    }
}

} // namespace

void bresenhamOffsets(int dx, int dy, CellList& cells)
{
    cells.clear();
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    int x = 0;
    int y = 0;
    // Doubled so that half a cell stays an integer. For (2, 1), err is 2 at x = 1, not above adx =
    // 2, then 4 at x = 2, which steps y: the cells are (1, 0) and (2, 1). For (0, 0) the list
    // stays empty.
    int err = 0;
    if (ady > adx) {
        for (;;) {
            if (y != 0)
                cells.emplace_back(x, y);
            if (y == dy)
                break;
            y += sy;
            err += 2 * adx;
            if (err > ady) {
                x += sx;
                err -= 2 * ady;
            }
        }
    } else {
        for (;;) {
            if (x != 0)
                cells.emplace_back(x, y);
            if (x == dx)
                break;
            x += sx;
            err += 2 * ady;
            if (err > adx) {
                y += sy;
                err -= 2 * adx;
            }
        }
    }
}

void connectedLineCells(int x0, int y0, int x1, int y1, CellList& cells)
{
    cells.clear();
    appendConnectedLineCells(x0, y0, x1, y1, cells);
}

void gridLineCells(int row0, int column0, int row1, int column1, CellList& cells)
{
    appendConnectedLineCells(row0, column0, row1, column1, cells);
}

} // namespace kelvora
