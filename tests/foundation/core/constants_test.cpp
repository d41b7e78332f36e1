/*
 * Pins down the program's constant tables by value and checks that tables which refer to each
 * other agree. Most tests run a list of cases through a lookup function, where a missing key shows
 * up as an empty optional, a None kind or an out_of_range exception, depending on the lookup. The
 * tests do not depend on each other's order.
 */
#include "foundation/core/constants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace kelvora {
namespace {

// Built before main like the program's own defaults: the radian limits must already see
// HALF_PI, not a zero that is not yet initialised.
const DogboneSettingsDefaults staticDogboneDefaults;

TEST(Constants, DogboneDefaultsCopyHalfPiBuiltBeforeThem)
{
    // The equalities below would also hold if both sides were zero, so the constant itself is
    // checked first.
    EXPECT_GT(HALF_PI, 1.57);
    EXPECT_EQ(staticDogboneDefaults.slotMinAngleRad, HALF_PI);
    EXPECT_EQ(staticDogboneDefaults.slotMaxAngleRad, HALF_PI);
}

TEST(Constants, NcOutputDevicesStartWithNoneAndAreDistinct)
{
    EXPECT_EQ(ncOutputDeviceNames.front(), "None");
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    const std::set<std::string_view> distinct(ncOutputDeviceNames.begin(), ncOutputDeviceNames.end());
    EXPECT_EQ(distinct.size(), ncOutputDeviceNames.size());
}

TEST(Constants, LanguageTablesAgree)
{
    // "ru" is missing from languageCodes although both lookups know it, so the loop over that
    // table doesn't reach it and it is checked by hand. The key for its code is the Latin
    // spelling, while the display name is Cyrillic.
    EXPECT_EQ(std::count(languageCodes.begin(), languageCodes.end(), "ru"), 0);
    EXPECT_EQ(languageDisplayName("ru"), "Русский");
    EXPECT_EQ(languageCodeForName("Russkiy"), "ru");

    for (const auto code : languageCodes) {
        SCOPED_TRACE(std::string(code));
        EXPECT_TRUE(languageDisplayName(code).has_value());
    }
    // Each code that a name leads to must have a display name too; a code added to just one table
    // fails here.
    for (const auto& [name, code] : languageCodesByName) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(languageDisplayName(code).has_value());
    }
}

TEST(Constants, LookupsUseTheExactKey)
{
    struct Case {
        const char* name;
        std::optional<std::string_view> actual;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {"code", languageDisplayName("tw"), "繁體中文"},
        {"code in upper case", languageDisplayName("EN"), std::nullopt},
        {"native name with accent", languageCodeForName("Español"), "es"},
        {"name without accent is not a key", languageCodeForName("Espanol"), std::nullopt},
        {"name in lower case", languageCodeForName("german"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Constants, FileTypesByExtension)
{
    // The two numberings are independent: "dxf" is 2 as geometry but 1 as a vector file. Keys are
    // lower case without a dot, so a caller has to bring an extension into that form first.
    struct Case {
        const char* extension;
        std::optional<int> geometry;
        std::optional<int> vector;
    };
    const Case cases[] = {
        {"stl", 1, std::nullopt},
        {"dxf", 2, 1},
        {"wrl", 3, std::nullopt},
        {"vrml", 3, std::nullopt},
        {"3mf", 4, std::nullopt},
        {"svg", std::nullopt, 2},
        {"ai", std::nullopt, 3},
        {"eps", std::nullopt, 3},
        {"ps", std::nullopt, 3},
        {"STL", std::nullopt, std::nullopt},
        {".stl", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(geometryFileType(c.extension), c.geometry);
        EXPECT_EQ(vectorFileType(c.extension), c.vector);
    }
}

TEST(Constants, OperationSettingMasks)
{
    struct Case {
        int bit;
        std::int64_t mask;
    };
    // 8 and 16 map to 4 and 8: not the mirror of the first three.
    const Case cases[] = {{1, 64}, {2, 32}, {4, 16}, {8, 4}, {16, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bit);
        EXPECT_EQ(operationSettingMask(c.bit), c.mask);
    }
    // Only single bits are keys. 3 is 1 and 2 combined, and it throws rather than returning 64 +
    // 32 = 96.
    for (const int absent : {0, 3, 32, -1}) {
        SCOPED_TRACE(absent);
        EXPECT_THROW(operationSettingMask(absent), std::out_of_range);
    }
}

// Usage, vendor and product decide together: the first two cases differ only in usage, and the
// second is not recognised.
TEST(Constants, SpaceMouseRecognition)
{
    struct Case {
        const char* name;
        std::uint16_t usage, vendor, product;
        SpaceMouseKind expected;
    };
    const Case cases[] = {
        {"wireless receiver", 8, 0x256F, 0xC652, SpaceMouseKind::Wireless},
        {"same product, usage 1", 1, 0x256F, 0xC652, SpaceMouseKind::None},
        {"wired, first list end", 8, 0x046D, 0xC603, SpaceMouseKind::Wired},
        {"wireless id of the older vendor", 8, 0x046D, 0xC62F, SpaceMouseKind::Wireless},
        {"unknown vendor", 8, 0x1234, 0xC635, SpaceMouseKind::None},
        {"unknown product", 8, 0x046D, 0xC52B, SpaceMouseKind::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spaceMouseKind(c.usage, c.vendor, c.product), c.expected);
    }
}

TEST(Constants, PrecisionSeries)
{
    // The odd series is 2^n + 1, so each step halves the one before as closely as it can.
    for (std::size_t n = 0; n < precisionDivisorsOddSeries.size(); ++n) {
        SCOPED_TRACE(n);
        // The first entry is an exception, as 2^0 + 1 would give 2. The series runs 1, 3, 5, 9, so
        // n = 3 gives 8 + 1.
        EXPECT_EQ(precisionDivisorsOddSeries[n], n == 0 ? 1 : (1 << n) + 1);
    }
    // Multiples above 1 only pair with divisor 1: a step is a multiple or a fraction, never both.
    for (std::size_t i = 0; i < precisionDivisorsMixed.size(); ++i) {
        SCOPED_TRACE(i);
        // Entry i of one table belongs to entry i of the other, so an insertion in one needs its
        // counterpart at the same place in the other.
        if (precisionMultipliers[i] > 1) {
            EXPECT_EQ(precisionDivisorsMixed[i], 1);
        }
    }
    // is_sorted accepts equal neighbours, so this demands only that the divisors never fall.
    EXPECT_TRUE(std::is_sorted(precisionDivisorsEvenSeries.begin(), precisionDivisorsEvenSeries.end()));
}

} // namespace
} // namespace kelvora
