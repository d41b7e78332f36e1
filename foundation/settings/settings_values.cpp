#include "foundation/settings/settings_values.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace kelvora::settingsvalue {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skipSpace(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return text.substr(i);
}

template <typename Real>
Real parseReal(std::string_view text, const char* invalid, const char* outOfRange)
{
    std::string_view rest = skipSpace(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::chars_format format = std::chars_format::general;
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        format = std::chars_format::hex;
        rest.remove_prefix(2);
    }
    Real value{};
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value, format);
    if (ec == std::errc::invalid_argument)
        throw std::invalid_argument(invalid);
    if (ec == std::errc::result_out_of_range)
        throw std::out_of_range(outOfRange);
    (void)end;
    return negative ? -value : value;
}

std::string formatWith(double value, std::chars_format format)
{
    std::array<char, 400> buffer{}; // %f of DBL_MAX needs 309 digits plus decimals
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, 6);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

int parseInt(std::string_view text)
{
    std::string_view rest = skipSpace(text);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::size_t digits = 0;
    long long value = 0;
    bool overflow = false;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') {
        if (!overflow) {
            value = value * 10 + (rest[digits] - '0');
            overflow = value > static_cast<long long>(std::numeric_limits<int>::max()) + 1;
        }
        ++digits;
    }
    if (digits == 0)
        throw std::invalid_argument("invalid stoi argument");
    if (negative)
        value = -value;
    if (overflow || value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        throw std::out_of_range("stoi argument out of range");
    return static_cast<int>(value);
}

double parseDouble(std::string_view text)
{
    return parseReal<double>(text, "invalid stod argument", "stod argument out of range");
}

float parseFloat(std::string_view text)
{
    return parseReal<float>(text, "invalid stof argument", "stof argument out of range");
}

std::uint64_t parseUInt64(std::string_view text)
{
    std::string_view rest = text;
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size())
        throw boost::bad_lexical_cast();
    return negative ? (~value + 1) : value;
}

std::string formatFixed(double value)
{
    return formatWith(value, std::chars_format::fixed);
}

std::string formatCompact(double value)
{
    return formatWith(value, std::chars_format::general);
}

} // namespace kelvora::settingsvalue
