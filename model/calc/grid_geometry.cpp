/*
 * Turns cutter widths and area borders into whole grid cell counts. borderCellCounts rotates
 * borders and extent for angled grids, rounds each side outwards with a half-cutter margin, then
 * raises negative counts that would consume the area. It divides by the steps, so they must be
 * non-zero.
 */
#include "model/calc/grid_geometry.h"

#include "foundation/math/angles.h"

#include <algorithm>
#include <cmath>

namespace kelvora::gridgeom {

int cutterCellCount(double width, double step)
{
    // Negated comparisons also catch NaN.
    if (!(step > 0.0) || !(width > 0.0))
        return 1;
    int n = static_cast<int>(width / step + 1e-4);
    if (n < 2)
        n = 1;
    else if (n % 2 == 0)
        ++n;
    // Cell k (k steps from the centre) holds the cutter when (k - 0.5) * step < radius.
    const int perSide = static_cast<int>(std::ceil(width / 2.0 / step + 0.5 - 1e-9)) - 1;
    // Always odd, so one cell is central. Width 5.8 at step 1 gives n = 5 but perSide = 3, hence
    // 7.
    return std::max(n, 2 * std::max(perSide, 0) + 1);
}

int ceilUnlessNear(double x, double tolerance)
{
    const double r = std::round(x);
    // With tolerance 1e-4, 4.00005 gives 4 and 4.2 gives 5.
    if (std::fabs(x - r) <= tolerance)
        return static_cast<int>(r);
    return static_cast<int>(std::ceil(x));
}

void rotatedExtent(double& length, double& width, double angleDeg)
{
    const double c = std::cos(angleDeg * DEG_TO_RAD);
    const double s = std::sin(angleDeg * DEG_TO_RAD);
    const double l = length * c + width * s;
    const double w = length * s + width * c;
    length = l;
    width = w;
}

void raiseSwallowingCounts(int& start, int& end, int areaCells)
{
    // With 10 area cells, -6 and -6 become -5 and -5, a sum of zero.
    while (start + end + areaCells < 0 && (start < 0 || end < 0)) {
        if (end < 0)
            ++end;
        if (start + end + areaCells < 0 && start < 0)
            ++start;
    }
}

BorderCells borderCellCounts(const BorderCellInput& in)
{
    const int hx = (in.cutterCellsX + 1) / 2;
    const int hy = (in.cutterCellsY + 1) / 2;
    double L = in.length;
    double W = in.rotary ? 0.0 : in.width;
    const int nx = in.areaCellsX;
    const int ny = in.rotary ? 0 : in.areaCellsY;
    Borders b = in.borders;
    if (in.angleUsed) {
        const double c = std::cos(in.angleDeg * DEG_TO_RAD);
        const double s = std::sin(in.angleDeg * DEG_TO_RAD);
        // Reads in.borders because b is being overwritten; at 90 degrees startX takes endY.
        b.startX = in.borders.startX * c + in.borders.endY * s;
        b.endX = in.borders.endX * c + in.borders.startY * s;
        b.startY = in.borders.startX * s + in.borders.startY * c;
        b.endY = in.borders.endX * s + in.borders.endY * c;
        rotatedExtent(L, W, in.angleDeg);
    }
    BorderCells out;
    out.startX = hx + ceilUnlessNear(b.startX / in.stepX + 0.5, 1e-4);
    out.startY = hy + ceilUnlessNear(b.startY / in.stepY + 0.5, 1e-4);
    // Length 100, step 1, no borders, 7 cutter cells and 100 area cells give 5 at both ends.
    out.endX = ceilUnlessNear((b.endX + L) / in.stepX + 0.5, 1e-6) + hx - nx;
    out.endY = hy + ceilUnlessNear((b.endY + W) / in.stepY + 0.5, 1e-6) - ny;
    raiseSwallowingCounts(out.startX, out.endX, nx);
    if (in.rotary) {
        // Replaces the Y counts computed above: 7 cutter cells give -3 on both sides, left
        // negative.
        out.startY = out.endY = -(in.cutterCellsY / 2);
    } else {
        raiseSwallowingCounts(out.startY, out.endY, ny);
    }
    return out;
}

} // namespace kelvora::gridgeom
