/*
 * Computes the vertices of 2D curves, flat or wrapped around the X axis, and draws them as lines
 * with optional point marks. draw takes colour, transformation and wrap mode from the part and its
 * project; drawPartCurves adds fog and the quick-drawing limit and walks the curves; drawCurve
 * asks curveVertices once for the lines and again for the marks. Other drawings call
 * drawPartCurves directly with settings of their own. Children of the collection read its
 * show-points flag through parent() while drawing.
 */
#include "drawing/data/drawing_vector_data.h"

#include "drawing/core/drawing_preferences.h"
#include "drawing/gl/gl_color.h"
#include "drawing/gl/gl_functions.h"
#include "drawing/scene/drawing_view_scene.h"
#include "foundation/preferences/preferences.h"
#include "model/project/kv_project.h"
#include "model/vector/vector_operation.h"
#include "model/part/part.h"
#include "vector/polyline.h"
#include "vector/vector_data.h"
#include "vector/vector_settings.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace kelvora {

namespace {

constexpr double kOneDegree = std::numbers::pi / 180.0;

// Works on a copy, so the curve itself is not changed. The order matters: the preview acts in the
// curve's own coordinates, and the part's transformation then moves the result.
Point3D placed(const Point3D& p, const CurveVertexOptions& o)
{
    Point3D q = p;
    if (o.preview)
        q.transform(*o.preview);
    if (o.transform)
        q.transform(*o.transform);
    return q;
}

// The distance from the axis is base + m, where base is either the block radius with m as a small
// lift, or 0 with m carrying the point's Z. Theta 0 points along +Z and grows towards +Y.
Point3D wrappedVertex(double x, double m, double theta, double base, const Point3D& offset)
{
    return {x + offset.x, (base + m) * std::sin(theta) + offset.y, (base + m) * std::cos(theta) + offset.z};
}

void emitVertices(const std::vector<Point3D>& vertices, std::size_t from = 0)
{
    for (std::size_t i = from; i < vertices.size(); ++i)
        glVertex3d(vertices[i].x, vertices[i].y, vertices[i].z);
}

} // namespace

std::vector<Point3D> curveVertices(const Polyline& curve, const CurveVertexOptions& o, bool forLines)
{
    std::vector<Point3D> out;
    if (curve.isEmpty())
        return out;
    if (!o.wrap) {
        for (int i = 0; i < curve.count(); ++i) {
            Point3D p = placed(*curve.getPoint(i), o);
            // Without Z values the block top replaces the height that the transformations
            // produced; the offset is added afterwards and still shifts it.
            if (!o.useZValues)
                p.z = o.radius;
            p = p + o.offset;
            if (o.prewrapped) {
                // Prewrapped points are lifted away from the X axis instead of upwards: y = 3 and
                // z = 4 have r = 5 and move by 0.0006 and 0.0008. A point on the axis has no such
                // direction and stays.
                const double r = std::hypot(p.y, p.z);
                if (r > 0.0) {
                    p.y += 0.001 * p.y / r;
                    p.z += 0.001 * p.z / r;
                }
            } else {
                p.z += 1e-5;
            }
            out.push_back(p);
        }
        return out;
    }
    // The angle is y divided by this radius, so the lower limit keeps a block height of 0 from
    // causing a division by 0.
    const double radius = std::max(o.radius, 0.1);
    const double base = o.useZValues ? 0.0 : radius;
    // The first point is repeated so that the closing stretch is divided as well; GL_LINE_LOOP
    // alone would join the ends with a straight chord.
    const int count = curve.count() + (curve.isClosed() && curve.count() > 1 ? 1 : 0);
    double lastX = 0.0;
    double lastM = 0.0;
    double lastTheta = 0.0;
    for (int i = 0; i < count; ++i) {
        const Point3D p = placed(*curve.getPoint(i % curve.count()), o);
        const double m = (o.useZValues ? p.z : 0.0) + 0.001;
        // y is taken as a length along the circumference: at radius 50, y = 78.54 gives about
        // 1.571, a quarter turn.
        const double theta = p.y / radius;
        const double step = std::abs(theta - lastTheta);
        // The first point has no predecessor, and the last values are still their initial zeros,
        // so i > 0 keeps a false stretch out.
        if (forLines && i > 0 && step > kOneDegree) {
            // A step of 2.5 degrees gives 3 parts, so two points are put in between and the end
            // point is pushed after the loop. X and height are interpolated too, which turns a
            // slanted line into a helix.
            const int parts = int(std::ceil(step / kOneDegree));
            for (int k = 1; k < parts; ++k) {
                const double t = double(k) / parts;
                out.push_back(wrappedVertex(lastX + (p.x - lastX) * t, lastM + (m - lastM) * t,
                                            lastTheta + (theta - lastTheta) * t, base, o.offset));
            }
        }
        out.push_back(wrappedVertex(p.x, m, theta, base, o.offset));
        lastX = p.x;
        lastM = m;
        lastTheta = theta;
    }
    return out;
}

Drawing_VectorData::Drawing_VectorData(Drawing_ViewScene* scene, Part* part, VectorData* data)
    : m_scene(scene), m_part(part), m_data(data)
{
}

Drawing_VectorData::~Drawing_VectorData() = default;

// The matrix is copied and stays in force for later draws until another one replaces it.
void Drawing_VectorData::setPreviewMatrix(const Matrix4x4& matrix)
{
    m_preview = matrix;
    m_hasPreview = true;
}

// The pointers still belong to the data sets; the list is built anew for each draw. A data set of
// its own takes precedence over the project, and with neither the list is empty.
std::vector<const Polyline*> Drawing_VectorData::curves() const
{
    std::vector<const Polyline*> out;
    auto add = [&out](const VectorData& data) {
        for (int i = 0; i < data.curveCount(); ++i)
            out.push_back(data.curve(i));
    };
    if (m_data) {
        add(*m_data);
    } else if (m_part && m_part->project()) {
        const VectorDataCollection& all = m_part->project()->vectorDataCollection();
        for (int i = 0; i < all.count(); ++i)
            add(*all.at(i));
    }
    return out;
}

void Drawing_VectorData::draw()
{
    if (!isVisible() || !m_part || !m_scene)
        return;
    const Preferences& prefs = drawingPreferences();
    QColor colour = toQColor(prefs.vectorDataColor());
    const KvProject* project = m_part->project();
    bool selected = false;
    // One selected curve in any of these operations is enough to tone down the whole drawing.
    for (const VectorOperation* operation : m_part->operationsOfExactClassVector())
        selected = selected || operation->hasSelectedCurves();
    if (project && project->isVectorDataPresent() && selected) {
        const QColor background = toQColor(prefs.backgroundColor());
        colour = gl::brightness(background) < 0.5 ? gl::darker(colour, 50) : gl::lighter(colour, 50);
    }
    const bool rotary = m_part->useRotationAxis();
    // Prewrapped data already lies around the axis, so wrapping is switched off for it below;
    // otherwise it would be bent a second time.
    const bool prewrapped = rotary && project && project->usesPrewrappedVectorDataForRotational();
    // Under any other parent the cast gives null, and the marks then depend on the line width
    // alone.
    const auto* collection = dynamic_cast<const Drawing_VectorDataCollection*>(parent());
    const bool showPoints = collection && collection->showPoints();
    m_pointsDrawn = showPoints || m_scene->lineWidth() > 1.0;
    m_pointsEnlarged = showPoints;
    // curveVertices adds its offset, so the centre is passed negated to move it to the origin.
    const Point3D c = m_part->sceneCentre();
    drawPartCurves(rotary && !prewrapped, &m_part->vectorSettings().matrix(),
                   project && project->useVectorDataZValues(), Point3D{-c.x, -c.y, -c.z}, colour, m_pointsDrawn,
                   m_pointsEnlarged, prewrapped);
}

void Drawing_VectorData::drawPartCurves(bool wrap, const Matrix4x4* vectorTransform, bool useZValues,
                                        const Point3D& offset, const QColor& colour, bool drawPoints,
                                        bool enlargePoints, bool prewrapped)
{
    if (!isVisible())
        return;
    const bool fog = m_scene && m_scene->useFog();
    if (fog)
        glEnable(GL_FOG);
    // Counted in curve points. Outside quick drawing the limit is too large to matter.
    long long budget =
        m_scene && m_scene->isQuickDrawing() ? m_scene->drawingBudget() : std::numeric_limits<long long>::max();
    CurveDrawOptions options;
    options.vertices = {.wrap = wrap,
                        .useZValues = useZValues,
                        .prewrapped = prewrapped,
                        .radius = m_scene ? m_scene->part().materialBlock().topZ() : 0.0,
                        .offset = offset,
                        .transform = vectorTransform,
                        .preview = m_hasPreview ? &m_preview : nullptr};
    options.drawPoints = drawPoints;
    options.enlargePoints = enlargePoints;
    gl::setGlColor(colour, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    for (const Polyline* curve : curves()) {
        // Points are charged before drawing, and the curve that uses up the budget is left out:
        // with 100 and curves of 60, 40 and 5 points, only the first appears.
        budget -= curve->count();
        if (budget <= 0)
            break;
        drawCurve(m_scene, *curve, options);
    }
    if (fog)
        glDisable(GL_FOG);
}

// Uses the colour and line width that are current, so the caller sets both beforehand.
void Drawing_VectorData::drawCurve(const Drawing_ViewScene* scene, const Polyline& curve,
                                   const CurveDrawOptions& options)
{
    if (curve.isEmpty())
        return;
    const CurveVertexOptions& o = options.vertices;
    const bool drawPoints = options.drawPoints;
    const bool enlargePoints = options.enlargePoints;
    if (curve.count() > 1) {
        glBegin(curve.isClosed() ? GL_LINE_LOOP : GL_LINE_STRIP);
        emitVertices(curveVertices(curve, o, true));
        glEnd();
    }
    const bool single = curve.count() == 1;
    if (!single && !drawPoints)
        return;
    const double size = scene ? scene->pointSize(5, enlargePoints || single) : 5.0;
    // Computed again without the divided steps, so that marks sit on the curve's own points and
    // not on those added for roundness.
    const std::vector<Point3D> points = curveVertices(curve, o, false);
    glPushAttrib(GL_POINT_BIT);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::size_t from = 0;
    if (!curve.isClosed()) {
        // The start of an open curve is marked twice as large.
        glPointSize(GLfloat(2.0 * size));
        glBegin(GL_POINTS);
        // front() is valid because an empty curve has already returned at the top.
        emitVertices({points.front()});
        glEnd();
        from = 1;
    }
    glPointSize(GLfloat(size));
    glBegin(GL_POINTS);
    emitVertices(points, from);
    glEnd();
    // Blending is not part of GL_POINT_BIT, so the pop below would leave it on.
    glDisable(GL_BLEND);
    glPopAttrib();
}

Drawing_VectorDataCollection::Drawing_VectorDataCollection(Drawing_ViewScene* scene) : m_scene(scene) {}

Drawing_VectorDataCollection::~Drawing_VectorDataCollection() = default;

void Drawing_VectorDataCollection::copyDisplayStateFrom(const Drawing_VectorDataCollection& other)
{
    copyStateFrom(other);
    m_showPoints = other.m_showPoints;
}

// Adding the same data set again does nothing, which keeps it from being drawn twice.
void Drawing_VectorDataCollection::addVectorData(VectorData* data)
{
    if (!findVectorData(data))
        addDrawing(new Drawing_VectorData(m_scene, m_scene ? &m_scene->part() : nullptr, data));
}

void Drawing_VectorDataCollection::removeVectorData(const VectorData* data)
{
    if (Drawing_VectorData* child = findVectorData(data))
        deleteDrawing(child);
}

// Searches by address and passes over children of another type. Null finds a child that was
// created without a data set of its own.
Drawing_VectorData* Drawing_VectorDataCollection::findVectorData(const VectorData* data) const
{
    for (std::size_t i = 0; i < drawingCount(); ++i)
        if (auto* child = dynamic_cast<Drawing_VectorData*>(drawing(i)); child && child->data() == data)
            return child;
    return nullptr;
}

void Drawing_VectorDataCollection::setShowPoints(bool on)
{
    if (on == m_showPoints)
        return;
    // Children look the flag up at their next draw, so it need not be passed on to them.
    m_showPoints = on;
    setModified();
}

} // namespace kelvora
