/*
 * Exercises the settings of a 3D operation, from its defaults and setters to the ways its values
 * reach other operations: copying, the chain and a change of unit. A setter that accepts a new
 * value raises bits in a change mask, and applyChangesToChain hands the edited values down the
 * chain and leaves the mask empty. Tests that look at the mask therefore clear it after their
 * setup and before the edit. The operations point to a part and to cutters they are given, so the
 * tests keep those alive longer than the operations.
 */
#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "model/settings/application_context.h"
#include "model/operation/bitmap_operation.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "model/model_fixture.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace kelvora {
namespace {

// Gives each test a project with one part and one geometry operation on the ball cutter.
// GoogleTest builds a new fixture object per test, so edits made in one test don't reach the next.
class OperationTest : public ::testing::Test {
protected:
    OperationTest()
    {
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        operation = part->addGeometryOperation(drivers.ball);
        // Setting up an operation already raises bits, so the mask is emptied here and a test that
        // edits the shared operation starts from zero.
        operation->clearChanges();
    }

    // Declared before the project on purpose: members are destroyed in reverse order, so the
    // machine and the cutters are still there while the project and its operations are torn down.
    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    // Borrowed from the project, as is the operation below. Both pointers dangle once the project
    // is reset.
    Part* part = nullptr;
    Operation* operation = nullptr;
};

TEST_F(OperationTest, NewOperationHoldsTheDefaults)
{
    // Built directly and not through the part, so it shows the constructor's own defaults without
    // anything the part does when it adds an operation.
    Operation fresh(part, drivers.ball);
    EXPECT_EQ(fresh.storedStrategy(), ParallelX);
    // The two defaults start from different measures of the cutter: the stepsize is a ninth of the
    // outer diameter, the distance a ninth of the cutting width. A cutting width of 6 mm gives a
    // distance of about 0.667 mm.
    EXPECT_DOUBLE_EQ(fresh.toolpathStepsize(), drivers.ball->getOuterDiameter() / 9.0);
    EXPECT_DOUBLE_EQ(fresh.toolpathDistance(), drivers.ball->getCuttingWidth() / 9.0);
    EXPECT_EQ(fresh.storedToolpathSubsampling(), 1);
    EXPECT_EQ(fresh.borderMethod(), 1);
    EXPECT_EQ(fresh.highChipLoadRate(), 50);
    EXPECT_EQ(fresh.skipAmbientMethod(), 0);
    EXPECT_TRUE(fresh.skipAmbientIgnoreEnclosed());
    EXPECT_TRUE(fresh.crosswiseFirstXThenY());
    EXPECT_EQ(fresh.roundStrategyCentreMethod(), 1);
    EXPECT_EQ(fresh.verticalSurfacesRatio(), 20);
    EXPECT_DOUBLE_EQ(fresh.waterlineDistance(), 1.0);
    EXPECT_DOUBLE_EQ(fresh.roughingRampingAngle(), 5.0);
    EXPECT_DOUBLE_EQ(fresh.roughingLayerHeight(), drivers.ball->getMaximumLayerDepth());
    // the constructor's setters mark their bits; the dialog clears them when it opens
    EXPECT_NE(fresh.changedParameters(), 0u);
    fresh.clearChanges();
    EXPECT_EQ(fresh.changedParameters(), 0u);
}

// One row per parameter family: a call that changes the value must mark exactly its bit; a
// call with an equal (or equal within the compare rule) or refused value marks nothing.
TEST_F(OperationTest, SettersMarkTheirBitOnlyWhenTheValueChanges)
{
    // The mask is compared as a whole, so a row must name all the bits its call raises, including
    // those of a second parameter that changes along with the first.
    struct Case {
        const char* name;
        std::function<void(Operation&)> prepare; // runs before the mask is cleared
        std::function<void(Operation&)> change;
        std::uint64_t bit; // 0: nothing may change
    };
    const auto nothing = [](Operation&) {};
    // Both values come from the fixture's operation but fit the operation built for each row,
    // since the two use the same cutter and defaults. The rows capture them by value.
    const double step = operation->toolpathStepsize();
    const double distance = operation->toolpathDistance();
    // Stepsize, distance and subsampling share bit 0x2, and a stepsize 0.0005 away from the stored
    // one counts as equal while 0.001 away counts as new. Settings that belong to round strategies
    // are refused under the default ParallelX, which is why their accepted rows first choose a
    // circular or radial strategy in prepare. The angle and skin rows expect two bits joined: 0x10
    // with 0x800000 gives 0x800010.
    const std::vector<Case> cases = {
        {"strategy", nothing, [](Operation& o) { o.setStrategy(WaterlineTopDown); }, 0x8},
        {"strategy 7 refused", nothing, [](Operation& o) { o.setStrategy(static_cast<StrategyType>(7)); }, 0},
        {"strategy 8 refused", nothing, [](Operation& o) { o.setStrategy(static_cast<StrategyType>(8)); }, 0},
        {"strategy 18 refused", nothing, [](Operation& o) { o.setStrategy(static_cast<StrategyType>(18)); }, 0},
        {"stepsize within 0.0009", nothing,
         [=](Operation& o) { o.setToolpathStepsizeDistance(step + 0.0005, distance, 1); }, 0},
        {"distance within 0.0009", nothing,
         [=](Operation& o) { o.setToolpathStepsizeDistance(step, distance - 0.0008, 1); }, 0},
        {"stepsize beyond 0.0009", nothing,
         [=](Operation& o) { o.setToolpathStepsizeDistance(step + 0.001, distance, 1); }, 0x2},
        {"subsampling", nothing, [=](Operation& o) { o.setToolpathStepsizeDistance(step, distance, 3); }, 0x2},
        // the default borders widen with the angle and the skin, and are marked as edited too
        {"parallel angle", nothing, [](Operation& o) { o.setSquareStrategyParallelAngle(30); }, 0x10 | 0x800000},
        {"helix", nothing, [](Operation& o) { o.setUseHelixRotation(true); }, 0x20},
        {"crosswise order", nothing, [](Operation& o) { o.setCrosswiseFirstXThenY(false); }, 0x40},
        {"spiral while circular", [](Operation& o) { o.setStrategy(CircularOutsideIn); },
         [](Operation& o) { o.setCircularSpiral(true); }, 0x80},
        {"spiral refused while parallel", nothing, [](Operation& o) { o.setCircularSpiral(true); }, 0},
        {"machine corners while radial", [](Operation& o) { o.setStrategy(RadialClockwise); },
         [](Operation& o) { o.setRoundStrategyMachineCorners(true); }, 0x100},
        {"centre while round", [](Operation& o) { o.setStrategy(CircularInsideOut); },
         [](Operation& o) { o.setRoundStrategyCentre(2, 4.0, 5.0); }, 0x200},
        {"centre refused while square", nothing, [](Operation& o) { o.setRoundStrategyCentre(2, 4.0, 5.0); }, 0},
        {"smooth transitions", nothing, [](Operation& o) { o.setOffsetSmoothTransitions(true); }, 0x400},
        {"fill gaps", nothing, [](Operation& o) { o.setOperationFillGaps(true); }, 0x800},
        {"waterline distance", nothing, [](Operation& o) { o.setWaterlineDistance(0.5); }, 0x1000},
        {"fill horizontal", nothing, [](Operation& o) { o.setWaterlineFillHorizontal(true); }, 0x2000},
        {"fill horizontal at geometry Z", nothing, [](Operation& o) { o.setWaterlineFillHorizontalUseGeometryZ(true); },
         0x4000},
        {"ignore enclosed contours", nothing, [](Operation& o) { o.setContourOnlyIgnoreEnclosed(true); }, 0x8000},
        {"contour offset", nothing, [](Operation& o) { o.setContourOffset(0.2); }, 0x10000},
        {"layer method", nothing, [](Operation& o) { o.setRoughingLayerMethod(1, 0.7); }, 0x20000},
        {"layer method 2 refused, negative height refused", nothing,
         [](Operation& o) { o.setRoughingLayerMethod(2, -1.0); }, 0},
        {"skin", nothing, [](Operation& o) { o.setRoughingSkin(0.3); }, 0x40000 | 0x800000},
        {"use layers", nothing, [](Operation& o) { o.setUseRoughingLayers(true); }, 0x80000},
        {"protect vertical", nothing, [](Operation& o) { o.setRoughingProtectVerticalSurfaces(true); }, 0x100000},
        {"ramping", nothing, [](Operation& o) { o.setRoughingRamping(true, 10, false); }, 0x200000},
        {"ramping angle while off", nothing, [](Operation& o) { o.setRoughingRamping(false, 10, false); }, 0},
        {"ramping angle while off, forced", nothing, [](Operation& o) { o.setRoughingRamping(false, 10, true); },
         0x200000},
        {"per island", nothing, [](Operation& o) { o.setCompleteRoughingPerIsland(true); }, 0x400000},
        {"borders", nothing, [](Operation& o) { o.setBorders(2, 1, 1, 1, 1); }, 0x800000},
        {"border method 4 refused", nothing, [](Operation& o) { o.setBorders(4, 1, 1, 1, 1); }, 0},
        {"border method alone", nothing, [](Operation& o) { o.setBorderMethod(0); }, 0x800000},
        {"border method unchanged", nothing, [](Operation& o) { o.setBorderMethod(o.borderMethod()); }, 0},
        {"direction", nothing, [](Operation& o) { o.setOperationDirection(CuttingDirection::Climb); }, 0x1000000},
        {"direction unchanged", nothing, [](Operation& o) { o.setOperationDirection(o.operationDirection()); }, 0},
        {"high chip load", nothing, [](Operation& o) { o.setHighChipLoadRate(80); }, 0x4000000},
        {"free height within 1e-6", nothing, [](Operation& o) { o.setFreeMovementHeight(5.0000005); }, 0},
        {"free height", nothing, [](Operation& o) { o.setFreeMovementHeight(6.0); }, 0x8000000},
        {"vertical ratio", nothing, [](Operation& o) { o.setVerticalSurfacesRatio(5); }, 0x200000000},
        {"vertical check", nothing, [](Operation& o) { o.setCheckVerticalSurfacesRatio(true); }, 0x400000000},
        {"skip ambient", nothing, [](Operation& o) { o.setSkipAmbientMethod(3); }, 0x800000000},
        {"skip ambient 4 refused", nothing, [](Operation& o) { o.setSkipAmbientMethod(4); }, 0},
        {"skip ignore enclosed", nothing, [](Operation& o) { o.setSkipAmbientIgnoreEnclosed(false); }, 0x1000000000},
        {"tilt angle", nothing, [](Operation& o) { o.setAxisTiltAngle(12.5); }, 0x2000000000},
        {"tilt angle rounds to the stored one", nothing, [](Operation& o) { o.setAxisTiltAngle(0.004); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new operation per row keeps the rows independent; with a shared one, a value set by an
        // earlier row could make a later call look like no change.
        Operation o(part, drivers.ball);
        c.prepare(o);
        // Must follow prepare, whose strategy call raises bit 0x8 and would otherwise show up in
        // the result.
        o.clearChanges();
        // The modified state is reset by its own call, since the check below reads it apart from
        // the mask.
        o.setUnmodified();
        c.change(o);
        EXPECT_EQ(o.changedParameters(), c.bit);
        // A refused or equal value must leave the operation unmodified as well as the mask empty,
        // so the two states have to agree in every row.
        EXPECT_EQ(o.isModified(), c.bit != 0);
    }
}

TEST_F(OperationTest, StepsizeCallWithinToleranceAnswersWithDistance)
{
    const double step = operation->toolpathStepsize();
    const double distance = operation->toolpathDistance();
    // Within the tolerance there is no change to report, and the call returns its last argument
    // instead: true here, false in the next line, for the same stepsize.
    EXPECT_TRUE(operation->setToolpathStepsizeDistance(step + 0.0005, distance, 1, true));
    EXPECT_FALSE(operation->setToolpathStepsizeDistance(step + 0.0005, distance, 1, false));
    // The offset of 0.0005 is dropped, not stored, so repeated tiny changes can't add up to a
    // drift in the stored value.
    EXPECT_DOUBLE_EQ(operation->toolpathStepsize(), step);
    // without the distance only the stepsize is taken
    operation->setToolpathStepsizeDistance(0.5, 9.0, 1, false);
    // With the last argument false the 0.5 is stored and the 9.0 ignored, so the distance is still
    // the one read at the start.
    EXPECT_DOUBLE_EQ(operation->toolpathStepsize(), 0.5);
    EXPECT_DOUBLE_EQ(operation->toolpathDistance(), distance);
}

TEST_F(OperationTest, RampAngleOutsideOneToFortyFiveBecomesFive)
{
    // Both ends of the range are allowed: 1 and 45 are kept, while 0.5 and 50 become 5. They are
    // replaced by the default angle and not moved to the nearest end.
    const std::vector<std::pair<double, double>> cases = {{50, 5}, {0.5, 5}, {45, 45}, {1, 1}, {20, 20}};
    for (const auto& [given, stored] : cases) {
        SCOPED_TRACE(given);
        // Stores 7 first, with the last argument forcing the angle in while ramping is off. A 5
        // read afterwards then proves that the bad angle was replaced; had the call merely been
        // refused, 7 would remain.
        operation->setRoughingRamping(false, 7, true);
        operation->setRoughingRamping(true, given, false);
        EXPECT_DOUBLE_EQ(operation->roughingRampingAngle(), stored);
        EXPECT_TRUE(operation->useRoughingRamping());
    }
}

TEST_F(OperationTest, StrategyRules)
{
    // Set before the strategy on purpose, so that the switch to ContourOnly has a value other than
    // 0 to clear.
    operation->setSkipAmbientMethod(2);
    operation->setStrategy(ContourOnly);
    EXPECT_EQ(operation->skipAmbientMethod(), 0);
    EXPECT_EQ(operation->mainStrategy(), Operation::Contour);
    // The contour strategy works without a toolpath distance, so code that asks for the distance
    // has to check this first.
    EXPECT_FALSE(operation->hasToolpathDistance());

    // the contour offset only counts for the contour strategy
    operation->setContourOffset(0.25);
    EXPECT_DOUBLE_EQ(operation->contourOffset(), 0.25);
    operation->setStrategy(OffsetInsideOut);
    // The 0.25 set under ContourOnly reads as 0 under another strategy, so a caller can use the
    // offset without asking for the strategy.
    EXPECT_DOUBLE_EQ(operation->contourOffset(), 0.0);

    // the circular spiral only while the strategy is circular
    operation->setStrategy(CircularOutsideIn);
    operation->setCircularSpiral(true);
    EXPECT_TRUE(operation->circularSpiral());
    // The spiral is what is set just before this check, so a circular strategy with its spiral on
    // must count as a loop.
    EXPECT_TRUE(operation->isLoopStrategy());
    EXPECT_EQ(operation->toolpathSubsampling(), 1);
    operation->setStrategy(RadialClockwise);
    // Radial is a round strategy too, yet the spiral flag reads false as soon as the strategy is
    // no longer circular.
    EXPECT_FALSE(operation->circularSpiral());
    EXPECT_TRUE(operation->useHelixRotationFlag() == false);

    // laying the roughing layer from the cutter ignores the given height
    operation->setRoughingLayerMethod(0, 3.0);
    // Layer method 0 takes the height from the cutter, so the 3.0 passed in has no effect. Method
    // 1 is the one that keeps the given height.
    EXPECT_DOUBLE_EQ(operation->roughingLayerHeight(), drivers.ball->getMaximumLayerDepth());
}

TEST_F(OperationTest, CopyRebuildsTheStrategyAndMarksIt)
{
    Operation source(part, drivers.ball);
    source.setStrategy(WaterlineBottomUp);
    source.setWaterlineDistance(0.4);
    source.setRoughingSkin(0.2);
    source.setAxisTiltAngle(7.25);
    // The target already has the source's strategy, so nothing about the strategy differs when the
    // copy starts. Bit 0x8 afterwards can then only come from the copy itself, which marks the
    // strategy even when it is equal.
    operation->setStrategy(WaterlineBottomUp);
    operation->clearChanges();
    operation->copyFrom(source);
    // Only this bit is asked for; other bits the copy may raise are left open.
    EXPECT_TRUE(operation->isChanged(0x8));
    EXPECT_EQ(operation->storedStrategy(), WaterlineBottomUp);
    EXPECT_DOUBLE_EQ(operation->waterlineDistance(), 0.4);
    EXPECT_DOUBLE_EQ(operation->roughingSkin(), 0.2);
    EXPECT_DOUBLE_EQ(operation->axisTiltAngle(), 7.25);
}

// A new operation takes over an existing one's settings as far as the two kinds share them: the
// common parameters always, the 3D ones between geometry and bitmap operations, a kind's own
// only from its own kind.
TEST_F(OperationTest, ParameterCopyTakesWhatBothKindsShare)
{
    enum Kind { Geometry, Bitmap, Vector };
    // A source carries values of its own in every parameter checked; a target the defaults. They
    // stay outside the part, which would hand a new operation its last one's settings.
    std::vector<std::unique_ptr<OperationBase>> made;
    // Returns a reference that stays valid while later calls grow the vector: growing moves the
    // unique_ptrs, not the operations they point to. The loop below relies on this, since it makes
    // the target while holding the source.
    auto make = [&](Kind kind, bool source) -> OperationBase& {
        if (kind == Bitmap) {
            auto bitmap = std::make_unique<BitmapOperation>(part, drivers.ball);
            if (source)
                bitmap->setLaserOverscan(2.5);
            made.push_back(std::move(bitmap));
        } else if (kind == Vector) {
            auto vector = std::make_unique<VectorOperation>(part, drivers.ball);
            if (source)
                vector->setMachiningDepthZ(-2.5);
            made.push_back(std::move(vector));
        } else {
            made.push_back(std::make_unique<Operation>(part, drivers.ball));
        }
        OperationBase& operation = *made.back();
        if (source) {
            // The plunge rate stands for the parameters common to all kinds, so every source gets
            // it, vector operations included.
            operation.setPlungeRate(55);
            // The skin belongs to the 3D parameters. A kind without them answers null here and is
            // left with the common value alone.
            if (Operation* op = operation.asOperation())
                op->setRoughingSkin(0.3);
        }
        return operation;
    };
    // The three flags say which values must arrive, and a false flag is tested as strictly as a
    // true one: the target must then still have its default.
    struct Case {
        const char* name;
        Kind target, source;
        bool threeD, bitmap, vector; // which kind's own parameters arrive
    };
    const Case cases[] = {
        {"geometry from geometry", Geometry, Geometry, true, false, false},
        {"geometry from bitmap", Geometry, Bitmap, true, false, false},
        {"bitmap from geometry", Bitmap, Geometry, true, false, false},
        {"bitmap from bitmap", Bitmap, Bitmap, true, true, false},
        {"vector from vector", Vector, Vector, false, false, true},
        {"vector from geometry", Vector, Geometry, false, false, false},
        {"geometry from vector", Geometry, Vector, false, false, false},
        {"bitmap from vector", Bitmap, Vector, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OperationBase& source = make(c.source, true);
        OperationBase& target = make(c.target, false);
        target.copyParametersFrom(source);
        // Checked without a flag, because the common parameters cross between any two kinds, even
        // from vector to bitmap.
        EXPECT_EQ(target.plungeRate(), 55);
        if (const Operation* op = target.asOperation()) {
            // A skin of 0.0 is the untouched default, so this line tells a copied 0.3 from a copy
            // that rightly left the 3D values alone.
            EXPECT_DOUBLE_EQ(op->roughingSkin(), c.threeD ? 0.3 : 0.0);
            if (const BitmapOperation* bitmap = op->asBitmapOperation()) {
                EXPECT_DOUBLE_EQ(bitmap->laserOverscan(), c.bitmap ? 2.5 : 0.0);
            }
        }
        if (const VectorOperation* vector = target.asVectorOperation()) {
            // The source's depth of -2.5 may arrive only from another vector operation. From a
            // geometry source the depth has to stay at the default, which is asked from the class
            // so that the test doesn't repeat its number.
            EXPECT_DOUBLE_EQ(vector->machiningDepthZ(),
                             c.vector ? -2.5 : VectorOperation::defaultMachiningDepthZ(false));
        }
    }
}

// Links four operations in a row: the edited one, a bitmap operation, a geometry operation on the
// same flat part and a geometry operation on a second part with a rotation axis. The bitmap
// operation sits in the middle so that the tests also show the chain being followed past a member
// that takes no values.
class OperationChainTest : public OperationTest {
protected:
    OperationChainTest()
    {
        // The machine gets its rotation axis before the second part is told to use one.
        drivers.machine->setRotationAxis(true, 0.0);
        project->addNewPart(drivers.ball);
        rotaryPart = project->part(1);
        rotaryPart->setUseRotationAxis(true, false);
        bitmap = part->addBitmapOperation(drivers.ball);
        flatTarget = part->addGeometryOperation(drivers.ball);
        rotaryTarget = rotaryPart->addGeometryOperation(drivers.ball);
        operation->setChainedOperation(bitmap);
        bitmap->setChainedOperation(flatTarget);
        flatTarget->setChainedOperation(rotaryTarget);
        // The cast gives the braced list a single element type. With a BitmapOperation pointer
        // among Operation pointers, the type of the list can't be deduced and the loop doesn't
        // compile.
        for (Operation* o : {operation, static_cast<Operation*>(bitmap), flatTarget, rotaryTarget})
            o->clearChanges();
    }

    Part* rotaryPart = nullptr;
    BitmapOperation* bitmap = nullptr;
    Operation* flatTarget = nullptr;
    Operation* rotaryTarget = nullptr;
};

TEST_F(OperationChainTest, EmptyMaskStillCopiesTheStartEndCommands)
{
    // The test needs a part that really uses its rotation axis, so it stops here if the setup
    // above didn't take effect.
    ASSERT_TRUE(rotaryPart->useRotationAxis());
    // Changes a start command only. Such an edit leaves no bit in the parameter mask, so the chain
    // call has to look at the commands separately.
    operation->startEndCommands().before().setZ(12.0, true, true);
    operation->applyChangesToChain();
    EXPECT_DOUBLE_EQ(flatTarget->startEndCommands().before().valueOfAxis(NcCommandSet::kAxisZ), 12.0);
    EXPECT_DOUBLE_EQ(rotaryTarget->startEndCommands().before().valueOfAxis(NcCommandSet::kAxisZ), 12.0);
    // The bitmap operation keeps its own command although the call passes through it to reach the
    // two targets behind it.
    EXPECT_NE(bitmap->startEndCommands().before().valueOfAxis(NcCommandSet::kAxisZ), 12.0);
    EXPECT_EQ(operation->changedParameters(), 0u);
    // The commands carry marks of their own next to the parameter mask, and one chain call has to
    // clear both. Marks left over would be applied again by the next call.
    EXPECT_EQ(operation->startEndCommands().before().changeMarks(), 0u);
}

// One row per parameter family: the edited value reaches every other geometry operation of
// the chain; the parallel angle only where the part has no rotation axis, the helix only
// where it has one.
TEST_F(OperationChainTest, EditedParametersReachTheChain)
{
    // The edit runs on the first operation of the chain, and the applied check then runs on each
    // target and reports whether the edited value arrived there.
    struct Case {
        const char* name;
        std::function<void(Operation&)> edit;
        std::function<bool(const Operation&)> applied;
        bool toFlat;
        bool toRotary;
    };
    const std::vector<Case> cases = {
        {"strategy", [](Operation& o) { o.setStrategy(BlockInsideOut); },
         [](const Operation& o) { return o.storedStrategy() == BlockInsideOut; }, true, true},
        {"stepsize", [](Operation& o) { o.setToolpathStepsizeDistance(0.4, 0.3, 1); },
         [](const Operation& o) { return o.toolpathStepsize() == 0.4 && o.toolpathDistance() == 0.3; }, true, true},
        {"parallel angle", [](Operation& o) { o.setSquareStrategyParallelAngle(30); },
         [](const Operation& o) { return o.squareStrategyParallelAngle() == 30; }, true, false},
        // the helix is off here (no continuous rotation), so the applied value clears the flag
        {"helix", [](Operation& o) { o.setUseHelixRotation(true); },
         [](const Operation& o) { return !o.useHelixRotationFlag(); }, false, true},
        {"ramping", [](Operation& o) { o.setRoughingRamping(true, 12, false); },
         [](const Operation& o) { return o.useRoughingRamping() && o.roughingRampingAngle() == 12; }, true, true},
        {"layer height", [](Operation& o) { o.setRoughingLayerMethod(1, 0.9); },
         [](const Operation& o) { return o.roughingLayerMethod() == 1 && o.roughingLayerHeight() == 0.9; }, true, true},
        {"borders", [](Operation& o) { o.setBorders(3, 1, 2, 3, 4); },
         [](const Operation& o) { return o.borderMethod() == 3 && o.borderEndY() == 4; }, true, true},
        {"skip ambient", [](Operation& o) { o.setSkipAmbientMethod(2); },
         [](const Operation& o) { return o.skipAmbientMethod() == 2; }, true, true},
        {"free height", [](Operation& o) { o.setFreeMovementHeight(9); },
         [](const Operation& o) { return o.freeMovementHeight() == 9; }, true, true},
        {"tilt", [](Operation& o) { o.setAxisTiltAngle(15); },
         [](const Operation& o) { return o.axisTiltAngle() == 15; }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Operation* target : {flatTarget, rotaryTarget}) {
            // The rows share one chain, so both targets are first brought level with the edited
            // operation as it is before this row's edit. Any difference seen later comes from this
            // row.
            target->copyFrom(*operation);
            // Turned on so that the helix row can see something happen: the flag must be cleared
            // on the rotary target and stay on for the flat one.
            target->setUseHelixRotation(true);
            // Puts the links back for each row, with the flat target leading to the rotary one and
            // the rotary one ending the chain.
            target->setChainedOperation(target == flatTarget ? rotaryTarget : nullptr);
        }
        bitmap->setChainedOperation(flatTarget);
        // Drops the bits of the preceding row, so only the edit that follows is passed on.
        operation->clearChanges();
        c.edit(*operation);
        operation->applyChangesToChain();
        // A false expectation demands that the value did not arrive. The parallel angle of 30 must
        // reach the flat part, for example, while the rotary target keeps the angle copied before
        // the edit.
        EXPECT_EQ(c.applied(*flatTarget), c.toFlat);
        EXPECT_EQ(c.applied(*rotaryTarget), c.toRotary);
        EXPECT_EQ(operation->changedParameters(), 0u);
    }
}

TEST_F(OperationTest, UnitChangeMovesOnlyAnExactDefaultWaterlineDistance)
{
    operation->onDistanceUnitChanged(); // still millimetres: nothing to move
    EXPECT_DOUBLE_EQ(operation->waterlineDistance(), 1.0);
    operation->setWaterlineDistance(1.0000001);
    operation->onDistanceUnitChanged();
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so a value put back to 1.0 would
    // be noticed here.
    EXPECT_DOUBLE_EQ(operation->waterlineDistance(), 1.0000001);
}

// The library's default ball cutters of both units: switching the unit hands an operation on the
// old unit's default the new one; its untouched distances follow the new cutter, a distance of
// the user's own stays; an operation on another cutter keeps everything.
TEST_F(OperationTest, UnitChangeSwapsTheDefaultCutterOfTheOldUnit)
{
    ApplicationContext context; // the unit and the cutter library
    // the added cutters are saved into the library's folder: a temporary one, not the tests' folder
    context.cutterLibrary().loadFiles(test::makeTempDir("unit_change_cutters"), {});
    context.cutterLibrary().addTool(std::make_unique<Cutter>(CutterType::BallNose, 6.0), "ball-mm");
    context.cutterLibrary().addTool(std::make_unique<Cutter>(CutterType::BallNose, 6.35), "ball-inch");
    Cutter* mm = context.cutterLibrary().getDefaultBallCutter(false);
    Cutter* inch = context.cutterLibrary().getDefaultBallCutter(true);
    // Both lookups must succeed and return different cutters; with a single cutter for both units
    // the swap below could not be seen.
    ASSERT_TRUE(mm && inch && mm != inch);
    ASSERT_DOUBLE_EQ(inch->getFluteDiameter(), 6.35);

    Operation* untouched = part->addGeometryOperation(mm);
    // Puts the distances at the cutter's own defaults, which marks this operation as the one whose
    // values may follow the new cutter.
    untouched->resetToolpathStepsizeDistance(1);
    Operation* own = part->addGeometryOperation(mm);
    own->setToolpathStepsizeDistance(0.3, 0.7, 1);
    // Uses the fixture's ball, which is not the library's default object. The swap must go by the
    // cutter itself, not by its shape.
    Operation* other = part->addGeometryOperation(drivers.ball);
    const double otherDistance = other->toolpathDistance();

    context.preferences().setDistanceUnit(true);
    // The new unit is set first and the operations are told afterwards, one by one, since the
    // handler works with the unit that is then in force.
    for (Operation* op : {untouched, own, other})
        op->onDistanceUnitChanged();
    EXPECT_EQ(untouched->cutter(), inch);
    // The distance is worked out anew from the new cutter and not converted: 6.35 / 9 is about
    // 0.706.
    EXPECT_DOUBLE_EQ(untouched->toolpathStepsize(), 6.35 / 9.0);
    EXPECT_DOUBLE_EQ(untouched->toolpathDistance(), inch->getCuttingWidth() / 9.0);
    EXPECT_EQ(own->cutter(), inch);
    // The cutter was swapped here too, but the chosen 0.3 and 0.7 match no default of the old
    // cutter and so are kept.
    EXPECT_DOUBLE_EQ(own->toolpathStepsize(), 0.3);
    EXPECT_DOUBLE_EQ(own->toolpathDistance(), 0.7);
    EXPECT_EQ(other->cutter(), drivers.ball);
    EXPECT_DOUBLE_EQ(other->toolpathDistance(), otherDistance);
    project.reset(); // its operations hold cutters of this test's library, which goes first
}

} // namespace
} // namespace kelvora
