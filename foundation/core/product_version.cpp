/*
 * Parses, prints and looks up release numbers, and serves the program's identity from
 * function-local statics. These are built on the first call, so the initialisers of other
 * program-wide objects can already use them, and the returned references stay good while the
 * program runs.
 */
#include "foundation/core/product_version.h"

#include "foundation/text/numtext.h"

#include <array>

namespace kelvora {

namespace {

// Oldest first: current() takes the last row, so a new release belongs at the end.
constexpr std::array<ProductVersion, 14> kKnownReleases = {{
    {2, 0},
    {3, 0},
    {3, 1},
    {4, 0},
    {4, 1},
    {4, 2},
    {5, 0},
    {6, 0},
    {6, 1},
    {7, 0},
    {7, 1},
    {7, 2},
    {8, 0},
    {8, 1},
}};

// The decimal value of a one-character text as C atoi reads it: non-digits give 0.
int digitValue(char c)
{
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

} // namespace

ProductVersion::ProductVersion(const std::string& text)
{
    parse(text);
}

std::string ProductVersion::toString() const
{
    return numtext::toText(m_major) + '.' + numtext::toText(m_minor);
}

bool ProductVersion::parse(const std::string& text)
{
    // The middle character is not examined, so "7.2" and "7-2" both give 7.2; "12.10" is refused
    // for its five characters.
    if (text.size() != 3)
        return false;
    m_major = digitValue(text[0]);
    m_minor = digitValue(text[2]);
    return true;
}

bool ProductVersion::isKnown() const
{
    // Compares exact pairs, not a range: 5.1 lies between two known releases yet is not known.
    for (const ProductVersion& v : kKnownReleases) {
        if (v == *this)
            return true;
    }
    return false;
}

const ProductVersion& ProductVersion::current()
{
    static const ProductVersion version = kKnownReleases.back();
    return version;
}

const std::string& organizationName()
{
    static const std::string name = "Quillon Works";
    return name;
}

const std::string& productName()
{
    static const std::string name = "Kelvora";
    return name;
}

const std::string& productNameWithVersion()
{
    static const std::string name = "Kelvora 8.1";
    return name;
}

const std::string& buildNumberText()
{
    static const std::string text = "12966";
    return text;
}

int buildNumber()
{
    // Parsed once from the text, on the first call, so the build number is written down in one
    // place.
    static const int number = [] {
        int value = 0;
        numtext::parseInt(buildNumberText(), value);
        return value;
    }();
    return number;
}

const int& buildDate()
{
    static const int date = 2461332;
    return date;
}

} // namespace kelvora
