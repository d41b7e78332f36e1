#pragma once
// The camera of one view: viewpoint (three angles, pan, zoom), viewport, history of viewpoints
// and the modelview transform. Plain maths without OpenGL; the scene of the view owns one,
// feeds it the preferences and the part's boxes, and multiplies its matrix onto OpenGL's.

#include "drawing/scene/view_rotation.h"
#include "foundation/math/box3d.h"
#include "foundation/math/matrix4x4.h"

#include <QRect>

#include <functional>
#include <vector>

namespace kelvora {

struct Viewpoint {
    double rotationX = -75.0; // degrees
    double rotationY = 30.0;
    double rotationZ = 7.6;
    double panX = 0.0; // pixels
    double panY = 0.0;
    double panDepth = 0.0; // filled only by rotations; not stored in the project
    double zoom = 100.0;   // percent of the size at which the data fit the smaller side

    // The history compares exactly.
    bool operator==(const Viewpoint&) const = default;
};

// Codes of the standard viewpoints and history steps, shared by menus, scripts and the camera.
enum StandardView : int {
    ViewTop = 0,
    ViewFront = 1,
    ViewRight = 2,
    ViewBottom = 3,
    ViewBack = 4,
    ViewLeft = 5,
    ViewIsometric = 6,
    ViewDefault = 7,
    ViewPrevious = 8,
    ViewNext = 9,
    ViewFree = 10,
};

// Mode codes of rotate, pan and zoom.
enum CameraMode : int {
    RotateSet = 20,
    RotateXYZ = 21,
    RotateX = 22,
    RotateY = 23,
    RotateZ = 24,
    PanSet = 30,
    PanAdd = 31,
    PanAddX = 32,
    PanAddY = 33,
    PanReset = 34,
    ZoomSet = 40,
    ZoomChangePercent = 41,
    ZoomReset = 42,
    ZoomMultiply = 43,
    ZoomMultiplyAtPoint = 44,
};

// The rotation of a standard viewpoint code 0 to 6.
ViewAngles standardViewAngles(int code);

class ViewCamera {
public:
    using HistoryListener = std::function<void(int backCount, int forwardCount)>;

    ViewCamera();

    void rotate(double x, double y, double z, int mode, bool scaleByZoom);
    // True when the pan did not change.
    bool pan(double x, double y, int mode);
    // True when pan and zoom did not change.
    bool zoom(double value, int mode, double px = 0.0, double py = 0.0);
    void rotateByDrag(int x1, int y1, int x2, int y2);
    void zoomWindow(int x1, int y1, int x2, int y2);
    // Standard viewpoints 0 to 7, previous 8, next 9; true when the viewpoint changed.
    bool setViewpoint(int code);
    void applyRotationLock();

    void pushViewpointHistory();
    // A viewpoint the camera has already left (a dialog set the new one value by value) goes
    // into the back history; the forward history is dropped.
    void addToViewpointHistory(const Viewpoint& previous);
    void clearViewpointHistory();
    void dropCurrentFromHistory();
    int historyBackCount() const { return int(m_back.size()); }
    int historyForwardCount() const { return int(m_forward.size()); }
    void setHistoryListener(HistoryListener listener) { m_historyListener = std::move(listener); }

    // Keeps the picture's place and proportion when the window is resized; the first resize
    // after a project was read takes the saved view size as the old size.
    void setViewport(const QRect& rect);
    // Called after every viewport change so the owner can update the data box and the depth.
    void setViewportListener(std::function<void()> listener) { m_viewportListener = std::move(listener); }
    const QRect& viewport() const { return m_viewport; }
    void setSavedViewSize(int width, int height);
    const QRect& savedViewSize() const { return m_savedViewSize; }

    // The box that zoom 100 fits; rotaryPart measures only its X-Z face.
    void setDataBox(const Box3D& box, bool rotaryPart);
    const Box3D& dataBox() const { return m_dataBox; }
    // Depth from the diagonals of the display box with all options off and on (pixels).
    void updateDepth(double diagonalOptionsOff, double diagonalOptionsOn);
    double depth() const { return m_depth; }
    double scale() const { return m_scale; }
    double pixelsToModel(double length) const { return length / m_scale; }
    double modelToPixels(double length) const { return length * m_scale; }
    void setRotaryAngle(double deg) { m_rotaryAngle = deg; }
    double rotaryAngle() const { return m_rotaryAngle; }

    // Recomputes the scale and the modelview matrix (scale, rotary angle, X, Y, Z, translate).
    const Matrix4x4& computeModelView();
    const Matrix4x4& modelView() const { return m_modelView; }
    // Model coordinates of a window pixel in a standard view; origin is the part's scene-extent
    // centre plus its translation. False and (0, 0, 0) in a free view.
    bool windowToModel(double px, double py, const Point3D& origin, Point3D& out) const;

    // The preference and the default viewpoint come from the owner.
    void setRotationLockZAxis(bool lock) { m_lockZ = lock; }
    void setDefaultRotation(const ViewAngles& angles) { m_defaultRotation = angles; }

    const Viewpoint& viewpoint() const { return m_viewpoint; }
    double rotationX() const { return m_viewpoint.rotationX; }
    double rotationY() const { return m_viewpoint.rotationY; }
    double rotationZ() const { return m_viewpoint.rotationZ; }
    double panX() const { return m_viewpoint.panX; }
    double panY() const { return m_viewpoint.panY; }
    double zoomPercent() const { return m_viewpoint.zoom; }
    int standardView() const { return m_standardView; }
    bool isFreeView() const { return m_standardView == ViewFree; }
    bool isTopView() const { return m_standardView == ViewTop; }
    bool isTopOrBottomView() const { return m_standardView == ViewTop || m_standardView == ViewBottom; }
    bool isFrontOrBackView() const { return m_standardView == ViewFront || m_standardView == ViewBack; }
    bool isLeftOrRightView() const { return m_standardView == ViewLeft || m_standardView == ViewRight; }

    // A changed viewpoint is recorded in the project file; a resize is not.
    bool isModified() const { return m_modified; }
    void clearModified() { m_modified = false; }

private:
    void setAngles(const ViewAngles& angles);
    void rebuildRotationFromAngles();
    void updateStandardView();
    void emitHistory();

    Viewpoint m_viewpoint;
    ViewRotation m_rotation;
    int m_standardView = ViewFree;
    QRect m_viewport;
    QRect m_savedViewSize;
    Box3D m_dataBox;
    bool m_rotaryPart = false;
    double m_depth = 0.0;
    double m_scale = 1.0;
    Matrix4x4 m_modelView;
    double m_rotaryAngle = 0.0;
    std::vector<Viewpoint> m_back;
    std::vector<Viewpoint> m_forward;
    HistoryListener m_historyListener;
    std::function<void()> m_viewportListener;
    bool m_lockZ = false;
    ViewAngles m_defaultRotation{-75.0, 30.0, 7.6};
    bool m_modified = false;
};

} // namespace kelvora
