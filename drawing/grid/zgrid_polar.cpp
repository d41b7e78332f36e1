/*
 * Maps ring and ray positions of a polar grid to XY by interpolating a twister's rays, and tells
 * which rings of a ray are drawn. Both functions only read the twister.
 */
#include "drawing/grid/zgrid_polar.h"

#include "grid/twister.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

void polarNodePosition(const Twister& twister, double ring, double angle, double& x, double& y)
{
    const int count = twister.count();
    const TwisterSetup& setup = twister.setupValues();
    if (count < 1) {
        x = setup.centre.x;
        y = setup.centre.y;
        return;
    }
    // Interpolate (or carry on) between two neighbouring rays.
    const int a0 = count < 2 ? 0 : std::clamp(int(std::floor(angle)), 0, count - 2);
    // The pair stays inside the table while f may leave 0 to 1: with 4 rays, angle 5.5 uses rays 2
    // and 3 with f = 3.5. A single ray is paired with itself, so gap is 0 and every angle gives
    // its direction.
    const int a1 = count < 2 ? 0 : a0 + 1;
    const double f = angle - a0;
    // Directions 3.0 and -3.0 give -6.0, which becomes about 0.28, the short way round.
    double gap = twister.direction(a1) - twister.direction(a0);
    // Neighbouring rays never lie half a turn apart: a larger gap crosses the +-pi seam.
    if (gap > std::numbers::pi)
        gap -= 2.0 * std::numbers::pi;
    else if (gap < -std::numbers::pi)
        gap += 2.0 * std::numbers::pi;
    const double direction = twister.direction(a0) + f * gap;
    const double spiral = twister.spiralOffset(a0) + f * (twister.spiralOffset(a1) - twister.spiralOffset(a0));
    const double radius = twister.ringRadius(0) + ring * setup.radialStep + spiral;
    x = setup.centre.x + radius * std::cos(direction);
    y = setup.centre.y + radius * std::sin(direction);
}

bool polarNodeDrawn(const Twister& twister, int ring, int angle, int widen)
{
    // Tested first, so that the ring look-ups below get only existing rays.
    if (angle < 0 || angle >= twister.count())
        return false;
    // With rings 2 to 5 and a widening of 1, rings 1 to 6 are drawn.
    return ring >= twister.firstRingOf(angle) - widen && ring <= twister.lastRingOf(angle) + widen;
}

} // namespace kelvora
