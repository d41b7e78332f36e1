// The toolpath animation as a user plays it: Show Animation on a part without toolpaths
// calculates them first and takes the view over from the simulation; from the menu, the dialog's slider
// moved to a movement, the animation's clock run part way into the next one, and the tool drawn
// in the view where that movement's own interpolation puts it: a rapid, a plunge, a cut and a
// turn of the rotation axis each move the tool all the way, not only over their first step; with
// "Show true orientation" the part turns under the tool, which stays upright.

#include "program_scenario.h"

#include "dialogs/ncoutput/dlg_milling_time.h"
#include "dialogs/view/dlg_animation.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "foundation/math/matrix4x4.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "support/fixed_toolpath.h"
#include "support/test_env.h"
#include "ui/toolkit/sliders.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"
#include "app/kv_main_window.h"

#include <QCheckBox>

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
    KvDrawView* view()
    {
        return window().drawViewSet() ? window().drawViewSet()->view(control().activeViewIndex()) : nullptr;
    }

    // The first operation's toolpath shown in the active view, then Show Animation.
    struct Animated {
        KvDrawView* view = nullptr;
        Drawing_ViewScene* scene = nullptr;
        DlgAnimation* dialog = nullptr;
        ToolpathAnimationSlider* slider = nullptr;
        Drawing_Toolpath* drawing = nullptr;
    };
    void showAnimation(Animated& a)
    {
        a.view = view();
        ASSERT_NE(a.view, nullptr);
        a.scene = a.view->scene();
        ASSERT_NE(a.scene, nullptr);
        a.scene->operationState(0)->setToolpathVisible(true);
        trigger(QStringLiteral("actionShowAnimation"));
        a.dialog = waitForWindow<DlgAnimation>();
        ASSERT_NE(a.dialog, nullptr);
        a.slider = child<ToolpathAnimationSlider>(a.dialog, QStringLiteral("sliderAnimation"));
        ASSERT_NE(a.slider, nullptr);
        a.drawing = a.scene->operationState(0)->toolpathPicture();
        ASSERT_NE(a.drawing, nullptr);
    }
};

// A movement of the fixture: X, the angle column, Z; its Y is the column's absolute angle.
struct Move {
    double x;
    int column;
    double z;
    enum Kind { Cut, Rapid, Plunge } kind;
};

// The box on a machine with the rotation axis, machined around it by its first operation.
struct RotaryBox {
    Operation* operation = nullptr;
    double step = 0.0;     // degrees per angle column
    double angleOf0 = 0.0; // the angle of column 0
    int quarter = 0;       // the columns of a quarter turn
};

RotaryBox rotaryBox(KvProject& project)
{
    project.millingMachine()->setRotationAxis(true, 100.0);
    Part& part = *project.activePart();
    part.setUseRotationAxis(true, true);
    RotaryBox box;
    box.operation = dynamic_cast<Operation*>(part.operation(0));
    if (!box.operation)
        return box;
    box.step = box.operation->angleStep();
    box.angleOf0 = box.operation->areaMinA();
    box.quarter = int(std::lround(90.0 / box.step));
    return box;
}

// The path as the operation's calculated toolpath.
void setPath(const RotaryBox& box, const std::vector<Move>& path)
{
    std::vector<TCMovementBaseData> moves;
    for (const Move& m : path) {
        TCMovementBaseData d(m.x, box.angleOf0 + m.column * box.step, m.z);
        d.setGridColumn(m.column);
        if (m.kind == Move::Rapid)
            d.setRapid();
        if (m.kind == Move::Plunge)
            d.setFeedFactor(0.5);
        moves.push_back(d);
    }
    box.operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves));
}

TEST_F(AnimationScenarios, TheToolFollowsEveryMovementThroughTheSlider)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    const RotaryBox box = rotaryBox(project());
    ASSERT_NE(box.operation, nullptr);
    const double step = box.step;
    const int quarter = box.quarter;
    const double angleOf0 = box.angleOf0;

    // A rapid to the start, a plunge, a cut along X, a quarter turn while cutting, a rapid out.
    const std::vector<Move> path = {{0.0, 0, 30.0, Move::Rapid},      {10.0, 0, 30.0, Move::Rapid},
                                    {10.0, 0, 20.0, Move::Plunge},    {40.0, 0, 20.0, Move::Cut},
                                    {60.0, quarter, 18.0, Move::Cut}, {60.0, quarter, 30.0, Move::Rapid}};
    setPath(box, path);
    const std::size_t moveCount = path.size();
    Animated animated;
    ASSERT_NO_FATAL_FAILURE(showAnimation(animated));
    KvDrawView* shown = animated.view;
    Drawing_ViewScene* scene = animated.scene;
    DlgAnimation* dialog = animated.dialog;
    ToolpathAnimationSlider* slider = animated.slider;
    Drawing_Toolpath* drawing = animated.drawing;
    ASSERT_EQ(drawing->animation().movementCount(), moveCount);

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
    const std::uint64_t last = moveCount - 1;
    for (std::size_t index = 2; index < moveCount; ++index) {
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

// "Show true orientation" turns the part about the rotation axis by the tool's current angle, so
// the tool stands upright above the axis as on the machine, however far the part has turned.
TEST_F(AnimationScenarios, TrueOrientationTurnsThePartUnderTheUprightTool)
{
    ASSERT_TRUE(loadGeometry(scenarioBox()));
    Part& part = *project().activePart();
    const RotaryBox box = rotaryBox(project());
    ASSERT_NE(box.operation, nullptr);
    // A plunge, then a quarter turn while cutting, and a rapid out.
    setPath(box, {{10.0, 0, 30.0, Move::Rapid},
                  {10.0, 0, 20.0, Move::Plunge},
                  {10.0, box.quarter, 20.0, Move::Cut},
                  {10.0, box.quarter, 30.0, Move::Rapid}});
    Animated a;
    ASSERT_NO_FATAL_FAILURE(showAnimation(a));
    auto* orientation = child<QCheckBox>(a.dialog, QStringLiteral("checkTrueOrientation"));
    ASSERT_NE(orientation, nullptr);
    ASSERT_TRUE(orientation->isVisible() && orientation->isEnabled()) << "offered for a rotary part";

    // Two thirds into the turn, as the slider and the clock put it.
    const int perOperation = a.slider->maximum() - a.slider->minimum();
    a.slider->setValue(int(std::lround(perOperation / 3.0)));
    ASSERT_EQ(a.drawing->animation().position(), 2u);
    ASSERT_TRUE(a.scene->animation().advance(2.0 / 3.0 * a.drawing->movementDuration(2)));

    // The picture's transform with the option as the user set it, and the tool's place.
    const auto modelViewWith = [&](bool on) {
        if (orientation->isChecked() != on)
            click(orientation);
        EXPECT_EQ(orientation->isChecked(), on);
        a.view->grabShownFrame();
        return a.scene->camera().modelView();
    };
    const Matrix4x4 plain = modelViewWith(false);
    float at[3];
    ASSERT_TRUE(a.drawing->toolPosition(at));
    const Matrix4x4 turned = modelViewWith(true);

    // From the rotation axis (Y = Z = 0 of the part, here at minus the scene centre) to the tool.
    const Point3D c = part.sceneCentre();
    const double dy = at[1] + c.y;
    const double dz = at[2] + c.z;
    const double r = std::hypot(dy, dz);
    const double toolAngle = std::atan2(dy, dz) * 180.0 / std::numbers::pi;
    ASSERT_GT(std::abs(toolAngle), 10.0) << "the tool has turned away from the top";
    // Turned, that offset looks as the same length straight up does in the plain picture.
    double tx = 0.0, ty = dy, tz = dz;
    turned.transformVector(tx, ty, tz);
    double px = 0.0, py = 0.0, pz = r;
    plain.transformVector(px, py, pz);
    // The tool runs on the chords of the drawn 3-degree steps: within 0.1 degrees of the arc.
    const double tolerance = a.scene->camera().scale() * r * 0.002;
    EXPECT_NEAR(tx, px, tolerance);
    EXPECT_NEAR(ty, py, tolerance);
    EXPECT_NEAR(tz, pz, tolerance);

    // Closed with the option still on, the view shows the part as before the animation.
    trigger(QStringLiteral("actionShowAnimation"));
    a.view->grabShownFrame();
    const Matrix4x4& after = a.scene->camera().modelView();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(after.m[i][j], plain.m[i][j], 1e-9) << i << "," << j;
    orientation->setChecked(false); // the stored option back as a fresh start has it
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

INSTANTIATE_TEST_SUITE_P(Start, ShowAnimationScenarios, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "FromTheSimulation" : "FromTheStart");
});

} // namespace
} // namespace kelvora::test
