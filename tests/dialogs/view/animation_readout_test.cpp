// The read-out texts of the toolpath animation window: the NC-program units text from the
// postprocessor's factors, the captions by machine axes, and the position with its offsets.

#include "dialogs/view/animation_readout.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

// Checks the units caption row by row, so a change in how factors are grouped or printed shows up
// under the name of the case it breaks.
TEST(AnimationReadout, NcUnitsTextFromTheFactors)
{
    struct Case {
        const char* name;
        // Factors in the order X, Y, Z, A. Each is printed as its inverse: 1000 becomes 1/1000,
        // 0.5 becomes 2, and 1 prints no number.
        std::array<double, 4> factors;
        bool rotary;
        int distanceUnit;
        int angleUnit;
        const char* expected;
    };
    // Axes with equal factors share one prefix, and the unit name stands once at the end. On a
    // rotary part Y is left out, so the 7 in {1, 7, 1, 1} does not split the text. The doubled
    // ampersand is how Qt button text shows a single one.
    const Case cases[] = {
        {"all 1 in mm", {1, 1, 1, 1}, false, 0, 0, "mm"},
        {"X 1000, the others 1", {1000, 1, 1, 1}, false, 0, 0, "X:1/1000 YZ: mm"},
        {"all 10 in inch", {10, 10, 10, 1}, false, 1, 0, "1/10 inch"},
        {"a factor below 1 shows its inverse", {0.5, 0.5, 0.5, 1}, false, 0, 0, "2 mm"},
        {"XY shared, Z its own", {2, 2, 1, 1}, false, 0, 0, "XY:1/2 Z: mm"},
        {"XZ shared, Y its own", {2, 1, 2, 1}, false, 0, 0, "XZ:1/2 Y: mm"},
        {"three different factors", {2, 4, 8, 1}, false, 0, 0, "X:1/2 Y:1/4 Z:1/8 mm"},
        {"six significant digits", {1.0 / 3.0, 1, 1, 1}, false, 0, 0, "X:3 YZ: mm"},
        {"rotary, one factor: no A: before the angle", {1, 7, 1, 1}, true, 0, 0, "mm &&  deg"},
        {"rotary, X and Z differ", {2, 1, 1, 1}, true, 0, 1, "X:1/2 Z: mm && A: rad"},
        {"rotary with an A factor", {1, 1, 1, 4}, true, 0, 0, "mm && 1/4 deg"},
        {"an unknown NC unit has no name", {1, 1, 1, 1}, false, 5, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(animationNcUnitsText(c.factors, c.rotary, c.distanceUnit, c.angleUnit).toStdString(), c.expected);
    }
}

TEST(AnimationReadout, CaptionsFollowTheMachineAxes)
{
    struct Case {
        const char* name;
        // Going by the rows below, the second flag swaps X and Y, the first moves Z up and puts
        // the angle last, and the third names that angle B.
        AnimationAxes axes;
        std::array<const char*, 3> expected;
    };
    const Case cases[] = {
        {"three axes", {false, false, false}, {"X", "Y", "Z"}},
        {"three axes on a machine with its rotary axis along Y", {false, true, false}, {"Y", "X", "Z"}},
        {"rotary along X", {true, false, false}, {"X", "Z", "A"}},
        {"rotary along Y output as B", {true, true, true}, {"Y", "Z", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<QString, 3> captions = animationCaptions(c.axes);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(captions[i].toStdString(), c.expected[i]);
    }
}

TEST(AnimationReadout, PositionAddsTheOffsetsAndOnARotaryPartTheTurns)
{
    const std::array<double, 4> offsets{10.0, 20.0, -5.0, 90.0};
    // Four turns and a correction of -360 are passed on purpose: with the rotary flag off they
    // must not reach the result.
    const std::array<double, 3> flat = animationPosition(1.0, 2.0, 3.0, offsets, false, 4, -360.0);
    EXPECT_EQ(flat, (std::array<double, 3>{11.0, 22.0, -2.0})) << "turns and correction need a rotary part";
    // On a rotary part y carries the angle: 30 + 90 + 2 turns - 360.
    const std::array<double, 3> rotary = animationPosition(1.0, 30.0, 3.0, offsets, true, 2, -360.0);
    // Z moves to the second place, 3 - 5 = -2, and the angle takes the third, 30 + 90 + 720 - 360
    // = 480. The Y offset of 20 plays no part.
    EXPECT_EQ(rotary, (std::array<double, 3>{11.0, -2.0, 480.0}));
}

TEST(AnimationReadout, ProgramUnitsScaleDistancesButNotTheAngle)
{
    const std::array<double, 3> position{25.4, -0.0001, 90.0};
    const auto mm = animationProgramUnitsTexts(position, false, 1.0, 2);
    EXPECT_EQ(mm[0], "25.40");
    EXPECT_EQ(mm[1], "0.00") << "a value that rounds to zero has no sign";
    EXPECT_EQ(mm[2], "90.00");
    // 25.4 times 1/25.4 gives 1.0000 with the four decimals asked for, while the third value takes
    // neither the scale nor the decimals.
    const auto inch = animationProgramUnitsTexts(position, true, 1.0 / 25.4, 4);
    EXPECT_EQ(inch[0], "1.0000");
    EXPECT_EQ(inch[2], "90.00") << "the rotary angle stays in degrees with 2 decimals";
}

} // namespace
} // namespace kelvora
