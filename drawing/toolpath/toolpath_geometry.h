#pragma once
// The pure rules behind the toolpath, Z-grid and simulation pictures: how rotary movements are
// cut into steps, when a line strip breaks, where direction arrows go, which grid nodes a line
// keeps, which cells get walls and how far quick drawing cuts a grid. No GL here, so the
// drawings and their tests share one definition.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvora {

// --- Rotary movements -------------------------------------------------------------------------

// Steps per revolution of a rotary 3D toolpath: 360 / angle step, rounded up unless exact.
int stepsPerRevolution(double angleStepDeg);

// The seam test of a rotary movement: on a full-rotation toolpath a wrap-around movement that
// turns a whole revolution and ends on the seam (0 or the full range) goes nowhere.
struct RotaryWrapTest {
    bool fullRotation = false;
    bool targetWraps = false; // the target movement has the wrap-around flag
    double targetYDeg = 0.0;
    double fullRangeDeg = 360.0; // the root's rotation range
    bool skip180 = false;        // the debug shortcut: draw the full turn instead
    bool holds(double turnDeg) const;
};

// A rotary move of a 3D toolpath between two angle indexes, cut so no step turns more than 3
// degrees. handled false: the move is drawn as a straight line.
struct RotaryIndexSteps {
    bool handled = false;
    int steps = 0;        // t
    int indexDelta = 0;   // k after the wrap shortcut
    double yDeltaDeg = 0; // m after the wrap shortcut
    int wrapChange = 0;   // added to the drawing's wrap count
    // The angle index of step i (1..steps), in 0..stepsPerRev-1.
    int indexAt(int startIndex, int i, int stepsPerRev) const;
};
RotaryIndexSteps rotaryIndexSteps(int fromIndex, int toIndex, double fromYDeg, double toYDeg, double angleStepDeg,
                                  int stepsPerRev, const RotaryWrapTest& wrap);

// A rotary move of a vector toolpath: one step per unit of arc length at the larger radius and
// at most 15 degrees a step.
struct RotaryAngleSteps {
    bool handled = false;
    int steps = 0;
    double turnDeg = 0.0; // c after the wrap shortcut
    int wrapChange = 0;
};
RotaryAngleSteps rotaryAngleSteps(double fromYDeg, double toYDeg, double fromZ, double toZ, const RotaryWrapTest& wrap);

// Speed along a rotary movement when the machine limits the turning rate: a movement that would
// turn faster than degreesPerSecond is slowed to it. Lengths per second, angle in degrees.
double rotaryLimitedSpeed(double speed, double length, double angleDeg, double degreesPerSecond);

// --- Strips and styles ------------------------------------------------------------------------

// What decides the look of a movement's line.
struct MovementStyle {
    bool rapid = false;
    bool reduced = false;
    bool laserFree = false;
    bool movesXY = false;
    bool operator==(const MovementStyle&) const = default;
};
// A new line strip begins when the look changes, and for every laser movement. Inline: the
// toolpath lines ask it once a movement.
inline bool beginsNewStrip(const MovementStyle& previous, const MovementStyle& current, bool laser)
{
    return laser || previous != current;
}
// A hidden rapid movement leaves a gap, except the first and the last of the toolpath.
bool isHiddenRapid(bool showRapid, bool rapid, bool first, bool last);

// Line width of a laser's cutting movement on a bitmap: as wide as the burnt line, at least
// the base line width, at most 10 pixels.
double laserLineWidth(double lineWidth, double toolpathDistancePx, double fluteDiameterPx);
// Shading of a laser movement by its intensity f: positive lightens, negative darkens, percent.
double laserShadePercent(double fraction);

// --- Direction arrows -------------------------------------------------------------------------

// Spacing of the arrows along the drawn segments. take answers whether a segment of length L
// gets an arrow, and keeps the accumulated length.
class ArrowSpacing {
public:
    explicit ArrowSpacing(double arrowSize = 1.0);
    bool take(double length);
    double accumulated() const { return m_accumulated; }

private:
    double m_spacing;
    double m_longSegment;
    double m_accumulated = 0.0;
};

// The horizontal side vector of an arrow along direction d (scaled to the arrow size): a
// vertical direction keeps the previous side, or (size, 0) when there is none.
std::array<double, 2> arrowSide(std::array<double, 3> direction, double arrowSize,
                                const std::optional<std::array<double, 2>>& previous);

// --- Grids ------------------------------------------------------------------------------------

// The drawn window of a grid in quick drawing: last first index m and last second index n.
struct DrawWindow {
    int m = 0;
    int n = 0;
};
DrawWindow reduceWindow(int m, int n, bool quickDrawing, long long budget);

// Indexes of the nodes a wireframe strip keeps: the ends and every node where the height step
// changes (exact comparison), so straight runs collapse to their ends.
void keptStripNodes(std::span<const double> heights, std::vector<int>& kept);

// The neighbour column of j in direction dj (-1 or +1), or nullopt outside the grid. On a full
// turn the column before 0 is columns - 2 and the one after the last is 0 (the last column
// repeats the first angle).
std::optional<int> neighbourColumn(int j, int dj, int columns, bool fullTurn);

// Heights a rendered cell's walls rise to, towards -i, +i, -j, +j; nullopt: no wall there.
// Row-major heights, rows along the first index.
std::array<std::optional<double>, 4> cellWalls(std::span<const double> heights, int rows, int columns, int i, int j,
                                               bool fullTurn);

// --- Tool ------------------------------------------------------------------------------------

// Slices of the round tool shapes during an animation.
int animationSlices(double maximumDiameter);

} // namespace kelvora
