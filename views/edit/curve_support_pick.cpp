/*
 * Finds what a click in the tab and dog-bone editors refers to, and turns a found curve spot into
 * a stored tab. nearestCurveSpot() measures against the placed curves, and appendNewTab() takes
 * its result with the same placement, so that the tab lands where the click was measured.
 */
#include "views/edit/curve_support_pick.h"

#include "model/vector/dogbones.h"
#include "model/vector/profiling_tabs.h"
#include "vector/polyline.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

Point2D placedPoint(const Polyline& curve, int index, const Matrix4x4& placement)
{
    // Works on a copy, so the curve itself stays unplaced. The wrapped index lets a closed curve's
    // last segment end at its first point.
    Point3D p = *curve.getPointWrapped(index);
    placement.transformPoint(p.x, p.y, p.z);
    return {p.x, p.y};
}

// The largest fraction a tab record holds: a tab at a segment's end belongs to the next one.
constexpr double kLastFraction = 0.999999;

} // namespace

CurveSpot nearestCurveSpot(const std::vector<Polyline*>& curves, const Matrix4x4& placement, const Point2D& at,
                           double tolerance)
{
    CurveSpot best;
    double bestDistance = tolerance;
    for (Polyline* curve : curves) {
        if (!curve)
            continue;
        for (int s = 0; s < curve->segmentCount(); ++s) {
            const Point2D a = placedPoint(*curve, s, placement);
            const Point2D b = placedPoint(*curve, s + 1, placement);
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double lengthSq = dx * dx + dy * dy;
            // A segment of zero length counts as its start point and avoids a division by zero.
            double t = lengthSq > 0.0 ? ((at.x - a.x) * dx + (at.y - a.y) * dy) / lengthSq : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double distance = std::hypot(a.x + t * dx - at.x, a.y + t * dy - at.y);
            // The best distance starts at the tolerance, so a spot exactly on the limit still
            // counts. An exact tie goes to the later segment: a click at a shared corner gives
            // fraction 0 of the segment starting there.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best.curve = curve;
                best.segment = s;
                best.fraction = std::min(t, kLastFraction);
            }
        }
    }
    return best;
}

namespace {

bool inSquare(const Point2D& p, const Point2D& at, double tolerance)
{
    return std::fabs(p.x - at.x) <= tolerance && std::fabs(p.y - at.y) <= tolerance;
}

} // namespace

int firstTabAt(const std::vector<TabRecord>& tabs, const Point2D& at, double tolerance)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (inSquare(tabs[i].position, at, tolerance))
            return int(i);
    return -1;
}

int firstDogboneAt(const std::vector<DogboneRecord>& dogbones, const Point2D& at, double tolerance)
{
    for (std::size_t i = 0; i < dogbones.size(); ++i)
        if (inSquare(dogbones[i].corner, at, tolerance))
            return int(i);
    return -1;
}

bool appendNewTab(std::vector<TabRecord>& tabs, const CurveSpot& spot, const Matrix4x4& placement)
{
    if (!spot.curve)
        return false;
    TabRecord tab;
    tab.set(spot.curve, spot.segment, spot.fraction);
    // Compared before placing, so a spot that already has an equal tab is refused without
    // computing its position.
    if (std::find(tabs.begin(), tabs.end(), tab) != tabs.end())
        return false;
    // A tab without a point would be drawn and cut at the origin.
    if (!tab.placeOnCurve(placement) || !std::isfinite(tab.position.x) || !std::isfinite(tab.position.y))
        return false;
    tabs.push_back(tab);
    return true;
}

} // namespace kelvora
