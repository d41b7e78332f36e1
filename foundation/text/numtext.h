#pragma once
// Number text for files, settings and NC programs. Everything here ignores the process and
// C++ global locales (std::to_chars / std::from_chars), so "." is always the decimal point.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora::numtext {

// ---- Formatting ----------------------------------------------------------------------

// Decimal integer text, e.g. "-12".
std::string toText(int value);
std::string toText(long value);
std::string toText(long long value);
std::string toText(unsigned value);
std::string toText(unsigned long value);
std::string toText(unsigned long long value);

// Shortest text that reads back to the same double ("0.1", "1.5", "1e+20").
std::string toText(double value);

// printf "%.<decimals>f": fixed notation ("1.500000" for 1.5 with 6 decimals).
std::string fixed(double value, int decimals = 6);
// printf "%.<decimals>e": "1.500000e+00".
std::string scientific(double value, int decimals = 6);
// printf "%.<significant>g": six significant digits by default, exponent form when needed.
std::string general(double value, int significant = 6);

// One printf floating-point conversion: %[flags][width][.precision]conversion with the
// flags "-", "+", " " and "0" and the conversions f F e E g G.
struct FloatFormat {
    char conversion = 'f';
    int precision = 6;
    int width = 0;          // minimum field width in characters
    bool leftAlign = false; // "-"
    bool plusSign = false;  // "+"
    bool spaceSign = false; // " "
    bool zeroPad = false;   // "0"
};

// Reads a conversion such as "%+1.3f" or "%10.4e"; the whole text must be that one
// conversion. Returns false (format unchanged) for anything else.
bool parseFloatFormat(std::string_view fmtText, FloatFormat& format);

// What printf in the C locale prints for the conversion.
std::string format(double value, const FloatFormat& format);
// The same text appended to out, without a string of its own.
void appendFormat(std::string& out, double value, const FloatFormat& format);

// ---- Parsing -------------------------------------------------------------------------

enum class ParseStatus { Ok, Invalid, OutOfRange };

// Result of reading a number at the start of a text, the way the C library does.
struct PrefixResult {
    ParseStatus status = ParseStatus::Invalid;
    std::size_t consumed = 0; // characters read, leading white space included; 0 when Invalid
};

// strtod / std::stod rules: leading C white space, an optional sign, then a decimal or
// hexadecimal ("0x") number, "inf", "infinity" or "nan"; reading stops at the first
// character that does not belong. OutOfRange when the value overflows or underflows to 0
// (value holds ±HUGE_VAL or 0 as strtod gives); value unchanged when Invalid.
PrefixResult parseDoublePrefix(std::string_view text, double& value);
// The same for float (strtof / std::stof).
PrefixResult parseFloatPrefix(std::string_view text, float& value);
// strtoll base 10 / std::stoll rules: leading white space, optional sign, decimal digits.
// OutOfRange leaves value unchanged.
PrefixResult parseIntegerPrefix(std::string_view text, long long& value);
// std::stoi rules: as above, OutOfRange also when the value does not fit an int.
PrefixResult parseIntPrefix(std::string_view text, int& value);

// The whole text must be a number (no white space around it, no trailing characters);
// otherwise false and value unchanged.
bool parseDouble(std::string_view text, double& value);
bool parseFloat(std::string_view text, float& value);
// An optional "+" or "-" and decimal digits that fit the type.
bool parseInt(std::string_view text, int& value);
bool parseInt64(std::string_view text, std::int64_t& value);
// Decimal digits only (an optional "+"), fitting 64 unsigned bits.
bool parseUInt64(std::string_view text, std::uint64_t& value);

// C atof / atoi: the number at the start of the text, 0 when there is none. atoi saturates
// at the int limits where the C function is undefined.
double atof(std::string_view text);
int atoi(std::string_view text);

} // namespace kelvora::numtext
