/*
 * Puts small VRML texts and a hand-built cube through the VRML reader and its two writers. A text
 * goes to a temporary file, a reader parses it into a GeometryBuilder, and the tests compare the
 * load result, the warnings and the builder's facet count, bounds or area; the writer tests go the
 * other way, and the cube is read back from its own file. VRML lengths are metres and facets are
 * in millimetres, so expected bounds are 1000 times the numbers in the text. Versions are passed
 * as codes, 6 for VRML 1.0 and 7 for VRML 2.0.
 */
#include "geometry/vrml/file_vrml.h"

#include "geometry/geometry.h"
#include "geometry/geometry_collection.h"
#include "geometry/io/cad3d_test_support.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/vrml/vrml_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// ASSERT_TRUE needs a void function, so a failed write is only recorded here and the caller goes
// on with the path.
std::string writeVrml(const std::string& text, const std::string& name = "t.wrl")
{
    const std::string path = test::makeTempDir("vrml") + "/" + name;
    EXPECT_TRUE(test::writeFileBytes(path, text));
    return path;
}

// The Separator stays open: a case appends its face set and the closing brace, and the "unclosed
// separator" case leaves that brace out.
const std::string kTriangle1 = "#VRML V1.0 ascii\nSeparator {\n Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n";

// A #VRML header with a version that has no reader gives type 0 and UnsupportedVariant; a text
// without that header gives 9 and WrongContent. A caller can so tell an unsupported VRML file from
// one that is no VRML.
TEST(FileVrml, DetectsTheVersionFromTheFirstTwoWords)
{
    struct Case {
        const char* name;
        std::string text;
        int type;
        LoadResult loadResult;
    };
    const Case cases[] = {
        {"2.0", "#VRML V2.0 utf8\nShape { geometry Box { size 1 1 1 } }\n", 7, LoadResult::Loaded},
        {"1.0", "#VRML V1.0 ascii\nSeparator { Cube { } }\n", 6, LoadResult::Loaded},
        {"other version", "#VRML V3.0 utf8\n", 0, LoadResult::UnsupportedVariant},
        {"no header", "Shape { }\n", 9, LoadResult::WrongContent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeVrml(c.text);
        EXPECT_EQ(File_VRML(path).getFileType(), c.type);
        EXPECT_EQ(test::readThroughLoadJob(path).result, c.loadResult);
    }
}

// The exact text is checked as well as the facets read back, since a writer and a reader wrong by
// the same factor would still agree with each other.
TEST(FileVrml, WritersUseMetresAndReadBackInMillimetres)
{
    GeometryBuilder builder;
    std::vector<Facet> cube;
    // Corners 0 to 3 go round the bottom and corner k + 4 stands above corner k. The edges of 10,
    // 20 and 5 mm differ, so a swapped axis shows.
    const Point3D c[8] = {{0, 0, 0}, {10, 0, 0}, {10, 20, 0}, {0, 20, 0},
                          {0, 0, 5}, {10, 0, 5}, {10, 20, 5}, {0, 20, 5}};
    // Two triangles per side, with normals pointing outwards. For {0, 3, 2} the edges (0, 20, 0)
    // and (10, 20, 0) have the cross product (0, 0, -200), which points down and out of the
    // bottom.
    const int faces[12][3] = {{0, 3, 2}, {0, 2, 1}, {4, 5, 6}, {4, 6, 7}, {0, 1, 5}, {0, 5, 4},
                              {3, 6, 2}, {3, 7, 6}, {0, 4, 7}, {0, 7, 3}, {1, 2, 6}, {1, 6, 5}};
    for (const auto& f : faces) {
        cube.push_back(Facet::fromVertices(c[f[0]], c[f[1]], c[f[2]]));
        builder.addFacet(cube.back());
    }
    GeometryCollection collection(true);
    collection.addGeometry(builder.createGeometry().release());
    for (const int version : {6, 7}) {
        SCOPED_TRACE(version);
        const std::string path = test::makeTempDir("vrml_write") + "/cube.wrl";
        std::unique_ptr<File_Geometry> writer = createGeometryFileWriter(version, path);
        ASSERT_TRUE(writer);
        test::RecordingProgress progress;
        // write() answers false when it ran to its end and true when it was cancelled, as in the
        // last part of this test.
        EXPECT_FALSE(writer->write(&progress, &collection, false));
        const std::string text = test::readFileBytes(path);
        EXPECT_EQ(text.rfind(version == 6 ? "#VRML V1.0 ascii\n" : "#VRML V2.0 utf8\n", 0), 0u);
        int points = 0, faceLines = 0;
        // Point lines and face lines both end in a comma and a line break; the three characters
        // before that comma tell them apart, as a face line has ",-1" there. The header precedes
        // the first match, so at - 3 cannot fall below zero.
        for (std::size_t at = text.find(",\n"); at != std::string::npos; at = text.find(",\n", at + 1))
            text.compare(at - 3, 3, ",-1") == 0 ? ++faceLines : ++points;
        // The writers do not share points between facets: 12 facets of 3 points give 36 lines,
        // where shared corners would give 8.
        EXPECT_EQ(points, 36);
        EXPECT_EQ(faceLines, 12);
        EXPECT_NE(text.find(" 0.010000000 0.000000000 0.000000000,\n"), std::string::npos);
        EXPECT_EQ(progress.percentages.back(), 100);

        const test::ReadOutcome back = test::readThroughLoadJob(path);
        EXPECT_EQ(back.result, LoadResult::Loaded);
        // Nine decimals of a metre are steps of 1e-6 mm, so rounding moves a coordinate by at most
        // half the tolerance.
        test::expectSameFacets(back.facets, cube, 1e-6);
    }

    // A cancelled write must leave no partial file, which by its header would still pass for VRML.
    const std::string cancelled = test::makeTempDir("vrml_cancel") + "/c.wrl";
    test::RecordingProgress stop;
    stop.cancelAfter = 3;
    EXPECT_TRUE(vrml::File_VRML02(cancelled).write(&stop, &collection, false));
    EXPECT_FALSE(std::filesystem::exists(cancelled));
}

// Each channel is divided by 255 and printed with three decimals: 128 / 255 = 0.50196 becomes
// 0.502. The colour has to be set before write(), which puts it into the file.
TEST(FileVrml, WritesTheMaterialColourTheCallerGives)
{
    GeometryBuilder builder;
    builder.addFacet(Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    GeometryCollection collection(true);
    collection.addGeometry(builder.createGeometry().release());
    const std::string folder = test::makeTempDir("vrml_colour");
    vrml::File_VRML01 version1(folder + "/one.wrl");
    vrml::File_VRML02 version2(folder + "/two.wrl");
    for (vrml::File_VRML01* writer : std::initializer_list<vrml::File_VRML01*>{&version1, &version2}) {
        writer->setDiffuseColour(255, 128, 0);
        test::RecordingProgress progress;
        EXPECT_FALSE(writer->write(&progress, &collection, false));
        EXPECT_NE(test::readFileBytes(writer->getPath().string()).find("diffuseColor 1.000 0.502 0.000\n"),
                  std::string::npos);
    }
}

// Rows that expect Unreadable have 0 facets, and that is checked too: a text that fails late, such
// as the unclosed separator, must not leave the facets before the failure in the builder.
struct ParseCase {
    const char* name;
    std::string text;
    LoadResult result;
    int facets;
    Box3D bounds; // checked when facets > 0
};

// The facet count tells how many copies a USE placed (a box is 12 facets, so 36 means three boxes)
// and the bounds tell where they are. A copy takes the transform of the place that uses it: the
// separator used twice spans -1 to 1, 4 to 6 and 9 to 11 in x, hence -1000 to 11000.
TEST(FileVrml, ParsesNodesFieldsAndTransforms)
{
    const Box3D unitTriangle = Box3D::fromValues(0, 0, 0, 1000, 1000, 0);
    // A Transform scales, then rotates, then translates. In the case with one over a shape, point
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and moved to (1, 2, 0); (0, 1, 0) ends
    // at (-1, 0, 0) and the origin at (1, 0, 0). That gives x from -1000 to 1000 and y from 0 to
    // 2000. Moving first would put the origin at (0, 2, 0) instead.
    const ParseCase cases[] = {
        {"1.0 face set", kTriangle1 + " IndexedFaceSet { coordIndex [ 0, 1, 2, -1 ] }\n}\n", LoadResult::Loaded, 1,
         unitTriangle},
        {"missing final -1", kTriangle1 + " IndexedFaceSet { coordIndex [ 0, 1, 2 ] }\n}\n", LoadResult::Loaded, 1,
         unitTriangle},
        {"one-point polygon at the end", kTriangle1 + " IndexedFaceSet { coordIndex [ 0, 1, 2, -1, 2 ] }\n}\n",
         LoadResult::Loaded, 1, unitTriangle},
        {"unknown field list and comments",
         kTriangle1 + " IndexedFaceSet { # a comment } ]\n materialIndex [ 1 [ 2 ] 3 ] coordIndex [ 0 1 2 ] }\n}\n",
         LoadResult::Loaded, 1, unitTriangle},
        {"2.0 shape with appearance",
         "#VRML V2.0 utf8\nShape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
         " geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] }\n}\n",
         LoadResult::Loaded, 1, unitTriangle},
        {"2.0 transform over a shape",
         "#VRML V2.0 utf8\nTransform { translation 1 0 0 rotation 0 0 1 1.5707963267948966 scale 2 2 2\n"
         " children [ Shape { geometry IndexedFaceSet { coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
         " coordIndex [ 0 1 2 -1 ] } } ] }\n",
         LoadResult::Loaded, 1, Box3D::fromValues(-1000, 0, 0, 1000, 2000, 0)},
        {"quad tessellated",
         "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [ 0 0 0, 2 0 0, 2 1 0, 0 1 0 ] }\n"
         " IndexedFaceSet { coordIndex [ 0 1 2 3 -1 ] } }\n",
         LoadResult::Loaded, 2, Box3D::fromValues(0, 0, 0, 2000, 1000, 0)},
        {"1.0 cube", "#VRML V1.0 ascii\nSeparator { Cube { width 4 height 6 depth 8 } }\n", LoadResult::Loaded, 12,
         Box3D::fromValues(-2000, -4000, -3000, 2000, 4000, 3000)},
        {"two 2.0 boxes at the top level",
         "#VRML V2.0 utf8\nShape { geometry Box { size 2 2 2 } }\n"
         "Transform { translation 5 0 0 children Shape { geometry Box { size 2 2 2 } } }\n",
         LoadResult::Loaded, 24, Box3D::fromValues(-1000, -1000, -1000, 6000, 1000, 1000)},
        {"use of an ancestor's face set",
         kTriangle1
             + " DEF tri IndexedFaceSet { coordIndex [ 0 1 2 ] }\n Separator { Translation { translation 0 0 1 }"
               " USE tri } }\n",
         LoadResult::Loaded, 2, Box3D::fromValues(0, 0, 0, 1000, 1000, 1000)},
        // DEF names are the file's: a USE finds the latest one before it anywhere in the tree.
        {"use of a sibling's face set",
         kTriangle1
             + " Separator { DEF tri IndexedFaceSet { coordIndex [ 0 1 2 ] } }\n"
               " Separator { Translation { translation 0 0 1 } USE tri } }\n",
         LoadResult::Loaded, 2, Box3D::fromValues(0, 0, 0, 1000, 1000, 1000)},
        {"1.0 separator used twice, each under its own translation",
         "#VRML V1.0 ascii\nSeparator { DEF cube Separator { Cube { width 2 height 2 depth 2 } }\n"
         " Separator { Translation { translation 5 0 0 } USE cube }\n"
         " Separator { Translation { translation 10 0 0 } USE cube } }\n",
         LoadResult::Loaded, 36, Box3D::fromValues(-1000, -1000, -1000, 11000, 1000, 1000)},
        {"2.0 transform used twice, its own transform under each user's",
         "#VRML V2.0 utf8\n"
         "DEF cube Transform { translation 1 0 0 children [ Shape { geometry Box { size 2 2 2 } } ] }\n"
         "Transform { translation 0 5 0 children [ USE cube ] }\n"
         "Transform { translation 0 10 0 rotation 0 0 1 3.141592653589793 children USE cube }\n",
         LoadResult::Loaded, 36, Box3D::fromValues(-2000, -1000, -1000, 2000, 11000, 1000)},
        {"2.0 box geometry used in another shape",
         "#VRML V2.0 utf8\nShape { geometry DEF b Box { size 2 2 2 } }\n"
         "Transform { translation 0 0 4 children Shape { geometry USE b } }\n",
         LoadResult::Loaded, 24, Box3D::fromValues(-1000, -1000, -1000, 1000, 1000, 5000)},
        // Before its definition ends a name names nothing: a node cannot hold itself.
        {"use inside its own definition",
         "#VRML V2.0 utf8\nDEF g Group { children [ Shape { geometry Box { size 2 2 2 } } USE g ] }\nUSE g\n",
         LoadResult::Loaded, 24, Box3D::fromValues(-1000, -1000, -1000, 1000, 1000, 1000)},
        {"DEF of a skipped node",
         kTriangle1
             + " DEF red Material { diffuseColor 1 0 0 }\n USE red\n"
               " IndexedFaceSet { coordIndex [ 0 1 2 ] } }\n",
         LoadResult::Loaded, 1, unitTriangle},
        // The values shift: point 1 becomes (0, 0, 0), equal to point 0, and the facet is refused.
        {"plus sign is a word",
         "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [ 0 0 0, +1 0 0, 0 1 0, 1 1 0 ] }\n"
         " IndexedFaceSet { coordIndex [ 0 1 2 ] } }\n",
         LoadResult::Loaded,
         0,
         {}},
        {"hash inside a string",
         "#VRML V2.0 utf8\nWorldInfo { title \"a # b\" }\n"
         "Shape { geometry Box { size 2 2 2 } }\n",
         LoadResult::Loaded, 12, Box3D::fromValues(-1000, -1000, -1000, 1000, 1000, 1000)},
        // A prototype's body is a template: only the scene after the declarations is read, and
        // an instance is skipped like any node type the reader does not know.
        {"PROTO declaration and instance",
         "#VRML V2.0 utf8\nPROTO Unit [ field SFVec3f size 2 2 2 field MFNode extra [ ]\n"
         " exposedField SFNode look Appearance { } ]\n"
         "{ Shape { geometry Box { size IS size } } PROTO Inner [ ] { Group { } } }\n"
         "Unit { size 4 4 4 }\nShape { geometry Box { size 2 2 2 } }\n",
         LoadResult::Loaded, 12, Box3D::fromValues(-1000, -1000, -1000, 1000, 1000, 1000)},
        {"EXTERNPROTO with a URL list and with one URL",
         "#VRML V2.0 utf8\nEXTERNPROTO Far [ field SFFloat r ] [ \"far.wrl#Far\" \"http://x/far.wrl#Far\" ]\n"
         "EXTERNPROTO Near [ ] \"near.wrl\"\n"
         "Transform { translation 5 0 0 children [ Far { r 1 } Shape { geometry Box { size 2 2 2 } } ] }\n",
         LoadResult::Loaded, 12, Box3D::fromValues(4000, -1000, -1000, 6000, 1000, 1000)},
        {"PROTO without its body",
         "#VRML V2.0 utf8\nPROTO Unit [ field SFFloat r 1 ]\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"PROTO body never closed",
         "#VRML V2.0 utf8\nPROTO Unit [ ] { Shape { geometry Box { size 2 2 2 } }\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"EXTERNPROTO without a URL",
         "#VRML V2.0 utf8\nEXTERNPROTO Far [ ]\nShape { geometry Box { size 2 2 2 } }\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"second translation",
         kTriangle1
             + " Translation { translation 1 0 0 }\n Translation { translation 0 1 0 }\n"
               " IndexedFaceSet { coordIndex [ 0 1 2 ] } }\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"2.0 box without size", "#VRML V2.0 utf8\nShape { geometry Box { } }\n", LoadResult::Unreadable, 0, {}},
        {"coord used from a sibling",
         "#VRML V2.0 utf8\nGroup { children [ Shape { geometry IndexedFaceSet { coord DEF pts Coordinate { "
         "point [ 0 0 0, 1 0 0, 0 1 0 ] } } }\n"
         " Shape { geometry IndexedFaceSet { coord USE pts coordIndex [ 0 1 2 ] } } ] }\n",
         LoadResult::Loaded, 1, unitTriangle},
        {"coord naming a box",
         "#VRML V2.0 utf8\nShape { geometry DEF b Box { size 2 2 2 } }\n"
         "Shape { geometry IndexedFaceSet { coord USE b coordIndex [ 0 1 2 ] } }\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"point number beyond the coordinates",
         kTriangle1 + " IndexedFaceSet { coordIndex [ 0, 1, 3, -1 ] }\n}\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"negative point number",
         kTriangle1 + " IndexedFaceSet { coordIndex [ 0, -5, 2, -1 ] }\n}\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"file ends inside a skipped node",
         "#VRML V2.0 utf8\nShape { appearance Appearance { material Material {",
         LoadResult::Unreadable,
         0,
         {}},
        {"unclosed separator",
         kTriangle1 + " IndexedFaceSet { coordIndex [ 0, 1, 2 ] }\n",
         LoadResult::Unreadable,
         0,
         {}},
        {"nesting beyond the limit",
         "#VRML V1.0 ascii\n" +
             [] {
                 // A reader that went one call deeper per group would need 20000 nested calls
                 // here; the nesting limit has to end the read as Unreadable before that.
                 std::string s;
                 for (int i = 0; i < 20000; ++i)
                     s += "Group { ";
                 return s;
             }(),
         LoadResult::Unreadable,
         0,
         {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeVrml(c.text);
        File_VRML file(path);
        bool supported = true;
        // The header check must pass for the unreadable cases too, so that their failure comes
        // from the body.
        ASSERT_TRUE(file.isFileOfType(&supported));
        GeometryBuilder builder;
        test::RecordingProgress progress;
        EXPECT_EQ(file.read(&progress, &builder, false), c.result);
        EXPECT_EQ(builder.getFacetCount(), std::uint64_t(c.facets));
        if (c.facets > 0) {
            const Box3D b = builder.getBounds();
            EXPECT_TRUE(b.minCorner().equals(c.bounds.minCorner(), 1e-3)) << b.minX << " " << b.minY << " " << b.minZ;
            EXPECT_TRUE(b.maxCorner().equals(c.bounds.maxCorner(), 1e-3)) << b.maxX << " " << b.maxY << " " << b.maxZ;
        }
        if (c.result == LoadResult::Unreadable) {
            // Only that a position is set is checked, not which one, so a parser change may move
            // it.
            EXPECT_GT(file.getErrorPosition(), 0);
        }
    }
}

// The warnings say what a read left out: a USE of a name no DEF gave, and the copies that
// uses of uses would multiply past the budget (here 50 facets and nodes), cut there.
TEST(FileVrml, WarnsOfUsesItCannotPlace)
{
    // Each level uses the one before it twice, so the text grows by one line per level while the
    // boxes double: u12 alone stands for 4096 boxes, or 49152 facets. The budget on copies keeps
    // such a read short.
    std::string doubling = "#VRML V2.0 utf8\nDEF u0 Shape { geometry Box { size 2 2 2 } }\n";
    for (int level = 1; level <= 12; ++level)
        doubling += "DEF u" + std::to_string(level) + " Group { children [ USE u" + std::to_string(level - 1) + " USE u"
                    + std::to_string(level - 1) + " ] }\n";
    // Here each level has one use, so a group never stands for more than one box and only the
    // depth grows. n0 to n1023 give a box each, 12288 facets in all; n1024 to n1100 give none.
    std::string chain = "#VRML V2.0 utf8\nDEF n0 Shape { geometry Box { size 2 2 2 } }\n";
    for (int level = 1; level <= 1100; ++level)
        chain += "DEF n" + std::to_string(level) + " Group { children [ USE n" + std::to_string(level - 1) + " ] }\n";
    struct Case {
        const char* name;
        std::string text;
        std::uint64_t facets;
        // Compared as a whole list, so an extra warning fails a case just as a lost one does.
        std::vector<std::string> warnings;
        // Rows that leave this out get 50. The chain sets kMaxUsedFacets, as a budget of 50 would
        // cut it long before the depth limit does.
        std::int64_t budget = 50;
    };
    // Of the two unknown names in the first case, one is quoted and the other only counted. In the
    // doubling case 35 facets are two boxes and 11 facets of a third, so the budget can cut inside
    // a box.
    const Case cases[] = {
        {"unknown names, a skipped node's name",
         "#VRML V2.0 utf8\nDEF red Material { }\nShape { appearance Appearance { material USE red } "
         "geometry Box { size 2 2 2 } }\nUSE nowhere\nShape { geometry USE elsewhere }\n",
         12,
         {"USE of \"nowhere\", a name no DEF before it gave, was ignored (and 1 more USEs)."}},
        {"used before its DEF",
         "#VRML V1.0 ascii\nSeparator { USE late DEF late Cube { } }\n",
         12,
         {"USE of \"late\", a name no DEF before it gave, was ignored."}},
        // 12 facets of u0 itself, then 50 from the uses of u12's first USE: 15 nodes and 35 facets.
        {"uses of uses past the budget",
         doubling,
         12 + 35,
         {"USE of \"u11\" would add more than 50 facets; the copies past them were not loaded."}},
        // Group n reaches the box through n uses: up to n = 1023 they stay within 1024 levels.
        {"a chain of uses deeper than the limit",
         chain,
         12 * 1024,
         {"USE of \"n1099\" nests more than 1024 levels deep; the copies below were not loaded."},
         vrml::kMaxUsedFacets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeVrml(c.text);
        // Both readers get the path, but only the one for the detected version reads it. The
        // File_VRML01 reference offers the budget and the warnings for either version.
        vrml::File_VRML02 two(path);
        vrml::File_VRML01 one(path);
        vrml::File_VRML01& reader = File_VRML::detectVersion(path) == 7 ? two : one;
        reader.setUsedFacetBudget(c.budget);
        GeometryBuilder builder;
        test::RecordingProgress progress;
        // Copies left out do not fail the read; only the warnings tell of them.
        EXPECT_EQ(reader.read(&progress, &builder, false), LoadResult::Loaded);
        EXPECT_EQ(builder.getFacetCount(), c.facets);
        EXPECT_EQ(reader.loadWarnings(), c.warnings);
    }
}

// The builder must stay empty even though the cube's data comes before the damage. The test also
// shows that read() needs no isFileOfType() call first.
TEST(FileVrml, UnbalancedBracesAreAFormattingError)
{
    // admesh's cube cut before its last brace, with one brace too many, and followed by a
    // field block that is never closed.
    for (const char* name : {"cube-missing-brace.wrl", "cube-extra-brace.wrl", "cube-open-field.wrl"}) {
        SCOPED_TRACE(name);
        File_VRML file(test::dataPath(std::string("geometry/data/vrml/") + name));
        GeometryBuilder builder;
        test::RecordingProgress progress;
        EXPECT_EQ(file.read(&progress, &builder, false), LoadResult::Unreadable);
        EXPECT_EQ(builder.getFacetCount(), 0u);
        EXPECT_GT(file.getErrorPosition(), 0);
    }
    // The cube as admesh wrote it reads, and so do its corners after prototype declarations.
    File_VRML whole(test::dataPath("geometry/data/cad3d/cube-admesh.wrl"));
    GeometryBuilder builder;
    EXPECT_EQ(whole.read(nullptr, &builder, false), LoadResult::Loaded);
    EXPECT_EQ(builder.getFacetCount(), 12u);
    File_VRML withPrototypes(test::dataPath("geometry/data/vrml/cube-proto.wrl"));
    GeometryBuilder after;
    EXPECT_EQ(withPrototypes.read(nullptr, &after, false), LoadResult::Loaded);
    EXPECT_EQ(after.getFacetCount(), 12u);
    // Equal counts could hide a shape taken from a prototype's body in place of a real one, so the
    // bounds must agree too.
    EXPECT_TRUE(after.getBounds().isAlmostEqual(builder.getBounds()));
}

// A face set of one polygon in the z = 0 plane (VRML 1.0, metres).
std::string polygonFaceSet(const std::vector<Point2D>& outline)
{
    // to_string prints six decimals, which is exact for the whole-number outlines used here.
    // Points are numbered in outline order, so a triangle gets the indices 0 1 2 -1. The comma
    // after the last point is one the reader has to accept.
    std::string points, indices;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        points += std::to_string(outline[k].x) + " " + std::to_string(outline[k].y) + " 0, ";
        indices += std::to_string(k) + " ";
    }
    return "#VRML V1.0 ascii\nSeparator { Coordinate3 { point [ " + points + "] }\n IndexedFaceSet { coordIndex [ "
           + indices + "-1 ] } }\n";
}

// A comb: a bar along the bottom with teeth standing up, the outline counter-clockwise.
std::vector<Point2D> comb(int teeth)
{
    // The outline starts at the bottom right and runs back along the top from right to left.
    // comb(1) is (2, 0), (2, 1), (1, 1), (1, 3), (0, 3), (0, 1), (0, 0): four points per tooth and
    // three more, so 300 teeth give 1203. Point (0, 1) lies on the straight left side, so the
    // tessellator also meets a corner of 180 degrees.
    std::vector<Point2D> p{{double(2 * teeth), 0.0}};
    for (int t = teeth - 1; t >= 0; --t) {
        const double x = 2.0 * t;
        p.push_back({x + 2.0, 1.0});
        p.push_back({x + 1.0, 1.0});
        p.push_back({x + 1.0, 3.0});
        p.push_back({x, 3.0});
    }
    p.push_back({0.0, 1.0});
    p.push_back({0.0, 0.0});
    return p;
}

// Coverage is measured by area: a gap makes the sum too small, an overlap or a facet outside the
// outline makes it too large. The bow tie crosses itself at (2, 1), which is not among its points;
// each lobe has a side of 2 m and reaches 2 m to the crossing, so 2 m^2 each and 4 together.
TEST(VrmlTessellation, PolygonFacesCoverTheirOutlineOnly)
{
    // Expected areas in m^2 from the outlines themselves: a comb of n teeth is a 2n x 1 bar and n
    // teeth of 1 x 2; the bow tie's lobes are two triangles of base 2 and height 1 (odd winding).
    struct Case {
        const char* name;
        std::vector<Point2D> outline;
        double area;
        // False for the bow tie, whose outline turns one way round one lobe and the other way
        // round the other.
        bool counterClockwise; // every facet turns as the outline does
    } const cases[] = {
        {"L-shaped hexagon", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3.0, true},
        {"comb of 300 teeth (1203 points)", comb(300), 600.0 + 600.0, true},
        {"bow tie", {{0, 0}, {4, 2}, {4, 0}, {0, 2}}, 4.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File_VRML file(writeVrml(polygonFaceSet(c.outline)));
        GeometryBuilder builder;
        ASSERT_EQ(file.read(nullptr, &builder, false), LoadResult::Loaded);
        ASSERT_GT(builder.getFacetCount(), 0u);
        double area = 0.0;
        for (std::uint64_t f = 0; f < builder.getFacetCount(); ++f) {
            const Facet t = builder.getFacet(f);
            // In the plane z = 0 this is twice the signed area, positive for a counter-clockwise
            // facet. A facet of no area fails the check below as well.
            const double z = Point3D::cross(t.vertex1 - t.vertex0, t.vertex2 - t.vertex0).z;
            if (c.counterClockwise) {
                EXPECT_GT(z, 0.0) << "facet " << f;
            }
            // The absolute value keeps facets of opposite turn from cancelling out. The sum is in
            // mm^2, so the hexagon's 3.0 m^2 arrives as 3000000.
            area += std::fabs(z) / 2.0;
        }
        // the reader works in millimetres
        EXPECT_NEAR(area / 1e6, c.area, 1e-6 * c.area);
    }
}

} // namespace
} // namespace kelvora
