#pragma once
// The strategist of the vector strategy: turns curve groups into tool-centre paths in the XY
// plane, one kind of work at a time (profiling, pocketing, V-carving, the flat areas of a
// depth-limited V-carving). Every kind is bracketed by prepare and restore, which centre the
// curves near the origin and build the clipping windows; the per-group algorithms live in
// pocketing.h and path_offsets.h.

#include "foundation/clip/clipper.h"
#include "foundation/math/point2d.h"
#include "foundation/math/point3d.h"
#include "foundation/math/rect2d.h"
#include "vector/curve_list.h"

#include <vector>

namespace kelvora {
class CalcProgressor;
} // namespace kelvora

namespace kelvora::toolpath {

// What the strategist reads of the operation, its cutter and its part.
struct StrategistSettings {
    Rect2D areaRect;               // mm; the XY rectangle of the machining area
    double toolRadius = 0.0;       // mm; the tip radius of a conical cutter, else the flute radius
    double fluteRadius = 0.0;      // mm
    double cornerRadius = 0.0;     // mm; tip radius of a conical cutter with a tip, else flute radius
    double coneHalfAngleDeg = 0.0; // 0 for a cutter without a cone
    double tipLift = 0.0;          // mm a conical cutter's tip lifts its V-carving paths
    bool cutterIsConical = false;
    bool partOnRotationAxis = false;
    bool blockBorderMethodOne = false;
    bool excludeArea = false;
    std::vector<Point2D> exclusionPolygon; // mm; used with excludeArea
    bool usesCurveZ = false;
    double xyAllowance = 0.0; // mm left on the walls
    bool useFinishingProfile = false;
    int finishingDirection = 0; // 0 opposite of the main direction, 1, 2
    // Profiling: strategy 0 on the curve, 1 outside, 2 inside; side is the strategy with outside
    // and inside swapped for mirrored curves.
    int profilingStrategy = 1;
    int profilingSide = 1;
    int profilingDirection = 1; // 0 free, 1, 2 reversed
    bool profilingDeepestFirst = false;
    // Pocketing: strategy 0 parallel, 1 offset rings.
    int pocketingStrategy = 1;
    double pocketingStepover = 0.0; // mm
    int pocketingDirection = 1;
    int pocketOrder = 0; // 1 inside out, 2 alternating
    double parallelAngleDeg = 0.0;
    int vCarvingDirection = 1;
    double vCarvingStepover = 0.0;   // mm
    double vCarveFlatStepover = 0.0; // mm
};

enum class ProfileStrategy { OnCurve = 0, Outside = 1, Inside = 2 };

class PolylineStrategist {
public:
    explicit PolylineStrategist(const StrategistSettings& settings);
    virtual ~PolylineStrategist();

    void profile(CurveGroups& groups);
    void pocket(CalcProgressor* progress, CurveGroups& groups, bool isLaser, bool hasInnerRegions);
    void vCarve(CalcProgressor* progress, CurveGroups& groups, double& maxHalfWidth, double& maxDepth);
    // One inside contour per curve at offset, in the V-carving direction.
    void flatAreaContour(CurveGroups& groups, double offset);
    // The ring pocket of a V-carving's flat area at offset; layered: the V-carving exceeds a
    // roughing layer.
    void flatAreaPocket(CalcProgressor* progress, CurveGroups& groups, double offset, bool lastPass, bool layered,
                        bool hasInnerRegions);
    double coneCotangent() const;

    // Nearest-neighbour order of the groups from the one starting lowest in x + y; closed single
    // curves may start at their best vertex, open chains may be entered from their end.
    static void orderGroups(CurveGroups& groups, bool allowStartShift, bool allowReversal);

    // The common set-up and clean-up of every kind.
    void prepare(CurveGroups& groups, bool forPocketOrVCarve, double margin, bool makeWindows, double windowGrowth);
    void restore(CurveGroups& groups);
    // Cuts the curves at the inner rectangle's sides and drops what lies outside.
    void clipToRect(CurveGroups& groups, bool keepMarks);
    void clipToRect(CurveList& group, bool keepMarks);
    // Intersects closed curves with the (allowance) window.
    void clipToWindow(CurveList& group, bool useAllowanceWindow, bool rotated);
    // Removes the parts of the curves inside the exclusion polygon.
    void excludeAreaClip(CurveList& group);

    const Rect2D& innerRect() const { return m_innerRect; }
    const Rect2D& windowRect() const { return m_windowRect; }
    const Point3D& centre() const { return m_centre; }

private:
    void onCurveProfile(CurveList& group);
    void offsetProfile(CurveList& group, double offset, ProfileStrategy strategy, int side, int direction);
    void offsetOnce(const clip::Paths64& open, const clip::Paths64& closed, CurveList& out, double delta,
                    ProfileStrategy strategy, int side, int direction) const;
    void finishKind(CurveList& group);
    void regroup(CurveGroups& groups) const;
    bool offsetPocketAll(CalcProgressor* progress, CurveGroups& groups, double radius, double stepover, int direction,
                         bool insideOut, bool hasInner);
    double sideMargin() const { return m_settings.blockBorderMethodOne ? m_settings.fluteRadius : 0.0; }

    StrategistSettings m_settings;
    Point3D m_centre;
    clip::Paths64 m_areaPaths;
    clip::Path64 m_windowPath;
    clip::Path64 m_windowPathRotated;
    clip::Path64 m_allowanceWindowPath;
    clip::Path64 m_allowanceWindowPathRotated;
    Rect2D m_windowRect;
    Rect2D m_allowanceWindowRect;
    Rect2D m_innerRect;
    Rect2D m_areaRect;
    bool m_isLaser = false;
};

// The curves (only closed ones when closedOnly) offset outward by distance with round joins,
// appended to out as closed curves in their source direction.
void offsetCurvesOutward(const CurveList& curves, CurveList& out, double distance, bool closedOnly);

} // namespace kelvora::toolpath
