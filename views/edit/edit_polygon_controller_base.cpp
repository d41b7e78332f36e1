/*
 * Keeps track of which closed outline is being worked on, hovered or selected, and draws the
 * outlines over the scene in XOR mode. A full paint refreshes the screen mapping, builds the line
 * list, draws it and hands that list to the frame-swapped handler, which records what the front
 * buffer now shows. Drag steps between beginOverlay and endOverlay rely on that record to erase
 * the old lines and draw new ones without a scene repaint. When the record can't be relied on,
 * they ask for a normal repaint. finishChange closes the sequence and resets the state gathered
 * during the drag.
 */
#include "views/edit/edit_polygon_controller_base.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/gl/overlay.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "geometry/geometry_collection.h"
#include "model/part/material_block.h"
#include "model/part/part.h"
#include "model/part/part_geometry_settings.h"
#include "model/project/kv_project.h"
#include "vector/polyline.h"
#include "views/gl_base_window.h"

#include <algorithm>
#include <cstdlib>

namespace kelvora {

// Both highlight colours are read from the preferences once, here, so a later preference change
// does not reach an existing controller.
EditPolygonControllerBase::EditPolygonControllerBase(Part* part)
    : EditBaseControl(part), m_hoveringColour(toQColor(drawingPreferences().hoveringColor())),
      m_selectionColour(toQColor(drawingPreferences().selectionColor()))
{
}

EditPolygonControllerBase::~EditPolygonControllerBase() = default;

bool EditPolygonControllerBase::isTopOrBottomView() const
{
    return ownScene().camera().isTopOrBottomView();
}

void EditPolygonControllerBase::setCurrent(int index)
{
    // An unchanged index returns early because a repaint request also rebuilds the corner map,
    // which would be wasted on pointer moves over the same outline.
    if (index == m_current)
        return;
    m_current = index;
    repaintView();
}

void EditPolygonControllerBase::setCurrentAndHovered(int index)
{
    if (index == m_current && index == m_hovered)
        return;
    m_current = index;
    m_hovered = index;
    repaintView();
}

void EditPolygonControllerBase::setSelected(int index)
{
    // An index outside the list becomes -1, so passing -1 or a stale index clears the selection.
    m_selected = index >= 0 && index < polygonCount() ? index : -1;
    repaintView();
}

void EditPolygonControllerBase::clearCurrent()
{
    setCurrentAndHovered(-1);
}

// Adjusts the indices for a removed outline without asking for a repaint. With outline 4 selected,
// removing 2 leaves 3 selected, removing 4 leaves none, and removing 5 changes nothing.
void EditPolygonControllerBase::forgetPolygon(int index)
{
    // Indices after the removed one move down by one.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    // Current and hovered are dropped rather than shifted, since the pointer may now lie over a
    // different outline.
    m_current = -1;
    m_hovered = -1;
}

void EditPolygonControllerBase::rotatePolygon(int index, double angle)
{
    if (index < 0 || index >= polygonCount() || angle == 0.0)
        return;
    // The running total grows by each step, so turns of 0.1 and 0.2 read 0.3 until finishChange
    // sets it back to zero. The outline itself receives just the new step.
    m_rotation += angle;
    rotateOutline(index, angle);
}

bool EditPolygonControllerBase::isInsideMaterialBlock(double x, double y) const
{
    const Box3D block = part()->materialBlock().box();
    // The bounds are inclusive, so a point exactly on the block's face counts as inside.
    return x >= block.minX && x <= block.maxX && y >= block.minY && y <= block.maxY;
}

int EditPolygonControllerBase::clampToMaterialBlockXY(double& x, double& y) const
{
    const Box3D block = part()->materialBlock().box();
    const double cx = std::clamp(x, block.minX, block.maxX);
    const double cy = std::clamp(y, block.minY, block.maxY);
    // For a block spanning X 0 to 100 and Y 0 to 50, the point (120, 20) becomes (100, 20) and
    // returns 1, while (120, -5) becomes (100, 0) and returns 2.
    const int changed = int(cx != x) + int(cy != y);
    x = cx;
    y = cy;
    return changed;
}

int EditPolygonControllerBase::clampToMaterialBlockZ(double& z) const
{
    const Box3D block = part()->materialBlock().box();
    const double cz = std::clamp(z, block.minZ, block.maxZ);
    const int changed = int(cz != z);
    z = cz;
    return changed;
}

bool EditPolygonControllerBase::snapToGeometryVertex(double& x, double& y) const
{
    const KvProject* p = project();
    if (!p)
        return false;
    // The search writes into a separate point, so x and y keep their values when nothing is found.
    Point3D found;
    if (!p->geometryCollection().findNearestVertex(x, y, found, &part()->geometrySettings().transform(),
                                                   geometrySnapDistance()))
        return false;
    x = found.x;
    y = found.y;
    return true;
}

namespace {

// Whether v lies within the tolerance inside both a and b (given in either order), and whether it
// lies within the tolerance of w.
bool betweenInside(int v, int a, int b)
{
    // With a tolerance of 3, ends at 100 and 200 would accept 103 to 197. A span shorter than
    // twice the tolerance accepts nothing, so a very thin rectangle can't be picked by the edges
    // that cross it.
    const int t = EditBaseControl::edgeTolerancePixels;
    return v >= std::min(a, b) + t && v <= std::max(a, b) - t;
}

bool near(int v, int w)
{
    return std::abs(v - w) <= EditBaseControl::edgeTolerancePixels;
}

} // namespace

bool EditPolygonControllerBase::hitRectTopBottom(const QPoint& p, const QRect& r, bool& isTop)
{
    if (!betweenInside(p.x(), r.left(), r.right()))
        return false;
    // isTop is written only once the pointer is between the sides, and it is false both for a
    // bottom hit and for a miss, so callers must check the return value first.
    isTop = near(p.y(), r.top());
    return isTop || near(p.y(), r.bottom());
}

bool EditPolygonControllerBase::hitRectLeftRight(const QPoint& p, const QRect& r, bool& isLeft)
{
    if (!betweenInside(p.y(), r.top(), r.bottom()))
        return false;
    isLeft = near(p.x(), r.left());
    return isLeft || near(p.x(), r.right());
}

Point2D EditPolygonControllerBase::toPlane(const QPoint& pixel) const
{
    const EditScreenMapping& m = screenMapping();
    return {m.pixelToPlaneX(pixel.x()), m.pixelToPlaneY(pixel.y())};
}

QPoint EditPolygonControllerBase::toPixel(double x, double y) const
{
    const EditScreenMapping& m = screenMapping();
    return {m.planeToPixelX(x), m.planeToPixelY(y)};
}

void EditPolygonControllerBase::rebuildVertexGrid()
{
    // The mapping is refreshed before anything else because toPixel and the standard-view test
    // below depend on it. Code that builds overlay lines calls this function first for the same
    // reason.
    updateScreenMapping();
    const QRect viewport = ownScene().camera().viewport();
    const int width = std::max(0, viewport.width());
    const int height = std::max(0, viewport.height());
    m_vertexGrid.resize(height, width, false);
    if (!screenMapping().isStandardView() || !isTopOrBottomView())
        return;
    for (int p = 0; p < polygonCount(); ++p) {
        const Polyline& outline = polygonOutline(p);
        for (int i = 0; i < outline.count(); ++i) {
            const Point3D& point = *outline.getPoint(i);
            const QPoint pixel = toPixel(point.x, point.y);
            // Corners outside the viewport have no cell in the map and are skipped. Rows are y and
            // columns are x.
            if (pixel.x() >= 0 && pixel.x() < width && pixel.y() >= 0 && pixel.y() < height)
                m_vertexGrid.setBit(pixel.y(), pixel.x());
        }
    }
}

int EditPolygonControllerBase::verticesNear(const QPoint& pixel, int radius) const
{
    const int rows = m_vertexGrid.getNumRows();
    const int columns = m_vertexGrid.getNumColumns();
    int count = 0;
    // The square is clipped to the map, so a pixel near the border is handled. A radius of 2
    // covers at most 5 by 5 pixels, and corners that share a pixel count once.
    for (int row = std::max(0, pixel.y() - radius); row <= std::min(rows - 1, pixel.y() + radius); ++row)
        for (int column = std::max(0, pixel.x() - radius); column <= std::min(columns - 1, pixel.x() + radius);
             ++column)
            count += m_vertexGrid.get(row, column) ? 1 : 0;
    return count;
}

EditPolygonControllerBase::LineStyle EditPolygonControllerBase::styleOf(int index) const
{
    // The selection shows only while the highlight is switched on; hovering shows regardless.
    const bool selected = m_selectionHighlight && index == m_selected;
    if (index == m_hovered)
        return selected ? LineStyle::SelectedHovered : LineStyle::Hovered;
    return selected ? LineStyle::Selected : LineStyle::Plain;
}

void EditPolygonControllerBase::appendOutlineLines(int index, std::vector<OverlayLine>& lines) const
{
    const Polyline& outline = polygonOutline(index);
    const LineStyle style = styleOf(index);
    const int n = outline.count();
    for (int i = 0; i < n; ++i) {
        const Point3D& a = *outline.getPoint(i);
        // The modulo closes the loop: with four points, the last line runs from point 3 back to
        // point 0.
        const Point3D& b = *outline.getPoint((i + 1) % n);
        lines.push_back({toPixel(a.x, a.y), toPixel(b.x, b.y), style});
    }
}

void EditPolygonControllerBase::appendRect(const QRect& r, LineStyle style, std::vector<OverlayLine>& lines)
{
    lines.push_back({r.topLeft(), r.topRight(), style});
    lines.push_back({r.topRight(), r.bottomRight(), style});
    lines.push_back({r.bottomRight(), r.bottomLeft(), style});
    lines.push_back({r.bottomLeft(), r.topLeft(), style});
}

std::vector<EditPolygonControllerBase::OverlayLine> EditPolygonControllerBase::overlayLines() const
{
    std::vector<OverlayLine> lines;
    if (!screenMapping().isStandardView())
        return lines;
    if (!isTopOrBottomView()) {
        appendSideViewLines(lines);
        return lines;
    }
    appendExtraLines(lines);
    for (int i = 0; i < polygonCount(); ++i)
        appendOutlineLines(i, lines);
    return lines;
}

void EditPolygonControllerBase::drawPolygonOverlay(const std::vector<OverlayLine>& lines) const
{
    // Each style in one batch; XOR lets the order of the lines not matter.
    for (const LineStyle style :
         {LineStyle::Plain, LineStyle::Hovered, LineStyle::Selected, LineStyle::SelectedHovered}) {
        // A selected and hovered outline takes the hovering colour, so only its double line width
        // tells it from one that is merely hovered.
        const QColor colour = style == LineStyle::Plain      ? QColor(Qt::white)
                              : style == LineStyle::Selected ? m_selectionColour
                                                             : m_hoveringColour;
        glColor3f(float(colour.redF()), float(colour.greenF()), float(colour.blueF()));
        glLineWidth(style == LineStyle::Selected || style == LineStyle::SelectedHovered ? 2.0f : 1.0f);
        glBegin(GL_LINES);
        for (const OverlayLine& line : lines) {
            if (line.style != style)
                continue;
            glVertex2i(line.from.x(), line.from.y());
            glVertex2i(line.to.x(), line.to.y());
        }
        glEnd();
    }
    setWhite();
    glLineWidth(1.0f);
}

void EditPolygonControllerBase::drawOverlay()
{
    rebuildVertexGrid();
    // The drawn lines are kept because erasing them later means drawing exactly the same ones
    // again.
    m_paintedLines = overlayLines();
    gl::beginOverlay(false);
    drawPolygonOverlay(m_paintedLines);
    gl::endOverlay();
    // Remembers whether this paint is copied to the front buffer; frameShown turns that into
    // knowledge of the screen once the swap has happened.
    m_painted = m_frontNeeded;
    if (m_frontNeeded)
        gl::copyBackToFront();
}

void EditPolygonControllerBase::setWindow(GLBaseWindow* window)
{
    EditBaseControl::setWindow(window);
    // Nothing this controller drew is known to be on the new window's screen, so the first drag
    // step there goes through a repaint.
    m_shownKnown = false;
    m_painted = false;
    if (window)
        connect(window, &QOpenGLWindow::frameSwapped, this, &EditPolygonControllerBase::frameShown);
}

void EditPolygonControllerBase::frameShown()
{
    // A frame not copied to the front buffer (or not drawn by this controller) leaves unknown
    // what the front buffer shows.
    m_shownKnown = m_painted;
    m_shownLines = std::move(m_paintedLines);
    m_paintedLines.clear();
    m_painted = false;
    m_repaintDue = false;
}

void EditPolygonControllerBase::drawOnScreen(const std::vector<OverlayLine>& lines) const
{
    GLBaseWindow* w = window();
    // Drag steps run outside the paint cycle, where the window's context may not be current. The
    // window must exist, which beginOverlay checks before choosing this path.
    w->makeCurrent();
    gl::beginOverlay(true);
    drawPolygonOverlay(lines);
    gl::endOverlay();
}

void EditPolygonControllerBase::beginOverlay()
{
    m_frontNeeded = true;
    const GLBaseWindow* w = window();
    // A pending repaint rules out direct drawing, as do a hidden window and an unknown front
    // buffer: XOR over lines that are not there would draw them instead of erasing them.
    m_bracketOnScreen = w && w->context() && w->isExposed() && m_shownKnown && !m_repaintDue;
    if (m_bracketOnScreen)
        drawOnScreen(m_shownLines);
}

void EditPolygonControllerBase::endOverlay()
{
    if (!m_bracketOnScreen) {
        // This repaint copies to the front buffer because beginOverlay set m_frontNeeded, so after
        // its swap the following step can draw directly.
        repaintView();
        return;
    }
    m_bracketOnScreen = false;
    rebuildVertexGrid();
    // The new lines replace the record of what is shown, ready for the next beginOverlay to erase.
    m_shownLines = overlayLines();
    drawOnScreen(m_shownLines);
}

void EditPolygonControllerBase::setRubberBandColour()
{
    glColor3f(0.1f, 1.0f, 1.0f);
}

void EditPolygonControllerBase::setWhite()
{
    glColor3f(1.0f, 1.0f, 1.0f);
}

void EditPolygonControllerBase::finishChange()
{
    // This needs the current index, so clearCurrent must stay further down.
    if (m_current >= 0 && m_current < polygonCount())
        removeDuplicatePoints(m_current);
    // The model is committed before the dialog and the undo state are updated, so both work from
    // the finished outline.
    commitModel();
    rebuildVertexGrid();
    updateDialog();
    storeUndoState();
    m_rotation = 0.0;
    // Cleared before the repaints below, so that they no longer copy to the front buffer.
    m_frontNeeded = false;
    clearCurrent();
    repaintView();
}

void EditPolygonControllerBase::repaintView()
{
    // Every change of the outlines ends here, so the tools' corner map follows at once.
    rebuildVertexGrid();
    if (GLBaseWindow* w = window()) {
        // Stays set until the frame is swapped, which keeps drag steps from drawing over a picture
        // about to be replaced.
        m_repaintDue = true;
        w->update();
    }
}

} // namespace kelvora
