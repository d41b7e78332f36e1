/*
 * Draws height grids as line strips and the marked nodes of the intermediate grid as round points.
 * A ZGridFrame is worked out first and says where the array's nodes lie in the scene;
 * buildZGridLines then fills m_lines and sendLines passes the strips to GL. currentFrame picks the
 * frame by kind of operation and refuses an absent, dirty or empty grid, in which case nothing is
 * drawn. Origins in the frame are subtracted from node positions, which decides the sign of each
 * shift below.
 */
#include "drawing/grid/drawing_zgrid.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/grid/zgrid_polar.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "grid/operation_zgrid.h"
#include "model/part/material_block.h"
#include "model/operation/operation.h"
#include "model/part/part.h"
#include "model/vector/vector_operation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

void setZGridColour(const QColor& c)
{
    float rgba[4];
    gl::toGlColor(c, rgba, 1.0f);
    glColor4fv(rgba);
}

} // namespace

// Marks are a tenth wider than the toolpath distance so that neighbours overlap: 10 pixels give
// 11. The limits keep them visible and bounded, so 2 pixels give 5 and 200 give 100.
double interGridPointSize(double toolpathDistancePixels)
{
    return std::clamp(1.1 * toolpathDistancePixels, 5.0, 100.0);
}

Drawing_CadZGrid::Drawing_CadZGrid(const Drawing_ViewScene& scene) : m_scene(scene)
{
    Drawing::setVisible(false);
    Drawing::clearModified();
}

Drawing_CadZGrid::~Drawing_CadZGrid() = default;

DrawWindow Drawing_CadZGrid::lineWindow(int rows, int columns) const
{
    // Takes last indices rather than counts, so 100 rows pass 99. The long long factor keeps the
    // budget product from overflowing int.
    return reduceWindow(rows - 1, columns - 1, m_scene.isQuickDrawing(), 16LL * m_scene.drawingBudget());
}

void Drawing_CadZGrid::sendLines(const ZGridLines& lines, bool points) const
{
    if (lines.stripCount() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, lines.vertices.data());
    // starts holds one entry more than there are strips: 0, 5, 9 means vertices 0 to 4 and 5 to 8.
    for (std::size_t k = 0; k < lines.stripCount(); ++k)
        glDrawArrays(points ? GL_POINTS : GL_LINE_STRIP, GLint(lines.starts[k]),
                     GLsizei(lines.starts[k + 1] - lines.starts[k]));
    glDisableClientState(GL_VERTEX_ARRAY);
}

void Drawing_CadZGrid::drawLines(const DoubleArray2D& grid, double dx, double dy, double x0, double y0, double z0,
                                 const QColor& colour)
{
    if (!isVisible() || grid.getNumRows() < 1 || grid.getNumColumns() < 1)
        return;
    ZGridFrame frame;
    frame.dx = dx;
    frame.dy = dy;
    frame.origin[0] = x0;
    frame.origin[1] = y0;
    frame.origin[2] = z0;
    buildZGridLines(grid, frame, lineWindow(grid.getNumRows(), grid.getNumColumns()), nullptr, m_lines);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    setZGridColour(colour);
    sendLines(m_lines, false);
    glPopAttrib();
}

// The operation pointer is not owned and may be null; currentFrame checks it.
Drawing_ZGrid::Drawing_ZGrid(const Drawing_ViewScene& scene, const OperationBase* operation, bool pointMode)
    : Drawing_CadZGrid(scene), m_operation(operation), m_pointMode(pointMode)
{
}

Drawing_ZGrid::~Drawing_ZGrid() = default;

// Fills the frame for a round, rotary, turned or straight grid; false when a round strategy has an
// empty twister. The shifts are the negated border widths.
bool Drawing_ZGrid::frameOf(const Operation& operation, int rowShift, int columnShift, ZGridFrame& frame) const
{
    const Part& part = m_scene.part();
    frame.dx = operation.gridDistanceX();
    frame.dy = operation.gridDistanceY();
    const Point3D c = part.sceneCentre();
    frame.rotary = part.useRotationAxis();
    if (!frame.rotary && operation.isRoundStrategy()) {
        const Twister& twister = operation.twister();
        if (twister.count() < 1)
            return false;
        int margin = 0, unused = 0;
        operation.getGridCentreIndex(margin, unused);
        // Row `margin` holds the first ring; the rows before and after reach half a cutter
        // inside the first ring and beyond the last.
        const int ringOf = rowShift - margin;
        frame.layout = ZGridFrame::Layout::Polar;
        frame.origin[0] = c.x;
        frame.origin[1] = c.y;
        frame.origin[2] = c.z;
        // Both lambdas keep a reference to the operation's twister, so the frame must not outlive
        // the operation.
        frame.polar = [&twister, ringOf, columnShift](double u, double v, double& x, double& y) {
            polarNodePosition(twister, u + ringOf, v + columnShift, x, y);
        };
        frame.drawn = [&twister, ringOf, columnShift, margin](int i, int j) {
            return polarNodeDrawn(twister, i + ringOf, j + columnShift, margin);
        };
        // The budget is raised to at least 1, because a negative one would wrap to a huge unsigned
        // number.
        if (m_scene.isQuickDrawing())
            frame.vertexBudget = std::uint32_t(std::max(1, m_scene.drawingBudget()));
        return true;
    }
    double x0 = 0.0, y0 = 0.0;
    operation.getGridOrigin(x0, y0, false);
    // Nominal node (i, j) lies at (i dx - x0, j dy - y0) in the part's frame.
    frame.origin[0] = x0 + c.x - rowShift * frame.dx;
    // With y0 10, c.y 3, dy 0.5 and a border of 2 the origin is 10 + 3 + 1 = 14, so array column 2
    // lies at 1 - 14 = -13, the place of nominal column 0.
    frame.origin[1] = y0 + c.y - columnShift * frame.dy;
    frame.origin[2] = c.z;
    if (frame.rotary) {
        // Columns advance by angle here, so the y origin is only the centre. With a border of 2, a
        // start of 0 and a step of 1.5, array column 0 is at -3 degrees and column 2 at 0.
        frame.origin[1] = c.y;
        frame.angleStepDeg = operation.angleStep();
        frame.angleStartDeg = operation.areaMinA() + columnShift * frame.angleStepDeg;
        if (part.useTiltOption()) {
            frame.tilt = &operation.tiltTransform();
            frame.partShift[0] = c.x;
            frame.partShift[1] = c.y;
            frame.partShift[2] = c.z;
        }
        return true;
    }
    // A tilted grid is shown as it lies, in the tilted tool's frame: its runs are not merged.
    frame.collapseStraightRuns = !part.useTiltOption();
    if (operation.isParallelAngleUsed()) {
        const double a = operation.squareStrategyParallelAngle() * std::numbers::pi / 180.0;
        frame.layout = ZGridFrame::Layout::Turned;
        frame.turnCos = std::cos(a);
        frame.turnSin = std::sin(a);
        // The turn is about the part's own origin, so the centre is taken out first and handed
        // over in after, to be applied once the nodes are turned.
        frame.origin[0] -= c.x;
        frame.origin[1] -= c.y;
        frame.after[0] = c.x;
        frame.after[1] = c.y;
        // Only the nodes over the area: the turned grid's corners reach beyond it. A bottom-side
        // grid covers the area mirrored across the block, as its grid origin does.
        Box3D area;
        operation.getAreaBox(area);
        if (operation.isInverseMilling()) {
            const double shift = operation.inverseMillingShiftY();
            area.minY += shift;
            area.maxY += shift;
        }
        // The lambda keeps its own copies, because area is gone once this method returns and a
        // reference to frame would tie it to the caller's object.
        const ZGridFrame turned = frame;
        frame.drawn = [turned, area](int i, int j) {
            constexpr double kSlack = 1e-6;
            // At 90 degrees the node u = 10, v = 0 turns to x = 0, y = 10. The slack keeps nodes
            // on the area's edge that rounding puts just outside.
            const double u = i * turned.dx - turned.origin[0], v = j * turned.dy - turned.origin[1];
            const double x = u * turned.turnCos - v * turned.turnSin, y = u * turned.turnSin + v * turned.turnCos;
            return x >= area.minX - kSlack && x <= area.maxX + kSlack && y >= area.minY - kSlack
                   && y <= area.maxY + kSlack;
        };
    }
    return true;
}

bool Drawing_ZGrid::frameOf(const VectorOperation& operation, int rowShift, int columnShift, ZGridFrame& frame) const
{
    int marginRows = 0, marginColumns = 0, rows = 0, columns = 0;
    operation.projectionGridFrame(marginRows, marginColumns, rows, columns);
    const Box3D& box = operation.machiningBoxPlain();
    const double d = operation.gridDistanceX();
    // Written as !(d > 0.0) so that NaN is refused as well; rows and columns serve only this
    // check.
    if (rows < 1 || columns < 1 || !box.isValid() || !(d > 0.0))
        return false;
    const Part& part = m_scene.part();
    const Point3D c = part.sceneCentre();
    frame.dx = frame.dy = d;
    frame.rotary = part.useRotationAxis();
    // The projection grids start their margin of cutter cells before the curves' box.
    const double originX = box.minX - marginRows * d;
    const double originY = box.minY - marginColumns * d;
    frame.origin[0] = c.x - originX - rowShift * d;
    // With minY 20, a margin of 4, d 0.5, c.y 5 and no border, originY is 18 and the origin -13;
    // column 4 then lies at 2 + 13 = 15, which is minY less the centre.
    frame.origin[1] = c.y - originY - columnShift * d;
    frame.origin[2] = c.z;
    if (frame.rotary) {
        frame.origin[1] = c.y;
        frame.angleStepDeg = operation.angleStep();
        frame.angleStartDeg = operation.areaMinA() + columnShift * frame.angleStepDeg;
    }
    return true;
}

bool Drawing_ZGrid::currentFrame(ZGridFrame& frame) const
{
    if (!m_operation || m_operation->isZGridDirty())
        return false;
    const OperationZGrid* grid = m_operation->operationZGrid();
    if (!grid || grid->DoubleArray2D::getNumRows() < 1 || grid->DoubleArray2D::getNumColumns() < 1)
        return false;
    // Array cell (i, j) is nominal cell (i - border, j - border) while the border is kept.
    const int rowShift = -grid->borderRows(), columnShift = -grid->borderColumns();
    if (const Operation* operation = m_operation->asOperation())
        return frameOf(*operation, rowShift, columnShift, frame);
    if (const VectorOperation* vector = m_operation->asVectorOperation())
        return vector->needsGeometry() && frameOf(*vector, rowShift, columnShift, frame);
    return false;
}

// Null when there is no current frame; otherwise the result points at m_lines, which is rebuilt on
// each call and may hold no strips.
const ZGridLines* Drawing_ZGrid::gridLines()
{
    ZGridFrame frame;
    if (!currentFrame(frame))
        return nullptr;
    const DoubleArray2D& values = *m_operation->operationZGrid();
    buildZGridLines(values, frame, lineWindow(values.getNumRows(), values.getNumColumns()), nullptr, m_lines);
    return &m_lines;
}

void Drawing_ZGrid::drawGrid(int colourIndex)
{
    if (!isVisible())
        return;
    const ZGridLines* lines = gridLines();
    if (!lines || lines->stripCount() == 0)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    setZGridColour(toQColor(drawingPreferences().zGridColor(colourIndex % 4)));
    sendLines(*lines, false);
    glPopAttrib();
}

Drawing_IGrid::Drawing_IGrid(const Drawing_ViewScene& scene, const OperationBase* operation)
    : Drawing_ZGrid(scene, operation, true)
{
}

Drawing_IGrid::~Drawing_IGrid() = default;

bool Drawing_IGrid::interFrame(ZGridFrame& frame) const
{
    // The intermediate grid is computed node for node over the operation grid (each of its
    // nodes is the cutter centred on that node), so it shares the operation grid's frame.
    if (!currentFrame(frame))
        return false;
    const OperationBase& operation = *m_operation;
    if (operation.usesLaser()) {
        // The marks stay in front of the burnt surface.
        const ViewCamera& camera = m_scene.camera();
        const double halfBlock = m_scene.part().materialBlock().sizeZ() / 2.0;
        // For a block size of 20 the origin drops by 10, which lifts the marks by 10 for the top
        // view. From below they sink as much; other views lift them by one pixel's length.
        if (camera.standardView() == ViewTop)
            frame.origin[2] -= halfBlock;
        else if (camera.standardView() == ViewBottom)
            frame.origin[2] += halfBlock;
        else
            frame.origin[2] -= camera.pixelsToModel(1.0);
    } else if (operation.isVectorOperation() && operation.machiningDepth() < 0.0) {
        // A depth of -3 adds 3 to the origin, so the marks sink by 3 with the cut.
        frame.origin[2] -= operation.machiningDepth();
    }
    return true;
}

void Drawing_IGrid::drawPoints(int colourIndex)
{
    if (!isVisible() || !m_operation)
        return;
    const InterZGrid* inter = m_operation->interZGrid();
    if (!inter || inter->getNumRows() < 1 || inter->getNumColumns() < 1)
        return;
    const BitBooleanArray2D& marks = inter->holderContactMask();
    ZGridFrame frame;
    if (marks.getNumRows() < 1 || !interFrame(frame))
        return;
    buildZGridLines(*inter, frame, lineWindow(inter->getNumRows(), inter->getNumColumns()), &marks, m_lines);
    if (m_lines.stripCount() == 0)
        return;

    const Operation* operation3D = m_operation->asOperation();
    const double distance = operation3D ? operation3D->toolpathDistance() : m_operation->gridDistanceX();
    // Measured in pixels at each draw, so the marks follow the zoom between the two size limits.
    const double distancePx = m_scene.camera().modelToPixels(distance);
    glPushAttrib(GL_POINT_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glPointSize(GLfloat(interGridPointSize(distancePx)));
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    // The inverse of the toolpath colour with the same index makes the marks stand out against
    // those paths; indices wrap after four, so 6 takes colour 2.
    setZGridColour(gl::inverseColor(toQColor(drawingPreferences().toolpathColor(colourIndex % 4))));
    sendLines(m_lines, true);
    glPopAttrib();
}

} // namespace kelvora
