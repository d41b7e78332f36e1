#pragma once
// Small curve builders shared by the vector tests.

#include "vector/polyline.h"

#include <initializer_list>

namespace kelvora::test {

inline Polyline makeCurve(std::initializer_list<Point3D> points, bool closed)
{
    Polyline c;
    for (const Point3D& p : points)
        c.addPoint(p);
    c.setClosed(closed);
    return c;
}

} // namespace kelvora::test
