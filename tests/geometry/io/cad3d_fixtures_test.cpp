// Files written by independent tools (data/cad3d/make-fixtures.sh) read back to the facets of
// the STL they were made from.

#include "geometry/io/cad3d_test_support.h"
#include "geometry/io/cad_load_result.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(Cad3dFixtures, ToolOutputReadsToTheStlFacetsAndBounds)
{
    struct Case {
        const char* file;
        double scale;     // file units to the STL's
        double tolerance; // of the tool's number format, in STL units
    };
    // admesh writes the STL's numbers unchanged into VRML, whose unit is the metre; assimp
    // writes six significant digits.
    const Case cases[] = {
        {"cube-admesh.wrl", 1000.0, 1e-6}, {"sphere-admesh.wrl", 1000.0, 1e-6}, {"cube-assimp.3mf", 1.0, 1e-4},
        {"sphere-assimp.3mf", 1.0, 1e-4},  {"cube-admesh.dxf", 1.0, 1e-6},      {"sphere-admesh.dxf", 1.0, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string name(c.file);
        const std::string stl = name.substr(0, name.find('-')) + ".stl";
        const test::ReadOutcome source = test::readThroughLoadJob(test::dataPath("geometry/data/cad3d/" + stl));
        ASSERT_EQ(source.result, LoadResult::Loaded);
        const test::ReadOutcome read = test::readThroughLoadJob(test::dataPath("geometry/data/cad3d/" + name));
        ASSERT_EQ(read.result, LoadResult::Loaded);
        test::expectSameFacets(read.facets, source.facets, c.tolerance * c.scale * 2, c.scale);
        EXPECT_TRUE(read.bounds.minCorner().equals(source.bounds.minCorner() * c.scale, c.tolerance * c.scale));
        EXPECT_TRUE(read.bounds.maxCorner().equals(source.bounds.maxCorner() * c.scale, c.tolerance * c.scale));
    }
}

} // namespace
} // namespace kelvora
