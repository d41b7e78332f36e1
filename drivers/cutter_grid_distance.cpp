/*
 * gridDistance widens the cutter's diameter by the skin, then oddDivision splits that width into
 * equal cells.
 */
#include "drivers/cutter_grid_distance.h"

#include "drivers/cutter.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

double oddDivision(double width, double value)
{
    // Neither a loop nor a division by zero for a degenerate input.
    if (!(value > 0.0) || !(width > 0.0) || !std::isfinite(width) || !std::isfinite(value))
        return value;
    // The 1e-6 keeps rounding noise from adding a cell: 9 / 3 stays 3, while 10 / 3 gives 4 and
    // then 5 cells of 2.0.
    double n = std::ceil(width / value - 1e-6);
    if (n < 1.0)
        n = 1.0;
    if (std::fmod(n, 2.0) == 0.0)
        n += 1.0;
    return width / n;
}

double gridDistance(const Cutter& cutter, double value, double skin)
{
    const double d = cutter.getMaximumDiameter();
    const double w = d + 2.0 * skin;
    if (skin < 0.0 && value >= w)
        return std::min(d, value);
    return oddDivision(w, value);
}

} // namespace kelvora
