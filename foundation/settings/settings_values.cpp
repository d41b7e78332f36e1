/*
 * Turns INI value text into numbers and back through the numtext routines. The int, double and
 * float parsers take a number from the front of the text and pass its status to throwOn, which
 * raises the matching exception, while the 64-bit parser takes the whole text or throws boost's
 * cast error.
 */
#include "foundation/settings/settings_values.h"

#include "foundation/text/numtext.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <stdexcept>

namespace kelvora::settingsvalue {

namespace {

void throwOn(numtext::ParseStatus status, const char* invalid, const char* outOfRange)
{
    if (status == numtext::ParseStatus::Invalid)
        throw std::invalid_argument(invalid);
    if (status == numtext::ParseStatus::OutOfRange)
        throw std::out_of_range(outOfRange);
}

} // namespace

int parseInt(std::string_view text)
{
    int value = 0;
    throwOn(numtext::parseIntPrefix(text, value).status, "invalid stoi argument", "stoi argument out of range");
    return value;
}

double parseDouble(std::string_view text)
{
    double value = 0.0;
    throwOn(numtext::parseDoublePrefix(text, value).status, "invalid stod argument", "stod argument out of range");
    return value;
}

float parseFloat(std::string_view text)
{
    float value = 0.0f;
    throwOn(numtext::parseFloatPrefix(text, value).status, "invalid stof argument", "stof argument out of range");
    return value;
}

std::uint64_t parseUInt64(std::string_view text)
{
    // '-' negates modulo 2^64, as the lexical cast of an unsigned type does.
    const bool negative = !text.empty() && text.front() == '-';
    std::uint64_t value = 0;
    // Once the '-' is cut off, a '+' behind it could pass as the number's own sign, so "-+5" is
    // refused here.
    if (!numtext::parseUInt64(negative ? text.substr(1) : text, value)
        || (negative && text.size() > 1 && text[1] == '+'))
        throw boost::bad_lexical_cast();
    // Two's complement negation: "-1" gives 2^64 - 1, and "-0" wraps back to 0.
    return negative ? (~value + 1) : value;
}

std::string formatFixed(double value)
{
    return numtext::fixed(value, 6);
}

std::string formatCompact(double value)
{
    return numtext::general(value, 6);
}

} // namespace kelvora::settingsvalue
