#pragma once
// Sampling of the parabolic edges of a Voronoi diagram of segments: the points equidistant
// from a point site and the line of a segment site, as a polyline within a given deviation.

#include "foundation/math/point2d.h"

#include <vector>

namespace kelvora::toolpath {

// Points from `from` to `to` (both on the parabola with this focus and the directrix through
// lineA and lineB), split at the point of largest deviation until every chord lies within
// maxDeviation of the curve. A focus on the directrix gives just the two ends.
std::vector<Point2D> sampleParabola(const Point2D& focus, const Point2D& lineA, const Point2D& lineB,
                                    const Point2D& from, const Point2D& to, double maxDeviation);

} // namespace kelvora::toolpath
