#pragma once
// Small free functions on UTF-8 std::string text used all over the program: tests,
// ASCII case folding, trimming, replacing, splitting and number text. The QString
// counterparts are in string_utils_qt.h, the path helpers in path_utils.h.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvora {

// ---- Tests and comparison ------------------------------------------------------------

// True when needle occurs in text; the empty needle always does.
bool stringContains(std::string_view text, std::string_view needle);
// Byte-exact, case-sensitive tail comparison.
bool endsWith(std::string_view text, std::string_view suffix);
// Case folding here is ASCII only: it never depends on the user's locale, and bytes of
// multi-byte UTF-8 characters are compared as they are.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
// Orders as the C runtime's _stricmp: both texts folded to lower case byte by byte, so "_"
// sorts before letters. The order of name-keyed driver sets and maps.
bool lessIgnoreCase(std::string_view a, std::string_view b);
// Non-empty and only ASCII digits and "." (several points allowed).
bool isNumericText(std::string_view text);
constexpr bool hasAllFlags(std::uint64_t value, std::uint64_t mask)
{
    return (value & mask) == mask;
}

// The entity names the 2D DXF reader knows, in its order.
inline constexpr std::array<std::string_view, 10> dxfEntityKeywords = {
    "POINT", "LINE", "CIRCLE", "ARC", "ELLIPSE", "SPLINE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND",
};
// Position of text in dxfEntityKeywords (exact comparison), or -1.
int dxfEntityIndex(std::string_view text);

// ---- Case conversion (ASCII) ---------------------------------------------------------

std::string toUpperCopy(std::string_view text);
std::string toLowerCopy(std::string_view text);
// Upper-cases a NUL-terminated buffer of kUpperBufferSize bytes in place; a buffer without
// NUL in that size is left unchanged.
inline constexpr std::size_t kUpperBufferSize = 1024;
void toUpperBuffer(char* buffer);

// ---- Trimming and cutting ------------------------------------------------------------

// Without the C white space (" \t\n\v\f\r") at both ends.
std::string trimmedCopy(std::string_view text);
// Removes the last n bytes; n must not exceed the size.
void dropLast(std::string& text, std::size_t n);
// Bytes first..last inclusive. A negative last counts from the end (size - 1 + last, so -1
// stops before the final byte); last below first gives ""; last beyond the end is clamped.
// Throws std::out_of_range when first is beyond the size.
std::string substringByIndex(std::string_view text, int first, int last);

// ---- Replacing, splitting, joining ---------------------------------------------------

// Replaces the first occurrence of search; an empty search counts as found at 0.
bool replaceFirst(std::string& text, std::string_view search, std::string_view replacement);
std::string replacedFirst(std::string text, std::string_view search, std::string_view replacement);
// Replaces the last occurrence; an empty search appends the replacement.
bool replaceLast(std::string& text, std::string_view search, std::string_view replacement);
// Splits at every occurrence of the whole separator; empty fields are kept, so the empty
// text gives one empty field. An empty separator gives the text as one field.
std::vector<std::string> splitString(std::string_view text, std::string_view separator);
std::string joinStrings(const std::vector<std::string>& parts, std::string_view separator);
std::string joinStrings(const std::set<std::string>& parts, std::string_view separator);
// NUL-separated texts as held in a multi-string registry value.
std::vector<std::string> splitMultiString(std::string_view bytes);
// No texts give ""; one text gives it without NUL; more give each followed by one NUL.
std::string joinMultiString(const std::vector<std::string>& texts);

// ---- Numbers -------------------------------------------------------------------------

// std::stoi rules (leading white space, trailing garbage allowed); 2147483647 when the text
// holds no number or one that does not fit an int.
int stoiOrMax(std::string_view text);
// The whole text must be an optional sign and decimal digits fitting 64 signed bits;
// otherwise throws boost::bad_lexical_cast (a std::bad_cast) whose text is "bad lexical
// cast: source type value could not be interpreted as target".
long long toLongLong(std::string_view text);
std::string toDecimalString(std::uint64_t value);
// In a text with ".", drops trailing "0" after the point and then a point left at the end.
// Returns whether the text changed.
bool trimTrailingZeros(std::string& text);
// "%.6f" without trailing zeros: 2 gives "2", 0.125 gives "0.125", -0.0000001 gives "-0".
std::string formatDouble(double value);
// Takes a name made unique as "name [#n]" apart: name gets the part before the bracket
// with the trailing characters in trimChars removed, number gets n. False, and nothing
// changed, when the name does not end in such a bracket or n is no int.
bool parseNumberedName(std::string& name, int& number, std::string_view trimChars = " ");

} // namespace kelvora
