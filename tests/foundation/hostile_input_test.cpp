// The INI store, the text file decoder and Base64 on damaged variants of the committed fixtures:
// none may crash or read out of bounds, and what they return must be usable.
#include "foundation/core/file.h"
#include "foundation/hostile_mutations.h"
#include "foundation/settings/ini_settings.h"
#include "foundation/text/base64.h"
#include "foundation/text/encoding.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Collects the variants of one fixture: 20 truncations and 30 edits for each round, so 50 in the
// usual single round. An empty fixture gives no variants and the caller's loop would be skipped,
// so the expectation here makes the test fail instead of passing with nothing tried.
std::vector<test::Mutation> mutationsOf(const std::string& fixture, std::uint32_t seed)
{
    std::vector<test::Mutation> all;
    const std::string bytes = test::readFileBytes(test::dataPath(fixture));
    EXPECT_FALSE(bytes.empty()) << fixture;
    // Callers give neighbouring seeds to their fixtures, and the wide stride keeps the seeds of
    // later rounds apart from them. Only the edits change with the seed; the truncations are the
    // same in each round.
    for (int round = 0; round < test::hostileRounds(); ++round)
        for (test::Mutation& m : test::hostileMutations(bytes, seed + 7919u * round, 20, 30))
            all.push_back(std::move(m));
    return all;
}

TEST(HostileInput, IniStoreReadsDamagedFiles)
{
    const char* fixtures[] = {"foundation/settings/golden/driver_like.ini", "foundation/settings/golden/example.ini"};
    const std::string path = test::makeTempDir("hostile-ini") + "/input.ini";
    std::uint32_t seed = 1;
    for (const char* fixture : fixtures) {
        for (const test::Mutation& m : mutationsOf(fixture, seed++)) {
            SCOPED_TRACE(std::string(fixture) + ": " + m.name);
            // One file is overwritten for each variant, so a failed write has to end the test;
            // otherwise the previous variant would be read under the wrong name.
            ASSERT_TRUE(test::writeFileBytes(path, m.bytes));
            IniSettings store{File(path)};
            // Refusing a damaged file is an accepted outcome; the steps below are for files that
            // were read.
            if (!store.read())
                continue;
            IniSettings again{File()};
            again.parseText(store.toText());
            store.beginGroup("Driver");
            // A damaged number may make a getter throw. A std::exception is accepted here, and if
            // getDouble throws, getInt is not tried for that variant.
            try {
                const double diameter = store.getDouble("Diameter", 0.0);
                static_cast<void>(diameter);
                static_cast<void>(store.getInt("Ratio", 0));
            } catch (const std::exception&) {
            }
            store.endGroup();
            if (HasFailure())
                return;
        }
    }
}

TEST(HostileInput, TextDecoderReadsDamagedFiles)
{
    const char* fixtures[] = {
        "foundation/data/encoding/latin.utf16le-bom.txt",   "foundation/data/encoding/latin.utf8.txt",
        "foundation/data/encoding/latin.windows1252.txt",   "foundation/data/encoding/unicode.utf16be-bom.txt",
        "foundation/data/encoding/unicode.utf16le-bom.txt", "foundation/data/encoding/unicode.utf32be-bom.txt",
        "foundation/data/encoding/unicode.utf32le-bom.txt", "foundation/data/encoding/unicode.utf8-bom.txt",
        "foundation/data/encoding/unicode.utf8.txt",
    };
    const std::string path = test::makeTempDir("hostile-encoding") + "/input.txt";
    std::uint32_t seed = 101;
    for (const char* fixture : fixtures) {
        for (const test::Mutation& m : mutationsOf(fixture, seed++)) {
            SCOPED_TRACE(std::string(fixture) + ": " + m.name);
            ASSERT_TRUE(test::writeFileBytes(path, m.bytes));
            static_cast<void>(detectTextEncoding(path));
            std::string text;
            if (readTextFileAsUtf8(path, text))
                static_cast<void>(utf8ToUtf16(text));
            // The damaged bytes taken as UTF-8 or UTF-16 text directly.
            static_cast<void>(utf8ToWide(m.bytes));
            static_cast<void>(utf8ToUtf16(m.bytes));
            std::u16string units(m.bytes.size() / 2, u'\0');
            // Joins the bytes low byte first on every platform, so 0x41 0x00 becomes 0x0041. The
            // casts to uint8_t stop a byte such as 0xFF from being sign-extended over the high
            // half, and an odd last byte is dropped by the division above.
            for (std::size_t i = 0; i < units.size(); ++i)
                units[i] = char16_t(std::uint8_t(m.bytes[2 * i]) | std::uint8_t(m.bytes[2 * i + 1]) << 8);
            static_cast<void>(utf16ToUtf8(units));
            if (HasFailure())
                return;
        }
    }
}

TEST(HostileInput, Base64DecodesDamagedText)
{
    const char* fixtures[] = {"foundation/data/base64/all-bytes.b64", "foundation/data/base64/text.b64",
                              "foundation/data/base64/trailing-zeros.b64"};
    std::uint32_t seed = 201;
    for (const char* fixture : fixtures) {
        for (const test::Mutation& m : mutationsOf(fixture, seed++)) {
            SCOPED_TRACE(std::string(fixture) + ": " + m.name);
            const std::string bytes = decodeBase64(m.bytes);
            // Decoded bytes must be fit for encoding again; the new text is not compared, as the
            // damaged input may differ from it.
            if (!bytes.empty())
                static_cast<void>(encodeBase64(bytes));
            if (HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace kelvora
