#pragma once
// Closed contours into triangles through GLU's polygon tessellator (odd winding rule, normal
// found by GLU). Each Tessellator hands its own instance to GLU as the polygon data of the
// callbacks, so any number of them may work at once on different threads. Uses: the polygon
// faces of 3D files into facets, and the caps of freeform drawings (outlines minus their holes).

#include "foundation/math/point3d.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct GLUtesselator;

namespace kelvora {

struct Facet;

class Tessellator {
public:
    // Receives every triangle: three pointers to (x, y, z), valid during the call.
    using TriangleSink = std::function<void(const double* a, const double* b, const double* c)>;

    explicit Tessellator(TriangleSink sink);
    Tessellator(const Tessellator&) = delete;
    Tessellator& operator=(const Tessellator&) = delete;
    ~Tessellator();

    void beginPolygon();
    void endPolygon();
    void beginContour();
    void endContour();
    // The point's coordinates must stay where they are until endPolygon.
    void addVertex(const Point3D& point);
    // The points in order as one contour; none adds nothing. They must stay where they are
    // until endPolygon.
    void addContour(const std::vector<Point3D>& points);

    long long triangleCount() const { return m_triangles; }

private:
    static void onBegin(unsigned type, void* self);
    static void onVertex(void* vertex, void* self);
    static void onCombine(double coords[3], void* data[4], float weight[4], void** out, void* self);
    static void onError(unsigned code, void* self);
    void vertex(const double* v);
    void emitTriangle(const double* a, const double* b, const double* c);

    TriangleSink m_sink;
    unsigned m_type = 0;
    const double* m_a = nullptr;
    const double* m_b = nullptr;
    int m_buffered = 0;
    bool m_parity = false;
    long long m_triangles = 0;
    GLUtesselator* m_tess = nullptr;
    std::vector<std::unique_ptr<std::array<double, 3>>> m_combined;
};

// The triangles of one closed polygon appended as facets (each turning as the polygon does,
// its unit normal computed); true when the list is not empty after. Fewer than three points
// add nothing.
bool tessellatePolygon(const std::vector<Point3D>& points, std::vector<Facet>& facets);

} // namespace kelvora
