/*
 * Fills closed curves with triangles by running them through the tessellator as contours of one
 * polygon, so that curves inside others can cut holes. The callback collects the x and y values
 * while the polygon is processed.
 */
#include "drawing/data/freeform_caps.h"

#include "foundation/math/point3d.h"
#include "geometry/tessellator.h"
#include "vector/polyline.h"

#include <utility>

namespace kelvora {

std::vector<double> freeformCapTriangles(const std::vector<Polyline>& curves)
{
    std::vector<double> triangles;
    Tessellator tessellator([&triangles](const double* a, const double* b, const double* c) {
        // Twice the signed area. For (0,0), (0,1), (1,0) it is -1, a clockwise triangle, so b and
        // c change places.
        const double turn = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        if (turn < 0.0)
            std::swap(b, c);
        for (const double* v : {a, b, c}) {
            triangles.push_back(v[0]);
            triangles.push_back(v[1]);
        }
    });
    // Flat copies: the tessellator keeps pointers to the points until the polygon ends.
    std::vector<std::vector<Point3D>> flat;
    flat.reserve(curves.size());
    tessellator.beginPolygon();
    for (const Polyline& curve : curves) {
        // Fewer than three points enclose no area.
        if (curve.count() < 3)
            continue;
        auto& points = flat.emplace_back();
        points.reserve(std::size_t(curve.count()));
        for (int i = 0; i < curve.count(); ++i)
            points.push_back(Point3D{curve.getPoint(i)->x, curve.getPoint(i)->y, 0.0});
        tessellator.addContour(points);
    }
    tessellator.endPolygon();
    return triangles;
}

} // namespace kelvora
