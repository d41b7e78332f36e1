/*
 * Checks the fixed table that maps placeholder numbers to their brace texts, and the text
 * replacement that swaps one marker for another.
 */
#include "drivers/nc_placeholders.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace kelvora {
namespace {

TEST(NcPlaceholders, TableIsFixedAndDistinct)
{
    EXPECT_EQ(getNcPlaceholder(ncph::lineBreak), "{N}");
    EXPECT_EQ(getNcPlaceholder(ncph::feedrateShort), "{F}");
    EXPECT_EQ(getNcPlaceholder(ncph::toolList), "{TOOLLIST}");
    EXPECT_EQ(getNcPlaceholder(ncph::literalClose), "{}}");
    EXPECT_EQ(getNcPlaceholder(24), "{FEEDRATE_IN_NCFILE_UNIT}");
    EXPECT_EQ(getNcPlaceholder(43), "{TOOLPATHZMAX_IN_NCFILE_UNIT}");

    // The usage bits tell placeholders apart by plain substring search: no two may be equal.
    std::set<std::string> seen;
    // Walks the whole table, since callers address entries by number. insert() reports false for a
    // text already seen, which exposes a duplicate.
    for (int i = 0; i < ncPlaceholderCount; ++i) {
        const std::string& text = getNcPlaceholder(i);
        EXPECT_TRUE(seen.insert(text).second) << text;
        EXPECT_EQ(text.front(), '{');
        EXPECT_EQ(text.back(), '}');
    }
    EXPECT_THROW(getNcPlaceholder(ncPlaceholderCount), std::out_of_range);
    EXPECT_THROW(getNcPlaceholder(-1), std::out_of_range);
}

TEST(NcPlaceholders, ReplacementDoesNotRescanInsertedText)
{
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    // In the "aa" row the replacement contains the search text, so searching must resume behind
    // the inserted part; starting over would never end. An empty search text, which would match at
    // every position, leaves the input unchanged.
    const Case cases[] = {
        {"G0^\\NG1^\\N", "^\\N", "{N}", "G0{N}G1{N}"},
        {"aa", "a", "aa", "aaaa"},
        {" S^\\V^\\V", "^\\V", "{SPINDLESPEED}", " S{SPINDLESPEED}{SPINDLESPEED}"},
        {"{feedrate}", "{FEEDRATE}", "x", "{feedrate}"},
        {"abc", "", "x", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        replaceAllOccurrences(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected);
    }
}

} // namespace
} // namespace kelvora
