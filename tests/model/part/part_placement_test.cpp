// A part's placement of a real binary STL: the translation methods, the block fits, the
// turned block kinds and the rotation-axis switch against boxes and radii computed by hand,
// and the cascade rules of the block, the ambient level and the display box.

#include "model/part/part.h"

#include "model/operation/operation.h"
#include "model/part/bitmap_settings.h"
#include "model/part/part_geometry_settings.h"
#include "model/vector/vector_operation.h"
#include "vector/curve_list.h"
#include "vector/extra_curves.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "model/bitmap_fixture.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>

namespace kelvora {
namespace {

using test::expectBox;

class PartPlacementTest : public test::PlacementTest {};

TEST_F(PartPlacementTest, TranslationMethodsGiveTheHandComputedZeroPoint)
{
    addBoxGeometry();
    // block of all CAD data = the geometry box x 10..40, y 5..25, z -3..7
    expectBox(part->materialBlock().box(), kBox);
    struct Case {
        int mx, my, mz;
        Point3D expected;
    };
    // method 2 starts at the cutter positions: the area grown by the default borders (half
    // the ball 6, so 3 mm)
    const Case cases[] = {
        {0, 0, 0, {0, 0, 0}},  {1, 1, 1, {-10, -5, -7}}, {2, 2, 2, {-7, -2, 3}}, {3, 3, 3, {-25, -15, -2}},
        {4, 4, 4, {7, 3, -1}}, {5, 5, 1, {40, -25, -7}}, {6, 0, 0, {-40, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mx << c.my << c.mz);
        part->setTranslation(c.mx, c.my, c.mz, 7, 3, -1, 50);
        const Point3D t = part->translationPoint();
        EXPECT_NEAR(t.x, c.expected.x, 1e-9);
        EXPECT_NEAR(t.y, c.expected.y, 1e-9);
        EXPECT_NEAR(t.z, c.expected.z, 1e-9);
    }
    // X method 5 keeps its distance from the block when the block moves; the stored custom
    // value does not follow
    part->setTranslation(5, 1, 1, 0, 0, 0, 50);
    EXPECT_DOUBLE_EQ(part->translationCustomX(), 40.0);
    part->geometrySettings().setCenteringGeometry(true);
    part->updateBoundings(true);
    EXPECT_DOUBLE_EQ(part->translationX(), 50.0 + 15.0);
    EXPECT_DOUBLE_EQ(part->translationCustomX(), 40.0);
}

TEST_F(PartPlacementTest, TranslationChangesOnlyWhatItsMethodsUse)
{
    part->setTranslation(1, 1, 1, 0, 0, 0, 0);
    project->setUnmodified();
    part->setTranslation(1, 1, 1, 5, 5, 5, 5); // custom values without the custom methods
    EXPECT_FALSE(part->isModified());
    part->setTranslation(9, 1, 1, 0, 0, 0, 0); // a method out of range is no change by itself
    EXPECT_FALSE(part->isModified());
    part->setTranslationZ(2.5);
    EXPECT_TRUE(part->isModified());
    EXPECT_EQ(part->translationMethodZ(), 4);
    EXPECT_DOUBLE_EQ(part->translationZ(), 2.5);
}

TEST_F(PartPlacementTest, BlockFitsAndTurnedKindsGiveTheHandComputedBoxesAndRadii)
{
    addBoxGeometry();
    const double cornerRadius = std::hypot(25.0, 7.0);
    EXPECT_NEAR(part->maxDataRadius(), cornerRadius, 1e-6);
    EXPECT_NEAR(part->geometrySettings().geometryMaxRadius(), cornerRadius, 1e-6);

    struct Case {
        const char* name;
        bool rotary;
        int kind;
        bool symmetric;
        int method;
        Box3D box;
        double maxR;
    };
    const Case cases[] = {
        {"whole geometry", false, 0, true, MaterialBlock::WholeGeometry, kBox, 0.0},
        {"upper half", false, 0, true, MaterialBlock::UpperHalf, Box3D::fromValues(10, 5, 2, 40, 25, 7), 0.0},
        {"all CAD data", false, 0, true, MaterialBlock::AllCadData, kBox, 0.0},
        {"turned centred", true, 0, true, MaterialBlock::WholeGeometry, Box3D::fromValues(10, -25, -7, 40, 25, 7),
         cornerRadius},
        {"turned eccentric", true, 0, false, MaterialBlock::WholeGeometry, Box3D::fromValues(10, 0, -3, 40, 25, 7),
         cornerRadius},
        {"true cylinder", true, 1, true, MaterialBlock::WholeGeometry,
         Box3D::fromValues(10, -cornerRadius, -cornerRadius, 40, cornerRadius, cornerRadius), cornerRadius},
        {"turned all CAD data", true, 0, true, MaterialBlock::AllCadData, Box3D::fromValues(10, -25, -7, 40, 25, 7),
         cornerRadius},
    };
    enableRotationAxis();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        part->setUseRotationAxis(c.rotary, false);
        MaterialBlock block(c.rotary, c.kind, c.symmetric);
        block.setMethodOnly(c.method);
        part->setMaterialBlock(block, true);
        EXPECT_EQ(part->materialBlock().method(), c.method);
        expectBox(part->materialBlock().box(), c.box, 1e-6);
        EXPECT_NEAR(part->materialBlock().maxR(), c.maxR, 1e-6);
    }
}

TEST_F(PartPlacementTest, RotationAxisSwitchTurnsTheBlockAndNeedsTheMachinesAxis)
{
    addBoxGeometry();
    part->setUseRotationAxis(true, false); // the scenario machine has no rotation axis
    EXPECT_FALSE(part->useRotationAxisFlag());
    EXPECT_FALSE(part->materialBlock().isCylindrical());
    EXPECT_EQ(part->materialBlockShapeName(), "Block");

    enableRotationAxis();
    part->setTranslation(1, 3, 2, 0, 0, 0, 0);
    part->setUseRotationAxis(true, false);
    ASSERT_TRUE(part->useRotationAxis());
    EXPECT_EQ(part->materialBlockShapeName(), "Cylinder");
    const MaterialBlock& block = part->materialBlock();
    EXPECT_TRUE(block.isCylindrical());
    expectBox(block.box(), Box3D::fromValues(10, -25, -7, 40, 25, 7));
    EXPECT_NEAR(block.maxR(), std::hypot(25.0, 7.0), 1e-9);
    // on a rotary part Y is always 0 and Z methods 2 and 3 give 0
    const Point3D t = part->translationPoint();
    EXPECT_DOUBLE_EQ(t.x, -10.0);
    EXPECT_DOUBLE_EQ(t.y, 0.0);
    EXPECT_DOUBLE_EQ(t.z, 0.0);
    // the operation's area follows the turned block: method 0 becomes "above the axis"
    auto* operation = static_cast<Operation*>(part->firstOperation());
    EXPECT_EQ(operation->area().method(), OperationArea::BlockAboveAxis);
    EXPECT_TRUE(operation->area().isCylindrical());

    drivers.machine->setRotationAxis(false, 0.0); // the machine loses the axis: the part follows
    EXPECT_FALSE(part->useRotationAxisFlag());
    EXPECT_FALSE(part->materialBlock().isCylindrical());
    EXPECT_EQ(operation->area().method(), OperationArea::CustomRectangular);
}

TEST_F(PartPlacementTest, AMethodOnlyBlockChangeMarksModifiedWithoutTouchingOperations)
{
    addBoxGeometry();
    auto* operation = static_cast<Operation*>(part->firstOperation());
    operation->operationZGrid();
    MaterialBlock block = part->materialBlock();
    block.setCustom(true, block.box(), 0.0, 0.0);
    project->setUnmodified();
    const OperationArea before = operation->area();
    part->setMaterialBlock(block, true);
    EXPECT_TRUE(part->isModified());
    EXPECT_EQ(part->materialBlock().method(), MaterialBlock::CustomBoundaries);
    EXPECT_EQ(operation->area(), before);

    // a custom block 0.0004 off the geometry snaps onto it; 0.002 off it stays
    Box3D nearly = kBox;
    nearly.maxX += 0.0004;
    nearly.minY -= 0.002;
    block.setCustom(true, nearly, 0.0, 0.0);
    part->setMaterialBlock(block, true);
    EXPECT_DOUBLE_EQ(part->materialBlock().maxX(), 40.0);
    EXPECT_NEAR(part->materialBlock().minY(), 4.998, 1e-9);
}

TEST_F(PartPlacementTest, VectorOnlyAllCadDataBlockIsTenMillimetresBelowTheData)
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 20.0}, {0.0, 0.0}})
        data->addPointToCurve(curve, x, y);
    project->addVectorData(std::move(data), false);
    part->invalidateBoundings();
    part->updateBoundings(true);
    expectBox(part->materialBlock().box(), Box3D::fromValues(0, 0, -10, 30, 20, 0));
}

TEST_F(PartPlacementTest, AmbientLevelFollowsItsMethod)
{
    addBoxGeometry();
    EXPECT_DOUBLE_EQ(part->ambientLevel(), -3.0);
    part->setAmbientLevel(1, 0.0);
    EXPECT_DOUBLE_EQ(part->ambientLevel(), 7.0);
    part->geometrySettings().setInverseMilling(true);
    EXPECT_NEAR(part->ambientLevel(), 7.0 - 1e-6, 1e-12);
    EXPECT_DOUBLE_EQ(part->ambientLevelOr(3.0), part->ambientLevel());
    part->setAmbientLevel(2, -5.0);
    EXPECT_DOUBLE_EQ(part->ambientLevel(), -5.0);
    EXPECT_DOUBLE_EQ(part->ambientDepth(nullptr, true), 2.0); // block bottom -3 above the level -5
    part->setAmbientLevel(0, 0.0);
    EXPECT_DOUBLE_EQ(part->ambientLevelOr(3.0), 3.0);
}

TEST_F(PartPlacementTest, DisplayBoxFramesBlockFreeHeightAndZeroPoint)
{
    EXPECT_FALSE(part->displayBox(false, false, false).isValid());
    addBoxGeometry();
    const double freeHeight = part->maxFreeMovementHeight();
    const Box3D display = part->displayBox(false, false, false);
    expectBox(display, Box3D::fromValues(10, 5, -3, 40, 25, 7 + freeHeight));
    part->setTranslation(4, 4, 4, 100, 0, 0, 0); // the zero point lies at x -100
    EXPECT_DOUBLE_EQ(part->displayBox(false, false, true).minX, -100.0);
    const Box3D symmetric = part->displayBox(true, false, false);
    const Point3D centre = part->sceneCentre();
    EXPECT_NEAR(symmetric.minZ + symmetric.maxZ, 2.0 * centre.z, 1e-9);
}

// Round the cylinder a bitmap relief raised above the block frames the view out to its own
// radius, beyond the block's radius and the free movement height above it.
TEST_F(PartPlacementTest, RotaryDisplayBoxReachesOutToTheBitmapReliefsRadius)
{
    addBoxGeometry();
    project->setBitmapData(test::loadTestBitmap("plain_200x100.png"));
    part->addBitmapOperation(drivers.ball);
    enableRotationAxis();
    part->setUseRotationAxis(true, false);
    MaterialBlock block = part->materialBlock();
    block.makeCustom(); // a block fitted to the data would grow round the relief
    part->setMaterialBlock(block, true);
    BitmapSettings& bitmap = part->bitmapSettings();
    bitmap.setSizeMethod(BitmapSettings::SizeCustom);
    bitmap.setSizeCustom(20.0, 30.0, false);
    const double rise = part->maxFreeMovementHeight() + 30.0;
    bitmap.setZDepths(rise, 0.0); // white stands rise above the cylinder's surface
    part->invalidateBoundings();
    part->updateBoundings(true);
    const double reach = part->materialBlock().topZ() + rise;
    const Box3D display = part->displayBox(false, false, false);
    EXPECT_NEAR(display.maxZ, reach, 1e-9);
    EXPECT_NEAR(display.minZ, -reach, 1e-9);
    EXPECT_NEAR(display.maxY, reach, 1e-9);
    EXPECT_NEAR(display.minY, -reach, 1e-9);
}

TEST_F(PartPlacementTest, ZRangeIsLimitedToTheDataBelowTheBlockTop)
{
    addBoxGeometry();
    MaterialBlock block = part->materialBlock();
    Box3D taller = kBox;
    taller.maxZ = 20.0;
    block.setCustom(true, taller, 0, 0);
    part->setMaterialBlock(block, true);
    double bottom = 0.0, top = 0.0;
    part->zRange(false, bottom, top);
    EXPECT_DOUBLE_EQ(top, 20.0);
    part->zRange(true, bottom, top);
    EXPECT_DOUBLE_EQ(bottom, -3.0);
    EXPECT_DOUBLE_EQ(top, 7.0);
}

// A vector-only part with a 30 x 20 outline profiled 2 mm deep: the vector operations' box spans
// the outline and the cut below the block top, and frames the view with the operations.
TEST_F(PartPlacementTest, VectorOperationsBoxHoldsTheSelectedCurvesDownToTheirDepth)
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 20.0}, {0.0, 20.0}})
        data->addPointToCurve(curve, x, y);
    curve->setClosed(true);
    curve->updateBounds();
    project->addVectorData(std::move(data), false);
    VectorOperation* vector = part->addVectorOperation(drivers.flat);
    ASSERT_TRUE(part->removeOperationAt(0, true, true));
    vector->setMachiningDepthZ(-2.0);
    part->invalidateBoundings();
    part->updateBoundings(true);
    EXPECT_FALSE(part->vectorOperationsBox().isValid()); // nothing selected yet

    vector->setProfilingSelection(VectorOperation::kSelectAll, {}, std::string());
    part->invalidateBoundings();
    part->updateBoundings(true);
    ASSERT_DOUBLE_EQ(part->materialBlock().topZ(), 0.0);
    expectBox(part->vectorOperationsBox(), Box3D::fromValues(0, 0, -2, 30, 20, 0));
}

// Extra pocketing curves along the block's edge are rebuilt when the block changes.
TEST_F(PartPlacementTest, BlockEdgeCurvesFollowANewBlock)
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    for (const auto& [x, y] : {std::pair{15.0, 10.0}, {25.0, 10.0}, {25.0, 20.0}, {15.0, 20.0}})
        data->addPointToCurve(curve, x, y);
    curve->setClosed(true);
    curve->updateBounds();
    project->addVectorData(std::move(data), false);
    addBoxGeometry();
    VectorOperation* vector = part->addVectorOperation(drivers.flat);
    vector->setPocketingSelection(VectorOperation::kSelectCustom, {curve}, std::string());
    ExtraCurves edge;
    edge.setExtraCurveAtBlockEdge(true);
    edge.setExtraCurveAtBlockEdgeOffset(1.0);
    vector->setExtraCurveSettings(VectorOperation::kPocket, edge);
    vector->rebuildWorkingCurves(VectorOperation::kPocket);

    MaterialBlock block = part->materialBlock();
    block.setCustom(true, Box3D::fromValues(0, 0, -5, 50, 40, 7), 0.0, 0.0);
    part->setMaterialBlock(block, false);
    const ExtraCurves& made = vector->generatedExtraCurves(VectorOperation::kPocket);
    ASSERT_EQ(made.blockEdgeCount(), 1u);
    CurveList list(CurveList::Ownership::Borrowing);
    made.appendCurvePointersTo(list);
    const Box3D bounds = list[0]->bounds();
    EXPECT_NEAR(bounds.minX, -1.0, 1e-9);
    EXPECT_NEAR(bounds.minY, -1.0, 1e-9);
    EXPECT_NEAR(bounds.maxX, 51.0, 1e-9);
    EXPECT_NEAR(bounds.maxY, 41.0, 1e-9);
}

} // namespace
} // namespace kelvora
