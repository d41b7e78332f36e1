#include "geometry/tab_shape.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry_builder.h"
#include "geometry/io/cad_load_result.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

TEST(TabShape, ShapeFileIsReadInMillimetresAndScaledIntoTheUnitCube)
{
    Preferences inch(true);
    setActivePreferences(&inch);
    GeometryBuilder shape;
    const int result = loadTabShapeFile(test::dataPath("geometry/data/stl/cube-ascii.stl"), shape);
    const bool stillInch = inch.isInch();
    setActivePreferences(nullptr);

    ASSERT_EQ(result, cadload::Loaded);
    EXPECT_TRUE(stillInch); // the user's unit is back
    EXPECT_EQ(shape.getFacetCount(), 12u);
    const Box3D box = shape.getBounds();
    EXPECT_TRUE(box.minCorner().equals({-0.5, -0.5, -0.5}, 1e-6));
    EXPECT_TRUE(box.maxCorner().equals({0.5, 0.5, 0.5}, 1e-6));
}

TEST(TabShape, FlatShapeIsCentredWithoutDividingByZeroAndFailuresPassThrough)
{
    const std::string dir = test::makeTempDir("tab_shape");
    ASSERT_TRUE(test::writeFileBytes(dir + "/flat.stl", "solid flat\nfacet normal 0 0 1 outer loop vertex 0 0 2 "
                                                        "vertex 4 0 2 vertex 0 2 2 endloop endfacet\nendsolid\n"));
    GeometryBuilder flat;
    ASSERT_EQ(loadTabShapeFile(dir + "/flat.stl", flat), cadload::Loaded);
    const Box3D box = flat.getBounds();
    EXPECT_TRUE(box.minCorner().equals({-0.5, -0.5, 0.0}, 1e-6));
    EXPECT_TRUE(box.maxCorner().equals({0.5, 0.5, 0.0}, 1e-6));

    GeometryBuilder missing;
    EXPECT_EQ(loadTabShapeFile(dir + "/Block.stl", missing), cadload::FileMissing);
    EXPECT_EQ(missing.getFacetCount(), 0u);
}

} // namespace
} // namespace kelvora
