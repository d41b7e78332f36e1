/*
 * Feeds contours to GLU and breaks the fans, strips and triangle lists it answers with into single
 * triangles for the sink. GLU gets the address of each point as both location and vertex data, so
 * what comes back in the callbacks are pointers into the caller's points or into m_combined. A
 * polygon is begun, given its contours and ended in that order, and by the return of endPolygon
 * its triangles have been handed out.
 */
#include "geometry/tessellator.h"

#include "geometry/facet.h"

#include <GL/glu.h>

#include <new>
#include <utility>

namespace kelvora {

namespace {

using GluCallback = void (*)();

// addVertex passes &point.x as an array of three doubles; padding or another member in Point3D
// would break that.
static_assert(sizeof(Point3D) == 3 * sizeof(double), "a point's coordinates are passed as three doubles");

} // namespace

Tessellator::Tessellator(TriangleSink sink) : m_sink(std::move(sink))
{
    m_tess = gluNewTess();
    if (!m_tess)
        throw std::bad_alloc();
    // The _DATA variants pass on the pointer given to gluTessBeginPolygon, which is how the static
    // callbacks find their instance. No edge flag callback is set, as that would limit GLU to
    // separate triangles.
    gluTessCallback(m_tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<GluCallback>(&Tessellator::onBegin));
    gluTessCallback(m_tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<GluCallback>(&Tessellator::onVertex));
    gluTessCallback(m_tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<GluCallback>(&Tessellator::onCombine));
    gluTessCallback(m_tess, GLU_TESS_ERROR_DATA, reinterpret_cast<GluCallback>(&Tessellator::onError));
    gluTessProperty(m_tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(m_tess, 0.0, 0.0, 0.0);
}

Tessellator::~Tessellator()
{
    gluDeleteTess(m_tess);
}

void Tessellator::beginPolygon()
{
    gluTessBeginPolygon(m_tess, this);
}

void Tessellator::endPolygon()
{
    gluTessEndPolygon(m_tess);
}

void Tessellator::beginContour()
{
    gluTessBeginContour(m_tess);
}

void Tessellator::endContour()
{
    gluTessEndContour(m_tess);
}

void Tessellator::addVertex(const Point3D& point)
{
    // GLU copies the location and hands the data pointer back; it never writes through either
    auto* coords = const_cast<double*>(&point.x);
    gluTessVertex(m_tess, coords, coords);
}

void Tessellator::addContour(const std::vector<Point3D>& points)
{
    if (points.empty())
        return;
    beginContour();
    for (const Point3D& p : points)
        addVertex(p);
    endContour();
}

void Tessellator::onBegin(unsigned type, void* self)
{
    auto* t = static_cast<Tessellator*>(self);
    t->m_type = type;
    t->m_buffered = 0;
    t->m_parity = false;
}

void Tessellator::onVertex(void* vertex, void* self)
{
    static_cast<Tessellator*>(self)->vertex(static_cast<const double*>(vertex));
}

void Tessellator::onCombine(double coords[3], void* [4], float[4], void** out, void* self)
{
    auto* t = static_cast<Tessellator*>(self);
    // GLU asks for a new vertex where contours cross or points merge. Each gets its own
    // allocation, so its address holds while m_combined grows; they live as long as the
    // Tessellator.
    auto v = std::make_unique<std::array<double, 3>>(std::array<double, 3>{coords[0], coords[1], coords[2]});
    *out = v->data();
    t->m_combined.push_back(std::move(v));
}

void Tessellator::onError(unsigned, void*)
{
    // the triangles emitted before the error stay; the caller sees what it got
}

void Tessellator::vertex(const double* v)
{
    // The first two vertices of a primitive only fill m_a and m_b; from the third on a triangle
    // can be formed.
    if (m_buffered < 2) {
        (m_buffered == 0 ? m_a : m_b) = v;
        ++m_buffered;
        return;
    }
    switch (m_type) {
    case GL_TRIANGLES:
        emitTriangle(m_a, m_b, v);
        m_buffered = 0;
        break;
    case GL_TRIANGLE_FAN:
        emitTriangle(m_a, m_b, v);
        m_b = v;
        break;
    case GL_TRIANGLE_STRIP:
        // Every second strip triangle is swapped to keep the turning direction: vertices 0, 1, 2,
        // 3 give (0, 1, 2), then (1, 3, 2).
        if (m_parity)
            emitTriangle(m_a, v, m_b);
        else
            emitTriangle(m_a, m_b, v);
        m_a = m_b;
        m_b = v;
        m_parity = !m_parity;
        break;
    default: break;
    }
}

void Tessellator::emitTriangle(const double* a, const double* b, const double* c)
{
    // Counted even when the sink is empty.
    ++m_triangles;
    if (m_sink)
        m_sink(a, b, c);
}

bool tessellatePolygon(const std::vector<Point3D>& points, std::vector<Facet>& facets)
{
    if (points.size() > 2) {
        Tessellator t([&](const double* a, const double* b, const double* c) {
            facets.push_back(Facet::fromVertices({a[0], a[1], a[2]}, {b[0], b[1], b[2]}, {c[0], c[1], c[2]}));
        });
        t.beginPolygon();
        t.addContour(points);
        t.endPolygon();
    }
    return !facets.empty();
}

} // namespace kelvora
