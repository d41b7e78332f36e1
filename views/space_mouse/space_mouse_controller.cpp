/*
 * Scales the driver's raw axis values into camera moves and maps device buttons to camera
 * functions, in both cases for the top entry of a target stack. Each event reads the preferences
 * anew, so a changed setting takes effect with the next event. The flags of the entry hold back
 * rotation and standard views. One timer ends a move once movements stop coming, another swallows
 * a button that follows the last too closely. The stack does not own its cameras, so whoever
 * registers one must remove or replace it before it is destroyed.
 */
#include "views/space_mouse/space_mouse_controller.h"

#include "foundation/preferences/active_preferences.h"
#include "foundation/preferences/preferences.h"
#include "views/camera_control.h"
#include "views/space_mouse/space_mouse_driver.h"

#include <QPointer>

#include <algorithm>
#include <array>

namespace kelvora {

namespace {

constexpr int kFinishDelayMs = 50;
constexpr int kButtonLockoutMs = 100;
constexpr double kSpeedScale = 0.008;
constexpr double kPanScale = 5.0;
constexpr double kZoomScale = 0.66;

constexpr int kStepThroughStandardViews = 3;
constexpr int kTopView = 5;
constexpr int kIsometricView = 10;
constexpr int kDefaultView = 11;
constexpr int kFirstStandardView = 3;
constexpr int kLastStandardView = 11;
// Functions refused on an entry without rotation. Function 3 is not among them: the view it steps
// to is checked when it runs.
constexpr std::array<int, 9> kRotatingFunctions = {10, 11, 13, 15, 16, 18, 19, 20, 21};

// What the controller reads of the preferences at each event.
struct SpaceMouseSettings {
    double speed = 1.0;
    int navigationMode = 0; // 0 object mode, 1 target camera mode
    bool usePanning = true;
    bool useRotation = true;
    SpaceMouseButtonMap buttons = defaultSpaceMouseButtons();
};

// Without active preferences the member initialisers above apply.
SpaceMouseSettings currentSettings()
{
    SpaceMouseSettings settings;
    if (const Preferences* preferences = activePreferences()) {
        settings.speed = preferences->spaceMouseSpeed();
        settings.navigationMode = preferences->navigationMode();
        settings.usePanning = preferences->usePanning();
        settings.useRotation = preferences->useRotation();
        settings.buttons = preferences->spaceMouseButtons();
    }
    return settings;
}

bool needsRotation(int function)
{
    return std::find(kRotatingFunctions.begin(), kRotatingFunctions.end(), function) != kRotatingFunctions.end();
}

QPointer<SpaceMouseController> g_editTarget;

} // namespace

void SpaceMouseController::setEditTarget(SpaceMouseController* controller)
{
    g_editTarget = controller;
}

SpaceMouseController* SpaceMouseController::editTarget()
{
    return g_editTarget;
}

SpaceMouseController::SpaceMouseController(QObject* parent)
    : QObject(parent), m_stepViews{5, 4, 7, 6, 8, 9, 10, 11}, m_finishTimer(this), m_buttonTimer(this)
{
    m_finishTimer.setSingleShot(true);
    // Nothing is connected to this timer; only whether it is still active matters.
    m_buttonTimer.setSingleShot(true);
    connect(&m_finishTimer, &QTimer::timeout, this, &SpaceMouseController::onFinishedSpaceMouseMovement);
}

void SpaceMouseController::connectDriver(SpaceMouseController* controller, SpaceMouseDriver* driver)
{
    connect(driver, &SpaceMouseDriver::spaceMouseMovement, controller, &SpaceMouseController::onSpaceMouseMovement);
    connect(driver, &SpaceMouseDriver::spaceMouseButton, controller, &SpaceMouseController::onSpaceMouseButton);
}

void SpaceMouseController::setViewCamera(CameraControl* camera)
{
    if (m_targets.empty())
        m_targets.push_back(SpaceMouseTarget{camera});
    else
        m_targets.back().target = camera;
}

void SpaceMouseController::pushTarget(CameraControl* camera, bool rotationAllowed)
{
    m_targets.push_back(SpaceMouseTarget{camera, rotationAllowed});
}

void SpaceMouseController::restrictTarget()
{
    if (m_targets.empty())
        return;
    m_targets.back().rotationAllowed = false;
    m_targets.back().standardViewsAllowed = false;
}

void SpaceMouseController::popTarget()
{
    if (!m_targets.empty())
        m_targets.pop_back();
}

CameraControl* SpaceMouseController::currentTarget() const
{
    return m_targets.empty() ? nullptr : m_targets.back().target;
}

void SpaceMouseController::onSpaceMouseMovement(int TX, int TY, int TZ, int RX, int RY, int RZ)
{
    CameraControl* camera = currentTarget();
    if (!camera)
        return;
    const SpaceMouseSettings settings = currentSettings();
    // At speed 1.0 this is 0.008, so a TX of 100 pans by 100 * 5.0 * 0.008 = 4 and an RX of 100
    // rotates by 0.8.
    const double c = settings.speed * kSpeedScale;
    double panX = 0, panY = 0, zoom = 0, rotX = 0, rotY = 0, rotZ = 0;
    if (settings.usePanning) {
        panX = TX * kPanScale * c;
        panY = -TZ * kPanScale * c;
        zoom = TY * kZoomScale * c;
    }
    // back() is valid here, because a camera that is not null implies a stack that is not empty.
    if (settings.useRotation && m_targets.back().rotationAllowed) {
        rotX = RX * c;
        rotY = -RZ * c;
        rotZ = RY * c;
    }
    // Starting a running timer again pushes its end back, so movements less than 50 ms apart
    // belong to one camera move.
    m_finishTimer.start(kFinishDelayMs);
    // The camera is told even of a motion that moves nothing: it keeps the move running.
    if (settings.navigationMode == 0)
        camera->moveCamera(panX, panY, zoom, rotX, rotY, rotZ);
    else if (settings.navigationMode == 1)
        camera->moveCamera(-panX, -panY, -zoom, -rotX, -rotY, -rotZ);
}

void SpaceMouseController::onFinishedSpaceMouseMovement()
{
    if (CameraControl* camera = currentTarget())
        camera->finishCameraMove();
}

void SpaceMouseController::onSpaceMouseButton(int ID)
{
    if (m_buttonTimer.isActive())
        return;
    // Emitted before the target is looked up: listeners hear of the button even on an empty stack,
    // and a change a directly connected listener makes to the stack already counts for this press.
    emit spaceMouseButtonPressed(ID);
    CameraControl* camera = currentTarget();
    if (!camera)
        return;
    // Also started for a button that has no function assigned or whose function is refused below.
    m_buttonTimer.start(kButtonLockoutMs);
    const SpaceMouseButtonMap buttons = currentSettings().buttons;
    const auto entry = buttons.find(ID);
    if (entry == buttons.end())
        return;
    int function = entry->second;
    SpaceMouseTarget& top = m_targets.back();
    if (!top.rotationAllowed && needsRotation(function))
        return;
    if (!top.standardViewsAllowed && function >= kFirstStandardView && function <= kLastStandardView)
        return;
    if (function == kStepThroughStandardViews) {
        // The index advances before it is used, so a fresh entry starts with the second view, 4,
        // and index 7 wraps to 0, which is view 5.
        top.stepIndex = (top.stepIndex + 1) % static_cast<int>(m_stepViews.size());
        function = m_stepViews[top.stepIndex];
        // The step can land on a view that needs rotation. From index 5 (view 9) the next step
        // finds view 10, shows view 5 instead and restarts at index 0, so the step after that
        // gives view 4.
        if (!top.rotationAllowed && (function == kIsometricView || function == kDefaultView)) {
            function = kTopView;
            top.stepIndex = 0;
        }
    }
    camera->executeButtonFunction(function);
}

} // namespace kelvora
