// The camera controller on a part's scene: wheel bursts make one history entry and zoom by
// 1.1 per notch, the middle button swaps rotate and pan for one drag, the extra buttons step
// through the history, the 3D mouse's moves and button functions, and pinch gestures.

#include "views/camera_control.h"
#include "views/tools/abstract_tool.h"
#include "view_fixture.h"
#include "support/tolerances.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace kelvora {
namespace {

using kelvora::test::kExactNumberTol;
// Looser than the tolerance for zoom numbers; it applies to the angle read back after a turn.
constexpr double kCameraAngleTol = 1e-6;

// Feeds hand-built events straight into the controller's handlers, so their effect is there when
// the call returns and no real mouse or window focus is needed.
class Camera : public test::ViewFixture {
protected:
    void SetUp() override
    {
        // The window and scene come from the base fixture, so it must be set up before the
        // controller is attached to them.
        ViewFixture::SetUp();
        camera.setWindow(&window);
        camera.setScene(&scene());
    }

    void wheel(int angleDelta, Qt::MouseButtons buttons = Qt::NoButton)
    {
        // Qt reports wheel turns in eighths of a degree, and 120 is one notch of an ordinary
        // wheel. The delta goes into the vertical part of the angle.
        QWheelEvent e(QPointF(200, 150), QPointF(200, 150), QPoint(), QPoint(0, angleDelta), buttons, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        camera.wheelEvent(&e);
    }
    void press(Qt::MouseButton button)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), QPointF(100, 100), button, button,
                      Qt::NoModifier);
        camera.mousePressEvent(&e);
    }
    void release(Qt::MouseButton button)
    {
        // On a release Qt lists the buttons still held, so the released one appears as the button
        // but not in the set, unlike in press.
        QMouseEvent e(QEvent::MouseButtonRelease, QPointF(100, 100), QPointF(100, 100), QPointF(100, 100), button,
                      Qt::NoButton, Qt::NoModifier);
        camera.mouseReleaseEvent(&e);
    }
    bool gesture(Qt::NativeGestureType type, double value)
    {
        QNativeGestureEvent e(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(200, 150), QPointF(200, 150),
                              QPointF(200, 150), value, QPointF());
        // The return value tells whether the controller took the gesture, which the tests check as
        // well as the effect.
        return camera.gestureEvent(&e);
    }
    const ViewCamera& view() { return scene().camera(); }

    CameraControl camera;
};

TEST_F(Camera, AWheelBurstZoomsPerNotchWithOneHistoryEntryAndEndsAfterItsLastStep)
{
    struct Case {
        const char* name;
        bool reversed;
        int notches; // forward (away from the user) when positive
        double factor;
    };
    // One notch forward at speed 1 multiplies the zoom by 1 / 1.1; reversed, by 1.1.
    const Case cases[] = {
        {"three notches forward zoom out", false, 3, std::pow(1.1, -3)},
        {"reversed, the same notches zoom in", true, 3, std::pow(1.1, 3)},
        {"one notch back zooms in", false, -1, 1.1},
    };
    // The zoom carries over from case to case, so each one measures against the value it starts
    // with: 1.1 to the power -3 is about 0.751, and the reversed case then multiplies by 1.331.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences.setZoomingDirectionReversed(c.reversed);
        const double zoom = view().zoomPercent();
        const int history = view().historyBackCount();
        for (int i = 0; i < std::abs(c.notches); ++i)
            wheel(c.notches > 0 ? 120 : -120);
        EXPECT_NEAR(view().zoomPercent(), zoom * c.factor, zoom * kExactNumberTol);
        // Three notches add one entry, as does the single notch, because a run of turns is
        // recorded as a whole.
        EXPECT_EQ(view().historyBackCount(), history + 1);
        EXPECT_TRUE(scene().isMoving());
        EXPECT_FALSE(camera.canNavigate()) << "the 3D mouse waits for the wheel zoom";
        EXPECT_EQ(window.cursor().shape(), Qt::BitmapCursor) << "a zoom cursor shows";
        // The run ends 300 ms after the last notch; a busy machine may take longer to say so.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !camera.isWheelZooming(); }, 5000));
        // Waiting for the end also keeps the cases apart. Without it the next notches would join
        // the same run and add no history entry.
        EXPECT_FALSE(scene().isMoving());
        EXPECT_TRUE(camera.canNavigate());
        EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(Camera, AWheelTurnWithAButtonHeldDoesNothing)
{
    const Viewpoint before = view().viewpoint();
    wheel(120, Qt::LeftButton);
    EXPECT_EQ(view().viewpoint(), before);
    EXPECT_FALSE(camera.isWheelZooming());
}

TEST_F(Camera, TheMiddleButtonSwapsRotateAndPanForOneDragOnly)
{
    camera.setRotateTool();
    ASSERT_TRUE(window.hasMouseObserver(camera.tool()));
    press(Qt::MiddleButton);
    EXPECT_TRUE(camera.isPanToolActive());
    // The tool is asked for again because the press replaced it; a pointer kept from before would
    // refer to the earlier one.
    EXPECT_TRUE(window.hasMouseObserver(camera.tool())) << "the new tool receives the drag";
    release(Qt::MiddleButton);
    EXPECT_TRUE(camera.isRotateToolActive());

    // The swap applies to the rotate and pan tools, so the measurement tool must still be active
    // after the same press.
    camera.setMeasurementTool();
    press(Qt::MiddleButton);
    EXPECT_TRUE(camera.isMeasurementToolActive()) << "other tools keep the middle button";
}

TEST_F(Camera, TheExtraButtonsStepThroughTheViewpointHistory)
{
    camera.setViewpoint(ViewTop);
    camera.setViewpoint(ViewFront);
    // Sending just the release is enough: the step through the history happens then, not on the
    // press.
    release(Qt::BackButton);
    EXPECT_TRUE(view().isTopView());
    release(Qt::ForwardButton);
    EXPECT_EQ(view().standardView(), ViewFront);
}

TEST_F(Camera, ButtonFunctionsOfThe3DMouse)
{
    camera.setViewpoint(ViewTop);
    const int history = view().historyBackCount();
    camera.executeButtonFunction(12);
    EXPECT_EQ(view().historyBackCount(), history) << "zoom all at the reset zoom adds no entry";

    camera.executeButtonFunction(15);
    // The absolute value leaves open which way the turn goes.
    EXPECT_NEAR(std::abs(view().rotationZ()), 90.0, kCameraAngleTol) << "a quarter turn about Z";
    // This entry is what function 1 steps back over below; without it the view would not return to
    // the top view.
    EXPECT_EQ(view().historyBackCount(), history + 1);
    camera.executeButtonFunction(1);
    EXPECT_TRUE(view().isTopView()) << "function 1 undoes it";
    camera.executeButtonFunction(4);
    EXPECT_EQ(view().standardView(), ViewFront);

    const bool rotation = preferences.useRotation();
    camera.executeButtonFunction(13);
    // The function toggles a preference rather than the view, so the result is compared with the
    // value read before.
    EXPECT_EQ(preferences.useRotation(), !rotation);

    // Nothing while a wheel zoom runs.
    wheel(120);
    camera.executeButtonFunction(5);
    // The wheel changed the zoom but kept the front view. A function that ran now would have
    // switched away from it.
    EXPECT_EQ(view().standardView(), ViewFront);
}

TEST_F(Camera, A3DMouseMovementMakesOneHistoryEntryUntilItFinishes)
{
    const int history = view().historyBackCount();
    const double zoom = view().zoomPercent();
    camera.moveCamera(4, 2, 10, 0, 0, 0);
    // The second call continues the first movement, so it zooms again but leaves the history
    // alone: 1.1 times 1.1 makes 1.21.
    camera.moveCamera(4, 2, 10, 0, 0, 0);
    EXPECT_EQ(view().historyBackCount(), history + 1);
    EXPECT_NEAR(view().zoomPercent(), zoom * 1.1 * 1.1, zoom * kExactNumberTol) << "two relative zooms of 10 %";
    EXPECT_TRUE(scene().isMoving());
    camera.finishCameraMove();
    EXPECT_FALSE(scene().isMoving());
    // A zoom of 0 here shows that the new entry does not depend on zooming; what matters is that
    // finishCameraMove ended the previous movement.
    camera.moveCamera(4, 2, 0, 0, 0, 0);
    EXPECT_EQ(view().historyBackCount(), history + 2) << "the next movement records again";
}

TEST_F(Camera, APinchZoomsByTheGrowthOfItsAccumulatedFactor)
{
    const double zoom = view().zoomPercent();
    EXPECT_TRUE(gesture(Qt::BeginNativeGesture, 0));
    // Each event carries a growth, not a total. The controller sums them, 1 + 0.1 and then 1.2,
    // and applies the ratio of new to old, so two events give 1.2 and not 1.21.
    EXPECT_TRUE(gesture(Qt::ZoomNativeGesture, 0.1));
    EXPECT_NEAR(view().zoomPercent(), zoom * 1.1, zoom * kExactNumberTol);
    EXPECT_TRUE(gesture(Qt::ZoomNativeGesture, 0.1));
    EXPECT_NEAR(view().zoomPercent(), zoom * 1.2, zoom * kExactNumberTol) << "then by 1.2 / 1.1";
    // The end event closes the gesture and lets the scene leave its moving state.
    EXPECT_TRUE(gesture(Qt::EndNativeGesture, 0));
    EXPECT_FALSE(scene().isMoving());
    EXPECT_FALSE(gesture(Qt::RotateNativeGesture, 5)) << "other gestures are not the camera's";
}

TEST_F(Camera, WithoutASceneNothingMoves)
{
    // Detaching the scene is a valid state. The handlers must then return early, and gestures are
    // reported as not taken.
    camera.setScene(nullptr);
    wheel(120);
    EXPECT_FALSE(camera.isWheelZooming());
    EXPECT_FALSE(camera.canNavigate());
    EXPECT_FALSE(gesture(Qt::BeginNativeGesture, 0));
    // Nothing is left to compare, so this passes if the call returns without touching a scene.
    camera.moveCamera(4, 2, 10, 1, 1, 1); // no scene to touch
}

} // namespace
} // namespace kelvora
