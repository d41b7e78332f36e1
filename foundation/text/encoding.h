#pragma once
// Text inside the program is UTF-8 in std::string, and paths are UTF-8 too. This file holds
// the few conversions to other forms and the reader that turns a text file of any common
// encoding (byte-order mark, UTF-8, or the Windows-1252 code page) into UTF-8.

#include <filesystem>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace kelvora {

// What detectTextEncoding found at the start of a file.
enum class TextEncoding : int {
    AnsiCodePage = 1, // no byte-order mark and not valid UTF-8: read as Windows-1252
    Utf8 = 2,         // no byte-order mark, valid UTF-8 (the empty file too)
    Utf8Bom = 3,      // EF BB BF
    Utf16LE = 4,      // FF FE, not followed by 00 00
    Utf16BE = 5,      // FE FF
    Utf32LE = 6,      // FF FE 00 00
    Utf32BE = 7,      // 00 00 FE FF
};

// The locale text and path conversions run under. Paths are narrow UTF-8 and number text
// must never follow the user's locale, so this is the classic "C" locale; start-up calls
// it so that nothing later depends on the order of initialisation.
const std::locale& utf8Locale();
// The locale for a locale name: likewise the classic locale, whatever the name, so that
// streams imbued with it write "." as decimal point.
std::locale localeFor(const std::string& name);

// wchar_t holds whole code points here (UTF-32). Invalid input is skipped, never an error.
std::wstring utf8ToWide(std::string_view utf8);
std::string wideToUtf8(std::wstring_view wide);
// For text that really is UTF-16 (files, Windows formats). Unpaired surrogates are skipped.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Looks at the byte-order mark, else checks the whole file for valid UTF-8. A missing or
// unreadable file counts as no mark and empty text.
TextEncoding detectTextEncoding(const std::filesystem::path& file);
// The whole file as UTF-8 without its byte-order mark. In 8-bit text whose first line holds
// a NUL, every NUL becomes a blank; otherwise text ends at the first NUL (unit). Never
// throws: unreadable files and undecodable content (an invalid UTF-8 sequence in a file
// with mark, a byte Windows-1252 does not define, a broken surrogate) give an empty stream.
std::stringstream readTextFileAsUtf8(const std::filesystem::path& file);
// The same, reporting a file that cannot be opened, read or decoded with false (and
// empty text) instead of passing it off as an empty file.
bool readTextFileAsUtf8(const std::filesystem::path& file, std::string& text);

// The forms that pass the conversion locale along; it does not change the result.
inline TextEncoding detectTextEncoding(const std::locale&, const std::filesystem::path& file)
{
    return detectTextEncoding(file);
}
inline std::stringstream readTextFileAsUtf8(const std::locale&, const std::filesystem::path& file)
{
    return readTextFileAsUtf8(file);
}

// Scope guard for C-runtime opens of UTF-8 paths. The C runtime takes UTF-8 path bytes
// as they are on this platform, so there is nothing to switch.
class Utf8LocaleGuard {
public:
    Utf8LocaleGuard() = default;
    Utf8LocaleGuard(const Utf8LocaleGuard&) = delete;
    Utf8LocaleGuard& operator=(const Utf8LocaleGuard&) = delete;
};

} // namespace kelvora
