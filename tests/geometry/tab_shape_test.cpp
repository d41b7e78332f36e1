/*
 * Checks two halves of placing a tab: a shape file is loaded and normalised to a cube of side 1
 * centred on the origin, then matrices scale, turn and move that unit shape. The matrix checks
 * therefore use coordinates of 0.5, the faces of that cube, so an expected offset is half a
 * dimension.
 */
#include "geometry/tab_shape.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "foundation/math/matrix4x4.h"
#include "geometry/facet.h"
#include "geometry/geometry.h"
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
    const LoadResult result = loadTabShapeFile(test::dataPath("geometry/data/stl/cube-ascii.stl"), shape);
    const bool stillInch = inch.isInch();
    // Cleared before the assertions, since a failing ASSERT returns at once and would leave the
    // active preferences pointing at the destroyed local.
    setActivePreferences(nullptr);

    ASSERT_EQ(result, LoadResult::Loaded);
    EXPECT_TRUE(stillInch); // the user's unit is back
    EXPECT_EQ(shape.getFacetCount(), 12u);
    const Box3D box = shape.getBounds();
    EXPECT_TRUE(box.minCorner().equals({-0.5, -0.5, -0.5}, 1e-6));
    EXPECT_TRUE(box.maxCorner().equals({0.5, 0.5, 0.5}, 1e-6));
}

TEST(TabShape, FlatShapeIsCentredWithoutDividingByZeroAndFailuresPassThrough)
{
    const std::string dir = test::makeTempDir("tab_shape");
    // The triangle spans 4 in x, 2 in y and nothing in z, all at z = 2. X and y are scaled
    // separately, by 1/4 and 1/2, while z is just shifted to 0.
    ASSERT_TRUE(test::writeFileBytes(dir + "/flat.stl", "solid flat\nfacet normal 0 0 1 outer loop vertex 0 0 2 "
                                                        "vertex 4 0 2 vertex 0 2 2 endloop endfacet\nendsolid\n"));
    GeometryBuilder flat;
    ASSERT_EQ(loadTabShapeFile(dir + "/flat.stl", flat), LoadResult::Loaded);
    const Box3D box = flat.getBounds();
    EXPECT_TRUE(box.minCorner().equals({-0.5, -0.5, 0.0}, 1e-6));
    EXPECT_TRUE(box.maxCorner().equals({0.5, 0.5, 0.0}, 1e-6));

    GeometryBuilder missing;
    EXPECT_EQ(loadTabShapeFile(dir + "/Block.stl", missing), LoadResult::FileMissing);
    EXPECT_EQ(missing.getFacetCount(), 0u);
}

} // namespace
} // namespace kelvora

namespace kelvora {
namespace {

Point3D moved(const Matrix4x4& m, Point3D p)
{
    m.transformPoint(p.x, p.y, p.z);
    return p;
}

TEST(TabPlacement, MatricesPlaceTheUnitShape)
{
    // Regular tab: length along the turned horizontal, height vertical.
    const Matrix4x4 regular = regularTabMatrix(5.0, 2.0, 1.0, 90.0, {10.0, 0.0, 3.0});
    // The arguments 5, 2, 1 act as length, width and height on the shape's z, x and y. At 90
    // degrees the length runs along +X, so z = 0.5 lands at 10 + 2.5.
    EXPECT_TRUE(moved(regular, {0, 0, 0}).equals({10, 0, 3}, 1e-9));
    EXPECT_TRUE(moved(regular, {0, 0, 0.5}).equals({12.5, 0, 3}, 1e-9)); // half the length
    EXPECT_TRUE(moved(regular, {0, 0.5, 0}).equals({10, 0, 3.5}, 1e-9)); // half the height
    EXPECT_TRUE(moved(regular, {0.5, 0, 0}).equals({10, 1, 3}, 1e-9));   // half the width

    const Matrix4x4 special = specialTabMatrix(2.0, 4.0, 6.0, 0.0, 0.0, 90.0, {1.0, 1.0, 1.0});
    // Scaling gives (1, 2, 3), the quarter turn about Z gives (-2, 1, 3), and the translation
    // gives (-1, 2, 4).
    EXPECT_TRUE(moved(special, {0.5, 0.5, 0.5}).equals({-1, 2, 4}, 1e-9));

    for (const Point3D dir : {Point3D(1, 0, 0), Point3D(-1, 0, 0), Point3D(0, -1, 0), Point3D(0.6, 0.8, 0)}) {
        SCOPED_TRACE(dir.x * 10 + dir.y);
        EXPECT_TRUE(moved(directionRotation(dir), {0, 0, 1}).equals(dir, 1e-9));
    }

    GeometryBuilder builder;
    builder.addFacet(Facet::fromVertices({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    std::unique_ptr<Geometry> tab = builder.createGeometry();
    tab->setMatrix(regularTabMatrix(5.0, 2.0, 1.0, 0.0, {4.0, 4.0, 0.0}));
    // The width is recovered from the matrix despite the translation.
    EXPECT_NEAR(tabScale(*tab).x, 2.0, 1e-9);
}

} // namespace
} // namespace kelvora
