#include "foundation/text/string_utils.h"

#include "foundation/text/numtext.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

namespace kelvora {

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool stringContains(std::string_view text, std::string_view needle)
{
    return text.find(needle) != std::string_view::npos;
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return suffix.size() <= text.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i]))
            return false;
    }
    return true;
}

bool lessIgnoreCase(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(asciiLower(a[i]));
        const auto cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

bool isNumericText(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.'))
            return false;
    }
    return true;
}

int dxfEntityIndex(std::string_view text)
{
    for (std::size_t i = 0; i < dxfEntityKeywords.size(); ++i) {
        if (dxfEntityKeywords[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

std::string toUpperCopy(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiUpper(c);
    return out;
}

std::string toLowerCopy(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

void toUpperBuffer(char* buffer)
{
    // Like _strupr_s: an unterminated buffer is an error and nothing is changed.
    const void* end = std::memchr(buffer, '\0', kUpperBufferSize);
    if (!end)
        return;
    for (char* p = buffer; p != end; ++p)
        *p = asciiUpper(*p);
}

std::string trimmedCopy(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isCSpace(text[first]))
        ++first;
    while (last > first && isCSpace(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

void dropLast(std::string& text, std::size_t n)
{
    text.resize(text.size() - std::min(n, text.size()));
}

std::string substringByIndex(std::string_view text, int first, int last)
{
    if (first < 0 || static_cast<std::size_t>(first) > text.size())
        throw std::out_of_range("substringByIndex: first index beyond the text");
    const long long size = static_cast<long long>(text.size());
    long long end = last < 0 ? size - 1 + last : last;
    if (end > size - 1)
        end = size - 1;
    if (end < first)
        return {};
    return std::string(text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first + 1)));
}

bool replaceFirst(std::string& text, std::string_view search, std::string_view replacement)
{
    const std::size_t pos = text.find(search);
    if (pos == std::string::npos)
        return false;
    text.replace(pos, search.size(), replacement);
    return true;
}

std::string replacedFirst(std::string text, std::string_view search, std::string_view replacement)
{
    replaceFirst(text, search, replacement);
    return text;
}

bool replaceLast(std::string& text, std::string_view search, std::string_view replacement)
{
    const std::size_t pos = text.rfind(search);
    if (pos == std::string::npos)
        return false;
    text.replace(pos, search.size(), replacement);
    return true;
}

std::vector<std::string> splitString(std::string_view text, std::string_view separator)
{
    std::vector<std::string> fields;
    if (separator.empty())
        return {std::string(text)};
    std::size_t start = 0;
    while (true) {
        const std::size_t pos = text.find(separator, start);
        if (pos == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, pos - start));
        start = pos + separator.size();
    }
}

namespace {

template <typename Range>
std::string joinRange(const Range& parts, std::string_view separator)
{
    std::string out;
    bool first = true;
    for (const std::string& part : parts) {
        if (!first)
            out += separator;
        out += part;
        first = false;
    }
    return out;
}

} // namespace

std::string joinStrings(const std::vector<std::string>& parts, std::string_view separator)
{
    return joinRange(parts, separator);
}

std::string joinStrings(const std::set<std::string>& parts, std::string_view separator)
{
    return joinRange(parts, separator);
}

std::vector<std::string> splitMultiString(std::string_view bytes)
{
    if (bytes.empty())
        return {std::string()};
    std::vector<std::string> texts;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        std::size_t end = bytes.find('\0', offset);
        if (end == std::string_view::npos)
            end = bytes.size();
        texts.emplace_back(bytes.substr(offset, end - offset));
        offset = end + 1;
    }
    return texts;
}

std::string joinMultiString(const std::vector<std::string>& texts)
{
    if (texts.size() == 1)
        return texts.front();
    std::string out;
    for (const std::string& text : texts) {
        out += text;
        out += '\0';
    }
    return out;
}

int stoiOrMax(std::string_view text)
{
    int value = 0;
    if (numtext::parseIntPrefix(text, value).status != numtext::ParseStatus::Ok)
        return std::numeric_limits<int>::max();
    return value;
}

long long toLongLong(std::string_view text)
{
    std::int64_t value = 0;
    if (!numtext::parseInt64(text, value))
        throw boost::bad_lexical_cast(typeid(std::string), typeid(long long));
    return value;
}

std::string toDecimalString(std::uint64_t value)
{
    return numtext::toText(static_cast<unsigned long long>(value));
}

bool trimTrailingZeros(std::string& text)
{
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return false;
    const std::size_t size = text.size();
    std::size_t end = size;
    while (end > point + 1 && text[end - 1] == '0')
        --end;
    if (end == point + 1)
        --end;
    text.resize(end);
    return end != size;
}

std::string formatDouble(double value)
{
    std::string text = numtext::fixed(value, 6);
    trimTrailingZeros(text);
    return text;
}

bool parseNumberedName(std::string& name, int& number, std::string_view trimChars)
{
    std::string copy = trimmedCopy(name);
    if (copy.empty() || copy.back() != ']')
        return false;
    const std::size_t open = copy.rfind('[');
    if (open == std::string::npos)
        return false;
    const std::string_view inside = std::string_view(copy).substr(open + 1, copy.size() - open - 2);
    if (inside.empty() || inside.front() != '#')
        return false;
    const int n = stoiOrMax(inside.substr(1));
    if (n == std::numeric_limits<int>::max())
        return false;
    copy.resize(open);
    while (!copy.empty() && trimChars.find(copy.back()) != std::string_view::npos)
        copy.pop_back();
    name = std::move(copy);
    number = n;
    return true;
}

} // namespace kelvora
