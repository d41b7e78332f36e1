#pragma once
// Which way three plane points turn, exact for any finite doubles: tests that must agree on an
// edge two facets share (a point left of it for one is right of it for the other, and on it for
// both) cannot rest on rounded products.

#include "foundation/math/point2d.h"

namespace kelvora {

// +1 when c lies left of the line from a through b (a, b, c counter-clockwise), -1 right of it,
// 0 on it, or when a coordinate is not finite or a product overflows. Swapping any two points
// negates it.
int exactTurn(const Point2D& a, const Point2D& b, const Point2D& c);

} // namespace kelvora
