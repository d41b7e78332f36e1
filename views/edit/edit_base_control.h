#pragma once
// The base of the controllers behind the set-graphically dialogs: for the dialog's small view it
// is camera (mouse observer) and renderer at once, owns a scene of the edited part of its own,
// and gives its subclasses the view buttons with the viewpoint history, the pixel <-> part
// mapping of the standard viewpoints and the coordinate read-out under the mouse.

#include "drawing/render/render_control.h"
#include "drawing/scene/view_camera.h"
#include "views/camera_control.h"
#include "views/edit/edit_screen_mapping.h"

#include <QAction>
#include <QPointer>

#include <array>
#include <memory>

class LabelCoord;
class QAbstractButton;
class QDialog;

namespace kelvora {

class Drawing_ViewScene;
class OperationBase;
class KvProject;
class Part;
class SpaceMouseController;

// The view buttons of a set-graphically dialog; any may be null except zoom and zoomWindow.
struct EditViewButtons {
    QAbstractButton* top = nullptr;
    QAbstractButton* front = nullptr;
    QAbstractButton* right = nullptr;
    QAbstractButton* bottom = nullptr;
    QAbstractButton* back = nullptr;
    QAbstractButton* left = nullptr;
    QAbstractButton* previous = nullptr;
    QAbstractButton* next = nullptr;
    QAbstractButton* pan = nullptr;
    QAbstractButton* zoom = nullptr;
    QAbstractButton* zoomWindow = nullptr;
    QAbstractButton* zoomAll = nullptr;
};

class EditBaseControl : public CameraControl, public IRenderer {
    Q_OBJECT

public:
    // What a controller edits; it decides which items the scene shows.
    enum EditKind : int {
        EditGeoSupportTabs = 0,
        EditPartSegment = 1,
        EditOperationArea = 2,
        EditSetCentre = 3,
        EditCurveSelection = 4,
        EditCurveTabs = 5,
    };

    explicit EditBaseControl(Part* part);
    ~EditBaseControl() override;

    Part* part() const { return m_part; }
    KvProject* project() const { return m_project; }
    Drawing_ViewScene& ownScene() const { return *m_scene; }

    // Dialog wiring.
    void setViewControls(const EditViewButtons& buttons);
    void connectViewButtons();
    // z may be null.
    void setCoordinateLabels(LabelCoord* x, LabelCoord* y, LabelCoord* z);
    void setUseTranslatedCoordinates(bool on);
    bool usesTranslatedCoordinates() const { return m_useTranslatedCoordinates; }
    void setUsesTranslatedCoordinates(bool on) { m_useTranslatedCoordinates = on; }

    // CameraControl
    int setViewpoint(int code) override;
    void setWindow(GLBaseWindow* window) override;
    // 17 opens the view's items-visible dialog and 23 the part information; the others move
    // the camera.
    void executeButtonFunction(int function) override;

    // IMouseObserver: the read-out follows the mouse; a left double click asks for the items.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // IRenderer
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    Drawing_ViewScene* scene() const override { return m_scene.get(); }

    // Coordinates; valid after updateScreenMapping (refreshView runs it).
    void updateScreenMapping();
    const EditScreenMapping& screenMapping() const { return m_mapping; }
    void refreshView();
    double hitTolerance() const { return m_mapping.pixelsToUnits(pointRadiusPixels); }
    virtual double pickTolerance() const { return m_mapping.pixelsToUnits(pickRadiusPixels); }
    double edgeTolerance() const { return m_mapping.pixelsToUnits(edgeTolerancePixels); }
    // The dog-bone tool's corner distance.
    double snapDistance() const { return m_mapping.pixelsToUnits(snapDistancePixels); }
    // How far Alt reaches for a point of the geometry.
    double geometrySnapDistance() const { return m_mapping.pixelsToUnits(snapRadiusPixels); }
    // Distance from the rotation (X) axis and angle about it of the pixel's world point.
    double radiusAt(int px, int py) const;
    double angleAt(int px, int py) const;
    void showMouseCoordinates(const QPoint& devicePixel);
    // The axis the viewpoint looks along shows its placeholder; valid false empties all.
    virtual void showCoordinates(double x, double y, double z, bool valid);

    static constexpr int gripRadiusPixels = 15;
    static constexpr int pointRadiusPixels = 5;
    static constexpr int pickRadiusPixels = 5;
    static constexpr int edgeTolerancePixels = 4;
    static constexpr int snapDistancePixels = 5;
    static constexpr int snapRadiusPixels = 12;

public slots:
    void onButtonTopView() { setViewpoint(ViewTop); }
    void onButtonFrontView() { setViewpoint(ViewFront); }
    void onButtonRightView() { setViewpoint(ViewRight); }
    void onButtonBottomView() { setViewpoint(ViewBottom); }
    void onButtonBackView() { setViewpoint(ViewBack); }
    void onButtonLeftView() { setViewpoint(ViewLeft); }
    void onButtonPreviousView() { setViewpoint(ViewPrevious); }
    void onButtonNextView() { setViewpoint(ViewNext); }
    void onButtonZoomAll();
    void onButtonPan(bool checked);
    void onButtonZoom(bool checked);
    void onButtonZoomWindow(bool checked);
    void onButtonItemsVisible() { showItemsVisible(); }
    void onViewCopy();
    // The view's menu at pos (logical window coordinates), unless the left button is held or
    // the current tool keeps the right button for itself.
    void showContextMenu(const QPoint& pos);
    void updateOnViewpointHistoryChange(int backwards, int forwards);

protected:
    // The part's translation, when the read-out is relative to the zero point.
    virtual void setCoordinateOffset(double x, double y, double z) = 0;
    // The visible-items dialog of the subclass.
    virtual void showItemsVisible() = 0;
    // Handles in device pixels, drawn with XOR after the scene.
    virtual void drawOverlay() {}
    // Runs the subclass's dialog modally on its view: this controller is the view's renderer,
    // mouse observer and camera until the dialog closes. Returns the dialog's result.
    int runDialog(QDialog& dialog, GLBaseWindow* view);
    // From the subclass's constructor, before the visible items are read. The part's operations
    // are shown as the kind needs, item with its area; with onlyItem the others not at all.
    void setupScene(EditKind kind, OperationBase* item = nullptr, bool onlyItem = false);
    // The view's items from and to the user settings group "Settings/VisibleItems/<group>":
    // read after setupScene, written from the destructor of the subclass.
    void readVisibleItems(const QString& group);
    void writeVisibleItems(const QString& group) const;
    void checkViewButton();
    LabelCoord* labelX() const;
    LabelCoord* labelY() const;
    LabelCoord* labelZ() const;

private:
    RenderControl::Surface surface() const;
    void showPartOperations(EditKind kind, OperationBase* item, bool onlyItem);

    std::unique_ptr<Drawing_ViewScene> m_scene;
    KvProject* m_project;
    Part* m_part;
    RenderControl m_render;
    EditScreenMapping m_mapping;
    bool m_useTranslatedCoordinates = true;
    QPointer<LabelCoord> m_labelX;
    QPointer<LabelCoord> m_labelY;
    QPointer<LabelCoord> m_labelZ;
    // Indexed by viewpoint: 0-5 the standard views, 6 and 7 empty, 8 previous, 9 next.
    std::array<QPointer<QAbstractButton>, 10> m_viewButtons;
    EditViewButtons m_buttons;
    QAction m_copyAction;
    // The 3D mouse's controller this one sits on top of while it exists.
    QPointer<SpaceMouseController> m_spaceMouse;
};

} // namespace kelvora
