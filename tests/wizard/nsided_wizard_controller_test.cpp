// The multi-sided controller turning one prepared side into a project with one part per side:
// names, geometry turned by the side's angle, areas down to the milling depth, the chain that
// runs each operation on every side in turn, and the rotation-axis commands between the sides.

#include "wizard_fixture.h"

#include "wizard/nsided_wizard_controller.h"
#include "wizard/wizard.h"
#include "wizard/wizard_operations.h"

#include "model/project/kv_project.h"
#include "model/operation/nc_command_set.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"

namespace kelvora::test {
namespace {

constexpr double kAngleTol = 1e-6; // degrees: orientations are rounded to six decimals

class NSidedController : public WizardSuite {
protected:
    // Part 0 with a roughing and a finishing operation, as the operation steps leave it.
    void prepareFirstSide()
    {
        beginRun(WizardNSided);
        project = shell->currentProject();
        Part* first = project->part(0);
        createGeometryStepOperation(first, runner->roughingName());
        createGeometryStepOperation(first, runner->finishingName());
        runner->removePlaceholderOperation();
        ASSERT_EQ(first->numberOfOperations(), 2);
    }
    void buildSides(NSidedWizardController& controller, int sides, double depth, double sideDepth)
    {
        controller.setMillingDepth(depth);
        controller.setMillingDepthSide(sideDepth);
        controller.setNumSides(sides);
        controller.removeExtraParts();
        controller.setSideDefaults();
        controller.createSides();
        controller.rotateSides();
        controller.copyTabs();
        controller.setSideAreas();
        controller.chainOperations();
    }
    KvProject* project = nullptr;
};

TEST_F(NSidedController, FourSidesAreNamedTurnedAndChainedSideAfterSide)
{
    prepareFirstSide();
    NSidedWizardController controller(runner.get(), project);
    buildSides(controller, 4, 10.0, 5.0);
    EXPECT_DOUBLE_EQ(controller.angleStep(), 90.0);

    ASSERT_EQ(project->numberOfParts(), 4);
    for (int side = 1; side < 4; ++side)
        EXPECT_EQ(project->part(side)->name(), "Side #" + std::to_string(side + 1));
    EXPECT_EQ(project->activePartIndex(), 0);

    // Side i is the first side turned by i quarter turns about X.
    const double expectedX[] = {0.0, 90.0, 180.0, -90.0};
    for (int side = 1; side < 4; ++side) {
        SCOPED_TRACE(side);
        const PartGeometrySettings& g = project->part(side)->geometrySettings();
        EXPECT_NEAR(g.rotationX(), expectedX[side], kAngleTol);
        EXPECT_NEAR(g.rotationY(), 0.0, kAngleTol);
        EXPECT_NEAR(g.rotationZ(), 0.0, kAngleTol);
    }

    // Operation i of side j follows operation i of side j - 1; side 3 hands over to the next
    // operation of side 0; the last one ends the chain.
    for (int i = 0; i < 2; ++i) {
        for (int side = 0; side < 3; ++side)
            EXPECT_EQ(project->part(side)->operation(i)->chainedOperation(), project->part(side + 1)->operation(i))
                << "operation " << i << " side " << side;
    }
    EXPECT_EQ(project->part(3)->operation(0)->chainedOperation(), project->part(0)->operation(1));
    EXPECT_EQ(project->part(3)->operation(1)->chainedOperation(), nullptr);

    // The axis turns to the side's angle before each operation; it returns to 0 only at the end.
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 2; ++i) {
            const OperationStartEndCommands& commands = project->part(side)->operation(i)->startEndCommands();
            EXPECT_TRUE(commands.before().usesA());
            EXPECT_DOUBLE_EQ(commands.before().a(), 90.0 * side) << "side " << side << " operation " << i;
            EXPECT_TRUE(commands.before().usesZ());
            EXPECT_TRUE(commands.after().usesZ());
            const bool last = side == 3 && i == 1;
            EXPECT_EQ(commands.after().usesA(), last) << "side " << side << " operation " << i;
        }
    EXPECT_DOUBLE_EQ(project->part(3)->operation(1)->startEndCommands().after().a(), 0.0);

    // Sides 2 and 4 of four machine to the side depth, the others to the milling depth, from the
    // block's top; the first side's first operation keeps its area.
    for (int side = 0; side < 4; ++side) {
        auto* finishing = dynamic_cast<Operation*>(project->part(side)->operation(1));
        ASSERT_NE(finishing, nullptr);
        const double depth = side == 1 || side == 3 ? 5.0 : 10.0;
        const MaterialBlock& block = project->part(side)->materialBlock();
        EXPECT_NEAR(finishing->area().maxZ() - finishing->area().minZ(), std::min(depth, block.sizeZ()), 1e-6)
            << "side " << side;
        EXPECT_TRUE(finishing->area().isCustom());
    }
}

TEST_F(NSidedController, AMillingDepthBeyondTheBlockStopsAtItsBottom)
{
    prepareFirstSide();
    NSidedWizardController controller(runner.get(), project);
    buildSides(controller, 3, 500.0, 0.0);
    ASSERT_EQ(project->numberOfParts(), 3);
    for (int side = 0; side < 3; ++side) {
        auto* finishing = dynamic_cast<Operation*>(project->part(side)->operation(1));
        ASSERT_NE(finishing, nullptr);
        EXPECT_NEAR(finishing->area().minZ(), project->part(side)->materialBlock().box().minZ, 1e-6);
    }
    // The preview is the cylinder about X around the first side's geometry, and the views' space
    // takes it in.
    controller.showPreview();
    const PartGeometrySettings& g = project->part(0)->geometrySettings();
    EXPECT_NEAR(controller.previewArea().maxR(), g.geometryMaxRadius(), 1e-9);
    Box3D space = Box3D::emptyBox();
    space.extend(0.0, 0.0, 0.0);
    controller.extendDrawingSpace(space);
    EXPECT_LE(space.minX, g.geometryBox().minX + 1e-9);
    EXPECT_GE(space.maxX, g.geometryBox().maxX - 1e-9);

    // Building again starts from the one prepared side.
    buildSides(controller, 2, 10.0, 0.0);
    EXPECT_EQ(project->numberOfParts(), 2);
}

} // namespace
} // namespace kelvora::test
