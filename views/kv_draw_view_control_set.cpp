/*
 * Places the thumb wheels, their captions and the tree button around the view set and turns wheel
 * signals into camera moves. A press or rotation start first pushes the current view's viewpoint
 * history, each rotation then goes through currentCamera() to that view's camera, and
 * endWheelInteraction() stops the scene's motion and decides whether to redraw. One flag,
 * m_showThumbWheels, governs both the visibility of the wheels and the rectangle left to the
 * views. It is read from the user settings on construction and written back on destruction.
 */
#include "views/kv_draw_view_control_set.h"

#include "drawing/scene/drawing_view_scene.h"
#include "drawing/scene/view_camera.h"
#include "foundation/settings/user_settings.h"
#include "views/kv_draw_view.h"
#include "views/view_set_shell.h"

#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

namespace kelvora {

namespace {

const char* const kShowThumbWheelsKey = "ShowThumbWheels";
const QColor kFrameLineColour(130, 135, 144);

} // namespace

KvDrawViewControlSet::KvDrawViewControlSet(QWidget* parent)
    : QFrame(parent), m_drawViewSet(this), m_rotX(this), m_rotY(this), m_rotZ(this), m_panX(this), m_panY(this),
      m_zoom(this), m_treeButton(new QToolButton(this))
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, kFrameLineColour);
    setPalette(palette);
    placeViewSet(size());

    m_treeButton->setArrowType(Qt::LeftArrow);
    m_treeButton->setAutoRaise(true);
    m_treeButton->move(2, 5);
    m_treeButton->setFixedSize(15, 15);
    m_treeButton->setObjectName(QStringLiteral("treeButton"));

    // Captions are attached before loadSettings(), which reaches captionLabel() of these three
    // wheels through setThumbWheelsVisible().
    for (KvThumbWheelHor* wheel : {static_cast<KvThumbWheelHor*>(&m_rotY), static_cast<KvThumbWheelHor*>(&m_panX),
                                   static_cast<KvThumbWheelHor*>(&m_zoom)})
        wheel->attachCaption(this);
    loadSettings();
    m_drawViewSet.raise();

    for (KvThumbWheel* wheel : wheels()) {
        connect(wheel, &KvThumbWheel::pressed, this, &KvDrawViewControlSet::onWheelPressed);
        connect(wheel, &KvThumbWheel::rotationStarted, this, &KvDrawViewControlSet::onWheelRotationStarted);
        // The callback captures this; the wheels are members, so they never outlive the object it
        // points to.
        wheel->setInteractionEnded([this](bool wheelRun) { endWheelInteraction(wheelRun); });
    }
    connect(&m_rotX, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelRotateX);
    connect(&m_rotY, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelRotateY);
    connect(&m_rotZ, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelRotateZ);
    connect(&m_panX, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelPanX);
    connect(&m_panY, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelPanY);
    connect(&m_zoom, &KvThumbWheel::rotated, this, &KvDrawViewControlSet::onWheelZoom);
    connect(m_treeButton, &QToolButton::clicked, this, &KvDrawViewControlSet::onButtonTree);
}

KvDrawViewControlSet::~KvDrawViewControlSet()
{
    saveSettings();
}

std::array<KvThumbWheel*, 6> KvDrawViewControlSet::wheels()
{
    return {&m_rotX, &m_rotY, &m_rotZ, &m_panX, &m_panY, &m_zoom};
}

void KvDrawViewControlSet::loadSettings()
{
    // The current member value is the default, so without a stored entry the wheels stay shown.
    setThumbWheelsVisible(UserLayoutSettings().value(kShowThumbWheelsKey, m_showThumbWheels).toBool());
}

void KvDrawViewControlSet::saveSettings()
{
    UserLayoutSettings().setValue(kShowThumbWheelsKey, m_showThumbWheels);
}

// Only the three horizontal wheels have a caption to switch along with them. The view set is
// placed last because placeViewSet() reads the flag set here.
void KvDrawViewControlSet::setThumbWheelsVisible(bool visible)
{
    m_showThumbWheels = visible;
    for (KvThumbWheel* wheel : wheels())
        wheel->setVisible(visible);
    for (KvThumbWheelHor* wheel : {static_cast<KvThumbWheelHor*>(&m_rotY), static_cast<KvThumbWheelHor*>(&m_panX),
                                   static_cast<KvThumbWheelHor*>(&m_zoom)})
        wheel->captionLabel()->setVisible(visible);
    placeViewSet(size());
}

void KvDrawViewControlSet::setThumbWheelsEnabled(bool enabled)
{
    for (KvThumbWheel* wheel : wheels())
        wheel->setEnabled(enabled);
}

// The arrow is also the state of the button: onButtonTree() reads it to tell which request a click
// means.
void KvDrawViewControlSet::setTreeButtonArrow(bool treeShown)
{
    m_treeButton->setArrowType(treeShown ? Qt::LeftArrow : Qt::RightArrow);
}

// In a frame of 800 x 600 the views get 766 x 566 pixels at (33, 1) with wheels and 779 x 598 at
// (20, 1) without. Both end one pixel short of the right edge, which keeps the frame line visible.
void KvDrawViewControlSet::placeViewSet(const QSize& size)
{
    // A 19-pixel strip stays on the left for the tree button either way.
    if (m_showThumbWheels)
        m_drawViewSet.setGeometry(33, 1, size.width() - 34, size.height() - 34);
    else
        m_drawViewSet.setGeometry(20, 1, size.width() - 21, size.height() - 2);
}

// Wheels keep a fixed distance from the bottom edge: at height 600, m_rotZ sits at y 544 and the
// horizontal wheels at 571. Captions are placed after their wheels have moved.
void KvDrawViewControlSet::placeWheels()
{
    const int h = height();
    m_rotZ.move(2, h - 56);
    m_rotY.move(68, h - 29);
    m_panX.move(138, h - 29);
    m_zoom.move(208, h - 29);
    m_panY.move(13, h - 188);
    m_rotX.move(13, h - 118);
    m_rotY.placeCaption();
    m_panX.placeCaption();
    m_zoom.placeCaption();
}

void KvDrawViewControlSet::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    placeViewSet(size());
    placeWheels();
}

void KvDrawViewControlSet::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    e->accept();
}

void KvDrawViewControlSet::onWheelPressed()
{
    if (KvDrawView* view = m_drawViewSet.currentView())
        view->pushViewpointHistory();
}

void KvDrawViewControlSet::onWheelRotationStarted()
{
    onWheelPressed();
}

namespace {

// Returns null when there is no current view, which turns the wheel slots below into no-ops. The
// result of scene() is dropped on purpose; the call is made for its effect on the camera.
CameraControl* currentCamera(KvDrawViewSet& set)
{
    KvDrawView* view = set.currentView();
    if (!view)
        return nullptr;
    view->scene(); // the camera follows the view's scene
    return &view->cameraControl();
}

} // namespace

void KvDrawViewControlSet::onWheelRotateX(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->rotateByWheel(RotateX, offset, 0.0, 0.0);
}

void KvDrawViewControlSet::onWheelRotateY(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->rotateByWheel(RotateY, 0.0, offset, 0.0);
}

void KvDrawViewControlSet::onWheelRotateZ(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->rotateByWheel(RotateZ, 0.0, 0.0, offset);
}

void KvDrawViewControlSet::onWheelPanX(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->panByWheel(PanAddX, offset, 0.0);
}

// The one wheel whose sign is turned: an offset of 5 reaches the camera as -5.
void KvDrawViewControlSet::onWheelPanY(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->panByWheel(PanAddY, 0.0, -offset);
}

void KvDrawViewControlSet::onWheelZoom(double offset)
{
    if (CameraControl* camera = currentCamera(m_drawViewSet))
        camera->zoomByWheel(offset);
}

// A right arrow means the pane is hidden, so a click then asks to show it. The arrow itself
// changes only when the receiver calls setTreeButtonArrow().
void KvDrawViewControlSet::onButtonTree()
{
    emit treeButtonTriggered(m_treeButton->arrowType() == Qt::RightArrow);
}

void KvDrawViewControlSet::endWheelInteraction(bool wheelRun)
{
    KvDrawView* view = m_drawViewSet.currentView();
    Drawing_ViewScene* scene = view ? view->scene() : nullptr;
    if (!scene)
        return;
    // Read before setMoving(false), so the decision rests on how the scene was drawn during the
    // interaction.
    const bool wasQuick = scene->isQuickDrawing();
    scene->setMoving(false);
    // After a wheel run the views are redrawn unless a zoom window is being tracked; without a
    // run, only if the scene was in quick drawing.
    const bool refresh = wheelRun ? !view->cameraControl().isZoomWindowTracking() : wasQuick;
    if (!refresh)
        return;
    // The shell is null until the application sets it; the set then repaints its own views.
    if (IViewSetShell* shell = m_drawViewSet.shell())
        shell->refreshAllViews();
    else
        m_drawViewSet.updateAllViews();
}

} // namespace kelvora
