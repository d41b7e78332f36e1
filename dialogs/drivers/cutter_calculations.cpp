/*
 * Solves the geometry of a conical cutter for one unknown: length, tip diameter or cone
 * half-angle. The first two have closed formulas and report how an impossible result was limited,
 * while the angle of a ball tip is searched for step by step. The functions keep no state between
 * calls.
 */
#include "dialogs/drivers/cutter_calculations.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

constexpr double degToRad(double deg)
{
    return deg * kPi / 180.0;
}

// Far more rounds than a converging search needs (a few hundred): only a search that cannot
// settle reaches it.
constexpr int kMaxSearchRounds = 100000;

double ballTipLength(double x, double R, double r)
{
    return r / std::cos(x) + (R - r) / std::tan(x) - r * std::tan(x);
}

} // namespace

CutterCalcResult calcCuttingLength(CutterType type, double R, double r, double angleDeg, double freeLength)
{
    const double a = degToRad(angleDeg);
    const double t = std::tan(a);
    double length = (R - r) / t;
    // With R 3, r 1 and 45 degrees a flat tip gives 2 mm; a ball tip adds 1.414 - 1 and gives
    // 2.414 mm.
    if (type == CutterType::ConicalBallTip)
        length += r / std::cos(a) - t * r;
    if (length > freeLength)
        return {freeLength, CalcClamp::ToFreeLength};
    return {length, CalcClamp::None};
}

CutterCalcResult calcTipDiameter(CutterType type, double R, double L, double angleDeg)
{
    const double a = degToRad(angleDeg);
    const double t = std::tan(a);
    if (t * L > R)
        return {0.0, CalcClamp::ToZero};
    double rho = R - t * L;
    // rho is the cone's radius at depth L; for a ball tip this turns it into the ball radius, the
    // inverse of the formula in calcCuttingLength.
    if (type == CutterType::ConicalBallTip)
        rho = std::cos(a) * rho / std::tan((kPi / 2 - a) / 2);
    if (2 * rho < 0)
        return {0.0, CalcClamp::ToZero};
    if (rho >= R)
        return {R, CalcClamp::ToHalfFluteDiameter};
    return {2 * rho, CalcClamp::None};
}

double calcCuttingAngle(CutterType type, double R, double L, double r)
{
    const double angle = type == CutterType::ConicalBallTip ? solveBallTipAngle(R, L, r) : std::atan((R - r) / L);
    return angle * 180.0 / kPi;
}

double solveBallTipAngle(double R, double L, double r)
{
    if (R == 0)
        return 0.0;
    if (L == 0)
        return kPi / 2;
    // A sharp cone has the widest angle for this length, so it bounds the search from above.
    const double xmax = std::atan(R / L);
    if (r == 0)
        return xmax;
    const double xmaxDeg = xmax * 180.0 / kPi;
    double x = 0.0; // degrees
    double step = 1.0;
    double bestError = DBL_MAX;
    double previousError = DBL_MAX;
    double bestAngle = 0.0;
    // Walks up in steps of 1 degree; when the error grows, it turns back with a tenth of the step.
    for (int round = 0; round < kMaxSearchRounds; ++round) {
        const double computed = x == 0 ? DBL_MAX : ballTipLength(degToRad(x), R, r);
        const double error = std::fabs(L - computed);
        if (error <= bestError) {
            bestAngle = degToRad(x);
            bestError = error;
        } else {
            if (std::fabs(step) <= 0.0001)
                break;
            if (error > previousError)
                step = -step / 10;
        }
        const double next = std::clamp(x + step, 0.0, xmaxDeg);
        // Held by the clamp, the search would see the same angle for ever.
        if (next == x)
            break;
        x = next;
        previousError = error;
    }
    return bestAngle;
}

} // namespace kelvora
