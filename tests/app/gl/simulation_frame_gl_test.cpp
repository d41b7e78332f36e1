// openscad's example002 (simulation_data/make_fixtures.sh: a cube cut to a cone with a cross of
// holes, its box -15..15 in X and Y and -20..15 in Z, so off the origin) loaded into the running
// window under Xvfb and machined by a parallel operation. The simulation the menu command
// calculates shows the cone at the block's centre, and the animation's read-out names the
// coordinates the written program moves to, with the zero point at the block's corner and at
// its centre.

#include "app/kv_main_window.h"
#include "app/main_window_form.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/cutter.h"
#include "drivers/milling_machine.h"
#include "gl_window_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/strategy_factory.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "model/simulation/part_simulation_grid.h"
#include "nc/rs274_calculation_fixture.h"
#include "support/rs274_reader.h"
#include "support/test_env.h"
#include "toolpath/core/type_root.h"
#include "toolpath/strategies/strategy_factory.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

using test::settle;

const std::string kExample002 = test::dataPath("app/gl/simulation_data/example002.stl");

class SimulationFrameScenario : public test::CalculatedMeshWindowFixture {
protected:
    void SetUp() override
    {
        CalculatedMeshWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        context->preferences().setSimulationDrawMode(true);
        openCalculated(kExample002, [](Operation& op) {
            op.setToolpathStepsizeDistance(0.5, 1.0, 1);
            // A simulation is calculated only for operations that pass their check.
            const MillingMachine& machine = *op.millingMachine();
            op.setSpeeds(machine.getMaximumFeedrate() / 2, machine.getMaximumSpindlespeed() / 2);
            ASSERT_EQ(op.validate(), 0);
        });
    }
};

// The block is the mesh's box. At the top, 15, the cone leaves a disc of radius 9.5 round the
// central square hole (10 mm wide, through the whole part): halfway between them the cutter
// stays at the top, in the hole it sinks, and the block's corners lie beyond the cone's base
// (radius 20 at Z -20) where it cuts down to the bottom.
TEST_F(SimulationFrameScenario, TheSimulatedBlockShowsTheConeAtItsCentre)
{
    test::ExpectedMessages messages; // a message would stop the run: none is expected
    const Box3D block = part().materialBlock().box();
    ASSERT_NEAR(block.minX, -15.0, 1e-3);
    ASSERT_NEAR(block.maxY, 15.0, 1e-3);
    ASSERT_NEAR(block.minZ, -20.0, 1e-3);
    ASSERT_NEAR(block.maxZ, 15.0, 1e-3);
    ASSERT_LT(operation->cutter()->getMaximumDiameter(), 10.0) << "the cutter fits into the hole";

    window->mainControl().onToggleSimulation();
    auto* dialog = window->findChild<DlgSimulationItems*>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->calculateButton()->isEnabled());
    dialog->calculateButton()->click();
    ASSERT_EQ(part().gridSimulatedOperations(), std::vector<OperationBase*>{operation});
    settle(200);
    window->drawViewSet()->view(0)->grabShownFrame().save(test::artefactPath("simulation_example002.png"));

    const PartSimulationGrid& grid = part().simulationGrid();
    ASSERT_FALSE(grid.isEmpty());
    auto heightAt = [&](double x, double y) {
        return grid.get(int(std::lround((x - block.minX) / grid.stepX())),
                        int(std::lround((y - block.minY) / grid.stepY())));
    };
    // a node on each side of the hole, halfway to the disc's edge
    for (const auto& [x, y] :
         {std::pair{7.25, 0.0}, std::pair{-7.25, 0.0}, std::pair{0.0, 7.25}, std::pair{0.0, -7.25}})
        EXPECT_NEAR(heightAt(x, y), 15.0, 0.1) << "on the cone's top at " << x << ", " << y;
    EXPECT_LT(heightAt(0.0, 0.0), 0.0) << "in the hole at the centre";
    for (const double x : {block.minX, block.maxX})
        for (const double y : {block.minY, block.maxY})
            EXPECT_LT(heightAt(x, y), -15.0) << "at the block's corner " << x << ", " << y;
    for (const MessageBoxRequest& request : messages.requests)
        ADD_FAILURE() << "unexpected message: " << request.text.toStdString();
}

// The read-out in the window's own units is the tool's position in the program: at several
// movements it is a point the written program moves to, for the zero point at the block's
// minimum corner and at its centre.
TEST_F(SimulationFrameScenario, TheAnimationReadsOutWhereTheProgramMoves)
{
    if (!test::rs274Available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    window->mainControl().onToggleAnimation();
    auto* animation = window->findChild<DlgAnimation*>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->isVisible());
    auto* units = animation->findChild<QRadioButton*>(QStringLiteral("radioGuiUnits"));
    ASSERT_NE(units, nullptr);
    units->click();

    test::NcFixture f("gcode_numbered");
    test::prepareForRs274(f);
    const std::string folder = test::makeTempDir("simulation_frame_readout");
    const std::uint64_t count = operation->toolpathRoot()->movements().movements().size();
    ASSERT_GT(count, 100u);
    for (const int method : {1, 3}) {
        SCOPED_TRACE(method == 1 ? "zero point at the block's minimum corner" : "zero point at the block's centre");
        part().setTranslation(method, method, 1, 0.0, 0.0, 0.0, 0.0);
        const test::Rs274Program read =
            test::readWithRs274(test::writeProgram(part(), f.machine, f, folder, "readout" + std::to_string(method)));
        ASSERT_TRUE(read.errors.empty()) << read.errors.front();
        for (const std::uint64_t position : {count / 7, count / 3, count / 2, 2 * count / 3, 6 * count / 7, count}) {
            animation->onSliderValueChanged(0, position);
            settle(50);
            const std::array<QString, 3> values = animation->values();
            const double x = values[0].toDouble(), y = values[1].toDouble(), z = values[2].toDouble();
            // the read-out has two decimals
            const bool onTheProgram = std::any_of(read.moves.begin(), read.moves.end(), [&](const test::Rs274Move& m) {
                return std::abs(m.x - x) < 0.0051 && std::abs(m.y - y) < 0.0051 && std::abs(m.z - z) < 0.0051;
            });
            EXPECT_TRUE(onTheProgram) << "movement " << position << " read out at " << x << ", " << y << ", " << z;
        }
    }
    animation->hide();
    settle(100);
}

} // namespace
} // namespace kelvora
