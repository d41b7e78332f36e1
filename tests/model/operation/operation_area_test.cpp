// The machining area of an operation: the methods with their box and rotary forms, the
// adaptation to a turned or flat block, the angular box of a turned area, normalised angles
// and the freeform polygons in their text form.

#include "model/operation/operation_area.h"

#include "model/operation/operation.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelvora {
namespace {

using test::expectBox;

// The inner radius is left to the caller, as the hollow block further down needs. A maxR of 0 is a
// legal argument here: the bitmap test uses it to get a block without a circumference.
MaterialBlock turnedBlock(double maxR)
{
    MaterialBlock block(true, 1, true);
    block.setMinX(0);
    block.setMaxX(50);
    block.setMaxR(maxR);
    return block;
}

class OperationAreaTest : public test::PlacementTest {
protected:
    void SetUp() override
    {
        // The geometry goes in before the operation is fetched. The cast is unchecked, so the
        // part's first operation has to stay an Operation for the tests to be valid.
        addBoxGeometry();
        operation = static_cast<Operation*>(part->firstOperation());
    }
    Operation* operation = nullptr;
};

TEST_F(OperationAreaTest, MethodsGiveTheirBoxAndRotaryForms)
{
    const Box3D block = part->materialBlock().box();
    struct Case {
        int method;
        bool rotary;
        int effective;
        Box3D box;
        double minR, maxR;
    };
    // Radius expected of the turned block: the distance from the axis to a corner 25 off in one
    // direction and 7 in the other, about 25.96. The flat cases do not use it.
    const double r = std::hypot(25.0, 7.0);
    const Case cases[] = {
        {OperationArea::Block, false, 0, block, 0, 0},
        {OperationArea::GeometryArea, false, 4, kBox, 0, 0},
        {OperationArea::FirstOperation, false, 0, block, 0, 0},
        {OperationArea::BlockAboveAxis, false, 0, block, 0, 0}, // flat block: method 6 is not possible
        {OperationArea::Block, true, 0, Box3D::fromValues(10, -r, -r, 40, r, r), -r, r},
        {OperationArea::BlockAboveAxis, true, 6, Box3D::fromValues(10, -r, -r, 40, r, r), 0, r},
        {OperationArea::GeometryArea, true, 4, Box3D::fromValues(10, -r, -r, 40, r, r), -r, r},
    };
    // Enabled once for the whole table; the loop then switches the use of the axis on or off for
    // each case.
    enableRotationAxis();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << (c.rotary ? " rotary" : " flat"));
        part->setUseRotationAxis(c.rotary, false);
        if (c.rotary)
            part->setMaterialBlockCylinderKind(1);
        // Starting from the block's area keeps the method and box of the previous case out of this
        // one, which matters where the asked method falls back to 0.
        operation->resetAreaToBlock();
        operation->setAreaMethod(c.method);
        const OperationArea& area = operation->area();
        EXPECT_EQ(area.method(), c.effective);
        Box3D box;
        area.machiningBox(box);
        expectBox(box, c.box, 1e-6);
        EXPECT_NEAR(area.minR(), c.minR, 1e-6);
        EXPECT_NEAR(area.maxR(), c.maxR, 1e-6);
        EXPECT_TRUE(area.isValid());
    }
}

TEST(OperationAreaValueTest, BlockShapeChangesAdaptTheMethod)
{
    MaterialBlock flat;
    flat.setCustom(true, Box3D::fromValues(0, 0, -10, 50, 40, 0), 0, 0);
    OperationArea area(flat);
    area.setFromBlock(flat);
    // The area covered the whole flat block, so it follows the block's change of shape to the
    // method above the axis. The way back is not symmetric: the flat block then gets a custom box
    // and not the Block method.
    area.setMaterialBlock(turnedBlock(10));
    EXPECT_EQ(area.method(), OperationArea::BlockAboveAxis);
    area.setMaterialBlock(flat);
    EXPECT_EQ(area.method(), OperationArea::CustomRectangular);

    OperationArea freeform(flat);
    Polyline square;
    for (const auto& [x, y] : {std::pair{5.0, 5.0}, {15.0, 5.0}, {15.0, 15.0}, {5.0, 15.0}})
        square.addPoint(x, y, 3.0);
    square.setClosed(true);
    // The polygon goes in while the method is not yet Freeform. addPolygonFromText refuses that
    // order, as the round trip test shows.
    ASSERT_TRUE(freeform.addPolygon(square, true));
    freeform.setMethod(OperationArea::Freeform, nullptr);
    EXPECT_TRUE(freeform.hasPolygons());
    // An XY outline is not kept on a turned block: the method drops to the custom box and the
    // polygons go with it, so returning to a flat block could not bring them back from this area.
    freeform.setMaterialBlock(turnedBlock(10));
    EXPECT_EQ(freeform.method(), OperationArea::CustomRectangular);
    EXPECT_FALSE(freeform.hasPolygons());
}

// A flat custom or freeform area has no radial limits; turned, it keeps its X range and reaches
// round the axis from the axis (or the block's inner radius) to the block's radius, so that it
// is an area at all.
TEST(OperationAreaValueTest, ACustomAreaThatBecomesTurnedReachesRoundTheAxis)
{
    MaterialBlock flat;
    flat.setCustom(true, Box3D::fromValues(0, 0, -10, 50, 40, 0), 0, 0);
    MaterialBlock hollow = turnedBlock(12);
    hollow.setMinR(4);
    struct Case {
        const char* name;
        bool freeform;
        MaterialBlock turned;
        double minR, maxR;
    };
    const Case cases[] = {
        {"custom box, solid block", false, turnedBlock(10), 0, 10},
        {"freeform, solid block", true, turnedBlock(10), 0, 10},
        {"freeform, hollow block", true, hollow, 4, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OperationArea area(flat);
        if (c.freeform) {
            Polyline square;
            // The outline spans X 8 to 33, the same as the custom box in the other branch, so one
            // pair of X expectations serves all the cases.
            for (const auto& [x, y] : {std::pair{8.0, 5.0}, {33.0, 5.0}, {33.0, 15.0}, {8.0, 15.0}})
                square.addPoint(x, y, 0.0);
            square.setClosed(true);
            ASSERT_TRUE(area.addPolygon(square, true));
            area.setMethod(OperationArea::Freeform, nullptr);
        } else {
            // Both radii are passed as 0, so the limits expected after the change can only come
            // from the turned block.
            area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(8, 5, -6, 33, 15, -1), 0, 0, 0, 360);
        }
        area.setMaterialBlock(c.turned);
        EXPECT_EQ(area.method(), OperationArea::CustomRectangular);
        EXPECT_DOUBLE_EQ(area.minX(), 8.0);
        EXPECT_DOUBLE_EQ(area.maxX(), 33.0);
        EXPECT_DOUBLE_EQ(area.minR(), c.minR);
        EXPECT_DOUBLE_EQ(area.maxR(), c.maxR);
        EXPECT_TRUE(area.isFullTurn());
        EXPECT_TRUE(area.isValid());
    }
}

TEST(OperationAreaValueTest, TurnedSectorBoxAndNormalisedAngles)
{
    OperationArea area(turnedBlock(10));
    area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(0, -10, -10, 50, 10, 10), 0, 10, 0, 90);
    // Between 0 and 90 degrees neither the sine nor the cosine is negative, so radius 10 reaches
    // only 0 to 10 in Y and Z, whatever box was passed in. Widening the sector to 360 must refresh
    // the box without a further call.
    expectBox(area.box(), Box3D::fromValues(0, 0, 0, 50, 10, 10), 1e-9);
    area.setMaxA(360);
    expectBox(area.box(), Box3D::fromValues(0, -10, -10, 50, 10, 10), 1e-9);
    EXPECT_TRUE(area.isFullTurn());

    struct Case {
        double minA, maxA, expectedMin, expectedMax;
    };
    // Whole turns are added or taken away from both ends together: 370 to 400 becomes 10 to 40,
    // and -90 to 0 becomes 270 to 360. The upper end stays 360 and does not wrap to 0, which would
    // put it below the lower end.
    for (const Case& c : {Case{370, 400, 10, 40}, Case{-90, 0, 270, 360}, Case{10, 20, 10, 20}}) {
        area.setCustom(OperationArea::CustomRectangular, area.box(), 0, 10, c.minA, c.maxA);
        area.normaliseAngles();
        EXPECT_DOUBLE_EQ(area.minA(), c.expectedMin);
        EXPECT_DOUBLE_EQ(area.maxA(), c.expectedMax);
    }
    // Y range and angles convert on the circumference of the given radius
    area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(0, 0, 0, 50, 10, 10), 0, 10, 0, 90);
    // At radius 10 the circumference is 20 pi, and 90 degrees is a quarter of it, 5 pi or about
    // 15.71. The call after it reads that Y range back, so the order of the two matters.
    area.setYRangeFromAngles(10, 0);
    EXPECT_NEAR(area.box().maxY, PI * 5.0, 1e-9);
    area.setAnglesFromYRange(10, 0);
    EXPECT_NEAR(area.maxA(), 90.0, 1e-9);
}

TEST(OperationAreaValueTest, BitmapAreaOnATurnedBlockWithTopZeroKeepsAFullTurn)
{
    // With radius 0 there is no circumference on which a Y range could become an angle; the area
    // has to fall back to 0 to 360 and not to a division by zero.
    MaterialBlock block = turnedBlock(0);
    OperationArea area(block);
    area.setFromBitmap(0, 0, 20, 30, -5, 0, false, block);
    EXPECT_EQ(area.method(), OperationArea::BitmapArea);
    EXPECT_DOUBLE_EQ(area.minA(), 0.0);
    EXPECT_DOUBLE_EQ(area.maxA(), 360.0);
}

TEST(OperationAreaValueTest, FreeformPolygonsRoundTripThroughTheirText)
{
    MaterialBlock flat;
    flat.setCustom(true, Box3D::fromValues(0, 0, -10, 50, 40, 0), 0, 0);
    OperationArea area(flat);
    // "END" answers an index past the last polygon, so an area without polygons gives it at once.
    // The copying loop below relies on the same mark to stop.
    EXPECT_EQ(area.polygonText(0), "END");
    EXPECT_FALSE(area.addPolygonFromText("1;1|9;1|9;9|")); // only for the freeform method
    area.setMethod(OperationArea::Freeform, nullptr);
    ASSERT_TRUE(area.addPolygonFromText("1;1|9;1|9;9|1;9|"));
    // No argument marks this square as an island; it becomes one by lying inside the first.
    ASSERT_TRUE(area.addPolygonFromText("3;3|6;3|6;6|3;6|"));
    EXPECT_FALSE(area.addPolygonFromText("0;0|5;5")); // open: refused

    OperationArea copy(flat);
    copy.setMethod(OperationArea::Freeform, nullptr);
    std::vector<std::string> texts;
    // firstPolygonText restarts the walk and nextPolygonText moves it on, so the area itself
    // remembers the position between the calls.
    for (std::string text = area.firstPolygonText(); text != "END"; text = area.nextPolygonText())
        texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    for (const std::string& text : texts)
        EXPECT_TRUE(copy.addPolygonFromText(text));
    EXPECT_EQ(copy.polygonText(0), texts[0]);
    EXPECT_EQ(copy.polygonText(1), texts[1]);
    EXPECT_EQ(copy.polygonText(2), "END");
    EXPECT_TRUE(copy.isSameRegion(area));

    // the island is outside the area; the box fits the outline
    EXPECT_TRUE(copy.containsXY(2, 2));
    EXPECT_FALSE(copy.containsXY(4, 4));
    EXPECT_FALSE(copy.containsXY(20, 20));
    EXPECT_DOUBLE_EQ(copy.minX(), 1.0);
    EXPECT_DOUBLE_EQ(copy.maxY(), 9.0);
}

TEST(OperationAreaValueTest, CustomBoxSnapsOntoTheBlockWithinTolerance)
{
    MaterialBlock flat;
    flat.setCustom(true, Box3D::fromValues(0, 0, -10, 50, 40, 0), 0, 0);
    OperationArea area(flat);
    // The X ends miss the block by 0.0005, half the tolerance, and must land on it exactly, hence
    // the comparison with tolerance 0. The upper Y of 30 is 10 short of the block's 40 and has to
    // stay.
    area.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(-0.0005, 0, -10, 50.0005, 30, 0), 0, 0, 0, 360);
    area.snapToBlock(0.001);
    expectBox(area.box(), Box3D::fromValues(0, 0, -10, 50, 30, 0), 0.0);
    area.setCustom(OperationArea::CustomRectangular, flat.box(), 0, 0, 0, 360);
    // Here the method changes and not the numbers: a custom box equal to the block's becomes the
    // Block method.
    area.snapToBlockMethods();
    EXPECT_EQ(area.method(), OperationArea::Block);
}

} // namespace
} // namespace kelvora
