// What a part's operation list does with areas and projection: a new operation takes its
// area from the block, the first place hands over the area of method 5, the projection check
// before a removal or a move, and the queries built on projection.

#include "model/part.h"

#include "model/operation.h"
#include "model/part_geometry_settings.h"
#include "model/vector_operation.h"
#include "placement_fixture.h"

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::expectBox;

class PartOperationRulesTest : public test::PlacementTest {
protected:
    void SetUp() override { addBoxGeometry(); }
    Operation* geometryAt(int i) { return static_cast<Operation*>(part->operation(i)); }
};

TEST_F(PartOperationRulesTest, NewOperationsTakeTheirAreaFromTheBlock)
{
    Operation* added = part->addGeometryOperation();
    Box3D box;
    added->area().machiningBox(box);
    expectBox(box, part->materialBlock().box());
    EXPECT_EQ(added->area().method(), OperationArea::Block);
    EXPECT_FALSE(part->anyGeometryOperationHasCustomArea());
    added->setAreaMethod(OperationArea::CustomRectangular);
    EXPECT_TRUE(part->anyGeometryOperationHasCustomArea());
    EXPECT_FALSE(part->anyGeometryOperationHasFreeformArea());
}

TEST_F(PartOperationRulesTest, MovingAnAreaFollowerToTheFrontHandsTheAreasOver)
{
    Operation* first = geometryAt(0);
    OperationArea custom = first->area();
    custom.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(12, 6, -3, 30, 20, 7), 0, 0, 0, 360);
    first->setArea(custom);
    Operation* follower = part->addGeometryOperation();
    follower->setAreaMethod(OperationArea::FirstOperation);
    EXPECT_EQ(follower->area().selectedMethod(), OperationArea::FirstOperation);
    EXPECT_EQ(follower->area().method(), OperationArea::CustomRectangular);
    Box3D box;
    follower->area().machiningBox(box);
    EXPECT_DOUBLE_EQ(box.minX, 12.0);

    ASSERT_TRUE(part->moveChild(1, 0));
    EXPECT_EQ(part->operation(0), follower);
    EXPECT_EQ(follower->area().selectedMethod(), OperationArea::CustomRectangular);
    EXPECT_EQ(first->area().selectedMethod(), OperationArea::FirstOperation);
}

TEST_F(PartOperationRulesTest, ProjectionCheckBeforeRemovalAndMoves)
{
    Operation* geometry = geometryAt(0);
    VectorOperation* vector = part->addVectorOperation();
    vector->setProjectOnGeometry(true);
    ASSERT_TRUE(part->projectsOnGeometry(vector));
    EXPECT_TRUE(part->needsGeometryGrid());
    EXPECT_EQ(part->projectingOperations().size(), 2u);
    EXPECT_FALSE(part->hasNonProjectingVectorOperation(nullptr));

    EXPECT_FALSE(part->keepsProjection(0, geometry)); // the only geometry operation in front
    EXPECT_TRUE(part->keepsProjection(0, vector));
    EXPECT_FALSE(part->keepsProjection(6, vector)); // in front of the geometry operation
    EXPECT_FALSE(part->keepsProjection(5, geometry));
    EXPECT_TRUE(part->keepsProjection(5, vector)); // already last
    part->addGeometryOperation();
    EXPECT_FALSE(part->keepsProjection(0, geometry)); // the other one comes after the vector operation

    // moved in front, it stops projecting but keeps its flag
    ASSERT_TRUE(part->moveChild(1, 0));
    EXPECT_FALSE(part->projectsOnGeometry(vector));
    EXPECT_TRUE(vector->projectOnGeometry());
    EXPECT_TRUE(part->hasNonProjectingVectorOperation(nullptr));
}

TEST_F(PartOperationRulesTest, FlatteningOperationStartsWithoutRoughingLayers)
{
    VectorOperation* flattening = part->addFlatteningOperation(drivers.flat);
    EXPECT_FALSE(flattening->useRoughingLayers());
    EXPECT_FALSE(flattening->useRoughingRamping());
    EXPECT_EQ(flattening->blockBorderMethod(), 1);
    EXPECT_TRUE(part->areBoundingsValid());
}

TEST_F(PartOperationRulesTest, CopiedPartKeepsPlacementAndRecomputesItsBoxes)
{
    part->geometrySettings().setRotation(0, 0, 90);
    part->updateBoundings(true);
    Part* copy = project->copyPart(*part);
    EXPECT_DOUBLE_EQ(copy->geometrySettings().rotationZ(), 90.0);
    copy->updateBoundings(true);
    expectBox(copy->dataBox(), part->dataBox(), 1e-9);
    expectBox(copy->materialBlock().box(), part->materialBlock().box(), 1e-9);
}

} // namespace
} // namespace kelvora
