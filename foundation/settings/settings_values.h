#pragma once
// Value text of the INI store: numbers parsed and written the same way in every locale
// (the user's locale may use a comma), with the error texts that readers report.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvora::settingsvalue {

// Leading white space and a sign, then digits up to the first non-digit, as std::stoi.
// Throws std::invalid_argument "invalid stoi argument" / std::out_of_range "stoi argument out of range".
int parseInt(std::string_view text);

// Decimal or exponent form after optional white space and sign, stopping at the first
// character that does not belong to the number, as std::stod but always with '.'.
// Throws "invalid stod argument" / "stod argument out of range".
double parseDouble(std::string_view text);

// As parseDouble for float: "invalid stof argument" / "stof argument out of range".
float parseFloat(std::string_view text);

// The whole text as an unsigned 64-bit decimal with an optional sign ('-' negates modulo
// 2^64). Throws boost::bad_lexical_cast for anything else, as boost::lexical_cast does.
std::uint64_t parseUInt64(std::string_view text);

// printf "%f": fixed, six decimals, '.'.
std::string formatFixed(double value);
// printf "%g": six significant digits, exponent form when needed.
std::string formatCompact(double value);

} // namespace kelvora::settingsvalue
