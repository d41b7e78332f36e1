#include "foundation/text/numtext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace kelvora::numtext {

namespace {

// Printf allows any width and precision; a format read from a driver file must not make
// us allocate without bound, so both are capped.
constexpr int kMaxWidthOrPrecision = 1000;

template <typename Int>
std::string integerText(Int value)
{
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// to_chars with a format and precision is defined as printf in the C locale.
std::string floatText(double value, std::chars_format fmt, int precision)
{
    // Fixed notation of DBL_MAX has 309 integer digits.
    std::string buf(static_cast<std::size_t>(precision) + 330, '\0');
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value, fmt, precision);
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

int clampPrecision(int precision)
{
    if (precision < 0)
        return 6; // printf treats a negative precision as omitted
    return precision > kMaxWidthOrPrecision ? kMaxWidthOrPrecision : precision;
}

// Fixed notation of value with up to nine decimals by integer arithmetic, which an NC program's
// every coordinate goes through: the value is m * 2^e exactly, so m * 10^precision shifted
// right by -e gives the digits, rounded half to even on the exact remainder as printf rounds.
// Null (nothing written) where that would not fit 128 bits: infinities, NaN, more decimals and
// values beyond 2^93.
char* fixedByIntegers(char* out, double value, int precision)
{
    static constexpr std::uint64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                                100000, 1000000, 10000000, 100000000, 1000000000};
    if (precision < 0 || precision > 9)
        return nullptr;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const int biased = int(bits >> 52 & 0x7ff);
    if (biased == 0x7ff)
        return nullptr;
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    using U128 = unsigned __int128;
    const U128 scaled = U128(mantissa) * kPowers[precision]; // below 2^83
    U128 digits = 0;
    if (exponent >= 0) {
        if (exponent > 40)
            return nullptr;
        digits = scaled << exponent;
    } else if (exponent > -128) {
        const int shift = -exponent;
        digits = scaled >> shift;
        const U128 rest = scaled - (digits << shift);
        const U128 half = U128(1) << (shift - 1);
        if (rest > half || (rest == half && (digits & 1) != 0))
            ++digits;
    } // else the value is below 2^-75: every digit is 0

    // Digits from the last, two at a time below 2^64; at least one before the point.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char reversed[48];
    int n = 0;
    for (; digits >> 64 != 0; digits /= 10)
        reversed[n++] = char('0' + int(digits % 10));
    auto low = std::uint64_t(digits);
    for (; low >= 100; low /= 100) {
        const auto pair = static_cast<std::size_t>(low % 100) * 2;
        reversed[n++] = kPairs[pair + 1];
        reversed[n++] = kPairs[pair];
    }
    if (low >= 10) {
        reversed[n++] = char('0' + int(low % 10));
        reversed[n++] = char('0' + int(low / 10));
    } else if (low != 0 || n == 0) {
        reversed[n++] = char('0' + int(low));
    }
    while (n <= precision)
        reversed[n++] = '0';
    if (bits >> 63 != 0)
        *out++ = '-';
    for (int i = n - 1; i >= precision; --i)
        *out++ = reversed[i];
    if (precision > 0) {
        *out++ = '.';
        for (int i = precision - 1; i >= 0; --i)
            *out++ = reversed[i];
    }
    return out;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Whether an out-of-range mantissa/exponent text is too large (true) or too small. The
// decimal (or binary, for hex) magnitude is estimated from the position of the first
// non-zero digit and the exponent; the precise boundary does not matter here because
// from_chars already decided that the value is out of range.
bool overflows(std::string_view number, bool hex)
{
    const char expChar = hex ? 'p' : 'e';
    long long exponent = 0;
    std::size_t mantissaEnd = number.size();
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] == expChar || number[i] == expChar - 32) {
            mantissaEnd = i;
            long long e = 0;
            std::from_chars(number.data() + i + 1 + (number[i + 1] == '+' ? 1 : 0), number.data() + number.size(), e);
            exponent = e;
            break;
        }
    }
    long long intDigits = 0;
    long long leadingFractionZeros = 0;
    bool seenPoint = false;
    bool seenNonZero = false;
    for (std::size_t i = 0; i < mantissaEnd && !seenNonZero; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (c != '0') {
            seenNonZero = true;
            if (!seenPoint) {
                for (std::size_t j = i; j < mantissaEnd && number[j] != '.'; ++j)
                    ++intDigits;
            }
        } else if (seenPoint) {
            ++leadingFractionZeros;
        }
    }
    const long long magnitude = intDigits > 0 ? intDigits + exponent : exponent - leadingFractionZeros;
    return magnitude > 0;
}

template <typename Float>
PrefixResult parseFloatingPrefix(std::string_view text, Float& value)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p != end && isCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || *p == '+' || *p == '-')
        return {};

    Float parsed{};
    std::from_chars_result res{p, std::errc::invalid_argument};
    bool hex = false;
    if (end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')
        && (isHexDigit(p[2]) || (p[2] == '.' && end - p > 3 && isHexDigit(p[3])))) {
        res = std::from_chars(p + 2, end, parsed, std::chars_format::hex);
        hex = res.ec != std::errc::invalid_argument;
    }
    if (!hex)
        res = std::from_chars(p, end, parsed, std::chars_format::general);

    if (res.ec == std::errc::invalid_argument)
        return {};
    const PrefixResult result{res.ec == std::errc() ? ParseStatus::Ok : ParseStatus::OutOfRange,
                              static_cast<std::size_t>(res.ptr - begin)};
    if (result.status == ParseStatus::OutOfRange) {
        const std::string_view number(hex ? p + 2 : p, static_cast<std::size_t>(res.ptr - p) - (hex ? 2 : 0));
        parsed = overflows(number, hex) ? std::numeric_limits<Float>::infinity() : Float(0);
    }
    value = negative ? -parsed : parsed;
    return result;
}

template <typename Int>
bool parseWholeInteger(std::string_view text, Int& value)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return false;
    }
    if constexpr (std::is_unsigned_v<Int>) {
        if (!text.empty() && text.front() == '-')
            return false;
    }
    Int parsed{};
    const auto res = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

template <typename Float>
bool parseWholeFloating(std::string_view text, Float& value)
{
    Float parsed{};
    const PrefixResult res = parseFloatingPrefix(text, parsed);
    if (res.status != ParseStatus::Ok || res.consumed != text.size() || text.empty() || isCSpace(text.front()))
        return false;
    value = parsed;
    return true;
}

} // namespace

std::string toText(int value)
{
    return integerText(value);
}
std::string toText(long value)
{
    return integerText(value);
}
std::string toText(long long value)
{
    return integerText(value);
}
std::string toText(unsigned value)
{
    return integerText(value);
}
std::string toText(unsigned long value)
{
    return integerText(value);
}
std::string toText(unsigned long long value)
{
    return integerText(value);
}

std::string toText(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string fixed(double value, int decimals)
{
    return floatText(value, std::chars_format::fixed, clampPrecision(decimals));
}

std::string scientific(double value, int decimals)
{
    return floatText(value, std::chars_format::scientific, clampPrecision(decimals));
}

std::string general(double value, int significant)
{
    return floatText(value, std::chars_format::general, clampPrecision(significant));
}

bool parseFloatFormat(std::string_view fmtText, FloatFormat& format)
{
    FloatFormat f;
    std::size_t i = 0;
    if (fmtText.empty() || fmtText[i++] != '%')
        return false;
    for (; i < fmtText.size(); ++i) {
        const char c = fmtText[i];
        if (c == '-')
            f.leftAlign = true;
        else if (c == '+')
            f.plusSign = true;
        else if (c == ' ')
            f.spaceSign = true;
        else if (c == '0')
            f.zeroPad = true;
        else
            break;
    }
    const auto readNumber = [&](int& out) {
        out = 0;
        for (; i < fmtText.size() && isDigit(fmtText[i]); ++i) {
            out = out * 10 + (fmtText[i] - '0');
            if (out > kMaxWidthOrPrecision)
                return false;
        }
        return true;
    };
    if (!readNumber(f.width))
        return false;
    if (i < fmtText.size() && fmtText[i] == '.') {
        ++i;
        if (!readNumber(f.precision)) // "%.f" is precision 0, as in printf
            return false;
    }
    if (i < fmtText.size() && (fmtText[i] == 'l' || fmtText[i] == 'L'))
        ++i;
    if (i + 1 != fmtText.size())
        return false;
    const char conv = fmtText[i];
    if (conv != 'f' && conv != 'F' && conv != 'e' && conv != 'E' && conv != 'g' && conv != 'G')
        return false;
    f.conversion = conv;
    format = f;
    return true;
}

void appendFormat(std::string& out, double value, const FloatFormat& fmt)
{
    const char lower = static_cast<char>(fmt.conversion | 0x20);
    const std::chars_format cf = lower == 'e'   ? std::chars_format::scientific
                                 : lower == 'g' ? std::chars_format::general
                                                : std::chars_format::fixed;
    // Fixed notation of DBL_MAX has 309 integer digits; the precision is capped. NC output
    // formats every coordinate through here, so no string is made for the digits.
    char buf[kMaxWidthOrPrecision + 330];
    char* end = lower == 'f' ? fixedByIntegers(buf, value, clampPrecision(fmt.precision)) : nullptr;
    if (!end)
        end = std::to_chars(buf, buf + sizeof buf, value, cf, clampPrecision(fmt.precision)).ptr;
    if (fmt.conversion != lower) {
        for (char* c = buf; c != end; ++c) {
            if (*c >= 'a' && *c <= 'z')
                *c = static_cast<char>(*c - 32);
        }
    }
    if (!fmt.plusSign && !fmt.spaceSign && fmt.width <= end - buf) {
        // No sign added and no padding: the text as it stands, in one piece.
        out.append(buf, end);
        return;
    }
    const char* body = buf;
    char sign = 0;
    if (body != end && *body == '-') {
        sign = '-';
        ++body;
    } else if (fmt.plusSign) {
        sign = '+';
    } else if (fmt.spaceSign) {
        sign = ' ';
    }
    const int width = fmt.width > kMaxWidthOrPrecision ? kMaxWidthOrPrecision : fmt.width;
    const std::size_t length = (sign ? 1u : 0u) + static_cast<std::size_t>(end - body);
    const std::size_t pad =
        width > 0 && static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
    const bool zeros = !fmt.leftAlign && fmt.zeroPad && std::isfinite(value); // printf pads inf and nan with blanks
    if (pad && !fmt.leftAlign && !zeros)
        out.append(pad, ' ');
    if (sign)
        out += sign;
    if (pad && zeros)
        out.append(pad, '0');
    out.append(body, static_cast<std::size_t>(end - body));
    if (pad && fmt.leftAlign)
        out.append(pad, ' ');
}

std::string format(double value, const FloatFormat& fmt)
{
    std::string text;
    appendFormat(text, value, fmt);
    return text;
}

PrefixResult parseDoublePrefix(std::string_view text, double& value)
{
    return parseFloatingPrefix(text, value);
}

PrefixResult parseFloatPrefix(std::string_view text, float& value)
{
    return parseFloatingPrefix(text, value);
}

PrefixResult parseIntegerPrefix(std::string_view text, long long& value)
{
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    while (p != end && isCSpace(*p))
        ++p;
    if (p != end && *p == '+') {
        ++p;
        if (p != end && *p == '-')
            return {};
    }
    long long parsed = 0;
    const auto res = std::from_chars(p, end, parsed);
    if (res.ec == std::errc::invalid_argument)
        return {};
    const std::size_t consumed = static_cast<std::size_t>(res.ptr - begin);
    if (res.ec == std::errc::result_out_of_range)
        return {ParseStatus::OutOfRange, consumed};
    value = parsed;
    return {ParseStatus::Ok, consumed};
}

PrefixResult parseIntPrefix(std::string_view text, int& value)
{
    long long parsed = 0;
    PrefixResult res = parseIntegerPrefix(text, parsed);
    if (res.status != ParseStatus::Ok)
        return res;
    if (parsed < std::numeric_limits<int>::min() || parsed > std::numeric_limits<int>::max()) {
        res.status = ParseStatus::OutOfRange;
        return res;
    }
    value = static_cast<int>(parsed);
    return res;
}

bool parseDouble(std::string_view text, double& value)
{
    return parseWholeFloating(text, value);
}

bool parseFloat(std::string_view text, float& value)
{
    return parseWholeFloating(text, value);
}

bool parseInt(std::string_view text, int& value)
{
    return parseWholeInteger(text, value);
}

bool parseInt64(std::string_view text, std::int64_t& value)
{
    return parseWholeInteger(text, value);
}

bool parseUInt64(std::string_view text, std::uint64_t& value)
{
    return parseWholeInteger(text, value);
}

double atof(std::string_view text)
{
    double value = 0.0;
    parseDoublePrefix(text, value);
    return value;
}

int atoi(std::string_view text)
{
    long long value = 0;
    const PrefixResult res = parseIntegerPrefix(text, value);
    if (res.status == ParseStatus::OutOfRange) {
        const std::size_t first = text.find_first_not_of(" \t\n\v\f\r");
        return text[first] == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

} // namespace kelvora::numtext
