/*
 * Converts text between UTF-8, UTF-16 and wide strings, and reads files of several encodings as
 * UTF-8. The file reader loads all bytes, chooses an encoding from the byte order mark or, without
 * one, from whether the bytes are valid UTF-8, and gives what follows the mark to the matching
 * decoder. Malformed input is handled in two ways: the file decoders throw, which the reader
 * reports as false with empty text, while the in-memory converters drop the bad part and carry on.
 */
#include "foundation/text/encoding.h"

#include <boost/locale/encoding.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace kelvora {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

// These values are only halves of UTF-16 pairs, so they are refused wherever a whole code point is
// expected.
bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// Decodes one well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing above
// U+10FFFF) at pos; advances pos past it. Returns nullopt, pos unchanged, when the
// bytes at pos do not form one.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
    // Callers must pass pos below s.size(); the first byte is read unchecked.
    const std::uint8_t b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > s.size())
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const std::uint8_t b = byte(pos + i);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence
    // must reach.
    if (cp < minimum || cp > kMaxCodePoint || isSurrogate(cp))
        return std::nullopt;
    pos += length;
    return cp;
}

// Does not check cp: callers keep surrogates and values above kMaxCodePoint out beforehand.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isValidUtf8(std::string_view s)
{
    std::size_t pos = 0;
    while (pos < s.size()) {
        if (!decodeUtf8(s, pos))
            return false;
    }
    return true;
}

// Thrown inside the reader for content it cannot decode; caught there.
struct DecodeError {};

bool readAllBytes(const std::filesystem::path& file, std::string& bytes)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    // Set after the open check, so that a file that cannot be opened returns false instead of
    // throwing.
    in.exceptions(std::ios::badbit);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

TextEncoding encodingOf(std::string_view bytes)
{
    // A short file reads as if padded with zero bytes.
    std::uint8_t head[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 5 && i < bytes.size(); ++i)
        head[i] = static_cast<std::uint8_t>(bytes[i]);
    if (head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF)
        return TextEncoding::Utf8Bom;
    // The UTF-32LE mark FF FE 00 00 starts with the UTF-16LE one, so the next two bytes decide.
    // With the zero padding, a file of just FF FE counts as UTF-32LE.
    if (head[0] == 0xFF && head[1] == 0xFE)
        return (head[2] == 0 && head[3] == 0) ? TextEncoding::Utf32LE : TextEncoding::Utf16LE;
    if (head[0] == 0xFE && head[1] == 0xFF)
        return TextEncoding::Utf16BE;
    if (head[0] == 0 && head[1] == 0 && head[2] == 0xFE && head[3] == 0xFF)
        return TextEncoding::Utf32BE;
    // Plain ASCII and an empty file count as Utf8; one malformed sequence anywhere, such as a lone
    // E9 before a blank, makes the whole file AnsiCodePage.
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::AnsiCodePage;
}

std::size_t bomLength(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom: return 3;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: return 2;
    case TextEncoding::Utf32LE:
    case TextEncoding::Utf32BE: return 4;
    default: return 0;
    }
}

// 8-bit text up to its first NUL, as UTF-8.
std::string decode8Bit(std::string_view text, TextEncoding encoding)
{
    // Without a NUL, find gives npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    if (encoding == TextEncoding::AnsiCodePage) {
        // Stops with conversion_error on the bytes Windows-1252 leaves undefined.
        return boost::locale::conv::to_utf<char>(text.data(), text.data() + text.size(), "windows-1252",
                                                 boost::locale::conv::stop);
    }
    // Still needed for a file with a UTF-8 mark, as encodingOf goes by the mark alone and does not
    // look at the rest.
    if (!isValidUtf8(text))
        throw DecodeError{};
    return std::string(text);
}

// UTF-16 units (little-endian after swapping) up to the first zero unit, as UTF-8.
std::string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::string out;
    const auto unitAt = [&](std::size_t i) {
        const auto lo = static_cast<std::uint8_t>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<std::uint8_t>(bytes[i + (bigEndian ? 0 : 1)]);
        return static_cast<char16_t>(lo | (hi << 8));
    };
    for (std::size_t i = 0; i + 2 <= bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A pair cut off by the end of the data reads its second half as 0, which fails the
            // range check below.
            const char16_t low = i + 4 <= bytes.size() ? unitAt(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                throw DecodeError{};
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
            // Skips the second half of the pair; the loop's own step skips the first.
            i += 2;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            throw DecodeError{};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::string decodeUtf32(std::string_view bytes, bool bigEndian)
{
    std::string out;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        char32_t cp = 0;
        for (int k = 0; k < 4; ++k) {
            // k counts from the least significant byte, which is the last of the four in
            // big-endian data.
            const auto b = static_cast<std::uint8_t>(bytes[i + (bigEndian ? 3 - k : k)]);
            cp |= char32_t(b) << (8 * k);
        }
        if (cp == 0)
            break;
        if (cp > kMaxCodePoint || isSurrogate(cp))
            throw DecodeError{};
        appendUtf8(out, cp);
    }
    return out;
}

} // namespace

const std::locale& utf8Locale()
{
    return std::locale::classic();
}

// The name is ignored: every request gets the classic locale.
std::locale localeFor(const std::string&)
{
    return std::locale::classic();
}

std::wstring utf8ToWide(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    // decodeUtf8 leaves pos alone on failure, so the single step past a bad byte keeps the loop
    // moving and lets it pick up at the next good sequence: 41 FF 42 gives "AB".
    while (pos < utf8.size()) {
        // Relies on the 32-bit wchar_t of Linux, where one element holds any code point.
        if (const auto cp = decodeUtf8(utf8, pos))
            out += static_cast<wchar_t>(*cp);
        else
            ++pos;
    }
    return out;
}

std::string wideToUtf8(std::wstring_view wide)
{
    std::string out;
    out.reserve(wide.size());
    for (const wchar_t w : wide) {
        // Where wchar_t is signed, a negative value turns into a huge one here and is dropped by
        // the range check.
        const auto cp = static_cast<char32_t>(w);
        if (cp <= kMaxCodePoint && !isSurrogate(cp))
            appendUtf8(out, cp);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: sequences of one to three bytes give one unit, and four bytes give
    // two.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = decodeUtf8(utf8, pos);
        if (!cp) {
            ++pos;
        } else if (*cp < 0x10000) {
            out += static_cast<char16_t>(*cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the top bits 0x3D give D83D, the low
            // ten 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((*cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((*cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high half without its partner is dropped, but i stays put so that the next unit is
            // still read on its own.
            if (i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
                ++i;
            }
        } else if (unit < 0xDC00 || unit > 0xDFFF) {
            appendUtf8(out, unit);
        }
    }
    return out;
}

TextEncoding detectTextEncoding(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        readAllBytes(file, bytes);
    } catch (const std::exception&) {
        // A read error mid-way: classify what could be read.
    }
    // A file that cannot be opened leaves bytes empty and so reports Utf8; the result does not
    // tell that the file exists.
    return encodingOf(bytes);
}

bool readTextFileAsUtf8(const std::filesystem::path& file, std::string& text)
{
    text.clear();
    try {
        std::string bytes;
        if (!readAllBytes(file, bytes))
            return false;
        const TextEncoding encoding = encodingOf(bytes);
        // The wide encodings must skip the NUL repair, since zero bytes are part of their ordinary
        // characters: 'A' in UTF-16LE is 41 00.
        const bool eightBit = encoding == TextEncoding::AnsiCodePage || encoding == TextEncoding::Utf8
                              || encoding == TextEncoding::Utf8Bom;
        if (eightBit) {
            // A NUL on the first line means a file padded or damaged with NULs: keep the
            // text by blanking them. After a line break a NUL ends the text.
            const std::size_t first = bytes.find_first_of(std::string_view("\0\r\n", 3));
            // "a\0b\nc" becomes "a b\nc", with later NULs blanked too, while "a\nb\0c" ends after
            // "b". This has to run before the zeros are appended below, or a one-line file without
            // a line break would find those and gain four blanks.
            if (first != std::string::npos && bytes[first] == '\0') {
                for (char& c : bytes) {
                    if (c == '\0')
                        c = ' ';
                }
            }
        }
        // Terminates an odd trailing byte or group with zeros, as every unit size needs.
        bytes.append(4, '\0');
        // The appended zeros also keep this cut in range: a file of just FF FE is given a
        // four-byte mark but has six bytes by now.
        const std::string_view body = std::string_view(bytes).substr(bomLength(encoding));
        switch (encoding) {
        case TextEncoding::Utf16LE: text = decodeUtf16(body, false); break;
        case TextEncoding::Utf16BE: text = decodeUtf16(body, true); break;
        case TextEncoding::Utf32LE: text = decodeUtf32(body, false); break;
        case TextEncoding::Utf32BE: text = decodeUtf32(body, true); break;
        default: text = decode8Bit(body, encoding); break;
        }
    } catch (const DecodeError&) {
        // DecodeError does not derive from std::exception, so the handler below would not catch
        // it.
        text.clear();
        return false;
    } catch (const std::exception&) {
        // Character-set and read errors.
        text.clear();
        return false;
    }
    return true;
}

std::stringstream readTextFileAsUtf8(const std::filesystem::path& file)
{
    std::string text;
    // A failure reads as an empty file here; callers that must tell the two apart use the
    // reporting form.
    readTextFileAsUtf8(file, text);
    return std::stringstream(std::move(text));
}

} // namespace kelvora
