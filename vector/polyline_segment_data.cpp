/*
 * Resets segment records, derives their island flag and copies their curve part; the curve and
 * point pointers are only stored or cleared, never freed.
 */
#include "vector/polyline_segment_data.h"

#include "vector/polyline.h"

namespace kelvora {

void PolylineSegmentData::reset()
{
    curveIndex = -1;
    owner = 0;
    curve = nullptr;
    isIsland = false;
    segmentStart = nullptr;
    segmentEnd = nullptr;
    startIndex = -1;
    endIndex = -1;
    segmentLength = 0.0;
    positionA = 0.0;
    positionB = 0.0;
}

void PolylineSegmentData::updateIslandFlag()
{
    if (!curve)
        return;
    const int level = curve->mark();
    // Level 1 gives false and level 2 true; 0 or less keeps the old flag.
    if (level > 0)
        isIsland = level % 2 == 0;
}

void PolylineSegmentData::copyCurveFrom(const PolylineSegmentData& other)
{
    curveIndex = other.curveIndex;
    curve = other.curve;
    owner = other.owner;
    isIsland = other.isIsland;
}

void PolylineTouchData::reset()
{
    // The override replaces the base version, so the shared fields need this call.
    PolylineSegmentData::reset();
    touchValueA = 0;
    touchValueB = 0;
}

} // namespace kelvora
