// What a part's operation list does with areas and projection: a new operation takes its
// area from the block, the first place hands over the area of method 5, the projection check
// before a removal or a move, and the queries built on projection.

#include "model/part/part.h"

#include "foundation/math/matrix4x4.h"
#include "model/project/kv_project.h"
#include "model/operation/operation.h"
#include "model/part/part_geometry_settings.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A new vector operation copies the previous one (here in the default project's part, which
// copies its own); the flattening operation machines the block alone and starts over.
TEST_F(PartOperationRulesTest, FlatteningOperationDropsWhatItCopiedFromThePreviousVectorOperation)
{
    KvProject defaults(true, drivers.machine);
    Part* owner = defaults.part(defaults.addNewPart(drivers.flat));
    VectorOperation* previous = owner->addVectorOperation(drivers.flat);
    for (int kind :
         {VectorOperation::kProfile, VectorOperation::kPocket, VectorOperation::kVCarve, VectorOperation::kDrill})
        previous->setSelectionOfKind(kind, VectorOperation::kSelectAll, {}, std::string());
    previous->setUseAllowance(true);
    previous->setUseFinishingProfile(true);
    previous->setPocketingStrategy(PocketingStrategy::Parallel);
    previous->setPocketingOrder(PocketOrder::Forward);
    ASSERT_TRUE(previous->useFinishingProfile());

    VectorOperation* flattening = owner->addFlatteningOperation(drivers.flat);
    ASSERT_NE(flattening, previous);
    for (int kind :
         {VectorOperation::kProfile, VectorOperation::kPocket, VectorOperation::kVCarve, VectorOperation::kDrill})
        EXPECT_EQ(flattening->selectMethod(kind), VectorOperation::kSelectNone) << kind;
    EXPECT_FALSE(flattening->useFinishingProfile());
    EXPECT_EQ(flattening->pocketingStrategy(), PocketingStrategy::Offset);
    EXPECT_EQ(flattening->pocketingOrder(), PocketOrder::Backward);
    EXPECT_FALSE(flattening->useRoughingLayers());
}

// A removed operation leaves the simulation's list: what the list still names is read later.
TEST_F(PartOperationRulesTest, RemovedOperationLeavesTheSimulatedOperations)
{
    Operation* first = geometryAt(0);
    Operation* second = part->addGeometryOperation();
    part->setSimulatedOperations({first, second});
    ASSERT_TRUE(part->removeOperationAt(1, true, true));
    EXPECT_EQ(part->simulatedOperations(), std::vector<OperationBase*>{first});
    std::vector<OperationBase*> withoutToolpath;
    EXPECT_TRUE(part->operationsWithoutToolpath(withoutToolpath));
    EXPECT_EQ(withoutToolpath, std::vector<OperationBase*>{first});
}

// Vector data already wrapped round the cylinder cannot be projected: the part and the
// operation give the same answer, flat or rotary.
TEST_F(PartOperationRulesTest, PrewrappedRotaryVectorDataIsNeverProjected)
{
    auto data = std::make_unique<VectorData>();
    Polyline* curve = data->addCurve();
    for (const auto& [x, y] : {std::pair{12.0, 6.0}, {20.0, 6.0}, {20.0, 12.0}})
        data->addPointToCurve(curve, x, y);
    project->addVectorData(std::move(data), false);
    project->setUseVectorDataZValues(true);
    project->setUsesPrewrappedVectorDataForRotational(true);
    VectorOperation* vector = part->addVectorOperation();
    vector->setProjectOnGeometry(true);
    EXPECT_TRUE(part->projectsOnGeometry(vector));
    EXPECT_TRUE(vector->usesProjection());
    drivers.machine->setRotationAxis(true, 0.0);
    part->setUseRotationAxis(true, false);
    ASSERT_TRUE(part->usesPrewrappedRotaryVectorData());
    EXPECT_FALSE(part->projectsOnGeometry(vector));
    EXPECT_EQ(part->projectsOnGeometry(vector), vector->usesProjection());
}

// Custom areas follow a scaling of the part's data; on a rotary part their radii grow with the
// block's XY diagonal, here twice as long.
TEST_F(PartOperationRulesTest, TransformedCustomAreasScaleTheirRadiiOnARotaryPart)
{
    drivers.machine->setRotationAxis(true, 0.0);
    part->setUseRotationAxis(true, false);
    Operation* first = geometryAt(0);
    Operation* blockArea = part->addGeometryOperation();
    OperationArea custom = first->area();
    custom.setCustom(OperationArea::CustomRectangular, Box3D::fromValues(12, -2, -2, 30, 2, 2), 1.0, 4.0, 0, 360);
    first->setArea(custom);
    ASSERT_TRUE(first->area().isCylindrical());
    const OperationArea untouched = blockArea->area();
    Matrix4x4 twice;
    twice.scale(2.0, 2.0, 2.0);
    EXPECT_EQ(part->transformGeometryOperationAreas(OperationBase::kGeometry, twice, nullptr), 2);
    EXPECT_NEAR(first->area().minR(), 2.0, 1e-9);
    EXPECT_NEAR(first->area().maxR(), 8.0, 1e-9);
    EXPECT_NEAR(first->area().minX(), 24.0, 1e-9);
    EXPECT_TRUE(blockArea->area() == untouched);
}

TEST_F(PartOperationRulesTest, CopiedPartKeepsPlacementAndRecomputesItsBoxes)
{
    part->geometrySettings().setRotation(0, 0, 90);
    part->updateBoundings(true);
    Part* copy = project->copyPart(*part);
    EXPECT_DOUBLE_EQ(copy->geometrySettings().rotationZ(), 90.0);
    // computed by the copy itself, not left for the next view refresh
    EXPECT_TRUE(copy->boundingsValid());
    expectBox(copy->dataBox(), part->dataBox(), 1e-9);
    expectBox(copy->materialBlock().box(), part->materialBlock().box(), 1e-9);
}

} // namespace
} // namespace kelvora
