#pragma once
// Stateless numeric helpers every calculation shares: lengths, tolerant comparisons, clamping,
// rounding, powers of two, rotary movement length and the logarithmic slider mapping. Angle
// normalisers live in angle_functions.h, the integer line rasterisers in line_cells.h.

#include "foundation/math/angles.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kelvora {

// "Within tol": equal, or differing by at most tol (inclusive). NaN is never within.
inline bool withinTolerance(double a, double b, double tol)
{
    return a == b || std::abs(a - b) <= tol;
}

namespace detail {

// Box and rectangle centres below 1e-4 in magnitude are exactly 0, so that nearly centred
// geometry reports a clean origin.
inline double snappedCenter(double lo, double hi)
{
    const double c = (lo + hi) / 2.0;
    return std::abs(c) < 1e-4 ? 0.0 : c;
}

} // namespace detail

// --- Lengths ---------------------------------------------------------------------------------

// No scaling against overflow: the callers' values are millimetres.
inline double hypotenuse(double a, double b)
{
    if (a == 0.0)
        return std::abs(b);
    if (b == 0.0)
        return std::abs(a);
    return std::sqrt(a * a + b * b);
}

inline double vectorLength3D(double a, double b, double c)
{
    if (a == 0.0)
        return hypotenuse(b, c);
    if (b == 0.0)
        return hypotenuse(a, c);
    if (c == 0.0)
        return hypotenuse(a, b);
    return std::sqrt(a * a + b * b + c * c);
}

// A fast estimate of hypotenuse(a, b), within a few percent.
inline double approximateLength(double a, double b)
{
    const double p = std::abs(a);
    const double q = std::abs(b);
    if (withinTolerance(p, 0.0, 1e-4))
        return q;
    if (withinTolerance(q, 0.0, 1e-4))
        return p;
    return p > q ? 0.952 * p + 0.442 * q : 0.952 * q + 0.442 * p;
}

// --- Modulo ----------------------------------------------------------------------------------

// a wrapped into [0, b) for b > 0: wraps indices into arrays of b elements.
inline int positiveModulo(int a, int b)
{
    const int r = a % b;
    return r < 0 ? r + b : r;
}

inline double positiveFmod(double a, double b)
{
    const double r = std::fmod(a, b);
    if (r == 0.0)
        return 0.0;
    return r < 0.0 ? r + b : r;
}

// --- Ranges, clamping and snapping ---------------------------------------------------------

// The bounds may come in either order.
inline bool isBetween(double v, double bound1, double bound2, double tol)
{
    const double lo = bound1 < bound2 ? bound1 : bound2;
    const double hi = bound1 < bound2 ? bound2 : bound1;
    return lo - tol <= v && v <= hi + tol;
}

inline bool isBetween(double v, double bound1, double bound2)
{
    return isBetween(v, bound1, bound2, 1e-6);
}

// Bounds in either order; a NaN value is returned unchanged.
inline double clampToRange(double v, double bound1, double bound2)
{
    const double lo = bound1 < bound2 ? bound1 : bound2;
    const double hi = bound1 < bound2 ? bound2 : bound1;
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

inline int clampInt(int v, int bound1, int bound2)
{
    const int lo = bound1 < bound2 ? bound1 : bound2;
    const int hi = bound1 < bound2 ? bound2 : bound1;
    if (v <= lo)
        return lo;
    if (v < hi)
        return v;
    return hi;
}

inline double clamp01(double v)
{
    if (v < 0.0)
        return 0.0;
    if (v > 1.0)
        return 1.0;
    return v;
}

// v inside [low, high]; otherwise substitute, or the violated bound when substitute is DBL_MAX.
// The bounds are not reordered.
inline double clampOrSubstitute(double v, double low, double high, double substitute)
{
    if (low <= v && v <= high)
        return v;
    if (substitute != DBL_MAX)
        return substitute;
    return v < low ? low : high;
}

// Moves value onto target when within tol; returns whether it did.
inline bool snapTo(double& value, double target, double tol)
{
    if (!withinTolerance(value, target, tol))
        return false;
    value = target;
    return true;
}

inline bool isWithinThree(int a, int b)
{
    return a - 3 <= b && b <= a + 3;
}

void minMaxOfFour(double a, double b, double c, double d, double& minOut, double& maxOut);

// a * c / b, or 0 when b is exactly 0.
inline double proportion(double a, double b, double c)
{
    return b == 0.0 ? 0.0 : a * c / b;
}

// --- Rounding --------------------------------------------------------------------------------

inline double snapToInteger(double v, double tol)
{
    const double n = std::floor(v + 0.5);
    return withinTolerance(v, n, tol) ? n : v;
}

// ceil, except that a value a hair (1e-4) above an integer is not raised.
inline double ceilTolerant(double v)
{
    const double n = std::floor(v + 0.5);
    return withinTolerance(v, n, 1e-4) ? n : std::ceil(v);
}

// As ceilTolerant with 1e-6.
inline double ceilTolerantFine(double v)
{
    const double n = std::floor(v + 0.5);
    return withinTolerance(v, n, 1e-6) ? n : std::ceil(v);
}

// Halves round away from zero.
inline double roundToMultiple(double a, double step)
{
    return std::round(a / step) * step;
}

// Toward minus infinity: -1 gives -8.
inline int floorToMultipleOf8(int n)
{
    return n & ~7; // two's complement: clearing the low bits floors toward minus infinity
}

inline double roundAwayFromZero(double x)
{
    return x < 0.0 ? std::floor(x) : std::ceil(x);
}

// The odd integer above x: ceil(x), plus 1 when that is even (4.0 gives 5).
double ceilToOdd(double x);

inline int oddAtMost(int n)
{
    return n % 2 == 0 ? n - 1 : n;
}

inline int oddAtLeast(int n)
{
    return n % 2 == 0 ? n + 1 : n;
}

inline int evenAtLeast(int n)
{
    return n % 2 != 0 ? n + 1 : n;
}

// --- Powers and logarithms -------------------------------------------------------------------

inline double logBase(double a, double base)
{
    return std::log(a) / std::log(base);
}

inline double nthRoot(double base, double n)
{
    return std::pow(base, 1.0 / n);
}

// The smallest step of a number shown with that many decimals, divided by factor.
inline double smallestStep(int decimals, double factor)
{
    return 1.0 / (std::pow(10.0, decimals) * factor);
}

bool isPowerOfTwo(std::int64_t n);
// 1 for n <= 0; n itself when a power of two. n must not exceed 2^62.
std::int64_t nextPowerOfTwo(std::int64_t n);
// 1 for n <= 0; n itself when a power of two.
std::int64_t previousPowerOfTwo(std::int64_t n);
// Same results as previousPowerOfTwo, by successive shifts.
std::int64_t floorPowerOfTwo(std::int64_t n);

inline std::uint64_t bytesToMegabytes(std::uint64_t bytes)
{
    return bytes >> 20;
}

// --- Rotary movement length ------------------------------------------------------------------

// Length of a movement around the rotary axis between two cylindrical positions (position along
// the axis in mm, rotation angle in radians, radius in mm), measured in the unrolled plane.
double spiralLength(double axial0, double angle0Rad, double radius0, double axial1, double angle1Rad, double radius1);
double spiralLengthFlat(double angle0Rad, double radius0, double angle1Rad, double radius1);

// --- Logarithmic slider ----------------------------------------------------------------------

// Slider positions -steps ... +steps map to values 1/base ... base.
double powerSliderValue(int position, double base, int steps);
int powerSliderPosition(double value, double base, int steps);

} // namespace kelvora
