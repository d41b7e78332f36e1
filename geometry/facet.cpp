/*
 * Applies matrices in place to a triangle's corners, and on request to its normal, and rejects
 * plainly degenerate triangles.
 */
#include "geometry/facet.h"

#include "foundation/math/matrix4x4.h"

namespace kelvora {

void Facet::transform(const Matrix4x4& m, bool withNormal)
{
    vertex0.transform(m);
    vertex1.transform(m);
    vertex2.transform(m);
    if (withNormal)
        normal.transformNormal(m);
}

void Facet::transformXY(const Matrix4x4& m, bool withNormal)
{
    vertex0.transformXY(m);
    vertex1.transformXY(m);
    vertex2.transformXY(m);
    if (withNormal)
        normal.transformXY(m);
}

void Facet::transformYZ(const Matrix4x4& m)
{
    vertex0.transformYZ(m);
    vertex1.transformYZ(m);
    vertex2.transformYZ(m);
}

void Facet::transformXZ(const Matrix4x4& m)
{
    vertex0.transformXZ(m);
    vertex1.transformXZ(m);
    vertex2.transformXZ(m);
}

bool Facet::isValid() const
{
    if (vertex0 == vertex1 || vertex1 == vertex2 || vertex0 == vertex2)
        return false;
    // Counts the axes on which all three corners hold exactly the same value. Corners (0,0,0),
    // (1,0,0), (2,0,0) agree in y and z, so the count is 2 and the facet is rejected; a triangle
    // lying in a plane of constant z counts 1 and passes.
    int flatAxes = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const double v = vertex0.coordinate(axis);
        if (vertex1.coordinate(axis) == v && vertex2.coordinate(axis) == v)
            ++flatAxes;
    }
    return flatAxes < 2;
}

} // namespace kelvora
