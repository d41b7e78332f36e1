/*
 * Checks how text files are recognised and turned into UTF-8, and how strings convert between
 * UTF-8, UTF-16 and wide characters. Detection goes by a leading byte order mark; without one,
 * valid UTF-8 is taken as UTF-8 and other bytes as code-page text. The two halves treat bad input
 * differently: reading a file with an invalid sequence gives an empty text, while the string
 * conversions drop the bad part and keep the rest.
 */
#include "foundation/text/encoding.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

std::string fixture(const std::string& name)
{
    return test::dataPath("foundation/data/encoding/" + name);
}

TEST(TextEncoding, FixturesMadeByIconvReadBackAsTheirUtf8Source)
{
    struct Case {
        const char* file;
        const char* source;
        TextEncoding encoding;
    };
    const Case cases[] = {
        {"unicode.utf8.txt", "unicode.utf8.txt", TextEncoding::Utf8},
        {"unicode.utf8-bom.txt", "unicode.utf8.txt", TextEncoding::Utf8Bom},
        {"unicode.utf16le-bom.txt", "unicode.utf8.txt", TextEncoding::Utf16LE},
        {"unicode.utf16be-bom.txt", "unicode.utf8.txt", TextEncoding::Utf16BE},
        {"unicode.utf32le-bom.txt", "unicode.utf8.txt", TextEncoding::Utf32LE},
        {"unicode.utf32be-bom.txt", "unicode.utf8.txt", TextEncoding::Utf32BE},
        {"latin.windows1252.txt", "latin.utf8.txt", TextEncoding::AnsiCodePage},
        {"latin.utf16le-bom.txt", "latin.utf8.txt", TextEncoding::Utf16LE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string expected = test::readFileBytes(fixture(c.source));
        // An unreadable fixture could otherwise compare equal to a failed conversion, since both
        // would be empty.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(detectTextEncoding(fixture(c.file)), c.encoding);
        EXPECT_EQ(readTextFileAsUtf8(utf8Locale(), fixture(c.file)).str(), expected);
    }
}

TEST(TextEncoding, ContentRules)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    };
    const std::string bom8 = "\xEF\xBB\xBF";
    // Explicit lengths keep the embedded zero bytes, and literals are split where a following
    // letter would be read as another hex digit. A NUL on the first line turns later ones into
    // blanks too ("c\0d" becomes "c d"); with a clean first line, the first NUL ends the text. FF
    // FE 00 00 could also be a UTF-16 mark and a zero unit, but the longer mark wins. An odd last
    // UTF-16 byte is completed with zero, so 42 becomes "B".
    const Case cases[] = {
        {"empty file", "", TextEncoding::Utf8, ""},
        {"invalid byte after UTF-8 mark",
         bom8
             + "ab\xFF"
               "c",
         TextEncoding::Utf8Bom, ""},
        {"NUL on the first line becomes blank", std::string("a\0b\r\nc\0d", 8), TextEncoding::Utf8, "a b\r\nc d"},
        {"NUL after the first line ends the text", std::string("ab\ncd\0ef", 8), TextEncoding::Utf8, "ab\ncd"},
        {"NUL on the first line of code-page text", std::string("\xE9\0x", 3), TextEncoding::AnsiCodePage,
         "\xC3\xA9 x"},
        {"FF FE 00 00 is UTF-32",
         std::string("\xFF\xFE\0\0"
                     "A\0\0\0",
                     8),
         TextEncoding::Utf32LE, "A"},
        {"ASCII in UTF-16 keeps its zero bytes",
         std::string("\xFF\xFE"
                     "A\0B\0",
                     6),
         TextEncoding::Utf16LE, "AB"},
        {"odd trailing UTF-16 byte",
         std::string("\xFF\xFE"
                     "A\0B",
                     5),
         TextEncoding::Utf16LE, "AB"},
        {"UTF-16 text ends at a zero unit",
         std::string("\xFF\xFE"
                     "A\0\0\0B\0",
                     8),
         TextEncoding::Utf16LE, "A"},
        {"unpaired UTF-16 surrogate",
         std::string("\xFF\xFE"
                     "A\0\x00\xD8"
                     "B\0",
                     8),
         TextEncoding::Utf16LE, ""},
        {"UTF-32 above U+10FFFF",
         std::string("\xFF\xFE\0\0"
                     "\0\0\x11\0",
                     8),
         TextEncoding::Utf32LE, ""},
        {"UTF-32 surrogate",
         std::string("\0\0\xFE\xFF"
                     "\0\0\xD8\0",
                     8),
         TextEncoding::Utf32BE, ""},
        {"byte Windows-1252 leaves undefined", "caf\xE9 \x81", TextEncoding::AnsiCodePage, ""},
        {"overlong UTF-8 is code page text", "\xC0\xAF", TextEncoding::AnsiCodePage, "\xC3\x80\xC2\xAF"},
        {"UTF-8 surrogate is code page text", "\xED\xA0\x80", TextEncoding::AnsiCodePage,
         "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    };
    const std::string dir = test::makeTempDir("encoding-rules");
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate file per case keeps one case's bytes from being read by the next.
        const std::string path = dir + "/case" + std::to_string(index++) + ".txt";
        ASSERT_TRUE(test::writeFileBytes(path, c.bytes));
        EXPECT_EQ(detectTextEncoding(path), c.encoding);
        // This call passes no locale, unlike the fixture test, so both ways of calling the reader
        // are covered.
        EXPECT_EQ(readTextFileAsUtf8(path).str(), c.text);
    }
}

// A missing file is no error: it gives the same result as an empty one, so callers cannot tell the
// two apart by these functions.
TEST(TextEncoding, MissingFileReadsAsEmptyText)
{
    const std::string path = test::makeTempDir("encoding-missing") + "/none.txt";
    EXPECT_EQ(readTextFileAsUtf8(path).str(), "");
    EXPECT_EQ(detectTextEncoding(path), TextEncoding::Utf8);
}

TEST(TextConversion, SkipsWhatItCannotConvert)
{
    const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"; // A, e acute, euro, emoji
    // The emoji lies above U+FFFF and takes a surrogate pair, so four characters become five
    // UTF-16 units. Converting back must join the pair into one four-byte sequence.
    EXPECT_EQ(utf8ToUtf16(text), u"A\u00E9\u20AC\U0001F600");
    EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(text)), text);
    EXPECT_EQ(utf8ToWide(text), L"A\u00E9\u20AC\U0001F600");
    EXPECT_EQ(wideToUtf8(utf8ToWide(text)), text);

    // E2 82 begins a three-byte sequence that the "c" cuts short. Only those two bytes are
    // dropped; the "c" must not be swallowed as the missing third one.
    EXPECT_EQ(utf8ToUtf16("a\xFF"
                          "b\xE2\x82"
                          "c"),
              u"abc");
    // A high surrogate without a low one after it, and a low one without a high one before it, are
    // both left out. The closing 0 ends the string.
    const char16_t broken[] = {u'x', 0xD800, u'y', 0xDC00, 0};
    EXPECT_EQ(utf16ToUtf8(broken), "xy");
    // This needs a 32-bit wchar_t. In 16 bits 0x110000 would become 0 and end the string before
    // the 'y'.
    const wchar_t wideBroken[] = {L'x', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000), L'y', 0};
    EXPECT_EQ(wideToUtf8(wideBroken), "xy");
}

TEST(TextConversion, LocalesKeepThePointDecimal)
{
    EXPECT_EQ(utf8Locale(), std::locale::classic());
    // German number formatting normally uses a comma; a stream with this locale must still write
    // 1.5 and not 1,5.
    EXPECT_EQ(std::use_facet<std::numpunct<char>>(localeFor("de_DE")).decimal_point(), '.');
}

} // namespace
} // namespace kelvora
