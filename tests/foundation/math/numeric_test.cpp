/*
 * Pins the scalar helpers for tolerances, lengths, angles, ranges, rounding, powers of two, spiral
 * length and a logarithmic slider to concrete input and output pairs. The tests share no mutable
 * state and can run in any order. Many of them loop over a local table of cases, with SCOPED_TRACE
 * naming the failing row. EXPECT_EQ on a double demands the exact result, so changing a formula
 * inside a helper can fail a test even when the new value differs only in the last bit.
 */
#include "foundation/math/angle_functions.h"
#include "foundation/math/numeric.h"
#include "math_test_values.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvora {
namespace {

using test::kNaN;
// Absolute bound for the angle table. It absorbs a few rounding steps near 2pi, where neighbouring
// doubles are about 9e-16 apart.
constexpr double kExactTol = 1e-12;

TEST(WithinTolerance, IsInclusiveAndNeverTrueForNaN)
{
    struct Case {
        const char* name;
        double a, b, tol;
        bool within;
    };
    // The infinity row needs more than a test on the difference, because INFINITY - INFINITY is
    // NaN. The NaN rows use a tolerance of 1e9 to show that no width makes NaN match.
    const Case cases[] = {
        {"equal", 1.0, 1.0, 0.0, true},
        {"at the tolerance", 0.0, 0.5, 0.5, true},
        {"just beyond", 0.0, 0.5000001, 0.5, false},
        {"equal infinities", INFINITY, INFINITY, 0.0, true},
        {"NaN left", kNaN, 0.0, 1e9, false},
        {"NaN both", kNaN, kNaN, 1e9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(withinTolerance(c.a, c.b, c.tol), c.within);
    }
}

TEST(Lengths, TakeShortcutsOnZeroComponents)
{
    // With one component zero the result is the magnitude of the other, exactly and without its
    // sign.
    EXPECT_EQ(hypotenuse(0.0, -3.0), 3.0);
    EXPECT_EQ(hypotenuse(-4.0, 0.0), 4.0);
    EXPECT_EQ(hypotenuse(3.0, 4.0), 5.0);
    EXPECT_EQ(vectorLength3D(0.0, 3.0, 4.0), 5.0);
    EXPECT_EQ(vectorLength3D(3.0, 0.0, -4.0), 5.0);
    EXPECT_EQ(vectorLength3D(3.0, 4.0, 0.0), 5.0);
    EXPECT_DOUBLE_EQ(vectorLength3D(1.0, 2.0, 2.0), 3.0);
    // The estimate weights the larger component by 0.952 and the smaller by 0.442, giving 5.134
    // here instead of 5.
    EXPECT_DOUBLE_EQ(approximateLength(3.0, 4.0), 0.952 * 4 + 0.442 * 3);
    // A component of at most 0.0001 is dropped and the other is returned unweighted. The weighted
    // sum would give about 6.664 for this input.
    EXPECT_EQ(approximateLength(0.00005, -7.0), 7.0);
    EXPECT_EQ(approximateLength(-2.0, 0.0001), 2.0);
}

TEST(Modulo, WrapsIntoThePositiveRange)
{
    struct Case {
        int a, b, out;
    };
    // The % operator keeps the sign of the dividend: -5 % 4 is -1, which needs 4 added to reach 3.
    // For -4 the remainder is already 0 and must not become 4.
    const Case cases[] = {{-4, 4, 0}, {-5, 4, 3}, {7, 4, 3}, {0, 4, 0}, {-1, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        EXPECT_EQ(positiveModulo(c.a, c.b), c.out);
    }
    EXPECT_EQ(positiveFmod(-0.0, 3.0), 0.0);
    // -0.0 compares equal to 0.0, so the line above cannot see a negative zero; only the sign bit
    // shows it.
    EXPECT_FALSE(std::signbit(positiveFmod(-0.0, 3.0)));
    EXPECT_EQ(positiveFmod(-1.0, 3.0), 2.0);
    EXPECT_EQ(positiveFmod(7.5, 3.0), 1.5);
}

TEST(AngleNormalizers, ReturnTheirDocumentedRanges)
{
    struct Case {
        const char* name;
        // A plain function pointer lets one loop drive all normalizers, which therefore must keep
        // the signature double(double).
        double (*fn)(double);
        double in;
        double out;
    };
    // The rows sit mostly on range limits, where the variants differ. The plain forms send a full
    // turn to 0, while the Positive forms keep it: 4pi gives 2pi and -360 gives 360, yet 0 stays
    // 0. The signed form includes pi and excludes -pi. Line angles ignore direction, so 3pi/4
    // becomes -pi/4 and -pi/2 becomes pi/2. The angle to the X axis folds into 0 to 90: 100 gives
    // 80, 270 gives 90.
    const Case cases[] = {
        {"radians -2pi", normalizeRadians, -TWO_PI, 0.0},
        {"radians -pi/2", normalizeRadians, -HALF_PI, ONE_AND_HALF_PI},
        {"radians 2pi", normalizeRadians, TWO_PI, 0.0},
        {"signed -pi", normalizeRadiansSigned, -PI, PI},
        {"signed 3pi", normalizeRadiansSigned, 3 * PI, PI},
        {"signed pi", normalizeRadiansSigned, PI, PI},
        {"signed 1.5pi", normalizeRadiansSigned, ONE_AND_HALF_PI, -HALF_PI},
        {"positive 4pi", normalizeRadiansPositive, 2 * TWO_PI, TWO_PI},
        {"positive 0", normalizeRadiansPositive, 0.0, 0.0},
        {"positive -0", normalizeRadiansPositive, -0.0, 0.0},
        {"positive -pi/2", normalizeRadiansPositive, -HALF_PI, ONE_AND_HALF_PI},
        {"half turn -pi/2", normalizeHalfTurn, -HALF_PI, HALF_PI},
        {"half turn pi", normalizeHalfTurn, PI, 0.0},
        {"quarter turn 3pi/4", normalizeQuarterTurn, 3 * PI / 4, PI / 4},
        {"line pi", normalizeLineAngle, PI, 0.0},
        {"line -pi/2", normalizeLineAngle, -HALF_PI, HALF_PI},
        {"line 3pi/4", normalizeLineAngle, 3 * PI / 4, -PI / 4},
        {"degrees -90", normalizeDegrees, -90.0, 270.0},
        {"degrees 720", normalizeDegrees, 720.0, 0.0},
        {"degrees positive -360", normalizeDegreesPositive, -360.0, 360.0},
        {"degrees positive 0", normalizeDegreesPositive, 0.0, 0.0},
        {"degrees positive 370", normalizeDegreesPositive, 370.0, 10.0},
        {"quarter degrees -10", normalizeQuarterTurnDegrees, -10.0, 80.0},
        {"half-turn remainder -190", remainderHalfTurnDegrees, -190.0, -10.0},
        {"line to X 100", lineAngleToXAxis, 100.0, 80.0},
        {"line to X 270", lineAngleToXAxis, 270.0, 90.0},
        {"line to X 360", lineAngleToXAxis, 360.0, 0.0},
        {"line to X -30", lineAngleToXAxis, -30.0, 30.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.fn(c.in), c.out, kExactTol);
    }
    // EXPECT_NEAR accepts -0.0 as 0.0, so the sign is checked apart from the table.
    // std::fmod(-180, 180) is -0.0, for example.
    EXPECT_FALSE(std::signbit(remainderHalfTurnDegrees(-180.0)));
    EXPECT_FALSE(std::signbit(normalizeRadians(-TWO_PI)));
}

// Adding the period to a tiny negative remainder rounds to the period itself, outside the range.
TEST(AngleNormalizers, TinyNegativeAngleStaysBelowTheFullTurn)
{
    EXPECT_EQ(normalizeRadians(-1e-17), 0.0);
    EXPECT_EQ(normalizeDegrees(-1e-15), 0.0);
    EXPECT_EQ(normalizeHalfTurn(-1e-17), 0.0);
    // This angle is large enough to survive the addition: the result is about 6.283185306, just
    // under 2pi. It shows that the zeros above do not come from a wide snap around 0.
    EXPECT_LT(normalizeRadians(-1e-9), TWO_PI);
    EXPECT_GT(normalizeRadians(-1e-9), 6.28);
    // The wrapped angle is 0, so the quadrant is 1, although -1 degree in the next test belongs to
    // quadrant 4.
    EXPECT_EQ(quadrant(-1e-15), 1);
}

TEST(AngleNormalizers, QuadrantsIncludeTheirLowerLimit)
{
    struct Case {
        double deg;
        int quadrant;
    };
    // A limit belongs to the quadrant it opens, so 90 is in 2 and not in 1. Angles are wrapped
    // first: -1 counts as 359 and 360 as 0.
    const Case cases[] = {{0, 1}, {89.9, 1}, {90, 2}, {180, 3}, {270, 4}, {-1, 4}, {360, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deg);
        EXPECT_EQ(quadrant(c.deg), c.quadrant);
    }
}

TEST(AngleComparison, CrossesTheSeamAndCatchesHalfPiMultiples)
{
    // The raw values differ by almost 2pi, but across the seam they are only 0.0001 apart. The
    // pair 0.0002 apart below must already be unequal.
    EXPECT_TRUE(anglesEqual(PI - 0.00005, -PI + 0.00005));
    EXPECT_TRUE(anglesEqual(0.1, 0.1 + TWO_PI));
    EXPECT_FALSE(anglesEqual(0.1, 0.1002));
    EXPECT_TRUE(isMultipleOfHalfPi(3 * HALF_PI));
    EXPECT_TRUE(isMultipleOfHalfPi(-PI));
    EXPECT_FALSE(isMultipleOfHalfPi(0.3));
}

TEST(DegreeTrig, SnapsOnlyWhenAsked)
{
    EXPECT_EQ(sinDegrees(180.0, true), 0.0);
    EXPECT_EQ(sinDegrees(90.0, true), 1.0);
    EXPECT_EQ(cosDegrees(180.0, true), -1.0);
    EXPECT_EQ(cosDegrees(90.0, true), 0.0);
    // The double nearest to pi is about 1.22e-16 too small, and its sine is that gap. Without
    // snapping the residue must come through unchanged.
    EXPECT_NE(sinDegrees(180.0, false), 0.0);
    EXPECT_NEAR(sinDegrees(180.0, false), 1.22e-16, 1e-18);
    EXPECT_NEAR(sinDegrees(30.0, true), 0.5, 1e-15);
    EXPECT_NEAR(scaledCosDegrees(2.0, 60.0), 1.0, 1e-15);
    EXPECT_NEAR(scaledSinDegrees(2.0, 30.0), 1.0, 1e-15);
    // At 90 degrees the cosine vanishes, so the result shows which factor goes with the sine: the
    // last one here, the first one in sinCosSum.
    EXPECT_NEAR(cosSinSum(HALF_PI, 3.0, 4.0), 4.0, 1e-15);
    EXPECT_NEAR(sinCosSum(HALF_PI, 3.0, 4.0), 3.0, 1e-15);
}

TEST(Ranges, AcceptBoundsInEitherOrder)
{
    EXPECT_TRUE(isBetween(1.0000005, 2.0, 1.0));
    // The value is 2e-6 below the range, more than the default tolerance allows.
    EXPECT_FALSE(isBetween(0.999998, 1.0, 2.0));
    EXPECT_TRUE(isBetween(0.9, 2.0, 1.0, 0.1));
    EXPECT_FALSE(isBetween(kNaN, -1e9, 1e9));

    EXPECT_EQ(clampToRange(5.0, 10.0, 0.0), 5.0);
    EXPECT_EQ(clampToRange(-1.0, 10.0, 0.0), 0.0);
    EXPECT_EQ(clampToRange(11.0, 0.0, 10.0), 10.0);
    // NaN passes through the clamp, whereas isBetween above reports it as outside.
    EXPECT_TRUE(std::isnan(clampToRange(kNaN, 0.0, 10.0)));
    EXPECT_EQ(clampInt(5, 10, 0), 5);
    EXPECT_EQ(clampInt(-3, 10, 0), 0);
    EXPECT_EQ(clampInt(10, 0, 10), 10);
    EXPECT_EQ(clamp01(-0.5), 0.0);
    EXPECT_EQ(clamp01(1.5), 1.0);
    EXPECT_EQ(clamp01(0.25), 0.25);

    // DBL_MAX as the last argument selects plain clamping. Any other value tried here replaces an
    // out-of-range input, so 15 becomes -1, while an input on the bound is kept.
    EXPECT_EQ(clampOrSubstitute(15.0, 0.0, 10.0, DBL_MAX), 10.0);
    EXPECT_EQ(clampOrSubstitute(-5.0, 0.0, 10.0, DBL_MAX), 0.0);
    EXPECT_EQ(clampOrSubstitute(15.0, 0.0, 10.0, -1.0), -1.0);
    EXPECT_EQ(clampOrSubstitute(10.0, 0.0, 10.0, -1.0), 10.0);

    double v = 1.00005;
    // snapTo changes its first argument in place and returns true only if it snapped; on false the
    // value stays as it was.
    EXPECT_TRUE(snapTo(v, 1.0, 1e-4));
    EXPECT_EQ(v, 1.0);
    v = 1.1;
    EXPECT_FALSE(snapTo(v, 1.0, 1e-4));
    EXPECT_EQ(v, 1.1);

    EXPECT_TRUE(isWithinThree(5, 8));
    EXPECT_FALSE(isWithinThree(5, 9));
    EXPECT_TRUE(isWithinThree(5, 2));
    double lo = 0;
    double hi = 0;
    minMaxOfFour(3.0, -1.0, 7.0, 2.0, lo, hi);
    EXPECT_EQ(lo, -1.0);
    EXPECT_EQ(hi, 7.0);
    // A zero second argument yields 0 instead of a division by zero. Otherwise the result is 2 * 3
    // / 4 = 1.5.
    EXPECT_EQ(proportion(2.0, 0.0, 3.0), 0.0);
    EXPECT_EQ(proportion(2.0, 4.0, 3.0), 1.5);
}

TEST(Rounding, HandlesHalvesAndNearIntegersAsDocumented)
{
    // The result is stored rather than a function pointer, because the helpers take different
    // arguments. All calls therefore run while the table is built, before any trace is set.
    struct Case {
        const char* name;
        double got;
        double expected;
    };
    // The two tolerant ceilings differ in width: 2.00005 still counts as 2 for ceilTolerant but
    // goes up to 3 in the fine one. Halves round away from zero, so -2.5 gives -3. For a step of
    // 2.5, 7.4 is 2.96 steps, which rounds to 3 steps or 7.5.
    const Case cases[] = {
        {"ceilTolerant hair above", ceilTolerant(2.00005), 2.0},
        {"ceilTolerant above", ceilTolerant(2.0002), 3.0},
        {"ceilTolerant hair below", ceilTolerant(1.99995), 2.0},
        {"ceilTolerantFine hair above", ceilTolerantFine(2.00005), 3.0},
        {"ceilTolerantFine micro above", ceilTolerantFine(2.0000005), 2.0},
        {"snapToInteger near", snapToInteger(2.9999, 1e-3), 3.0},
        {"snapToInteger far", snapToInteger(2.9, 1e-3), 2.9},
        {"roundToMultiple half up", roundToMultiple(2.5, 1.0), 3.0},
        {"roundToMultiple half down", roundToMultiple(-2.5, 1.0), -3.0},
        {"roundToMultiple step", roundToMultiple(7.4, 2.5), 7.5},
        {"roundAwayFromZero negative", roundAwayFromZero(-1.2), -2.0},
        {"roundAwayFromZero positive", roundAwayFromZero(1.2), 2.0},
        {"ceilToOdd 2.1", ceilToOdd(2.1), 3.0},
        {"ceilToOdd 4.0", ceilToOdd(4.0), 5.0},
        {"ceilToOdd 4.5", ceilToOdd(4.5), 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
    struct IntCase {
        const char* name;
        int got;
        int expected;
    };
    // The negative rows guard against truncating arithmetic. Integer division would take -1 to 0
    // instead of -8, and -3 % 2 is -1, so an oddness test against 1 would miss it.
    const IntCase intCases[] = {
        {"floorToMultipleOf8 15", floorToMultipleOf8(15), 8},
        {"floorToMultipleOf8 16", floorToMultipleOf8(16), 16},
        {"floorToMultipleOf8 -1", floorToMultipleOf8(-1), -8},
        {"floorToMultipleOf8 -8", floorToMultipleOf8(-8), -8},
        {"floorToMultipleOf8 -9", floorToMultipleOf8(-9), -16},
        {"oddAtMost 0", oddAtMost(0), -1},
        {"oddAtMost 3", oddAtMost(3), 3},
        {"oddAtLeast 4", oddAtLeast(4), 5},
        {"oddAtLeast -3", oddAtLeast(-3), -3},
        {"evenAtLeast 3", evenAtLeast(3), 4},
        {"evenAtLeast -3", evenAtLeast(-3), -2},
        {"evenAtLeast 4", evenAtLeast(4), 4},
    };
    for (const auto& c : intCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.expected);
    }
}

TEST(PowersOfTwo, RoundToNeighbouringPowers)
{
    struct Case {
        std::int64_t n;
        bool isPower;
        std::int64_t next;
        std::int64_t previous;
    };
    // Inputs of 0 or less are no powers, and both neighbours are 1. The last row, just above 2^40,
    // fails if any step drops to 32 bits.
    const Case cases[] = {
        {-5, false, 1, 1}, {0, false, 1, 1},
        {1, true, 1, 1},   {2, true, 2, 2},
        {3, false, 4, 2},  {5, false, 8, 4},
        {8, true, 8, 8},   {(std::int64_t{1} << 40) + 1, false, std::int64_t{1} << 41, std::int64_t{1} << 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(isPowerOfTwo(c.n), c.isPower);
        EXPECT_EQ(nextPowerOfTwo(c.n), c.next);
        EXPECT_EQ(previousPowerOfTwo(c.n), c.previous);
        // Shares the column of previousPowerOfTwo, so the two functions must agree on every row,
        // including 0 and -5.
        EXPECT_EQ(floorPowerOfTwo(c.n), c.previous);
    }
    // The shift binds tighter than the bitwise or, so this is 3 MiB plus 5 bytes, and the rest is
    // cut off.
    EXPECT_EQ(bytesToMegabytes(3u << 20 | 5u), 3u);
    EXPECT_DOUBLE_EQ(logBase(8.0, 2.0), 3.0);
    EXPECT_DOUBLE_EQ(nthRoot(27.0, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(smallestStep(2, 2.0), 0.005);
}

TEST(SpiralLength, MeasuresInTheUnrolledPlane)
{
    // Arguments are two triples of axial position, angle in radians and radius. Half a turn at
    // radius 10 unrolls to an arc of 10pi.
    EXPECT_NEAR(spiralLength(0, 0, 10, 0, PI, 10), 10 * PI, 1e-12);
    EXPECT_NEAR(spiralLength(0, 0, 10, 5, 0, 10), 5.0, 1e-12);
    // Crossing the axis splits the movement at the crossing.
    EXPECT_NEAR(spiralLength(0, 0, 10, 20, 0, -10), 2 * vectorLength3D(10, 0, 10), 1e-12);
    // Different radii use the mean radius for the swept arc.
    EXPECT_NEAR(spiralLength(0, 0, 10, 0, 1.0, 20), vectorLength3D(0, 15.0, 10), 1e-12);
    // The sweep is clamped to one full turn either way.
    EXPECT_NEAR(spiralLengthFlat(0, 1, 3 * TWO_PI, 1), TWO_PI, 1e-12);
    // A radius within 1e-6 of 0 counts as 0, so no crossing is found.
    EXPECT_NEAR(spiralLength(0, 0, 5e-7, 4, 0, -3), vectorLength3D(4, 0, -3), 1e-12);
}

TEST(PowerSlider, MapsPositionsToLogarithmicValues)
{
    // The value is 10 raised to position / 100, with the position limited to -100..100. Hence 0
    // gives 1, and -150 is treated as -100 and gives 0.1.
    EXPECT_DOUBLE_EQ(powerSliderValue(0, 10, 100), 1.0);
    EXPECT_NEAR(powerSliderValue(100, 10, 100), 10.0, 1e-12);
    EXPECT_EQ(powerSliderValue(150, 10, 100), 10.0);
    EXPECT_EQ(powerSliderValue(-150, 10, 100), 0.1);
    EXPECT_EQ(powerSliderPosition(10, 10, 100), 100);
    EXPECT_EQ(powerSliderPosition(1, 10, 100), 0);
    // The unclamped position would be log10(1000) * 100 = 300.
    EXPECT_EQ(powerSliderPosition(1000, 10, 100), 100);
    EXPECT_EQ(powerSliderPosition(0.001, 10, 100), -100);
}

// Out-of-domain values used to reach an undefined double-to-int conversion.
TEST(PowerSlider, PositionOfZeroOrNegativeValueStaysInRange)
{
    // The logarithm of 0 is minus infinity, which lands on the lower end; that of a negative
    // number is NaN, which maps to the middle position 0.
    EXPECT_EQ(powerSliderPosition(0.0, 10, 100), -100);
    EXPECT_EQ(powerSliderPosition(-1.0, 10, 100), 0);
}

} // namespace
} // namespace kelvora
