/*
 * Turns an axis-aligned box into eight corner points and draws them in immediate mode as edges or
 * faces. drawBoxLines and drawSolidBox store the corners through setCorners, and emitFaces reads
 * them back, so drawBoxFaces shows whichever box was stored last and has to come after the call
 * that stored it. The working area and the part outline only work out a box and an origin at draw
 * time and pass both to drawBoxLines.
 */
#include "drawing/data/drawing_box.h"

#include "drawing/gl/gl_functions.h"
#include "drivers/milling_machine.h"
#include "model/part/part.h"

#include <utility>

namespace kelvora {

namespace {

void boxVertex(const Point3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}

} // namespace

std::array<Point3D, 8> boxCorners(const Box3D& box, const Point3D& origin, double rotationDeg)
{
    const double x0 = box.minX - origin.x;
    const double x1 = box.maxX - origin.x;
    const double y0 = box.minY - origin.y;
    const double y1 = box.maxY - origin.y;
    const double z0 = box.minZ - origin.z;
    const double z1 = box.maxZ - origin.z;
    std::array<Point3D, 8> c = {Point3D{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
                                {x0, y0, z1},        {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
    // The turn comes after the origin is subtracted, so the box turns about an X axis through the
    // origin point. With minY 10, maxY 30 and origin y 20, the corners lie at -10 and 10 before
    // turning.
    if (rotationDeg != 0.0 && rotationDeg != 360.0) {
        for (Point3D& p : c)
            p.rotateAroundX(rotationDeg);
    }
    return c;
}

Drawing_Box::Drawing_Box(const DrawingStyle* style) : m_style(style) {}

Drawing_Box::~Drawing_Box() = default;

void Drawing_Box::setTranslucent(bool translucent)
{
    if (translucent == m_translucent)
        return;
    m_translucent = translucent;
    setModified();
}

void Drawing_Box::copyTranslucencyFrom(const Drawing_Box& other)
{
    // Written directly instead of through setTranslucent, which would mark this drawing modified
    // on its own account.
    m_translucent = other.m_translucent;
    copyStateFrom(other);
}

void Drawing_Box::setRotation(double deg)
{
    // Stored corners are not recomputed here; a new angle shows once setCorners runs again in the
    // next drawBoxLines or drawSolidBox.
    m_rotationDeg = deg;
    m_rotated = deg != 0.0 && deg != 360.0;
}

void Drawing_Box::setCorners(const Box3D& box, const Point3D& origin)
{
    m_corners = boxCorners(box, origin, m_rotated ? m_rotationDeg : 0.0);
}

void Drawing_Box::drawBoxLines(const QColor& colour, const Box3D& box, double originX, double originY, double originZ)
{
    if (!isVisible() || box.isPoint())
        return;
    setCorners(box, Point3D{originX, originY, originZ});
    const std::array<Point3D, 8>& c = m_corners;
    const bool fog = m_style && m_style->fog;
    if (fog)
        glEnable(GL_FOG);
    gl::setGlColor(colour, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The strip runs round the bottom, up from corner 0 to 4 and round the top, which gives nine
    // edges. The GL_LINES pairs below add the three uprights still open at corners 1, 2 and 3.
    glBegin(GL_LINE_STRIP);
    for (int i : {0, 1, 2, 3, 0, 4, 5, 6, 7, 4})
        boxVertex(c[std::size_t(i)]);
    glEnd();
    glBegin(GL_LINES);
    for (int i : {1, 5, 2, 6, 3, 7})
        boxVertex(c[std::size_t(i)]);
    glEnd();
    if (m_style && m_style->lineWidth > 1.0) {
        // Round points hide the gaps where wide lines meet at the corners.
        glPushAttrib(GL_POINT_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_POINT_SMOOTH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPointSize(GLfloat(m_style->lineWidth));
        glBegin(GL_POINTS);
        for (const Point3D& p : c)
            boxVertex(p);
        glEnd();
        // Restores point size, smoothing, blending and the blend function together, so the next
        // drawing does not inherit them.
        glPopAttrib();
    }
    if (fog)
        glDisable(GL_FOG);
}

void Drawing_Box::emitFaces() const
{
    struct Face {
        std::array<int, 4> corners;
        Point3D normal;
    };
    // The corners of each face run counter-clockwise seen from outside, in agreement with its
    // normal; changing the order of a row would turn that face inside out for culling and
    // two-sided lighting.
    static constexpr std::array<Face, 6> faces = {{
        {{2, 3, 7, 6}, {0, 1, 0}},
        {{3, 2, 1, 0}, {0, 0, -1}},
        {{1, 2, 6, 5}, {1, 0, 0}},
        {{4, 5, 6, 7}, {0, 0, 1}},
        {{0, 4, 7, 3}, {-1, 0, 0}},
        {{0, 1, 5, 4}, {0, -1, 0}},
    }};
    glBegin(GL_QUADS);
    for (const Face& f : faces) {
        glNormal3d(f.normal.x, f.normal.y, f.normal.z);
        for (int i : f.corners)
            boxVertex(m_corners[std::size_t(i)]);
    }
    glEnd();
}

void Drawing_Box::drawBoxFaces(const QColor& colour)
{
    if (!isVisible() || !m_translucent)
        return;
    glPushMatrix();
    gl::beginTranslucent(m_faceAlpha, true, colour);
    emitFaces();
    gl::endTranslucent();
    glPopMatrix();
}

// Checks neither visibility nor translucency and sets no colour, so the faces take the current
// OpenGL colour or material. It also replaces the corners that drawBoxFaces would use.
void Drawing_Box::drawSolidBox(const Box3D& box)
{
    setCorners(box, Point3D{});
    emitFaces();
}

Drawing_WorkingArea::Drawing_WorkingArea(const DrawingStyle* style, MachineSource machine)
    : Drawing_Box(style), m_machine(std::move(machine))
{
    setVisible(false);
    // Comes after setVisible, so that starting out hidden does not count as a change.
    clearModified();
}

Drawing_WorkingArea::~Drawing_WorkingArea() = default;

void Drawing_WorkingArea::drawWorkingArea(const QColor& colour)
{
    // The machine is asked for at each draw and not kept, so a change of machine shows at the next
    // draw; an empty source counts as no machine.
    const MillingMachine* machine = m_machine ? m_machine() : nullptr;
    if (!isVisible() || !machine)
        return;
    const Box3D area = Box3D::fromValues(0.0, 0.0, 0.0, machine->getWorkingAreaXSize(), machine->getWorkingAreaYSize(),
                                         machine->getWorkingAreaZSize());
    // Half of each size as origin centres the box: an X size of 600 runs from -300 to 300.
    drawBoxLines(colour, area, area.sizeX() / 2.0, area.sizeY() / 2.0, area.sizeZ() / 2.0);
}

Drawing_PartBoundingBox::Drawing_PartBoundingBox(const DrawingStyle* style, const Part* part,
                                                 OriginSource sceneExtentCentre)
    : Drawing_Box(style), m_part(part), m_origin(std::move(sceneExtentCentre))
{
}

Drawing_PartBoundingBox::~Drawing_PartBoundingBox() = default;

void Drawing_PartBoundingBox::draw()
{
    if (!isVisible() || !m_part)
        return;
    // Without an origin source the block is drawn in its own coordinates.
    const Point3D origin = m_origin ? m_origin() : Point3D{};
    drawBoxLines(QColor(64, 0, 0), m_part->materialBlock().box(), origin.x, origin.y, origin.z);
}

} // namespace kelvora
