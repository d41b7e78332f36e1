/*
 * Turns a click near a closed curve into a dog-bone candidate. placedCopies makes transformed
 * copies with the same indices as the source curves, and findCandidate picks on them.
 * placeCandidate then decides between one corner and both and chooses the leg for the slot. The
 * result keeps the measures of the placed copy but points to the source curve.
 */
#include "views/edit/dog_bone_candidate.h"

#include "model/vector/dogbones.h"
#include "vector/curve_recognition.h"
#include "vector/polyline.h"
#include "vector/polyline_segment_data.h"

#include <bit>
#include <cmath>
#include <memory>

namespace kelvora {

bool placeCandidate(const PolylineTouchData& touch, const DogboneSettings& settings, double snap, bool reversed,
                    PolylineSegmentData& candidate)
{
    const Polyline* curve = touch.curve;
    if (!curve || !touch.segmentStart)
        return false;
    const double slot = settings.effectiveSlotSize();
    const double previous = touch.positionA;
    const double touched = touch.segmentLength;
    const double next = touch.positionB;
    // The touch values carry the bit pattern of a double; a numeric conversion would give an
    // unrelated number.
    const double fromA = std::bit_cast<double>(touch.touchValueA);
    const double toB = std::bit_cast<double>(touch.touchValueB);
    const int a = touch.startIndex;
    const int b = touch.endIndex;
    Point3D* cornerA = touch.segmentStart;
    Point3D* cornerB = touch.segmentEnd;
    // The strict comparison leaves a tie to the touched segment. For a slot of 6, legs of 5 and 9
    // differ by 1 and 3, so the 5 wins; legs of 4 and 8 both differ by 2, so the touched one
    // stays.
    auto closer = [slot](double other, double own) { return std::fabs(other - slot) < std::fabs(own - slot); };
    // The start corner is tested first, so on a short segment with both corners within the snap
    // distance it wins.
    if (!cornerB || snap >= fromA) {
        // On the previous leg the corner is the end point, so it goes into the end place and the
        // start corner is null.
        if (closer(previous, touched))
            return settings.makeCandidate(reversed, touch, nullptr, curve->previousIndex(a), cornerA, a, previous,
                                          candidate);
        return settings.makeCandidate(reversed, touch, cornerA, a, nullptr, b, touched, candidate);
    }
    if (snap >= toB) {
        // On the next leg the same corner is the start point, so cornerB moves to the start place
        // with index b.
        if (closer(next, touched))
            return settings.makeCandidate(reversed, touch, cornerB, b, nullptr, curve->nextIndex(b), next, candidate);
        return settings.makeCandidate(reversed, touch, nullptr, a, cornerB, b, touched, candidate);
    }
    return settings.makeCandidate(reversed, touch, cornerA, a, cornerB, b, touched, candidate);
}

CurveList placedCopies(const std::vector<Polyline*>& curves, const Matrix4x4& placement)
{
    CurveList placed;
    for (const Polyline* curve : curves) {
        auto copy = std::make_unique<Polyline>();
        // A null entry still adds an empty curve; skipping it would shift the later indices, and
        // findCandidate would name the wrong source.
        if (curve) {
            *copy = *curve;
            copy->transform(placement);
        }
        placed.add(std::move(copy));
    }
    return placed;
}

bool findCandidate(const CurveList& placed, const std::vector<Polyline*>& sources, const Point2D& at, double tolerance,
                   double snap, const DogboneSettings& settings, bool reversed, PolylineSegmentData& candidate)
{
    PolylineTouchData touch;
    if (!pickCurve(placed, at.x, at.y, tolerance, touch))
        return false;
    PolylineSegmentData found;
    if (!placeCandidate(touch, settings, snap, reversed, found))
        return false;
    // Measured as placed, recorded on the source curve, as the dog-bone records keep it.
    Polyline* source = sources.at(std::size_t(found.curveIndex));
    // The caller's candidate is written only now, so a failed search leaves it untouched.
    candidate = found;
    candidate.curve = source;
    // The points found belong to the placed copy, so they are replaced by the source's points at
    // the same indices. A corner that did not qualify stays null.
    candidate.segmentStart = found.segmentStart ? source->getPoint(found.startIndex) : nullptr;
    candidate.segmentEnd = found.segmentEnd ? source->getPoint(found.endIndex) : nullptr;
    return true;
}

} // namespace kelvora
