/*
 * Draws the area of an operation in its subsegment colour: a freeform area as a prism over its
 * polygons, any other through the inherited drawArea. drawFreeform works from the outline inwards,
 * with a dashed bounding box, then the curves at top and bottom joined by the uprights
 * freeformVerticals picks, then caps and walls when translucent. All points are shifted by the
 * part's scene centre.
 */
#include "drawing/data/drawing_operation_segment.h"

#include "drawing/data/freeform_caps.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/operation/operation.h"
#include "model/operation/operation_area.h"
#include "model/part/part.h"
#include "vector/polyline.h"

#include <array>
#include <cmath>

namespace kelvora {

std::vector<int> freeformVerticals(const Polyline& curve, const Box3D& bounds)
{
    std::vector<int> picked;
    const int count = curve.count();
    if (count < 1)
        return picked;
    // About eight verticals a curve, plus the points that touch the box, where the shape shows.
    const int every = int(std::ceil((count + 1) / 8.0));
    // With 20 points every is ceil(21 / 8) = 3, so points 0, 3, 6 up to 18 are picked. For one
    // point it is still 1, so the remainder below never divides by zero.
    for (int i = 0; i < count; ++i) {
        const Point3D& p = *curve.getPoint(i);
        // An exact comparison: a point just short of the bound does not count as touching.
        const bool onBox = p.x == bounds.minX || p.x == bounds.maxX || p.y == bounds.minY || p.y == bounds.maxY;
        if (i % every == 0 || onBox)
            picked.push_back(i);
    }
    return picked;
}

Drawing_FreeformSegment::Drawing_FreeformSegment(Drawing_ViewScene* scene) : Drawing_Segment(scene) {}

Drawing_FreeformSegment::~Drawing_FreeformSegment() = default;

void Drawing_FreeformSegment::drawFreeform(const OperationBase* operation, const QColor& colour,
                                           const OperationArea& area)
{
    if (!isVisible() || !operation || !operation->part())
        return;
    const Point3D o = operation->part()->sceneCentre();
    const double zmin = area.minZ();
    const double zmax = area.maxZ();
    const Box3D& bounds = area.box();
    if (area.polygons().empty() || !bounds.isValid())
        return;

    const double lineWidth = scene() ? scene()->lineWidth() : 1.0;
    // Saves the enables, colour, polygon mode and stipple changed below. The early returns all
    // come before this push, so it is matched by the pop at the end.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
    glEnable(GL_LINE_STIPPLE);
    // The factor stretches the dashes with the line width: width 3 gives 12 pixels on and 12 off.
    // The cast drops fractions, and OpenGL raises a factor of 0 to 1.
    glLineStipple(GLint(lineWidth), 0x0F0F);
    drawBoxLines(colour, bounds, o.x, o.y, o.z);
    glDisable(GL_LINE_STIPPLE);

    gl::setGlColor(colour, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const Polyline& curve : area.polygons()) {
        if (curve.count() < 1)
            continue;
        for (const double z : {zmax, zmin}) {
            // A loop adds the edge from the last point back to the first, which an open curve must
            // not show.
            glBegin(curve.isClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
            for (int i = 0; i < curve.count(); ++i) {
                const Point3D& p = *curve.getPoint(i);
                glVertex3d(p.x - o.x, p.y - o.y, z - o.z);
            }
            glEnd();
        }
        glBegin(GL_LINES);
        for (int i : freeformVerticals(curve, bounds)) {
            const Point3D& p = *curve.getPoint(i);
            glVertex3d(p.x - o.x, p.y - o.y, zmin - o.z);
            glVertex3d(p.x - o.x, p.y - o.y, zmax - o.z);
        }
        glEnd();
    }

    if (isTranslucent()) {
        // The caps, then the walls between top and bottom, each edge one quad facing out of a
        // counter-clockwise curve.
        glPushMatrix();
        gl::beginTranslucent(faceAlpha(), true, colour);
        const std::vector<double> caps = freeformCapTriangles(area.polygons());
        glBegin(GL_TRIANGLES);
        for (const bool top : {true, false}) {
            const double z = (top ? zmax : zmin) - o.z;
            glNormal3d(0.0, 0.0, top ? 1.0 : -1.0);
            // The caps are a flat list of x, y pairs, six numbers a triangle; corner 2 of the
            // second triangle is at 10 and 11. The bound skips an incomplete triangle at the end.
            for (std::size_t t = 0; t + 6 <= caps.size(); t += 6) {
                // The bottom faces down: its corners run the other way round.
                for (const int corner : top ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{0, 2, 1})
                    glVertex3d(caps[t + 2 * std::size_t(corner)] - o.x, caps[t + 2 * std::size_t(corner) + 1] - o.y, z);
            }
        }
        glEnd();
        glBegin(GL_QUADS);
        for (const Polyline& curve : area.polygons()) {
            const int n = curve.count();
            // Each point is joined to the one before it, and point 0 to the last, which closes the
            // wall. A single point has no edge and is skipped.
            for (int i = 0; i < n && n > 1; ++i) {
                const Point3D& p = *curve.getPoint(i == 0 ? n - 1 : i - 1);
                const Point3D& q = *curve.getPoint(i);
                // The edge direction turned clockwise by a right angle. For the edge from (0, 0)
                // to (10, 0) of a counter-clockwise square this gives (0, -10, 0), which points
                // outwards.
                glNormal3d(q.y - p.y, p.x - q.x, 0.0);
                glVertex3d(p.x - o.x, p.y - o.y, zmin - o.z);
                glVertex3d(q.x - o.x, q.y - o.y, zmin - o.z);
                glVertex3d(q.x - o.x, q.y - o.y, zmax - o.z);
                glVertex3d(p.x - o.x, p.y - o.y, zmax - o.z);
            }
        }
        glEnd();
        gl::endTranslucent();
        glPopMatrix();
    }
    glPopAttrib();
}

Drawing_OperationSegment::Drawing_OperationSegment(Drawing_ViewScene* scene, const Operation* operation)
    : Drawing_FreeformSegment(scene), m_operation(operation)
{
    // More opaque than the 0.25 a box starts with.
    setFaceAlpha(0.45f);
}

Drawing_OperationSegment::~Drawing_OperationSegment() = default;

void Drawing_OperationSegment::drawSegment(int colourIndex)
{
    if (!isVisible() || !m_operation)
        return;
    // Four colours take turns, so index 5 gets the same one as index 1.
    const QColor colour = toQColor(drawingPreferences().subsegmentColor(colourIndex % 4));
    const OperationArea& area = m_operation->shownArea();
    if (area.isFreeform())
        drawFreeform(m_operation, colour, area);
    else
        drawArea(colour, area, m_operation->part(), m_operation);
}

} // namespace kelvora
