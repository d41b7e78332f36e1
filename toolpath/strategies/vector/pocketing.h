#pragma once
// Pocketing and V-carving of one curve group (an outer curve with its islands and the outer
// curves nested in them), on curves centred near the origin: offset rings or zig-zag hatching
// with an optional finishing contour, and V-carving along the medial axis with the tip and
// allowance correction. Windows, the exclusion area and the ordering of groups belong to the
// strategist that calls these.

#include "foundation/clip/clipper.h"

namespace kelvora {
class CalcProgressor;
class CurveList;
class Progressor;
} // namespace kelvora

namespace kelvora::toolpath {

// Cutting directions as the operation stores them; 0 leaves the choice free.
inline constexpr int kDirectionFree = 0;
inline constexpr int kDirectionReversed = 2;

struct PocketSettings {
    double toolRadius = 0.0;  // mm; the tip radius of a conical cutter with a tip
    double stepover = 0.0;    // mm between rings or rows
    double cornerLimit = 0.0; // mm; a stepover above it gets a half-step ring at the centre
    double xyAllowance = 0.0; // mm left on the walls by the roughing rings
    int direction = 1;        // pocketing direction: 0 free, 1, 2 reversed
    bool insideOut = false;   // innermost ring first
    bool hasInnerRegions = false;
    bool finishingProfile = false;
    int finishingDirection = 0; // 0: opposite of the pocketing direction
    double parallelAngleDeg = 0.0;
    bool isLaser = false; // hatch rows are not connected along the walls
};

// The ring count a pocket is expected to need; below 0 when not even the first ring fits.
int expectedRingCount(double minSide, double toolRadius, double stepover);

// The corner limit of the rings: a tool of radius t leaves no corner uncut while rings are at
// most t / sqrt(2) apart.
double ringCornerLimit(double tipOrFluteRadius);

// Replaces the group's closed curves by the rings that clear it, ring index in mark 0 while
// nesting, then the region depth (+1 with a finishing profile cut inside out); the finishing
// contour, when asked for, follows. A pocket too small for the first ring loses its curves.
// False when the nesting of the rings failed (cancelled). progress may be null. A stepover
// that is not positive leaves the group as it is (here and in parallelPocket).
bool offsetPocket(CalcProgressor* progress, CurveList& group, const PocketSettings& settings);

// Replaces the group's closed curves by zig-zag hatch rows at settings.parallelAngleDeg, a
// contour pass at allowance + radius unless a finishing profile replaces it, and the finishing
// contour.
void parallelPocket(CurveList& group, const PocketSettings& settings);

// Appends to group one closed curve per inward offset of paths at offset, outermost first,
// each starting at its vertex nearest to where the previous curve ended.
void contourPass(const clip::Paths64& paths, CurveList& group, double offset, int direction);

// 1 / tan of the cone half angle: depth per unit of half width.
double coneCotangent(double halfAngleDeg);

// Replaces the group's curves (nesting levels in mark 0) by their V-carving paths: the medial
// axis at depth -distance * cotangent. Raises maxHalfWidth and maxDepth to the group's values.
void vCarveGroup(const Progressor* progress, CurveList& group, double cotangent, double& maxHalfWidth,
                 double& maxDepth);

// Lifts V-carving paths by the allowance (allowance * cotangent) and the tip lift; parts above
// z = 0 are cut away. With a finishing profile a copy lifted by the tip only, marked 1, is
// appended to finishing. Returns the corrected largest depth (a positive depth below z = 0).
double correctVCarveDepth(CurveList& paths, CurveList* finishing, double cotangent, double tipLift, double allowance,
                          double maxDepth);

} // namespace kelvora::toolpath
