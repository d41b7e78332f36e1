/*
 * Checks how a material block works out its box and radii, either from single limits set by hand
 * or from the extents of a part's data. Two tables drive most of it: one builds turned blocks
 * through their setters, the other hands a BlockFitData to applyMethod and compares the box and
 * outer radius. For a turned block the two are tied together, since the radius is that of the
 * box's corners or, for a cylinder, half the box's side. The last tests cover custom values close
 * to the automatic block and the change from a flat to a turned block.
 */
#include "model/part/material_block.h"
#include "support/tolerances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace kelvora {
namespace {

using kelvora::test::kExactLengthTol;

TEST(MaterialBlockTest, TurnedBlockRadius)
{
    struct Case {
        const char* name;
        std::function<void(MaterialBlock&)> build;
        double minY, maxY, minZ, maxZ, minR, maxR, bottomZ;
    } cases[] = {
        {"symmetric rectangle",
         [](MaterialBlock& b) {
             // A symmetric block mirrors its upper limits, so 30 and 40 give -30 and -40 as well.
             // The corner radius is hypot(30, 40) = 50, and the bottom of a solid block lies at
             // minus that radius.
             b.setMaxY(30);
             b.setMaxZ(40);
         },
         -30, 30, -40, 40, 0, 50, -50},
        {"eccentric rectangle contains the axis",
         [](MaterialBlock& b) {
             b.setCylinderKind(0, false);
             b.setMinY(10);
             b.setMinZ(-5);
             b.setMaxY(30);
             b.setMaxZ(20);
             // The Y range of 10 to 30 misses the axis, so minY is pulled to 0; Z from -5 to 20
             // holds it already and stays. The radius then comes from the farthest corner,
             // hypot(30, 20), about 36.06.
             b.containAxis();
             b.update();
         },
         0, 30, -5, 20, 0, std::hypot(30.0, 20.0), -std::hypot(30.0, 20.0)},
        {"cylinder to inscribed square",
         [](MaterialBlock& b) {
             b.setCylinderKind(1, true);
             b.setMaxR(10);
             // The change of kind keeps the radius: the square's corners lie on the circle, so its
             // half side is 10 / sqrt(2), about 7.07.
             b.setCylinderKind(0, true);
         },
         -10 / std::sqrt(2.0), 10 / std::sqrt(2.0), -10 / std::sqrt(2.0), 10 / std::sqrt(2.0), 0, 10, -10},
        {"solid cylinder",
         [](MaterialBlock& b) {
             b.setCylinderKind(1, true);
             b.setMaxR(25);
         },
         -25, 25, -25, 25, 0, 25, -25},
        {"hollow cylinder",
         [](MaterialBlock& b) {
             b.setCylinderKind(1, true);
             b.setMaxR(25);
             // With a bore the bottom is the inner radius, 5, and no longer the far side at -25.
             b.setMinR(5);
         },
         -25, 25, -25, 25, 5, 25, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialBlock block(true);
        c.build(block);
        EXPECT_NEAR(block.minY(), c.minY, kExactLengthTol);
        EXPECT_NEAR(block.maxY(), c.maxY, kExactLengthTol);
        EXPECT_NEAR(block.minZ(), c.minZ, kExactLengthTol);
        EXPECT_NEAR(block.maxZ(), c.maxZ, kExactLengthTol);
        EXPECT_NEAR(block.minR(), c.minR, kExactLengthTol);
        EXPECT_NEAR(block.maxR(), c.maxR, kExactLengthTol);
        EXPECT_NEAR(block.bottomZ(), c.bottomZ, kExactLengthTol);
    }
}

TEST(MaterialBlockTest, FitMethods)
{
    const Box3D flatData = Box3D::fromValues(0, 0, 0, 100, 50, 0);
    // Z runs from -10 to 30 with its middle at 10, which is where the upper half starts.
    const Box3D geometry = Box3D::fromValues(-20, -10, -10, 20, 10, 30);
    struct Case {
        const char* name;
        bool cylindrical;
        int kind;
        int method;
        // Filled by position: the data box and its radius come first, then the geometry's box; the
        // last flag stands for inch.
        BlockFitData data;
        // Data without thickness gets 10 mm, or 12.7 mm in inch, downward from its top. A side
        // without extent gets the same amount, half to each side, so a line at Y 50 becomes 45 to
        // 55.
        Box3D box;
        // A turned cylinder takes the larger of half the thickness and the data radius: 3 gives 5,
        // but 8 stays 8. A turned rectangle is scaled as a whole: half sides of 3 and 4 have a
        // radius of 5, so a radius of 10 doubles them to 6 and 8. Flat blocks report 0.
        double maxR;
    } cases[] = {
        {"flat vector data get 10 mm",
         false,
         0,
         MaterialBlock::AllCadData,
         {flatData, 0, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(0, 0, -10, 100, 50, 0),
         0},
        {"flat vector data in inch get 12.7 mm",
         false,
         0,
         MaterialBlock::AllCadData,
         {flatData, 0, Box3D::emptyBox(), 0, false, true, false, true},
         Box3D::fromValues(0, 0, -12.7, 100, 50, 0),
         0},
        {"a flat line along X gets the thickness across it",
         false,
         0,
         MaterialBlock::AllCadData,
         {Box3D::fromValues(20, 50, 0, 80, 50, 0), 0, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(20, 45, -10, 80, 55, 0),
         0},
        {"a line along Y in inch",
         false,
         0,
         MaterialBlock::AllCadData,
         {Box3D::fromValues(3, 0, 0, 3, 40, 0), 0, Box3D::emptyBox(), 0, false, true, false, true},
         Box3D::fromValues(3 - 6.35, 0, -12.7, 3 + 6.35, 40, 0),
         0},
        {"a single point",
         false,
         0,
         MaterialBlock::AllCadData,
         {Box3D::fromValues(1, 2, 0, 1, 2, 0), 0, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(-4, -3, -10, 6, 7, 0),
         0},
        {"a turned line across the axis gets length along it",
         true,
         1,
         MaterialBlock::AllCadData,
         {Box3D::fromValues(5, 0, 0, 5, 20, 0), 0, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(0, -5, -5, 10, 5, 5),
         5},
        {"geometry keeps the data box",
         false,
         0,
         MaterialBlock::AllCadData,
         {geometry, 0, geometry, 0, true, true, false, false},
         geometry,
         0},
        {"no data keeps the data box",
         false,
         0,
         MaterialBlock::AllCadData,
         {flatData, 0, Box3D::emptyBox(), 0, false, false, false, false},
         flatData,
         0},
        {"whole geometry",
         false,
         0,
         MaterialBlock::WholeGeometry,
         {flatData, 0, geometry, 0, true, false, false, false},
         geometry,
         0},
        {"whole geometry without a valid box is the zero box",
         false,
         0,
         MaterialBlock::WholeGeometry,
         {flatData, 0, Box3D::emptyBox(), 0, false, false, false, false},
         Box3D(),
         0},
        {"upper half",
         false,
         0,
         MaterialBlock::UpperHalf,
         {flatData, 0, geometry, 0, true, false, false, false},
         Box3D::fromValues(-20, -10, 10, 20, 10, 30),
         0},
        {"turned cylinder takes half the thickness",
         true,
         1,
         MaterialBlock::AllCadData,
         {flatData, 3, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(0, -5, -5, 100, 5, 5),
         5},
        {"turned cylinder takes the data radius",
         true,
         1,
         MaterialBlock::AllCadData,
         {flatData, 8, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(0, -8, -8, 100, 8, 8),
         8},
        {"turned rectangle without geometry",
         true,
         0,
         MaterialBlock::AllCadData,
         {flatData, 8, Box3D::emptyBox(), 0, false, true, false, false},
         Box3D::fromValues(0, -8 / std::sqrt(2.0), -8 / std::sqrt(2.0), 100, 8 / std::sqrt(2.0), 8 / std::sqrt(2.0)),
         8},
        {"turned rectangle grows to the geometry radius",
         true,
         0,
         MaterialBlock::AllCadData,
         {Box3D::fromValues(0, -3, -4, 10, 3, 4), 10, Box3D::emptyBox(), 0, true, false, false, false},
         Box3D::fromValues(0, -6, -8, 10, 6, 8),
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MaterialBlock block(c.cylindrical, c.kind, true);
        block.applyMethod(c.method, c.data);
        EXPECT_EQ(block.method(), c.method);
        const Box3D b = block.box();
        EXPECT_NEAR(b.minX, c.box.minX, kExactLengthTol);
        EXPECT_NEAR(b.minY, c.box.minY, kExactLengthTol);
        EXPECT_NEAR(b.minZ, c.box.minZ, kExactLengthTol);
        EXPECT_NEAR(b.maxX, c.box.maxX, kExactLengthTol);
        EXPECT_NEAR(b.maxY, c.box.maxY, kExactLengthTol);
        EXPECT_NEAR(b.maxZ, c.box.maxZ, kExactLengthTol);
        EXPECT_NEAR(block.maxR(), c.maxR, kExactLengthTol);
    }
}

// The limit is 0.001 mm: an offset of 0.0004 is taken for the automatic block, while 0.002 stays a
// custom size of 20.002.
TEST(MaterialBlockTest, CustomValuesSnapToTheAutomaticBlockWithinTolerance)
{
    const Box3D geometry = Box3D::fromValues(-20, -10, -10, 20, 10, 30);
    BlockFitData data{geometry, 0, geometry, 0, true, false, false, false};
    for (double offset : {0.0004, 0.002}) {
        SCOPED_TRACE(offset);
        MaterialBlock block;
        Box3D custom = geometry;
        custom.maxX += offset;
        block.setCustom(true, custom, 0, 0);
        block.updateForPart(false, data, true);
        // Exact comparison is meant here, since snapping has to store the automatic value itself
        // and not one merely close to it.
        EXPECT_EQ(block.storedBox().maxX == geometry.maxX, offset < 0.001);
    }
}

// Half of a block's height has no use around an axis, so turning the block replaces the method and
// makes the block symmetric.
TEST(MaterialBlockTest, TurningAnUpperHalfBlockUsesTheWholeGeometry)
{
    MaterialBlock block;
    block.setMethodOnly(MaterialBlock::UpperHalf);
    block.setCylindrical(true, false);
    EXPECT_EQ(block.method(), MaterialBlock::WholeGeometry);
    EXPECT_TRUE(block.isSymmetric());
}

} // namespace
} // namespace kelvora
