/*
 * Checks DXF reading and writing end to end by building small DXF texts in memory, saving them to
 * temporary folders and comparing the facets that come back. String helpers assemble
 * group-code/value pairs into entities, which one wrapper turns into a whole file. The
 * table-driven tests go through the load job or the file object, while the budget test drives the
 * reader directly to set its limit first. The writer tests reverse the path: facets go into a
 * collection, out to disk, and back through the reader. The largest of them also asks an external
 * Python library for its own view of the result, when that library is installed.
 */
#include "geometry/io/file_dxf.h"

#include "foundation/text/numtext.h"
#include "foundation/text/string_utils.h"
#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad3d_test_support.h"
#include "geometry/io/cad_load_result.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

namespace kelvora {
namespace {

// Both arguments are runs of complete pairs, a code line and then a value line. Each piece has to
// end in a newline, because the next section's "0" is appended directly and would otherwise join
// the last value. With no blocks given, the BLOCKS section is left out altogether rather than
// written empty.
std::string dxf(const std::string& entities, const std::string& blocks = "")
{
    return "0\nSECTION\n2\nHEADER\n0\nENDSEC\n"
           + (blocks.empty() ? "" : "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n") + "0\nSECTION\n2\nENTITIES\n"
           + entities + "0\nENDSEC\n0\nEOF\n";
}

// Leaving out c4 produces a 3DFACE with no fourth corner codes at all, which differs from a fourth
// corner that repeats the third. The read table covers the repeated form separately.
std::string face(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4 = "")
{
    return "0\n3DFACE\n8\n0\n" + c1 + c2 + c3 + c4;
}
// Corner k, from 0 to 3, uses codes 10+k, 20+k and 30+k, so corner(2, 0, 1, 0) writes 12, 22 and
// 32 with the values 0, 1 and 0. std::to_string gives six decimals, so finer coordinates would be
// rounded.
std::string corner(int k, double x, double y, double z)
{
    return std::to_string(10 + k) + "\n" + std::to_string(x) + "\n" + std::to_string(20 + k) + "\n" + std::to_string(y)
           + "\n" + std::to_string(30 + k) + "\n" + std::to_string(z) + "\n";
}
const std::string kTriangle = face(corner(0, 0, 0, 0), corner(1, 1, 0, 0), corner(2, 0, 1, 0));

// Flag 192 is 128 + 64, which marks a polyface mesh's position vertex. The polygon mesh cases
// reuse this helper, so they also depend on the reader accepting these flags inside a grid.
std::string vertex(double x, double y, double z)
{
    return "0\nVERTEX\n8\n0\n10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n30\n" + std::to_string(z)
           + "\n70\n192\n";
}
// A face record is a VERTEX too, but with flag 128 and no 64, so the reader has to tell it from a
// position by its flags. Its 0, 0, 0 location is a placeholder and must not become a vertex. The
// numbers passed in are codes 71 to 73, counted from 1.
std::string faceRecord(const std::string& numbers)
{
    return "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n128\n" + numbers;
}
// Flag 64 makes the POLYLINE a polyface mesh. No vertex or face counts (71 and 72) are given, so
// the reader has to find both from the records that follow.
const std::string kPolyfaceHead = "0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n";

// Emits m rows of n vertices, the column changing fastest, which is the order a polygon mesh
// needs. Height alternates between 0 and 1 like a chessboard, so the four corners of a cell do not
// lie in one plane.
std::string meshVertices(int m, int n)
{
    std::string s;
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c)
            s += vertex(c, r, (r + c) % 2);
    return s;
}

TEST(FileDxf, ReadsFacesMeshesAndInserts)
{
    // The base point is 0, 0, 0, so the insert position alone decides where the block's triangle
    // lands.
    const std::string block = "0\nBLOCK\n8\n0\n2\ncell\n10\n0\n20\n0\n30\n0\n" + kTriangle + "0\nENDBLK\n";
    struct Case {
        const char* name;
        std::string text;
        LoadResult result;
        int facets;
    };
    // A polygon mesh yields two triangles per cell: 3 x 4 open has 2 x 3 cells and gives 12, and
    // closing m (16 + 1 = 17) adds a row of three cells for 18. The mesh claiming two billion rows
    // holds 12 vertices, so just three rows of four count and the claim must not drive a loop or
    // allocation. A fourth corner without its Z is no corner, hence one triangle. The truncated
    // case skips dxf() so that it can stop right after a code with no value.
    const Case cases[] = {
        {"face repeating its third corner",
         dxf(face(corner(0, 0, 0, 0), corner(1, 1, 0, 0), corner(2, 0, 1, 0), corner(3, 0, 1, 0))), LoadResult::Loaded,
         1},
        {"true quad", dxf(face(corner(0, 0, 0, 0), corner(1, 1, 0, 0), corner(2, 1, 1, 0), corner(3, 0, 1, 0))),
         LoadResult::Loaded, 2},
        {"three Z values only", dxf(face(corner(0, 0, 0, 0), corner(1, 1, 0, 0), corner(2, 1, 1, 0), "13\n0\n23\n1\n")),
         LoadResult::Loaded, 1},
        {"polyface with invisible edges",
         dxf(kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0) + faceRecord("71\n-1\n72\n2\n73\n-3\n")
             + "0\nSEQEND\n"),
         LoadResult::Loaded, 1},
        {"3 x 4 polygon mesh", dxf("0\nPOLYLINE\n8\n0\n70\n16\n71\n3\n72\n4\n" + meshVertices(3, 4) + "0\nSEQEND\n"),
         LoadResult::Loaded, 12},
        {"closed in m", dxf("0\nPOLYLINE\n8\n0\n70\n17\n71\n3\n72\n4\n" + meshVertices(3, 4) + "0\nSEQEND\n"),
         LoadResult::Loaded, 18},
        {"closed in m and n", dxf("0\nPOLYLINE\n8\n0\n70\n49\n71\n3\n72\n4\n" + meshVertices(3, 4) + "0\nSEQEND\n"),
         LoadResult::Loaded, 22},
        {"mesh claiming more rows than it has",
         dxf("0\nPOLYLINE\n8\n0\n70\n16\n71\n2000000000\n72\n4\n" + meshVertices(3, 4) + "0\nSEQEND\n"),
         LoadResult::Loaded, 12},
        {"face numbers beyond the vertices",
         dxf(kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0) + faceRecord("71\n1\n72\n2\n73\n9\n")
             + faceRecord("71\n1\n72\n2\n73\n3\n") + "0\nSEQEND\n"),
         LoadResult::Loaded, 1},
        {"truncated polyface mesh",
         "0\nSECTION\n2\nENTITIES\n" + kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0)
             + faceRecord("71\n1\n72\n2\n73\n3\n") + "0\nVERTEX\n8\n0\n10\n",
         LoadResult::UnreadablePartialKept, 1},
        {"block inserted 3 x 2",
         dxf("0\nINSERT\n2\ncell\n10\n100\n20\n0\n30\n0\n70\n3\n71\n2\n44\n10\n45\n20\n", block), LoadResult::Loaded,
         6},
        {"self-inserting block",
         dxf("0\nINSERT\n2\nloop\n", "0\nBLOCK\n2\nloop\n" + kTriangle + "0\nINSERT\n2\nloop\n10\n5\n0\nENDBLK\n"),
         LoadResult::Loaded, 1},
        {"only a header", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", LoadResult::Empty, 0},
    };
    // The trace name identifies the failing row. A file that cannot be written ends the whole
    // test, since reading it would only report a misleading result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = test::makeTempDir("dxf_read") + "/f.dxf";
        ASSERT_TRUE(test::writeFileBytes(path, c.text));
        const test::ReadOutcome out = test::readThroughLoadJob(path);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.facets.size(), std::size_t(c.facets));
    }

    // The array's copies along the file's X and Y.
    const std::string path = test::makeTempDir("dxf_array") + "/a.dxf";
    // Index 10 is the 3 x 2 block insert, so adding a case above it in the table means changing
    // this number. Columns are 10 apart and rows 20: the largest X is 100 + 2 x 10 + 1 = 121 and
    // the largest Y is 20 + 1 = 21.
    ASSERT_TRUE(test::writeFileBytes(path, cases[10].text));
    const test::ReadOutcome array = test::readThroughLoadJob(path);
    EXPECT_TRUE(array.bounds.minCorner().equals({100, 0, 0}, 1e-6));
    EXPECT_TRUE(array.bounds.maxCorner().equals({121, 21, 0}, 1e-6));
}

// Copies of blocks inside blocks are charged where they are made, and the copy that passes the
// budget is cut at the triangle that reaches it: a budget of 25 triangles (75 corners) takes one
// whole row of ten pairs, two pairs of the next and the first triangle of a third.
TEST(FileDxf, NestedCopiesAreCutAtTheTriangleThatReachesTheBudget)
{
    // "pair" holds two triangles, at z 0 and z 1, and "row" inserts it ten times at a spacing of
    // 2, making 20 triangles. Three rows at a spacing of 5 would make 60. With 25 allowed, the
    // first row uses 20, two more pairs use 4 and one triangle is left over. The z 1 face lets the
    // last facet show which half of the pair was kept.
    const std::string blocks =
        "0\nBLOCK\n8\n0\n2\npair\n10\n0\n20\n0\n30\n0\n" + kTriangle
        + face(corner(0, 0, 0, 1), corner(1, 1, 0, 1), corner(2, 0, 1, 1)) + "0\nENDBLK\n"
        + "0\nBLOCK\n8\n0\n2\nrow\n10\n0\n20\n0\n30\n0\n0\nINSERT\n2\npair\n10\n0\n20\n0\n30\n0\n70\n10\n44\n2\n"
        + "0\nENDBLK\n";
    const std::string path = test::makeTempDir("dxf_nested_budget") + "/rows.dxf";
    ASSERT_TRUE(test::writeFileBytes(path, dxf("0\nINSERT\n2\nrow\n10\n0\n20\n0\n30\n0\n71\n3\n45\n5\n", blocks)));
    File_DXF file(path, geometryfile::Dxf);
    DXFFileReader3D reader(file);
    // The budget counts corners, not triangles, and has to be set before the read starts.
    reader.setExpansionBudget(75);
    GeometryBuilder builder;
    test::RecordingProgress progress;
    ASSERT_EQ(reader.read(progress, &builder, false), LoadResult::Loaded);
    ASSERT_EQ(builder.getFacetCount(), 25u);
    // Row 1 (y 5), pair 2 (x 4), its lower triangle.
    const Facet last = builder.getFacet(24);
    for (const Point3D& p : {last.vertex0, last.vertex1, last.vertex2}) {
        EXPECT_NEAR(p.z, 0.0, 1e-9);
        EXPECT_TRUE(p.x >= 4 - 1e-9 && p.x <= 5 + 1e-9 && p.y >= 5 - 1e-9 && p.y <= 6 + 1e-9) << p.x << " " << p.y;
    }
    // Reaching the budget still counts as a successful load, so this warning is what tells the
    // user that geometry is missing.
    EXPECT_EQ(reader.warnings(), (std::vector<std::string>{"Block \"row\" inserted 3 times would add too many points; "
                                                           "1 copies and part of one more were loaded."}));
}

TEST(FileDxf, ValuesThatReadLikeEntityNamesAddNoGeometry)
{
    // ezdxf's file: a 3DFACE on layer "3DFACE", then a TEXT "POLYLINE" in style "VERTEX", then
    // a second 3DFACE. expected.txt: file, triangles, then the bounds as ezdxf reads them.
    const std::vector<std::string> expected =
        splitString(splitString(test::readFileBytes(test::dataPath("geometry/data/dxf/expected.txt")), "\n")[1], " ");
    ASSERT_EQ(expected.size(), 8u);
    const test::ReadOutcome out = test::readThroughLoadJob(test::dataPath("geometry/data/dxf/" + expected[0]));
    EXPECT_EQ(out.result, LoadResult::Loaded);
    EXPECT_EQ(out.facets.size(), std::size_t(numtext::atoi(expected[1])));
    const Point3D min(numtext::atof(expected[2]), numtext::atof(expected[3]), numtext::atof(expected[4]));
    const Point3D max(numtext::atof(expected[5]), numtext::atof(expected[6]), numtext::atof(expected[7]));
    EXPECT_TRUE(out.bounds.minCorner().equals(min, 1e-6));
    EXPECT_TRUE(out.bounds.maxCorner().equals(max, 1e-6));

    // A polyface mesh that ends without SEQEND hands the entity after it back to the scan.
    const std::string path = test::makeTempDir("dxf_no_seqend") + "/f.dxf";
    // One facet comes from the polyface mesh and one from the 3DFACE after it. If the reader
    // swallowed the "0 / 3DFACE" pair that ended the mesh, the second would be lost.
    ASSERT_TRUE(test::writeFileBytes(path, dxf(kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0)
                                               + faceRecord("71\n1\n72\n2\n73\n3\n") + kTriangle)));
    EXPECT_EQ(test::readThroughLoadJob(path).facets.size(), 2u);
}

// What a read met and did not take is counted by kind in the order it appeared: a modeller's
// MESH (mesh_entity.dxf, made by make_mesh_entity.py with ezdxf) leaves the file empty, and the
// reader says what the file held; the faces and meshes it reads and the section ends count not.
TEST(FileDxf, CountsTheEntitiesItDoesNotRead)
{
    struct Case {
        const char* name;
        std::string path;
        LoadResult result;
        std::vector<std::pair<std::string, int>> unread;
    };
    const std::string dir = test::makeTempDir("dxf_unread");
    // Writes the file while the table is being built and returns its path. It uses EXPECT because
    // gtest's ASSERT macros need a function returning void.
    const auto put = [&](const std::string& name, const std::string& text) {
        EXPECT_TRUE(test::writeFileBytes(dir + "/" + name, text));
        return dir + "/" + name;
    };
    const std::string solid = "0\n3DSOLID\n8\n0\n";
    const Case cases[] = {
        {"MESH from a modeller",
         test::dataPath("geometry/data/dxf/mesh_entity.dxf"),
         LoadResult::Empty,
         {{"MESH", 1}, {"LINE", 1}}},
        {"solids beside a face",
         put("solids.dxf", dxf(solid + kTriangle + solid + "0\nBODY\n8\n0\n")),
         LoadResult::Loaded,
         {{"3DSOLID", 2}, {"BODY", 1}}},
        {"faces and a mesh only",
         put("read.dxf", dxf(kTriangle + kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0)
                             + faceRecord("71\n1\n72\n2\n73\n3\n") + "0\nSEQEND\n8\n0\n")),
         LoadResult::Loaded,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File_DXF file(c.path, geometryfile::Dxf);
        GeometryBuilder builder;
        // Passing no progress object is allowed here. The unread list is asked for after the read,
        // through the reader the file object keeps, and an empty expected list means nothing was
        // skipped.
        EXPECT_EQ(file.read(nullptr, &builder, false), c.result);
        EXPECT_EQ(file.reader().unreadEntities(), c.unread);
    }
}

TEST(FileDxf, DropsPolyfaceFacesNumberedWithTheSmallestInteger)
{
    // The vertex number's sign marks an invisible edge; the smallest int has no positive twin.
    const std::string path = test::makeTempDir("dxf_int_min") + "/f.dxf";
    // Negating -2147483648 overflows an int, so the sign cannot simply be stripped to get a vertex
    // number. That face is dropped and counted, while the valid one after it still loads.
    ASSERT_TRUE(test::writeFileBytes(path, dxf(kPolyfaceHead + vertex(0, 0, 0) + vertex(1, 0, 0) + vertex(0, 1, 0)
                                               + faceRecord("71\n-2147483648\n72\n2\n73\n3\n")
                                               + faceRecord("71\n1\n72\n2\n73\n3\n") + "0\nSEQEND\n")));
    File_DXF file(path, geometryfile::Dxf);
    GeometryBuilder builder;
    test::RecordingProgress progress;
    EXPECT_EQ(file.read(&progress, &builder, false), LoadResult::Loaded);
    EXPECT_EQ(builder.getFacetCount(), 1u);
    EXPECT_EQ(file.reader().droppedFaces(), 1);
}

TEST(FileDxf, WritesPolyfaceMeshesAndFacesThatReadBack)
{
    GeometryBuilder builder;
    // Sizes are multiples of 25.4 so that an inch file holds exactly 1.000000, leaving no rounding
    // to blur the round trip.
    const std::vector<Facet> facets = {Facet::fromVertices({0, 0, 0}, {25.4, 0, 0}, {0, 25.4, 0}),
                                       Facet::fromVertices({25.4, 0, 0}, {25.4, 25.4, 25.4}, {0, 25.4, 0})};
    for (const Facet& f : facets)
        builder.addFacet(f);
    GeometryCollection collection(true);
    // release() gives up the builder's side of the ownership, so from here the collection holds
    // the geometry. Bounds are updated once it has been added, before any write.
    collection.addGeometry(builder.createGeometry().release());
    collection.updateBounds();
    for (const int type : {geometryfile::DxfPolyfaceMesh, geometryfile::Dxf3DFace}) {
        for (const bool inch : {false, true}) {
            SCOPED_TRACE(std::to_string(type) + (inch ? " inch" : " mm"));
            const std::string path = test::makeTempDir("dxf_write") + "/w.dxf";
            test::RecordingProgress progress;
            // write() returns true when it was cancelled, so false is the successful outcome.
            EXPECT_FALSE(File_DXF(path, type).write(&progress, &collection, inch));
            EXPECT_EQ(progress.percentages.back(), 100);
            const std::string text = test::readFileBytes(path);
            EXPECT_NE(text.find("9\n$EXTMAX\n10\n" + std::string(inch ? "1.000000" : "25.400000") + "\n"),
                      std::string::npos);
            if (type == geometryfile::DxfPolyfaceMesh) {
                // Six vertices for two facets: the writer does not merge the two corners they
                // share. The first face record therefore numbers 1, 2, 3.
                EXPECT_NE(text.find("70\n64\n71\n6\n72\n2\n"), std::string::npos);
                EXPECT_NE(text.find("70\n128\n71\n1\n72\n2\n73\n3\n"), std::string::npos);
            } else {
                EXPECT_NE(text.find("0\n3DFACE\n8\nKV20obj\n"), std::string::npos);
                const std::string y = inch ? "1.000000" : "25.400000";
                // A triangle is written as a 3DFACE whose fourth corner repeats the third, so
                // codes 12/22/32 and 13/23/33 carry the same point.
                EXPECT_NE(text.find("12\n0.000000\n22\n" + y + "\n32\n0.000000\n13\n0.000000\n23\n" + y + "\n"),
                          std::string::npos);
            }
            GeometryBuilder back;
            // Reading uses the plain DXF type for both written forms, so the reader must recognise
            // the form from the content. The inch flag must match the one used to write, or the
            // facets would come back scaled by 25.4.
            EXPECT_EQ(File_DXF(path, geometryfile::Dxf).read(nullptr, &back, inch), LoadResult::Loaded);
            std::vector<Facet> read;
            for (std::uint64_t f = 0; f < back.getFacetCount(); ++f)
                read.push_back(back.getFacet(f));
            test::expectSameFacets(read, facets, 1e-5);
        }
    }

    // A cancelled write must leave no partial file behind.
    const std::string cancelled = test::makeTempDir("dxf_cancel") + "/c.dxf";
    test::RecordingProgress stop;
    stop.cancelAfter = 1;
    EXPECT_TRUE(File_DXF(cancelled, geometryfile::Dxf3DFace).write(&stop, &collection, false));
    EXPECT_FALSE(std::filesystem::exists(cancelled));
}

// What ezdxf reads from a DXF file (tests/geometry/data/dxf/ezdxf_polyface_facts.py): its
// "name values" lines, or nothing when python3 or ezdxf is missing.
std::optional<std::map<std::string, std::string>> ezdxfPolyfaceFacts(const std::string& path)
{
    QProcess probe;
    probe.start("/usr/bin/python3", {"-c", "import ezdxf"});
    // A failed start, a timeout, a crash and a failed import all mean "not available", which
    // callers can skip on. Once the probe succeeds, trouble in the script itself is a test
    // failure.
    if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return std::nullopt;
    QProcess facts;
    facts.start("/usr/bin/python3",
                {QString::fromStdString(test::dataPath("geometry/data/dxf/ezdxf_polyface_facts.py")),
                 QString::fromStdString(path)});
    EXPECT_TRUE(facts.waitForFinished(120000));
    EXPECT_EQ(facts.exitCode(), 0) << facts.readAllStandardError().toStdString();
    std::map<std::string, std::string> out;
    for (const std::string& line : splitString(facts.readAllStandardOutput().toStdString(), "\n")) {
        // Splits at the first space only, so a value may contain spaces, as "largest" does with
        // its two numbers. Lines without a space are ignored.
        const std::size_t space = line.find(' ');
        if (space != std::string::npos)
            out[line.substr(0, space)] = line.substr(space + 1);
    }
    return out;
}

TEST(FileDxf, SplitsPolyfaceMeshesBeyondSixteenBitVertexNumbers)
{
    // 12,000 triangles with their own corners: 36,000 vertices, more than one polyface mesh
    // can number.
    constexpr int kTriangles = 12000;
    GeometryBuilder builder;
    std::vector<Facet> written;
    double checksum = 0.0;
    for (int i = 0; i < kTriangles; ++i) {
        // Lays the triangles out 120 to a row, 1.5 apart while each is 1 wide, so no two share a
        // corner. Triangle 121, for example, starts at x 1.5, y 1.5, z 0.5.
        const double x = (i % 120) * 1.5;
        const double y = (i / 120) * 1.5;
        const double z = (i % 7) * 0.25;
        const Facet f = Facet::fromVertices({x, y, z}, {x + 1, y, z + 0.5}, {x, y + 1, z});
        builder.addFacet(f);
        written.push_back(f);
        for (int k = 0; k < 3; ++k)
            checksum += f.vertex(k).x + 2 * f.vertex(k).y + 3 * f.vertex(k).z;
    }
    GeometryCollection collection(true);
    collection.addGeometry(builder.createGeometry().release());
    collection.updateBounds();
    // Makes sure the input really exceeds what a signed 16-bit number can hold; otherwise no split
    // would be tested.
    ASSERT_GT(collection.vertexTotal(), 32767u);
    const std::string path = test::makeTempDir("dxf_split") + "/big.dxf";
    ASSERT_FALSE(File_DXF(path, geometryfile::DxfPolyfaceMesh).write(nullptr, &collection, false));

    // Our reader gets every triangle back, in order.
    GeometryBuilder back;
    ASSERT_EQ(File_DXF(path, geometryfile::Dxf).read(nullptr, &back, false), LoadResult::Loaded);
    ASSERT_EQ(back.getFacetCount(), std::uint64_t(kTriangles));
    // Samples every 997th facet. The samples at 10967 and 11964 lie past the first mesh's 10,922
    // faces, so both meshes are checked.
    for (std::uint64_t f = 0; f < back.getFacetCount(); f += 997) {
        SCOPED_TRACE(f);
        const Facet a = back.getFacet(f);
        const Facet& b = written[std::size_t(f)];
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(a.vertex(k).equals(b.vertex(k), 1e-5));
    }

#if defined(__SANITIZE_THREAD__)
    // QProcess starts its child with a vfork-like clone, and the sanitizer's fork bookkeeping
    // then runs on this thread's state twice: for the rest of the run it no longer sees this
    // thread's locks, and every later hand-over to a worker thread reads as a race.
    GTEST_SKIP() << "a child process would leave ThreadSanitizer blind to this thread's locks";
#endif
    const auto facts = ezdxfPolyfaceFacts(path);
    // Skipping ends the test here, which is why the checks with our own reader come first.
    if (!facts)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    EXPECT_EQ(facts->at("polyfaces"), "2");
    // 10,922 triangles use 32,766 vertices; one more would need 32,769 and pass 32,767. The
    // remaining 1,078 triangles go into the second mesh.
    EXPECT_EQ(facts->at("largest"), "32766 10922");
    EXPECT_EQ(facts->at("faces"), std::to_string(kTriangles));
    EXPECT_NEAR(numtext::atof(facts->at("checksum")), checksum, 0.01);
}

} // namespace
} // namespace kelvora
