#pragma once
// The three calculators of the cutter settings dialog: a dimension of a conical cutter from the
// other ones. Lengths in mm, angles as said per function; R the flute radius, r the tip radius.

#include "drivers/cutter.h"

#include <numbers>

namespace kelvora {

inline constexpr double kPi = std::numbers::pi;

// How a calculator had to limit an impossible result.
enum class CalcClamp { None, ToFreeLength, ToZero, ToHalfFluteDiameter };

struct CutterCalcResult {
    double value = 0.0; // mm
    CalcClamp clamp = CalcClamp::None;
};

// Cutting length of a conical cutter with a cone half-angle of angleDeg; limited to freeLength.
CutterCalcResult calcCuttingLength(CutterType type, double fluteRadius, double tipRadius, double angleDeg,
                                   double freeLength);
// Tip diameter of a conical cutter with a flat (type 2) or ball (type 5) tip.
CutterCalcResult calcTipDiameter(CutterType type, double fluteRadius, double cuttingLength, double angleDeg);
// Cone half-angle in degrees; for a ball tip found by solveBallTipAngle.
double calcCuttingAngle(CutterType type, double fluteRadius, double cuttingLength, double tipRadius);

// The cone angle x (radians, in [0, atan(R / L)]) for which a conical cutter with a ball tip of
// radius r is L long: r / cos x + (R - r) / tan x - r tan x = L. A search that ends when its step
// is small, when the clamped angle stops moving, or after a fixed number of rounds, returning the
// best angle met.
double solveBallTipAngle(double fluteRadius, double cuttingLength, double tipRadius);

} // namespace kelvora
