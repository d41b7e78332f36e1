/*
 * Checks that ZipWriter makes archives that read back and that unzipEntries takes out the right
 * entries, or fails, for good and damaged archives. Some archives come from ZipWriter; others are
 * put together byte by byte by handMadeZip, so that a test can choose a single offset, size or
 * name. An extraction puts the matching entries into a folder named after the archive inside the
 * target folder, and the tests compare its return value, the list of extracted paths and the files
 * on disk.
 */
#include "geometry/zip/unzip_entries.h"
#include "geometry/zip/zip_writer.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include <cstdint>
#include <filesystem>

namespace kelvora {
namespace {

// ZIP numbers are little-endian: bytes 78 56 34 12 give 0x12345678. The cast to uint8_t comes
// first because char may be signed, and 0xFF would then widen to 0xFFFFFFFF. The position at + 3
// has to lie inside the string.
std::uint32_t u32At(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8)
           | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 16) | (std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}
std::uint16_t u16At(const std::string& bytes, std::size_t at)
{
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

// Writes the lower 16 bits and drops the rest, so storedBlock can pass a 32-bit complement.
void putU16(std::string& s, std::uint32_t v)
{
    s += char(v & 0xFF);
    s += char((v >> 8) & 0xFF);
}
// The low half goes first: 0x04034B50 becomes 50 4B 03 04, the PK mark of a local header.
void putU32(std::string& s, std::uint32_t v)
{
    putU16(s, v & 0xFFFF);
    putU16(s, v >> 16);
}

// A one-entry archive around the given raw deflate data, as other tools write it. The central
// directory declares declaredSize bytes once inflated (the tests' texts are shorter).
std::string handMadeZip(const std::string& name, const std::string& data, std::uint32_t localOffset = 0,
                        std::uint16_t method = 8, const std::string& centralExtra = "",
                        std::uint32_t declaredSize = 65536)
{
    std::string z;
    // The local header has 30 fixed bytes, so with the 7-byte name a.model the data starts at 37.
    // Its inflated size stays 0, which leaves the central directory as the one place that declares
    // a size.
    putU32(z, 0x04034B50);
    putU16(z, 20);
    putU16(z, 0);
    putU16(z, method);
    putU32(z, 0); // time, date
    putU32(z, 0); // crc (not checked)
    putU32(z, std::uint32_t(data.size()));
    putU32(z, 0);
    putU16(z, std::uint16_t(name.size()));
    putU16(z, 0);
    z += name + data;
    // Taken before the directory is appended, because the end record needs its offset and, by
    // subtraction, its size.
    const std::size_t central = z.size();
    putU32(z, 0x02014B50);
    putU16(z, 20);
    putU16(z, 20);
    putU16(z, 0);
    putU16(z, method);
    putU32(z, 0);
    putU32(z, 0);
    putU32(z, std::uint32_t(data.size()));
    putU32(z, declaredSize);
    putU16(z, std::uint16_t(name.size()));
    putU16(z, std::uint16_t(centralExtra.size()));
    putU16(z, 0);
    putU16(z, 0);
    putU16(z, 0);
    putU32(z, 0);
    // 0 is the true offset, as the local header opens the archive. 0xFFFFFFFF says that the offset
    // stands in the ZIP64 extra field.
    putU32(z, localOffset);
    z += name + centralExtra;
    const std::size_t centralSize = z.size() - central;
    putU32(z, 0x06054B50);
    putU32(z, 0);
    putU16(z, 1);
    putU16(z, 1);
    putU32(z, std::uint32_t(centralSize));
    putU32(z, std::uint32_t(central));
    putU16(z, 0);
    return z;
}

// A deflate stored block holding text; final or not.
std::string storedBlock(const std::string& text, bool final, bool badLength = false)
{
    // Bit 0 marks the final block and the next two bits, both 0, mean stored. A string literal
    // that starts with a zero byte would give an empty string, hence the count and character.
    std::string b(1, final ? '\x01' : '\x00');
    putU16(b, std::uint32_t(text.size()));
    // A stored block gives its length and then the complement: 05 00 FA FF for 5 bytes. badLength
    // flips the lowest bit, so FB FF no longer matches and the block has to be refused.
    putU16(b, ~std::uint32_t(text.size()) ^ (badLength ? 1u : 0u));
    return b + text;
}

TEST(ZipWriter, StoresNamesFlagsAndDeflatedEntriesThatReadBack)
{
    const std::string dir = test::makeTempDir("zip_writer");
    ASSERT_TRUE(test::writeFileBytes(dir + "/BugReport.txt", "report text\n"));
    ASSERT_TRUE(test::writeFileBytes(dir + "/mill.mch", std::string(5000, 'm')));
    const std::string archive = dir + "/out.zip";
    ZipWriter zip(archive);
    zip.open();
    ASSERT_TRUE(zip.isOpen());
    // An empty second argument keeps the source file's name. The third is the folder, and Drivers
    // and Drivers/ lead to the same path with one slash.
    EXPECT_TRUE(zip.addFile(dir + "/BugReport.txt", "", ""));
    EXPECT_FALSE(zip.addFile(dir + "/missing.ppr", "", "Drivers")); // the archive stays usable
    EXPECT_TRUE(zip.addFile(dir + "/mill.mch", "", "Drivers"));
    EXPECT_TRUE(zip.addFile(dir + "/mill.mch", "copy.mch", "Drivers/"));
    EXPECT_TRUE(zip.close());
    EXPECT_FALSE(zip.isOpen());

    // The central directory, entry by entry.
    const std::string bytes = test::readFileBytes(archive);
    std::vector<std::string> names;
    // Walks the raw records by their mark, so the writer is checked without the extractor. A
    // record's name starts at byte 46 and its length is at byte 28.
    for (std::size_t at = bytes.find("PK\x01\x02"); at != std::string::npos; at = bytes.find("PK\x01\x02", at + 4)) {
        SCOPED_TRACE(at);
        EXPECT_EQ(u16At(bytes, at + 4) & 0xFF, 36);       // version made by
        EXPECT_EQ(u16At(bytes, at + 8) & 0x0800, 0x0800); // UTF-8 names
        EXPECT_EQ(u16At(bytes, at + 10), 8);              // deflated
        names.push_back(bytes.substr(at + 46, u16At(bytes, at + 28)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"BugReport.txt", "Drivers/mill.mch", "Drivers/copy.mch"}));
    EXPECT_LT(u32At(bytes, 18), 5000u); // the repeated text was compressed

    const std::string target = test::makeTempDir("zip_writer_out");
    std::vector<std::string> extracted;
    // The suffix leaves out BugReport.txt. The entries' folder Drivers is dropped, and the folder
    // out comes from out.zip.
    ASSERT_TRUE(unzipEntries(archive, QString::fromStdString(target), extracted, ".mch"));
    EXPECT_EQ(extracted, (std::vector<std::string>{target + "/out/mill.mch", target + "/out/copy.mch"}));
    EXPECT_EQ(test::readFileBytes(target + "/out/copy.mch"), std::string(5000, 'm'));
}

TEST(ZipWriter, FailsWhenTheArchiveCannotBeCreated)
{
    ZipWriter zip(test::makeTempDir("zip_writer_fail") + "/no/such/folder/out.zip");
    zip.open();
    EXPECT_FALSE(zip.isOpen());
    // The file to add is one of the test data, so the failure comes from the archive that is not
    // open.
    EXPECT_FALSE(zip.addFile(test::dataPath("geometry/data/stl/cube-ascii.stl"), "", ""));
    EXPECT_FALSE(zip.close());
}

TEST(UnzipEntries, MatchesTheSuffixAndPlacesEntriesUnderTheBaseName)
{
    const std::string dir = test::makeTempDir("unzip_suffix");
    ASSERT_TRUE(test::writeFileBytes(dir + "/m", "model"));
    ASSERT_TRUE(test::writeFileBytes(dir + "/t", "text"));
    const std::string archive = dir + "/My part.3mf";
    {
        // The archive is closed before it is read, because a ZIP file's central directory comes
        // last.
        ZipWriter zip(archive);
        zip.open();
        ASSERT_TRUE(zip.addFile(dir + "/m", "3dmodel.model", "3D"));
        // Contains .model but does not end in it, so it must stay in the archive.
        ASSERT_TRUE(zip.addFile(dir + "/t", "notes.model.txt", ""));
        ASSERT_TRUE(zip.close());
    }
    std::vector<std::string> extracted;
    ASSERT_TRUE(unzipEntries(archive, QString::fromStdString(dir), extracted, ".model"));
    EXPECT_EQ(extracted, std::vector<std::string>{dir + "/My part/3dmodel.model"});
    EXPECT_EQ(test::readFileBytes(extracted.front()), "model");

    extracted.clear();
    EXPECT_FALSE(unzipEntries(archive, QString::fromStdString(dir), extracted, ".MODEL")); // case counts
    EXPECT_FALSE(unzipEntries(archive, QString::fromStdString(dir + "/missing"), extracted, ""));
    EXPECT_FALSE(unzipEntries(dir + "/none.zip", QString::fromStdString(dir), extracted, ""));
}

// A stream counts as complete by its final block, not by the bytes it gave: the same "hello"
// without that block is a failure. An offset past the end must make the call return false.
TEST(UnzipEntries, SucceedsOnlyForCompleteStreamsAndOffsetsInsideTheFile)
{
    // A ZIP64 extra field: id 1, length 8, then one 64-bit value, low half first, here
    // 0x17FFFFFF0. It does not fit into 32 bits, so a reader must use both halves.
    std::string zip64Beyond;
    putU16(zip64Beyond, 0x0001);
    putU16(zip64Beyond, 8);
    putU32(zip64Beyond, 0x7FFFFFF0);
    putU32(zip64Beyond, 0x1); // local header offset far beyond the archive
    struct Case {
        const char* name;
        std::string archive;
        bool ok;
        std::string content;
    };
    // Most rows declare the default 65536 bytes, so an entry may hold less than it declares; the
    // last row has both equal. The cut at 40 bytes falls into the data, so no directory is left.
    const Case cases[] = {
        {"complete stream", handMadeZip("a.model", storedBlock("hello", true)), true, "hello"},
        {"two blocks", handMadeZip("a.model", storedBlock("hel", false) + storedBlock("lo", true)), true, "hello"},
        {"stored entry", handMadeZip("a.model", "plain", 0, 0), true, "plain"},
        {"stream without its final block", handMadeZip("a.model", storedBlock("hello", false)), false, "hello"},
        {"corrupt block header", handMadeZip("a.model", storedBlock("hello", true, true)), false, ""},
        {"local header offset past the end", handMadeZip("a.model", storedBlock("x", true), 0x00FFFFFF), false, ""},
        {"ZIP64 offset past the end", handMadeZip("a.model", storedBlock("x", true), 0xFFFFFFFF, 8, zip64Beyond), false,
         ""},
        {"no central directory", handMadeZip("a.model", storedBlock("x", true)).substr(0, 40), false, ""},
        {"stream exactly its declared size", handMadeZip("a.model", storedBlock("hello", true), 0, 8, "", 5), true,
         "hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = test::makeTempDir("unzip_streams");
        ASSERT_TRUE(test::writeFileBytes(dir + "/p.3mf", c.archive));
        std::vector<std::string> extracted;
        EXPECT_EQ(unzipEntries(dir + "/p.3mf", QString::fromStdString(dir), extracted, ".model"), c.ok);
        if (c.ok) {
            EXPECT_EQ(test::readFileBytes(dir + "/p/a.model"), c.content);
        }
    }
}

TEST(UnzipEntries, StopsInflatingPastTheDeclaredSize)
{
    // A deflate stream may expand a thousandfold: without the bound a small hostile package
    // could fill the temporary folder's disk.
    const std::string dir = test::makeTempDir("unzip_declared");
    // The block inflates to 5 bytes but 4 are declared, one less than the exact size accepted
    // above.
    ASSERT_TRUE(test::writeFileBytes(dir + "/p.3mf", handMadeZip("a.model", storedBlock("hello", true), 0, 8, "", 4)));
    std::vector<std::string> extracted;
    EXPECT_FALSE(unzipEntries(dir + "/p.3mf", QString::fromStdString(dir), extracted, ".model"));
    EXPECT_EQ(test::readFileBytes(dir + "/p/a.model"), "");
}

// An entry name that is not text is replaced by a name of the extractor's own, which every
// layer can name and remove; a text name stays as it is.
TEST(UnzipEntries, NamesThatAreNoTextAreReplaced)
{
    struct Case {
        const char* name;
        std::string entry;
        std::string file;
    };
    // C3 A8 is one letter in UTF-8; E8 is the same letter in Latin-1, but before an l it is not
    // valid UTF-8. A line break is valid UTF-8 and is replaced all the same. The replacement name
    // keeps the suffix.
    const Case cases[] = {
        {"UTF-8", "3D/mod\xc3\xa8le.model", "mod\xc3\xa8le.model"},
        {"Latin-1", "3D/mod\xe8le.model", "entry1.model"},
        {"no text at all", "\xff\xfe.model", "entry1.model"},
        {"control character", "a\nb.model", "entry1.model"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = test::makeTempDir("unzip_bytes");
        ASSERT_TRUE(test::writeFileBytes(dir + "/p.3mf", handMadeZip(c.entry, storedBlock("hello", true))));
        std::vector<std::string> extracted;
        ASSERT_TRUE(unzipEntries(dir + "/p.3mf", QString::fromStdString(dir), extracted, ".model"));
        EXPECT_EQ(extracted, std::vector<std::string>{dir + "/p/" + c.file});
        EXPECT_EQ(test::readFileBytes(dir + "/p/" + c.file), "hello");
        // What the temporary folders' own removal does: name the files as text.
        EXPECT_TRUE(QDir(QString::fromStdString(dir + "/p")).removeRecursively());
    }
}

// An entry that declares more than the caller allows is refused before a byte of it is written.
TEST(UnzipEntries, EntryDeclaringMoreThanTheLimitIsRefusedUnwritten)
{
    struct Case {
        const char* name;
        std::uint64_t limit;
        bool ok;
    };
    // The entry declares 5 bytes and the limit is inclusive, so 5 passes and 4 does not.
    const Case cases[] = {{"limit below", 4, false}, {"limit exactly", 5, true}, {"no limit", UINT64_MAX, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = test::makeTempDir("unzip_limit");
        ASSERT_TRUE(
            test::writeFileBytes(dir + "/p.3mf", handMadeZip("a.model", storedBlock("hello", true), 0, 8, "", 5)));
        std::vector<std::string> extracted;
        UnzipOutcome outcome;
        EXPECT_EQ(unzipEntries(dir + "/p.3mf", QString::fromStdString(dir), extracted, ".model", c.limit, &outcome),
                  c.ok);
        EXPECT_EQ(outcome.tooLarge, !c.ok);
        // The declared size is reported for a refusal only; otherwise it stays 0.
        EXPECT_EQ(outcome.declaredBytes, c.ok ? 0u : 5u);
        // An empty file would mean that writing had begun, so existence is checked and not
        // content.
        EXPECT_EQ(std::filesystem::exists(dir + "/p/a.model"), c.ok);
    }
}

TEST(UnzipEntries, EntryAndArchiveNamesNeverLeaveTheTargetFolder)
{
    const std::string dir = test::makeTempDir("unzip_names");
    const std::string target = dir + "/target";
    // The target has to exist, since extraction into a missing folder fails.
    std::filesystem::create_directory(target);
    // Nothing stands before the extension in .3mf, so the archive gives no plain base name for the
    // folder; the entry must still get a place below the target and not land in it directly.
    ASSERT_TRUE(test::writeFileBytes(dir + "/.3mf", handMadeZip("3D/a.model", storedBlock("x", true))));
    std::vector<std::string> extracted;
    ASSERT_TRUE(unzipEntries(dir + "/.3mf", QString::fromStdString(target), extracted, ".model"));
    ASSERT_EQ(extracted.size(), 1u);
    // The slash belongs to the prefix: without it a sibling such as target2 would match too.
    EXPECT_EQ(extracted.front().rfind(target + "/", 0), 0u);
    EXPECT_NE(extracted.front(), target + "/a.model");

    // The last part of x/.. is a step up, which from the folder up would lead to the target
    // itself, so the call has to fail.
    ASSERT_TRUE(test::writeFileBytes(dir + "/up.zip", handMadeZip("x/..", storedBlock("x", true))));
    EXPECT_FALSE(unzipEntries(dir + "/up.zip", QString::fromStdString(target), extracted, ""));
}

} // namespace
} // namespace kelvora
