#include "drawing/grid/drawing_zgrid.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "grid/operation_zgrid.h"
#include "model/operation.h"
#include "model/part.h"

#include <algorithm>

namespace kelvora {

namespace {

void setColour(const QColor& c)
{
    float rgba[4];
    gl::toGlColor(c, rgba, 1.0f);
    glColor4fv(rgba);
}

} // namespace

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
    return reduceWindow(rows - 1, columns - 1, m_scene.isQuickDrawing(), 16LL * m_scene.drawingBudget());
}

void Drawing_CadZGrid::sendLines(const ZGridLines& lines, bool points) const
{
    if (lines.stripCount() == 0)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, lines.vertices.data());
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
    setColour(colour);
    sendLines(m_lines, false);
    glPopAttrib();
}

Drawing_ZGrid::Drawing_ZGrid(const Drawing_ViewScene& scene, const OperationBase* operation, bool pointMode)
    : Drawing_CadZGrid(scene), m_operation(operation), m_pointMode(pointMode)
{
}

Drawing_ZGrid::~Drawing_ZGrid() = default;

const Operation* Drawing_ZGrid::operation3D() const
{
    return dynamic_cast<const Operation*>(m_operation);
}

bool Drawing_ZGrid::frameOf(const Operation& operation, ZGridFrame& frame) const
{
    const Part& part = m_scene.part();
    if (part.useTiltOption() || operation.isParallelAngleUsed() || operation.isRoundStrategy())
        return false;
    frame.dx = operation.gridDistanceX();
    frame.dy = operation.gridDistanceY();
    double x0 = 0.0, y0 = 0.0;
    operation.getGridOrigin(x0, y0, false);
    const Point3D c = part.sceneCentre();
    frame.origin[0] = x0 + c.x;
    frame.origin[1] = y0 + c.y;
    frame.origin[2] = c.z;
    frame.rotary = part.useRotationAxis();
    if (frame.rotary) {
        frame.origin[1] = c.y;
        frame.angleStepDeg = operation.angleStep();
        frame.angleStartDeg = operation.areaMinA();
    }
    return true;
}

void Drawing_ZGrid::drawGrid(int colourIndex)
{
    const Operation* operation = operation3D();
    if (!isVisible() || !operation || m_operation->isZGridDirty())
        return;
    const OperationZGrid* grid = m_operation->operationZGrid();
    ZGridFrame frame;
    if (!grid || grid->DoubleArray2D::getNumRows() < 1 || grid->DoubleArray2D::getNumColumns() < 1
        || !frameOf(*operation, frame))
        return;
    // Array cell (i, j) is nominal cell (i - border, j - border) while the border is kept.
    frame.origin[0] += grid->borderRows() * frame.dx;
    if (!frame.rotary)
        frame.origin[1] += grid->borderColumns() * frame.dy;
    else
        frame.angleStartDeg -= grid->borderColumns() * frame.angleStepDeg;
    const DoubleArray2D& values = *grid;
    buildZGridLines(values, frame, lineWindow(values.getNumRows(), values.getNumColumns()), nullptr, m_lines);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    setColour(toQColor(drawingPreferences().zGridColor(colourIndex % 4)));
    sendLines(m_lines, false);
    glPopAttrib();
}

Drawing_IGrid::Drawing_IGrid(const Drawing_ViewScene& scene, const OperationBase* operation)
    : Drawing_ZGrid(scene, operation, true)
{
}

Drawing_IGrid::~Drawing_IGrid() = default;

void Drawing_IGrid::drawPoints(int colourIndex)
{
    const Operation* operation = operation3D();
    if (!isVisible() || !operation)
        return;
    const InterZGrid* inter = m_operation->interZGrid();
    if (!inter || inter->getNumRows() < 1 || inter->getNumColumns() < 1)
        return;
    const BitBooleanArray2D& marks = inter->holderContactMask();
    if (marks.getNumRows() < 1)
        return;
    ZGridFrame frame;
    if (!frameOf(*operation, frame))
        return;
    // Intermediate cell (r, t) lies over operation grid cell (r + ro, t + co).
    int ro = 0, co = 0;
    operation->interGridOffset(ro, co);
    frame.origin[0] -= ro * frame.dx;
    if (frame.rotary)
        frame.angleStartDeg += co * frame.angleStepDeg;
    else
        frame.origin[1] -= co * frame.dy;
    buildZGridLines(*inter, frame, lineWindow(inter->getNumRows(), inter->getNumColumns()), &marks, m_lines);
    if (m_lines.stripCount() == 0)
        return;

    const double distancePx = m_scene.camera().modelToPixels(operation->toolpathDistance());
    glPushAttrib(GL_POINT_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT);
    glPointSize(GLfloat(interGridPointSize(distancePx)));
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_scene.useFog())
        glEnable(GL_FOG);
    setColour(gl::inverseColor(toQColor(drawingPreferences().toolpathColor(colourIndex % 4))));
    sendLines(m_lines, true);
    glPopAttrib();
}

} // namespace kelvora
