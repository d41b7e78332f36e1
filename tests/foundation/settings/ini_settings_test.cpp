/*
 * Pins down the INI store from three sides: how text is parsed, how typed values turn into text,
 * and which bytes reach the disk. Parsing tests feed a string into a store without a path, writing
 * tests compare toText or the file's bytes, and round trips hand the output to a second store so
 * that nothing can come from memory. Values are reached between beginGroup and endGroup, which
 * select the section that getters, setters, comments and notes work on. Comments set outside a
 * group belong to the file itself.
 */
#include "foundation/settings/ini_settings.h"

#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <filesystem>
#include <stdexcept>

namespace kelvora {
namespace {

using test::dataPath;
using test::makeTempDir;
using test::readFileBytes;
using test::writeFileBytes;

// Built on an empty File, so parsing rules can be tried without touching the disk.
IniSettings storeFromText(const std::string& text)
{
    IniSettings store{File()};
    store.parseText(text);
    return store;
}

TEST(IniSettings, WritesTheExampleFileByteForByte)
{
    const std::string dir = makeTempDir("ini-example");
    const std::string path = dir + "/example.ini";
    {
        IniSettings store{File(path)};
        store.setComments({" Example"});
        store.beginGroup("Main");
        store.setInt("A", 1);
        store.setString("b", "x y");
        store.endGroup();
        // Opened and closed without a key, so the golden file also fixes what becomes of an empty
        // section.
        store.beginGroup("Empty");
        store.endGroup();
        store.beginGroup("Other");
        store.setComments({"c"});
        store.setInt("K", 2);
        store.endGroup();
        store.write();
    }
    test::expectMatchesGolden(readFileBytes(path), "foundation/settings/golden/example.ini");
}

TEST(IniSettings, WritesCommentsNotesNumbersAndLineBreaks)
{
    const std::string dir = makeTempDir("ini-driver");
    const std::string path = dir + "/driver.ini";
    IniSettings store{File(path)};
    store.setComments({"file note"});
    store.beginGroup("Driver");
    store.setString("Name", "Ballr3");
    store.setComments({"first"});
    store.setDouble("Diameter", 6.0);
    // setDouble writes six decimals and would turn 1e-7 into 0.000000, while the compact form
    // keeps it as 1e-07.
    store.setDoubleCompact("Ratio", 1e-7);
    store.setNotes({" a ", ""});
    store.setComments({"second"});
    store.endGroup();
    store.beginGroup("Commands");
    store.setString("Start", "G90\r\nG21");
    store.endGroup();
    store.write();
    test::expectMatchesGolden(readFileBytes(path), "foundation/settings/golden/driver_like.ini");

    // A second store reads the file, so the values below come from its bytes. The names are given
    // in lower case on purpose, since sections and keys are found regardless of case.
    IniSettings back{File(path)};
    ASSERT_TRUE(back.read());
    back.beginGroup("commands");
    EXPECT_EQ(back.getString("start", ""), "G90\r\nG21");
    back.endGroup();
    back.beginGroup("driver");
    std::vector<std::string> notes;
    back.getNotes(notes);
    EXPECT_EQ(notes, (std::vector<std::string>{" a ", ""}));
    back.endGroup();
}

TEST(IniSettings, LineBreaksCannotInjectLines)
{
    IniSettings store{File()};
    store.setComments({"evil\n[Injected]\nKey = 1"});
    store.beginGroup("S");
    store.setString("Name", "x\n[Injected]\r\nKey = 1");
    store.setComments({"c\rd"});
    store.endGroup();
    const std::string text = store.toText();
    // The file comment is written before [S], so a header leaking out of it would be the first
    // hit. A leak from the value would come after [S], and the next check catches that one by the
    // CR behind the bracket.
    EXPECT_EQ(text.find("\n["), text.find("\n[S]"));
    EXPECT_EQ(text.find("[Injected]\r"), std::string::npos);

    IniSettings back = storeFromText(text);
    back.beginGroup("Injected");
    EXPECT_FALSE(back.contains("Key"));
    back.endGroup();
    back.beginGroup("S");
    EXPECT_EQ(back.getString("Name", ""), "x\n[Injected]\r\nKey = 1");
    std::vector<std::string> comments;
    back.getComments(comments);
    // The parser ends a line at a lone CR, so this comment survives only because the writer does
    // not put the CR into the text as it is.
    EXPECT_EQ(comments, std::vector<std::string>{"c\rd"});
}

TEST(IniSettings, ReadRules)
{
    struct Case {
        const char* name;
        const char* text;
        const char* section;
        const char* key;
        const char* expected; // nullptr: the key is absent
    };
    const Case cases[] = {
        {"plain", "[S]\nKey=Value", "s", "key", "Value"},
        {"upper key, blanks", "[S]\nKEY = Value", "s", "key", "Value"},
        {"two blanks each side", "[S]\n  key  =  value  ", "s", "key", "value"},
        {"first = splits", "[S]\na = b = c", "S", "a", "b = c"},
        {"no comment after a value", "[S]\nk = v ; note", "S", "k", "v ; note"},
        {"bracket line with trailing text is ignored", "[A]\n[B] ; note\nk = 1", "A", "k", "1"},
        {"that line opens no section", "[A]\n[B] ; note\nk = 1", "B", "k", nullptr},
        {"semicolon line is a comment", "[S]\n;k = 1", "S", "k", nullptr},
        {"repeated key keeps last value", "[S]\nk = 1\nK = 2", "S", "k", "2"},
        {"repeated section merges", "[A]\nx = 1\n[B]\n[a]\ny = 2", "A", "x", "1"},
        {"repeated section merges (second block)", "[A]\nx = 1\n[B]\n[a]\ny = 2", "A", "y", "2"},
        {"key before any section is dropped", "k = 1\n[S]", "S", "k", nullptr},
        {"line without = is skipped", "[S]\nx\nk = 1", "S", "x", nullptr},
        {"section name keeps its blanks", "[ A ]\nk = 1", " a ", "k", "1"},
        {"lone CR ends a line", "[S]\rk = 1\rj = 2", "S", "j", "2"},
        {"white space only value is empty", "[S]\nk =    ", "S", "k", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniSettings store = storeFromText(c.text);
        store.beginGroup(c.section);
        if (c.expected) {
            // Presence is checked apart from the value, so a key with an empty value is told from
            // an absent one. A failed assertion here leaves the test, and the later cases do not
            // run.
            ASSERT_TRUE(store.contains(c.key));
            EXPECT_EQ(store.getString(c.key, "default"), c.expected);
        } else {
            EXPECT_FALSE(store.contains(c.key));
        }
        store.endGroup();
    }
}

TEST(IniSettings, RewriteNormalisesLayout)
{
    IniSettings store = storeFromText(";top\n[A]\nx = 1\n;mid\n k = 2\n[a]\nK = 3\ny\n[Only]\n;c\n");
    // The second block [a] merges into [A]: K = 3 replaces the value 2 but keeps the first
    // spelling k and its place. The comment inside the section moves up under the header, the line
    // y without an equals sign disappears, and sections are parted by one blank line with CR LF
    // endings.
    EXPECT_EQ(store.toText(), ";top\r\n\r\n[A]\r\n;mid\r\nx = 1\r\nk = 3\r\n\r\n[Only]\r\n;c\r\n");
}

TEST(IniSettings, ReadOnlyStoreDoesNotCreateSections)
{
    const std::string dir = makeTempDir("ini-readonly");
    const std::string path = dir + "/a.ini";
    ASSERT_TRUE(writeFileBytes(path, "[A]\r\nk = 1\r\n"));
    IniSettings store{File(path)};
    ASSERT_TRUE(store.read());
    // After a successful read, opening an unknown section does not add it. Inside it, reads return
    // their default, writes are dropped without an error, and only the required getter throws.
    store.beginGroup("Missing");
    EXPECT_EQ(store.getInt("k", 7), 7);
    store.setInt("k", 3);
    EXPECT_FALSE(store.contains("k"));
    EXPECT_THROW(store.getRequiredString("k"), std::runtime_error);
    store.endGroup();
    store.beginGroup("A");
    EXPECT_EQ(store.getInt("k", 7), 1);
    store.endGroup();
    store.write();
    // The file was already in the writer's own layout, so this holds whether write skips the file
    // or writes it again.
    EXPECT_EQ(readFileBytes(path), "[A]\r\nk = 1\r\n");
}

TEST(IniSettings, ReadFailures)
{
    const std::string dir = makeTempDir("ini-failures");
    IniSettings missing{File(dir + "/none.ini")};
    EXPECT_FALSE(missing.read());

    // A directory exists at the path but cannot be read as a file.
    IniSettings directory{File(dir)};
    // Failures to open or decode are reported through the return value, so callers must check it;
    // nothing is thrown.
    EXPECT_FALSE(directory.read());

    // Invalid UTF-8 after a UTF-8 byte-order mark cannot be decoded.
    const std::string broken = dir + "/broken.ini";
    ASSERT_TRUE(writeFileBytes(broken, "\xEF\xBB\xBF[A]\r\nk = \xFF\xFE\r\n"));
    IniSettings undecodable{File(broken)};
    EXPECT_FALSE(undecodable.read());
}

TEST(IniSettings, EncodingsReadAlike)
{
    const std::string dir = makeTempDir("ini-encodings");
    const std::string ansi = dir + "/ansi.ini";
    const std::string bom = dir + "/bom.ini";
    // Here the umlaut is the single byte FC, and in the marked file it is the pair C3 BC. Both
    // must reach the caller as C3 BC, because strings in memory are UTF-8.
    ASSERT_TRUE(writeFileBytes(ansi, "[S]\r\nName = M\xFC"
                                     "ller\r\n"));
    ASSERT_TRUE(writeFileBytes(bom, "\xEF\xBB\xBF[S]\r\nName = M\xC3\xBCller\r\n"));
    for (const auto& path : {ansi, bom}) {
        SCOPED_TRACE(path);
        IniSettings store{File(path)};
        ASSERT_TRUE(store.read());
        store.beginGroup("S");
        EXPECT_EQ(store.getString("Name", ""), "M\xC3\xBCller");
        store.endGroup();
    }
}

TEST(IniSettings, FailedWriteKeepsTheOldFile)
{
    const std::string dir = makeTempDir("ini-failed-write");
    IniSettings store{File(dir + "/no/such/folder/a.ini")};
    store.beginGroup("A");
    store.setInt("k", 1);
    store.endGroup();
    EXPECT_THROW(store.write(), std::ios_base::failure);

    const std::string path = dir + "/keep.ini";
    ASSERT_TRUE(writeFileBytes(path, "[Old]\r\nk = 1\r\n"));
    // This store never read the file, so writing replaces the whole content and [Old] is gone
    // instead of being merged.
    IniSettings replacing{File(path)};
    replacing.beginGroup("New");
    replacing.setInt("k", 2);
    replacing.endGroup();
    replacing.write();
    EXPECT_EQ(readFileBytes(path), "[New]\r\nk = 2\r\n");
    // No temporary file is left beside the target.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir))
        ++entries;
    // The count also covers the failed write above: had it created its missing folders, there
    // would be two entries.
    EXPECT_EQ(entries, 1u);
}

TEST(IniSettings, TypedReads)
{
    IniSettings store = storeFromText("[S]\nint = 12abc\nword = abc\nhuge = 99999999999\n"
                                      "one = 1\ntwo = 2\ntrue = true\nminus = -1\n"
                                      "three = 3\neleven = 11\nreal =  -2.5e1x\nbyte = A\nempty =\n");
    store.beginGroup("S");
    // Leading digits are enough for getInt, so 12abc gives 12. The default stands in only for a
    // missing key; a present value that is no number throws.
    EXPECT_EQ(store.getInt("int", 0), 12);
    EXPECT_EQ(store.getInt("missing", 7), 7);
    // Caught by hand because EXPECT_THROW cannot look at the message. The wording is that of the
    // MSVC standard library, so it is pinned along with the exception type.
    try {
        store.getInt("word", 0);
        ADD_FAILURE() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "invalid stoi argument");
    }
    try {
        store.getInt("huge", 0);
        ADD_FAILURE() << "no throw";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoi argument out of range");
    }
    EXPECT_TRUE(store.getBool("one", false));
    // A present number other than 1 is false, even with true as the default. The word true is not
    // a number and throws.
    EXPECT_FALSE(store.getBool("two", true));
    EXPECT_THROW(store.getBool("true", false), std::invalid_argument);
    // A minus sign is accepted and wraps round, so -1 becomes the largest 64-bit value.
    EXPECT_EQ(store.getUInt64("minus", 0), 18446744073709551615ULL);
    // Set raw because parsed text would lose the leading blank. Unlike getInt, this getter needs
    // the whole text to be a number and tolerates no blank.
    store.setRawString("blank5", " 5");
    EXPECT_THROW(store.getUInt64("blank5", 0), boost::bad_lexical_cast);
    // The arguments after the key are default, upper bound and lower bound. 3 lies between 1 and
    // 10 and is returned; 11 does not, and gives the default 5 instead of being clamped to 10.
    EXPECT_EQ(store.getIntInRange("three", 5, 10, 1), 3);
    EXPECT_EQ(store.getIntInRange("eleven", 5, 10, 1), 5);
    EXPECT_DOUBLE_EQ(store.getDouble("real", 0.0), -25.0);
    EXPECT_THROW(store.getDouble("word", 0.0), std::invalid_argument);
    EXPECT_EQ(store.getByte("byte", 0), 'A');
    // An empty value counts as present and gives 0, so the default 9 is used only when the key is
    // missing.
    EXPECT_EQ(store.getByte("empty", 9), 0);
    EXPECT_EQ(store.getByte("missing", 9), 9);
    store.endGroup();
}

TEST(IniSettings, NumberTextOfSetters)
{
    IniSettings store{File()};
    store.beginGroup("S");
    store.setDouble("a", 0.1);
    store.setDouble("b", 1e-7);
    store.setDoubleCompact("c", 1e-7);
    // The compact form keeps six significant digits, so it loses the last digit of 1234567, which
    // setDouble would have kept.
    store.setDoubleCompact("d", 1234567.0);
    store.setDoubleCompact("e", 0.1);
    store.setFloat("f", 1.5f);
    store.setInt("g", -3);
    store.setBool("h", true);
    store.endGroup();
    EXPECT_EQ(store.toText(), "[S]\r\na = 0.100000\r\nb = 0.000000\r\nc = 1e-07\r\nd = 1.23457e+06\r\n"
                              "e = 0.1\r\nf = 1.500000\r\ng = -3\r\nh = 1\r\n");
}

TEST(IniSettings, NotesAndQuotes)
{
    IniSettings store = storeFromText("[S]\nNote0 = ~x\nNote1 = ~~\nNote3 = ~y~\nq = plain\n");
    store.beginGroup("S");
    std::vector<std::string> notes;
    store.getNotes(notes);
    // Reading stops at the first gap in the numbering: Note2 is missing, so Note3 is not returned.
    // The closing tilde is optional, and ~~ stands for an empty note.
    EXPECT_EQ(notes, (std::vector<std::string>{"x", ""}));
    EXPECT_EQ(store.getQuotedString("q", ""), "plain");
    std::string out;
    // The return value tells a missing key from one that holds an empty text, which the output
    // string alone could not.
    EXPECT_FALSE(store.readQuotedString("missing", out));
    EXPECT_TRUE(store.readQuotedString("Note1", out));
    EXPECT_EQ(out, "");
    store.endGroup();
}

TEST(IniSettings, LongValuesInChunks)
{
    IniSettings store{File()};
    store.beginGroup("S");
    store.setString("exact", std::string(6400, 'a'));
    // 6400 bytes still fit under one key. One more splits the value into two numbered pieces with
    // a counter, and the plain key is then absent.
    store.setString("long", std::string(6401, 'b'));
    store.setString("forced", "", true);
    EXPECT_TRUE(store.contains("exact"));
    EXPECT_FALSE(store.contains("long"));
    EXPECT_EQ(store.getInt("long_NumChunks", 0), 2);
    // The default of -1 proves that the counter exists and holds 0: forcing pieces on an empty
    // value writes a count but needs no piece.
    EXPECT_EQ(store.getInt("forced_NumChunks", -1), 0);
    EXPECT_EQ(store.getString("long", "", true), std::string(6401, 'b'));
    // Without the last argument set, only the plain key is looked up, so a split value looks
    // missing and the default is returned.
    EXPECT_EQ(store.getString("long", "def", false), "def");
    // A plain key wins over pieces.
    store.setRawString("long", "plain");
    EXPECT_EQ(store.getString("long", "", true), "plain");
    store.endGroup();
}

TEST(IniSettings, ChunkBordersKeepWhiteSpaceAndCharacters)
{
    // Words separated by blanks, with two-byte characters, so naive 6400-byte cuts would land
    // on blanks and inside characters.
    std::string text;
    // Each word takes six bytes. A cut at 12800 would fall two bytes into a word, between the
    // halves of the umlaut, and one at 19200 right behind a blank, which trimming on read would
    // then remove.
    while (text.size() < 20000)
        text += "w\xC3\xA4rd ";
    text += "end";

    IniSettings store{File()};
    store.beginGroup("S");
    store.setString("v", text);
    store.endGroup();
    // Parsing the written text again is what puts the blanks at risk, since the first store would
    // return its pieces untrimmed.
    IniSettings back = storeFromText(store.toText());
    back.beginGroup("S");
    EXPECT_EQ(back.getString("v", "", true), text);
    for (int i = 1; i <= back.getInt("v_NumChunks", 0); ++i)
        EXPECT_LE(back.getRawString("v_" + std::to_string(i), "").size(), 6400u);
    back.endGroup();
}

} // namespace
} // namespace kelvora
