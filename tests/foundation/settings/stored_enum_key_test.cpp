// Enumeration fields in a stored-key table: written as their numbers, read back only when the
// number belongs to the enumeration.

#include "foundation/settings/ini_settings.h"
#include "foundation/settings/stored_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {
// Three shades numbered 0 .. 2, as a file would store them.
enum class Shade : int { Light = 0, Medium = 1, Dark = 2 };
} // namespace

// A specialization has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed around it. It must also come before enumKey first uses Shade.
template <>
struct EnumCodes<Shade> {
    // The highest number accepted: 0 to 2 pass, while 3 and -1 are refused.
    static constexpr Shade last = Shade::Dark;
};

namespace {

struct Swatch {
    Shade checked = Shade::Medium; // refuses unknown numbers
    Shade loose = Shade::Medium;   // takes any number
};

const StoredKeys<Swatch>& swatchKeys()
{
    static const StoredKeys<Swatch> keys = {
        enumKey<&Swatch::checked>("Checked"),
        {"Loose", enumField<&Swatch::loose>()},
    };
    return keys;
}

// The final Swatch{} supplies the fallbacks, so a key that is absent or refused reads as Medium.
Swatch readSwatch(const std::string& text)
{
    // The braces matter: with round brackets, store(File()) would declare a function.
    IniSettings store{File()};
    store.parseText("[Swatch]\r\n" + text);
    store.beginGroup("Swatch");
    Swatch read;
    readStoredKeys(store, swatchKeys(), read, Swatch{});
    return read;
}

TEST(StoredEnumKey, ReadsOnlyTheNumbersOfItsTable)
{
    struct Case {
        const char* text;
        Shade checked;
        // Kept as int because 3 and -1 have no enumerator. Shade has the fixed underlying type
        // int, so it can hold them.
        int loose;
    };
    const Case cases[] = {
        {"Checked = 0\r\nLoose = 0\r\n", Shade::Light, 0},
        {"Checked = 2\r\nLoose = 2\r\n", Shade::Dark, 2},
        {"Checked = 3\r\nLoose = 3\r\n", Shade::Medium, 3},
        {"Checked = -1\r\nLoose = -1\r\n", Shade::Medium, -1},
        {"", Shade::Medium, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Swatch read = readSwatch(c.text);
        EXPECT_EQ(read.checked, c.checked);
        EXPECT_EQ(enumCode(read.loose), c.loose);
    }
}

TEST(StoredEnumKey, WritesTheNumberAndReadsItBack)
{
    IniSettings store{File()};
    store.beginGroup("Swatch");
    // Both values differ from the default Medium, so the read below cannot pass on fallbacks
    // alone.
    writeStoredKeys(store, swatchKeys(), Swatch{Shade::Dark, Shade::Light});
    store.endGroup();
    const std::string text = store.toText();
    EXPECT_NE(text.find("Checked = 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Loose = 0"), std::string::npos) << text;

    store.beginGroup("Swatch");
    Swatch back;
    readStoredKeys(store, swatchKeys(), back, Swatch{});
    EXPECT_EQ(back.checked, Shade::Dark);
    EXPECT_EQ(back.loose, Shade::Light);
}

} // namespace
} // namespace kelvora
