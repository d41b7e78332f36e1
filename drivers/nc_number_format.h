#pragma once
// How a postprocessor writes numbers into NC text, as free functions: the printf-style
// number formats with their decimal character, rounding to what the NC text can express,
// the unit tables, the rotary feed timing, axis default values and the axis order. The
// postprocessor's members that apply its own settings are in post_processor.h.

#include "drivers/nc_units.h"
#include "foundation/text/numtext.h"

#include <array>
#include <cstdint>
#include <numbers>
#include <string>
#include <string_view>

namespace kelvora {

// ---- Unit tables ----------------------------------------------------------------------

// Millimetres per distance unit: mm, cm, m, inch, feet.
inline constexpr std::array<double, 5> distanceUnitMillimetres = {1.0, 10.0, 1000.0, 25.4, 304.8};
// Seconds per time unit: sec, min, hr, ms.
inline constexpr std::array<double, 4> timeUnitSeconds = {1.0, 60.0, 3600.0, 0.001};
// Degrees per angle unit: degree, radian.
inline constexpr std::array<double, 2> angleUnitDegrees = {1.0, 180.0 / std::numbers::pi};

// Table lookups. The setters store any number they are given; a value outside the table
// counts as its first unit (mm, sec, degree) instead of reading past the table.
double millimetresPerDistanceUnit(FeedDistanceUnit distanceUnit);
double secondsPerTimeUnit(TimeUnit timeUnit);
double degreesPerAngleUnit(AngleUnit angleUnit);

// Millimetres per second of one feed unit: distance factor / time factor. Multiplying a feed
// in that unit by it gives mm/s.
double feedUnitFactor(FeedDistanceUnit distanceUnit, TimeUnit timeUnit);

// ---- Number formats -------------------------------------------------------------------

// A number format is the text "%" ["+"] W C D "f": minimum field width W, decimal character
// C, D decimals; it is made from a template that carries C (see PostProcessor). It is
// printed by printNcNumber, never handed to printf, since C may be a comma.

// The template texts with the decimal character c in place of the point.
std::string signedFormatTemplate(char c); // "%%%+d.%df"
std::string plainFormatTemplate(char c);  // "%%%d.%df"
std::string zeroTextTemplate(char c);     // "0."

// Substitutes width and decimals into a template of the two above. Both are limited to
// 0 .. maxNcFormatDigits: driver files are not range-checked, and a huge width would make
// every number as long as the width.
inline constexpr int maxNcFormatDigits = 64;
std::string fillFormatTemplate(const std::string& formatTemplate, int positions, int decimals);

// What C's "%" ["+"] W "." D "f" prints for value in the C locale, with the format's decimal
// character in place of the point: fixed notation, rounded by the conversion, no decimal
// character when D is 0, "+" before non-negative values when signed, left-padded with
// blanks to at least W characters. Throws std::invalid_argument for a text that is no
// number format.
std::string printNcNumber(double value, std::string_view format);

// An axis value: printNcNumber, then, when skipTrailingZeros is set and the text holds the
// decimal character, the trailing "0" characters are dropped (the decimal character stays:
// 2.000 gives "2."); then a negative zero ("-0.000", "-0.") loses its "-". A padded
// negative zero gets a blank in place of the "-" so that the width holds.
std::string printNcAxisNumber(double value, std::string_view format, bool skipTrailingZeros);

// A number format taken apart, so that text written number by number parses it once.
struct NcNumberFormat {
    numtext::FloatFormat printf;
    char decimalCharacter = '.';
};
// False, out unchanged, for a text that is no number format.
bool parseNcNumberFormat(std::string_view format, NcNumberFormat& out);
// printNcAxisNumber appended to out.
void appendNcAxisNumber(std::string& out, double value, const NcNumberFormat& format, bool skipTrailingZeros);

// ---- Rounding -------------------------------------------------------------------------

// The value that, multiplied by factor and printed with that many decimals, is written
// exactly: floor(x * factor * 10^decimals + 0.5) / 10^decimals / factor. Ties round
// towards +infinity.
double roundTo(double x, double factor, int decimals);

// ---- Rotary feed ----------------------------------------------------------------------

// Seconds of a rotary move of distance mm at feed mm/s; 0.1 when distance is not positive.
double rotaryMoveTime(double feed, double distance);
// Degrees per second of the move, limited to maxDegreesPerSecond.
double limitedAngularSpeed(double feed, double distance, double angle, double maxDegreesPerSecond);
// The surface feed (mm/s) the move really gets under the angular limit; feed itself when
// that lies within 1e-4 of it.
double effectiveRotaryFeed(double feed, double distance, double angle, double maxDegreesPerSecond);

// ---- Axis defaults --------------------------------------------------------------------

// The first and the last character are both a double quote (a single '"' counts).
bool isQuotedText(std::string_view text);
// Trimmed: empty, only digits and points, or quoted. A signed number is not valid.
bool isValidAxisDefault(std::string_view text);
// Splits a default value into a number (isText false) or a text (isText true; quotes
// removed when the trimmed default is quoted, otherwise the default as stored). A numeric
// text converts like std::stof and throws std::invalid_argument "invalid stof argument" or
// std::out_of_range "stof argument out of range" like it.
void parseAxisDefault(const std::string& defaultText, bool& isText, double& value, std::string& text);

// ---- Axis order -----------------------------------------------------------------------

// Five axis letters X, Y, Z, A, B, each exactly once, each optionally preceded by "+".
bool isValidOrder(std::string_view text);
// Bit i (0 X .. 4 B) set when order holds "+" followed by that axis letter.
std::uint8_t requiredAxesOfOrder(std::string_view order);
// The order text of files older than 6.0, which stored it as a number 0 .. 23; any other
// number gives "XYZAB".
std::string convertOldOrder(int n);

} // namespace kelvora
