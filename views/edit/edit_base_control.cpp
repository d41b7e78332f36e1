/*
 * Runs the view inside the set-graphically dialogs: it owns a scene of the part, feeds the
 * renderer and connects buttons, mouse and coordinate labels with the camera. setupScene fills the
 * scene, and runDialog attaches the control to the dialog's window for as long as the dialog runs.
 * Pixels become part coordinates through m_mapping, a snapshot of the camera that refreshView
 * renews, so a change of view has to be followed by that call. Tools work on the scene and must be
 * removed before it is destroyed.
 */
#include "views/edit/edit_base_control.h"

#include "views/edit/context_menu_edit_view.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_vector_operation_curves.h"
#include "drawing/scene/drawing_operation_state.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "foundation/settings/user_settings.h"
#include "ui/toolkit/i_app_shell.h"
#include "ui/toolkit/label_coord.h"
#include "views/edit/edit_visible_items.h"
#include "views/gl_base_window.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "views/tools/abstract_tool.h"
#include "views/tools/navigation_tools.h"
#include "views/tools/rect_tracker.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>

#include <cmath>

namespace kelvora {

// The renderer gets two callbacks instead of values, so it asks for the scene and the surface when
// it needs them and follows a later change of window.
EditBaseControl::EditBaseControl(Part* part)
    : m_scene(std::make_unique<Drawing_ViewScene>(*part)), m_project(part->project()), m_part(part),
      m_render([this] { return m_scene.get(); }, [this] { return surface(); }, true)
{
    // While a set-graphically dialog is open the 3D mouse pans and zooms its view, never turns it.
    m_spaceMouse = SpaceMouseController::editTarget();
    if (m_spaceMouse)
        m_spaceMouse->pushTarget(this, false);
}

EditBaseControl::~EditBaseControl()
{
    // Pops only its own entry: if another target has been pushed on top meanwhile, popTarget would
    // remove that one.
    if (m_spaceMouse && m_spaceMouse->currentTarget() == this)
        m_spaceMouse->popTarget();
    // The dialog's window is gone by now: the scene frees its buffers in the shared context,
    // which no window's departure takes away.
    QObject::disconnect(m_scene.get(), nullptr, this, nullptr);
    // The navigation tools hold a pointer to the scene, so the current tool goes while the scene
    // still exists.
    setTool(nullptr);
    // setupScene may have tied the part's extent to the edited operation; the part outlives this
    // control, so the tie is undone here.
    m_part->setSceneExtentOptions(true, true, nullptr);
    // OpenGL frees buffers only with a context current, so this has to come directly before the
    // scene is destroyed.
    GLBaseWindow::makeShareContextCurrent();
    m_scene.reset();
}

void EditBaseControl::setViewControls(const EditViewButtons& buttons)
{
    m_buttons = buttons;
    // The position in the array is the viewpoint code that checkViewButton and
    // updateOnViewpointHistoryChange use as index. Codes 6 and 7 have no button and stay null,
    // which puts previous at 8 and next at 9.
    const std::array<QAbstractButton*, 10> byViewpoint{buttons.top,      buttons.front, buttons.right, buttons.bottom,
                                                       buttons.back,     buttons.left,  nullptr,       nullptr,
                                                       buttons.previous, buttons.next};
    for (std::size_t i = 0; i < byViewpoint.size(); ++i)
        m_viewButtons[i] = byViewpoint[i];
    // The unique connection keeps a second call from doubling the reaction. It is made before the
    // history is cleared, so that a change signalled by the clearing reaches the new buttons.
    connect(m_scene.get(), &Drawing_ViewScene::viewpointHistoryChanged, this,
            &EditBaseControl::updateOnViewpointHistoryChange, Qt::UniqueConnection);
    m_scene->clearViewpointHistory();
    if (buttons.zoom)
        buttons.zoom->setIcon(QIcon(drawingPreferences().isZoomingDirectionReversed()
                                        ? QStringLiteral(":/icons/toolbar/view_mouse_zoom_pos.png")
                                        : QStringLiteral(":/icons/toolbar/view_mouse_zoom_neg.png")));
}

// Needs the buttons stored by setViewControls and belongs after it, once: these connections are
// not unique, so a second call would run each slot twice per click. Buttons a dialog does not have
// are null and skipped. Views react to clicked, the tools to toggled, since a tool follows the
// state of its button.
void EditBaseControl::connectViewButtons()
{
    auto clicked = [this](QAbstractButton* button, void (EditBaseControl::*slot)()) {
        if (button)
            connect(button, &QAbstractButton::clicked, this, slot);
    };
    auto toggled = [this](QAbstractButton* button, void (EditBaseControl::*slot)(bool)) {
        if (button)
            connect(button, &QAbstractButton::toggled, this, slot);
    };
    const EditViewButtons& b = m_buttons;
    clicked(b.top, &EditBaseControl::onButtonTopView);
    clicked(b.front, &EditBaseControl::onButtonFrontView);
    clicked(b.right, &EditBaseControl::onButtonRightView);
    clicked(b.bottom, &EditBaseControl::onButtonBottomView);
    clicked(b.back, &EditBaseControl::onButtonBackView);
    clicked(b.left, &EditBaseControl::onButtonLeftView);
    clicked(b.previous, &EditBaseControl::onButtonPreviousView);
    clicked(b.next, &EditBaseControl::onButtonNextView);
    clicked(b.zoomAll, &EditBaseControl::onButtonZoomAll);
    toggled(b.pan, &EditBaseControl::onButtonPan);
    toggled(b.zoom, &EditBaseControl::onButtonZoom);
    toggled(b.zoomWindow, &EditBaseControl::onButtonZoomWindow);
}

// Any label may be null, as in a dialog without a Z read-out; the code that writes to the labels
// tests for that too.
void EditBaseControl::setCoordinateLabels(LabelCoord* x, LabelCoord* y, LabelCoord* z)
{
    m_labelX = x;
    m_labelY = y;
    m_labelZ = z;
    const std::array<std::pair<LabelCoord*, const char*>, 3> labels{{{x, "< X >"}, {y, "< Y >"}, {z, "< Z >"}}};
    for (const auto& [label, placeholder] : labels) {
        if (!label)
            continue;
        label->setNoValueText(QString::fromLatin1(placeholder));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
}

LabelCoord* EditBaseControl::labelX() const
{
    return m_labelX;
}

LabelCoord* EditBaseControl::labelY() const
{
    return m_labelY;
}

LabelCoord* EditBaseControl::labelZ() const
{
    return m_labelZ;
}

void EditBaseControl::setUseTranslatedCoordinates(bool on)
{
    m_useTranslatedCoordinates = on;
    if (on) {
        // The translation is read at the moment of the call; a part moved afterwards needs another
        // call.
        const Point3D t = m_part->translationPoint();
        setCoordinateOffset(t.x, t.y, t.z);
    } else {
        setCoordinateOffset(0.0, 0.0, 0.0);
    }
    // Also clears the read-outs, so no value shown with the previous offset remains.
    refreshView();
}

int EditBaseControl::setViewpoint(int code)
{
    // The camera turns first, because both the button to check and the new mapping are derived
    // from its standard view.
    const int type = CameraControl::setViewpoint(code);
    checkViewButton();
    refreshView();
    return type;
}

void EditBaseControl::checkViewButton()
{
    const int type = m_scene->camera().standardView();
    // Leaves the buttons as they are for a code outside the array or without a button. setChecked
    // does not emit clicked, so marking a view button does not turn the view again.
    if (type >= 0 && type < int(m_viewButtons.size()) && m_viewButtons[type])
        m_viewButtons[type]->setChecked(true);
}

void EditBaseControl::setWindow(GLBaseWindow* window)
{
    // Drops the old window's signals before the base class replaces it. Setting the same window
    // twice therefore leaves one context-menu connection, although that one is not unique.
    if (GLBaseWindow* old = this->window())
        disconnect(old, nullptr, this, nullptr);
    CameraControl::setWindow(window);
    if (!window)
        return;
    m_copyAction.setShortcut(QKeySequence::Copy);
    // A shortcut works only while its action belongs to a widget, so the action is added to the
    // window's container.
    if (QWidget* container = window->container())
        container->addAction(&m_copyAction);
    // The action lives on when the window changes, so without the unique flag each further window
    // would add one more copy per trigger.
    connect(&m_copyAction, &QAction::triggered, this, &EditBaseControl::onViewCopy, Qt::UniqueConnection);
    connect(window, &GLBaseWindow::customContextMenuRequested, this, &EditBaseControl::showContextMenu);
}

void EditBaseControl::executeButtonFunction(int function)
{
    // Stops all functions, the two handled here included, while navigation is not allowed.
    if (!canNavigate())
        return;
    if (function == 17) {
        onButtonItemsVisible();
        return;
    }
    if (function == 23) {
        if (IAppShell* shell = appShell())
            shell->togglePartInformation();
        return;
    }
    // Everything except 17 and 23 is left to the camera control.
    CameraControl::executeButtonFunction(function);
}

void EditBaseControl::mouseMoveEvent(QMouseEvent* event)
{
    // The viewport and the mapping count device pixels, while Qt reports logical ones. At a scale
    // of 2, the position (100, 50) is device pixel (200, 100).
    const QPoint at = window() ? window()->toDevicePixels(event->position()) : event->position().toPoint();
    if (m_scene->camera().viewport().contains(at))
        showMouseCoordinates(at);
}

void EditBaseControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        onButtonItemsVisible();
}

// Describes the window at the moment of the call. Without a window the size and buffer fields keep
// their defaults and only the zoom-window state is filled in.
RenderControl::Surface EditBaseControl::surface() const
{
    RenderControl::Surface s;
    if (GLBaseWindow* w = window()) {
        const QRect r = w->devicePixelRect();
        s.width = r.width();
        s.height = r.height();
        s.sampleBuffers = w->format().samples() > 0 ? 1 : 0;
        s.clearNeeded = w->needsClear();
    }
    s.zoomWindowDragging = isZoomWindowTracking();
    return s;
}

void EditBaseControl::initializeGL()
{
    m_scene->setMoving(false);
    m_render.initializeGL();
}

void EditBaseControl::resizeGL(int width, int height)
{
    m_render.resizeGL(width, height);
}

void EditBaseControl::paintGL()
{
    m_render.paintGL();
    // Drawn after the scene so that handles and marks lie on top of it.
    drawOverlay();
}

void EditBaseControl::updateScreenMapping()
{
    ViewCamera& camera = m_scene->camera();
    camera.computeModelView(); // the scale follows zoom and viewport only here
    // Stored by value: a later zoom, pan or resize does not reach m_mapping until this method runs
    // again.
    m_mapping = computeEditScreenMapping(camera.standardView(), camera.scale(), m_part->sceneCentre(),
                                         camera.viewport(), camera.panX(), camera.panY());
    for (LabelCoord* label : {m_labelX.data(), m_labelY.data(), m_labelZ.data()})
        if (label)
            label->setMagnitude(m_mapping.viewSize);
}

// Renews the mapping and then empties the read-outs, since the world point under the mouse is no
// longer the one displayed. The zeros are ignored because valid is false.
void EditBaseControl::refreshView()
{
    updateScreenMapping();
    showCoordinates(0.0, 0.0, 0.0, false);
}

// The distance from the X axis, which leaves x out: a point with y = 3 and z = 4 gives 5.
double EditBaseControl::radiusAt(int px, int py) const
{
    Point3D p;
    m_mapping.pixelToWorld(px, py, p);
    return std::hypot(p.y, p.z);
}

double EditBaseControl::angleAt(int px, int py) const
{
    Point3D p;
    m_mapping.pixelToWorld(px, py, p);
    return angleAboutXAxis(p.y, p.z);
}

void EditBaseControl::showMouseCoordinates(const QPoint& devicePixel)
{
    Point3D p;
    m_mapping.pixelToWorld(devicePixel.x(), devicePixel.y(), p);
    showCoordinates(p.x, p.y, p.z, true);
}

void EditBaseControl::showCoordinates(double x, double y, double z, bool valid)
{
    const ViewCamera& camera = m_scene->camera();
    // The axis the view looks along has no value under the mouse.
    const bool xInPlane = !camera.isLeftOrRightView();
    const bool yInPlane = !camera.isFrontOrBackView();
    const bool zInPlane = !camera.isTopOrBottomView();
    // Pairs each label with its axis. Seen from the top, X and Y get their values and Z is marked
    // as out of plane; when valid is false, all three are cleared whatever the view.
    const std::array<std::tuple<LabelCoord*, bool, double>, 3> labels{
        {{m_labelX.data(), xInPlane, x}, {m_labelY.data(), yInPlane, y}, {m_labelZ.data(), zInPlane, z}}};
    for (const auto& [label, inPlane, value] : labels) {
        if (!label)
            continue;
        if (valid)
            label->showValue(inPlane, value);
        else
            label->clearValue();
    }
}

void EditBaseControl::onButtonZoomAll()
{
    m_scene->camera().zoom(0.0, ZoomReset);
    if (GLBaseWindow* w = window())
        w->update();
    // update() only schedules a repaint, so the mapping is renewed here at once rather than left
    // to the next paint.
    refreshView();
}

void EditBaseControl::onButtonPan(bool checked)
{
    // Acts on checking only. When another tool button takes over, the release of this one must not
    // disturb the tool just chosen.
    if (checked)
        setTool(std::make_unique<PanTool>(m_scene.get()));
}

void EditBaseControl::onButtonZoom(bool checked)
{
    if (checked)
        setTool(std::make_unique<ZoomTool>(m_scene.get()));
}

void EditBaseControl::onButtonZoomWindow(bool checked)
{
    if (checked)
        setTool(std::make_unique<ZoomWindowTool>(m_scene.get()));
}

void EditBaseControl::onViewCopy()
{
    GLBaseWindow* w = window();
    // Without a window the clipboard keeps its content.
    if (!w)
        return;
    QGuiApplication::clipboard()->setImage(w->grabFramebuffer(), QClipboard::Clipboard);
}

void EditBaseControl::showContextMenu(const QPoint& pos)
{
    GLBaseWindow* w = window();
    // No menu while the left button is down, as a drag may be under way, nor when the active tool
    // forbids it.
    if (!w || (QGuiApplication::mouseButtons() & Qt::LeftButton) || (tool() && !tool()->allowsContextMenu()))
        return;
    ContextMenuEditView menu(this);
    menu.exec(w->mapToGlobalScaled(pos));
}

void EditBaseControl::updateOnViewpointHistoryChange(int backwards, int forwards)
{
    // Zero steps in a direction disables its button; a dialog without history buttons has null
    // here.
    if (QAbstractButton* previous = m_viewButtons[ViewPrevious])
        previous->setEnabled(backwards != 0);
    if (QAbstractButton* next = m_viewButtons[ViewNext])
        next->setEnabled(forwards != 0);
}

// Attaches this control to the view, blocks until the dialog closes and detaches tool and observer
// again. The view keeps the control as its renderer, so the view has to be destroyed first.
int EditBaseControl::runDialog(QDialog& dialog, GLBaseWindow* view)
{
    setTool(nullptr);
    view->setRenderer(this);
    view->addMouseObserver(this);
    setWindow(view);
    const int result = dialog.exec();
    // The tool and the observer go before the window does.
    setTool(nullptr);
    // Asks for the window again instead of using view, because it may have changed or gone while
    // the dialog ran.
    if (GLBaseWindow* w = window())
        w->removeMouseObserver(this);
    return result;
}

void EditBaseControl::setupScene(EditKind kind, OperationBase* item, bool onlyItem)
{
    m_scene->setMoving(false);
    m_scene->setUseFog(false);
    // Centres the view on the edited operation's data when it is shown alone.
    m_part->setSceneExtentOptions(true, true, onlyItem ? item : nullptr);
    showPartOperations(kind, item, onlyItem);
    m_scene->camera().setViewpoint(ViewTop);
    // Cleared after the top view is set, so that the user cannot step back to a view from before
    // the setup.
    m_scene->clearViewpointHistory();
}

void EditBaseControl::showPartOperations(EditKind kind, OperationBase* item, bool onlyItem)
{
    // Translucent enough to see the edited area through, solid enough to see it at all.
    constexpr float kAreaAlpha = 0.1f;
    // The vector editors draw the curves themselves.
    const bool vectorEditor = kind == EditCurveSelection || kind == EditCurveTabs;
    for (OperationBase* operation : m_part->allOperations()) {
        if (!m_scene->createOperationDrawing(operation))
            continue;
        // A new drawing is appended, so the last state is that of the operation just added: with
        // three drawings, index 2. An operation that gets no drawing is skipped before this.
        Drawing_OperationState& drawing = *m_scene->operationState(m_scene->operationDrawingCount() - 1);
        const bool isItem = operation == item;
        bool shown = true;
        if (operation->isVectorOperation()) {
            shown = !vectorEditor;
            // The handles' XOR colour is the background's inverse: selected curves in that
            // colour would pass for handles.
            if (Drawing_VectorOperationCurves* curves = drawing.curvesPicture())
                curves->setDim(true);
        } else {
            // An area editor shows the block or the other areas alone; the block editor hides
            // operations that machine the whole block, whose toolpaths would hide it.
            const auto* operation3D = static_cast<const Operation*>(operation);
            // Every operation that is not a vector operation is an Operation, which the cast above
            // relies on. In the block editor a pocket-like area keeps its toolpath, while one with
            // the Block method loses it.
            shown = kind != EditOperationArea
                    && !(kind == EditPartSegment && operation3D->area().method() == OperationArea::Block);
            // Set before the onlyItem test below, so this flag depends on the kind of editor
            // alone.
            drawing.setToolpathVisible(shown);
        }
        // Only the edited operation's area: the others would crowd the view.
        drawing.setSegmentVisible(isItem);
        drawing.setSegmentTranslucent(isItem);
        drawing.setSegmentAlpha(kAreaAlpha);
        if (item && onlyItem && !isItem)
            shown = false;
        // The edited operation's drawing stays visible even when shown is false, unless it is a
        // vector operation. With kind EditOperationArea, its toolpath was switched off above, but
        // the drawing has to stay on for its area to appear.
        drawing.setVisible(shown || (isItem && !operation->isVectorOperation()));
    }
}

namespace {

QString visibleItemsGroup(const QString& group)
{
    return QStringLiteral("Settings/VisibleItems/") + group;
}

} // namespace

void EditBaseControl::readVisibleItems(const QString& group)
{
    const UserSettings settings(visibleItemsGroup(group));
    const bool toolpath = editGroupHasToolpathItems(group);
    // The group supplies its own defaults and also decides whether toolpath items take part. The
    // same flag goes to reading and to applying, so items that were not read are not applied
    // either.
    applyEditVisibleItems(*m_scene, readEditVisibleItems(settings, editVisibleItemDefaults(group), toolpath),
                          m_part->useRotationAxis(), toolpath);
}

void EditBaseControl::writeVisibleItems(const QString& group) const
{
    // Uses the same path and the same toolpath flag as readVisibleItems, so each value is found
    // again. It stores what the scene shows now; a choice must already be applied to the scene to
    // be kept.
    UserSettings settings(visibleItemsGroup(group));
    writeEditVisibleItems(settings, sceneVisibleItems(*m_scene), editGroupHasToolpathItems(group));
}

} // namespace kelvora
