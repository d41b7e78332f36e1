/*
 * Works out the numeric helpers that take more than a line or two, keeping nothing between calls.
 * The rotary length reduces any movement to one straight distance in the unrolled plane, calling
 * itself when the radius changes sign. The two slider functions undo each other on an exponential
 * scale, and the angle functions normalise first so that whole turns drop out.
 */
#include "foundation/math/numeric.h"

#include "foundation/math/angle_functions.h"

#include <algorithm>
#include <bit>

namespace kelvora {

void minMaxOfFour(double a, double b, double c, double d, double& minOut, double& maxOut)
{
    minOut = std::min(std::min(a, b), std::min(c, d));
    maxOut = std::max(std::max(a, b), std::max(c, d));
}

// The rounded-up value must fit an int. 3.2 rounds up to 4 and gives 5; -2.5 rounds up to -2 and
// gives -1.
double ceilToOdd(double x)
{
    const int n = static_cast<int>(std::ceil(x));
    return static_cast<double>(n % 2 == 0 ? n + 1 : n);
}

bool isPowerOfTwo(std::int64_t n)
{
    // The sign test has to stay: cast to unsigned, the lowest 64-bit value is the single bit 2^63
    // and would pass.
    return n > 0 && std::has_single_bit(static_cast<std::uint64_t>(n));
}

std::int64_t nextPowerOfTwo(std::int64_t n)
{
    if (n <= 0)
        return 1;
    return static_cast<std::int64_t>(std::bit_ceil(static_cast<std::uint64_t>(n)));
}

std::int64_t previousPowerOfTwo(std::int64_t n)
{
    if (n <= 0)
        return 1;
    return static_cast<std::int64_t>(std::bit_floor(static_cast<std::uint64_t>(n)));
}

std::int64_t floorPowerOfTwo(std::int64_t n)
{
    std::int64_t p = 1;
    // Each halving of n doubles p: 20 goes 10, 5, 2, 1 in four steps, giving 16. Anything up to 1
    // skips the loop and gives 1.
    while (n > 1) {
        n >>= 1;
        p <<= 1;
    }
    return p;
}

double spiralLength(double axial0, double angle0Rad, double radius0, double axial1, double angle1Rad, double radius1)
{
    // Radii this close to the axis become exactly 0, so noise around 0 never counts as a crossing
    // below.
    if (withinTolerance(radius0, 0.0, 1e-6))
        radius0 = 0.0;
    if (withinTolerance(radius1, 0.0, 1e-6))
        radius1 = 0.0;
    const double sweep = clampToRange(angle1Rad - angle0Rad, -TWO_PI, TWO_PI);

    if (radius0 != 0.0 && radius1 != 0.0 && (radius0 < 0.0) != (radius1 < 0.0)) {
        // The movement crosses the axis: measure the two halves on either side separately.
        const double t = std::abs(radius0 / (radius1 - radius0));
        // From radius 10 to -30, t is 10 / 40 = 0.25. Both halves get radius 0 at the crossing, so
        // neither can split again.
        const double axialC = axial0 + t * (axial1 - axial0);
        const double angleC = angle0Rad + t * sweep;
        return spiralLength(axial0, angle0Rad, radius0, axialC, angleC, 0.0)
               + spiralLength(axialC, angleC, 0.0, axial1, angle1Rad, radius1);
    }
    // The arc is taken at the mean radius: radii 10 and 20, one radian and no axial travel give
    // the root of 15² + 10², about 18.03.
    if (radius0 != radius1)
        return vectorLength3D(axial1 - axial0, (radius0 + radius1) / 2.0 * sweep, radius1 - radius0);
    return hypotenuse(axial1 - axial0, radius0 * sweep);
}

double spiralLengthFlat(double angle0Rad, double radius0, double angle1Rad, double radius1)
{
    return spiralLength(0.0, angle0Rad, radius0, 0.0, angle1Rad, radius1);
}

double powerSliderValue(int position, double base, int steps)
{
    // With base 4 and 2 steps each position multiplies by 2: 0 gives 1, 1 gives 2 and -2 gives
    // 0.25. The clamp also holds positions beyond the ends.
    const double v = std::pow(std::pow(base, 1.0 / steps), position);
    return clampToRange(v, 1.0 / base, base);
}

int powerSliderPosition(double value, double base, int steps)
{
    const double p = std::floor(logBase(value, std::pow(base, 1.0 / steps)) + 0.5);
    if (std::isnan(p))
        return 0; // a negative value has no logarithm: the neutral middle position
    // Clamp before the conversion: a value of 0 gives -inf, which no int can hold.
    const double clamped = clampToRange(p, -steps, steps);
    return clampInt(static_cast<int>(clamped), -steps, steps);
}

// --- Angles ----------------------------------------------------------------------------------

double lineAngleToXAxis(double deg)
{
    double a = normalizeDegreesPositive(deg);
    if (a == 360.0)
        a = 0.0;
    // Opposite directions are the same line, then the slope side is folded away: 200 becomes 20
    // and 135 becomes 45.
    if (a >= 180.0)
        a -= 180.0;
    if (a > 90.0)
        a = 180.0 - a;
    return a;
}

int quadrant(double deg)
{
    const double a = normalizeDegrees(deg);
    if (a < 90.0)
        return 1;
    if (a < 180.0)
        return 2;
    if (a < 270.0)
        return 3;
    return 4;
}

bool anglesEqual(double a, double b)
{
    if (withinTolerance(a, b, 1e-4))
        return true;
    const double as = normalizeRadiansSigned(a);
    const double bs = normalizeRadiansSigned(b);
    // Angles on either side of the half turn, such as 3.1415 and -3.1415, differ by nearly a full
    // turn, hence the two shifted comparisons.
    return withinTolerance(bs, as, 1e-4) || withinTolerance(bs, as + TWO_PI, 1e-4)
           || withinTolerance(bs, as - TWO_PI, 1e-4);
}

} // namespace kelvora
