/*
 * Compares the numtext formatting and parsing functions with the C library, which acts as the
 * oracle while LC_NUMERIC is "C". Formatting is checked over hand-picked edge values and a large
 * repeatable random set, parsing over prefixes and whole texts. Prefix parsers report how much
 * they consumed, whole-text parsers refuse leftovers, and a refused parse leaves its output alone.
 * A separate test sets comma locales to show that the results do not depend on the global locale.
 */
#include "foundation/text/numtext.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Runs a test body with LC_NUMERIC at "C", so the C library can serve as the oracle.
class CNumericLocale {
public:
    // setlocale with nullptr only asks for the current name. The returned text belongs to the C
    // library and a later call may overwrite it, so it is copied into m_saved before the body
    // changes the locale.
    CNumericLocale() : m_saved(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, "C"); }
    // Runs on early returns too, so a failed ASSERT does not leave the changed locale to later
    // tests.
    ~CNumericLocale() { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

private:
    std::string m_saved;
};

std::string printfText(const std::string& fmtText, double value)
{
    // The longest text needed here is the largest double with "%f": 309 digits, the point and 6
    // decimals, 316 characters. snprintf would cut a longer one short, and the comparison would
    // then fail.
    char buf[512];
    std::snprintf(buf, sizeof buf, fmtText.c_str(), value);
    return buf;
}

// Several values sit on a rounding or notation edge. 2.5 and 3.5 are exact halves that "%.0f"
// rounds to the even 2 and 4. 9.9999996 carries into a new digit and prints as 10.000000 with
// "%f". 0.00009999996 rounds up to 1e-4 at six digits, which moves "%g" from exponent to fixed
// notation: 0.0001. The sign of -0.0 must also survive.
const double kValues[] = {0.0,
                          -0.0,
                          1.0,
                          -1.5,
                          0.125,
                          2.5,
                          3.5,
                          0.1,
                          1.0 / 3.0,
                          -2.0 / 3.0,
                          123456.789,
                          1234567.0,
                          1e-5,
                          1.23456789e-7,
                          9.9999996,
                          0.00009999996,
                          1e20,
                          -1e300,
                          5e-324,
                          std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::nan("")};

TEST(NumTextFormat, MatchesPrintfInTheCLocale)
{
    CNumericLocale cLocale;
    // Covers flags, width, precision, a missing precision after the point ("%.f" means 0) and the
    // "l" modifier, which changes nothing for a double.
    const char* formats[] = {"%f",      "%.0f",    "%.3f",  "%+1.3f", "%1.3f", "%10.4f", "%-10.2f|",
                             "%010.3f", "%+08.2f", "% .2f", "%e",     "%.3E",  "%12.4e", "%g",
                             "%G",      "%.10g",   "%+g",   "%.0g",   "%.f",   "%lf"};
    for (const char* fmtText : formats) {
        std::string printfFmt = fmtText;
        std::string suffix;
        if (printfFmt.back() == '|') { // a marker that shows trailing padding
            printfFmt.pop_back();
            suffix = "|";
        }
        numtext::FloatFormat format;
        // Stops the test on a refused format, because comparing values with a half-known format
        // would only add noise.
        ASSERT_TRUE(numtext::parseFloatFormat(printfFmt, format)) << fmtText;
        for (const double v : kValues) {
            SCOPED_TRACE(std::string(fmtText) + " of " + printfText("%.17g", v));
            EXPECT_EQ(numtext::format(v, format) + suffix, printfText(printfFmt, v) + suffix);
        }
    }
}

// NC programs print every coordinate in fixed notation: exact halves (printf rounds them to
// even), the ends of the magnitudes integer arithmetic can hold, and random bit patterns.
TEST(NumTextFormat, FixedNotationMatchesPrintfAtEveryMagnitude)
{
    CNumericLocale cLocale;
    // 0.125 at two decimals is an exact half and gives 0.12, while 0.375 gives 0.38, the even
    // neighbour in both cases. 2.675 is stored slightly below its decimal form and gives 2.67.
    // -0.0004 at three decimals keeps its sign as -0.000.
    std::vector<double> values = {0.5,
                                  1.5,
                                  2.5,
                                  0.125,
                                  0.375,
                                  0.0625,
                                  2.675,
                                  1.0005,
                                  999.9995,
                                  0.0005,
                                  -0.0004,
                                  -0.0,
                                  0x1p52,
                                  0x1p53 - 1,
                                  0x1p63,
                                  0x1p64,
                                  0x1.fffffffffffffp92,
                                  0x1p93,
                                  0x1p94,
                                  0x1p-74,
                                  0x1p-76,
                                  0x1.8p-10,
                                  5e-324};
    // The fixed seed makes a failure repeatable: the standard defines the sequence of this
    // generator exactly.
    std::mt19937_64 random(80);
    for (int i = 0; i < 20000; ++i) {
        // any mantissa and sign, magnitudes from 2^-80 to 2^100
        const std::uint64_t exponent = 1023 - 80 + random() % 181;
        // The mask keeps the sign bit and the 52 mantissa bits and clears the exponent field,
        // which is then filled in. The biased exponent runs from 943 to 1123, so it never reaches
        // 0 or 2047 and no subnormal, infinity or NaN arises.
        values.push_back(std::bit_cast<double>((random() & 0x800fffffffffffffull) | exponent << 52));
        // and coordinates on a fine lattice, a hair off it
        values.push_back(double(std::int64_t(random() % 2000001) - 1000000) * 0.001 + double(i % 3 - 1) * 1e-9);
    }
    // 23 listed and 40000 random values are checked at 11 precisions. ASSERT stops at the first
    // mismatch instead of reporting thousands, and "%a" in the message shows the exact bits of the
    // value.
    for (int precision = 0; precision <= 10; ++precision) {
        numtext::FloatFormat format;
        format.precision = precision;
        const std::string printfFmt = "%." + std::to_string(precision) + "f";
        for (const double v : values)
            ASSERT_EQ(numtext::format(v, format), printfText(printfFmt, v))
                << printfFmt << " of " << printfText("%a", v);
    }
}

TEST(NumTextFormat, ShortcutsMatchPrintf)
{
    CNumericLocale cLocale;
    for (const double v : kValues) {
        SCOPED_TRACE(printfText("%.17g", v));
        // Without a precision the shortcuts use six, as printf does: six decimals for fixed and
        // scientific, six significant digits for general.
        EXPECT_EQ(numtext::fixed(v), printfText("%f", v));
        EXPECT_EQ(numtext::fixed(v, 2), printfText("%.2f", v));
        EXPECT_EQ(numtext::scientific(v), printfText("%e", v));
        EXPECT_EQ(numtext::general(v), printfText("%g", v));
        EXPECT_EQ(numtext::general(v, 12), printfText("%.12g", v));
    }
}

TEST(NumTextFormat, ShortestTextReadsBackExactly)
{
    struct Case {
        double in;
        const char* out;
    };
    // The text has just enough digits to give the same double back, so 0.1 is not written with 17
    // digits. Exponent form is used where it is shorter, as in 1e+20, and the exponent has at
    // least two digits, as in 1e-07.
    const Case cases[] = {{0.1, "0.1"}, {1.5, "1.5"}, {100.0, "100"}, {-2.0, "-2"}, {1e20, "1e+20"}, {1e-7, "1e-07"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(numtext::toText(c.in), c.out);
        double back = 0;
        ASSERT_TRUE(numtext::parseDouble(numtext::toText(c.in), back));
        EXPECT_EQ(back, c.in);
    }
    EXPECT_EQ(numtext::toText(-42), "-42");
    EXPECT_EQ(numtext::toText(18446744073709551615ULL), "18446744073709551615");
}

TEST(NumTextFormat, RefusesWhatIsNotOneFloatConversion)
{
    // The whole text must be one conversion, so text before or after it is refused, as are integer
    // and string conversions and the "#" flag. "%99999f" and "%.5000f" are well formed but ask for
    // more than the parser accepts.
    const char* bad[] = {"", "f", "%", "%d", "%5", "%.3", "%1.3fx", "x%f", "%#f", "%1.3s", "%99999f", "%.5000f"};
    for (const char* fmtText : bad) {
        SCOPED_TRACE(fmtText);
        numtext::FloatFormat format;
        // A marker value: it must still be 7 after the refusal, which shows that the parser does
        // not store a half-read format.
        format.width = 7;
        EXPECT_FALSE(numtext::parseFloatFormat(fmtText, format));
        EXPECT_EQ(format.width, 7);
    }
}

TEST(NumTextFormat, IgnoresACommaDecimalLocale)
{
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the new facet and deletes it with the last locale that refers
    // to it, so there is no delete here.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // The C library's locale too, when a comma locale is installed (scripts/test makes one).
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    // If this locale is not installed, setlocale returns null and changes nothing; the test then
    // still covers the C++ global locale.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(numtext::fixed(1.5), "1.500000");
    EXPECT_EQ(numtext::general(1234567.0), "1.23457e+06");
    EXPECT_EQ(numtext::toText(0.25), "0.25");
    numtext::FloatFormat format;
    ASSERT_TRUE(numtext::parseFloatFormat("%+1.3f", format));
    EXPECT_EQ(numtext::format(-0.5, format), "-0.500");
    double value = 0;
    EXPECT_TRUE(numtext::parseDouble("1.5", value));
    EXPECT_EQ(value, 1.5);
    // The comma must not be taken as a decimal point even now, and the whole-text parser does not
    // settle for the leading "1" either.
    EXPECT_FALSE(numtext::parseDouble("1,5", value));
    EXPECT_EQ(numtext::atof("2.75 mm"), 2.75);

    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(saved);
}

TEST(NumTextParse, PrefixMatchesStrtod)
{
    CNumericLocale cLocale;
    // Many texts break off after a valid start. "1e" and "1e+" are read as 1 with one character
    // consumed, "0x" as 0 with one consumed, while "- 1" consumes nothing because no digit follows
    // the sign directly.
    const char* texts[] = {"1.5",  "  -2.25xyz", "+3",     "\t\n4e2", "1e",    "1e+",         ".5",
                           "5.",   ".",          "-",      "+-1",     "- 1",   "abc",         "",
                           "0x1A", "0x1.8p1",    "0x",     "0xg",     "-0x10", "inf",         "-Infinity",
                           "nan",  "1e400",      "-1e400", "1e-400",  "12,5",  "0.000001e-5", "1,5"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        char* end = nullptr;
        // strtod sets errno on a range error but never clears it, so an old ERANGE would otherwise
        // be taken for this text's result.
        errno = 0;
        const double expected = std::strtod(text, &end);
        const bool expectedRange = errno == ERANGE;
        const std::size_t expectedConsumed = static_cast<std::size_t>(end - text);

        // No text here parses to -7, so finding it afterwards proves that an invalid text left the
        // output untouched.
        double value = -7.0;
        const numtext::PrefixResult res = numtext::parseDoublePrefix(text, value);
        EXPECT_EQ(res.consumed, expectedConsumed);
        if (expectedConsumed == 0) {
            EXPECT_EQ(res.status, numtext::ParseStatus::Invalid);
            EXPECT_EQ(value, -7.0);
            continue;
        }
        // An out-of-range text still delivers a value, which is compared below: infinity with the
        // right sign for 1e400 and -1e400.
        EXPECT_EQ(res.status == numtext::ParseStatus::OutOfRange, expectedRange);
        // NaN is unequal even to itself, so an ordinary comparison would fail here.
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(value));
        else
            EXPECT_EQ(value, expected);
    }
}

TEST(NumTextParse, IntegerPrefixMatchesStrtoll)
{
    CNumericLocale cLocale;
    // 9223372036854775807 is the largest 64-bit value; the next number up must report OutOfRange.
    // "007" is decimal 7, since base 10 gives leading zeros no meaning, and "1.9" stops at the
    // point with one character consumed.
    const char* texts[] = {"42",
                           "  -17abc",
                           "+8",
                           "+-8",
                           "-",
                           "x1",
                           "",
                           "9223372036854775807",
                           "9223372036854775808",
                           "-9223372036854775809",
                           "007",
                           "1.9"};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        char* end = nullptr;
        errno = 0;
        const long long expected = std::strtoll(text, &end, 10);
        const std::size_t expectedConsumed = static_cast<std::size_t>(end - text);
        long long value = -7;
        const numtext::PrefixResult res = numtext::parseIntegerPrefix(text, value);
        EXPECT_EQ(res.consumed, expectedConsumed);
        if (expectedConsumed == 0)
            EXPECT_EQ(res.status, numtext::ParseStatus::Invalid);
        else if (errno == ERANGE)
            EXPECT_EQ(res.status, numtext::ParseStatus::OutOfRange);
        else
            EXPECT_EQ(value, expected);
    }
}

TEST(NumTextParse, WholeTextForms)
{
    struct Case {
        const char* text;
        bool ok;
        std::int64_t value;
    };
    // Unlike the prefix parsers, these refuse blanks on either side. One leading '+' is allowed,
    // though from_chars itself would not take it.
    const Case ints[] = {{"12", true, 12},
                         {"+12", true, 12},
                         {"-12", true, -12},
                         {"", false, 0},
                         {"+", false, 0},
                         {"+-1", false, 0},
                         {" 1", false, 0},
                         {"1 ", false, 0},
                         {"1.0", false, 0},
                         {"9223372036854775807", true, INT64_MAX},
                         {"9223372036854775808", false, 0}};
    for (const auto& c : ints) {
        SCOPED_TRACE(c.text);
        std::int64_t value = 99;
        EXPECT_EQ(numtext::parseInt64(c.text, value), c.ok);
        // On failure the earlier 99 must remain, so a caller may set a default first and ignore a
        // refusal.
        EXPECT_EQ(value, c.ok ? c.value : 99);
    }
    int small = 0;
    // 2147483648 is one more than a 32-bit int holds; it is refused, not wrapped to a negative
    // number.
    EXPECT_FALSE(numtext::parseInt("2147483648", small));
    std::uint64_t big = 0;
    EXPECT_TRUE(numtext::parseUInt64("18446744073709551615", big));
    EXPECT_EQ(big, UINT64_MAX);
    // A minus sign is refused outright, where strtoull would wrap -1 round to the largest value.
    EXPECT_FALSE(numtext::parseUInt64("-1", big));

    double d = 0;
    EXPECT_TRUE(numtext::parseDouble("-1.25e2", d));
    EXPECT_EQ(d, -125.0);
    EXPECT_FALSE(numtext::parseDouble(" 1.5", d));
    EXPECT_FALSE(numtext::parseDouble("1.5 ", d));
    EXPECT_FALSE(numtext::parseDouble("1e999", d));
    float f = 0;
    // 1e39 is a fine double but exceeds the largest float, about 3.4e38, so the range is checked
    // for the target type.
    EXPECT_FALSE(numtext::parseFloat("1e39", f));
    EXPECT_TRUE(numtext::parseFloat("0.5", f));
    EXPECT_EQ(f, 0.5f);

    EXPECT_EQ(numtext::atoi("  12abc"), 12);
    EXPECT_EQ(numtext::atoi("x"), 0);
    // Too large a number is clamped to the nearest limit, while the C function of this name leaves
    // that case undefined.
    EXPECT_EQ(numtext::atoi("99999999999"), INT32_MAX);
    EXPECT_EQ(numtext::atoi("-99999999999"), INT32_MIN);
    EXPECT_EQ(numtext::atof("nothing"), 0.0);
}

} // namespace
} // namespace kelvora
