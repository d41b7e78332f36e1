#include "views/tools/curve_select_tool.h"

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
    drawing.setColour(colours[std::size_t(state)]);
}

CurveSelectTool::CurveSelectTool(EditBaseControl* control, std::vector<PickCurve>* curves,
                                 std::vector<Drawing_Polyline*> drawings, std::vector<Polyline*>* selection,
                                 const CurveSelectionColours& colours)
    : AbstractTool(&control->ownScene())
    , m_control(control)
    , m_curves(curves)
    , m_drawings(std::move(drawings))
    , m_selection(selection)
    , m_colours(colours)
{
    m_selectAll.setShortcut(QKeySequence::SelectAll);
    m_selectAll.setShortcutContext(Qt::WindowShortcut);
    connect(&m_selectAll, &QAction::triggered, this, &CurveSelectTool::selectAll);
    refreshDisplay();
}

CurveSelectTool::~CurveSelectTool() = default;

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
    for (std::size_t i = 0; i < m_curves->size() && i < m_drawings.size(); ++i)
        (*m_curves)[i].shown = m_drawings[i]->isVisible();
    if (m_hovered >= 0 && !(*m_curves)[std::size_t(m_hovered)].pickable())
        m_hovered = -1;
    refreshDisplay();
}

void CurveSelectTool::selectAll()
{
    std::vector<int> all;
    for (std::size_t i = 0; i < m_curves->size(); ++i)
        if ((*m_curves)[i].selectable)
            all.push_back(int(i));
    // Hidden curves count too: the rule is the kind's, not the view's.
    std::vector<PickCurve> everyShown = *m_curves;
    for (PickCurve& c : everyShown)
        c.shown = true;
    if (applyPick(*m_selection, everyShown, all, PickMode::Add)) {
        refreshDisplay();
        emit selectionChanged(int(m_selection->size()));
    }
    repaint();
}

void CurveSelectTool::refreshDisplay()
{
    for (std::size_t i = 0; i < m_curves->size() && i < m_drawings.size(); ++i) {
        const PickCurve& c = (*m_curves)[i];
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
    m_control->screenMapping().pixelToWorld(pixel.x(), pixel.y(), p);
    return {p.x, p.y};
}

void CurveSelectTool::setHovered(int index)
{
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
    if (m_pressed) {
        m_currentPixel = at;
        const QSize band = bandSize(m_pressPixel, at);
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
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_currentPixel = devicePixel(*event);
    std::vector<int> picked;
    if (m_dragging) {
        m_dragging = false;
        // Too small to mean a rectangle: neither picks nor clears.
        const QSize band = bandSize(m_pressPixel, m_currentPixel);
        if (band.width() <= RectTracker::minimumSize || band.height() <= RectTracker::minimumSize) {
            repaint();
            return;
        }
        const Point2D a = partPoint(m_pressPixel);
        const Point2D b = partPoint(m_currentPixel);
        const Rect2D rect = Rect2D::fromCorners(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                                std::max(a.y, b.y));
        // The direction on screen decides, whatever way the view's X axis runs.
        const RectPick how = m_currentPixel.x() >= m_pressPixel.x() ? RectPick::Inside : RectPick::Touching;
        picked = curvesInRect(*m_curves, rect, how);
    } else if (const int index = pickCurveAt(*m_curves, partPoint(m_currentPixel), m_control->pickTolerance());
               index >= 0) {
        picked.push_back(index);
    }
    finishPick(picked, event->modifiers());
    repaint();
}

void CurveSelectTool::finishPick(const std::vector<int>& picked, Qt::KeyboardModifiers modifiers)
{
    PickMode mode = PickMode::Replace;
    if (modifiers & Qt::ShiftModifier)
        mode = PickMode::Add;
    else if (modifiers & Qt::ControlModifier)
        mode = PickMode::Remove;
    if (applyPick(*m_selection, *m_curves, picked, mode)) {
        refreshDisplay();
        emit selectionChanged(int(m_selection->size()));
    }
}

void CurveSelectTool::onKeyPressed(int key)
{
    if (key != Qt::Key_Escape || !m_pressed)
        return;
    m_pressed = false;
    m_dragging = false;
    repaint();
}

void CurveSelectTool::leaveEvent(QEvent*)
{
    setHovered(-1);
}

} // namespace kelvora
