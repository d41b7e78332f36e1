/*
 * Shows a vector operation's curves flat on top of the material block and switches a toolpath
 * preview over them on and off. setupVectorScene builds both drawings and must run before the
 * methods that touch the scene. The curves share one matrix drawing: the project's own come first,
 * counted by m_ownCurveCount, and extra curves are appended behind them, so removing extras is a
 * cut back to that count. Preview requests run through showToolpaths, which calculates on demand,
 * and end in setToolpathShown; the visible-items dialog takes the same path when the switch
 * changes there.
 */
#include "views/edit/edit_vector_operation_base_control.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/data/drawing_vector_data.h"
#include "drawing/data/drawing_bitmap.h"
#include "drawing/data/drawing_geometry_collection.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "drawing/toolpath/drawing_toolpath.h"
#include "model/project/kv_project.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/polyline.h"
#include "vector/vector_settings.h"
#include "ui/toolkit/check_box.h"
#include "views/edit/dlg_items_visible_for_set_graphically.h"
#include "views/gl_base_window.h"
#include "views/space_mouse/space_mouse_controller.h"
#include "views/views_shell.h"

namespace kelvora {

namespace {

// The curves are drawn this far above the block so that its top face does not hide them.
constexpr double kCurveLiftMm = 0.01;

// The operation's toolpath in the edit view, shown on request.
class ToolpathPreviewDrawing final : public Drawing {
public:
    ToolpathPreviewDrawing(const Drawing_ViewScene& scene, const OperationBase* operation) : m_picture(scene, operation)
    {
        // The picture draws only while it is visible itself; this drawing's own flag is the
        // preview's switch.
        m_picture.setVisible(true);
    }
    void draw() override
    {
        // The order matters: while the preview is off, refreshLines is not called at all. When it
        // returns false nothing is drawn either.
        if (!isVisible() || !m_picture.refreshLines())
            return;
        // The cuts lie below the block's top face, which the flat view shows filled: over it.
        glPushAttrib(GL_ENABLE_BIT);
        // GL_ENABLE_BIT saves the depth-test switch, so glPopAttrib restores it for the drawings
        // that follow. A return between the push and the pop would leave the attribute stack
        // unbalanced.
        glDisable(GL_DEPTH_TEST);
        m_picture.drawToolpath(0);
        glPopAttrib();
    }

private:
    Drawing_Toolpath m_picture;
};

// Calculated, but without a single movement.
bool hasEmptyToolpath(const OperationBase& operation)
{
    // The plain call accepts a result without movements, the one with true does not. An operation
    // not yet calculated gives false here, so false does not mean that there is something to draw.
    return operation.isToolpathCalculated() && !operation.isToolpathCalculated(true);
}

} // namespace

// operation must not be null: its part is fetched for the base class before the body runs.
EditVectorOperationBaseControl::EditVectorOperationBaseControl(VectorOperation* operation, int curveKind)
    : EditBaseControl(operation->part()), m_operation(operation), m_curveKind(curveKind)
{
    // The curves lie flat: the 3D mouse keeps this view looking from the top.
    if (SpaceMouseController* controller = SpaceMouseController::editTarget();
        controller && controller->currentTarget() == this)
        controller->restrictTarget();
}

EditVectorOperationBaseControl::~EditVectorOperationBaseControl() = default;

void EditVectorOperationBaseControl::setupVectorScene(EditKind kind)
{
    setupScene(kind, m_operation);
    Drawing_ViewScene& scene = ownScene();
    // These switches come after setupScene, so they overrule what it left for the three items.
    scene.geometryCollectionDrawing().setShowRendered(false);
    scene.bitmap().setVisible(false);
    scene.supportTabsDrawing().setVisible(false);
    hideSceneCurves();

    // Flattened onto the block: the vector placement with Z scaled to 0 and moved to the top.
    Matrix4x4 flatten = part()->vectorSettings().matrix();
    // With the first three Z entries at 0 a point's own coordinates no longer affect its height;
    // the fourth entry alone sets it. With the block's top at 20 mm, curve points at Z 0 and at Z
    // -5 both land at 20.01.
    for (int row = 0; row < 3; ++row)
        flatten.setZEntry(row, 0.0);
    flatten.setZEntry(3, part()->materialBlock().topZ() + kCurveLiftMm);
    m_curveDrawings = new Drawing_Matrix;
    m_curveDrawings->setMatrix(flatten);
    if (KvProject* p = project()) {
        const VectorDataCollection& collection = p->vectorDataCollection();
        for (int i = 0; i < collection.count(); ++i)
            addCurveDrawings(collection.at(i)->curves());
    }
    updateCurvePoints(scene.vectorData().showPoints());
    scene.dataMatrix().addDrawing(m_curveDrawings);

    // The preview goes into the scene itself, not under the flattening matrix, so its cuts keep
    // their depth. It starts hidden until somebody asks for it.
    auto preview = std::make_unique<ToolpathPreviewDrawing>(scene, m_operation);
    preview->setVisible(false);
    m_toolpathDrawing = preview.release();
    scene.addDrawing(m_toolpathDrawing);
    // Taken while the list holds the project's curves alone; extras added earlier would be counted
    // as own and never be removed.
    m_ownCurveCount = m_curveDrawings->drawingCount();
}

void EditVectorOperationBaseControl::hideSceneCurves()
{
    ownScene().vectorData().setVisible(false);
}

void EditVectorOperationBaseControl::addCurveDrawings(const CurveList& curves)
{
    // Drawings are appended in list order, so existing indices stay valid when extras are added.
    for (int i = 0; i < curves.size(); ++i)
        m_curveDrawings->addDrawing(new Drawing_Polyline(&ownScene(), curves.at(i), Point3D{}));
}

void EditVectorOperationBaseControl::updateCurvePoints(bool showPoints)
{
    for (std::size_t i = 0; i < curveDrawingCount(); ++i) {
        Drawing_Polyline* drawing = curveDrawing(i);
        // A drill point is always visible.
        const bool single = drawing->curve() && drawing->curve()->count() == 1;
        drawing->setShowPoints(showPoints || single);
    }
}

Drawing_Polyline* EditVectorOperationBaseControl::curveDrawing(std::size_t index) const
{
    // The cast is unchecked: whatever is put into m_curveDrawings has to be a Drawing_Polyline.
    // Unlike curveDrawingCount, this needs setupVectorScene to have run; before that the count is
    // 0, so a loop over it never gets here.
    return static_cast<Drawing_Polyline*>(m_curveDrawings->drawing(index));
}

std::size_t EditVectorOperationBaseControl::curveDrawingCount() const
{
    return m_curveDrawings ? m_curveDrawings->drawingCount() : 0;
}

bool EditVectorOperationBaseControl::isToolpathShown() const
{
    return m_toolpathDrawing && m_toolpathDrawing->isVisible();
}

void EditVectorOperationBaseControl::setToolpathShown(bool shown)
{
    if (m_toolpathDrawing)
        static_cast<Drawing*>(m_toolpathDrawing)->setVisible(shown);
}

void EditVectorOperationBaseControl::paintGL()
{
    GLBaseWindow* w = window();
    if (!w)
        return;
    w->makeCurrent();
    const QRect r = w->devicePixelRect();
    // The viewport is set from device pixels on every paint, the same unit the rubber band uses
    // below.
    resizeGL(r.width(), r.height());
    glDrawBuffer(GL_BACK);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    EditBaseControl::paintGL();
    const QRect band = trackedRect();
    // The default trackedRect is empty and draws nothing. QRect's right and bottom are inclusive:
    // a band from 10 with width 5 has its right line at 14.
    if (!band.isEmpty()) {
        gl::beginOverlay(false);
        glBegin(GL_LINE_LOOP);
        glVertex2i(band.left(), band.top());
        glVertex2i(band.right(), band.top());
        glVertex2i(band.right(), band.bottom());
        glVertex2i(band.left(), band.bottom());
        glEnd();
        gl::endOverlay();
    }
    glFlush();
    updateScreenMapping();
}

// Functions 3 to 11 are swallowed here; 2 and 12, for example, still reach the base class.
void EditVectorOperationBaseControl::executeButtonFunction(int function)
{
    // Viewpoints and quarter turns would turn the flat curves out of the view.
    if (function >= 3 && function <= 11)
        return;
    EditBaseControl::executeButtonFunction(function);
}

void EditVectorOperationBaseControl::moveCamera(double panX, double panY, double zoom, double, double, double)
{
    EditBaseControl::moveCamera(panX, panY, zoom, 0.0, 0.0, 0.0);
}

void EditVectorOperationBaseControl::onButtonShowToolpaths(bool show)
{
    showToolpaths(show);
    if (GLBaseWindow* w = window())
        w->update();
}

void EditVectorOperationBaseControl::showToolpaths(bool show)
{
    if (!m_operation->isToolpathCalculated()) {
        calculateToolpaths(nullptr);
        return;
    }
    // Asked to show a calculated but empty toolpath, it reports that and keeps the preview off.
    // Switching off skips this test, so hiding raises no message.
    if (show && hasEmptyToolpath(*m_operation)) {
        if (IViewsShell* shell = viewsShell())
            shell->reportNoToolpath(*m_operation, currentDialog());
        setToolpathShown(false);
        return;
    }
    setToolpathShown(show);
}

void EditVectorOperationBaseControl::calculateToolpaths(QWidget* parent)
{
    part()->updateBoundings(true);
    IViewsShell* shell = viewsShell();
    // Without a shell nothing is calculated and the preview ends up hidden, just as after a failed
    // calculation or one without movements.
    const bool calculated = shell && shell->calculatePreview(*m_operation, parent);
    setToolpathShown(calculated && !hasEmptyToolpath(*m_operation));
}

void EditVectorOperationBaseControl::onButtonItemsVisible(QWidget* dialog, bool showCalcGroup)
{
    // Remembered before the dialog opens, because the dialog gets the preview drawing itself and
    // may change its visibility.
    const bool toolpathWasShown = isToolpathShown();
    Drawing_ViewScene& scene = ownScene();
    // The dialog reads the curves as shown: they are, by the controller's own drawings.
    scene.vectorData().setVisible(true);
    DlgItemsVisibleForSetGraphically items(&scene, dialog, showCalcGroup ? m_toolpathDrawing : nullptr);
    CheckBox* vectors = items.check(DlgItemsVisibleForSetGraphically::Vectors);
    CheckBox* points = items.check(DlgItemsVisibleForSetGraphically::VectorsPoints);
    // The points box is detached from the vectors box first, since the latter is locked as checked
    // while the points stay free to switch.
    vectors->removeDependentControl(points);
    vectors->setChecked(true);
    vectors->setEnabled(false);
    points->setEnabled(true);
    const bool accepted = items.exec() == QDialog::Accepted;
    // Undoes the setVisible(true) above after OK and cancel alike; otherwise the scene would draw
    // its curves in addition to the flattened ones.
    hideSceneCurves();
    if (accepted) {
        updateCurvePoints(scene.vectorData().showPoints());
        // Switching the preview on may have to calculate it.
        if (isToolpathShown() != toolpathWasShown)
            showToolpaths(isToolpathShown());
    }
    if (GLBaseWindow* w = window())
        w->update();
}

void EditVectorOperationBaseControl::removeExtraCurveDrawings()
{
    // With 5 own curves and 2 extras the count goes from 7 back to 5. Without extras the list is
    // left alone.
    if (m_curveDrawings && m_curveDrawings->drawingCount() > m_ownCurveCount)
        m_curveDrawings->truncateDrawings(m_ownCurveCount);
    m_hasExtraCurves = false;
}

bool EditVectorOperationBaseControl::addExtraCurveDrawings()
{
    // Kind 3, drilling, has no extra curves to add.
    if (!m_curveDrawings || m_curveKind > 2)
        return false;
    // The list only borrows the curves, so they outlive it when it goes out of scope. Earlier
    // extras are not cleared here: a second call without removeExtraCurveDrawings in between would
    // append them again.
    CurveList extras(CurveList::Ownership::Borrowing);
    m_operation->extraCurveSelection(m_curveKind)->appendCurvePointersTo(extras);
    addCurveDrawings(extras);
    updateCurvePoints(ownScene().vectorData().showPoints());
    m_hasExtraCurves = m_curveDrawings->drawingCount() > m_ownCurveCount;
    return m_hasExtraCurves;
}

} // namespace kelvora
