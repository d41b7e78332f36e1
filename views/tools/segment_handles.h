#pragma once
// The arithmetic of the segment resize tool as plain values: which handle lies under the
// pointer, whether an edge drag may go on, the rectangle a step proposes, and the angle and
// radius a drag of the cylinder's side view gives. The tool feeds it the controller's state.

#include <QPoint>
#include <QRect>

#include <optional>
#include <utility>

namespace kelvora {

// What a press would drag. Codes 1 to 8 are sides of the screen rectangle, 9 to 12 the limits
// of a cylinder seen along its axis.
enum SegmentHandle : int {
    HandleNone = 0,
    HandleLeft = 1,
    HandleTop = 2,
    HandleRight = 3,
    HandleBottom = 4,
    HandleTopLeft = 5,
    HandleTopRight = 6,
    HandleBottomLeft = 7,
    HandleBottomRight = 8,
    HandleMinAngle = 9,
    HandleMaxAngle = 10,
    HandleMinRadius = 11,
    HandleMaxRadius = 12,
};

// fmod into (0, 360], except that 0 itself stays 0.
double wrapDegrees(double angle);
// low < a < high, also when the range runs past 360 (the angle is then tried a turn higher).
bool isAngleInRange(double a, double low, double high);

// A handle of the screen rectangle (x1 left, y1 top, x2 right, y2 bottom). axialOnly: only the
// left and right edges; lowerAllowed: the bottom edge and corners too.
int planarSegmentHandle(const QRect& rect, const QPoint& pos, int tolerance, bool axialOnly, bool lowerAllowed);

struct RadialHandleQuery {
    double radius = 0.0; // model radius under the pointer
    double angle = 0.0;  // degrees about X under the pointer
    double minR = 0.0;
    double maxR = 0.0;
    double minA = 0.0;
    double maxA = 0.0;
    double radiusTolerance = 0.0; // millimetres
    double angleTolerance = 2.0;  // degrees
    bool areaEdit = false;        // only an area has angle lines to drag
    bool lowerLocked = false;     // only the maximum radius moves
};
int radialSegmentHandle(const RadialHandleQuery& q);

// May an edge at e (opposite side o) follow the pointer from l to p within the view (vl, vh)?
bool canDragLowEdge(int e, int o, int vl, int vh, int l, int p, int tolerance);
bool canDragHighEdge(int o, int e, int vl, int vh, int l, int p, int tolerance);

// One drag step of an edge or corner (handles 1 to 8).
struct SegmentResizeStep {
    enum Kind { Nothing, Apply, Warp } kind = Nothing;
    QRect rect;        // Apply: the new rectangle
    bool left = false; // Apply: the sides it changes
    bool top = false;
    bool right = false;
    bool bottom = false;
    QPoint warpTo; // Warp: the grabbed edge or corner
};
// Where the pointer goes back to after a refused step: onto the grabbed edge or corner of rect,
// keeping the last position's other coordinate.
QPoint segmentHandleWarpPoint(int handle, const QRect& rect, const QPoint& last);
SegmentResizeStep segmentResizeStep(int handle, const QRect& rect, const QRect& view, const QPoint& last,
                                    const QPoint& pos, int tolerance);

// The angle limits after dragging the minimum (or maximum) angle line to c, or nothing when
// the step is ignored. Without A values beyond 360 the range is shifted by whole turns to stay
// within -360 to 360.
std::optional<std::pair<double, double>> dragMinAngle(double c, double minA, double maxA, bool mayExceed360);
std::optional<std::pair<double, double>> dragMaxAngle(double c, double minA, double maxA, bool mayExceed360);

// A radius dragged to the pointer: negative once it lies across the axis from where it was
// grabbed (more than 90 degrees away, or less when grabbed on the far side).
double signedDragRadius(double radius, double angle, double pressAngle, bool pressFlipped);

} // namespace kelvora
