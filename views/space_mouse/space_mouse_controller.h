#pragma once
// Turns what the 3D mouse driver reports into camera motion and commands of the camera that
// currently owns the 3D mouse: the top of a stack whose bottom is the current main view and
// on which each set-graphically dialog's edit controller sits while it exists. GUI thread only;
// the driver's signals arrive queued from its reader thread.

#include <QObject>
#include <QTimer>

#include <vector>

namespace kelvora {

class CameraControl;
class SpaceMouseDriver;

struct SpaceMouseTarget {
    CameraControl* target = nullptr; // not owned
    bool rotationAllowed = true;
    bool standardViewsAllowed = true;
    int stepIndex = 0; // position in the step views of the last "step through standard views"
};

class SpaceMouseController : public QObject {
    Q_OBJECT

public:
    explicit SpaceMouseController(QObject* parent = nullptr);

    // Connects the driver's movement and button signals to the controller's slots.
    static void connectDriver(SpaceMouseController* controller, SpaceMouseDriver* driver);

    // An empty stack gets camera as its bottom entry; otherwise only the camera of the top
    // entry is replaced, its flags and step stay.
    void setViewCamera(CameraControl* camera);
    void pushTarget(CameraControl* camera, bool rotationAllowed);
    // The 2D edit views: neither rotation nor standard views on the top entry.
    void restrictTarget();
    void popTarget();
    // Null on an empty stack.
    CameraControl* currentTarget() const;

    // The controller the edit controllers of the set-graphically dialogs sit on while they
    // exist: the main window's. Null without one (tests, batch runs) or once it is gone.
    static void setEditTarget(SpaceMouseController* controller);
    static SpaceMouseController* editTarget();

signals:
    void spaceMouseButtonPressed(int buttonId);

public slots:
    void onSpaceMouseMovement(int TX, int TY, int TZ, int RX, int RY, int RZ);
    void onSpaceMouseButton(int ID);
    void onFinishedSpaceMouseMovement();

private:
    std::vector<SpaceMouseTarget> m_targets; // top at the end
    std::vector<int> m_stepViews;
    QTimer m_finishTimer; // ends the camera move 50 ms after the last movement
    QTimer m_buttonTimer; // the lock-out after a button
};

} // namespace kelvora
