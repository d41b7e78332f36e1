// The toolpath drawing of an operation in a scene, without OpenGL: where its line picture lies
// (3D toolpaths are calculated from the area's lower corner) and the tool's movement and angle
// during an animation.
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "drivers/milling_machine.h"
#include "foundation/settings/user_settings.h"
#include "model/project/kv_project.h"
#include "model/part/material_block.h"
#include "model/model_fixture.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "drawing/installed_drawing.h"
#include "support/fixed_toolpath.h"
#include "toolpath/core/type_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kelvora {
namespace {

using test::FixedToolpath;
using toolpath::TCMovementBaseData;

class ToolpathDrawing : public ::testing::Test {
protected:
    ToolpathDrawing()
    {
        test::installViewScenes();
        project = std::make_unique<KvProject>(false, drivers.machine);
        project->addNewPart(drivers.ball);
        part = project->part(0);
        operation = part->addGeometryOperation(drivers.ball);
    }
    ~ToolpathDrawing() override
    {
        project.reset();
        test::removeViewScenes();
    }
    Drawing_ViewScene& scene() { return *dynamic_cast<Drawing_ViewScene*>(part->scene(0)); }

    test::ModelDrivers drivers;
    std::unique_ptr<KvProject> project;
    Part* part = nullptr;
    Operation* operation = nullptr;
};

// The strategies hand back movements in the part's frame, as the NC program writes them (only
// the part's translation added): an area away from the origin does not move the picture.
TEST_F(ToolpathDrawing, ToolpathLiesInThePartsFrameAroundTheSceneCentre)
{
    ASSERT_NE(operation, nullptr);
    OperationArea custom = operation->area();
    custom.setCustom(1, Box3D::fromValues(15.0, -30.0, 0.0, 55.0, 10.0, 20.0), 0.0, 0.0, 0.0, 0.0);
    operation->setArea(custom);
    operation->setToolpathRoot(
        std::make_unique<FixedToolpath>(std::vector<TCMovementBaseData>{{20.0, -25.0, 5.0}, {30.0, 4.0, 5.0}}, false));
    Drawing_Toolpath drawing(scene(), operation);
    const ToolpathLines* lines = drawing.refreshLines();
    ASSERT_NE(lines, nullptr);
    const Point3D c = part->sceneCentre();
    EXPECT_NEAR(lines->start[0], 20.0 - c.x, 1e-4);
    EXPECT_NEAR(lines->start[1], -25.0 - c.y, 1e-4);
    EXPECT_NEAR(lines->end[0], 30.0 - c.x, 1e-4);
    EXPECT_NEAR(lines->end[1], 4.0 - c.y, 1e-4);
    EXPECT_NEAR(lines->end[2], 5.0 + 0.001 - c.z, 1e-4) << "lifted off the surface it was calculated on";
}

// A rotary 3D toolpath's angle index counts from the area's first angle, as the movements' Y
// does: the line ends where its last movement's angle says.
TEST_F(ToolpathDrawing, IndexedAnglesCountFromTheAreasFirstAngle)
{
    drivers.machine->setRotationAxis(true, 0.0);
    part->setUseRotationAxis(true, true);
    ASSERT_NE(operation, nullptr);
    MaterialBlock block(true, 1, true);
    block.setCustom(true, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0.0, 20.0);
    part->setMaterialBlock(block, false);
    OperationArea custom = operation->area();
    custom.setCustom(1, Box3D::fromValues(0, -20, -20, 100, 20, 20), 0.0, 20.0, 30.0, 120.0);
    operation->setArea(custom);
    ASSERT_DOUBLE_EQ(operation->areaMinA(), 30.0);
    const double step = operation->angleStep();
    ASSERT_GT(step, 0.0);
    std::vector<TCMovementBaseData> moves = {{5.0, 30.0, 10.0}, {5.0, 30.0 + 2 * step, 10.0}};
    moves[1].setGridColumn(2);
    operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves, false));
    Drawing_Toolpath drawing(scene(), operation);
    const ToolpathLines* lines = drawing.refreshLines();
    ASSERT_NE(lines, nullptr);
    const Point3D c = part->sceneCentre();
    for (const auto& [at, angleDeg] : {std::pair{lines->start, 30.0}, std::pair{lines->end, 30.0 + 2 * step}}) {
        const double a = angleDeg * std::numbers::pi / 180.0;
        EXPECT_NEAR(at[1], 10.001 * std::sin(a) - c.y, 1e-4) << angleDeg;
        EXPECT_NEAR(at[2], 10.001 * std::cos(a) - c.z, 1e-4) << angleDeg;
    }
}

// With the debug drawing on, "DrawLayer" n shows only the movements whose extra value is n - 1
// (0 shows all); an animation walks every movement.
TEST_F(ToolpathDrawing, DebugDrawingShowsOneLayerExceptWhileAnimating)
{
    ASSERT_NE(operation, nullptr);
    struct DebugKeys {
        DebugKeys() { DebugSettings().setValue(QStringLiteral("DebugDraw"), true); }
        ~DebugKeys()
        {
            DebugSettings debug;
            debug.remove(QStringLiteral("DebugDraw"));
            debug.remove(QStringLiteral("DrawLayer"));
        }
    } keys;
    std::vector<TCMovementBaseData> moves;
    for (const int layer : {1, 2, 2, 3}) {
        TCMovementBaseData m(double(moves.size()), 0.0, 5.0);
        m.setExtraValue(true, std::uint16_t(layer));
        moves.push_back(m);
    }
    operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves, false));
    Drawing_Toolpath drawing(scene(), operation);
    ASSERT_TRUE(drawing.debugDraw());
    const Point3D c = part->sceneCentre();
    struct Case {
        int drawLayer;
        std::size_t shown;
        double firstX;
    };
    for (const Case& k : {Case{0, 4, 0.0}, Case{3, 2, 1.0}, Case{4, 1, 3.0}, Case{2, 1, 0.0}}) {
        SCOPED_TRACE(k.drawLayer);
        DebugSettings().setValue(QStringLiteral("DrawLayer"), k.drawLayer);
        const ToolpathLines* lines = drawing.refreshLines();
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->movementVertexEnd.size(), k.shown);
        EXPECT_NEAR(lines->start[0], k.firstX - c.x, 1e-4);
    }
    drawing.animation().start(true, 0, moves.size());
    EXPECT_EQ(drawing.refreshLines()->movementVertexEnd.size(), 4u) << "the animation shows every layer";
}

TEST_F(ToolpathDrawing, CurrentMovementAndAngleFollowTheAnimation)
{
    drivers.machine->setRotationAxis(true, 0.0);
    part->setUseRotationAxis(true, true);
    ASSERT_NE(operation, nullptr);
    // Y is the angle: 0 -> 90 -> 200, then a wrap-around full turn back onto the seam.
    TCMovementBaseData wrap(3.0, 360.0, 10.0);
    wrap.setWrapAround();
    const std::vector<TCMovementBaseData> moves = {
        {0.0, 0.0, 10.0}, {1.0, 90.0, 10.0}, {2.0, 200.0, 10.0}, {2.0, 0.0, 10.0}, wrap};
    operation->setToolpathRoot(std::make_unique<FixedToolpath>(moves, true));
    Drawing_Toolpath drawing(scene(), operation);
    ASSERT_NE(drawing.refreshLines(), nullptr);
    ToolpathAnimation& animation = drawing.animation();
    const auto twoSeconds = [](std::uint64_t) { return 2.0; };

    EXPECT_EQ(drawing.currentMovement(), nullptr) << "not started";
    EXPECT_DOUBLE_EQ(drawing.currentAngle(), 0.0);

    animation.start(true, 0, moves.size());
    ASSERT_EQ(animation.position(), 1u);
    EXPECT_EQ(drawing.currentMovement(), &operation->toolpathRoot()->movements().movements()[0]);

    // Half of the movement 90 -> 200 done: the movement under way, the angle half way.
    ASSERT_TRUE(animation.setPosition(2));
    ASSERT_TRUE(animation.requestAdvance(1.0));
    animation.consumeAdvance(twoSeconds);
    ASSERT_TRUE(animation.isMidMovement());
    EXPECT_EQ(drawing.currentMovement()->y(), 200.0);
    EXPECT_NEAR(drawing.currentAngle(), 145.0, 1e-9);

    // The wrap-around full turn goes nowhere: half way through it the tool still stands at 0.
    ASSERT_TRUE(animation.setPosition(4));
    ASSERT_TRUE(animation.requestAdvance(1.0));
    animation.consumeAdvance(twoSeconds);
    ASSERT_TRUE(animation.isMidMovement());
    EXPECT_NEAR(drawing.currentAngle(), 0.0, 1e-9);

    // Done: the last movement, its Y normalised to [0, 360).
    ASSERT_TRUE(animation.setPosition(moves.size()));
    EXPECT_EQ(drawing.currentMovement()->y(), 360.0);
    EXPECT_NEAR(drawing.currentAngle(), 0.0, 1e-9);
}

} // namespace
} // namespace kelvora
