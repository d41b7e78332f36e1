/*
 * Fills pockets with tool paths, either as nested rings (offsetPocket) or as parallel hatch lines
 * with contours along the wall (parallelPocket), and prepares V-carving along a medial axis. Each
 * pocket function takes its outline from the group and replaces the group's curves with the
 * result, so the outline is converted to integer paths before the group is cleared. contourPass
 * serves both pocket kinds and appends to what is already there, starting each curve near the end
 * of the one before. For V-carving, vCarveGroup comes first and gathers the largest depth, which
 * correctVCarveDepth then adjusts.
 */
#include "toolpath/strategies/vector/pocketing.h"

#include "foundation/math/matrix4x4.h"
#include "toolpath/core/progress_steps.h"
#include "toolpath/strategies/strategy_constants.h"
#include "toolpath/strategies/vector/medial_axis.h"
#include "toolpath/strategies/vector/path_offsets.h"
#include "toolpath/strategies/vector/zig_zag_paths.h"
#include "vector/curve_list.h"
#include "vector/curve_nesting.h"
#include "vector/integer_paths.h"
#include "vector/polyline.h"

#include <cmath>

namespace kelvora::toolpath {

using clip::Path64;
using clip::Paths64;

namespace {

Paths64 closedPaths(const CurveList& group)
{
    Paths64 paths;
    polylinesToPaths(group, paths, true, false);
    return paths;
}

// Without a direction of its own, the finishing pass runs opposite to the pocket; a pocket with
// free direction gets a reversed finishing pass.
int effectiveFinishingDirection(const PocketSettings& s)
{
    if (s.finishingDirection != kDirectionFree)
        return s.finishingDirection;
    return s.direction == kDirectionReversed ? 1 : kDirectionReversed;
}

ZigZagMode hatchMode(int direction)
{
    if (direction == kDirectionFree)
        return ZigZagMode::ZigZag;
    return direction == kDirectionReversed ? ZigZagMode::OneWayReversed : ZigZagMode::OneWay;
}

// Turns about the origin, counter-clockwise for a positive angle. Coordinates are rounded to whole
// units, so turning back need not restore them exactly.
Paths64 rotatedPaths(const Paths64& paths, double angleRad)
{
    const double c = std::cos(angleRad);
    const double s = std::sin(angleRad);
    Paths64 out = paths;
    for (Path64& path : out)
        for (clip::Point64& p : path) {
            const double x = static_cast<double>(p.x);
            const double y = static_cast<double>(p.y);
            p.x = std::llround(x * c - y * s);
            p.y = std::llround(x * s + y * c);
        }
    return out;
}

// Only a positive dz can bring parts above zero, so only then is the list trimmed. It is wrapped
// in a group for the call and taken out again afterwards.
void lift(CurveList& list, double dz)
{
    translateZAll(list, dz);
    if (dz > 0) {
        CurveGroups groups;
        groups.push_back(std::make_unique<CurveList>(std::move(list)));
        trimAboveZ(groups, 0.0);
        list = std::move(*groups.front());
    }
}

} // namespace

// A smaller side of 20 with radius 3 and stepover 2 gives ceil(3.5) = 4. The result is negative
// when the tool is much too wide, and stepover must not be zero.
int expectedRingCount(double minSide, double toolRadius, double stepover)
{
    return static_cast<int>(std::ceil((minSide * 0.5 - toolRadius) / stepover));
}

double ringCornerLimit(double tipOrFluteRadius)
{
    return tipOrFluteRadius / 1.4142135623730951;
}

bool offsetPocket(CalcProgressor* progress, CurveList& group, const PocketSettings& settings)
{
    const double r = settings.toolRadius;
    const double s = settings.stepover;
    if (!(s > 0.0))
        return true;
    const Box3D bounds = listBounds(group);
    const int expected = expectedRingCount(std::min(bounds.sizeX(), bounds.sizeY()), r, s);
    // Only a clearly oversized tool stops here: side 4, radius 5 and stepover 2 give -1, whereas
    // radius 3 gives 0 and still tries a ring. The group ends up empty and the call counts as
    // successful.
    if (expected + 1 <= 0) {
        group.clear();
        return true;
    }
    const Paths64 boundary = closedPaths(group);
    group.clear();

    Paths64 rings;
    std::vector<int> counts;
    offsetRings(boundary, rings, counts, settings.xyAllowance + r, s, settings.cornerLimit, progress, expected);
    std::size_t next = 0;
    // next runs through the flat list while counts tells where each ring ends. It advances in the
    // loop header, so a skipped path does not shift the ones after it.
    for (std::size_t ring = 0; ring < counts.size(); ++ring)
        for (int k = 0; k < counts[ring]; ++k, ++next) {
            if (!isPathClosed(rings[next]))
                continue;
            Polyline* curve = addNewCurve(group);
            pathToClosedPolyline(rings[next], *curve, false);
            curve->setMark(static_cast<int>(ring));
        }
    countRemovedDuplicatePoints(group, 0.001000000001);

    const bool finishingFirst = settings.finishingProfile && settings.insideOut;
    {
        // The block ends the life of nesting, which points to the group, before the group is
        // reordered and extended below.
        CurveNesting nesting(&group, false);
        if (!nesting.calculate(progress, true, !settings.hasInnerRegions))
            return false;
        resetMarksAll(group);
        nesting.numberRegions();
        nesting.setCurveLevels(finishingFirst ? 1 : 0);
        // Rings turn so that, cut in list order, each ends counter-clockwise exactly when h.
        const bool h = settings.insideOut != (settings.direction != kDirectionReversed);
        // In both cases this works out to direction != kDirectionReversed, since h already
        // contains the flip for insideOut.
        const bool ccw = settings.insideOut ? !h : h;
        nesting.orderForMachining(false, false, true, ccw, ccw);
    }
    if (settings.insideOut)
        reverseSequence(group, false);
    if (settings.finishingProfile) {
        // The finishing pass starts from the original boundary and leaves out the allowance, so it
        // runs at exactly the tool radius from the wall.
        contourPass(boundary, group, r, effectiveFinishingDirection(settings));
        if (settings.insideOut)
            setUnsetMarks(group, 1);
    }
    return true;
}

void contourPass(const Paths64& paths, CurveList& group, double offset, int direction)
{
    Paths64 offsets;
    offsetPolygons(paths, offsets, offset, false);
    CurveList curves;
    pathsToClosedPolylines(offsets, curves, false);
    if (direction != kDirectionReversed)
        reverseAll(curves);
    if (curves.size() >= 2) {
        CurveNesting nesting(&curves, false);
        nesting.calculate();
        nesting.orderForMachining(false, false, false, true, false);
    }
    // In an empty group the first curve has no predecessor and keeps its own start.
    const Point3D* previous = group.empty() ? nullptr : group.back()->endPoint();
    Point3D from = previous ? *previous : Point3D();
    while (!curves.empty()) {
        std::unique_ptr<Polyline> curve = curves.take(0);
        if (previous)
            curve->setStartNear(from);
        // The end is copied because the curve itself is handed over to the group.
        from = *curve->endPoint();
        previous = &from;
        group.add(std::move(curve));
    }
}

void parallelPocket(CurveList& group, const PocketSettings& settings)
{
    if (!(settings.stepover > 0.0))
        return;
    const double r = settings.toolRadius;
    const Paths64 plain = closedPaths(group);
    const double angle = settings.parallelAngleDeg * kPi / 180.0;
    const bool rotated = settings.parallelAngleDeg != 0.0;
    // The outline is turned by the negative angle, hatched in that frame, and the hatch is turned
    // back. The contours below use the plain outline and so carry no rounding from the rotation.
    const Paths64 frame = rotated ? rotatedPaths(plain, -angle) : plain;
    group.clear();

    Paths64 area;
    offsetPolygons(frame, area, settings.xyAllowance + r, false);
    Paths64 hatch;
    zigZagPaths(area, hatch, settings.stepover, hatchMode(settings.direction), settings.isLaser);
    if (rotated)
        hatch = rotatedPaths(hatch, angle);
    openPathsToPolylines(hatch, group, settings.insideOut, settings.insideOut);

    // Without an allowance this contour would lie at the same distance as the finishing pass, so
    // it is left out when that pass follows.
    if (settings.xyAllowance != 0.0 || !settings.finishingProfile)
        contourPass(plain, group, settings.xyAllowance + r, settings.direction);
    if (settings.finishingProfile)
        contourPass(plain, group, r, effectiveFinishingDirection(settings));
}

// The depth a cone reaches per unit of half width: 1 at a half angle of 45 degrees, about 1.73 at
// 30.
double coneCotangent(double halfAngleDeg)
{
    return 1.0 / std::tan(halfAngleDeg * kPi / 180.0);
}

void vCarveGroup(const Progressor* progress, CurveList& group, double cotangent, double& maxHalfWidth, double& maxDepth)
{
    CurveList axis;
    double halfWidth = 0.0;
    double depth = 0.0;
    medialAxisCurves(progress, group, axis, cotangent, halfWidth, depth);
    group = std::move(axis);
    // The maxima only grow, so one pair of variables can collect them over several groups.
    maxHalfWidth = std::max(maxHalfWidth, halfWidth);
    maxDepth = std::max(maxDepth, depth);
}

// The paths rise by the tip lift plus the depth that the allowance takes off a cone, the finishing
// copies by the tip lift alone. With allowance 0.2, cotangent 1 and lift 0.1 that is 0.3 and 0.1,
// and the returned depth shrinks by 0.1 with finishing or 0.3 without, following the deepest cut
// that remains.
double correctVCarveDepth(CurveList& paths, CurveList* finishing, double cotangent, double tipLift, double allowance,
                          double maxDepth)
{
    const double b = tipLift;
    const double e = allowance * cotangent + b;
    // Nothing is to be corrected here, and finishing receives no copies either.
    if (allowance == 0.0 && b <= 0.0)
        return maxDepth;
    if (finishing) {
        // The copies have to be made before paths is lifted, or they would carry both shifts.
        CurveList copy;
        appendCopies(paths, copy);
        lift(copy, b);
        setMarkAll(copy);
        while (!copy.empty())
            finishing->add(copy.take(0));
    }
    lift(paths, e);
    return maxDepth - (finishing ? b : e);
}

} // namespace kelvora::toolpath
