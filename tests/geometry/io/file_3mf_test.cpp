/*
 * Exercises writing and reading of 3MF packages, mostly by building small model texts, zipping
 * them and comparing the facets or the result code that come back. Helpers compose a model from
 * resources and build items, so a case shows just the part that matters. Reads go through the load
 * job where the outcome is enough, and straight to the reader where its error text, position or
 * exceptions are examined. The last tests redirect TMPDIR to a folder of their own and look at
 * what a read or write leaves there.
 */
#include "geometry/io/file_3mf.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/geometry_fakes.h"
#include "geometry/io/cad3d_test_support.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/zip/unzip_entries.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace kelvora {
namespace {

// The writer puts six digits after the point, and the tolerance of the round trip is built on this
// step.
constexpr double kSixDecimals = 1e-6;

std::unique_ptr<Geometry> geometryOf(const std::vector<Facet>& facets)
{
    GeometryBuilder builder;
    for (const Facet& f : facets)
        builder.addFacet(f);
    return builder.createGeometry();
}

Facet tri(Point3D a, Point3D b, Point3D c)
{
    return Facet::fromVertices(a, b, c);
}

// Gives back the text of the first extracted .model part, or an empty string if there is none. It
// uses EXPECT because a fatal assertion cannot stand in a function that returns a value.
std::string modelText(const std::string& package)
{
    const std::string dir = test::makeTempDir("3mf_model_text");
    std::vector<std::string> extracted;
    EXPECT_TRUE(unzipEntries(package, QString::fromStdString(dir), extracted, ".model"));
    return extracted.empty() ? std::string() : test::readFileBytes(extracted.front());
}

// Goes on one character after each hit. Callers end the tag name with a space so that "<triangle "
// does not count "<triangles>" as well.
int countOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A package with one model part holding the given resources and build.
std::string package(const std::string& name, const std::string& model)
{
    // The tables build all their packages before the first one is read, so each needs a folder of
    // its own or it would wipe those made earlier.
    static int made = 0; // makeTempDir empties a folder of the same name
    const std::string path = test::makeTempDir("3mf_packages_" + std::to_string(++made)) + "/" + name;
    test::writePackage(path, {{"3D/3dmodel.model", model}, {"[Content_Types].xml", "<Types/>"}});
    return path;
}

// Each piece goes in as raw text: resources must bring their own line ends, and build its own
// <build> tags. An empty unit attribute leaves the unit out.
std::string model(const std::string& unitAttribute, const std::string& resources, const std::string& build)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<model " + unitAttribute
           + " xmlns=\"http://schemas.microsoft.com/3dmanufacturing/core/2015/02\">\n<resources>\n" + resources
           + "</resources>\n" + build + "</model>\n";
}

// A unit right triangle as a mesh object, its vertices optionally scaled.
std::string triangleObject(int id, const std::string& triangle = "<triangle v1=\"0\" v2=\"1\" v3=\"2\" />",
                           const std::string& x = "1")
{
    // The corners are (0, 0, 0), (x, 0, 0) and (0, 1, 0). Both parameters are pasted in unchecked,
    // which lets a case put in bad indices, several triangles or something that is no number.
    return "<object id=\"" + std::to_string(id) + "\" type=\"model\">\n<mesh>\n<vertices>\n"
           + "<vertex x=\"0\" y=\"0\" z=\"0\" />\n<vertex x=\"" + x + "\" y=\"0\" z=\"0\" />\n"
           + "<vertex x=\"0\" y=\"1\" z=\"0\" />\n</vertices>\n<triangles>\n" + triangle
           + "\n</triangles>\n</mesh>\n</object>\n";
}

// A transform is twelve numbers, the nine of the 3 x 3 part and then the shift in x, y and z.
// Without one the attribute is left out altogether.
std::string item(int id, const std::string& transform = "")
{
    return "<item objectid=\"" + std::to_string(id) + "\""
           + (transform.empty() ? "" : " transform=\"" + transform + "\"") + " />\n";
}

TEST(File3MF, WritesSharedVerticesAndTheUnitAndReadsThemBack)
{
    // Two halves of a unit square sharing an edge: six corners, four distinct points.
    const std::vector<Facet> facets = {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), tri({1, 0, 0}, {1, 1, 0}, {0, 1, 0})};
    GeometryCollection collection(true);
    // release() ends the unique_ptr's ownership, as the collection takes a raw pointer.
    collection.addGeometry(geometryOf(facets).release());
    for (const bool inch : {false, true}) {
        SCOPED_TRACE(inch);
        const std::string path = test::makeTempDir("3mf_write") + "/two.3mf";
        File_3MF file(path);
        test::RecordingProgress progress;
        // False means the write was not cancelled; failures come as exceptions.
        EXPECT_FALSE(file.write(&progress, &collection, inch));
        EXPECT_EQ(progress.percentages.back(), 100);
        const std::string text = modelText(path);
        EXPECT_EQ(countOf(text, "<vertex "), 4);
        EXPECT_EQ(countOf(text, "<triangle "), 2);
        EXPECT_NE(text.find(inch ? "<model unit=\"inch\"" : "<model unit=\"millimeter\""), std::string::npos);
        // In inches 1 mm is 1 / 25.4, or 0.039370 at six decimals.
        EXPECT_NE(text.find(inch ? "<vertex x=\"0.039370\" y=\"0.000000\"" : "<vertex x=\"1.000000\" y=\"0.000000\""),
                  std::string::npos);
        // Vertices are numbered in the order they first appear, so (1, 1, 0) is 3, after the three
        // of the first facet. The second facet's corners are then 1, 3, 2.
        EXPECT_NE(text.find("<triangle v1=\"1\" v2=\"3\" v3=\"2\" />"), std::string::npos);

        const test::ReadOutcome back = test::readThroughLoadJob(path);
        EXPECT_EQ(back.result, LoadResult::Loaded);
        // Rounding costs at most half of the last decimal, and 25.4 times that after reading
        // inches back, about 1.3e-5 mm. The limit of 3e-5 leaves room for it.
        test::expectSameFacets(back.facets, facets, kSixDecimals * 30);
    }
}

TEST(File3MF, WriteFailuresAreReportedAndCancelLeavesNoPackage)
{
    GeometryCollection collection(true);
    collection.addGeometry(geometryOf({tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}).release());
    // The folder of this path does not exist, so the package cannot be created there.
    File_3MF unwritable(test::makeTempDir("3mf_fail") + "/missing/folder/x.3mf");
    EXPECT_THROW(unwritable.write(nullptr, &collection, false), std::ios_base::failure);

    const std::string path = test::makeTempDir("3mf_cancel") + "/x.3mf";
    File_3MF cancelled(path);
    test::RecordingProgress progress;
    // The first percentage call is told to go on and the second to stop, so the cancel arrives
    // while the write is under way.
    progress.cancelAfter = 2;
    EXPECT_TRUE(cancelled.write(&progress, &collection, false));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(File3MF, ReadsUnitsTransformsComponentsAndBuildItems)
{
    const std::string twoMeshes = triangleObject(1) + triangleObject(2, "<triangle v1=\"0\" v2=\"1\" v3=\"2\" />", "2");
    // Object 3 has no mesh of its own. It lifts object 1 by 5 along z and doubles object 2, whose
    // (2, 0, 0) becomes (4, 0, 0) and (0, 1, 0) becomes (0, 2, 0). The item's shift of 7 along y
    // comes after that, which gives (4, 7, 0) and (0, 9, 0).
    const std::string assembly = "<object id=\"3\" type=\"model\">\n<components>\n"
                                 "<component objectid=\"1\" transform=\"1 0 0 0 1 0 0 0 1 0 0 5\" />\n"
                                 "<component objectid=\"2\" transform=\"2 0 0 0 2 0 0 0 2 0 0 0\" />\n"
                                 "</components>\n</object>\n";
    struct Case {
        const char* name;
        std::string model;
        std::vector<Facet> facets;
    };
    // Expected facets are in millimetres. A transform acts in file units before the unit is
    // applied: a shift of 10 in centimetres puts the corner at 0 to 100 mm and the one at 1 to 110
    // mm. Without a unit attribute millimetres are assumed. In "1E3" the number ends before the E
    // and reads as 1. An object that no item names adds nothing, and one named twice is added
    // twice.
    const Case cases[] = {
        {"millimetres",
         model("unit=\"millimeter\"", triangleObject(1), "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}},
        {"inch",
         model("unit=\"inch\"", triangleObject(1), "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {25.4, 0, 0}, {0, 25.4, 0})}},
        {"micron",
         model("unit=\"micron\"", triangleObject(1), "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {0.001, 0, 0}, {0, 0.001, 0})}},
        {"no unit",
         model("", triangleObject(1), "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}},
        {"translated item, then scaled",
         model("unit=\"centimeter\"", triangleObject(1), "<build>" + item(1, "1 0 0 0 1 0 0 0 1 10 0 0") + "</build>"),
         {tri({100, 0, 0}, {110, 0, 0}, {100, 10, 0})}},
        {"components under a moved item",
         model("", twoMeshes + assembly, "<build>" + item(3, "1 0 0 0 1 0 0 0 1 0 7 0") + "</build>"),
         {tri({0, 7, 5}, {1, 7, 5}, {0, 8, 5}), tri({0, 7, 0}, {4, 7, 0}, {0, 9, 0})}},
        {"the same object twice",
         model("", triangleObject(1), "<build>" + item(1, "1 0 0 0 1 0 0 0 1 0 0 3") + item(1) + "</build>"),
         {tri({0, 0, 3}, {1, 0, 3}, {0, 1, 3}), tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}},
        {"unreferenced object",
         model("", twoMeshes, "<build>" + item(2) + "</build>"),
         {tri({0, 0, 0}, {2, 0, 0}, {0, 1, 0})}},
        {"capital E is no exponent",
         model("", triangleObject(1, "<triangle v1=\"0\" v2=\"1\" v3=\"2\" />", "1E3"),
               "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}},
        {"two equal corners dropped",
         model("",
               triangleObject(1, "<triangle v1=\"0\" v2=\"1\" v3=\"2\" />\n<triangle v1=\"0\" v2=\"0\" v3=\"2\" />"),
               "<build>" + item(1) + "</build>"),
         {tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ReadOutcome out = test::readThroughLoadJob(package("p.3mf", c.model));
        EXPECT_EQ(out.result, LoadResult::Loaded);
        // Fine enough for the micron case too, whose edges are 0.001 mm long.
        test::expectSameFacets(out.facets, c.facets, 1e-4);
    }
}

TEST(File3MF, HostilePackagesEndInTheirCodes)
{
    // 2^24 copies if expanded: every object uses the one before it twice.
    std::string doubling = triangleObject(1);
    // Object 2 holds 2 copies of the triangle, object 3 holds 4, and object 25 holds 16,777,216.
    for (int id = 2; id <= 25; ++id)
        doubling += "<object id=\"" + std::to_string(id) + "\" type=\"model\"><components>" + "<component objectid=\""
                    + std::to_string(id - 1) + "\" /><component objectid=\"" + std::to_string(id - 1)
                    + "\" /></components></object>\n";
    // A plain chain without any doubling: the copies stay at one, and the depth is what must end
    // it.
    std::string deep = triangleObject(1);
    for (int id = 2; id <= 80; ++id)
        deep += "<object id=\"" + std::to_string(id) + "\" type=\"model\"><components><component objectid=\""
                + std::to_string(id - 1) + "\" /></components></object>\n";
    // One vertex and no triangles element. The package also has a good object, but no item builds
    // it, so it cannot save the read.
    const std::string noTriangles = "<object id=\"1\" type=\"model\">\n<mesh>\n<vertices>\n<vertex x=\"0\" y=\"0\" "
                                    "z=\"0\" />\n</vertices>\n</mesh>\n</object>\n";
    struct Case {
        const char* name;
        std::string path;
        LoadResult result;
        std::int64_t facets = -1; // -1: not counted
    };
    // The checks after the loop pick entries 0, 3, 5 and 6 by position, so a new case belongs at
    // the end or those indices must move along. Each copy in the doubling case has one triangle,
    // which makes the facet count equal to the copy limit.
    const Case cases[] = {
        {"index beyond the vertices",
         package("bad.3mf", model("", triangleObject(1, "<triangle v1=\"0\" v2=\"3\" v3=\"2\" />"),
                                  "<build>" + item(1) + "</build>")),
         LoadResult::Unreadable},
        {"negative index",
         package("neg.3mf", model("", triangleObject(1, "<triangle v1=\"-1\" v2=\"1\" v3=\"2\" />"),
                                  "<build>" + item(1) + "</build>")),
         LoadResult::Unreadable},
        // Cut at the copy limit, as a DXF's block copies are: read up to it, with a warning.
        {"exponential components", package("dbl.3mf", model("", doubling, "<build>" + item(25) + "</build>")),
         LoadResult::Loaded, File_3MF::kMaxMeshCopies},
        {"components nested too deep", package("deep.3mf", model("", deep, "<build>" + item(80) + "</build>")),
         LoadResult::Unreadable},
        {"mesh without triangles",
         package("tri.3mf", model("", noTriangles + triangleObject(2), "<build>" + item(1) + "</build>")),
         LoadResult::WrongContent},
        {"no build item", package("nobuild.3mf", model("", triangleObject(1), "<build>" + item(9) + "</build>")),
         LoadResult::Unreadable},
        {"self-referencing component",
         package("self.3mf", model("",
                                   triangleObject(1)
                                       + "<object id=\"2\" type=\"model\"><components>"
                                         "<component objectid=\"1\" /><component objectid=\"2\" />"
                                         "</components></object>\n",
                                   "<build>" + item(2) + "</build>")),
         LoadResult::Unreadable},
        {"two model parts",
         [] {
             // Written here directly, because the package helper puts in a single model part.
             const std::string path = test::makeTempDir("3mf_two") + "/two.3mf";
             test::writePackage(path, {{"3D/a.model", "<model/>"}, {"3D/b.model", "<model/>"}});
             return path;
         }(),
         LoadResult::CannotOpen},
        {"not a ZIP",
         [] {
             const std::string path = test::makeTempDir("3mf_text") + "/text.3mf";
             EXPECT_TRUE(test::writeFileBytes(path, "solid x\n"));
             return path;
         }(),
         LoadResult::CannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ReadOutcome out = test::readThroughLoadJob(c.path);
        EXPECT_EQ(out.result, c.result);
        if (c.facets >= 0)
            EXPECT_EQ(std::int64_t(out.facets.size()), c.facets);
    }

    // Read directly, since the outcome of the load job carries neither error text nor position.
    // The text must be the very tag that names vertex 3 where the vertices end at 2.
    File_3MF badIndex(cases[0].path);
    GeometryBuilder builder;
    EXPECT_EQ(badIndex.read(nullptr, &builder, false), LoadResult::Unreadable);
    EXPECT_GT(badIndex.getErrorPosition(), 0);
    EXPECT_EQ(badIndex.getErrorText(), "<triangle v1=\"0\" v2=\"3\" v3=\"2\" />");

    // An item naming a missing object and an object containing itself end alike. The second also
    // uses the sound object 1, yet none of its triangles may reach the builder.
    for (const Case* c : {&cases[5], &cases[6]}) {
        SCOPED_TRACE(c->name);
        File_3MF noBuild(c->path);
        GeometryBuilder nothing;
        EXPECT_EQ(noBuild.read(nullptr, &nothing, false), LoadResult::Unreadable);
        EXPECT_EQ(noBuild.getErrorText(), "no usable build item");
        EXPECT_EQ(nothing.getFacetCount(), 0u);
    }

    // The cut's warning is read in the reader cost table (tests/vector/io/reader_costs_test.cpp).
    File_3MF deepFile(cases[3].path);
    GeometryBuilder nothingDeep;
    // The chain of 80 is refused for its depth, with the limit of 64 levels named in the text.
    EXPECT_EQ(deepFile.read(nullptr, &nothingDeep, false), LoadResult::Unreadable);
    EXPECT_EQ(deepFile.getErrorText(), "1 components nested deeper than 64 levels were left out.");

    // A lone minus sign has no digits to read. Called directly, the reader lets this out as an
    // exception and not as a result code.
    File_3MF badNumber(package("num.3mf", model("", triangleObject(1, "<triangle v1=\"0\" v2=\"1\" v3=\"2\" />", "-"),
                                                "<build>" + item(1) + "</build>")));
    EXPECT_THROW(badNumber.read(nullptr, &builder, false), std::invalid_argument);
}

TEST(File3MF, RefusesComponentTreesOfEmptyObjectsThatDoubleAtEveryLevel)
{
    // 2^60 walks and not one mesh copy: the bottom object is empty.
    std::string doubling = "<object id=\"1\" type=\"model\"></object>\n";
    // Object 61 reaches the bottom by 2^60 paths. Its 60 steps stay below the limit of 64 levels,
    // and without meshes the copy limit is not touched, so the walks themselves must be bounded or
    // this test would not end.
    for (int id = 2; id <= 61; ++id)
        doubling += "<object id=\"" + std::to_string(id) + "\" type=\"model\"><components>" + "<component objectid=\""
                    + std::to_string(id - 1) + "\" /><component objectid=\"" + std::to_string(id - 1)
                    + "\" /></components></object>\n";
    File_3MF file(package("empty_doubling.3mf", model("", doubling, "<build>" + item(61) + "</build>")));
    GeometryBuilder builder;
    EXPECT_EQ(file.read(nullptr, &builder, false), LoadResult::Unreadable);
}

TEST(File3MF, RejectsMeshTagChunkHoldingItsOwnEndTag)
{
    // The chunk "</mesh <mesh>" both opens a mesh and holds the end tag searched for.
    File_3MF file(package("mesh_end.3mf", model("", "<object id=\"1\" type=\"model\"></mesh <mesh></object>\n",
                                                "<build>" + item(1) + "</build>")));
    GeometryBuilder builder;
    // The same result as for a mesh without triangles; a search for the end tag that trusted the
    // chunk's bounds could go wrong here.
    EXPECT_EQ(file.read(nullptr, &builder, false), LoadResult::WrongContent);
}

// Sets TMPDIR (QDir::tempPath) for the test's lifetime.
class TempPathGuard {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // environment belongs to the whole process, so threads that read it have to be finished before
    // the guard goes.
    explicit TempPathGuard(const std::string& path)
    {
        if (const char* old = std::getenv("TMPDIR"))
            m_old = old;
        setenv("TMPDIR", path.c_str(), 1);
    }
    ~TempPathGuard()
    {
        // An empty and an unset variable look the same here, and both end up unset.
        if (m_old.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_old.c_str(), 1);
    }

private:
    std::string m_old;
};

TEST(File3MF, UsesPrivateTemporaryFoldersThatItRemoves)
{
    namespace fs = std::filesystem;
    const std::string sharedTemp = test::makeTempDir("3mf_shared_tmp");
    // A folder outside the shared one, reached through the links made below. Its file would go if
    // a write or read emptied a folder by following a link.
    const std::string victim = test::makeTempDir("3mf_victim");
    ASSERT_TRUE(test::writeFileBytes(victim + "/keep.txt", "keep"));
    ASSERT_TRUE(test::writeFileBytes(sharedTemp + "/other-user.txt", "keep"));
    // Links where the fixed-name and package-named folders used to go.
    fs::create_directory_symlink(victim, sharedTemp + "/kvTmpArchive");
    fs::create_directory_symlink(victim, sharedTemp + "/part");
    const TempPathGuard tempPath(sharedTemp);

    GeometryCollection collection(true);
    collection.addGeometry(geometryOf({tri({0, 0, 0}, {1, 0, 0}, {0, 1, 0})}).release());
    const std::string dir = test::makeTempDir("3mf_packages_private");
    // The first name matches the link "part", the second consists of nothing but the extension.
    for (const char* name : {"part.3mf", ".3mf"}) {
        File_3MF writer(dir + "/" + name);
        ASSERT_FALSE(writer.write(nullptr, &collection, false));
    }

    // Two reads of the same package at once, then the package named only ".3mf".
    LoadResult results[2] = {LoadResult::ExceptionWhileLoading, LoadResult::ExceptionWhileLoading};
    std::uint64_t counts[2] = {0, 0};
    {
        std::vector<std::thread> readers;
        // Each thread has its own builder and reader and writes just its own slot, so no lock is
        // needed. The index is captured by value, as the loop changes it while threads are
        // running.
        for (int i = 0; i < 2; ++i)
            readers.emplace_back([&, i] {
                GeometryBuilder builder;
                File_3MF reader(dir + "/part.3mf");
                results[i] = reader.read(nullptr, &builder, false);
                counts[i] = builder.getFacetCount();
            });
        // The slots may be read only after the join, and the threads must be done before TMPDIR is
        // set back.
        for (std::thread& t : readers)
            t.join();
    }
    EXPECT_EQ(results[0], LoadResult::Loaded);
    EXPECT_EQ(results[1], LoadResult::Loaded);
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[1], 1u);
    GeometryBuilder builder;
    EXPECT_EQ(File_3MF(dir + "/.3mf").read(nullptr, &builder, false), LoadResult::Loaded);

    EXPECT_EQ(test::readFileBytes(victim + "/keep.txt"), "keep");
    // Counts entries as well, so a file extracted through one of the links would show up.
    EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1);
    EXPECT_EQ(test::readFileBytes(sharedTemp + "/other-user.txt"), "keep");
    // Nothing of ours is left behind: only what was there before.
    EXPECT_EQ(std::distance(fs::directory_iterator(sharedTemp), fs::directory_iterator()), 3);
}

// Whatever the model part is called and whatever it holds, the read removes what it extracted:
// a name that is not UTF-8 would otherwise stay on disk, beyond what the temporary folder's own
// removal can name. Its progress names the user's package, never the extraction.
TEST(File3MF, ReadRemovesItsExtractionWhateverThePartIsCalled)
{
    namespace fs = std::filesystem;
    const std::string sharedTemp = test::makeTempDir("3mf_names_tmp");
    const TempPathGuard tempPath(sharedTemp);
    const std::string triangle = model("", triangleObject(1), "<build>" + item(1) + "</build>");
    struct Case {
        const char* name;
        std::string entry;
        std::string content;
        LoadResult result;
    };
    // The part names go from plain to bytes that form no UTF-8. The control character's literal is
    // split because "\x01b" would be read as one escape, the b being a hex digit. The last entry
    // fails to load, to show that the cleanup does not depend on success.
    const Case cases[] = {
        {"plain name", "3D/3dmodel.model", triangle, LoadResult::Loaded},
        {"Latin-1 name", "3D/mod\xe8le.model", triangle, LoadResult::Loaded},
        {"bytes that are no text", "3D/\xff\xfe\x80.model", triangle, LoadResult::Loaded},
        {"control character",
         "3D/a\x01"
         "b.model",
         triangle, LoadResult::Loaded},
        {"no build", "3D/\xff.model", model("", triangleObject(1), ""), LoadResult::Unreadable},
    };
    const std::string dir = test::makeTempDir("3mf_names_packages");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path for every case; the package of the case before is written over.
        const std::string path = dir + "/part.3mf";
        test::writePackage(path, {{c.entry, c.content}});
        GeometryBuilder builder;
        test::RecordingProgress progress;
        EXPECT_EQ(File_3MF(path).read(&progress, &builder, false), c.result);
        // A refused package must leave the builder empty.
        EXPECT_EQ(builder.getFacetCount(), c.result == LoadResult::Loaded ? 1u : 0u);
        // Looked at after each read, so a leftover is reported under the case that caused it.
        EXPECT_TRUE(fs::is_empty(sharedTemp)) << "the extraction is left in the temporary folder";
        // Without this the loop below would pass on a read that reported nothing.
        EXPECT_FALSE(progress.statusTexts.empty());
        for (const std::string& shown : progress.statusTexts)
            EXPECT_EQ(shown, path) << "the progress names another file than the one the user opened";
    }
}

} // namespace
} // namespace kelvora
