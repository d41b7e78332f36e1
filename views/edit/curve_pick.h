#pragma once
// Which curves the curve selection may pick and which a click or a dragged rectangle hits, as
// plain values: the picking tool feeds it the curves in part coordinates and edits the
// selection list with the result.

#include "foundation/math/point2d.h"
#include "foundation/math/rect2d.h"

#include <span>
#include <vector>

namespace kelvora {

class Polyline;

// The rule of the operation kind: pocketing and V-carving machine closed curves only, drilling
// only the curves the operation classes as drill holes, profiling any curve with some extent.
enum class CurveRule { Profiling, ClosedOnly, DrillHolesOnly };

// drillholeKind: the operation's class of the curve (0 no drill hole).
bool passesCurveRule(CurveRule rule, const Polyline& curve, int drillholeKind);

struct PickCurve {
    Polyline* source = nullptr;  // what the selection list holds
    std::vector<Point2D> points; // as drawn, in part coordinates
    bool closed = false;
    bool selectable = false; // passes the kind's rule
    bool shown = true;       // its drawing is visible (no hidden layer or file)
    int partner = -1;        // drilling: the index of the other half of a hole drawn as two arcs

    bool pickable() const { return selectable && shown && !points.empty(); }
};

// The first pickable curve, in list order, within tolerance of p; -1 when none.
int pickCurveAt(std::span<const PickCurve> curves, Point2D p, double tolerance);

// Dragged from left to right a rectangle takes the curves wholly inside it, from right to left
// those it touches. Only pickable curves; indices in list order.
enum class RectPick { Inside, Touching };
std::vector<int> curvesInRect(std::span<const PickCurve> curves, const Rect2D& rect, RectPick how);

// Shift adds, Ctrl removes, no modifier replaces. The list keeps the order of selection; true
// when it changed.
enum class PickMode { Replace, Add, Remove };
bool applyPick(std::vector<Polyline*>& selection, std::span<const PickCurve> curves, const std::vector<int>& picked,
               PickMode mode);

} // namespace kelvora
