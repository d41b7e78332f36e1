/*
 * Visits the cells under the square around the cutter's disc, clipped to the field, and keeps the
 * highest tip height they demand.
 */
#include "support/height_field_drop.h"

#include <algorithm>
#include <cmath>

namespace kelvora::test {

double dropOnHeightField(const OracleCutter& cutter, const HeightField& field, double x, double y)
{
    const double r = cutter.radius;
    // Beside the field the range comes out empty, which leaves kNoContact.
    const int c0 = std::max(0, int(std::floor((x - r - field.x0) / field.cellX)));
    const int c1 = std::min(field.columns - 1, int(std::floor((x + r - field.x0) / field.cellX)));
    const int r0 = std::max(0, int(std::floor((y - r - field.y0) / field.cellY)));
    const int r1 = std::min(field.rows - 1, int(std::floor((y + r - field.y0) / field.cellY)));
    double best = kNoContact;
    for (int j = r0; j <= r1; ++j)
        for (int i = c0; i <= c1; ++i) {
            const double lx = field.x0 + i * field.cellX, ly = field.y0 + j * field.cellY;
            // Zero while the axis is within the cell's span, otherwise the gap to its nearer side:
            // x 5 and a cell from 2 to 3 give 2.
            const double dx = std::max({lx - x, 0.0, x - lx - field.cellX});
            const double dy = std::max({ly - y, 0.0, y - ly - field.cellY});
            const double d = std::hypot(dx, dy);
            if (d <= r)
                best = std::max(best, field.top(i, j) - cutter.height(d));
        }
    return best;
}

} // namespace kelvora::test
