#pragma once
// Where a click in the tab and dog-bone editors lands: the nearest spot on the operation's
// curves (for a new tab) and the nearest existing tab or dog-bone. Curves are measured as
// placed on the part; a record keeps its position on the unplaced curve.

#include "foundation/math/matrix4x4.h"
#include "foundation/math/point2d.h"

#include <vector>

namespace kelvora {

class DogboneRecord;
class Polyline;
class TabRecord;

struct CurveSpot {
    Polyline* curve = nullptr; // null: nothing within the tolerance
    int segment = -1;
    double fraction = 0.0; // 0 .. below 1 along the segment
};

CurveSpot nearestCurveSpot(const std::vector<Polyline*>& curves, const Matrix4x4& placement, const Point2D& at,
                           double tolerance);
// The first record in list order whose point lies in the square of half-width tolerance around
// at (tabs by their placed position, dog-bones by corner); -1 when none does. List order, not
// distance, so the record the user sees highlighted is the one a click removes.
int firstTabAt(const std::vector<TabRecord>& tabs, const Point2D& at, double tolerance);
int firstDogboneAt(const std::vector<DogboneRecord>& dogbones, const Point2D& at, double tolerance);
// A new tab at the spot, placed on the part, appended unless its point cannot be computed or an
// equal tab is in the list already; true when appended.
bool appendNewTab(std::vector<TabRecord>& tabs, const CurveSpot& spot, const Matrix4x4& placement);

} // namespace kelvora
