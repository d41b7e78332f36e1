/*
 * Checks version numbers as text, in comparisons and against the list of known releases, then the
 * program's own identity. Parsing takes exactly three characters, one for each number and one
 * between them, while printing has no such limit. Text therefore survives the round trip only when
 * both numbers have a single digit.
 */
#include "foundation/core/product_version.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvora {
namespace {

TEST(ProductVersion, Parse)
{
    struct Case {
        const char* text;
        bool ok;
        ProductVersion result;
    };
    const Case cases[] = {
        {"7.1", true, {7, 1}},   {"7-1", true, {7, 1}},   // the separator is not checked
        {"8x1", true, {8, 1}},   {"x.1", true, {0, 1}},   // a non-digit reads as 0
        {"a.b", true, {0, 0}},   {"7.10", false, {3, 4}}, // refused: the previous value stays
        {"10.1", false, {3, 4}}, {"", false, {3, 4}},     {"7.", false, {3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from 3.4 makes a refused text visible, because parse must leave the value
        // alone. The constructor has no earlier value to keep and gives 0.0 instead.
        ProductVersion v(3, 4);
        EXPECT_EQ(v.parse(c.text), c.ok);
        EXPECT_EQ(v, c.result);
        EXPECT_EQ(ProductVersion(std::string(c.text)), c.ok ? c.result : ProductVersion(0, 0));
    }
}

TEST(ProductVersion, TextAndOrder)
{
    EXPECT_EQ(ProductVersion(12, 10).toString(), "12.10");
    EXPECT_EQ(ProductVersion(10, 3).toString(), "10.3");
    // "10.3" has four characters, so parse refuses what toString has just produced.
    EXPECT_FALSE(ProductVersion().parse(ProductVersion(10, 3).toString()));
    EXPECT_EQ(ProductVersion(-1, 2).toString(), "-1.2");

    const ProductVersion v72(7, 2), v80(8, 0), v81(8, 1);
    EXPECT_TRUE(v72 < v80);
    EXPECT_TRUE(v80 < v81);
    EXPECT_TRUE(v81 >= v81);
    EXPECT_TRUE(v81 <= v81);
    EXPECT_FALSE(v81 > v81);
    EXPECT_TRUE(v81 > v72);
    EXPECT_FALSE(v72 >= v80);
    EXPECT_TRUE(ProductVersion(7, 9) < ProductVersion(8, 0)); // major first
}

TEST(ProductVersion, KnownReleases)
{
    for (const char* known :
         {"2.0", "3.0", "3.1", "4.0", "4.1", "4.2", "5.0", "6.0", "6.1", "7.0", "7.1", "7.2", "8.0", "8.1"}) {
        SCOPED_TRACE(known);
        EXPECT_TRUE(ProductVersion(std::string(known)).isKnown());
    }
    // Being known is a matter of the list, not of the range: 2.1 lies between the known 2.0 and
    // 3.0 and is still refused.
    for (const char* unknown : {"1.0", "2.1", "5.1", "6.2", "7.3", "8.2", "9.0"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(ProductVersion(std::string(unknown)).isKnown());
    }
}

TEST(ProductVersion, Identity)
{
    EXPECT_EQ(ProductVersion::current(), ProductVersion(8, 1));
    EXPECT_EQ(ProductVersion::current().toString(), "8.1");
    EXPECT_EQ(organizationName(), "Quillon Works");
    EXPECT_EQ(productName(), "Kelvora");
    // A literal of its own; it must move together with the current release.
    EXPECT_EQ(productNameWithVersion(), productName() + " " + ProductVersion::current().toString());
    EXPECT_EQ(buildNumberText(), "12966");
    // The number and its text are checked separately, so a new build number has to be changed in
    // both expectations.
    EXPECT_EQ(buildNumber(), 12966);
    EXPECT_EQ(buildDate(), 2461332);
}

} // namespace
} // namespace kelvora
