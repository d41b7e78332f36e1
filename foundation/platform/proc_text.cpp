/*
 * Reads small files whole and cuts their text into views. takeLine() and trimBlanks() copy
 * nothing, so the text they are given has to outlive what they return.
 */
#include "foundation/platform/proc_text.h"

#include <fstream>
#include <iterator>

namespace kelvora::platform {

std::optional<std::string> readProcText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    // Reads up to the end of the stream, because files in /proc report a size of 0.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return text;
}

std::string_view takeLine(std::string_view& text)
{
    const auto lineEnd = text.find('\n');
    const std::string_view line = text.substr(0, lineEnd);
    // The newline is consumed but not returned: "a\nb" gives "a" and leaves "b".
    text = lineEnd == std::string_view::npos ? std::string_view{} : text.substr(lineEnd + 1);
    return line;
}

std::string_view trimBlanks(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace kelvora::platform
