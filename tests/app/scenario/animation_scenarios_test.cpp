// The toolpath animation as a user plays it: Show Animation on a part without toolpaths
// calculates them first and takes the view over from the simulation; from the menu, the dialog's slider
// moved to a movement, the animation's clock run part way into the next one, and the tool drawn
// in the view where that movement's own interpolation puts it: a rapid, a plunge, a cut and a
// turn of the rotation axis each move the tool all the way, not only over their first step.

#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/fixed_toolpath.h"
#include "support/test_env.h"
#include "ui/toolkit/sliders.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "app/kv_main_window.h"

#include <cmath>
#include <string>
#include <numbers>
#include <vector>

namespace kelvora::test {
namespace {

using toolpath::TCMovementBaseData;

class AnimationScenarios : public ProgramScenario {
protected:
    void TearDown() override
    {
        if (hasWindow())
            project().millingMachine()->setRotationAxis(false, 0.0);
        ProgramScenario::TearDown();
    }
    KvDrawView* view() { return window().drawViewSet() ? window().drawViewSet()->view(control().activeViewIndex()) : nullptr; }
};

// A movement of the fixture: X, the angle column, Z; its Y is the column's absolute angle.
struct Move {
    double x;
    int column;
    double z;
    enum Kind { Cut, Rapid, Plunge } kind;
};

TEST_F(AnimationScenarios, TheToolFollowsEveryMovementThroughTheSlider)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    project().millingMachine()->setRotationAxis(true, 100.0);
    Part& part = *project().activePart();
    part.setUseRotationAxis(true, true);
    auto* operation = dynamic_cast<Operation*>(part.operation(0));
    ASSERT_NE(operation, nullptr);
    const double step = operation->angleStep();
    const double minA = operation->areaMinA();
    const int quarter = int(std::lround(90.0 / step));
    const double angleOf0 = minA;

    // A rapid to the start, a plunge, a cut along X, a quarter turn while cutting, a rapid out.
    const std::vector<Move> path = {{0.0, 0, 30.0, Move::Rapid}, {10.0, 0, 30.0, Move::Rapid},
                                    {10.0, 0, 20.0, Move::Plunge}, {40.0, 0, 20.0, Move::Cut},
                                    {60.0, quarter, 18.0, Move::Cut}, {60.0, quarter, 30.0, Move::Rapid}};
    std::vector<TCMovementBaseData> moves;
    for (const Move& m : path) {
        TCMovementBaseData d(m.x, angleOf0 + m.column * step, m.z);
        d.setGridColumn(m.column);
        if (m.kind == Move::Rapid)
            d.setRapid();
        if (m.kind == Move::Plunge)
            d.setFeedFactor(0.5);
        moves.push_back(d);
    }
    operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves));
    KvDrawView* shown = view();
    ASSERT_NE(shown, nullptr);
    Drawing_ViewScene* scene = shown->scene();
    ASSERT_NE(scene, nullptr);
    scene->operationState(0)->setToolpathVisible(true);

    trigger(QStringLiteral("actionShowAnimation"));
    auto* dialog = waitForWindow<DlgAnimation>();
    ASSERT_NE(dialog, nullptr);
    auto* slider = child<ToolpathAnimationSlider>(dialog, QStringLiteral("sliderAnimation"));
    ASSERT_NE(slider, nullptr);
    Drawing_Toolpath* drawing = scene->operationState(0)->toolpathPicture();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->animation().movementCount(), moves.size());

    const Point3D c = part.sceneCentre();
    // Where the movement ending at `index` has the tool at fraction f: X, Z and the angle each
    // linear in f, rolled about X as the views show a rotary part (Y negated), lifted a little
    // off the surface it was calculated on.
    const auto expected = [&](std::size_t index, double f, double out[3]) {
        const Move& a = path[index - 1];
        const Move& b = path[index];
        const double x = a.x + (b.x - a.x) * f;
        const double r = a.z + (b.z - a.z) * f + 0.001;
        const double angle = (angleOf0 + (a.column + (b.column - a.column) * f) * step) * std::numbers::pi / 180.0;
        out[0] = x - c.x;
        out[1] = r * std::sin(angle) - c.y;
        out[2] = r * std::cos(angle) - c.z;
    };
    const int perOperation = slider->maximum() - slider->minimum();
    const std::uint64_t last = moves.size() - 1;
    for (std::size_t index = 2; index < moves.size(); ++index) {
        // The slider to the movements done before this one, as a click on its groove does,
        // then the clock run on through the movement.
        slider->setValue(int(std::lround(double(index - 1) * perOperation / double(last))));
        ASSERT_EQ(drawing->animation().position(), index);
        double before = 0.0;
        for (double f : {0.2, 0.5, 0.85}) {
            SCOPED_TRACE(testing::Message() << "movement " << index << " at " << f);
            ASSERT_TRUE(scene->animation().advance((f - before) * drawing->movementDuration(index)));
            before = f;
            shown->grabShownFrame();
            ASSERT_TRUE(drawing->animation().isMidMovement());
            const double reached = drawing->animation().fraction();
            EXPECT_NEAR(reached, f, 1e-6);
            float at[3];
            ASSERT_TRUE(drawing->toolPosition(at));
            double want[3];
            expected(index, reached, want);
            // The turn is drawn in steps of at most 3 degrees: between them the tool runs on the
            // chord, within 0.02 mm of the arc at this radius.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(at[k], want[k], 0.02) << "axis " << k;
        }
    }
    trigger(QStringLiteral("actionShowAnimation")); // and off again
    EXPECT_FALSE(dialog->isVisible());
}

// Show Animation on a part whose toolpaths were never calculated, with and without the
// simulation shown before.
class ShowAnimationScenarios : public AnimationScenarios, public testing::WithParamInterface<bool> {};

TEST_P(ShowAnimationScenarios, CalculatesTheToolpathsFirstAndEndsTheSimulation)
{
    const bool simulationFirst = GetParam();
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    ASSERT_EQ(calculatedMoves(part), 0);
    modals.then<DlgMillingTime>([](DlgMillingTime& d) { d.accept(); });
    if (simulationFirst) {
        trigger(QStringLiteral("actionShowSimulation"));
        ASSERT_TRUE(waitUntil([&] { return view()->scene()->isSimulationShown(); }));
    }

    trigger(QStringLiteral("actionShowAnimation"));
    auto* dialog = waitForWindow<DlgAnimation>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(calculatedMoves(part), 0);
    EXPECT_FALSE(view()->scene()->isSimulationShown()) << "the animation ends the simulation";
    EXPECT_TRUE(window().isAnimationMode());
    EXPECT_GT(view()->scene()->operationState(0)->toolpathPicture()->animation().movementCount(), 1u)
        << "the animation walks the new toolpath";
    trigger(QStringLiteral("actionShowAnimation"));
    EXPECT_FALSE(window().isAnimationMode());
}

INSTANTIATE_TEST_SUITE_P(Start, ShowAnimationScenarios, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "FromTheSimulation" : "FromTheStart");
                         });

} // namespace
} // namespace kelvora::test
