/*
 * Checks STL reading and writing from detection to mesh: File_STL picks the kind of a file by its
 * content, while File_STLAscii and File_STLBinary are also driven directly. Input comes from byte
 * strings built here or from fixture files, and the facets land in a GeometryBuilder that the
 * tests compare with expected counts, corners and names. The large-file test builds its reference
 * mesh record by record and demands identical bytes for several thread counts. The writer tests
 * share a fixture with a two-facet collection and a temporary folder.
 */
#include "geometry/io/file_stl.h"

#include "foundation/math/matrix4x4.h"
#include "foundation/platform/thread_budget.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/geometry_builder.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/geometry_fakes.h"
#include "support/golden.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <locale>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// Float precision of coordinates around 10 to 100.
constexpr double kFloatTol = 1e-5;

std::string writeTemp(const std::string& name, const std::string& bytes)
{
    const std::string path = test::makeTempDir("stl") + "/" + name;
    EXPECT_TRUE(test::writeFileBytes(path, bytes));
    return path;
}

// Builds a binary STL of 84 + 50 * records bytes: an 80-byte header padded with spaces, a
// four-byte count, then the records. The count is written as given and need not match the records,
// which is how the tests make damaged files. The header text must fit in 80 bytes, since it is
// copied over the start of the padding without a check.
std::string binaryStl(std::uint32_t count, std::size_t records, const char* header = "binary")
{
    std::string bytes(80, ' ');
    std::memcpy(bytes.data(), header, std::strlen(header));
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    for (std::size_t i = 0; i < records; ++i) {
        // The normal comes first, then three corners. Record i is a unit right triangle moved by i
        // along x, so no two records are equal and none is degenerate.
        const float v[12] = {0, 0, 1, float(i), 0, 0, float(i) + 1, 0, 0, float(i), 1, 0};
        bytes.append(reinterpret_cast<const char*>(v), sizeof v);
        // Two attribute bytes complete the record: 12 floats are 48 bytes, plus 2 gives 50.
        bytes.append(2, '\0');
    }
    return bytes;
}

// Type 1 is ASCII, 2 is binary and 9 stands for neither. The cases play the size, the attribute
// bytes and the text against each other, because a binary header may start with "solid" and so the
// first word alone cannot decide.
TEST(FileStl, DetectsTheKindByContent)
{
    std::string attributeSet = binaryStl(3, 3);
    attributeSet[132] = 7; // first attribute word non-zero; size still fits the count
    // The count of 30 asks for 84 + 1500 = 1584 bytes while three records give only 234. With the
    // attribute byte at 133 also set, neither sign of a binary file is left.
    std::string sizeOff = binaryStl(30, 3, "no zero attribute");
    sizeOff[133] = 1;
    std::string controlByte = "solid x\nendsolid x\n";
    // Overwrites the "i" of the first "solid" with a control byte, so the text no longer passes as
    // ASCII.
    controlByte[3] = 3;
    struct Case {
        const char* name;
        std::string bytes;
        int type;
    };
    const Case cases[] = {
        {"binary whose header starts with solid", binaryStl(2, 2, "solid made by a binary writer"), 2},
        {"binary with an attribute but a fitting size", attributeSet, 2},
        {"binary with an attribute and a wrong size", sizeOff, 9},
        {"empty binary", binaryStl(0, 0), 2},
        {"empty binary plus one byte", binaryStl(0, 0) + "x", 9},
        {"short ASCII", "solid x\nendsolid x\n", 1},
        {"short ASCII with a control byte", controlByte, 9},
        {"all zero", std::string(300, '\0'), 9},
        {"empty file", "", 9},
        {"long ASCII", "solid long\n" + std::string(200, ' ') + "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(File_STL::detectType(writeTemp("detect.stl", c.bytes)), c.type);
    }
    // A missing file gives the same 9 as unknown content instead of throwing.
    EXPECT_EQ(File_STL::detectType(test::makeTempDir("stl_missing") + "/none.stl"), 9);
}

// Reads one cube from both encodings into two builders that live beyond the loop, so the facets
// can be compared pairwise afterwards. The comparison goes by index and corner number, which means
// both readers must keep the file's facet order and the same starting corner.
TEST(FileStl, AdmeshFixturesReadToTheSameFacetsAndBounds)
{
    // Bounds as admesh reported them (cube-admesh-report.txt).
    const Box3D expected = Box3D::fromValues(10.0, -5.0, 3.0, 13.415064, -1.584936, 5.5);
    GeometryBuilder ascii;
    GeometryBuilder binary;
    struct Case {
        const char* file;
        GeometryBuilder* builder;
        int type;
        const char* solidName;
    };
    const Case cases[] = {
        {"cube-ascii.stl", &ascii, 1, "Processed by ADMesh version 0.98.4"},
        {"cube-binary.stl", &binary, 2, ""}, // the binary header is not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        File_STL file(test::dataPath(std::string("geometry/data/stl/") + c.file));
        EXPECT_EQ(file.getFileType(), c.type);
        bool supported = true;
        EXPECT_TRUE(file.isFileOfType(&supported));
        EXPECT_TRUE(supported);
        test::RecordingProgress progress;
        EXPECT_EQ(file.read(&progress, c.builder, false), LoadResult::Loaded);
        EXPECT_EQ(c.builder->getFacetCount(), 12u);
        const Box3D bounds = c.builder->getBounds();
        EXPECT_TRUE(bounds.minCorner().equals(expected.minCorner(), kFloatTol));
        EXPECT_TRUE(bounds.maxCorner().equals(expected.maxCorner(), kFloatTol));
        EXPECT_EQ(c.builder->getName(), c.solidName);
        // One status entry in total, so the status is set once per read and not with each progress
        // report.
        EXPECT_EQ(progress.statuses, std::vector<int>{14});
        EXPECT_EQ(progress.percentages.back(), 100);
    }
    for (std::uint64_t f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        const Facet a = ascii.getFacet(f);
        const Facet b = binary.getFacet(f);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(a.vertex(k).equals(b.vertex(k), kFloatTol));
        EXPECT_TRUE(a.normal.equals(b.normal, kFloatTol));
    }
}

// A damaged binary file keeps the facets read before the damage and reports where and why it
// stopped. In the truncated cube the eighth record starts at 84 + 50 * 7 = 434, so position 454
// lies 20 bytes inside it. When only the count is wrong, the position stays 0 and the declared and
// found counts carry the explanation; a clean load leaves both at 0.
TEST(FileStl, DamagedFilesEndInResultCodesNotCrashes)
{
    struct Case {
        const char* file;
        LoadResult result;
        std::uint64_t facetsKept;
        std::int64_t errorPosition;
        std::uint64_t declared; // the header's count, reported beside the count found
        std::uint64_t found;
    };
    const Case cases[] = {
        {"cube-truncated.stl", LoadResult::Unreadable, 7, 454, 12, 7},
        {"huge-count.stl", LoadResult::Unreadable, 2, 200, 1000000000, 2}, // the header promises 10^9 facets
        // The header counts 5 of 12 records: admesh reads 12 (cube-count-low-admesh.txt).
        {"cube-count-low.stl", LoadResult::Unreadable, 12, 0, 5, 12},
        // The header counts none of its 12: admesh reads 12 (cube-count-zero-admesh.txt).
        {"cube-count-zero.stl", LoadResult::Unreadable, 12, 0, 0, 12},
        {"cube-binary.stl", LoadResult::Loaded, 12, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        File_STL file(test::dataPath(std::string("geometry/data/stl/") + c.file));
        // ASSERT ends the test here, as the binary expectations below mean nothing for a file
        // taken as another type.
        ASSERT_EQ(file.getFileType(), 2);
        GeometryBuilder builder;
        EXPECT_EQ(file.read(nullptr, &builder, false), c.result);
        EXPECT_EQ(builder.getFacetCount(), c.facetsKept);
        EXPECT_EQ(file.getErrorPosition(), c.errorPosition);
        EXPECT_EQ(file.getCountMismatch().declared, c.declared);
        EXPECT_EQ(file.getCountMismatch().found, c.found);
    }
    // A word that is no number leaves read as the exception the load job maps.
    File_STL bad(test::dataPath("geometry/data/stl/cube-bad-number.stl"));
    GeometryBuilder builder;
    EXPECT_THROW(bad.read(nullptr, &builder, false), std::invalid_argument);
    // The builder keeps the facets added before the exception, so a caller that catches it can
    // still use them.
    EXPECT_EQ(builder.getFacetCount(), 2u);
}

// The solid's name is the trimmed rest of its line, which is why a solid named "facet" does not
// start a facet. Between facets unknown words are skipped, but inside a facet a wrong word ends
// the read and becomes the error text. A file that ends without closing its solid is Unreadable,
// though its facets and name remain in the builder.
TEST(FileStlAscii, ReadsSolidsTheWayTheyAreWritten)
{
    const std::string facet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
                              " endloop\nendfacet\n";
    const std::string upper = "FACET NORMAL 0 0 1\n OUTER LOOP\n  VERTEX 0 0 0\n  VERTEX 1 0 0\n  VERTEX 0 1 0\n"
                              " ENDLOOP\nEndFacet\n";
    struct Case {
        const char* name;
        std::string text;
        LoadResult result;
        std::uint64_t facets;
        std::string solidName;
        std::string errorText;
        bool errorAtEnd;
    };
    const Case cases[] = {
        {"named solid", "solid  my part \r\n" + facet + "endsolid my part\r\n", LoadResult::Loaded, 1, "my part", "",
         false},
        {"no name, facet on the next line", "solid\n" + facet + facet + "endsolid\n", LoadResult::Loaded, 2, "", "",
         false},
        {"a solid named facet", "solid facet\n" + facet + "endsolid facet\n", LoadResult::Loaded, 1, "facet", "",
         false},
        {"keywords in upper and mixed case", "SOLID box\n" + upper + "ENDSOLID box\n", LoadResult::Loaded, 1, "box", "",
         false},
        {"closed by end solid", "solid a\n" + facet + "end solid\n", LoadResult::Loaded, 1, "a", "", false},
        {"two solids keep the last name", "solid a\n" + facet + "endsolid a\nsolid b\n" + facet + "endsolid b\n",
         LoadResult::Loaded, 2, "b", "", false},
        {"stray words are skipped", "solid a\ncolor 1 2 3\n" + facet + "endsolid\n", LoadResult::Loaded, 1, "a", "",
         false},
        {"empty solid", "solid empty\nendsolid empty\n", LoadResult::Loaded, 0, "empty", "", false},
        {"endsolid missing", "solid a\n" + facet, LoadResult::Unreadable, 1, "a", "", true},
        {"endsolid missing after a stray word", "solid a\n" + facet + "garbage\n", LoadResult::Unreadable, 1, "a",
         "garbage", true},
        {"misspelled endloop",
         "solid a\n" + facet
             + "facet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 "
               "vertex 0 1 0 endlop endfacet\nendsolid\n",
         LoadResult::Unreadable, 1, "a", "endlop", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeTemp("ascii.stl", c.text);
        File_STLAscii file(path);
        GeometryBuilder builder;
        EXPECT_EQ(file.read(nullptr, &builder, false), c.result);
        EXPECT_EQ(builder.getFacetCount(), c.facets);
        EXPECT_EQ(builder.getName(), c.solidName);
        EXPECT_EQ(file.getErrorText(), c.errorText);
        // Only the cases that run out of text have a position fixed by their length; for the
        // misspelled keyword just the word is checked.
        if (c.errorAtEnd) {
            EXPECT_EQ(file.getErrorPosition(), std::int64_t(c.text.size()));
        }
    }
}

// Reads the intact and the altered cube and compares them facet by facet. The corners must agree
// exactly (tolerance 0.0), and the normals must match those of the intact file, so a stored normal
// that cannot be used neither drops the facet nor reaches the mesh.
TEST(FileStlBinary, KeepsFacetsWhoseStoredNormalIsNotFinite)
{
    // admesh's cube with a NaN, an infinite and a 1e30 normal component in three records.
    GeometryBuilder good;
    GeometryBuilder bad;
    EXPECT_EQ(File_STLBinary(test::dataPath("geometry/data/stl/cube-binary.stl")).read(nullptr, &good, false),
              LoadResult::Loaded);
    EXPECT_EQ(File_STLBinary(test::dataPath("geometry/data/stl/cube-bad-normals.stl")).read(nullptr, &bad, false),
              LoadResult::Loaded);
    ASSERT_EQ(bad.getFacetCount(), 12u);
    for (std::uint64_t f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        const Facet a = good.getFacet(f);
        const Facet b = bad.getFacet(f);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(a.vertex(k).equals(b.vertex(k), 0.0));
        EXPECT_TRUE(a.normal.equals(b.normal, kFloatTol));
    }
}

TEST(FileStlBinary, DropsInvalidOrOutOfRangeFacetsSilently)
{
    std::string bytes = binaryStl(3, 3);
    const float huge = 1e26f;
    // Skips the 84 bytes before the records, one whole record of 50 and the 12 bytes of the second
    // record's normal, so the write lands at byte 146.
    std::memcpy(bytes.data() + 84 + 50 + 12, &huge, 4); // corner 0 x of the second facet
    File_STLBinary file(writeTemp("range.stl", bytes));
    GeometryBuilder builder;
    // The dropped facet leaves the result at Loaded; only the facet count of 2 instead of 3 shows
    // it.
    EXPECT_EQ(file.read(nullptr, &builder, false), LoadResult::Loaded);
    EXPECT_EQ(builder.getFacetCount(), 2u);

    File_STLBinary empty(writeTemp("empty.stl", binaryStl(0, 0)));
    // The builder comes from the read above, which left two facets in it. Empty therefore
    // describes this file and not what the builder held before.
    EXPECT_EQ(empty.read(nullptr, &builder, false), LoadResult::Empty);
}

TEST(FileStlBinary, ReportsProgressEveryTenFacetsAndStopsWhenCancelled)
{
    File_STLBinary file(writeTemp("many.stl", binaryStl(41, 41)));
    test::RecordingProgress progress;
    GeometryBuilder builder;
    EXPECT_EQ(file.read(&progress, &builder, false), LoadResult::Loaded);
    // Reports come after records 9, 19, 29 and 39, counted from 0, as index * 100 / 40 in whole
    // numbers: 900 / 40 gives 22 and 1900 / 40 gives 47. The closing 100 is separate.
    EXPECT_EQ(progress.percentages, (std::vector<int>{22, 47, 72, 97, 100}));

    test::RecordingProgress cancelling;
    cancelling.cancelAfter = 2;
    GeometryBuilder partial;
    // The same file object is read a second time, so a read has to start again at the first
    // record. The second report follows record 19, which leaves 20 facets.
    EXPECT_EQ(file.read(&cancelling, &partial, false), LoadResult::Cancelled);
    EXPECT_EQ(partial.getFacetCount(), 20u);
}

// Records of triangles spread in space, every seventh one damaged in turn: a corner not a
// number, a corner out of range, no area (refused by the mesh), the normal against the corners
// (wound by it) and a normal not finite (kept as read).
std::string mixedRecords(std::size_t records)
{
    std::string bytes;
    for (std::size_t i = 0; i < records; ++i) {
        // The steps are multiples of a quarter, which floats of this size hold exactly, so the
        // reference mesh and the read mesh start from identical numbers.
        const float x = float(i % 317) * 0.75f, y = float(i / 317) * 0.5f, z = float(i % 23) * 0.25f;
        float v[12] = {0, 0, 1, x, y, z, x + 1, y, z + 0.5f, x, y + 1, z};
        if (i % 7 == 3) {
            // Records 3, 10, 17, 24 and 31 take cases 0 to 4, and record 38 starts over with case
            // 0.
            switch (i / 7 % 5) {
            // The index runs from 4 to 11, so the NaN wanders over the corner values and stays
            // clear of the normal in 0 to 2.
            case 0: v[4 + i % 8] = std::numeric_limits<float>::quiet_NaN(); break;
            case 1: v[5] = 2e25f; break;
            case 2: std::memcpy(v + 6, v + 3, 3 * sizeof(float)); break;
            // The corners' edges (1, 0, 0.5) and (0, 1, 0) have the cross product (-0.5, 0, 1), so
            // a normal of (0, 0, -1) points against the winding.
            case 3: v[2] = -1; break;
            default: v[0] = std::numeric_limits<float>::infinity(); break;
            }
        }
        bytes.append(reinterpret_cast<const char*>(v), sizeof v);
        bytes.append(2, '\0');
    }
    return bytes;
}

// The same records added one by one, as the format's rules take them.
void addMixedRecords(const std::string& records, std::size_t count, GeometryBuilder& builder)
{
    for (std::size_t i = 0; i < count; ++i) {
        float v[12];
        // Records are 50 bytes apart, so their floats are not aligned for direct access; copying
        // them out avoids that.
        std::memcpy(v, records.data() + 50 * i, sizeof v);
        bool inRange = true;
        // Only the nine corner values are tested, so a record with an infinite normal still goes
        // to the builder. A NaN fails the comparison like a value that is too large, which drops
        // both kinds with one test.
        for (int k = 3; k < 12; ++k)
            inRange = inRange && std::abs(v[k]) < 1e25f;
        if (inRange)
            builder.addFacet({v[3], v[4], v[5]}, {v[6], v[7], v[8]}, {v[9], v[10], v[11]}, {v[0], v[1], v[2]});
    }
}

// Compares two meshes chunk by chunk, including where the chunk borders fall. The ASSERTs return
// from this helper alone, so a caller carries on after a mismatch. They come before the memory
// comparisons because those use one mesh's counts to read from both.
void expectSameMesh(const GeometryBuilder& read, const GeometryBuilder& expected)
{
    ASSERT_EQ(read.getFacetCount(), expected.getFacetCount());
    ASSERT_EQ(read.chunks().size(), expected.chunks().size());
    for (std::size_t c = 0; c < read.chunks().size(); ++c) {
        const MeshChunk& a = *read.chunks()[c];
        const MeshChunk& b = *expected.chunks()[c];
        ASSERT_EQ(a.vertexCount, b.vertexCount);
        ASSERT_EQ(a.indexCount, b.indexCount);
        // Compares 24 bytes per vertex and 4 per index without a tolerance, so a different vertex
        // order or a last-bit difference fails too.
        EXPECT_EQ(std::memcmp(a.vertices.get(), b.vertices.get(), std::size_t(a.vertexCount) * 24), 0) << "chunk " << c;
        EXPECT_EQ(std::memcmp(a.indices.get(), b.indices.get(), std::size_t(a.indexCount) * 4), 0) << "chunk " << c;
    }
}

// A file of a few hundred thousand records is read on several threads at once: whatever the
// threads, the mesh holds the facets a read from first to last record keeps, in their order,
// across the mesh's chunks, with the same ends for damaged files.
TEST(FileStlBinary, LargeFilesReadAsOnePassFromFirstToLastRecord)
{
    constexpr std::size_t kRecords = 130'000; // three chunks of the mesh, several runs of records
    const std::string records = mixedRecords(kRecords);
    const std::string whole = binaryStl(kRecords, 0) + records;
    struct Case {
        const char* name;
        std::string bytes;
        LoadResult result;
        std::size_t recordsTaken;
        std::uint64_t declared, found;
    };
    // Leaves 90,001 whole records, numbered 0 to 90,000, and 17 bytes of the next one.
    const std::size_t cut = 84 + 50 * 90'001 + 17; // inside record 90001
    const std::vector<Case> cases = {
        {"whole", whole, LoadResult::Loaded, kRecords, 0, 0},
        {"cut inside a record", whole.substr(0, cut), LoadResult::Unreadable, 90'001, kRecords, 90'001},
        {"count too high", binaryStl(kRecords + 9, 0) + records, LoadResult::Unreadable, kRecords, kRecords + 9,
         kRecords},
        {"count too low", binaryStl(40'000, 0) + records, LoadResult::Unreadable, kRecords, 40'000, kRecords},
    };
    // The reference mesh is built once per case on a single path and reused for all three thread
    // counts, so a result that depends on the threads cannot match every time.
    for (const Case& c : cases) {
        GeometryBuilder expected;
        addMixedRecords(records, c.recordsTaken, expected);
        const std::string path = writeTemp("mixed.stl", c.bytes);
        for (const int threads : {1, 3, 8}) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            const platform::ThreadBudgetScope budget(threads);
            File_STLBinary file(path);
            test::RecordingProgress progress;
            GeometryBuilder builder;
            EXPECT_EQ(file.read(&progress, &builder, false), c.result);
            EXPECT_EQ(file.getCountMismatch().declared, c.declared);
            EXPECT_EQ(file.getCountMismatch().found, c.found);
            expectSameMesh(builder, expected);
            // every tenth record of those taken, then 100
            ASSERT_EQ(progress.percentages.size(), c.recordsTaken / 10 + 1);
            // Whole-number division drops the 17 stray bytes of the cut file. Percentages follow
            // the records present and not the header's count, so a wrong count does not distort
            // them.
            const std::size_t present = (c.bytes.size() - 84) / 50;
            // Report k follows record 10 * k + 9. For the whole file that makes 13,000 reports,
            // the last after record 129,999 with 129,999 * 100 / 129,999 = 100, and one closing
            // 100 after them.
            for (std::size_t k = 0; k + 1 < progress.percentages.size(); ++k)
                ASSERT_EQ(progress.percentages[k], int((10 * k + 9) * 100 / (present - 1))) << k;
            EXPECT_EQ(progress.percentages.back(), 100);
        }
    }

    // Cancelled at the 9000th report: records up to 89,999 are taken, the rest not.
    GeometryBuilder expected;
    // One report per ten records puts the 9000th after 90,000 records. The mesh must end exactly
    // there with eight threads as well, so records parsed further ahead must not show up in it.
    addMixedRecords(records, 90'000, expected);
    const std::string path = writeTemp("mixed.stl", whole);
    for (const int threads : {1, 8}) {
        SCOPED_TRACE(threads);
        const platform::ThreadBudgetScope budget(threads);
        File_STLBinary file(path);
        test::RecordingProgress cancelling;
        cancelling.cancelAfter = 9000;
        GeometryBuilder builder;
        EXPECT_EQ(file.read(&cancelling, &builder, false), LoadResult::Cancelled);
        expectSameMesh(builder, expected);
        // One entry more than the 9000 reports made up to the cancel.
        EXPECT_EQ(cancelling.percentages.size(), 9001u);
    }
}

// Gives each test a fresh collection with one geometry of two facets and a folder to write into.
// The first facet has no normal of its own, and its coordinates mix large, tiny and negative
// values to exercise the number format.
class StlWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        GeometryBuilder b;
        b.setName("two facets");
        b.addFacet({1.5, -2.25, 0}, {12345.678, 0, 1e-7}, {0, 100, -0.5}, {});
        // The corners as given wind towards (0, 0, -1), against the normal (0, 0, 1), so two of
        // them change places.
        b.addFacet({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}); // stored reversed
        // After release() the unique_ptr no longer deletes the geometry; the collection works with
        // the raw pointer from here on.
        m_collection.addGeometry(b.createGeometry().release());
        m_dir = test::makeTempDir("stl_writer");
    }

    GeometryCollection m_collection{true};
    std::string m_dir;
};

// Writes both formats while the C++ and the C locale ask for a decimal comma, then compares the
// files with stored bytes. A writer that followed either locale would put "1,5" where the format
// needs "1.5".
TEST_F(StlWriter, WritesTheGoldenBytesUnderACommaLocale)
{
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The new locale takes over the facet object and deletes it with its last copy, so no delete
    // is needed here.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // Copied into a string because the returned pointer refers to storage that the next setlocale
    // call may overwrite.
    const std::string savedC = std::setlocale(LC_NUMERIC, nullptr);
    // Returns null and changes nothing where this locale is not installed; the C++ locale set
    // above still tests the comma then.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    File_STLAscii ascii(m_dir + "/ascii.stl");
    // The return value tells whether the export was cancelled, so false means the file was written
    // to the end.
    EXPECT_FALSE(ascii.write(nullptr, &m_collection, false));
    File_STLBinary binary(m_dir + "/binary.stl");
    EXPECT_FALSE(binary.write(nullptr, &m_collection, false));

    // Both locales are put back before the comparison, so the golden check and later tests run
    // under the usual settings.
    std::setlocale(LC_NUMERIC, savedC.c_str());
    std::locale::global(saved);
    test::expectMatchesGolden(test::readFileBytes(m_dir + "/ascii.stl"), "geometry/golden/two-facets-ascii.stl");
    test::expectMatchesGolden(test::readFileBytes(m_dir + "/binary.stl"), "geometry/golden/two-facets-binary.stl");
}

// Writes in inches through an export matrix and reads back in inches, so the factor 25.4 has to
// cancel out. The lifted facet lies at z = 10: converting only on writing would bring back about
// 0.394, and converting only on reading 254.
TEST_F(StlWriter, InchRoundTripAndExportMatrix)
{
    Matrix4x4 lift;
    lift.translate(0, 0, 10);
    m_collection.setExportMatrixCount(1);
    m_collection.setExportMatrix(0, &lift);
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const std::string path = m_dir + "/inch.stl";
        std::unique_ptr<File_Geometry> writer = createGeometryFileWriter(type, path);
        ASSERT_TRUE(writer);
        EXPECT_FALSE(writer->write(nullptr, &m_collection, true));
        // The writer object still exists at this point, so write must have completed the file on
        // disk before it returned.
        File_STL reader(path);
        EXPECT_EQ(reader.getFileType(), type);
        GeometryBuilder back;
        EXPECT_EQ(reader.read(nullptr, &back, true), LoadResult::Loaded);
        ASSERT_EQ(back.getFacetCount(), 2u);
        Facet expected;
        m_collection.getFacetTransformed(1, expected);
        const Facet actual = back.getFacet(1);
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(actual.vertex(k).equals(expected.vertex(k), 1e-4)) << k;
        EXPECT_TRUE(actual.normal.equals(expected.normal, 1e-6));
    }
}

// Cancels at the first report in both formats. The export must say so by returning true and must
// remove its file, so that no half-written model stays behind.
TEST_F(StlWriter, CancelDeletesThePartialFile)
{
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const std::string path = m_dir + "/cancelled.stl";
        std::unique_ptr<File_Geometry> writer = createGeometryFileWriter(type, path);
        test::RecordingProgress progress;
        progress.cancelAfter = 1;
        EXPECT_TRUE(writer->write(&progress, &m_collection, false));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

// A folder that does not exist surfaces as an exception, since the bool result is already used for
// cancelling.
TEST_F(StlWriter, UnwritablePathThrows)
{
    File_STLAscii writer(m_dir + "/no/such/folder/x.stl");
    EXPECT_THROW(writer.write(nullptr, &m_collection, false), std::ios_base::failure);
}

} // namespace
} // namespace kelvora
