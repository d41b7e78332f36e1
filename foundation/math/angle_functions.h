#pragma once
// Angle normalisation, comparison and degree trigonometry. Radians unless a name says degrees;
// each normaliser's comment gives the range it returns, which callers rely on exactly.

#include "foundation/math/angles.h"
#include "foundation/math/numeric.h"

#include <cmath>

namespace kelvora {

namespace detail {

// fmod into [0, period); a zero or negative-zero remainder gives +0. A tiny negative remainder
// would round up to period itself when it is added, which lies outside the range: it gives 0.
inline double normalizePeriod(double x, double period)
{
    const double r = std::fmod(x, period);
    if (r == 0.0)
        return 0.0;
    if (r > 0.0)
        return r;
    const double wrapped = r + period;
    return wrapped < period ? wrapped : 0.0;
}

// Into (0, period]: a non-zero multiple gives period, x = 0 gives 0.
inline double normalizePeriodPositive(double x, double period)
{
    if (x == 0.0)
        return 0.0;
    const double r = std::fmod(x, period);
    if (r == 0.0)
        return period;
    return r < 0.0 ? r + period : r;
}

} // namespace detail

// [0, 2 pi)
inline double normalizeRadians(double x)
{
    return detail::normalizePeriod(x, TWO_PI);
}

// (-pi, pi]
inline double normalizeRadiansSigned(double x)
{
    double r = std::fmod(x, TWO_PI);
    if (r == 0.0)
        r = 0.0;
    if (r <= -PI)
        return r + TWO_PI;
    if (r > PI)
        return r - TWO_PI;
    return r;
}

// (0, 2 pi]; 0 stays 0.
inline double normalizeRadiansPositive(double x)
{
    return detail::normalizePeriodPositive(x, TWO_PI);
}

// [0, pi)
inline double normalizeHalfTurn(double x)
{
    return detail::normalizePeriod(x, PI);
}

// [0, pi/2)
inline double normalizeQuarterTurn(double x)
{
    return detail::normalizePeriod(x, HALF_PI);
}

// (-pi/2, pi/2]: the direction of an undirected line.
inline double normalizeLineAngle(double x)
{
    double a = normalizeRadiansSigned(x);
    if (a <= -HALF_PI)
        a += PI;
    if (a > HALF_PI)
        a -= PI;
    return a;
}

// [0, 360)
inline double normalizeDegrees(double x)
{
    return detail::normalizePeriod(x, 360.0);
}

// (0, 360]; 0 stays 0.
inline double normalizeDegreesPositive(double x)
{
    return detail::normalizePeriodPositive(x, 360.0);
}

// [0, 90)
inline double normalizeQuarterTurnDegrees(double x)
{
    return detail::normalizePeriod(x, 90.0);
}

// fmod(x, 180), keeping the sign of x; -0 gives 0.
inline double remainderHalfTurnDegrees(double x)
{
    const double r = std::fmod(x, 180.0);
    return r == 0.0 ? 0.0 : r;
}

// The angle in [0, 90] between a line of direction deg and the X axis.
double lineAngleToXAxis(double deg);

// 1 to 4 for the quadrant of deg, each quadrant including its lower limit.
int quadrant(double deg);

// A value just below a multiple of pi/2 is not caught.
inline bool isMultipleOfHalfPi(double x)
{
    return withinTolerance(normalizeQuarterTurn(x), 0.0, 1e-6);
}

// Equal within 1e-4, directly or across the +-pi seam.
bool anglesEqual(double a, double b);

namespace detail {

inline double snapUnitTrig(double v)
{
    if (withinTolerance(v, 0.0, 1e-6))
        return 0.0;
    if (withinTolerance(v, 1.0, 1e-6))
        return 1.0;
    if (withinTolerance(v, -1.0, 1e-6))
        return -1.0;
    return v;
}

} // namespace detail

// With snap set, a result within 1e-6 of 0, 1 or -1 becomes exactly that value.
inline double sinDegrees(double deg, bool snap)
{
    const double v = std::sin(deg * DEG_TO_RAD);
    return snap ? detail::snapUnitTrig(v) : v;
}

inline double cosDegrees(double deg, bool snap)
{
    const double v = std::cos(deg * DEG_TO_RAD);
    return snap ? detail::snapUnitTrig(v) : v;
}

inline double scaledSinDegrees(double r, double deg)
{
    return r * std::sin(deg * DEG_TO_RAD);
}

inline double scaledCosDegrees(double r, double deg)
{
    return r * std::cos(deg * DEG_TO_RAD);
}

inline double cosSinSum(double angleRad, double a, double b)
{
    return a * std::cos(angleRad) + b * std::sin(angleRad);
}

inline double sinCosSum(double angleRad, double a, double b)
{
    return a * std::sin(angleRad) + b * std::cos(angleRad);
}

} // namespace kelvora
