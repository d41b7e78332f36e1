// The simulation command and its items window in the running window under Xvfb: the 20 mm cube
// of view_dialog_data (openscad + admesh) in a wider block, with its parallel operation
// calculated. The command shows the simulation and the window; "Calculate" brings the chosen
// operations into the simulation that the view draws, a second choice draws another picture,
// and "Hide" switches the simulation off. Pictures are kept as artefacts.

#include "app/commands/data_file_commands.h"
#include "app/kv_main_window.h"
#include "app/main_window_form.h"
#include "app/scenario/expected_messages.h"
#include "app/unit/main_window_fixture.h"
#include "dialogs/view/dlg_simulation_items.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/installed_drawing.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drivers/milling_machine.h"
#include "foundation/math/box3d.h"
#include "gl_test_meshes.h"
#include "gl_window_fixture.h"
#include "model/operation/operation.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/project/kv_project.h"
#include "model/settings/application_context.h"
#include "model/settings/default_project.h"
#include "support/test_env.h"
#include "toolpath/strategies/installed_strategies.h"
#include "ui/toolkit/list_project_items.h"
#include "views/kv_draw_view.h"
#include "views/kv_draw_view_set.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kelvora {
namespace {

using test::kCube;
using test::settle;
using Ops = std::vector<OperationBase*>;

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return n;
}

// Near-black: an unlit face, since the view's background and the simulation colour are light.
int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::max({qRed(p), qGreen(p), qBlue(p)}) < 40 ? 1 : 0;
        }
    return n;
}

QString artefact(const char* name)
{
    const QString folder = QString::fromStdString(kelvora::test::buildPath("artefacts"));
    QDir().mkpath(folder);
    return folder + "/" + QLatin1String(name);
}

class SimulationScenario : public test::AppContextFixture {
protected:
    void SetUp() override
    {
        AppContextFixture::SetUp();
        if (HasFatalFailure())
            return;
        test::installViewScenes();
        test::installStrategies();
        context->defaultProject()->defaultPart()->setWindowLayout(0);
        context->preferences().setSimulationDrawMode(true);
        window = std::make_unique<KvMainWindow>();
        window->move(0, 0);
        window->resize(1000, 800);
        window->show();
        settle(300);
        ASSERT_NE(window->drawViewSet(), nullptr) << "Xvfb offers OpenGL: the window holds the view set";
        ASSERT_TRUE(window->mainControl().dataFiles().loadGeometryFile(kCube, false));
        // Round the cube's foot the block keeps material the ball cannot reach.
        MaterialBlock block = part().materialBlock();
        block.setCustom(true, Box3D::fromValues(-15, -15, 0, 35, 35, 20), 0.0, 0.0);
        part().setMaterialBlock(block, false);
        part().updateBoundings(true);
        operation = dynamic_cast<Operation*>(part().operation(0));
        ASSERT_NE(operation, nullptr);
        operation->setStrategy(ParallelX);
        // A simulation is calculated only for operations that pass their check.
        const MillingMachine& machine = *operation->millingMachine();
        operation->setSpeeds(machine.getMaximumFeedrate() / 2, machine.getMaximumSpindlespeed() / 2);
        ASSERT_EQ(operation->validate(), 0);
        ASSERT_EQ(operation->calculate(nullptr, false), 0);
        ASSERT_TRUE(operation->isToolpathCalculated(true));
        settle(200);
    }
    void TearDown() override
    {
        window.reset();
        test::removeViewScenes();
        test::removeStrategies();
        AppContextFixture::TearDown();
    }

    Part& part() { return *window->mainControl().project()->activePart(); }
    Drawing_ViewScene& scene() { return *dynamic_cast<Drawing_ViewScene*>(part().scene(0)); }
    QImage frame()
    {
        settle(200);
        return window->drawViewSet()->view(0)->grabShownFrame();
    }

    std::unique_ptr<KvMainWindow> window;
    // Where a point of the part lands in the picture: the scene draws the part round its centre
    // and projects orthographically in pixels round the middle of the view.
    QPoint pixelOf(const Point3D& p, const QImage& image)
    {
        const Point3D c = part().sceneCentre();
        double x = p.x - c.x;
        double y = p.y - c.y;
        double z = p.z - c.z;
        scene().camera().modelView().transformPoint(x, y, z);
        return {image.width() / 2 + int(std::lround(x)), image.height() / 2 - int(std::lround(y))};
    }

    Operation* operation = nullptr;
};

TEST_F(SimulationScenario, TheChosenOperationsReachTheDrawnSimulation)
{
    test::ExpectedMessages messages; // a message would stop the run: none is expected
    MainControl& control = window->mainControl();
    QAction* command = window->form().actionShowSimulation;
    ASSERT_TRUE(command->isEnabled()) << "the simulation command is available";
    const QImage normal = frame();

    control.onToggleSimulation();
    auto* dialog = window->findChild<DlgSimulationItems*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(scene().isSimulationShown());
    EXPECT_TRUE(command->isChecked());
    // Never simulated: every operation is offered, and nothing is cut yet.
    EXPECT_EQ(dialog->checkedOperations(), part().allOperations());
    EXPECT_TRUE(dialog->calculateButton()->isEnabled());
    EXPECT_TRUE(part().gridSimulatedOperations().empty());
    const QImage uncut = frame();
    EXPECT_GT(differingPixels(normal, uncut), 1000) << "the simulation replaces the normal picture";

    dialog->calculateButton()->click();
    EXPECT_EQ(part().gridSimulatedOperations(), (Ops{operation})) << "calculated with the chosen operation";
    EXPECT_FALSE(dialog->calculateButton()->isEnabled());
    const QImage cut = frame();
    cut.save(artefact("simulation_cube20_cut.png"));
    EXPECT_TRUE(dialog->grab().save(artefact("simulation_items_dialog.png")));
    EXPECT_GT(differingPixels(uncut, cut), 1000) << "the cut shows in the drawn simulation";

    // Without the operation the simulation is the uncut block again.
    dialog->list()->setItemChecked(dialog->list()->item(0), false);
    ASSERT_TRUE(dialog->calculateButton()->isEnabled());
    dialog->calculateButton()->click();
    EXPECT_TRUE(part().gridSimulatedOperations().empty());
    const QImage again = frame();
    again.save(artefact("simulation_cube20_none.png"));
    EXPECT_GT(differingPixels(cut, again), 1000);
    EXPECT_LT(differingPixels(uncut, again), 200) << "the same block as before the first calculation";

    dialog->hideButton()->click();
    settle(100);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(scene().isSimulationShown()) << "hiding the window ends the simulation";
    EXPECT_FALSE(command->isChecked());

    // The command shows both again; a second command hides both.
    control.onToggleSimulation();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(scene().isSimulationShown());
    control.onToggleSimulation();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(scene().isSimulationShown());
    EXPECT_FALSE(command->isChecked());
    for (const MessageBoxRequest& request : messages.requests)
        ADD_FAILURE() << request.text.toStdString();
}

// The light falls on the upward faces too, whichever way the simulation is drawn: the cube's top
// shows the simulation colour, and no face is black. The view's window is made here without the
// program's start-up surface format, so it must ask for its depth buffer itself: without one the
// far outer walls, drawn last and facing away from the light, covered the whole cut part.
TEST_F(SimulationScenario, UpwardFacesAreLitInBothDrawModes)
{
    test::ExpectedMessages messages;
    const int darkWithout = darkPixels(frame());
    window->mainControl().onToggleSimulation();
    auto* dialog = window->findChild<DlgSimulationItems*>();
    ASSERT_NE(dialog, nullptr);
    dialog->calculateButton()->click();
    ASSERT_EQ(part().gridSimulatedOperations(), (Ops{operation}));
    // The light falls on the upward faces too, whichever way the simulation is drawn: the cube's
    // top shows the simulation colour, and no face is black.
    const QColor material = toQColor(context->preferences().partSimulationColor());
    for (const bool buffered : {true, false}) {
        SCOPED_TRACE(buffered ? "prepared meshes" : "triangulated at the draw");
        context->preferences().setSimulationDrawMode(buffered);
        const QImage drawn = frame();
        drawn.save(artefact(buffered ? "simulation_cube20_cut_buffered.png" : "simulation_cube20_cut_direct.png"));
        EXPECT_LT(darkPixels(drawn), darkWithout + 300) << "no face of the simulation is drawn black";
        const QPoint top = pixelOf(Point3D{10, 10, 20}, drawn); // the middle of the cube's top
        ASSERT_TRUE(drawn.rect().contains(top));
        const QColor seen = drawn.pixelColor(top);
        EXPECT_GT(std::max({seen.red(), seen.green(), seen.blue()}), 80) << "the cube's top lit, not black";
        // Lit, not some other colour: the channels keep the order of the simulation colour.
        EXPECT_EQ(seen.red() >= seen.green(), material.red() >= material.green());
        EXPECT_EQ(seen.green() >= seen.blue(), material.green() >= material.blue());
    }
    context->preferences().setSimulationDrawMode(true);
}

} // namespace
} // namespace kelvora
