// The 3D operation's validation: one row per code, each made from a valid operation by one
// change, with the boundary cases and the rule order; and the two warnings.

#include "model/operation/operation.h"

#include "drivers/cutter.h"
#include "model/operation/bitmap_operation.h"
#include "model/settings/context_access.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/project/validation_codes.h"
#include "model/placement_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kelvora {
namespace {

// Starts from an operation that passes validation, with a box as its geometry, so that one change
// is enough to bring out one code. The helpers work on the fixture's part and operation pointers,
// which the table test renews for each row.
class OperationValidationTest : public test::PlacementTest {
protected:
    OperationValidationTest()
    {
        addBoxGeometry();
        operation = part->addGeometryOperation(drivers.ball);
    }

    void useRotaryPart()
    {
        enableRotationAxis();
        part->setUseRotationAxis(true, false);
    }
    void setAngles(double minA, double maxA)
    {
        // This is a copy, so the new angles count only once setArea hands it back.
        OperationArea area = operation->area();
        area.setMinA(minA);
        area.setMaxA(maxA);
        operation->setArea(area);
    }
    void setXRange(double minX, double maxX)
    {
        OperationArea area = operation->area();
        area.setXRange(minX, maxX);
        operation->setArea(area);
    }

    Operation* operation = nullptr;
};

TEST_F(OperationValidationTest, EachRuleAnswersItsCodeInOrder)
{
    using E = GeometryOperationError;
    // Plain numbers, read once from the fixture's cutter and operation. They stay usable after the
    // table loop has replaced the project they came from.
    const double width = drivers.ball->getCuttingWidth();
    const double outer = drivers.ball->getOuterDiameter();
    const double step = operation->toolpathStepsize();
    const double distance = operation->toolpathDistance();
    const double flute = drivers.ball->getFluteDiameter();
    // The driver's ball nose is 6 mm wide with a 25 mm cutting length.
    Cutter laser(SpecialCutterKind::Laser);
    Cutter wire(SpecialCutterKind::HotWire);
    // A copy, because shortening the fixture's own ball would change the cutter for every other
    // row. Half the ball height leaves a cutting length that ends within the round tip.
    Cutter shortBall(*drivers.ball);
    shortBall.setCuttingLength(0.5 * drivers.ball->getBallHeight());
    // A chainsaw whose cutting width exceeds its flutes: a distance within the width spans more
    // grid cells than fit into the flutes.
    Cutter saw(SpecialCutterKind::Chainsaw);
    // For flutes of 6 mm the cutting width becomes 12 mm.
    saw.setSpecial(SpecialCutterKind::Chainsaw, flute, 2.0 * flute, 20.0, false);

    struct Case {
        const char* name;
        std::function<void(Operation&)> change;
        int code;
    };
    // The limits themselves pass and 1e-9 more fails, so these rules compare without a tolerance.
    // The setter's own tolerance doesn't hide the tiny excess, because it compares with the stored
    // distance, a ninth of the width, and not with the limit.
    const std::vector<Case> cases = {
        {"valid", [&](Operation&) {}, 0},
        {"name missing", [&](Operation& o) { o.setName(""); }, 1},
        {"laser on a geometry operation", [&](Operation& o) { o.setCutter(&laser, false); }, 2},
        {"laser before the distance rule",
         [&](Operation& o) {
             // Breaks two rules at once, the laser and a distance of 0. Code 2 shows that the
             // cutter is judged before the distances.
             o.setCutter(&laser, false);
             o.setToolpathStepsizeDistance(step, 0.0, 1);
         },
         2},
        {"hot wire without the machine's option", [&](Operation& o) { o.setCutter(&wire, false); }, 4},
        {"distance equal to the cutting width", [&](Operation& o) { o.setToolpathStepsizeDistance(step, width, 1); },
         0},
        {"distance 1e-9 above the cutting width",
         [&](Operation& o) { o.setToolpathStepsizeDistance(step, width + 1e-9, 1); }, int(E::ToolpathDistance)},
        {"distance 0", [&](Operation& o) { o.setToolpathStepsizeDistance(step, 0.0, 1); }, int(E::ToolpathDistance)},
        {"stepsize equal to the outer diameter",
         [&](Operation& o) { o.setToolpathStepsizeDistance(outer, distance, 1); }, 0},
        {"stepsize 1e-9 above the outer diameter",
         [&](Operation& o) { o.setToolpathStepsizeDistance(outer + 1e-9, distance, 1); }, int(E::Stepsize)},
        {"stepsize 0", [&](Operation& o) { o.setToolpathStepsizeDistance(0.0, distance, 1); }, int(E::Stepsize)},
        {"waterline distance 0", [&](Operation& o) { o.setWaterlineDistance(0.0); }, int(E::WaterlineDistance)},
        {"distance cells beyond the flutes",
         [&](Operation& o) {
             o.setCutter(&saw, false);
             o.setStrategy(WaterlineTopDown);
             // The distance equals the cutting width and so passes the width rule. At a step of a
             // tenth of the flutes it spans 20 cells where the flutes hold 10, which leaves only
             // the cell rule to fail.
             o.setToolpathStepsizeDistance(0.1 * flute, saw.getCuttingWidth(), 1);
         },
         int(E::ToolpathDistanceAboveDiameter)},
        {"parallel angle 90 on Parallel", [&](Operation& o) { o.setSquareStrategyParallelAngle(90.0); },
         int(E::AxisAngleWithOtherAxis)},
        {"parallel angle 90 on Crosswise",
         [&](Operation& o) {
             // The strategy is what selects the code: the same 90 degrees gives one code under
             // Parallel and another under Crosswise or Circular.
             o.setStrategy(CrosswiseXY);
             o.setSquareStrategyParallelAngle(90.0);
         },
         int(E::AxisAngle)},
        {"parallel angle 90 on Circular",
         [&](Operation& o) {
             o.setStrategy(CircularOutsideIn);
             o.setSquareStrategyParallelAngle(90.0);
         },
         int(E::AxisAngle)},
        {"parallel angle -0.0", [&](Operation& o) { o.setSquareStrategyParallelAngle(-0.0); }, 0},
        {"radial on a rotary part",
         [&](Operation& o) {
             useRotaryPart();
             o.setStrategy(RadialClockwise);
         },
         int(E::StrategyNotPossible)},
        {"area X range inverted", [&](Operation&) { setXRange(30, 20); }, int(E::AreaNegativeWithBorders)},
        {"area beyond the block", [&](Operation& o) { setXRange(o.area().minX() - 5, o.area().maxX()); },
         int(E::AreaOutsideBlock)},
        {"area of no length", [&](Operation&) { setXRange(20, 20); }, int(E::AreaInvalid)},
        {"rotary area of 365 degrees",
         [&](Operation&) {
             useRotaryPart();
             // Each angle lies within 360 degrees, but from -10 to 355 the span is 365, so only
             // the rule for the span can answer.
             setAngles(-10, 355);
         },
         int(E::AreaAngleAbove360)},
        {"rotary angles beyond 360 checked before the span",
         [&](Operation&) {
             useRotaryPart();
             // Here 400 is out of range and the span of 410 is too wide as well. The code for the
             // range shows which rule comes first.
             setAngles(-10, 400);
         },
         int(E::AreaAnglesOutOfRange)},
        {"rotary angles beyond 360 allowed by the machine",
         [&](Operation& o) {
             useRotaryPart();
             drivers.machine->setRotationAxisExceeds360(true, false);
             // The end angle of 370 needs the machine's permission, while the span of 350 stays
             // within a full turn.
             setAngles(20, 370);
             // without borders on both X ends, which would leave the part held by nothing (1018)
             o.setBorderMethod(0);
         },
         0},
        {"roughing cutter that cuts only with its tip",
         [&](Operation& o) {
             o.setCutter(&shortBall, false);
             o.setUseRoughingLayers(true);
         },
         int(OperationError::RoughingCutterNotSuitable)},
        {"roughing layer deeper than the cutter allows",
         [&](Operation& o) {
             o.setUseRoughingLayers(true);
             // Layer method 1 is needed for this row, since method 0 would ignore the height given
             // and use the cutter's maximum, which passes.
             o.setRoughingLayerMethod(1, drivers.ball->getMaximumLayerDepth() + 0.1);
         },
         int(OperationError::RoughingLayerHeight)},
        {"negative skin of the cutter radius", [&](Operation& o) { o.setRoughingSkin(-0.5 * flute); },
         int(E::NegativeSkinTooLarge)},
        {"negative skin short of the cutter radius", [&](Operation& o) { o.setRoughingSkin(-0.49 * flute); }, 0},
        {"rotary part held by nothing",
         [&](Operation& o) {
             useRotaryPart();
             // The first and third border values belong to the two X ends. With both at 1.0 the
             // part is cut free at each end; the next row leaves the far end at 0 and passes.
             o.setBorders(3, 1.0, 0.0, 1.0, 0.0);
         },
         int(E::RotaryBordersDetachPart)},
        {"rotary part with one X border",
         [&](Operation& o) {
             useRotaryPart();
             o.setBorders(3, 1.0, 0.0, 0.0, 0.0);
         },
         0},
        {"vertical surface ratio 0", [&](Operation& o) { o.setVerticalSurfacesRatio(0); },
         int(E::VerticalSurfaceRatio)},
        {"tilt angle 90", [&](Operation& o) { o.setAxisTiltAngle(90.0); }, 0},
        {"tilt angle 90.01", [&](Operation& o) { o.setAxisTiltAngle(90.01); }, int(E::TiltAngle)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // a fresh project per row: rows change the machine and the part
        project = std::make_unique<KvProject>(false, drivers.machine);
        // The machine outlives the project, so what an earlier row switched on has to be switched
        // off by hand before the new part is made.
        drivers.machine->setRotationAxis(false, 0.0);
        drivers.machine->setRotationAxisExceeds360(false, false);
        project->addNewPart(drivers.ball);
        // The old part and operation went with the old project. Both pointers must be renewed
        // before the row runs, because useRotaryPart, setAngles and setXRange use them.
        part = project->part(0);
        addBoxGeometry();
        operation = part->addGeometryOperation(drivers.ball);
        c.change(*operation);
        EXPECT_EQ(operation->validate(), c.code);
        // Asked only after validate, which has to leave behind the same code it returned.
        EXPECT_EQ(operation->status(), c.code);
        EXPECT_EQ(operation->isValid(), c.code == 0);
    }
    // the rows' cutters end here: no operation may outlive them
    project.reset();
}

TEST_F(OperationValidationTest, GeometryIsNeededUnlessTheCallerCheckedItsData)
{
    project = std::make_unique<KvProject>(false, drivers.machine);
    project->addNewPart(drivers.ball);
    operation = project->part(0)->addGeometryOperation(drivers.ball);
    EXPECT_EQ(operation->validate(), int(GeometryOperationError::NoGeometry));
    // The same operation passes when the argument says that its data was already checked, so the
    // missing geometry was its only fault.
    EXPECT_EQ(operation->validate3D(true), 0);
    // The first argument makes this a default project, whose operations are valid without
    // geometry.
    KvProject defaults(true, drivers.machine);
    defaults.addNewPart(drivers.ball);
    Operation* fresh = defaults.part(0)->addGeometryOperation(drivers.ball);
    // Fixed distances well inside the ball's 6 mm width, so the distance rules can't be what
    // decides the result.
    fresh->setToolpathStepsizeDistance(1.0, 1.0, 1);
    EXPECT_EQ(fresh->validate(), 0);
}

// The tests' library holds no default cutters, as a library may not when a default project is
// made: its part's held operations start without a cutter. The cutter they get when they are
// listed gives their distances, a ninth of its width, so they pass the distance rules.
TEST_F(OperationValidationTest, DefaultProjectOperationsTakeTheirFirstCuttersDistances)
{
    // The test only means something if the library has no default cutter, so it stops here
    // otherwise.
    ASSERT_EQ(defaultBallCutter(), nullptr);
    KvProject defaults(true, drivers.machine);
    Part* held = defaults.part(defaults.addNewPart(drivers.flat));
    auto* geometry = dynamic_cast<Operation*>(held->firstOperation());
    auto* bitmap = dynamic_cast<Operation*>(held->addOperation(OperationBase::kBitmap, drivers.flat));
    const double width = drivers.flat->getCuttingWidth();
    const double outer = drivers.flat->getOuterDiameter();
    for (Operation* op : {geometry, bitmap}) {
        // The casts above give null for a wrong kind, so this check has to come before the first
        // use of the pointer.
        ASSERT_NE(op, nullptr);
        SCOPED_TRACE(op->name());
        EXPECT_EQ(op->cutter(), drivers.flat);
        EXPECT_NEAR(op->toolpathDistance(), width / 9.0, 1e-12);
        // The stepsize follows the outer diameter and not the cutting width, so the two values are
        // checked against different measures.
        EXPECT_NEAR(op->toolpathStepsize(), outer / 9.0, 1e-12);
        EXPECT_EQ(op->validate(), 0);
    }
    // a distance the user chose stays when the cutter changes
    bitmap->setToolpathStepsizeDistance(0.25, 0.5);
    bitmap->setCutter(drivers.ball, false);
    // Were the distance taken from the new cutter, it would be a ninth of the ball's width, about
    // 0.667 for 6 mm.
    EXPECT_DOUBLE_EQ(bitmap->toolpathDistance(), 0.5);
}

TEST_F(OperationValidationTest, WarningsForLayersBelowTheBlockTopAndSpecialCutters)
{
    // Collects the codes in the order they are reported and checks on the way that each warning
    // points to this part and this operation.
    auto codes = [&] {
        std::vector<int> out;
        for (const ItemWarning& w : operation->getWarnings()) {
            out.push_back(w.code);
            EXPECT_TRUE(w.perProject);
            EXPECT_EQ(w.partIndex, 0);
            EXPECT_EQ(w.operationIndex, part->indexOfOperation(operation));
        }
        return out;
    };
    operation->setUseRoughingLayers(true);
    operation->setRoughingLayerMethod(1, 1.0);
    // Layers alone give no warning while the area still reaches the top of the block.
    EXPECT_TRUE(codes().empty());
    // a custom area whose top lies 2 mm under the block's top
    OperationArea area = operation->area();
    // The area is made a custom one first and its top lowered afterwards, starting from the limits
    // it already has.
    area.setCustomFromArea(operation->area());
    area.setMaxZ(part->materialBlock().topZ() - 2.0);
    operation->setArea(area);
    EXPECT_EQ(codes(), std::vector<int>{1021});
    const auto keys = operation->getWarnings();
    EXPECT_EQ(keys.front().key, "GeometryLayeringBelowTop");
    // The warning needs both conditions, so each is taken away on its own: first the layers, then
    // the lowered area.
    operation->setUseRoughingLayers(false);
    EXPECT_TRUE(codes().empty());
    operation->setUseRoughingLayers(true);
    operation->resetAreaToBlock();
    EXPECT_TRUE(codes().empty());

    Cutter wire(SpecialCutterKind::HotWire);
    operation->setCutter(&wire, false);
    // The layers are still on, but the area is back at the block, so the special cutter's code
    // stands alone in the list.
    EXPECT_EQ(codes(), std::vector<int>{1023});
    // The hot wire is a local object and ends with this test body, while the operation lives on in
    // the fixture's project. It must not keep a pointer to it.
    operation->setCutter(drivers.ball, false);
}

// A bitmap operation checks its laser and its bitmap, then the 3D rules without their data
// check; a laser is a bitmap operation's own cutter.
TEST_F(OperationValidationTest, BitmapOperationChecksItsOwnDataFirst)
{
    auto* bitmap = dynamic_cast<BitmapOperation*>(part->addOperation(OperationBase::kBitmap, drivers.ball));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->validate(), int(GeometryOperationError::NoBitmap));
    Cutter laser(SpecialCutterKind::Laser);
    bitmap->setCutter(&laser, false);
    // The bitmap is still missing, so this code shows that the laser is checked before the bitmap.
    EXPECT_EQ(bitmap->validate(), int(OperationError::LaserNotConfigured));
    // The laser counts as configured once the machine has one and the post processor is set up for
    // it. The check then moves on and finds the missing bitmap again.
    drivers.machine->setHasLaser(true);
    drivers.post->setLaser(true, "", "", false, 0, "", "", 3, 0, 1.0);
    EXPECT_EQ(bitmap->validate(), int(GeometryOperationError::NoBitmap));
    // Gives the ball back before the local laser is destroyed, since the operation outlives this
    // test body.
    bitmap->setCutter(drivers.ball, false);
}

} // namespace
} // namespace kelvora
