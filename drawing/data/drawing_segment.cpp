/*
 * Turns a machining area, a box or a sector around the X axis, into outlines and translucent
 * faces, and draws dog-bones as round markers. The segment drawings meet in drawArea, which sends
 * a cylindrical area through drawCylinder and then to box or sector faces, and leaves any other
 * area to the inherited box drawing. Outline and sector faces take their points from the same
 * helper and the same step count, so their edges coincide. Areas, parts and dog-bone lists are
 * kept as pointers and read at draw time.
 */
#include "drawing/data/drawing_segment.h"

#include "drawing/core/drawing_angles.h"
#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/vector/dogbones.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"

#include <cmath>
#include <numbers>

namespace kelvora {

namespace {

// The extent is cut to whole degrees before doubling, so 90.7 gives 90 * 2 + 2 = 182 pieces. The
// extra two keep the count above 0 for a zero extent, since callers divide by it.
int arcSteps(double extentDeg)
{
    return int(std::abs(extentDeg)) * 2 + 2;
}

// Angle 0 points along +Z and 90 along +Y: r = 10 at 90 degrees gives y = 10 and z = 0 before the
// offset is subtracted.
Point3D onCylinder(double x, double r, double aDeg, const Point3D& offset)
{
    return {x - offset.x, r * std::sin(aDeg * kDegToRad) - offset.y, r * std::cos(aDeg * kDegToRad) - offset.z};
}

void segmentVertex(const Point3D& p)
{
    glVertex3d(p.x, p.y, p.z);
}

} // namespace

// Both ends are included, so n pieces give n + 1 points: 0 to 90 degrees yields 183 points about
// 0.49 degrees apart. A full turn repeats its first point, which closes the line strip.
std::vector<Point3D> segmentArc(double x, double r, double a0, double a1, const Point3D& offset)
{
    const int n = arcSteps(a1 - a0);
    std::vector<Point3D> points;
    points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        points.push_back(onCylinder(x, r, a0 + (a1 - a0) * i / n, offset));
    return points;
}

// Without a scene the box base gets no style, and drawCylinder then uses a line width of 1 and no
// fog.
Drawing_Segment::Drawing_Segment(Drawing_ViewScene* scene)
    : Drawing_Box(scene ? scene->style() : nullptr), m_scene(scene)
{
}

Drawing_Segment::~Drawing_Segment() = default;

// Only the address is kept, so the area must live until another one or null is set.
void Drawing_Segment::setArea(const OperationArea* area, const QColor& colour)
{
    m_area = area;
    m_colour = colour;
}

void Drawing_Segment::draw()
{
    if (m_area)
        drawArea(m_colour, *m_area, nullptr, nullptr);
}

void Drawing_Segment::drawArea(const QColor& colour, const OperationArea& area, const Part* part,
                               const OperationBase* operation)
{
    if (!isVisible())
        return;
    const Point3D offset = part ? part->sceneCentre() : Point3D{};
    if (area.isCylindrical()) {
        // Only a part drawn without an operation can take this path: its arcs are stippled and its
        // bounding box is drawn around them.
        const bool boxCylinder = part && !operation && part->materialBlock().isBoxCylinder();
        drawCylinder(colour, area, offset, boxCylinder, operation != nullptr);
        if (boxCylinder) {
            drawBoxLines(colour, area.box(), offset.x, offset.y, offset.z);
            drawBoxFaces(colour);
        } else if (isTranslucent()) {
            // Sector faces depend on translucency alone, whereas the plain box below gets its
            // faces only when a part is given.
            drawSectorFaces(colour, area, offset);
        }
        return;
    }
    if (!area.box().isValid())
        return;
    drawBoxLines(colour, area.box(), offset.x, offset.y, offset.z);
    if (part)
        drawBoxFaces(colour);
}

void Drawing_Segment::drawCylinder(const QColor& colour, const OperationArea& area, const Point3D& offset,
                                   bool boxCylinder, bool withOperation)
{
    const double w = style() ? style()->lineWidth : 1.0;
    const bool fog = style() && style()->fog;
    if (fog)
        glEnable(GL_FOG);
    if (boxCylinder) {
        glEnable(GL_LINE_STIPPLE);
        // The width is cut to an integer repeat factor. OpenGL clamps the factor to at least 1, so
        // a width of 0.5 still gives a valid pattern.
        glLineStipple(GLint(w), 0x0841);
    }
    gl::setGlColor(colour, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const double extent = area.maxA() - area.minA();
    // A sector of 0 to 270 degrees leaves the remainder 270 and is open; 0 to 360 leaves 0 and has
    // no cut edges.
    const bool partial = std::fmod(std::abs(extent), 360.0) != 0.0;
    const double xs[2] = {area.minX(), area.maxX()};
    const double rs[2] = {area.minR(), area.maxR()};
    const double as[2] = {area.minA(), area.maxA()};
    if (withOperation) {
        // Lines along X join the two ends at both radii and both end angles. The radial lines
        // follow only for an open sector, because on a full turn the two end angles coincide.
        glBegin(GL_LINES);
        for (double r : rs)
            for (double a : as) {
                segmentVertex(onCylinder(xs[0], r, a, offset));
                segmentVertex(onCylinder(xs[1], r, a, offset));
            }
        if (partial)
            for (double x : xs)
                for (double a : as) {
                    segmentVertex(onCylinder(x, rs[0], a, offset));
                    segmentVertex(onCylinder(x, rs[1], a, offset));
                }
        glEnd();
    }
    for (double x : xs)
        for (double r : rs) {
            // At radius 0 the arc shrinks to a point on the axis, so a solid sector shows only its
            // outer arcs.
            if (std::abs(r) < 1e-4)
                continue;
            glBegin(GL_LINE_STRIP);
            for (const Point3D& p : segmentArc(x, r, as[0], as[1], offset))
                segmentVertex(p);
            glEnd();
        }
    if (boxCylinder)
        glDisable(GL_LINE_STIPPLE);
    if (fog)
        glDisable(GL_FOG);
}

// Each angular step adds four quads: outer wall, inner wall and the two end rings. An open sector
// also gets a flat face at each end angle.
void Drawing_Segment::drawSectorFaces(const QColor& colour, const OperationArea& area, const Point3D& offset)
{
    const double a0 = area.minA();
    const double a1 = area.maxA();
    const int n = arcSteps(a1 - a0);
    const double x0 = area.minX();
    const double x1 = area.maxX();
    const double r0 = area.minR();
    const double r1 = area.maxR();
    glPushMatrix();
    gl::beginTranslucent(faceAlpha(), true, colour);
    glBegin(GL_QUADS);
    for (int i = 0; i < n; ++i) {
        const double b0 = a0 + (a1 - a0) * i / n;
        const double b1 = a0 + (a1 - a0) * (i + 1) / n;
        // One normal serves the whole step, taken at its middle angle; the inner wall uses it
        // reversed because it faces the axis.
        const double half = (b0 + b1) / 2.0 * kDegToRad;
        glNormal3d(0, std::sin(half), std::cos(half));
        segmentVertex(onCylinder(x0, r1, b0, offset)), segmentVertex(onCylinder(x1, r1, b0, offset));
        segmentVertex(onCylinder(x1, r1, b1, offset)), segmentVertex(onCylinder(x0, r1, b1, offset));
        glNormal3d(0, -std::sin(half), -std::cos(half));
        segmentVertex(onCylinder(x0, r0, b1, offset)), segmentVertex(onCylinder(x1, r0, b1, offset));
        segmentVertex(onCylinder(x1, r0, b0, offset)), segmentVertex(onCylinder(x0, r0, b0, offset));
        glNormal3d(-1, 0, 0);
        segmentVertex(onCylinder(x0, r0, b0, offset)), segmentVertex(onCylinder(x0, r1, b0, offset));
        segmentVertex(onCylinder(x0, r1, b1, offset)), segmentVertex(onCylinder(x0, r0, b1, offset));
        glNormal3d(1, 0, 0);
        segmentVertex(onCylinder(x1, r0, b1, offset)), segmentVertex(onCylinder(x1, r1, b1, offset));
        segmentVertex(onCylinder(x1, r1, b0, offset)), segmentVertex(onCylinder(x1, r0, b0, offset));
    }
    if (std::fmod(std::abs(a1 - a0), 360.0) != 0.0) {
        for (const double a : {a0, a1}) {
            // The cut faces look away from the sector: for 0 to 90 degrees the normals lie at -90
            // and 180 degrees, which is -Y and -Z.
            const double normal = (a == a0 ? a - 90.0 : a + 90.0) * kDegToRad;
            glNormal3d(0, std::sin(normal), std::cos(normal));
            segmentVertex(onCylinder(x0, r0, a, offset)), segmentVertex(onCylinder(x1, r0, a, offset));
            segmentVertex(onCylinder(x1, r1, a, offset)), segmentVertex(onCylinder(x0, r1, a, offset));
        }
    }
    glEnd();
    // Has to follow glEnd, since OpenGL state cannot be changed inside a glBegin block.
    gl::endTranslucent();
    glPopMatrix();
}

Drawing_PartSegment::Drawing_PartSegment(Drawing_ViewScene* scene, const Part* part)
    : Drawing_Segment(scene), m_part(part)
{
    setFaceAlpha(0.36f);
}

Drawing_PartSegment::~Drawing_PartSegment() = default;

// The area is rebuilt from the material block at each draw, so a changed block shows the next
// time. An area given through setArea has no effect here.
void Drawing_PartSegment::draw()
{
    if (!isVisible() || !m_part)
        return;
    OperationArea area;
    area.setFromBlock(m_part->materialBlock());
    drawArea(toQColor(drawingPreferences().segmentColor()), area, m_part, nullptr);
}

Drawing_DogBones::Drawing_DogBones(Drawing_ViewScene* scene, const std::vector<DogboneRecord>* dogbones, Part* part,
                                   double z, const Point3D& offset)
    : m_scene(scene), m_dogbones(dogbones), m_z(z), m_offset(offset), m_curves(scene, part)
{
    // drawPartCurves returns at once while its drawing is invisible, so the curves need this
    // switch on.
    m_curves.setVisible(true);
}

Drawing_DogBones::~Drawing_DogBones() = default;

// Only the direction of boneVector counts: corner (10, 0), vector (3, 4) and radius 5 give (13,
// 4). A zero vector has no direction, so the marker stays on the corner and the division by 0 is
// avoided.
Point2D Drawing_DogBones::markerPosition(const DogboneRecord& dogbone, double radius)
{
    const double length = std::hypot(dogbone.boneVector.x, dogbone.boneVector.y);
    if (length <= 0.0)
        return dogbone.corner;
    return {dogbone.corner.x + dogbone.boneVector.x / length * radius,
            dogbone.corner.y + dogbone.boneVector.y / length * radius};
}

void Drawing_DogBones::draw()
{
    if (!isVisible() || !m_scene)
        return;
    const Preferences& prefs = drawingPreferences();
    const QColor selection = toQColor(prefs.selectionColor());
    const double size = m_scene->pointSize(12, true);
    // Half the point size in model units moves each marker by its own radius, so its edge rests on
    // the corner.
    const double radius = m_scene->camera().pixelsToModel(size / 2.0);
    if (m_dogbones && !m_dogbones->empty()) {
        // The colour-buffer group covers blending and the alpha test, so the single glPopAttrib
        // undoes these settings without any glDisable.
        glPushAttrib(GL_POINT_BIT | GL_COLOR_BUFFER_BIT);
        glEnable(GL_ALPHA_TEST);
        // Fully transparent fragments around a smoothed point are discarded before they can write
        // depth and hide what is drawn later.
        glAlphaFunc(GL_NOTEQUAL, 0.0f);
        glEnable(GL_POINT_SMOOTH);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glPointSize(GLfloat(size));
        glBegin(GL_POINTS);
        for (const DogboneRecord& bone : *m_dogbones) {
            // The hovered dog-bone is recognised by address, so it must point into this vector.
            gl::setGlColor(&bone == m_hovered ? toQColor(prefs.hoveringColor()) : selection, 1.0f);
            const Point2D p = markerPosition(bone, radius);
            glVertex3d(p.x - m_offset.x, p.y - m_offset.y, m_z - m_offset.z);
        }
        glEnd();
        glPopAttrib();
    }
    const QColor background = toQColor(prefs.backgroundColor());
    const QColor toned = gl::brightness(background) < 0.5 ? gl::darker(selection, 70) : gl::lighter(selection, 70);
    glLineWidth(GLfloat(size / 2.0));
    m_curves.drawPartCurves(false, nullptr, true, Point3D{}, toned, true, false, false);
    glLineWidth(GLfloat(m_scene->lineWidth()));
}

} // namespace kelvora
