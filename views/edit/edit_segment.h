#pragma once
// The box (with radius and angle ranges on a cylinder) that the segment editor changes, and the
// rules by which a rectangle drawn or dragged in its view becomes a new box: box-defined
// cylinders keep each limit on its side of the axis, operation areas snap to and stay within
// the part's material block. Plain values, so that the rules run without a view.

#include "foundation/math/box3d.h"
#include "views/edit/edit_screen_mapping.h"

#include <QPoint>
#include <QRect>

#include <vector>

namespace kelvora {

// Millimetres and degrees.
struct EditSegment {
    double minX = 0.0;
    double minY = 0.0;
    double minZ = 0.0;
    double minR = 0.0;
    double minA = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    double maxZ = 0.0;
    double maxR = 0.0;
    double maxA = 0.0;

    // All minima at the largest double, all maxima at its negative.
    static EditSegment empty();
    // Vertical extent Z, or the radius range when withRadius.
    Box3D box(bool withRadius) const;
    bool operator==(const EditSegment&) const = default;
};

struct EditSegmentRules {
    bool operationArea = false;    // else the part's material block
    bool bitmapOperation = false;  // Z and radius of the area are not clamped to the block
    bool boxCylinderBlock = false; // part segment whose block is a box-defined cylinder
    bool symmetricCylinder = true;
    bool radiusAsZ = false;  // the vertical screen axis means the radius
    bool viewAlongX = false; // right or left view
    EditSegment limits;
};

struct SegmentRectEdges {
    bool left = true;
    bool top = true;
    bool right = true;
    bool bottom = true;
    bool all() const { return left && top && right && bottom; }
};

enum class SegmentApply { Refused, Applied, AppliedClamped };

// A pixel rectangle onto the segment. Edges without their flag come from screenRect, which
// keeps the rectangle used. clampToLimits (drawn rectangles) clamps an operation area into the
// limits and refuses only one that misses them; without it the area must lie inside. A refusal
// leaves segment as it was.
SegmentApply applyScreenRectToSegment(const EditScreenMapping& mapping, const EditSegmentRules& rules,
                                      const QRect& rect, SegmentRectEdges edges, bool includeAxis, bool clampToLimits,
                                      EditSegment& segment, QRect& screenRect);

struct SegmentRadiusAngle {
    double minR = 0.0;
    double maxR = 0.0;
    double minA = 0.0;
    double maxA = 0.0;
    bool useMinR = false;
    bool useMaxR = false;
    bool useMinA = false;
    bool useMaxA = false;
};

// The side view of a cylinder: radius and angle typed or dragged. False when an operation area
// would miss its limits.
bool applyRadiusAngleToSegment(const EditSegmentRules& rules, const SegmentRadiusAngle& values, EditSegment& segment);

// Operation areas: X, Y and (except for a bitmap operation) Z and radius into limits, the
// angles ordered; false when the area misses limits in X, Y, Z or radius.
bool clampSegmentToLimits(EditSegment& segment, const EditSegment& limits, bool bitmapOperation);
bool segmentInsideLimits(const EditSegment& segment, const EditSegment& limits);

// What the side view along the rotation axis shows of a cylindrical segment, in pixels.
struct SegmentSideView {
    int arcSteps = 0;
    QPoint axisPixel;
    std::vector<QPoint> outerArc; // arcSteps + 1 points from minA to maxA at maxR
    std::vector<QPoint> innerArc; // the same at minR
};

SegmentSideView computeSegmentSideView(const EditScreenMapping& mapping, const EditSegment& segment);

// The lines (pairs of pixels) the side view draws: the arcs, and for an operation area the
// radial lines at the sector's ends, for a part segment the spokes at every 90° (and 45°
// inside a hollow cylinder given with a negative minimum radius).
std::vector<std::pair<QPoint, QPoint>> segmentSideViewLines(const SegmentSideView& view, const EditSegment& segment,
                                                            bool operationArea);

} // namespace kelvora
