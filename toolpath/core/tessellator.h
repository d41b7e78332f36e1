#pragma once
// Closed contours into triangles through GLU's polygon tessellator (odd winding rule, normal
// found by GLU). Each Tessellator hands its own instance to GLU as the polygon data of the
// callbacks, so any number of them may work at once on different threads. Uses: a closed
// polyline into facets (polygon faces of 3D files) and a curve region minus its direct children
// into 2D triangles (filled areas).

#include "foundation/math/point3d.h"
#include "foundation/math/triangle2d.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

struct GLUtesselator;

namespace kelvora {

class CurveRegion;
class Matrix4x4;
class Polyline;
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
    // The curve's points in order as one contour; a curve without points adds nothing.
    void addContour(const Polyline& curve);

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

// The triangles of one closed curve appended as facets; true when the list is not empty after.
bool tessellatePolyline(const Polyline& curve, std::vector<Facet>& facets);
// Every curve into one list; false at the first curve that leaves the list empty.
bool tessellatePolylines(const std::vector<const Polyline*>& curves, std::vector<Facet>& facets);

// The region's curve minus the curves of its direct children, counter-clockwise triangles; an
// island gets none.
std::vector<Triangle2D> tessellateRegion(const CurveRegion& region);
// Each point as a row vector times m; a mirroring matrix flips every triangle back.
void transformTriangles(std::vector<Triangle2D>& triangles, const Matrix4x4& m);

} // namespace kelvora
