#pragma once
// The release number the program writes into every file and settings tree, and the
// program's identity (organisation, product, build) under which stores and folders are named.

#include <string>

namespace kelvora {

// A (major, minor) release pair. Any pair may be held; readers compare it with current()
// to pick the layout an older release wrote.
class ProductVersion {
public:
    constexpr ProductVersion() = default;
    constexpr ProductVersion(int major, int minor) : m_major(major), m_minor(minor) {}
    // 0.0 when the text does not parse (see parse()).
    explicit ProductVersion(const std::string& text);

    constexpr int major() const { return m_major; }
    constexpr int minor() const { return m_minor; }

    constexpr bool operator==(const ProductVersion& o) const { return m_major == o.m_major && m_minor == o.m_minor; }
    constexpr bool operator<(const ProductVersion& o) const
    {
        return m_major < o.m_major || (m_major == o.m_major && m_minor < o.m_minor);
    }
    constexpr bool operator<=(const ProductVersion& o) const { return !(o < *this); }
    constexpr bool operator>(const ProductVersion& o) const { return o < *this; }
    constexpr bool operator>=(const ProductVersion& o) const { return !(*this < o); }

    // "major.minor", e.g. "8.1" or "12.10".
    std::string toString() const;

    // Reads the three-character form "M.m": a digit, any separator, a digit. Texts of any
    // other length return false and leave the value unchanged; a non-digit reads as 0.
    bool parse(const std::string& text);

    // True for the releases that ever shipped (2.0 to 8.1).
    bool isKnown() const;

    static const ProductVersion& current();

private:
    int m_major = 0;
    int m_minor = 0;
};

const std::string& organizationName();
const std::string& productName();
// A literal of its own: a release changes it together with ProductVersion::current().
const std::string& productNameWithVersion();
const std::string& buildNumberText();
int buildNumber();
// Day number counted like a Julian Day Number on the proleptic Gregorian calendar.
const int& buildDate();

} // namespace kelvora
