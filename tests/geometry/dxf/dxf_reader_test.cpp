/*
 * Reads small DXF texts through a reader that knows only POINT entities and compares the points
 * that come out with hand-worked positions. The base class DXFFileReader drives the read: it scans
 * sections, asks the derived class for blocks and entities, and expands the inserts after the scan
 * by calling insertBlock with a finished matrix. String builders assemble the texts, and readText
 * writes one to a temporary file, reads it and returns code, points and warnings together. Most
 * tests concern inserts: placement, arrays, nesting, cycles and the limit on expanded points. The
 * last two cover the writer, DxfOutputFile.
 */
#include "geometry/dxf/dxf_reader.h"
#include "geometry/dxf/dxf_writer.h"

#include "foundation/core/file.h"
#include "foundation/core/progress.h"
#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"
#include "support/test_env.h"

#include "support/fake_progress.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

// A block of tagged points: the smallest content that shows where the expansion puts things.
struct TaggedPoint {
    Point3D p;
    std::string layer;
};

class PointBlock : public DXFBlock {
public:
    int itemCount() const override { return static_cast<int>(points.size()); }
    std::vector<TaggedPoint> points;
};

// Reads POINT entities (8 layer, 10/20/30); group codes end the read at the end of the file.
class PointReader : public DXFFileReader {
public:
    // Taking the address of main is fine here because members are constructed before the body of
    // the constructor runs.
    explicit PointReader(const File& file) : DXFFileReader(file) { setMainBlock(&main); }

    PointBlock main;
    // Owned through pointers so that a block keeps its address while the vector grows; createBlock
    // hands out that address and the reader goes on using it.
    std::vector<std::unique_ptr<PointBlock>> blocks;

protected:
    DXFBlock* createBlock() override
    {
        blocks.push_back(std::make_unique<PointBlock>());
        return blocks.back().get();
    }
    // Compares names exactly, so "b" does not satisfy an insert of "B". Null means unknown, and
    // the insert is then dropped without a warning.
    DXFBlock* findBlock(const std::string& name) override
    {
        for (auto& b : blocks)
            if (b->name == name)
                return b.get();
        return nullptr;
    }
    // At the end of the file the code is left unchanged and false is returned, which ends the loop
    // in readEntity.
    bool readGroupCode(int& code) override
    {
        if (eof())
            return false;
        code = readCode();
        return true;
    }
    // Returns 1 when the entity was read or is of no interest, and 0 when a POINT has no group at
    // all, which ends the read as Unreadable.
    int readEntity(const std::string& line, IProgress&, std::uint64_t, int) override
    {
        if (line != "POINT")
            return 1;
        TaggedPoint t;
        int code = 0;
        int groups = 0;
        // The loop stops after taking a group code 0 but before its value, the name of the next
        // entity, which is left for the caller to read.
        while (readGroupCode(code) && code != 0) {
            ++groups;
            switch (code) {
            case 8: t.layer = readLine(); break;
            // Coordinates are scaled as they are read, so all stored points are in millimetres and
            // the later transforms need no unit.
            case 10: t.p.x = readDouble() * unit(); break;
            case 20: t.p.y = readDouble() * unit(); break;
            case 30: t.p.z = readDouble() * unit(); break;
            // The value line has to be consumed even if it is of no use; otherwise it would be
            // taken for the next group code.
            default: readLine(); break;
            }
        }
        if (groups == 0)
            return 0;
        // The current block is either main or one made by createBlock, both PointBlocks, which is
        // what makes the cast valid.
        static_cast<PointBlock*>(currentBlock())->points.push_back(t);
        return 1;
    }
    double unit() const { return inch() ? 25.4 : 1.0; }
    // Adds one copy of the source to the target, limited to the first count items. A count below
    // the block's size is how a copy gets cut when the point budget runs out.
    void insertBlock(const InsertRecord& insert, const DXFBlock& source, const Matrix4x4& matrix, DXFBlock& target,
                     int count) override
    {
        const std::vector<TaggedPoint>& from = static_cast<const PointBlock&>(source).points;
        for (int i = 0; i < count && i < int(from.size()); ++i) {
            // Works on a copy, since the source is needed untransformed for its next insert.
            TaggedPoint t = from[std::size_t(i)];
            t.p.transform(matrix);
            // An empty layer means that the points keep their own. The test for layer "0" relies
            // on this: such an insert must arrive here with an empty layer.
            if (!insert.layer.empty())
                t.layer = insert.layer;
            static_cast<PointBlock&>(target).points.push_back(t);
        }
    }
};

struct ReadResult {
    LoadResult code = LoadResult::ExceptionWhileLoading;
    std::vector<TaggedPoint> points;
    std::vector<std::string> warnings;
};

ReadResult readText(const std::string& text, bool inch = false, std::int64_t budget = DXFFileReader::kMaxExpandedPoints)
{
    const std::string dir = test::makeTempDir("dxf_reader");
    const std::string path = dir + "/in.dxf";
    EXPECT_TRUE(test::writeFileBytes(path, text));
    // Braces are needed: with round brackets the line would declare a function taking a path
    // instead of creating a File.
    File file{std::filesystem::path(path)};
    PointReader reader(file);
    reader.setExpansionBudget(budget);
    test::FakeProgress progress;
    ReadResult r;
    r.code = reader.readFile(progress, inch, 100);
    r.points = reader.main.points;
    r.warnings = reader.warnings();
    return r;
}

// Each group is a code line followed by a value line. No end mark is written; the "0" line that
// starts whatever comes next ends the point.
std::string point(double x, double y, const char* layer = "0")
{
    return "0\nPOINT\n8\n" + std::string(layer) + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y)
           + "\n30\n0\n";
}

std::string block(const std::string& name, double bx, double by, const std::string& content)
{
    return "0\nBLOCK\n2\n" + name + "\n10\n" + std::to_string(bx) + "\n20\n" + std::to_string(by) + "\n30\n0\n"
           + content + "0\nENDBLK\n";
}

// The extra text must consist of whole code and value pairs, each line ended. The tests use 70 and
// 71 for the number of columns and rows, 44 and 45 for their spacing, 41 and 42 for the scale, 50
// for the rotation in degrees and 8 for the layer.
std::string insert(const std::string& name, double x, double y, const std::string& extra = "")
{
    return "0\nINSERT\n2\n" + name + "\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n" + extra;
}

// Puts the blocks ahead of the entities that insert them.
std::string file(const std::string& blocks, const std::string& entities)
{
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities
           + "0\nENDSEC\n0\nEOF\n";
}

struct P {
    double x, y;
};

void expectPoints(const std::vector<TaggedPoint>& got, const std::vector<P>& want)
{
    // Stops before the loop could index past the end of the points read. It leaves only this
    // function; the calling test carries on with its next check.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].p.x, want[i].x, kExactLengthTol);
        EXPECT_NEAR(got[i].p.y, want[i].y, kExactLengthTol);
    }
}

TEST(DXFFileReader, InsertPlacementAndArrays)
{
    struct Case {
        const char* name;
        std::string text;
        bool inch;
        std::vector<P> points;
    };
    // Order matters in the combined case: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees (0,
    // 2), moved to (5, 7); turning first would give (5, 8). The rotated array turns the point to
    // (0, 1) but still steps 10 along x. In the inch case point and base cancel out, so the copies
    // lie at 1 and 2 inches. In the 3 x 2 array the rows run fastest, and the comparison depends
    // on that order.
    const Case cases[] = {
        {"base point is subtracted", file(block("B", 5, 5, point(5, 5)), insert("B", 100, 0)), false, {{100, 0}}},
        {"3x2 array along the file axes",
         file(block("B", 0, 0, point(0, 0)), insert("B", 0, 0, "70\n3\n71\n2\n44\n10\n45\n20\n")),
         false,
         {{0, 0}, {0, 20}, {10, 0}, {10, 20}, {20, 0}, {20, 20}}},
        {"rotated array keeps the file axes",
         file(block("B", 0, 0, point(1, 0)), insert("B", 0, 0, "50\n90\n70\n2\n44\n10\n")),
         false,
         {{0, 1}, {10, 1}}},
        {"scale then rotate then translate",
         file(block("B", 0, 0, point(1, 0)), insert("B", 5, 5, "41\n2\n42\n3\n50\n90\n")),
         false,
         {{5, 7}}},
        {"block inside a block used twice",
         file(block("Inner", 0, 0, point(1, 1)) + block("Outer", 0, 0, insert("Inner", 10, 0)),
              insert("Outer", 0, 0) + insert("Outer", 0, 100)),
         false,
         {{11, 1}, {11, 101}}},
        {"inch file scales insert position, base and spacing",
         file(block("B", 1, 0, point(1, 0)), insert("B", 1, 0, "70\n2\n44\n1\n")),
         true,
         {{25.4, 0}, {50.8, 0}}},
        {"count of 0 copies nothing",
         file(block("B", 0, 0, point(1, 0)), point(7, 7) + insert("B", 0, 0, "70\n0\n")),
         false,
         {{7, 7}}},
        {"unknown block is dropped", file("", point(7, 7) + insert("Missing", 0, 0)), false, {{7, 7}}},
        {"block names keep their case",
         file(block("b", 0, 0, point(1, 0)), point(7, 7) + insert("B", 0, 0)),
         false,
         {{7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readText(c.text, c.inch);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        expectPoints(r.points, c.points);
        // Inserts with a count of 0 or an unknown block name are skipped silently; a warning would
        // mean that content was cut.
        EXPECT_TRUE(r.warnings.empty());
    }
}

TEST(DXFFileReader, LowerCaseKeywordsReadLikeUpperCase)
{
    // Section, entity and end keywords are all in lower case here, while the block name keeps the
    // same spelling in both places, since names are not folded.
    const std::string text = "0\nsection\n2\nblocks\n0\nblock\n2\nB\n10\n0\n20\n0\n0\npoint\n10\n1\n20\n2\n0\nendblk\n"
                             "0\nendsec\n0\nsection\n2\nentities\n0\ninsert\n2\nB\n10\n0\n20\n0\n0\nendsec\n0\neof\n";
    const ReadResult r = readText(text);
    EXPECT_EQ(r.code, LoadResult::Loaded);
    expectPoints(r.points, {{1, 2}});
}

TEST(DXFFileReader, OnlyAValueAfterGroupCodeZeroStartsAnEntity)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<P> points;
    };
    // Words such as POINT, ENTITIES or EOF appear as values of groups 1, 2 and 8, where they are
    // mere text. The blocks with keyword names must still be found: their points at 2 and 3 land
    // at 2 + 10 = 12 and 3 + 20 = 23.
    const Case cases[] = {
        {"text string and layer named like an entity",
         file("", "0\nTEXT\n8\nPOINT\n10\n5\n20\n5\n1\nPOINT\n10\n6\n20\n6\n" + point(1, 1)),
         {{1, 1}}},
        {"block named like a section and a block end",
         file(block("ENTITIES", 0, 0, point(2, 0)) + block("ENDBLK", 0, 0, point(3, 0)),
              point(1, 1) + insert("ENTITIES", 10, 0) + insert("ENDBLK", 20, 0)),
         {{1, 1}, {12, 0}, {23, 0}}},
        {"entities the format leaves unread",
         file("", "0\nHATCH\n2\nINSERT\n0\nDIMENSION\n1\nEOF\n" + point(1, 1)),
         {{1, 1}}},
        {"blank lines after the end", file("", point(1, 1)) + "\n\n", {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readText(c.text);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        expectPoints(r.points, c.points);
    }
}

TEST(DXFFileReader, InsertLayerReplacesAllButLayerZero)
{
    const ReadResult r = readText(
        file(block("B", 0, 0, point(0, 0, "Own")), insert("B", 0, 0, "8\nOuter\n") + insert("B", 0, 0, "8\n0\n")));
    // Both points are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(r.points.size(), 2u);
    EXPECT_EQ(r.points[0].layer, "Outer");
    EXPECT_EQ(r.points[1].layer, "Own");
}

TEST(DXFFileReader, ResultCodes)
{
    struct Case {
        const char* name;
        std::string text;
        LoadResult code;
        size_t points;
    };
    // An unreadable entity stops the scan but keeps what was read before it: of the points (3, 3)
    // and (4, 4) around the nameless insert, only the first is there. Unsupported entities are no
    // error; if nothing else is found the result is Empty.
    const Case cases[] = {
        {"header only", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nEOF\n", LoadResult::Empty, 0},
        {"only unsupported entities", file("", "0\nTEXT\n1\nhello\n"), LoadResult::Empty, 0},
        {"insert without a block name",
         file(block("B", 0, 0, point(1, 0)), point(3, 3) + "0\nINSERT\n10\n1\n" + point(4, 4)), LoadResult::Unreadable,
         1},
        {"entity without a group", file("", point(3, 3) + "0\nPOINT\n0\nENDSEC\n"), LoadResult::Unreadable, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readText(c.text);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.points.size(), c.points);
    }
}

TEST(DXFFileReader, NonNumericAndTruncatedValuesThrow)
{
    // Bad numbers leave readFile as exceptions and not as a result code, so whoever calls it has
    // to be ready for both. The type tells text that is no number from a number too large for a
    // double.
    EXPECT_THROW(readText(file("", "0\nPOINT\n10\nabc\n")), std::invalid_argument);
    EXPECT_THROW(readText(file("", "0\nPOINT\n10\n1e999\n")), std::out_of_range);
    // The file ends after a value line: the next group code line is missing.
    EXPECT_THROW(readText("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n"), std::invalid_argument);
}

TEST(DXFFileReader, SelfInsertingBlocksAreDroppedWithAWarning)
{
    // A inserts itself directly, B and C insert each other. Only the insert that would close a
    // circle is dropped, so A yields nothing at x = 6, while C is still expanded inside B.
    const std::string blocks = block("A", 0, 0, point(1, 0) + insert("A", 5, 0))
                               + block("B", 0, 0, point(2, 0) + insert("C", 0, 0))
                               + block("C", 0, 0, point(3, 0) + insert("B", 0, 0));
    const ReadResult r = readText(file(blocks, insert("A", 0, 0) + insert("B", 0, 0)));
    EXPECT_EQ(r.code, LoadResult::Loaded);
    // A's own point once; B's point and C's point once each.
    expectPoints(r.points, {{1, 0}, {2, 0}, {3, 0}});
    // One warning for A and one for the circle of B and C.
    EXPECT_EQ(r.warnings.size(), 2u);
}

TEST(DXFFileReader, HugeNestedArraysAreCutShort)
{
    // Each level copies the one below 2000 x 1000 times: 4 * 10^12 points if nothing stopped it.
    const std::string array = "70\n2000\n71\n1000\n";
    const std::string blocks = block("A", 0, 0, point(0, 0)) + block("B", 0, 0, insert("A", 0, 0, array))
                               + block("C", 0, 0, insert("B", 0, 0, array));
    const ReadResult r = readText(file(blocks, point(1, 1) + insert("C", 0, 0)), false, 100'000);
    EXPECT_EQ(r.code, LoadResult::Loaded);
    // Only what is made is counted: the one copy of C is cut where its copies of A reach the
    // budget, and the point outside the inserts stays.
    EXPECT_EQ(r.points.size(), 100'001u);
    // The warning names the block inserted among the entities, not the nested ones in which the
    // budget ran out, and counts only complete copies.
    EXPECT_EQ(r.warnings, (std::vector<std::string>{"Block \"C\" inserted 1 times would add too many points; 0 "
                                                    "copies and part of one more were loaded."}));

    // The budget counts points, not copies: a block of three points fits a third as often.
    const ReadResult flat = readText(
        file(block("T", 0, 0, point(0, 0) + point(1, 0) + point(2, 0)), insert("T", 0, 0, "70\n1000\n")), false, 300);
    // 300 points are exactly 100 copies of three, so the message mentions no partial copy.
    EXPECT_EQ(flat.points.size(), 300u);
    EXPECT_EQ(flat.warnings,
              (std::vector<std::string>{
                  "Block \"T\" inserted 1000 times would add too many points; 100 copies were loaded."}));
}

// A block's copies inside another block are counted once, where they are made: ten rows of ten
// points inserted once fill a budget of 100 exactly, and a smaller one cuts the copy at the
// budget instead of dropping it.
TEST(DXFFileReader, NestedBlocksCountWhatTheyMake)
{
    std::string row;
    // Ten dots at x = 0 to 9 make a row, and ten rows at y = 0 to 9 make the panel: 100 points,
    // reached through three levels of inserts.
    for (int i = 0; i < 10; ++i)
        row += insert("DOT", i, 0);
    std::string panel;
    for (int j = 0; j < 10; ++j)
        panel += insert("ROW", 0, j);
    const std::string blocks = block("DOT", 0, 0, point(0, 0)) + block("ROW", 0, 0, row) + block("PANEL", 0, 0, panel);
    struct Case {
        const char* name;
        std::string entities;
        std::int64_t budget;
        std::size_t points;
        std::vector<std::string> warnings;
    };
    // A budget equal to the number of points is enough and gives no warning. In the array, 250
    // points are two full panels of 100 and half of the third.
    const Case cases[] = {
        {"inserted once, fits exactly", insert("PANEL", 0, 0), 100, 100, {}},
        {"inserted once, cut at the budget",
         insert("PANEL", 0, 0),
         95,
         95,
         {"Block \"PANEL\" inserted 1 times would add too many points; 0 copies and part of one more were loaded."}},
        {"an array of three, cut in the third",
         insert("PANEL", 0, 0, "70\n3\n44\n20\n"),
         250,
         250,
         {"Block \"PANEL\" inserted 3 times would add too many points; 2 copies and part of one more were loaded."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = readText(file(blocks, c.entities), false, c.budget);
        EXPECT_EQ(r.code, LoadResult::Loaded);
        EXPECT_EQ(r.points.size(), c.points);
        EXPECT_EQ(r.warnings, c.warnings);
        // Every point made is a point of its own place: rows of ten, copies 20 apart.
        for (std::size_t k = 0; k < r.points.size(); ++k) {
            // The index alone gives the expected place: for k = 237, x is 7 + 20 * 2 = 47 and y is
            // 23 % 10 = 3. The divisions are meant to be whole numbers. This holds only while
            // points are made dot by dot, row by row and copy by copy.
            const Point3D& p = r.points[k].p;
            EXPECT_NEAR(p.x, double(k % 10) + 20.0 * double(k / 100), 1e-9) << k;
            EXPECT_NEAR(p.y, double(k / 10 % 10), 1e-9) << k;
        }
    }
}

TEST(DXFFileReader, SkipsInsertArraysWithoutRowsWhateverTheirColumnCount)
{
    // Each insert would otherwise count through 2^31 columns of zero rows.
    std::string inserts;
    // Covers a row count of 0 as well as a negative one; both mean that nothing is to be copied.
    for (int i = 0; i < 64; ++i)
        inserts += insert("B", 0, 0, "70\n2147483647\n71\n0\n") + insert("B", 0, 0, "70\n2147483647\n71\n-5\n");
    const ReadResult r = readText(file(block("B", 0, 0, point(1, 0)), point(7, 7) + inserts));
    EXPECT_EQ(r.code, LoadResult::Loaded);
    expectPoints(r.points, {{7, 7}});
    EXPECT_TRUE(r.warnings.empty());
}

TEST(DXFFileReader, CancelStillExpandsInserts)
{
    std::string tenPoints;
    for (int i = 0; i < 10; ++i)
        tenPoints += point(9, 9);
    const std::string dir = test::makeTempDir("dxf_cancel");
    const std::string path = dir + "/in.dxf";
    // The insert stands ahead of the ten points, so the scan has already met it when the cancel
    // comes.
    ASSERT_TRUE(test::writeFileBytes(path, file(block("B", 0, 0, point(1, 0)), insert("B", 0, 0) + tenPoints)));
    File f{std::filesystem::path(path)};
    PointReader reader(f);
    test::FakeProgress progress;
    // The scan reports once per group pair or entity; the INSERT is its 9th: stop a little after it.
    progress.acceptedReports = 12;
    EXPECT_EQ(reader.readFile(progress, false, 100), LoadResult::Cancelled);
    ASSERT_GE(reader.main.points.size(), 1u);
    // Fewer than the 11 points of the complete file (ten plus the inserted one) shows that the
    // scan really was broken off.
    EXPECT_LT(reader.main.points.size(), 11u);
    EXPECT_NEAR(reader.main.points.back().p.x, 1.0, kExactLengthTol); // expanded after the scan
    // Even a cancelled read closes its progress at 100.
    EXPECT_EQ(progress.percents.back(), 100);
}

TEST(DxfOutputFile, SectionFrameAndHeaderText)
{
    const std::string dir = test::makeTempDir("dxf_writer");
    struct Case {
        const char* name;
        bool inch;
        const char* expected;
    };
    // For the inch file the millimetres are divided by 25.4 and printed with six decimals: -1.5
    // gives -0.059055 and 25.4 gives 1.000000.
    const Case cases[] = {
        {"mm", false,
         "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n-1.500000\n20\n0.000000\n30\n2.000000\n9\n$EXTMAX\n10\n25.400000\n"
         "20\n50.800000\n30\n3.000000\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
        {"inch", true,
         "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n-0.059055\n20\n0.000000\n30\n0.078740\n9\n$EXTMAX\n10\n1.000000\n"
         "20\n2.000000\n30\n0.118110\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name + ".dxf";
        {
            // The inner block ends the writer's life, and with it its hold on the file, before the
            // bytes are read back.
            DxfOutputFile out{std::filesystem::path(path)};
            // Has to come before the header, whose coordinates are converted as they are written.
            out.setInch(c.inch);
            out.writeDxfHeader(Box3D::fromValues(-1.5, 0.0, 2.0, 25.4, 50.8, 3.0));
            // The header call has already opened and closed its own section; every further one
            // needs this pair of calls, with the end mark of the file last.
            out.writeDxfSectionStart("ENTITIES");
            out.writeDxfSectionEnd();
            out.writeDxfEof();
        }
        EXPECT_EQ(test::readFileBytes(path), c.expected);
    }
}

TEST(DxfOutputFile, UnopenableFileThrows)
{
    // The folder is not created on the way: failing to open the file is reported from the
    // constructor, so no writer without a file comes into being.
    EXPECT_THROW(DxfOutputFile(std::filesystem::path("/nonexistent-folder/x.dxf")), std::ios_base::failure);
}

} // namespace
} // namespace kelvora
