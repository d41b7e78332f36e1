/*
 * Applies an edit to a copy of the segment and hands it back only if the rules accept it; also
 * builds the lines of the side view. A screen rectangle goes through EditScreenMapping into a box,
 * then through the cylinder rules for a part's block, or through snapping and the limit test for
 * an operation area. Typed radii and angles take a shorter path to the same clamping.
 * computeSegmentSideView samples both arcs into pixels, and segmentSideViewLines joins those
 * points.
 */
#include "views/edit/edit_segment.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

namespace kelvora {

namespace {

// Slack for rounding errors: a bound this far past a limit still passes, and is not pulled back
// onto it.
constexpr double kInsideTolerance = 1e-9;

void orderPair(double& low, double& high)
{
    if (low > high)
        std::swap(low, high);
}

// Touching counts: 0..5 against limits 5..10 overlaps, and clamping then leaves 5..5.
bool overlaps(double min, double max, double limitMin, double limitMax)
{
    return min <= limitMax && max >= limitMin;
}

// std::clamp requires limitMin <= limitMax, so the limits must be ordered.
void clampPair(double& min, double& max, double limitMin, double limitMax)
{
    min = std::clamp(min, limitMin, limitMax);
    max = std::clamp(max, limitMin, limitMax);
}

bool insideLimits(double min, double max, double limitMin, double limitMax)
{
    return min >= limitMin - kInsideTolerance && max <= limitMax + kInsideTolerance;
}

// A box-defined cylinder's limit keeps its side of the axis: a minimum must stay below 0, a
// maximum above; a symmetric cylinder mirrors the changed one.
void keepSideOfAxis(double oldMin, double oldMax, double& min, double& max, bool symmetric)
{
    // Both flags are taken before a value moves, so a mirrored limit does not count as an edited
    // one. Symmetric, from -10..10: a min of -15 gives -15..15, while a min of 3 falls back to
    // -10. If both were changed to valid values, min decides.
    const bool minChanged = min != oldMin;
    const bool maxChanged = max != oldMax;
    if (minChanged && min >= 0.0)
        min = oldMin;
    else if (minChanged && symmetric)
        max = -min;
    if (maxChanged && max <= 0.0)
        max = oldMax;
    else if (maxChanged && symmetric)
        min = -max;
}

void snapOnto(double& value, double limit, double tolerance)
{
    if (std::fabs(value - limit) <= tolerance)
        value = limit;
}

} // namespace

// The inverted ranges suit gathering bounds, as the first value taken in by min or max replaces
// them.
EditSegment EditSegment::empty()
{
    EditSegment s;
    s.minX = s.minY = s.minZ = s.minR = s.minA = DBL_MAX;
    s.maxX = s.maxY = s.maxZ = s.maxR = s.maxA = -DBL_MAX;
    return s;
}

Box3D EditSegment::box(bool withRadius) const
{
    return Box3D::fromValues(minX, minY, withRadius ? minR : minZ, maxX, maxY, withRadius ? maxR : maxZ);
}

// All four ranges are tested before the first clamp, so a refusal changes nothing. A bitmap
// operation is exempt from the Z and radius clamp, not from that test. Angles are put in order but
// not limited.
bool clampSegmentToLimits(EditSegment& s, const EditSegment& l, bool bitmapOperation)
{
    if (!overlaps(s.minX, s.maxX, l.minX, l.maxX) || !overlaps(s.minY, s.maxY, l.minY, l.maxY)
        || !overlaps(s.minZ, s.maxZ, l.minZ, l.maxZ) || !overlaps(s.minR, s.maxR, l.minR, l.maxR))
        return false;
    clampPair(s.minX, s.maxX, l.minX, l.maxX);
    clampPair(s.minY, s.maxY, l.minY, l.maxY);
    if (!bitmapOperation) {
        clampPair(s.minZ, s.maxZ, l.minZ, l.maxZ);
        clampPair(s.minR, s.maxR, l.minR, l.maxR);
    }
    orderPair(s.minA, s.maxA);
    return true;
}

bool segmentInsideLimits(const EditSegment& s, const EditSegment& l)
{
    return insideLimits(s.minX, s.maxX, l.minX, l.maxX) && insideLimits(s.minY, s.maxY, l.minY, l.maxY)
           && insideLimits(s.minZ, s.maxZ, l.minZ, l.maxZ) && insideLimits(s.minR, s.maxR, l.minR, l.maxR);
}

SegmentApply applyScreenRectToSegment(const EditScreenMapping& mapping, const EditSegmentRules& rules,
                                      const QRect& rect, SegmentRectEdges edges, bool includeAxis, bool clampToLimits,
                                      EditSegment& segment, QRect& screenRect)
{
    const bool all4 = edges.all();
    Box3D box = segment.box(false);
    // usedRect and c are working copies, so that a refusal below leaves screenRect and segment
    // alone.
    QRect usedRect = screenRect;
    mapping.applyScreenRectToBox(rect, edges.left, edges.top, edges.right, edges.bottom, box, usedRect);
    EditSegment c = segment;
    c.minX = box.minX;
    c.maxX = box.maxX;
    c.minY = box.minY;
    c.maxY = box.maxY;
    c.minZ = box.minZ;
    c.maxZ = box.maxZ;
    if (rules.radiusAsZ) {
        c.minR = box.minZ;
        c.maxR = box.maxZ;
        c.minZ = segment.minZ;
        c.maxZ = segment.maxZ;
    }

    if (!rules.operationArea && rules.boxCylinderBlock) {
        if (all4 && rules.viewAlongX) {
            // A rectangle drawn across the axis defines the cylinder.
            if (!rules.symmetricCylinder) {
                // With includeAxis a rectangle beside the axis is stretched to reach it: Y 5..20
                // becomes 0..20.
                if (includeAxis) {
                    orderPair(c.minY, c.maxY);
                    orderPair(c.minZ, c.maxZ);
                    c.minY = std::min(c.minY, 0.0);
                    c.maxY = std::max(c.maxY, 0.0);
                    c.minZ = std::min(c.minZ, 0.0);
                    c.maxZ = std::max(c.maxZ, 0.0);
                } else {
                    orderPair(c.minY, c.maxY);
                    orderPair(c.minZ, c.maxZ);
                }
            } else {
                // The edge farther from the axis decides: Y -5..20 becomes -20..20.
                c.maxY = std::max(std::fabs(c.minY), std::fabs(c.maxY));
                c.maxZ = std::max(std::fabs(c.minZ), std::fabs(c.maxZ));
                c.minY = -c.maxY;
                c.minZ = -c.maxZ;
            }
        } else {
            keepSideOfAxis(segment.minY, segment.maxY, c.minY, c.maxY, rules.symmetricCylinder);
            keepSideOfAxis(segment.minZ, segment.maxZ, c.minZ, c.maxZ, rules.symmetricCylinder);
        }
    }

    const EditSegment& l = rules.limits;
    if (rules.operationArea && all4) {
        // A drawn edge moves in whole pixels and could miss a limit by a fraction. At 4 pixels per
        // mm the tolerance is 0.25, so a maxX of 100.2 goes onto a limit of 100. This has to
        // precede segmentInsideLimits, which would refuse the 100.2.
        const double tolerance = mapping.pixelsToUnits(1);
        snapOnto(c.minX, l.minX, tolerance);
        snapOnto(c.maxX, l.maxX, tolerance);
        snapOnto(c.minY, l.minY, tolerance);
        snapOnto(c.maxY, l.maxY, tolerance);
        snapOnto(c.minZ, l.minZ, tolerance);
        snapOnto(c.maxZ, l.maxZ, tolerance);
    }

    bool clamped = false;
    if (rules.operationArea) {
        if (clampToLimits) {
            const EditSegment before = c;
            if (!clampSegmentToLimits(c, l, rules.bitmapOperation))
                return SegmentApply::Refused;
            // The comparison covers the angles too, so a swapped pair also counts as clamped.
            clamped = !(before == c);
        } else if (!segmentInsideLimits(c, l)) {
            return SegmentApply::Refused;
        }
    }
    segment = c;
    screenRect = usedRect;
    return clamped ? SegmentApply::AppliedClamped : SegmentApply::Applied;
}

bool applyRadiusAngleToSegment(const EditSegmentRules& rules, const SegmentRadiusAngle& v, EditSegment& segment)
{
    EditSegment c = segment;
    if (v.useMinR)
        c.minR = v.minR;
    if (v.useMaxR)
        c.maxR = v.maxR;
    if (v.useMinA)
        c.minA = v.minA;
    if (v.useMaxA)
        c.maxA = v.maxA;
    if (!rules.operationArea) {
        // maxR comes first because it is the upper bound of the next clamp. A new minR of 12 with
        // maxR 10 becomes 10; a negative minR that was not edited is kept.
        c.maxR = std::max(c.maxR, 0.0);
        if (v.useMinR)
            c.minR = std::clamp(c.minR, 0.0, c.maxR);
    } else if (!clampSegmentToLimits(c, rules.limits, rules.bitmapOperation)) {
        return false;
    }
    segment = c;
    return true;
}

SegmentSideView computeSegmentSideView(const EditScreenMapping& m, const EditSegment& s)
{
    SegmentSideView view;
    // One step per whole degree, from 1 to 360: a span of 90° gives 90 steps and 91 points, 30.7°
    // gives 30 slightly longer steps, 720° gives 360 steps of 2°.
    int steps = static_cast<int>(std::fabs(s.maxA - s.minA));
    if (steps < 2)
        steps = 1;
    view.arcSteps = std::min(steps, 360);
    view.axisPixel = QPoint(m.planeToPixelX(0.0), m.planeToPixelY(0.0));
    view.outerArc.reserve(view.arcSteps + 1);
    view.innerArc.reserve(view.arcSteps + 1);
    for (int i = 0; i <= view.arcSteps; ++i) {
        const double a = (s.minA + double(i) / view.arcSteps * (s.maxA - s.minA)) * M_PI / 180.0;
        // Plane coordinates of the side view: Y across, Z up; 0° points along +Z towards +Y.
        view.outerArc.emplace_back(m.planeToPixelX(s.maxR * std::sin(a)), m.planeToPixelY(s.maxR * std::cos(a)));
        view.innerArc.emplace_back(m.planeToPixelX(s.minR * std::sin(a)), m.planeToPixelY(s.minR * std::cos(a)));
    }
    return view;
}

std::vector<std::pair<QPoint, QPoint>> segmentSideViewLines(const SegmentSideView& view, const EditSegment& s,
                                                            bool operationArea)
{
    std::vector<std::pair<QPoint, QPoint>> lines;
    const int n = view.arcSteps;
    // A default view has no points; leaving here also keeps front() and back() below valid.
    if (n <= 0 || int(view.outerArc.size()) != n + 1 || int(view.innerArc.size()) != n + 1)
        return lines;
    for (int i = 0; i < n; ++i)
        lines.emplace_back(view.outerArc[i], view.outerArc[i + 1]);
    // The inner arc is dropped where it would repeat the outer one: their ends share pixels, or on
    // a full circle the radii differ only in sign, as -10 and 10 trace the same circle half a turn
    // apart.
    const bool innerOnOuter =
        (view.innerArc.front() == view.outerArc.front() && view.innerArc.back() == view.outerArc.back())
        || (n == 360 && std::fabs(std::fabs(s.minR) - std::fabs(s.maxR)) < 1e-4);
    if (!innerOnOuter) {
        for (int i = 0; i < n; ++i)
            lines.emplace_back(view.innerArc[i], view.innerArc[i + 1]);
    }
    if (operationArea) {
        lines.emplace_back(view.outerArc.front(), view.innerArc.front());
        const bool endsCoincide = view.outerArc.back() == view.innerArc.back();
        // After a full turn, such as 0..360, the end line would repeat the start line.
        const bool fullCircle = n == 360 && std::fabs(std::fabs(s.minA + 360.0) - std::fabs(s.maxA)) < 1e-4;
        if (!endsCoincide && !fullCircle)
            lines.emplace_back(view.outerArc.back(), view.innerArc.back());
        return lines;
    }
    // The part's block runs all the way round: spokes every 90° (45° from the axis inside).
    if (n < 360)
        return lines;
    // With 360 steps over 0..360 the index is the angle in degrees. A negative minR makes these
    // spokes end at the axis.
    if (s.maxR > 0.0) {
        for (int a = 0; a < 360; a += 90)
            lines.emplace_back(view.outerArc[a], s.minR < 0.0 ? view.axisPixel : view.innerArc[a]);
    }
    if (s.minR < 0.0) {
        for (int a = 45; a < 360; a += 90)
            lines.emplace_back(s.maxR > 0.0 ? view.axisPixel : view.outerArc[a], view.innerArc[a]);
    }
    return lines;
}

} // namespace kelvora
