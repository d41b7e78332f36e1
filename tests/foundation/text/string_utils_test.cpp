/*
 * Checks the string helpers with tables of inputs and expected results; each table row runs under
 * a SCOPED_TRACE that names it in a failure message. Helpers that change their argument are tested
 * twice over: for the returned flag and for the text they leave behind. Split and join functions
 * are run in both directions, because the text of one is meant to be readable by the other. The
 * last test covers the helpers that work on QString, where positions count UTF-16 units and not
 * bytes.
 */
#include "foundation/text/string_utils.h"
#include "foundation/text/string_utils_qt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using Strings = std::vector<std::string>;

TEST(StringUtils, SplitString)
{
    struct Case {
        const char* name;
        std::string text;
        std::string sep;
        Strings out;
    };
    const Case cases[] = {
        {"adjacent separators give an empty field", "a||b", "|", {"a", "", "b"}},
        {"empty text gives one empty field", "", "|", {""}},
        {"leading and trailing separators", "|a|", "|", {"", "a", ""}},
        {"two-character separator splits at the pair only", "a:b::c:", "::", {"a:b", "c:"}},
        {"no separator", "abc", ",", {"abc"}},
        {"empty separator", "abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitString(c.text, c.sep), c.out);
        // Joining undoes splitting for a separator with text in it: {"a", "", "b"} with "|" has to
        // give "a||b", so an empty field still gets its separator.
        if (!c.sep.empty()) {
            EXPECT_EQ(joinStrings(c.out, c.sep), c.text);
        }
    }
    // A set hands out its elements sorted, so the order b, a, c given here does not survive.
    EXPECT_EQ(joinStrings(std::set<std::string>{"b", "a", "c"}, ","), "a,b,c");
}

TEST(StringUtils, MultiString)
{
    struct Case {
        const char* name;
        std::string bytes;
        Strings texts;
    };
    // The explicit lengths keep the NULs: from the bare literal, std::string would stop at the
    // first one and hold just "x". A NUL ends a text, so the four bytes of x and y make two texts
    // and no empty third one, while a second NUL in a row ends an empty text.
    const Case cases[] = {
        {"empty byte string", "", {""}},
        {"one text without NUL", "x", {"x"}},
        {"two texts", std::string("x\0y\0", 4), {"x", "y"}},
        {"two NULs at the end", std::string("x\0\0", 3), {"x", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitMultiString(c.bytes), c.texts);
    }
    // No text and one text are written without a NUL; from two texts on, each gets one, the last
    // included.
    EXPECT_EQ(joinMultiString({}), "");
    EXPECT_EQ(joinMultiString({"x"}), "x");
    EXPECT_EQ(joinMultiString({"x", "y"}), std::string("x\0y\0", 4));
}

TEST(StringUtils, ParseNumberedName)
{
    struct Case {
        const char* name;
        std::string in;
        bool ok;
        std::string outName;
        int number;
    };
    // In "[# 7x]" the part behind the hash is " 7x": the blank is skipped and reading stops at the
    // x, which leaves 7. Blanks between the name and its bracket are cut as well, but an earlier
    // bracket stays part of the name.
    const Case cases[] = {
        {"plain", "Ball 6 mm [#3]", true, "Ball 6 mm", 3},
        {"white space around", "  Ball [#12]\t", true, "Ball", 12},
        {"blanks before the bracket go", "End mill   [#2]", true, "End mill", 2},
        {"last bracket counts", "A [#1] [#4]", true, "A [#1]", 4},
        {"stoi rules: leading blank and trailing letters", "A [# 7x]", true, "A", 7},
        {"negative number", "A [#-2]", true, "A", -2},
        {"no hash", "Ball [3]", false, "", 0},
        {"hash and a letter", "Ball [#x]", false, "", 0},
        {"number too big for an int", "Ball [#99999999999]", false, "", 0},
        {"no closing bracket", "Ball [#3", false, "", 0},
        {"no opening bracket", "Ball #3]", false, "", 0},
        {"empty", "", false, "", 0},
        {"only the bracket", "[#5]", true, "", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string name = c.in;
        // No case expects -99, so finding it afterwards proves that a failed parse left the number
        // alone; the name must then be unchanged too.
        int number = -99;
        EXPECT_EQ(parseNumberedName(name, number), c.ok);
        EXPECT_EQ(name, c.ok ? c.outName : c.in);
        EXPECT_EQ(number, c.ok ? c.number : -99);
    }
}

TEST(StringUtils, CaseFoldingIsAsciiAndOrdersLikeStricmp)
{
    EXPECT_TRUE(equalsIgnoreCase("Ball_R3.CTR", "ball_r3.ctr"));
    EXPECT_FALSE(equalsIgnoreCase("ab", "abc"));
    // Bytes of non-ASCII characters are not folded: E-acute and e-acute differ.
    EXPECT_FALSE(equalsIgnoreCase("\xC3\x89", "\xC3\xA9"));
    EXPECT_EQ(toUpperCopy("mIx3d_\xC3\xA9"), "MIX3D_\xC3\xA9");
    EXPECT_EQ(toLowerCopy("MIX3D_\xC3\x89"), "mix3d_\xC3\x89");

    Strings names = {"beta", "Alpha", "_under", "alpha2", "Zeta", "9lives", "ALPHA", "a_b", "aB"};
    // "Alpha" and "ALPHA" compare as equal, so only a stable sort guarantees that they keep their
    // input order, which the expected list relies on.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lessIgnoreCase(a, b); });
    // Folded to lower case, "_" (0x5F) sorts before the letters, after digits.
    const Strings expected = {"9lives", "_under", "a_b", "aB", "Alpha", "ALPHA", "alpha2", "beta", "Zeta"};
    // "a_b" before "aB" shows the direction of the folding: "_" (0x5F) lies below "b" (0x62) but
    // above "B" (0x42), so folding to upper case would swap the two.
    EXPECT_EQ(names, expected);

    char buffer[kUpperBufferSize] = "solid part\n  facet normal";
    toUpperBuffer(buffer);
    EXPECT_STREQ(buffer, "SOLID PART\n  FACET NORMAL");
}

TEST(StringUtils, TestsAndCutting)
{
    EXPECT_TRUE(stringContains("abc", ""));
    EXPECT_TRUE(stringContains("abc", "bc"));
    EXPECT_FALSE(stringContains("abc", "cb"));
    EXPECT_TRUE(endsWith("part.nc", ".nc"));
    EXPECT_FALSE(endsWith("part.nc", ".NC"));
    // A suffix longer than the text is a plain no.
    EXPECT_FALSE(endsWith("nc", "x.nc"));
    // Digits and dots in any number pass but a sign does not, so a yes does not promise that the
    // text converts to a number.
    EXPECT_TRUE(isNumericText("1.2.3"));
    EXPECT_FALSE(isNumericText("-1"));
    EXPECT_FALSE(isNumericText(""));
    // Each bit of the second value must be set in the first: 1001 has bit 0 of 0011 but lacks bit
    // 1.
    EXPECT_TRUE(hasAllFlags(0b1011, 0b0011));
    EXPECT_FALSE(hasAllFlags(0b1001, 0b0011));
    EXPECT_EQ(dxfEntityIndex("LINE"), 1);
    EXPECT_EQ(dxfEntityIndex("line"), -1);
    EXPECT_EQ(trimmedCopy(" \t a b \r\n"), "a b");

    struct Case {
        const char* name;
        std::string text;
        int first;
        int last;
        std::string out;
    };
    const Case cases[] = {
        {"-1 stops before the last character", "[#3]", 1, -1, "#3"},
        {"inclusive range", "abcdef", 1, 3, "bcd"},
        {"last beyond the end is clamped", "abc", 1, 10, "bc"},
        {"last below first", "abc", 2, 1, ""},
        {"first at the end", "abc", 3, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(substringByIndex(c.text, c.first, c.last), c.out);
    }
    // A start equal to the length (3) is still valid and gives an empty text; one beyond it
    // throws, as with std::string::substr.
    EXPECT_THROW(substringByIndex("abc", 4, 5), std::out_of_range);

    std::string s = "abcdef";
    dropLast(s, 2);
    EXPECT_EQ(s, "abcd");
}

TEST(StringUtils, Replacing)
{
    std::string s = "a-b-c";
    EXPECT_TRUE(replaceFirst(s, "-", "+"));
    EXPECT_EQ(s, "a+b-c");
    EXPECT_TRUE(replaceLast(s, "-", "*"));
    EXPECT_EQ(s, "a+b*c");
    EXPECT_FALSE(replaceFirst(s, "x", "y"));
    EXPECT_EQ(s, "a+b*c");
    // An empty search text matches at the very start for replaceFirst and at the very end for
    // replaceLast, so both insert and report a change.
    EXPECT_TRUE(replaceFirst(s, "", ">"));
    EXPECT_TRUE(replaceLast(s, "", "<"));
    EXPECT_EQ(s, ">a+b*c<");
    EXPECT_EQ(replacedFirst("x.x", "x", "y"), "y.x");

    QString q = "a____b__";
    // One pass turns "a____b__" into "a__b_", which still holds a pair; the second pass gives
    // "a_b_".
    EXPECT_TRUE(replaceRepeatedly(q, "__", "_"));
    EXPECT_EQ(q, "a_b_");
    EXPECT_FALSE(replaceRepeatedly(q, "__", "_"));
}

TEST(StringUtils, ReplaceRepeatedlyStopsWhenTheReplacementHoldsTheSearch)
{
    QString q = "aa";
    // After one pass "aa" is "baba", which still contains "a"; repeating until nothing matches
    // would grow the text without end.
    EXPECT_TRUE(replaceRepeatedly(q, "a", "ba"));
    EXPECT_EQ(q, "baba");
}

TEST(StringUtils, Numbers)
{
    struct Case {
        const char* text;
        int value;
    };
    // INT_MAX stands for failure, both for text without a number and for 2147483648, one more than
    // an int holds. The lowest int still fits.
    const Case stoiCases[] = {{"42", 42},    {"  -7 mm", -7},         {"abc", INT_MAX},
                              {"", INT_MAX}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN}};
    for (const auto& c : stoiCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(stoiOrMax(c.text), c.value);
    }

    EXPECT_EQ(toLongLong("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(toLongLong("+15"), 15);
    for (const char* bad : {"", " 1", "1 ", "1.0", "0x10", "9223372036854775808", "-"}) {
        SCOPED_TRACE(bad);
        // EXPECT_THROW would check the type only; the catch block is needed to compare the message
        // as well.
        try {
            toLongLong(bad);
            ADD_FAILURE() << "no exception";
        } catch (const boost::bad_lexical_cast& e) {
            EXPECT_STREQ(e.what(), "bad lexical cast: source type value could not be interpreted as target");
        }
    }
    EXPECT_EQ(toDecimalString(18446744073709551615ULL), "18446744073709551615");

    struct TrimCase {
        std::string in;
        bool changed;
        std::string out;
    };
    // Without a decimal point zeros are significant, so "100" stays; a point left without decimals
    // goes too.
    const TrimCase trims[] = {{"1.500000", true, "1.5"}, {"2.000000", true, "2"}, {"100", false, "100"},
                              {"1.5", false, "1.5"},     {"10.", true, "10"},     {"0.0", true, "0"}};
    for (const auto& c : trims) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        EXPECT_EQ(trimTrailingZeros(text), c.changed);
        EXPECT_EQ(text, c.out);
    }
    struct FormatCase {
        double in;
        const char* out;
    };
    // The results are those of six decimals with trailing zeros cut: -0.0000001 becomes
    // "-0.000000" and then "-0", keeping its sign.
    const FormatCase formats[] = {
        {2.0, "2"}, {0.125, "0.125"}, {-0.0000001, "-0"}, {1.0 / 3.0, "0.333333"}, {1234.5678906, "1234.567891"}};
    for (const auto& c : formats) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(formatDouble(c.in), c.out);
    }
}

TEST(StringUtilsQt, TrimmingAndLists)
{
    EXPECT_EQ(indexOfCharOrFullWidth(QString::fromUtf8("x\uFF21"), u'A'), 1);
    EXPECT_EQ(indexOfCharOrFullWidth(QString::fromUtf8("A\uFF21"), u'A'), 0);
    EXPECT_EQ(indexOfCharOrFullWidth(QString::fromUtf8("name\uFF08x)"), u'('), 4);
    EXPECT_EQ(indexOfCharOrFullWidth("abc", u'd'), -1);
    // A blank (32) is below the range that has full-width forms.
    EXPECT_EQ(indexOfCharOrFullWidth(QString::fromUtf8("\uFF00"), u' '), -1);

    QString t = " .name. ";
    // The second argument is a set of characters and not a word: blanks and dots go from both ends
    // in whatever order they stand.
    trimChars(t, " .");
    EXPECT_EQ(t, "name");
    EXPECT_EQ(trimmedTrailingChars("abc;;", ";"), "abc");
    QString u = "\t x \n";
    trimInPlace(u);
    EXPECT_EQ(u, "x");

    QStringList list = {"Ball", "ball", "Flat", "BALLS"};
    // Whole items are compared, so "BALLS" stays although it begins with the text to remove.
    EXPECT_TRUE(removeAllIgnoreCase(list, "BALL"));
    EXPECT_EQ(list, (QStringList{"Flat", "BALLS"}));
    EXPECT_FALSE(removeAllIgnoreCase(list, "none"));
}

} // namespace
} // namespace kelvora
