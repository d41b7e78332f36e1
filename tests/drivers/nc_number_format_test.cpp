/*
 * Checks how a postprocessor turns numbers into NC text, and how the same settings round values,
 * choose display decimals, order the axes and limit rotary feeds. Settings go in through the
 * setters, which take units and methods as plain integers, and come back as text or numbers.
 * Formatted text is compared exactly, but non-zero rounded numbers only within kExactNumberTol,
 * because scaling to a unit and back is inexact in binary. One test changes process-wide state,
 * the numeric locale, and has to put it back.
 */
#include "drivers/nc_number_format.h"
#include "drivers/post_processor.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace kelvora {
namespace {

using kelvora::test::kExactNumberTol;

// Table rows fill this by position, as in {1, 3, false, true}, and leave the rest to these
// initialisers. Reordering the members would silently change what existing rows test.
struct AxisFormatSetup {
    int positions = 1;
    int decimals = 3;
    bool signAlways = false;
    bool skipTrailingZeros = false;
    char decimalCharacter = '.';
    int unit = 0;
    int angleUnit = 0;
    double factor = 1.0;
};

// Sign, zero and unit options apply to the whole postprocessor, while width, decimals and factor
// are stored for the given axis, hence the separate setter calls.
void applySetup(PostProcessor& pp, int axis, const AxisFormatSetup& s)
{
    pp.setGeneral(false, 1, "NC", 13, 10, 0, 0, s.decimalCharacter);
    pp.setCoordinateOptions(false, s.signAlways, s.skipTrailingZeros, "", s.unit, s.angleUnit);
    pp.setAxisFormat(axis, "W", "", s.positions, s.decimals, s.factor, "");
}

TEST(NcNumberFormat, AxisValuesFollowTheCaseTable)
{
    struct Case {
        const char* name;
        AxisFormatSetup setup;
        int axis;
        // Inputs such as 0.125 and 0.375 are exact in binary, so they test the tie rule itself:
        // with two decimals they go to the even digit, 0.12 and 0.38.
        double value;
        std::string expected;
    };
    // Scaling comes before rounding: 25.4 mm / 25.4 prints as 1.000 inch. A negative value that
    // rounds to zero loses its minus and gets no plus either, whereas an exact 0.0 with signAlways
    // prints "+0.000". Zeros are skipped after padding: -0.0001 at width 8 is "   0.000", and
    // dropping three zeros leaves the five characters "   0.". A width of 1000 is held at 64,
    // hence 63 spaces and one digit.
    const Case cases[] = {
        {"rounds to the decimals", {}, axisX, 12.3456, "12.346"},
        {"negative zero loses its sign", {}, axisX, -0.0001, "0.000"},
        {"zero decimals prints no decimal character", {1, 0}, axisX, 2.6, "3"},
        {"sign always on a positive value", {1, 3, true}, axisX, 5.0, "+5.000"},
        {"sign always on a negative value", {1, 3, true}, axisX, -5.0, "-5.000"},
        {"sign always on zero", {1, 3, true}, axisX, 0.0, "+0.000"},
        {"sign always on a negative zero", {1, 3, true}, axisX, -0.0001, "0.000"},
        {"skipped trailing zeros", {1, 3, false, true}, axisX, 12.5, "12.5"},
        {"skipped zeros keep the decimal character", {1, 3, false, true}, axisX, 12.0, "12."},
        {"skipped zeros of a negative zero", {1, 3, false, true}, axisX, -0.0001, "0."},
        {"skipping leaves integer digits", {1, 0, false, true}, axisX, 100.0, "100"},
        {"skipping leaves integer digits 2", {1, 0, false, true}, axisX, 120.0, "120"},
        {"comma decimal character", {1, 3, false, false, ','}, axisX, 12.5, "12,500"},
        {"comma with skipped zeros", {1, 3, false, true, ','}, axisX, 12.0, "12,"},
        {"comma negative zero", {1, 3, false, true, ','}, axisX, -0.0001, "0,"},
        {"padding to the width", {8, 3}, axisX, 1.5, "   1.500"},
        {"padding with sign", {8, 3, true}, axisX, 1.5, "  +1.500"},
        {"padding is a minimum, never a cut", {2, 3}, axisX, -123.5, "-123.500"},
        {"padded negative zero keeps its width", {8, 3}, axisX, -0.0001, "   0.000"},
        {"padded negative zero with skipped zeros", {8, 3, false, true}, axisX, -0.0001, "   0."},
        {"inch", {1, 3, false, false, '.', 1}, axisX, 25.4, "1.000"},
        {"inch on Z", {1, 4, false, false, '.', 1}, axisZ, -12.7, "-0.5000"},
        {"radian", {1, 4, false, false, '.', 0, 1}, axisA, 180.0, "3.1416"},
        {"degrees on B", {1, 2}, axisB, 90.125, "90.12"},
        {"axis factor", {1, 3, false, false, '.', 0, 0, 2.0}, axisY, 1.25, "2.500"},
        {"printf tie goes to even (down)", {1, 2}, axisX, 0.125, "0.12"},
        {"printf tie goes to even (up)", {1, 2}, axisX, 0.375, "0.38"},
        {"printf tie at zero decimals", {1, 0}, axisX, 2.5, "2"},
        {"binary value above the tie", {1, 2}, axisX, 1.005, "1.00"},
        {"width limited for unchecked files", {1000, 0}, axisX, 1.0, std::string(63, ' ') + "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostProcessor pp;
        applySetup(pp, c.axis, c.setup);
        std::string text;
        switch (c.axis) {
        case axisX: text = pp.formatXValue(c.value); break;
        case axisY: text = pp.formatYValue(c.value); break;
        case axisZ: text = pp.formatZValue(c.value); break;
        case axisA: text = pp.formatAValue(c.value); break;
        default: text = pp.formatBValue(c.value); break;
        }
        EXPECT_EQ(text, c.expected);
    }
}

// Sign and zero skipping are both switched on, yet feed, spindle and laser text take over only the
// decimal character: the feed prints as "300,0", with its last zero and without a plus.
TEST(NcNumberFormat, PlainFormatsNeverCarryASign)
{
    PostProcessor pp;
    pp.setGeneral(false, 1, "NC", 13, 10, 0, 0, ',');
    pp.setCoordinateOptions(false, true, true, "", 0, 0);
    // The format string holds the chosen decimal character in place of the dot, so it is a
    // notation of its own and not a valid printf format.
    EXPECT_EQ(pp.buildAxisFormat(1, 3), "%+1,3f");
    EXPECT_EQ(pp.buildPlainFormat(5, 2), "%5,2f");
    EXPECT_EQ(pp.zeroText(), "0,");

    // Feed 10 mm/s in mm/min with factor 0.5 and one decimal: 600 * 0.5.
    pp.setFeedrate(true, true, " F", "", 1, 1, 0.5, 2, 0, 1, 0);
    EXPECT_EQ(pp.feedrateFormat(), "%1,1f");
    EXPECT_EQ(pp.formatFeedrate(10.0), "300,0");
    pp.setSpindlespeed(true, " S", "", 6, 0, 2.0, 1, false);
    EXPECT_EQ(pp.formatSpindlespeed(12000), " 24000");
    pp.setLaser(true, "", "", false, 1, "M3", "M5", 1, 2, 0.01);
    EXPECT_EQ(pp.formatLaserPower(255, pp.laserPowerFormat()), "2,55");
}

TEST(NcNumberFormat, FormatsIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the next setlocale call may overwrite the returned buffer.
    const std::string saved = previous ? previous : "C";
    // A null return means that the locale is unchanged, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 locale not installed";
    PostProcessor pp;
    const std::string text = pp.formatXValue(12.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(text, "12.500");
}

TEST(NcNumberFormat, RoundToGivesWhatTheTextCanExpress)
{
    struct Case {
        const char* name;
        double x, factor;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {"three decimals", 0.12345, 1.0, 3, 0.123},
        {"tie goes up", 2.5, 1.0, 0, 3.0},
        {"negative tie goes towards +infinity", -2.5, 1.0, 0, -2.0},
        {"factor 2 gives steps of 0.05 (down)", 0.12, 2.0, 1, 0.10},
        {"factor 2 gives steps of 0.05 (up)", 0.13, 2.0, 1, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(roundTo(c.x, c.factor, c.decimals), c.expected, kExactNumberTol);
    }
}

// Rounding happens in the unit of the NC file, and the result comes back in mm, degrees or mm/s.
// The settings pile up on one object, so the order of the setter calls matters.
TEST(NcNumberFormat, ResolutionRoundingUsesUnitsAndFactors)
{
    PostProcessor pp;
    EXPECT_NEAR(pp.roundToXResolution(1.23456), 1.235, kExactNumberTol);
    pp.setCoordinateOptions(false, false, false, "", 1, 1);
    // 1 mm is 0.03937 inch, written as 0.039 inch.
    EXPECT_NEAR(pp.roundToYResolution(1.0), 0.039 * 25.4, kExactNumberTol);
    pp.setAxisFormat(axisA, "A", "", 1, 2, 1.0, "");
    // 1 degree is 0.01745 rad, written as 0.02 rad.
    EXPECT_NEAR(pp.roundToAResolution(1.0), 0.02 * 180.0 / std::numbers::pi, kExactNumberTol);

    // mm/min without decimals: 10.01 mm/s is 600.6 mm/min, written as 601.
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 1, 0);
    EXPECT_NEAR(pp.roundFeedrateMmPerSecond(10.01), 601.0 / 60.0, kExactNumberTol);

    // With rotary method 0 there is no rotary feed to round. Callers must not divide by this
    // resolution.
    EXPECT_EQ(pp.roundRotaryFeedrate(1.26), 0.0);
    EXPECT_EQ(pp.rotaryFeedrateResolution(), 0.0);
    // Method 1 rounds by the inverse time settings, method 2 by the angular ones. Neither has been
    // set here, so the steps of 0.1 and 1 are their defaults.
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 1, 1);
    EXPECT_NEAR(pp.roundRotaryFeedrate(1.26), 1.3, kExactNumberTol);
    EXPECT_NEAR(pp.rotaryFeedrateResolution(), 0.1, kExactNumberTol);
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 1, 2);
    EXPECT_NEAR(pp.roundRotaryFeedrate(1.26), 1.0, kExactNumberTol);
    EXPECT_NEAR(pp.rotaryFeedrateResolution(), 1.0, kExactNumberTol);
}

// The factor shifts the decimals by its power of ten: 1 + log10(1000) = 4 and 2 + log10(0.1) = 1.
// A negative sum, such as 1 - 3 for factor 0.001, is held at 0, and factor 0, which has no
// logarithm, adds nothing.
TEST(NcNumberFormat, FeedrateDisplayDecimals)
{
    struct Case {
        const char* name;
        double factor;
        int decimals;
        bool usePostProc;
        FeedDistanceUnit prefDistance;
        TimeUnit prefTime;
        int expected;
    };
    // In the mm/min row, a step of 0.01 mm/s equals 0.6 mm/min, so one decimal is enough to show
    // it.
    const Case cases[] = {
        {"factor 1", 1.0, 2, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 2},
        {"factor 10 adds a digit", 10.0, 0, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 1},
        {"factor 1000 adds three", 1000.0, 1, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 4},
        {"factor 0.1 removes one", 0.1, 2, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 1},
        {"never negative", 0.001, 1, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 0},
        {"factor 0 from a file adds nothing", 0.0, 2, true, FeedDistanceUnit::Millimetre, TimeUnit::Second, 2},
        {"preference units mm/min against mm/s", 1.0, 2, false, FeedDistanceUnit::Millimetre, TimeUnit::Minute, 1},
        {"preference units equal to the postprocessor's", 10.0, 0, false, FeedDistanceUnit::Millimetre,
         TimeUnit::Second, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostProcessor pp;
        pp.setFeedrate(true, true, " F", "", 1, c.decimals, c.factor, 2, 0, 0, 0);
        EXPECT_EQ(pp.feedrateDisplayDecimals({c.usePostProc, c.prefDistance, c.prefTime}), c.expected);
    }
    // By default the postprocessor's own units apply.
    PostProcessor pp;
    // The factor adds a decimal but is left out of the shown value: 10 mm/s reads 600 mm/min, not
    // 6000.
    pp.setFeedrate(true, true, " F", "", 1, 1, 10.0, 2, 0, 1, 0);
    EXPECT_EQ(pp.feedrateDisplayDecimals(), 2);
    EXPECT_EQ(pp.formatDisplayFeedrate(10.0), "600.00");
}

TEST(NcNumberFormat, UnknownUnitNumbersCountAsTheFirstUnit)
{
    // The setters store any number, so values outside the tables reach the lookups.
    EXPECT_EQ(feedUnitFactor(FeedDistanceUnit::Inch, TimeUnit::Minute), 25.4 / 60.0);
    EXPECT_EQ(feedUnitFactor(static_cast<FeedDistanceUnit>(9), static_cast<TimeUnit>(-1)), 1.0);
    EXPECT_EQ(degreesPerAngleUnit(static_cast<AngleUnit>(2)), 1.0);
}

// A valid order holds each of the five upper-case letters once, with at most one plus directly
// before a letter. The plus marks that axis as required.
TEST(NcNumberFormat, AxisOrder)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"XYZAB", true},    {"+X+Y+ZAB", true}, {"ZXYBA", true},    {"+X+Y+Z+A+B", true},
        {"XYZA", false},    {"XXYZA", false},   {"xyzab", false},   {"XYZAB+", false},
        {"++XYZAB", false}, {"XYZABX", false},  {"XYZAB\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isValidOrder(c.text), c.valid);
    }
    EXPECT_EQ(convertOldOrder(0), "XYZAB");
    EXPECT_EQ(convertOldOrder(22), "ZXAYB");
    EXPECT_EQ(convertOldOrder(6), "AXYZB");
    EXPECT_EQ(convertOldOrder(30), "XYZAB");
    EXPECT_EQ(convertOldOrder(-1), "XYZAB");

    PostProcessor pp;
    pp.clearModified();
    // Lower case is accepted here although isValidOrder rejects it, so setOrder raises the case
    // before it checks.
    pp.setOrder("+x+y+zab");
    EXPECT_EQ(pp.getOrder(), "+X+Y+ZAB");
    EXPECT_TRUE(pp.isModified());
    EXPECT_TRUE(pp.isAxisRequired(axisX) && pp.isAxisRequired(axisY) && pp.isAxisRequired(axisZ));
    EXPECT_FALSE(pp.isAxisRequired(axisA) || pp.isAxisRequired(axisB) || pp.isAxisRequired(7));
    // Only axes in use count: X, Y and Z carry a plus, but the first flag brings in an axis
    // without one.
    EXPECT_TRUE(pp.areAllAxesRequired(false, false));
    EXPECT_FALSE(pp.areAllAxesRequired(true, false));
    pp.clearModified();
    pp.setOrder("XYZ");
    EXPECT_EQ(pp.getOrder(), "+X+Y+ZAB");
    EXPECT_FALSE(pp.isModified());
}

// Words must be present and distinct among the axes in use. Once every used axis is required, even
// empty words pass.
TEST(NcNumberFormat, CheckAxisWords)
{
    struct Case {
        const char* name;
        const char* order;
        const char* xWord;
        const char* aWord;
        bool useA;
        bool expected;
    };
    const Case cases[] = {
        {"own words", "XYZAB", "X", "A", true, true},
        {"all required", "+X+Y+Z+AB", "", "", true, true},
        {"empty X word", "XYZAB", "", "A", false, false},
        {"empty A word unused", "XYZAB", "X", "", false, true},
        {"empty A word used", "XYZAB", "X", "", true, false},
        {"X word shared with A", "XYZAB", "A", "A", true, false},
        {"X word shared with unused A", "XYZAB", "A", "A", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostProcessor pp;
        pp.setOrder(c.order);
        pp.setAxisFormat(axisX, c.xWord, "", 1, 3, 1.0, "");
        pp.setAxisFormat(axisA, c.aWord, "", 1, 3, 1.0, "");
        EXPECT_EQ(pp.checkAxisWords(c.useA, false), c.expected);
    }
}

TEST(NcNumberFormat, AxisDefaults)
{
    EXPECT_TRUE(isValidAxisDefault(""));
    EXPECT_TRUE(isValidAxisDefault(" 12.5 "));
    EXPECT_TRUE(isValidAxisDefault("\"home\""));
    EXPECT_TRUE(isValidAxisDefault("\""));
    EXPECT_FALSE(isValidAxisDefault("abc"));
    EXPECT_FALSE(isValidAxisDefault("-5"));

    struct Case {
        const char* text;
        bool isText;
        double value;
        const char* parsedText;
    };
    // Numbers are read as float up to the first character that does not fit, so "1.2.3" yields
    // 1.2f, which is not equal to the double 1.2. Unquoted text keeps its spaces.
    const Case cases[] = {
        {"", true, 0.0, ""},         {"  ", true, 0.0, ""}, {" 12.5", false, 12.5, ""},    {"1.2.3", false, 1.2f, ""},
        {"\"P1\"", true, 0.0, "P1"}, {"\"", true, 0.0, ""}, {" abc ", true, 0.0, " abc "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bool isText = false;
        double value = -1.0;
        std::string text = "old";
        parseAxisDefault(c.text, isText, value, text);
        EXPECT_EQ(isText, c.isText);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(text, c.parsedText);
    }
    bool isText = false;
    double value = 0.0;
    std::string text;
    // A lone dot is taken for a number but has no digit. Fifty nines exceed the float range of
    // about 3.4e38, though a double could hold them.
    EXPECT_THROW(parseAxisDefault(".", isText, value, text), std::invalid_argument);
    EXPECT_THROW(parseAxisDefault(std::string(50, '9'), isText, value, text), std::out_of_range);

    PostProcessor pp;
    pp.setAxisFormat(axisB, "B", "", 1, 3, 1.0, "  7.25 ");
    EXPECT_EQ(pp.valueDefault(axisB), "7.25");
    pp.parseBDefault(isText, value, text);
    EXPECT_FALSE(isText);
    EXPECT_EQ(value, 7.25);
}

TEST(NcNumberFormat, RotaryFeed)
{
    PostProcessor pp;
    EXPECT_EQ(pp.maxDegreesPerSecond(), 60.0);
    // Inverse time in moves per minute, limited to 1 degree per second: 90 degrees take
    // 90 s, so 60 / 90 moves per minute.
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 0, 1);
    pp.setInverseTimeFeedrate("G93", "G94", " F", "", 1, 3, 1.0, 2, 1);
    // The argument is in degrees per minute: 60 sets the limit of 1 degree per second.
    pp.updateRotaryFeedFactors(60);
    EXPECT_NEAR(pp.rotaryFeedValue(100.0, 10.0, 90.0), 60.0 / 90.0, kExactNumberTol);
    EXPECT_EQ(pp.getInverseTimeCommand(true), "G93");
    EXPECT_EQ(pp.getInverseTimeCommand(false), "G94");

    // Angular in degrees per minute: the move takes 0.1 s, 900 deg/s limited to 1.
    pp.setFeedrate(true, true, " F", "", 1, 0, 1.0, 2, 0, 0, 2);
    pp.setAngularFeedrate(" A", "", 1, 0, 1.0, 2, 0, 1);
    pp.updateRotaryFeedFactors(0); // keeps the limit
    EXPECT_EQ(pp.maxDegreesPerSecond(), 1.0);
    EXPECT_NEAR(pp.rotaryFeedValue(100.0, 10.0, 90.0), 60.0, kExactNumberTol);
    EXPECT_EQ(pp.getInverseTimeCommand(true), "");
    EXPECT_EQ(pp.getRotaryFeedStartCommand(), " A");

    // Length divided by feed would be zero for a move without a linear path, so 0.1 s stands in.
    EXPECT_EQ(rotaryMoveTime(100.0, 0.0), 0.1);
    // 1 degree in 10 / 100 = 0.1 s is 10 degrees per second, under the limit of 60, so the feed
    // stays. In the next check, 90 degrees at 1 degree per second stretch the 10 mm over 90 s.
    EXPECT_EQ(effectiveRotaryFeed(100.0, 10.0, 1.0, 60.0), 100.0);
    EXPECT_NEAR(effectiveRotaryFeed(100.0, 10.0, 90.0, 1.0), 10.0 / 90.0, kExactNumberTol);
}

} // namespace
} // namespace kelvora
