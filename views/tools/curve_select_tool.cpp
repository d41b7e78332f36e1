/*
 * Turns mouse input into edits of a selection list and shows the result by colour and layer. A
 * press starts a gesture, moves make it a band once it is large enough, and the release finishes
 * it as a click or a band; both go through selectCurve, deselectCurve or clearSelection, which
 * edit the list and emit the signal. refreshDisplay then derives each drawing's look from the
 * hovered index and the list, so it has to run after a change. Curves, drawings and hits share one
 * index, while the list holds source pointers.
 */
#include "views/tools/curve_select_tool.h"

#include "drawing/core/drawing.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/data/drawing_polyline.h"
#include "drawing/gl/gl_color.h"
#include "foundation/preferences/preferences.h"
#include "views/edit/edit_base_control.h"
#include "views/gl_base_window.h"
#include "views/tools/rect_tracker.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace kelvora {

namespace {

constexpr double kFadePercent = 70.0;
// A click's jitter never starts a band; a band no larger than this either way picks nothing.
constexpr int kBandStartPixels = 4;
// Equals the largest entry of the layer table in setCurveDisplayState; the two have to change
// together.
constexpr unsigned kTopLayer = 3;

// Pixel extents as QRect counts them between two corners, whichever way the drag went.
QSize bandSize(const QPoint& a, const QPoint& b)
{
    return QRect(a, b).normalized().size();
}

} // namespace

CurveSelectionColours prepareCurveSelectionColours()
{
    const Preferences& prefs = drawingPreferences();
    const QColor background = toQColor(prefs.backgroundColor());
    const QColor vectors = toQColor(prefs.vectorDataColor());
    const QColor selection = toQColor(prefs.selectionColor());
    return {gl::mixColor(vectors, background, kFadePercent), vectors, selection, toQColor(prefs.hoveringColor()),
            gl::mixColor(selection, background, kFadePercent)};
}

void setCurveDisplayState(Drawing_Polyline& drawing, CurveDisplayState state, const CurveSelectionColours& colours)
{
    // One entry per CurveDisplayState in the order of the enum: Hovered gets 3, and Extra shares
    // the bottom layer with NotSelectable.
    constexpr int layers[] = {0, 1, 2, 3, 0};
    drawing.setColour(colours[std::size_t(state)]);
    drawing.setLayer(layers[std::size_t(state)]);
}

CurveSelectTool::CurveSelectTool(EditBaseControl* control, std::vector<PickCurve>* curves,
                                 std::vector<Drawing_Polyline*> drawings, std::vector<Polyline*>* selection,
                                 const CurveSelectionColours& colours)
    : AbstractTool(&control->ownScene()), m_control(control), m_curves(curves), m_drawings(std::move(drawings)),
      m_selection(selection), m_colours(colours)
{
    m_selectAll.setShortcut(QKeySequence::SelectAll);
    // The shortcut works through the widget that holds the action, so it exists only between
    // activate and deactivate, which add it to the window's container and remove it.
    m_selectAll.setShortcutContext(Qt::WindowShortcut);
    connect(&m_selectAll, &QAction::triggered, this, &CurveSelectTool::selectAll);
    refreshDisplay();
    // The composites draw their curves layer by layer while the tool runs.
    for (Drawing_Polyline* d : m_drawings)
        if (CompositeDrawing* parent = d->parent())
            parent->setMaxLayer(kTopLayer);
}

CurveSelectTool::~CurveSelectTool()
{
    // The drawings and their parents are used here, so they must still exist when the tool is
    // destroyed.
    for (Drawing_Polyline* d : m_drawings)
        if (CompositeDrawing* parent = d->parent())
            parent->setMaxLayer(0);
}

void CurveSelectTool::activate(GLBaseWindow* window)
{
    AbstractTool::activate(window);
    if (window) {
        connect(window, &GLBaseWindow::keyPressed, this, &CurveSelectTool::onKeyPressed);
        if (window->container())
            window->container()->addAction(&m_selectAll);
    }
    setWindowCursor(QCursor(Qt::PointingHandCursor));
}

void CurveSelectTool::deactivate()
{
    // All of this needs the window, to disconnect, to restore the cursor and to repaint without
    // the hover, so the base class, which forgets the window, comes last.
    if (GLBaseWindow* w = this->window()) {
        disconnect(w, &GLBaseWindow::keyPressed, this, &CurveSelectTool::onKeyPressed);
        if (w->container())
            w->container()->removeAction(&m_selectAll);
    }
    m_pressed = false;
    m_dragging = false;
    unsetWindowCursor();
    setHovered(-1);
    AbstractTool::deactivate();
}

void CurveSelectTool::refreshPickable()
{
    // Stops at the shorter list, so a curve without a drawing keeps its flag. The selection is not
    // touched: a selected curve that gets hidden stays selected.
    for (std::size_t i = 0; i < m_curves->size() && i < m_drawings.size(); ++i)
        (*m_curves)[i].shown = m_drawings[i]->isVisible();
    if (m_hovered >= 0 && !(*m_curves)[std::size_t(m_hovered)].pickable())
        m_hovered = -1;
    refreshDisplay();
}

void CurveSelectTool::selectAll()
{
    // Hidden curves count too: the rule is the kind's, not the view's.
    bool added = false;
    for (std::size_t i = 0; i < m_curves->size(); ++i)
        if ((*m_curves)[i].selectable && selectCurve(int(i)))
            added = true;
    if (added) {
        refreshDisplay();
        repaint();
    }
}

bool CurveSelectTool::isSelected(int index) const
{
    // Compared by source pointer, not by index, so two entries with the same source count as
    // selected together.
    const Polyline* curve = (*m_curves)[std::size_t(index)].source;
    return std::find(m_selection->begin(), m_selection->end(), curve) != m_selection->end();
}

bool CurveSelectTool::selectCurve(int index)
{
    // The two halves of a hole drawn as two arcs are one hole: they come and go together.
    const int partner = (*m_curves)[std::size_t(index)].partner;
    bool added = false;
    // A partner below 0 means there is none. With index 4, partner 7 and 7 already in the list,
    // only 4 is appended, and one signal covers the pair.
    for (int i : {index, partner})
        if (i >= 0 && !isSelected(i)) {
            m_selection->push_back((*m_curves)[std::size_t(i)].source);
            added = true;
        }
    if (added)
        emit selectionChanged(CurveAdded);
    return added;
}

void CurveSelectTool::deselectCurve(int index)
{
    const int partner = (*m_curves)[std::size_t(index)].partner;
    for (int i : {index, partner})
        if (i >= 0) {
            const Polyline* curve = (*m_curves)[std::size_t(i)].source;
            // Removes every occurrence and does nothing when the curve is absent; the signal below
            // is emitted either way.
            m_selection->erase(std::remove(m_selection->begin(), m_selection->end(), curve), m_selection->end());
        }
    emit selectionChanged(CurveRemoved);
}

void CurveSelectTool::clearSelection()
{
    m_selection->clear();
    emit selectionChanged(SelectionCleared);
}

void CurveSelectTool::refreshDisplay()
{
    for (std::size_t i = 0; i < m_curves->size() && i < m_drawings.size(); ++i) {
        const PickCurve& c = (*m_curves)[i];
        // The first match wins: a selected curve under the mouse shows the hovering colour on
        // layer 3 and goes back to its selected look when the mouse leaves it.
        CurveDisplayState state = CurveDisplayState::NotSelectable;
        if (int(i) == m_hovered)
            state = CurveDisplayState::Hovered;
        else if (std::find(m_selection->begin(), m_selection->end(), c.source) != m_selection->end())
            state = CurveDisplayState::Selected;
        else if (c.selectable)
            state = CurveDisplayState::Selectable;
        setCurveDisplayState(*m_drawings[i], state, m_colours);
    }
}

QRect CurveSelectTool::dragRect() const
{
    if (!m_dragging)
        return {};
    return QRect(m_pressPixel, m_currentPixel).normalized();
}

QPoint CurveSelectTool::devicePixel(const QMouseEvent& event) const
{
    GLBaseWindow* w = window();
    return w ? w->toDevicePixels(event.position()) : event.position().toPoint();
}

Point2D CurveSelectTool::partPoint(const QPoint& pixel) const
{
    Point3D p;
    // Uses the mapping as last refreshed; the press refreshes it at the start of each gesture.
    m_control->screenMapping().pixelToWorld(pixel.x(), pixel.y(), p);
    return {p.x, p.y};
}

void CurveSelectTool::setHovered(int index)
{
    // Mouse moves arrive constantly; without this exit each one would recolour all drawings and
    // repaint the view.
    if (index == m_hovered)
        return;
    m_hovered = index;
    refreshDisplay();
    repaint();
}

void CurveSelectTool::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_control->updateScreenMapping();
    m_pressed = true;
    m_dragging = false;
    m_pressPixel = devicePixel(*event);
    m_currentPixel = m_pressPixel;
}

void CurveSelectTool::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = devicePixel(*event);
    // While the button is down the hover is left alone and only the band follows the pointer.
    // QRect counts both corner pixels: a press at x = 10 with the pointer at 13 gives a width of 4
    // and no band, at 14 a width of 5 and a band.
    if (m_pressed) {
        m_currentPixel = at;
        const QSize band = bandSize(m_pressPixel, at);
        // Once started, the band stays a band even when the pointer comes back to the press, so
        // such a gesture never ends as a click.
        if (!m_dragging && (band.width() > kBandStartPixels || band.height() > kBandStartPixels))
            m_dragging = true;
        if (m_dragging)
            repaint();
        return;
    }
    setHovered(pickCurveAt(*m_curves, partPoint(at), m_control->pickTolerance()));
}

void CurveSelectTool::mouseReleaseEvent(QMouseEvent* event)
{
    // After Escape m_pressed is false, so the release that follows changes nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_currentPixel = devicePixel(*event);
    if (m_dragging) {
        m_dragging = false;
        // Too small to mean a rectangle: neither picks nor clears.
        const QSize band = bandSize(m_pressPixel, m_currentPixel);
        // One short side is enough to drop the band, however long the other one is.
        if (band.width() <= RectTracker::minimumSize || band.height() <= RectTracker::minimumSize) {
            repaint();
            return;
        }
        const Point2D a = partPoint(m_pressPixel);
        const Point2D b = partPoint(m_currentPixel);
        // The corners are sorted again in part coordinates, because an axis may run against the
        // pixel direction there.
        const Rect2D rect =
            Rect2D::fromCorners(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        // The direction on screen decides, whatever way the view's X axis runs.
        const RectPick how = m_currentPixel.x() >= m_pressPixel.x() ? RectPick::Inside : RectPick::Touching;
        // The modifiers held at the release count, not those at the press. A band drawn straight
        // down, with equal x at both ends, counts as left to right.
        finishBand(curvesInRect(*m_curves, rect, how), event->modifiers());
    } else {
        finishClick(pickCurveAt(*m_curves, partPoint(m_currentPixel), m_control->pickTolerance()), event->modifiers());
    }
    refreshDisplay();
    repaint();
}

void CurveSelectTool::finishClick(int index, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // A click on empty space clears the selection, but with Shift or Ctrl held it leaves it as it
    // is, so a near miss does not lose a selection being built up.
    if (index < 0) {
        if (!shift && !ctrl)
            clearSelection();
        return;
    }
    // Ctrl is tested before Shift, so both together remove. Ctrl on a curve that is not selected
    // does nothing.
    if (ctrl) {
        if (isSelected(index))
            deselectCurve(index);
        return;
    }
    // A plain click leaves exactly the clicked curve selected, also when it was already.
    if (!shift)
        clearSelection();
    selectCurve(index);
}

void CurveSelectTool::finishBand(const std::vector<int>& picked, Qt::KeyboardModifiers modifiers)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Runs before the loop, so a plain band that picked nothing still clears. A plain band over
    // three unpaired curves emits one SelectionCleared and three CurveAdded; when both halves of a
    // hole are picked, the second finds the pair already selected and emits nothing.
    if (!shift && !ctrl)
        clearSelection();
    for (int index : picked) {
        if (ctrl)
            deselectCurve(index);
        else
            selectCurve(index);
    }
}

void CurveSelectTool::onKeyPressed(int key)
{
    if (key != Qt::Key_Escape || !m_pressed)
        return;
    // Dropping the press as well makes the coming release a no-op, so the selection stays as it
    // was before the drag.
    m_pressed = false;
    m_dragging = false;
    repaint();
}

void CurveSelectTool::leaveEvent(QEvent*)
{
    setHovered(-1);
}

} // namespace kelvora
