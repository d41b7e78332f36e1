/*
 * Drives GeometryLoad from a path to the geometry it hands over, with a fake controller that
 * counts uploads and can be told to throw. Most tests go through loadPath, which bundles the
 * result code, the geometry and the recorded progress so they can be examined after the loader is
 * gone. They cover the result for each kind of bad input, naming, placement and failure during the
 * hand-over. The unit test calls loadFile on its own builder instead, and the last test covers the
 * file type tables.
 */
#include "geometry/io/geometry_load.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
#include "geometry/io/cad_load_result.h"
#include "geometry/io/file_geometry.h"
#include "geometry/geometry_fakes.h"
#include "geometry/transform_set.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace kelvora {
namespace {

const std::string kFacet = "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
                           " endloop\nendfacet\n";

// An 84-byte binary STL with a count and no records, which is a complete file only for a count of
// 0.
std::string binaryHeaderOnly(std::uint32_t count)
{
    std::string bytes(80, ' ');
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    return bytes;
}

// The progress recorder lives in here because load takes it by reference and the tests read its
// entries after loadPath has returned.
struct LoadOutcome {
    LoadResult result;
    std::unique_ptr<Geometry> geometry;
    test::RecordingProgress progress;
};

// The loader is destroyed on return, so the geometry must not depend on it. The controller is only
// borrowed and has to outlive the call.
LoadOutcome loadPath(const std::string& path, test::FakeCadIOController& controller,
                     const TransformSet* transform = nullptr)
{
    LoadOutcome out;
    GeometryLoad load(path);
    load.setCadIOController(&controller);
    out.result = load.load(out.progress, &out.geometry, transform);
    EXPECT_EQ(out.result, load.getResult());
    return out;
}

TEST(GeometryLoad, ResultCodesByFileNameAndContent)
{
    const std::string dir = test::makeTempDir("geometry_load");
    // Writes a file and returns its path. It runs while the case table is being filled, so all the
    // files exist before the first load.
    const auto put = [&](const std::string& name, const std::string& bytes) {
        EXPECT_TRUE(test::writeFileBytes(dir + "/" + name, bytes));
        return dir + "/" + name;
    };
    // The length is given because the bytes contain zeros; without it the string would end at the
    // first one, after four bytes.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20);
    struct Case {
        const char* name;
        std::string path;
        LoadResult result;
    };
    const Case cases[] = {
        {"<none>", "<none>", LoadResult::NoFileName},
        {"empty name", "", LoadResult::NoFileName},
        {"no extension", put("model", "solid a\n" + kFacet + "endsolid\n"), LoadResult::UnknownExtension},
        {"unknown extension", put("model.obj", "v 0 0 0\n"), LoadResult::UnknownExtension},
        {"missing file", dir + "/missing.stl", LoadResult::FileMissing},
        {"image named stl", put("photo.stl", jpeg + std::string(200, 'x')), LoadResult::WrongContent},
        {"upper-case extension", put("UPPER.STL", "solid a\n" + kFacet + "endsolid\n"), LoadResult::Loaded},
        {"binary with no facets", put("empty-binary.stl", binaryHeaderOnly(0)), LoadResult::Empty},
        {"binary with no facets and a stray byte", put("odd.stl", binaryHeaderOnly(0) + "x"), LoadResult::WrongContent},
        {"ASCII with no facets", put("empty-ascii.stl", "solid nothing\nendsolid nothing\n"), LoadResult::Empty},
        {"only degenerate facets",
         put("flat.stl", "solid f\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 "
                         "vertex 2 0 0 endloop endfacet\nendsolid\n"),
         LoadResult::Empty},
        {"cut binary", test::dataPath("geometry/data/stl/cube-truncated.stl"), LoadResult::UnreadablePartialKept},
        {"count beyond the file", test::dataPath("geometry/data/stl/huge-count.stl"),
         LoadResult::UnreadablePartialKept},
        {"count below the records", test::dataPath("geometry/data/stl/cube-count-low.stl"),
         LoadResult::UnreadablePartialKept},
        {"count of none over whole records", test::dataPath("geometry/data/stl/cube-count-zero.stl"),
         LoadResult::UnreadablePartialKept},
        {"bad number after facets", test::dataPath("geometry/data/stl/cube-bad-number.stl"),
         LoadResult::UnreadablePartialKept},
        {"bad number in the first facet", test::dataPath("geometry/data/stl/first-facet-bad-number.stl"),
         LoadResult::Unreadable},
        {"ends inside a facet's numbers",
         put("cut.stl", "solid a\n" + kFacet + "facet normal 0 0 1 outer loop vertex 1"),
         LoadResult::UnreadablePartialKept},
    };
    // What decides between the two unreadable results is whether a facet was read before the
    // damage: a bad number in the first facet gives Unreadable, and one later keeps the part read.
    // The flat case has its corners on one line, so its only facet is refused and the load counts
    // as Empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller per case starts the upload count at zero.
        test::FakeCadIOController controller;
        LoadOutcome out = loadPath(c.path, controller);
        EXPECT_EQ(out.result, c.result);
        // Partial content is handed over just like a full load, with one upload. The other results
        // must leave the geometry pointer null and upload nothing.
        const bool handedOver = c.result == LoadResult::Loaded || c.result == LoadResult::UnreadablePartialKept;
        EXPECT_EQ(out.geometry != nullptr, handedOver);
        EXPECT_EQ(controller.geometryUploads, handedOver ? 1 : 0);
    }
}

// Copies the cube to a file name with a space to see how the name is formed. The binary read
// yields no solid name, so the file name without its extension is used, with the space turned into
// an underscore.
TEST(GeometryLoad, HandsTheGeometryOverWithFileFactsAndName)
{
    const std::string dir = test::makeTempDir("geometry_load_named");
    const std::string binary = test::readFileBytes(test::dataPath("geometry/data/stl/cube-binary.stl"));
    ASSERT_TRUE(test::writeFileBytes(dir + "/my part.stl", binary));
    test::FakeCadIOController controller;
    LoadOutcome out = loadPath(dir + "/my part.stl", controller);
    ASSERT_EQ(out.result, LoadResult::Loaded);
    EXPECT_EQ(out.geometry->getName(), "my_part");
    EXPECT_EQ(out.geometry->getFileType(), 2);
    EXPECT_EQ(out.geometry->getFilePath(), dir + "/my part.stl");
    EXPECT_EQ(out.geometry->getFacetCount(), 12u);
    EXPECT_EQ(out.progress.captions, std::vector<int>({14, 14}));
    EXPECT_EQ(out.progress.statuses, std::vector<int>({14, 14, 8}));
    // Busy is switched on once and off once, so the load leaves no busy state behind.
    EXPECT_EQ(out.progress.busyCalls, std::vector<bool>({true, false}));

    // A solid name in the file wins over the file name.
    LoadOutcome named = loadPath(test::dataPath("geometry/data/stl/cube-ascii.stl"), controller);
    EXPECT_EQ(named.geometry->getName(), "Processed_by_ADMesh_version_0.98.4");
    EXPECT_EQ(geometryFileTypeName(named.geometry->getFileType()), "STL Ascii");
}

// Mirroring reverses the winding of every triangle, so corners and normals must be corrected
// together. The cube spans z 3 to 5.5; the mirror gives -5.5 to -3, and the shift by 20 afterwards
// gives 14.5 to 17. Shifting first would end at negative z.
TEST(GeometryLoad, MirroringPlacementKeepsNormalsOutwardAndIsRecorded)
{
    test::FakeCadIOController controller;
    TransformSet ts;
    ts.setMirror(false, false, true);
    ts.setTranslation(0, 0, 20);
    LoadOutcome out = loadPath(test::dataPath("geometry/data/stl/cube-binary.stl"), controller, &ts);
    ASSERT_EQ(out.result, LoadResult::Loaded);
    EXPECT_TRUE(out.geometry->getMatrix() == ts.toMatrix());
    EXPECT_TRUE(out.geometry->getTransformSet().equals(ts));
    const Box3D box = out.geometry->getBoundingBox();
    EXPECT_NEAR(box.minZ, 14.5, 1e-5);
    EXPECT_NEAR(box.maxZ, 17.0, 1e-5);
    const Point3D centre = box.center();
    for (std::uint64_t f = 0; f < out.geometry->getFacetCount(); ++f) {
        const Facet facet = out.geometry->getFacet(f);
        // In a convex body the vector from the centre to a corner has a positive product with the
        // outward normal, so a flipped normal fails here.
        EXPECT_GT(Point3D::dot(facet.normal, facet.vertex0 - centre), 0.0) << f;
        // Computes the normal again from the corner order, which catches a facet whose stored
        // normal is right while its winding is still mirrored.
        EXPECT_GT(Point3D::dot(facet.normal, Facet::fromVertices(facet.vertex0, facet.vertex1, facet.vertex2).normal),
                  0.999)
            << f;
    }
}

// The file itself reads well and the upload throws. The caller gets a result code instead of the
// exception, no geometry, and a busy state that has been switched off despite the failure.
TEST(GeometryLoad, ExceptionDuringHandOverGives1003AndNoGeometry)
{
    test::FakeCadIOController controller;
    controller.throwOnUpload = true;
    LoadOutcome out = loadPath(test::dataPath("geometry/data/stl/cube-ascii.stl"), controller);
    EXPECT_EQ(out.result, LoadResult::ExceptionWhileHandingOver);
    EXPECT_EQ(out.geometry, nullptr);
    EXPECT_EQ(out.progress.busyCalls.back(), false);
}

TEST(GeometryLoad, InchIsTheCallersSwitchNotTheActivePreferences)
{
    // The active preferences say inch: only the caller's switch may change the unit.
    Preferences inch(true);
    setActivePreferences(&inch);
    // Calls loadFile with a builder of its own, so no controller or hand-over is involved and the
    // bounds show just the unit conversion.
    auto maxZ = [](bool inchCorners) {
        GeometryLoad load(test::dataPath("geometry/data/stl/cube-binary.stl"));
        load.setInch(inchCorners);
        test::RecordingProgress progress;
        GeometryBuilder builder;
        EXPECT_EQ(load.loadFile(progress, &builder), LoadResult::Loaded);
        return builder.getBounds().maxZ;
    };
    const double inchZ = maxZ(true);
    const double millimetreZ = maxZ(false);
    // The active preferences point at a local object, so they are reset before it goes out of
    // scope and before the checks run.
    setActivePreferences(nullptr);
    // 5.5 read as inches is 139.7 millimetres.
    EXPECT_NEAR(inchZ, 5.5 * 25.4, 1e-3);
    EXPECT_NEAR(millimetreZ, 5.5, 1e-6);
}

// Type 9 has neither a name nor a writer, and a path without an extension gives 0. Extensions
// match in any case. Geometry and vector files are numbered separately: 3 is the result for VRML
// in one table and for EPS in the other.
TEST(GeometryFileTypes, NamesExtensionsAndWriters)
{
    EXPECT_EQ(geometryFileTypeName(2), "STL Binary");
    EXPECT_EQ(geometryFileTypeName(5), "DXF 3D Face");
    EXPECT_EQ(geometryFileTypeName(9), "");
    EXPECT_EQ(geometryFileTypeOfExtension("a/b.VRML"), 3);
    EXPECT_EQ(geometryFileTypeOfExtension("a/b"), 0);
    EXPECT_EQ(vectorFileTypeOfExtension("x.Eps"), 3);
    EXPECT_EQ(createGeometryFileWriter(9, "x.stl"), nullptr);
    std::unique_ptr<File_Geometry> writer = createGeometryFileWriter(1, "folder/model");
    ASSERT_TRUE(writer);
    writer->applyDefaultExtension();
    EXPECT_EQ(writer->getPath(), std::filesystem::path("folder/model.stl"));
}

} // namespace
} // namespace kelvora
