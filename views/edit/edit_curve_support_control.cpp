/*
 * Provides the common base for editors that place supports on profiling curves. It sets up the
 * scene, works out which curves can carry supports and colours the drawings through the setter
 * given by the derived class. Each edit is expected to end in changeRefresh, which drops the
 * toolpath, has the derived class rebuild its outlines and repaints. The dialog is reached through
 * m_link, whose callbacks and button are tested before use.
 */
#include "views/edit/edit_curve_support_control.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "vector/vector_settings.h"
#include "views/gl_base_window.h"
#include "views/tools/vec_support_tools.h"

#include <QAbstractButton>

#include <algorithm>

namespace kelvora {

namespace {

// The pick radius of these editors: tabs and dog-bones sit on lines, which are hard to hit.
constexpr int kPickPixels = 8;

} // namespace

EditCurveSupportControl::EditCurveSupportControl(VectorOperation* operation, QString visibleItemsGroup,
                                                 CurveStateSetter setState)
    : EditVectorOperationBaseControl(operation, VectorOperation::kProfile),
      m_visibleItemsGroup(std::move(visibleItemsGroup)), m_setState(setState)
{
    // The view draws nothing of a part whose extent is out of date (a caller may have changed
    // the operation's depth), and the drawings take the scene's centre from it.
    if (!part()->areBoundingsValid())
        part()->updateBoundings(true);
    setupVectorScene(EditCurveTabs);
    readVisibleItems(m_visibleItemsGroup);
    hideSceneCurves();
    // Also runs collectCurves, which already needs m_setState from the initialiser list.
    addExtraCurveDrawings();
}

EditCurveSupportControl::~EditCurveSupportControl()
{
    setTool(nullptr);
    GLBaseWindow::makeShareContextCurrent();
    writeVisibleItems(m_visibleItemsGroup);
}

int EditCurveSupportControl::exec(QDialog& dialog, GLBaseWindow* view)
{
    // Calls the derived class, so the outlines match its data when the dialog opens.
    rebuildOutlines();
    m_running = true;
    const int result = runDialog(dialog, view);
    m_running = false;
    return result;
}

void EditCurveSupportControl::collectCurves()
{
    m_curves.clear();
    operation()->profilingCurvesWithExtras(m_curves);
    // Drawings from ownCurveCount on are the extra curves. Those the operation did not list itself
    // are added once, and a drawing without a curve is passed over.
    for (std::size_t i = ownCurveCount(); i < curveDrawingCount(); ++i) {
        auto* extra = const_cast<Polyline*>(curveDrawing(i)->curve());
        if (extra && std::find(m_curves.begin(), m_curves.end(), extra) == m_curves.end())
            m_curves.push_back(extra);
    }
    for (std::size_t i = 0; i < curveDrawingCount(); ++i) {
        const Polyline* curve = curveDrawing(i)->curve();
        const bool supports = std::find(m_curves.begin(), m_curves.end(), curve) != m_curves.end();
        m_setState(curveDrawing(i), supports ? VecCurveActive : VecCurveInactive);
    }
}

bool EditCurveSupportControl::addExtraCurveDrawings()
{
    // The base call changes the set of drawings, so the curve list and the colours are worked out
    // again.
    const bool added = EditVectorOperationBaseControl::addExtraCurveDrawings();
    collectCurves();
    return added;
}

// Converts at the current zoom, so the reach stays the same on screen: at 0.1 units per pixel it
// is 0.8 units.
double EditCurveSupportControl::pickTolerance() const
{
    return screenMapping().pixelsToUnits(kPickPixels);
}

void EditCurveSupportControl::calculateToolpaths(QWidget* parent)
{
    EditVectorOperationBaseControl::calculateToolpaths(parent ? parent : m_link.dialog.data());
    if (m_link.showToolpaths)
        m_link.showToolpaths->setChecked(isToolpathShown());
}

void EditCurveSupportControl::changeRefresh()
{
    operation()->invalidateGrids(false);
    // The operation is invalidated above in any case; the preview and its button change only if a
    // toolpath is drawn.
    if (toolpathDrawing()) {
        setToolpathShown(false);
        if (m_link.showToolpaths)
            m_link.showToolpaths->setChecked(false);
    }
    rebuildOutlines();
    repaintView();
}

const Matrix4x4& EditCurveSupportControl::placement() const
{
    return part()->vectorSettings().matrix();
}

void EditCurveSupportControl::repaintView()
{
    if (GLBaseWindow* w = window())
        w->update();
}

void EditCurveSupportControl::setCoordinateOffset(double x, double y, double)
{
    if (m_link.setCoordinateOffsets)
        m_link.setCoordinateOffsets(x, y);
}

void EditCurveSupportControl::showItemsVisible()
{
    onButtonItemsVisible(m_link.dialog, false);
    if (m_link.showToolpaths)
        m_link.showToolpaths->setChecked(isToolpathShown());
}

QWidget* EditCurveSupportControl::currentDialog() const
{
    // The dialog counts as current only while exec runs, even if the link still points to it.
    return m_running ? m_link.dialog.data() : nullptr;
}

} // namespace kelvora
