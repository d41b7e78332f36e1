// The 3D mouse controller against a recording camera: motion scaled by the preferences and
// the target's flags, the end of a motion, button functions with their lock-out and the step
// through the standard views, and the target stack.

#include "fake_camera_control.h"
#include "fake_hid_backend.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kelvora {
namespace {

using test::CameraMove;
using test::FakeCameraControl;

// The camera gets products of small integers and the speed factor: a rounding difference at most.
constexpr double kMotionTol = 1e-12;
// The 100 ms lock-out that follows an accepted button has ended once the controller's timers
// (children of it) have all fired. Waiting a fixed time instead fails on a busy machine, where the
// wait can end before the timer's event was handled.
bool waitPastLockout(const QObject& controller)
{
    return QTest::qWaitFor(
        [&] {
            for (const QTimer* timer : controller.findChildren<QTimer*>())
                if (timer->isActive())
                    return false;
            return true;
        },
        5000);
}
constexpr int kControllerWaitMs = 5000;

class ScopedPreferences {
public:
    ScopedPreferences() : m_previous(activePreferences()) { setActivePreferences(&preferences); }
    ~ScopedPreferences() { setActivePreferences(m_previous); }
    ScopedPreferences(const ScopedPreferences&) = delete;
    ScopedPreferences& operator=(const ScopedPreferences&) = delete;

    Preferences preferences{false};

private:
    Preferences* m_previous;
};

void expectMove(const CameraMove& actual, const CameraMove& expected)
{
    EXPECT_NEAR(actual.panX, expected.panX, kMotionTol);
    EXPECT_NEAR(actual.panY, expected.panY, kMotionTol);
    EXPECT_NEAR(actual.zoom, expected.zoom, kMotionTol);
    EXPECT_NEAR(actual.rotX, expected.rotX, kMotionTol);
    EXPECT_NEAR(actual.rotY, expected.rotY, kMotionTol);
    EXPECT_NEAR(actual.rotZ, expected.rotZ, kMotionTol);
}

TEST(SpaceMouseController, ScalesMotionByThePreferencesAndTheTarget)
{
    // Input TX 100, TY -50, TZ 20, RX 10, RY -20, RZ 30. With c = speed x 0.008 the camera gets
    // pan (5c TX, -5c TZ), zoom 0.66c TY and rotation (c RX, -c RZ, c RY); at speed 1:
    // pan (4, -0.8), zoom -0.264, rotation (0.08, -0.24, -0.16).
    const struct {
        const char* name;
        double speed;
        int mode;
        bool usePanning;
        bool useRotation;
        bool rotationAllowed;
        bool moves;
        CameraMove expected;
    } cases[] = {
        {"Defaults", 1.0, 0, true, true, true, true, {4, -0.8, -0.264, 0.08, -0.24, -0.16}},
        {"Speed", 2.5, 0, true, true, true, true, {10, -2, -0.66, 0.2, -0.6, -0.4}},
        {"TargetCameraModeReversesAll", 1.0, 1, true, true, true, true, {-4, 0.8, 0.264, -0.08, 0.24, 0.16}},
        {"UnknownModeMovesNothing", 1.0, 2, true, true, true, false, {}},
        {"NoPanning", 1.0, 0, false, true, true, true, {0, 0, 0, 0.08, -0.24, -0.16}},
        {"NoRotation", 1.0, 0, true, false, true, true, {4, -0.8, -0.264, 0, 0, 0}},
        {"EditViewDoesNotRotate", 1.0, 0, true, true, false, true, {4, -0.8, -0.264, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPreferences scoped;
        scoped.preferences.setSpaceMouseSpeed(c.speed);
        scoped.preferences.setNavigationMode(c.mode);
        scoped.preferences.setUsePanning(c.usePanning);
        scoped.preferences.setUseRotation(c.useRotation);
        FakeCameraControl main, edit;
        SpaceMouseController controller;
        controller.setViewCamera(&main);
        if (!c.rotationAllowed)
            controller.pushTarget(&edit, false);
        FakeCameraControl& target = c.rotationAllowed ? main : edit;

        controller.onSpaceMouseMovement(100, -50, 20, 10, -20, 30);
        ASSERT_EQ(target.moves.size(), c.moves ? 1u : 0u);
        if (c.moves) {
            expectMove(target.moves[0], c.expected);
        }
        // The move ends once, whether or not the camera moved.
        ASSERT_TRUE(QTest::qWaitFor([&] { return target.finishes == 1; }, kControllerWaitMs));
        if (!c.rotationAllowed) {
            EXPECT_TRUE(main.moves.empty());
        }
    }
}

TEST(SpaceMouseController, PureTranslationWithoutPanningStillKeepsTheMoveGoing)
{
    ScopedPreferences scoped;
    scoped.preferences.setUsePanning(false);
    FakeCameraControl camera;
    SpaceMouseController controller;
    controller.setViewCamera(&camera);
    controller.onSpaceMouseMovement(30, 0, 0, 0, 0, 0);
    controller.onSpaceMouseMovement(30, 0, 0, 0, 0, 0);
    ASSERT_EQ(camera.moves.size(), 2u);
    expectMove(camera.moves[1], {0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.finishes == 1; }, kControllerWaitMs));
}

TEST(SpaceMouseController, WithoutATargetNothingMovesAndEveryButtonIsAnnounced)
{
    ScopedPreferences scoped;
    SpaceMouseController controller;
    QSignalSpy pressed(&controller, &SpaceMouseController::spaceMouseButtonPressed);
    controller.onSpaceMouseMovement(1, 2, 3, 4, 5, 6);
    controller.onSpaceMouseButton(1);
    controller.onSpaceMouseButton(2);
    ASSERT_EQ(pressed.size(), 2);
    EXPECT_EQ(pressed[1][0].toInt(), 2);
    EXPECT_EQ(controller.currentTarget(), nullptr);
}

TEST(SpaceMouseController, ButtonsRunTheirFunctionsAfterTheLockout)
{
    ScopedPreferences scoped; // default map: button 1 -> 17, 2 -> 12, 3 -> 5, 11 -> 10
    FakeCameraControl camera;
    SpaceMouseController controller;
    controller.setViewCamera(&camera);
    QSignalSpy pressed(&controller, &SpaceMouseController::spaceMouseButtonPressed);

    controller.onSpaceMouseButton(1);
    controller.onSpaceMouseButton(2); // within the lock-out: neither announced nor run
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_EQ(camera.functions, std::vector<int>({17}));

    ASSERT_TRUE(waitPastLockout(controller));
    controller.onSpaceMouseButton(13); // no function, still announced
    EXPECT_EQ(pressed.size(), 2);
    ASSERT_TRUE(waitPastLockout(controller));
    controller.onSpaceMouseButton(2);
    EXPECT_EQ(camera.functions, std::vector<int>({17, 12}));
}

TEST(SpaceMouseController, EditViewsRefuseRotatingAndStandardViewFunctions)
{
    // Default map: button 3 -> 5 (top), 2 -> 12 (zoom all), 9 -> 15 (roll), 11 -> 10 (isometric).
    const struct {
        const char* name;
        bool restricted;
        std::vector<int> functions;
    } cases[] = {
        {"EditView", false, {5, 12}},
        {"TwoDimensionalEditView", true, {12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPreferences scoped;
        FakeCameraControl main, edit;
        SpaceMouseController controller;
        controller.setViewCamera(&main);
        controller.pushTarget(&edit, false);
        if (c.restricted)
            controller.restrictTarget();
        for (int button : {3, 2, 9, 11}) {
            controller.onSpaceMouseButton(button);
            ASSERT_TRUE(waitPastLockout(controller));
        }
        EXPECT_EQ(edit.functions, c.functions);
        EXPECT_TRUE(main.functions.empty());
    }
}

TEST(SpaceMouseController, StepsThroughTheStandardViews)
{
    const struct {
        const char* name;
        bool rotationAllowed;
        std::vector<int> views;
    } cases[] = {
        // front, right, bottom, back, left, isometric, default, top, front
        {"MainView", true, {4, 7, 6, 8, 9, 10, 11, 5, 4}},
        // isometric and default need rotation: top instead, and the cycle starts over
        {"WithoutRotation", false, {4, 7, 6, 8, 9, 5, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedPreferences scoped;
        scoped.preferences.setSpaceMouseButtons({{1, 3}});
        FakeCameraControl camera;
        SpaceMouseController controller;
        controller.pushTarget(&camera, c.rotationAllowed);
        for (std::size_t i = 0; i < c.views.size(); ++i) {
            controller.onSpaceMouseButton(1);
            ASSERT_TRUE(waitPastLockout(controller));
        }
        EXPECT_EQ(camera.functions, c.views);
    }
}

TEST(SpaceMouseController, TheTopOfTheStackOwnsTheMouse)
{
    ScopedPreferences scoped;
    FakeCameraControl first, second, edit, other;
    SpaceMouseController controller;
    controller.setViewCamera(&first);
    controller.setViewCamera(&second); // the current view changed
    EXPECT_EQ(controller.currentTarget(), &second);

    controller.pushTarget(&edit, false);
    controller.setViewCamera(&other); // replaces the top camera, keeps its flags
    EXPECT_EQ(controller.currentTarget(), &other);
    controller.onSpaceMouseMovement(0, 0, 0, 10, 0, 0);
    ASSERT_EQ(other.moves.size(), 1u);
    EXPECT_EQ(other.moves[0].rotX, 0.0);

    controller.popTarget();
    EXPECT_EQ(controller.currentTarget(), &second);
    controller.onSpaceMouseMovement(0, 0, 0, 10, 0, 0);
    ASSERT_EQ(second.moves.size(), 1u);
    EXPECT_NEAR(second.moves[0].rotX, 0.08, kMotionTol);
    EXPECT_TRUE(first.moves.empty() && edit.moves.empty());
}

TEST(SpaceMouseController, DeviceReportsReachTheCameraThroughTheDriver)
{
    ScopedPreferences scoped;
    const std::string path = "/dev/hidraw1";
    auto state = std::make_shared<test::FakeHidState>();
    HidDeviceEntry mouse;
    mouse.path = path;
    mouse.usage = 8;
    mouse.vendorId = 0x256F;
    mouse.productId = 0xC635;
    state->devices = {mouse};
    state->openable = {path};
    const SpaceMouseTiming fast{std::chrono::milliseconds(20), std::chrono::milliseconds(20)};
    SpaceMouseDriver driver(std::make_unique<test::FakeHidBackend>(state), nullptr, fast);
    ASSERT_TRUE(driver.isOpen());
    FakeCameraControl camera;
    SpaceMouseController controller;
    controller.setViewCamera(&camera);
    SpaceMouseController::connectDriver(&controller, &driver);

    // Six axes in one report: TX 100 (0x0064), TY -50 (0xFFCE), TZ 20, RX 10, RY -20 (0xFFEC),
    // RZ 30; then button 2 (default function 12, zoom all).
    state->feed(path, {0x01, 0x64, 0x00, 0xCE, 0xFF, 0x14, 0x00, 0x0A, 0x00, 0xEC, 0xFF, 0x1E, 0x00});
    state->feed(path, {0x03, 0x02, 0x00});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !camera.functions.empty() && camera.finishes == 1; }, kControllerWaitMs));
    ASSERT_EQ(camera.moves.size(), 1u);
    expectMove(camera.moves[0], {4, -0.8, -0.264, 0.08, -0.24, -0.16});
    EXPECT_EQ(camera.functions, std::vector<int>({12}));
}

} // namespace
} // namespace kelvora
