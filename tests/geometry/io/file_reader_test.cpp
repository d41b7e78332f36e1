/*
 * Runs FileReader over small files written to a temporary folder. The tests check calls on one
 * reader in order, so an expected value depends on what the calls before it consumed. Between them
 * they pin trimming, the reported position, case-blind search and the quiet result for a missing
 * file.
 */
#include "geometry/io/file_reader.h"

#include "foundation/core/file.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

File fileWith(const std::string& name, const std::string& bytes)
{
    const std::string path = test::makeTempDir("file_reader") + "/" + name;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(test::writeFileBytes(path, bytes));
    return File(path);
}

TEST(FileReader, LinesAndWordsAreTrimmed)
{
    FileReader in(fileWith("lines.txt", std::string("  solid part \r\nfacet\tnormal\r\nlast") + '\0'));
    EXPECT_EQ(in.readLine(), "solid part");
    EXPECT_EQ(in.readWord(), "facet");
    EXPECT_EQ(in.readWord(), "normal");
    EXPECT_EQ(in.readWord(), "last"); // the trailing NUL is dropped
    EXPECT_EQ(in.readWord(), "");
    EXPECT_TRUE(in.eof());
}

TEST(FileReader, ProgressPositionNeverFallsBackAndSeekResumes)
{
    FileReader in(fileWith("words.txt", "alpha beta gamma"));
    in.skipWord();
    // The skip stops on the space after "alpha", offset 5; reading "beta" from offsets 6 to 9 then
    // stops at 10.
    EXPECT_EQ(in.progressPosition(), 5);
    const std::int64_t mark = in.progressPosition();
    in.readWord();
    EXPECT_EQ(in.progressPosition(), 10);
    in.readWord();
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(in.progressPosition(), 10); // the stream itself reports -1 here
    // The seek must also clear the end-of-file state reached above, or the next word could not be
    // read.
    in.seek(std::uint64_t(mark));
    EXPECT_FALSE(in.eof());
    EXPECT_EQ(in.readWord(), "beta");
    in.rewind();
    EXPECT_EQ(in.readWord(), "alpha");
    EXPECT_EQ(in.fileSize(), 16u);
}

TEST(FileReader, ContainsTextIgnoresCase)
{
    struct Case {
        const char* name;
        const char* text;
        const char* needle;
        bool found;
    };
    const Case cases[] = {
        {"lower-case needle in upper-case file", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", "section", true},
        {"absent", "<svg width='1'>", "%%BoundingBox:", false},
        {"on the last line without a line end", "a\nb\nx:xmpmeta", "X:XMPMETA", true},
        {"empty needle", "abc", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileReader in(fileWith("content.txt", c.text));
        EXPECT_EQ(in.containsText(c.needle), c.found);
    }
}

TEST(FileReader, MissingFileReadsAsEmptyWithoutThrowing)
{
    FileReader in(File(test::makeTempDir("file_reader_missing") + "/none.txt"));
    EXPECT_FALSE(in.isOpen());
    EXPECT_EQ(in.readLine(), "");
    EXPECT_EQ(in.readWord(), "");
    EXPECT_FALSE(in.containsText("x"));
}

} // namespace
} // namespace kelvora
