/*
 * Checks the Base64 encoder and decoder against stored file pairs and then against small cases.
 * The encoder pads its output, while the decoder is lenient about padding but returns an empty
 * string for a character outside the standard alphabet.
 */
#include "foundation/text/base64.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

TEST(Base64, AgreesWithCoreutilsBothWays)
{
    for (const char* stem : {"all-bytes", "trailing-zeros", "text"}) {
        SCOPED_TRACE(stem);
        const std::string dir = "foundation/data/base64/";
        const std::string bytes = test::readFileBytes(test::dataPath(dir + stem + ".bin"));
        const std::string text = test::readFileBytes(test::dataPath(dir + stem + ".b64"));
        ASSERT_FALSE(bytes.empty());
        ASSERT_FALSE(text.empty());
        // The comparison is exact and a line break makes decoding fail, so a .b64 file must be one
        // line with no newline at its end.
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
}

TEST(Base64, Cases)
{
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    };
    const Case encodeCases[] = {
        {"three bytes", "abc", "YWJj"},
        {"two bytes", "ab", "YWI="},
        {"one byte", "a", "YQ=="},
        {"empty", "", ""},
    };
    for (const auto& c : encodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeBase64(c.in), c.out);
    }
    // An inner '=' adds six zero bits: "Y=Jj" is 24, 0, 9, 35, which packs into 60 02 63. A lone
    // leftover character carries only six bits, too few for a byte, and is dropped.
    const Case decodeCases[] = {
        {"padded", "YWI=", "ab"},
        {"unpadded", "YWI", "ab"},
        {"extra padding", "YWI===", "ab"},
        {"blank inside", "YW I=", ""},
        {"line break", "YWJj\nYWJj", ""},
        {"url alphabet", "-_8=", ""},
        {"inner = counts as A", "Y=Jj", std::string("\x60\x02\x63", 3)},
        {"single leftover character", "YWJjY", "abc"},
        {"trailing zero bytes are data", "YQAA", std::string("a\0\0", 3)},
    };
    for (const auto& c : decodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBase64(c.in), c.out);
    }
}

} // namespace
} // namespace kelvora
