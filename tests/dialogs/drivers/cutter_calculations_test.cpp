// The calculators of the cutter dimensions against closed forms worked out by hand, and the ball
// tip angle search against a plain scan of the angle range.

#include "dialogs/drivers/cutter_calculations.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kelvora::test {
namespace {

using kelvora::test::kExactLengthTol;
constexpr double kPi = std::numbers::pi;

double deg(double d)
{
    return d * kPi / 180.0;
}

TEST(CutterCalculations, CuttingLengthOfConicalCutters)
{
    struct Case {
        const char* name;
        CutterType type;
        double R, r, angleDeg, free;
        double expected;
        CalcClamp clamp;
    };
    const double t30 = std::tan(deg(30));
    const Case cases[] = {
        {"V-bit flute 6 angle 45", CutterType::ConicalVBit, 3, 0, 45, 50, 3.0, CalcClamp::None},
        {"V-bit flute 6 angle 30", CutterType::ConicalVBit, 3, 0, 30, 50, 3 / t30, CalcClamp::None},
        {"V-bit longer than the free length", CutterType::ConicalVBit, 3, 0, 45, 2, 2.0, CalcClamp::ToFreeLength},
        {"flat tip 2", CutterType::ConicalFlatTip, 3, 1, 45, 50, 2.0, CalcClamp::None},
        // (R - r) / t + r / cos a - t r with R 3, r 1, a 30 degrees.
        {"ball tip 2", CutterType::ConicalBallTip, 3, 1, 30, 50, 2 / t30 + 1 / std::cos(deg(30)) - t30,
         CalcClamp::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CutterCalcResult result = calcCuttingLength(c.type, c.R, c.r, c.angleDeg, c.free);
        EXPECT_NEAR(result.value, c.expected, kExactLengthTol);
        EXPECT_EQ(result.clamp, c.clamp);
    }
    EXPECT_NEAR(calcCuttingLength(CutterType::ConicalVBit, 3, 0, 30, 50).value, 5.196152, 1e-6);
}

TEST(CutterCalculations, TipDiameterIsClampedWhenImpossible)
{
    struct Case {
        const char* name;
        CutterType type;
        double R, L, angleDeg;
        double expected;
        CalcClamp clamp;
    };
    // Ball tip: rho = cos a (R - t L) / tan((90 - a) / 2) with a 30: cos 30 (3 - t30) / tan 30.
    const double t30 = std::tan(deg(30));
    const double ballRho = std::cos(deg(30)) * (3 - t30) / std::tan(deg(30));
    const Case cases[] = {
        {"flat tip flute 6, length 2, 45 degrees", CutterType::ConicalFlatTip, 3, 2, 45, 2.0, CalcClamp::None},
        {"cone longer than the flute allows", CutterType::ConicalFlatTip, 3, 4, 45, 0.0, CalcClamp::ToZero},
        {"ball tip wider than the flute", CutterType::ConicalBallTip, 3, 1, 30, 3.0, CalcClamp::ToHalfFluteDiameter},
        {"ball tip on a cone too long", CutterType::ConicalBallTip, 3, 6, 30, 0.0, CalcClamp::ToZero},
    };
    ASSERT_GE(ballRho, 3.0); // the third case relies on it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CutterCalcResult result = calcTipDiameter(c.type, c.R, c.L, c.angleDeg);
        EXPECT_NEAR(result.value, c.expected, kExactLengthTol);
        EXPECT_EQ(result.clamp, c.clamp);
    }
    // A ball tip that fits: R 3, L 3, a 30 gives rho = cos 30 (3 - 3 t30) / tan 30.
    const double rho = std::cos(deg(30)) * (3 - 3 * t30) / std::tan(deg(30));
    ASSERT_LT(rho, 3.0);
    EXPECT_NEAR(calcTipDiameter(CutterType::ConicalBallTip, 3, 3, 30).value, 2 * rho, kExactLengthTol);
}

double ballTipLength(double x, double R, double r)
{
    return r / std::cos(x) + (R - r) / std::tan(x) - r * std::tan(x);
}

// The angle in (0, atan(R / L)] whose length is nearest to L, by scanning in small steps.
double scannedAngle(double R, double L, double r)
{
    const double xmax = std::atan(R / L);
    double best = xmax;
    double bestError = std::fabs(ballTipLength(xmax, R, r) - L);
    const int steps = 200000;
    for (int i = 1; i < steps; ++i) {
        const double x = xmax * i / steps;
        const double error = std::fabs(ballTipLength(x, R, r) - L);
        if (error < bestError) {
            bestError = error;
            best = x;
        }
    }
    return best;
}

TEST(CutterCalculations, BallTipAngleMatchesAScanAndAlwaysEnds)
{
    struct Case {
        const char* name;
        double R, L, r;
    };
    const Case cases[] = {
        {"flute 6, length 5, tip 1", 3, 5, 0.5},
        {"flute 10, length 8, tip 2", 5, 8, 1},
        {"flute 6, length 3, tip 2", 3, 3, 1},
        {"tip nearly the flute", 3, 10, 2.99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search steps down to 1e-4 degrees, the scan in steps of about 1e-4 degrees too:
        // they meet within a few such steps.
        EXPECT_NEAR(solveBallTipAngle(c.R, c.L, c.r), scannedAngle(c.R, c.L, c.r), deg(5e-4));
    }
    // Flute 6, length 0.5, tip radius 0.1: walking up in whole degrees the error keeps falling until
    // the clamp holds the angle at atan(3 / 0.5) with an unchanged error; the search ends there
    // with that angle instead of stepping on the spot for ever.
    EXPECT_NEAR(solveBallTipAngle(3, 0.5, 0.1), std::atan(3 / 0.5), 1e-12);
    EXPECT_EQ(solveBallTipAngle(0, 5, 1), 0.0);
    EXPECT_EQ(solveBallTipAngle(3, 0, 1), kPi / 2);
    EXPECT_EQ(solveBallTipAngle(3, 5, 0), std::atan(3.0 / 5.0));
    EXPECT_NEAR(calcCuttingAngle(CutterType::ConicalFlatTip, 3, 2, 1), 45.0, 1e-9);
}

} // namespace
} // namespace kelvora::test
