/*
 * Lets the mouse add, delete and move tabs, and add and delete dog bones, on the curves that
 * support a vector operation. Each tool's constructor marks the supporting curves as active and
 * records them as usable. A move without the left button then turns the pointer into part
 * coordinates, finds the curve or record there and highlights it; the press or drag changes the
 * tab list or asks the dog bone controller, and a signal reports the change. Highlights refer to
 * records by address, so a hover is cleared before its record is removed.
 */
#include "views/tools/vec_support_tools.h"

#include "drawing/core/drawing.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/data/drawing_segment.h"
#include "foundation/preferences/preferences.h"
#include "model/vector/profiling_tabs.h"
#include "model/vector/vector_operation.h"
#include "ui/toolkit/gui_functions.h"
#include "ui/toolkit/toolkit_resources.h"
#include "vector/polyline.h"
#include "views/edit/curve_support_pick.h"
#include "views/edit/dog_bone_candidate.h"
#include "views/edit/edit_curve_dog_bones_control.h"
#include "views/edit/edit_curve_profiling_tabs_control.h"
#include "views/gl_base_window.h"

#include <QFile>
#include <QMouseEvent>

#include <algorithm>

namespace kelvora {

namespace {

// A cursor image not drawn yet would leave the pointer invisible.
QCursor cursorOr(const QString& resource, bool knownHotSpot, Qt::CursorShape fallback)
{
    ensureToolkitResources();
    return QFile::exists(resource) ? cursorFromResource(resource, knownHotSpot) : QCursor(fallback);
}

QCursor selectCursorImage()
{
    return cursorOr(QStringLiteral(":/cursors/viewdialog/cursor_point_select.svg"), false, Qt::ArrowCursor);
}

QCursor addCursor()
{
    return cursorOr(QStringLiteral(":/cursors/viewdialog/cursor_point_add.svg"), true, Qt::CrossCursor);
}

QCursor deleteCursor()
{
    return cursorOr(QStringLiteral(":/cursors/viewdialog/cursor_point_del.svg"), true, Qt::CrossCursor);
}

QCursor moveCursor()
{
    return cursorOr(QStringLiteral(":/cursors/viewdialog/cursor_move_free_point.svg"), false, Qt::SizeAllCursor);
}

// Each component moved p of the way to the target.
QColor mixed(const QColor& c, const QColor& target, double p)
{
    auto mix = [p](double a, double b) { return a + (b - a) * p; };
    return QColor::fromRgbF(float(mix(c.redF(), target.redF())), float(mix(c.greenF(), target.greenF())),
                            float(mix(c.blueF(), target.blueF())));
}

// Read from the preferences on first use and kept until initColors reads them again. Tabs and dog
// bones hold separate sets, so refreshing one leaves the other as it was.
VecToolColours& tabColours()
{
    static VecToolColours colours = vecToolColoursFromPreferences();
    return colours;
}

VecToolColours& boneColours()
{
    static VecToolColours colours = vecToolColoursFromPreferences();
    return colours;
}

const QColor& colourOf(const VecToolColours& colours, int state)
{
    return state == VecCurveHovered ? colours.hover : state == VecCurveActive ? colours.active : colours.inactive;
}

// While a tool lives, inactive curves are drawn first, active ones over them, the hovered on top.
constexpr unsigned kToolLayers = VecCurveHovered;

} // namespace

VecToolColours vecToolColoursFromPreferences()
{
    const Preferences& prefs = drawingPreferences();
    VecToolColours c;
    c.hover = toQColor(prefs.hoveringColor());
    c.active = toQColor(prefs.selectionColor());
    const QColor background = toQColor(prefs.backgroundColor());
    const double mean = (background.redF() + background.greenF() + background.blueF()) / 3.0;
    // Inactive curves fade towards the background's end of the scale: on a background of mean 0.2
    // a component of 0.5 goes to 0.15, on one of mean 0.5 or more to 0.85.
    c.inactive = mixed(toQColor(prefs.vectorDataColor()), mean < 0.5 ? QColor(Qt::black) : QColor(Qt::white), 0.7);
    return c;
}

// ---------------------------------------------------------------------------------------------

VecSupportTool::VecSupportTool(EditBaseControl* control, CompositeDrawing* curveDrawings, const QCursor& actionCursor)
    : m_control(control), m_curveDrawings(curveDrawings), m_selectCursor(selectCursorImage()),
      m_actionCursor(actionCursor)
{
    // The layers last as long as the tool object, not its activation; the destructor sets the
    // limit back to 0.
    if (m_curveDrawings)
        m_curveDrawings->setMaxLayer(kToolLayers);
}

VecSupportTool::~VecSupportTool()
{
    if (m_curveDrawings)
        m_curveDrawings->setMaxLayer(0);
}

void VecSupportTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    setWindowCursor(m_selectCursor);
}

void VecSupportTool::deactivate()
{
    unsetWindowCursor();
    AbstractTool::deactivate();
}

// Sorts the drawings into active and inactive and rebuilds the usable list to match. A curve is
// active when it is among the supports and has at least two points, that is, at least one segment
// to work on.
void VecSupportTool::updateCurveStates(const std::vector<Polyline*>& supports, void (*setState)(Drawing_Polyline*, int))
{
    m_usableCurves.clear();
    const std::size_t count = m_curveDrawings ? m_curveDrawings->drawingCount() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* drawing = dynamic_cast<Drawing_Polyline*>(m_curveDrawings->drawing(i));
        auto* curve = drawing ? const_cast<Polyline*>(drawing->curve()) : nullptr;
        const bool active =
            curve && curve->count() >= 2 && std::find(supports.begin(), supports.end(), curve) != supports.end();
        if (drawing)
            setState(drawing, active ? VecCurveActive : VecCurveInactive);
        // A null entry keeps the list in step with the drawings: drawingOf finds a curve at index
        // i and fetches drawing i.
        m_usableCurves.push_back(active ? curve : nullptr);
    }
}

Point2D VecSupportTool::partPoint(QMouseEvent* event) const
{
    m_control->updateScreenMapping();
    const QPoint pixel = m_window ? m_window->toDevicePixels(event->position()) : event->position().toPoint();
    Point3D p;
    m_control->screenMapping().pixelToWorld(pixel.x(), pixel.y(), p);
    return {p.x, p.y};
}

Drawing_Polyline* VecSupportTool::drawingOf(const Polyline* curve) const
{
    // Needed because unusable curves are stored as null: a null argument would match the first of
    // them and return its drawing.
    if (!curve)
        return nullptr;
    // An entry is non-null only where the dynamic_cast in updateCurveStates succeeded, so the
    // drawing at that index is a Drawing_Polyline.
    for (std::size_t i = 0; i < m_usableCurves.size(); ++i)
        if (m_usableCurves[i] == curve)
            return static_cast<Drawing_Polyline*>(m_curveDrawings->drawing(i));
    return nullptr;
}

void VecSupportTool::showCursorFor(bool overTarget)
{
    setWindowCursor(overTarget ? m_actionCursor : m_selectCursor);
}

// ---------------------------------------------------------------------------------------------

void VecTabToolBase::initColors()
{
    tabColours() = vecToolColoursFromPreferences();
}

const VecToolColours& VecTabToolBase::colors()
{
    return tabColours();
}

void VecTabToolBase::setCurveState(Drawing_Polyline* drawing, int state)
{
    if (!drawing)
        return;
    drawing->setColour(colourOf(tabColours(), state));
    drawing->setLayer(state);
}

VecTabToolBase::VecTabToolBase(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                               std::vector<TabRecord>* tabs, const QCursor& actionCursor)
    : VecSupportTool(controller, curveDrawings, actionCursor), m_controller(controller), m_tabs(tabs)
{
}

int VecTabToolBase::tabAt(const Point2D& at) const
{
    return firstTabAt(*m_tabs, at, m_controller->pickTolerance());
}

// Returns whether the hover changed, which MoveVecTabTool uses to tell if a tab was held. An
// unchanged hover returns early, so pointer moves over the same tab ask for no repaint.
bool VecTabToolBase::setHoveredTab(int tab)
{
    if (tab == m_hoveredTab)
        return false;
    m_hoveredTab = tab;
    // The drawing gets the address of a list element, so the hover must be cleared before the list
    // changes in size.
    if (Drawing_CurveTabs* drawing = m_controller->tabDrawing())
        drawing->setHovered(tab >= 0 ? &(*m_tabs)[std::size_t(tab)] : nullptr);
    showCursorFor(tab >= 0);
    repaint();
    return true;
}

// ---------------------------------------------------------------------------------------------

void VecBoneToolBase::initColors()
{
    boneColours() = vecToolColoursFromPreferences();
}

const VecToolColours& VecBoneToolBase::colors()
{
    return boneColours();
}

void VecBoneToolBase::setCurveState(Drawing_Polyline* drawing, int state, bool highlightSegment, int segment)
{
    if (!drawing)
        return;
    // Here only the segment is given the hover colour and the curve's own colour is left alone.
    // The highlight colour is static, shared by the drawings, and so is set just before use.
    if (state == VecCurveHovered && highlightSegment) {
        Drawing_Polyline::setHighlightColour(boneColours().hover);
        drawing->setHighlight(segment);
    } else {
        drawing->setColour(colourOf(boneColours(), state));
    }
    drawing->setLayer(state);
}

VecBoneToolBase::VecBoneToolBase(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings,
                                 const QCursor& actionCursor)
    : VecSupportTool(controller, curveDrawings, actionCursor), m_controller(controller)
{
}

int VecBoneToolBase::boneAt(const Point2D& at) const
{
    return firstDogboneAt(m_controller->dogBones(), at, m_controller->pickTolerance());
}

bool VecBoneToolBase::setHoveredBone(int bone)
{
    if (bone == m_hoveredBone)
        return false;
    m_hoveredBone = bone;
    // Like the tab highlight, this passes an address in the controller's list, so it must be
    // cleared before a removal.
    if (Drawing_DogBones* drawing = m_controller->dogBonesDrawing())
        drawing->setHovered(bone >= 0 ? &m_controller->dogBones()[std::size_t(bone)] : nullptr);
    showCursorFor(bone >= 0);
    repaint();
    return true;
}

// ---------------------------------------------------------------------------------------------

AddVecTabTool::AddVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                             std::vector<TabRecord>* tabs)
    : VecTabToolBase(controller, curveDrawings, tabs, addCursor())
{
    updateCurveStates(controller->supportCurves(), &VecTabToolBase::setCurveState);
}

void AddVecTabTool::setHoveredCurve(Drawing_Polyline* drawing)
{
    if (drawing == m_hoveredCurve)
        return;
    // The curve left behind becomes active, not inactive, because drawingOf yields drawings of
    // usable curves only. Either drawing may be null, on the first hover or when the pointer
    // leaves; setCurveState ignores it.
    setCurveState(m_hoveredCurve, VecCurveActive);
    setCurveState(drawing, VecCurveHovered);
    showCursorFor(drawing != nullptr);
    m_hoveredCurve = drawing;
    repaint();
}

void AddVecTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        return;
    const CurveSpot spot =
        nearestCurveSpot(usableCurves(), m_controller->placement(), partPoint(event), m_controller->pickTolerance());
    setHoveredCurve(drawingOf(spot.curve));
}

void AddVecTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Searched again at the click instead of taken from the hover, so a press without a move
    // before it also adds a tab, and at the exact point clicked.
    const CurveSpot spot =
        nearestCurveSpot(usableCurves(), m_controller->placement(), partPoint(event), m_controller->pickTolerance());
    if (!appendNewTab(*m_tabs, spot, m_controller->placement()))
        return;
    repaint();
    emit tabListSizeChanged();
}

void AddVecTabTool::leaveEvent(QEvent*)
{
    setHoveredCurve(nullptr);
}

DeleteVecTabTool::DeleteVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                                   std::vector<TabRecord>* tabs)
    : VecTabToolBase(controller, curveDrawings, tabs, deleteCursor())
{
    updateCurveStates(controller->supportCurves(), &VecTabToolBase::setCurveState);
}

void DeleteVecTabTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        setHoveredTab(tabAt(partPoint(event)));
}

void DeleteVecTabTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click without a move before it (a touch screen, a test) still finds its tab.
    if (hoveredTab() < 0)
        setHoveredTab(tabAt(partPoint(event)));
    const int tab = hoveredTab();
    // The tab list is the caller's and may have become shorter since the hover was found.
    if (tab < 0 || tab >= int(m_tabs->size()))
        return;
    // Cleared before the erase, while the highlighted record still exists. Erasing index 1 of 3
    // also moves the old index 2 to 1, so a kept hover would point at a different tab and the next
    // click would delete it.
    setHoveredTab(-1);
    m_tabs->erase(m_tabs->begin() + tab);
    emit tabListSizeChanged();
}

void DeleteVecTabTool::leaveEvent(QEvent*)
{
    setHoveredTab(-1);
}

MoveVecTabTool::MoveVecTabTool(EditCurveProfilingTabsControl* controller, CompositeDrawing* curveDrawings,
                               std::vector<TabRecord>* tabs)
    : VecTabToolBase(controller, curveDrawings, tabs, moveCursor())
{
    updateCurveStates(controller->supportCurves(), &VecTabToolBase::setCurveState);
}

void MoveVecTabTool::mouseMoveEvent(QMouseEvent* event)
{
    const Point2D at = partPoint(event);
    if (!(event->buttons() & Qt::LeftButton)) {
        setHoveredTab(tabAt(at));
        return;
    }
    // The index found before the press stays fixed during the drag, so the tab in hand does not
    // change when the pointer crosses another one. A drag begun on empty ground moves nothing.
    if (hoveredTab() < 0 || hoveredTab() >= int(m_tabs->size()))
        return;
    TabRecord& tab = (*m_tabs)[std::size_t(hoveredTab())];
    // The tab slides along its own curve only, and stays put when the pointer strays from it.
    const std::vector<Polyline*> own{tab.curve};
    const CurveSpot spot = nearestCurveSpot(own, m_controller->placement(), at, m_controller->pickTolerance());
    // A pointer out of tolerance, or a spot that set rejects, ends the step without a signal.
    if (!spot.curve || !tab.set(spot.curve, spot.segment, spot.fraction))
        return;
    tab.placeOnCurve(m_controller->placement());
    emit tabPositionChanged();
}

void MoveVecTabTool::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button is tested first, so another button's release does not drop the tab.
    // setHoveredTab(-1) is true only if one was held, so a release on empty ground signals
    // nothing.
    if (event->button() == Qt::LeftButton && setHoveredTab(-1))
        emit tabPositionChangeEnded();
}

void MoveVecTabTool::leaveEvent(QEvent*)
{
    setHoveredTab(-1);
}

AddVecBoneTool::AddVecBoneTool(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings)
    : VecBoneToolBase(controller, curveDrawings, addCursor())
{
    // The lambda hides the two extra parameters of the bone version, which a pointer to a
    // two-argument function cannot carry.
    updateCurveStates(controller->supportCurves(),
                      [](Drawing_Polyline* drawing, int state) { VecBoneToolBase::setCurveState(drawing, state); });
    // Follows updateCurveStates, which fills the usable list. The copies use the placement as it
    // is now and are not renewed while the tool lives.
    m_placedCurves = placedCopies(usableCurves(), controller->placement());
}

void AddVecBoneTool::setHoveredCurve(Drawing_Polyline* drawing, bool highlightSegment, int segment)
{
    if (drawing == m_hoveredCurve) {
        // The highlight follows the pointer from segment to segment of the same curve.
        if (drawing && highlightSegment && drawing->highlightedSegment() != segment) {
            setCurveState(drawing, VecCurveHovered, true, segment);
            repaint();
        }
        return;
    }
    setCurveState(m_hoveredCurve, VecCurveActive);
    setCurveState(drawing, VecCurveHovered, highlightSegment, segment);
    showCursorFor(drawing != nullptr);
    m_hoveredCurve = drawing;
    repaint();
}

bool AddVecBoneTool::findCandidate(const Point2D& at)
{
    // Emptied first, so a search that finds nothing leaves no corners from the last position to be
    // added.
    m_candidate.reset();
    m_settings = m_controller->currentSettings();
    m_settings.applyBlockHeight(*m_controller->operation());
    const bool reversed = m_controller->operation()->storedProfilingStrategy() == ProfilingSide::InsideRight;
    // The qualified name picks the free function; unqualified, the member of the same name would
    // hide it.
    return kelvora::findCandidate(m_placedCurves, usableCurves(), at, m_controller->pickTolerance(),
                                  m_controller->snapDistance(), m_settings, reversed, m_candidate);
}

void AddVecBoneTool::hoverAt(const Point2D& at)
{
    // Noted even when nothing is found, so that a press at the same point can reuse the result and
    // skip the search.
    m_hoverPoint = at;
    if (findCandidate(at))
        setHoveredCurve(drawingOf(m_candidate.curve), true, m_candidate.startIndex);
    else
        setHoveredCurve(nullptr, false, -1);
}

void AddVecBoneTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        hoverAt(partPoint(event));
}

void AddVecBoneTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A click where the pointer did not move to first (a touch screen, a test) finds its corners
    // there; a second click on the spot adds nothing, the candidate was used.
    const Point2D at = partPoint(event);
    if (at.x != m_hoverPoint.x || at.y != m_hoverPoint.y)
        hoverAt(at);
    // A curve becomes hovered only after a successful search, and an addition that the controller
    // refuses gives no signal.
    if (!m_hoveredCurve || !m_controller->addDogBones(m_candidate))
        return;
    m_candidate.reset();
    repaint();
    emit boneListSizeChanged();
}

void AddVecBoneTool::leaveEvent(QEvent*)
{
    m_candidate.reset();
    // NaN equals nothing, not even itself, so the comparison in mousePressEvent sees a different
    // point and the next press searches afresh.
    m_hoverPoint = {std::nan(""), std::nan("")};
    setHoveredCurve(nullptr, false, -1);
}

DeleteVecBoneTool::DeleteVecBoneTool(EditCurveDogBonesControl* controller, CompositeDrawing* curveDrawings)
    : VecBoneToolBase(controller, curveDrawings, deleteCursor())
{
    updateCurveStates(controller->supportCurves(),
                      [](Drawing_Polyline* drawing, int state) { VecBoneToolBase::setCurveState(drawing, state); });
}

void DeleteVecBoneTool::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        setHoveredBone(boneAt(partPoint(event)));
}

void DeleteVecBoneTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (hoveredBone() < 0)
        setHoveredBone(boneAt(partPoint(event)));
    const int bone = hoveredBone();
    if (bone < 0 || bone >= m_controller->dogBoneCount())
        return;
    // A copy, because a reference would point into the list that removeDogBone shortens.
    const DogboneRecord hovered = m_controller->dogBones()[std::size_t(bone)];
    setHoveredBone(-1);
    m_controller->removeDogBone(hovered);
    emit boneListSizeChanged();
}

void DeleteVecBoneTool::leaveEvent(QEvent*)
{
    setHoveredBone(-1);
}

} // namespace kelvora
