/*
 * Edits a working copy of a profiling operation's support tabs on a view of its curves. The
 * constructor hands pointers to the tab and outline lists to two scene drawings, so the lists are
 * changed in place. Tools started by the buttons edit the tab list and signal back; changes of
 * list, size or final position go through changeRefresh, which also rebuilds the outlines. The
 * operation receives the tabs in storeTabs.
 */
#include "views/edit/edit_curve_profiling_tabs_control.h"

#include "drawing/data/drawing_matrix.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/scene/drawing_view_scene.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/messenger.h"
#include "vector/vector_settings.h"
#include "views/edit/curve_pieces_drawing.h"
#include "views/edit/curve_support_pick.h"
#include "views/gl_base_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>

#include <algorithm>
#include <memory>

namespace kelvora {

namespace {

// User texts under the bare class name, where the translations look them up.
struct EditCurveProfilingTabsControlText {
    Q_DECLARE_TR_FUNCTIONS(EditCurveProfilingTabsControl)
};

// Above the curves, which lie 0.01 above the block.
constexpr double kTabLiftMm = 0.011;

} // namespace

EditCurveProfilingTabsControl::EditCurveProfilingTabsControl(VectorOperation* operation)
    : EditCurveSupportControl(operation, QStringLiteral("VectorCurveTabs"), &VecTabToolBase::setCurveState)
{
    VecTabToolBase::initColors();
    m_tabs = operation->customTabs();
    for (TabRecord& tab : m_tabs)
        tab.placeOnCurve(placement());
    // With a block top at 20 the tabs lie at 20.011, just over the curves at 20.01.
    const double z = part()->materialBlock().topZ() + kTabLiftMm;
    const Point3D offset = part()->sceneCentre();
    m_tabDrawing = new Drawing_CurveTabs(&ownScene(), &m_tabs, part(), z, offset);
    m_tabDrawing->setCurvesVisible(false);
    m_tabDrawing->setTabLength(operation->tabLengthForCutter());
    m_tabDrawing->setTabHeight(operation->tabHeightForPart());
    ownScene().addDrawing(m_tabDrawing);
    ownScene().addDrawing(new Drawing_CurvePieces(&m_outlines, z, offset));
    setScene(&ownScene());
    collectCurves();
    // Must follow the setup of m_tabDrawing, because the outlines take their length from it.
    rebuildOutlines();
}

EditCurveProfilingTabsControl::~EditCurveProfilingTabsControl() = default;

void EditCurveProfilingTabsControl::storeTabs(const ProfilingTabSettings& settings)
{
    operation()->setProfilingTabsMethod(2, &m_tabs);
    operation()->setTabSettings(settings, false);
}

void EditCurveProfilingTabsControl::generateTabs(const ProfilingTabSettings& settings)
{
    // Returning before the clear leaves the old list untouched when the settings fail the check.
    if (!settings.isValid(operation()->cutter()))
        return;
    m_tabs.clear();
    operation()->findAutomaticTabs(settings, m_tabs);
    for (TabRecord& tab : m_tabs)
        tab.placeOnCurve(placement());
}

void EditCurveProfilingTabsControl::autoGenerate(const ProfilingTabSettings& settings)
{
    if (!m_tabs.empty()
        && !Messenger::warningOkCancel(m_link.dialog,
                                       EditCurveProfilingTabsControlText::tr("The current tabs will be removed.")))
        return;
    // The copy tells whether generation changed anything. Rejected settings or an identical result
    // keep the calculated toolpath and the preview, yet a list that is empty afterwards is still
    // reported.
    const std::vector<TabRecord> before = m_tabs;
    generateTabs(settings);
    if (m_tabs != before)
        onChangeTabListSize();
    if (m_tabs.empty())
        Messenger::warning(m_link.dialog,
                           EditCurveProfilingTabsControlText::tr(
                               "No tabs have been generated. The Auto positioning distance might be too large."));
}

void EditCurveProfilingTabsControl::onButtonAdd(bool checked)
{
    if (!checked)
        return;
    auto tool = std::make_unique<AddVecTabTool>(this, curveDrawings(), &m_tabs);
    connect(tool.get(), &AddVecTabTool::tabListSizeChanged, this, &EditCurveProfilingTabsControl::onChangeTabListSize);
    setTool(std::move(tool));
    repaintView();
}

void EditCurveProfilingTabsControl::onButtonDelete(bool checked)
{
    if (!checked)
        return;
    auto tool = std::make_unique<DeleteVecTabTool>(this, curveDrawings(), &m_tabs);
    connect(tool.get(), &DeleteVecTabTool::tabListSizeChanged, this,
            &EditCurveProfilingTabsControl::onChangeTabListSize);
    setTool(std::move(tool));
    repaintView();
}

void EditCurveProfilingTabsControl::onButtonMove(bool checked)
{
    if (!checked)
        return;
    auto tool = std::make_unique<MoveVecTabTool>(this, curveDrawings(), &m_tabs);
    connect(tool.get(), &MoveVecTabTool::tabPositionChanged, this, &EditCurveProfilingTabsControl::onChangeTabPosition);
    connect(tool.get(), &MoveVecTabTool::tabPositionChangeEnded, this,
            &EditCurveProfilingTabsControl::onChangeTabPositionEnd);
    setTool(std::move(tool));
    repaintView();
}

void EditCurveProfilingTabsControl::onChangeTabListSize()
{
    if (m_link.refreshCount)
        m_link.refreshCount();
    changeRefresh();
}

// During a drag only the view is repainted; outlines and toolpath keep their old state until
// onChangeTabPositionEnd.
void EditCurveProfilingTabsControl::onChangeTabPosition()
{
    repaintView();
}

void EditCurveProfilingTabsControl::onChangeTabPositionEnd()
{
    changeRefresh();
}

void EditCurveProfilingTabsControl::onChangeTabLength(double length)
{
    // The drawing holds the length and rebuildOutlines reads it back from there, so the outlines
    // follow once the drawing has taken the value.
    if (m_tabDrawing->setTabLength(length))
        changeRefresh();
}

void EditCurveProfilingTabsControl::onChangeTabHeight(double height)
{
    if (m_tabDrawing->setTabHeight(height))
        changeRefresh();
}

void EditCurveProfilingTabsControl::rebuildOutlines()
{
    m_outlines.clear();
    for (const TabRecord& tab : m_tabs) {
        // The entry is added before the curve test so that outline i belongs to tab i. If the
        // second of three tabs has no curve, there are still three outlines and the second is
        // empty.
        Polyline& outline = m_outlines.emplace_back();
        if (!tab.curve)
            continue;
        // A copy is transformed, so the curve the tab points to keeps its own coordinates.
        Polyline placed(*tab.curve);
        placed.transform(placement());
        tab.tabPiece(m_tabDrawing->tabLength(), outline, &placed);
        // The drawing of the pieces was given its height in the constructor, so the points
        // themselves are flattened.
        for (int i = 0; i < outline.count(); ++i)
            outline.getPoint(i)->z = 0.0;
    }
}

} // namespace kelvora
