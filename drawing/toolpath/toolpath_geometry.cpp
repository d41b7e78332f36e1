/*
 * Computes step counts, wrap corrections, line looks, arrow places and grid reductions from plain
 * numbers; only ArrowSpacing keeps state between calls. Both rotary functions drop a zero turn
 * first, then ask RotaryWrapTest whether a revolution may be taken off, and cut what is left into
 * steps. They can return handled false with wrapChange already set, so the two results have to be
 * read separately.
 */
#include "drawing/toolpath/toolpath_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora {

namespace {
// Degrees, for comparing a turn with 360 and a target with the seam.
constexpr double kSeamTol = 1e-6;
// Degrees: a turn no larger than this counts as none.
constexpr double kTurnTol = 1e-4;
} // namespace

int stepsPerRevolution(double angleStepDeg)
{
    if (!(angleStepDeg > 0.0))
        return 1;
    // Adding just under 1 before truncating rounds up but leaves exact quotients alone: a step of
    // 3 gives 120, a step of 7 gives 52 from 51.43.
    return std::max(1, static_cast<int>(360.0 / angleStepDeg + 0.999999));
}

bool RotaryWrapTest::holds(double turnDeg) const
{
    if (skip180 || !fullRotation || !targetWraps)
        return false;
    if (std::fabs(turnDeg) < 360.0 - kSeamTol)
        return false;
    return std::fabs(targetYDeg) <= kSeamTol || std::fabs(targetYDeg - fullRangeDeg) <= kSeamTol;
}

int RotaryIndexSteps::indexAt(int startIndex, int i, int stepsPerRev) const
{
    // Floor rounds backward turns down as well: indexDelta -5 over 10 steps gives -1 at i = 1 and
    // -5 at i = 10. steps must not be 0, which holds for a handled result.
    const int offset = static_cast<int>(std::floor(double(indexDelta) * i / steps));
    int index = startIndex + offset;
    if (stepsPerRev > 0) {
        // The remainder keeps the sign of index, so -3 with 120 steps stays -3 and needs the
        // addition to become 117.
        index %= stepsPerRev;
        if (index < 0)
            index += stepsPerRev;
    }
    return index;
}

RotaryIndexSteps rotaryIndexSteps(int fromIndex, int toIndex, double fromYDeg, double toYDeg, double angleStepDeg,
                                  int stepsPerRev, const RotaryWrapTest& wrap)
{
    RotaryIndexSteps r;
    int k = toIndex - fromIndex;
    if (k == 0)
        return r;
    double m = toYDeg - fromYDeg;
    int target = toIndex;
    // Going from index 0 to 120 at 3 degrees a step, with the target on the seam, takes a whole
    // revolution off: target becomes 0, equal to fromIndex, and only wrapChange -1 is reported.
    if (wrap.holds(std::fabs(k * angleStepDeg))) {
        if (k > 0) {
            r.wrapChange = -1;
            k -= stepsPerRev;
            target -= stepsPerRev;
            m -= 360.0;
        } else {
            r.wrapChange = 1;
            k += stepsPerRev;
            target += stepsPerRev;
            m += 360.0;
        }
        if (target == fromIndex)
            return r;
    }
    r.handled = true;
    r.indexDelta = k;
    r.yDeltaDeg = m;
    // At least one step per index, and more where the angle asks for it: k = 2 with m = 10 gives 4
    // steps, so indexAt returns some indexes twice.
    r.steps = std::max(std::abs(k), static_cast<int>(std::ceil(std::fabs(m) / 3.0)));
    return r;
}

RotaryAngleSteps rotaryAngleSteps(double fromYDeg, double toYDeg, double fromZ, double toZ, const RotaryWrapTest& wrap)
{
    RotaryAngleSteps r;
    double c = toYDeg - fromYDeg;
    if (std::fabs(c) <= kTurnTol)
        return r;
    if (wrap.holds(c)) {
        // The sign has to be read before the next line changes c, since a turn of 360 becomes 0
        // there.
        r.wrapChange = c > 0.0 ? -1 : 1;
        c += c > 0.0 ? -360.0 : 360.0;
        if (std::fabs(c) <= kTurnTol)
            return r;
    }
    const double radius = std::max(std::fabs(fromZ), std::fabs(toZ));
    const double arc = std::fabs(c * std::numbers::pi / 180.0 * radius);
    r.handled = true;
    r.turnDeg = c;
    // A turn of 90 degrees at radius 10 has an arc of 15.7 and gets 16 steps; at radius 0 the 15
    // degree limit still gives 6.
    r.steps = std::max(static_cast<int>(std::lround(arc)), static_cast<int>(std::ceil(std::fabs(c) / 15.0)));
    return r;
}

bool isHiddenRapid(bool showRapid, bool rapid, bool first, bool last)
{
    return !showRapid && rapid && !first && !last;
}

double laserLineWidth(double lineWidth, double toolpathDistancePx, double fluteDiameterPx)
{
    // The 0.01 takes a whole distance down to the next pixel: 4.0 gives 3, while 4.5 gives 4.
    const double burnt = std::min(std::floor(toolpathDistancePx - 0.01), fluteDiameterPx);
    return std::min(10.0, std::max(lineWidth, burnt));
}

double laserShadePercent(double fraction)
{
    // Runs linearly from 75 at fraction 0 through 0 at one half to -75 at fraction 1.
    if (fraction < 0.5)
        return (0.5 - fraction) * 150.0;
    if (fraction > 0.5)
        return -(fraction - 0.5) * 150.0;
    return 0.0;
}

ArrowSpacing::ArrowSpacing(double arrowSize) : m_spacing(25.0 * arrowSize), m_longSegment(5.0 * arrowSize) {}

bool ArrowSpacing::take(double length)
{
    // Counts the arrow as sitting a third of the way along the segment, so the two thirds behind
    // it start the next gap. At size 1, segments of length 3 get their first arrow on the tenth:
    // 27 + 1 exceeds 25.
    if (m_accumulated + length / 3.0 > m_spacing || length > m_longSegment) {
        m_accumulated = 2.0 * length / 3.0;
        return true;
    }
    m_accumulated += length;
    return false;
}

std::array<double, 2> arrowSide(std::array<double, 3> d, double arrowSize,
                                const std::optional<std::array<double, 2>>& previous)
{
    constexpr double kVertical = 1e-4;
    // Also keeps h above 0 for the divisions below.
    if (std::fabs(d[0]) <= kVertical && std::fabs(d[1]) <= kVertical)
        return previous.value_or(std::array<double, 2>{arrowSize, 0.0});
    const double h = std::hypot(d[0], d[1]);
    std::array<double, 2> s{-d[1] / h * arrowSize, d[0] / h * arrowSize};
    // One side for both diagonals of a quadrant pair, so zig-zag rows point their legs alike.
    if ((d[0] >= 0.0) != (d[1] >= 0.0)) {
        // At size 1, direction (1, 1) gives about (-0.7, 0.7) and (1, -1) gives (-0.7, -0.7) after
        // the flip, both towards -x.
        s[0] = -s[0];
        s[1] = -s[1];
    }
    return s;
}

DrawWindow reduceWindow(int m, int n, bool quickDrawing, long long budget)
{
    // The product is formed in long long, as two int sizes could overflow.
    if (quickDrawing && budget < static_cast<long long>(m) * n) {
        const int rootM = static_cast<int>(std::floor(std::sqrt(static_cast<double>(std::max(0LL, budget)))));
        m = std::min(m, rootM);
        // What a narrow m leaves of the budget goes to n: with a budget of 5000, m = 200 and n =
        // 100 become 70 and 70, but m = 10 and n = 1000 become 10 and 454.
        n = std::min<long long>(n, budget / std::max(m + 1, 1));
    }
    return {m, n};
}

void keptStripNodes(std::span<const double> heights, std::vector<int>& kept)
{
    kept.clear();
    const int count = static_cast<int>(heights.size());
    for (int k = 0; k < count; ++k) {
        // The end tests come first so that k - 1 and k + 1 stay in range. Heights 0, 1, 2, 2 keep
        // nodes 0, 2 and 3.
        if (k == 0 || k == count - 1 || heights[k] - heights[k - 1] != heights[k + 1] - heights[k])
            kept.push_back(k);
    }
}

std::optional<int> neighbourColumn(int j, int dj, int columns, bool fullTurn)
{
    const int next = j + dj;
    if (next >= 0 && next < columns)
        return next;
    // With a single column, columns - 2 would be -1.
    if (!fullTurn || columns < 2)
        return std::nullopt;
    return next < 0 ? columns - 2 : 0;
}

std::array<std::optional<double>, 4> cellWalls(std::span<const double> heights, int rows, int columns, int i, int j,
                                               bool fullTurn)
{
    std::array<std::optional<double>, 4> walls;
    const double h = heights[std::size_t(i) * columns + j];
    auto wallTo = [&](int ni, int nj) -> std::optional<double> {
        const double other = heights[std::size_t(ni) * columns + nj];
        // Only the lower of two cells gets the wall, so it is not drawn twice; equal heights get
        // none.
        return other > h ? std::optional<double>(other) : std::nullopt;
    };
    if (i > 0)
        walls[0] = wallTo(i - 1, j);
    if (i + 1 < rows)
        walls[1] = wallTo(i + 1, j);
    if (auto nj = neighbourColumn(j, -1, columns, fullTurn))
        walls[2] = wallTo(i, *nj);
    if (auto nj = neighbourColumn(j, 1, columns, fullTurn))
        walls[3] = wallTo(i, *nj);
    return walls;
}

double rotaryLimitedSpeed(double speed, double length, double angleDeg, double degreesPerSecond)
{
    if (angleDeg <= 0.0 || speed <= 0.0)
        return speed;
    const double t = length > 0.0 ? length / speed : 0.1;
    // Length 100 at speed 50 takes 2 seconds; turning 360 degrees in that time is 180 a second,
    // and a limit of 90 brings the speed down to 25.
    const double rate = std::min(degreesPerSecond, angleDeg / t);
    const double limited = length * rate / angleDeg;
    // Returns the given speed itself when the difference is only rounding.
    return std::abs(limited - speed) <= 1e-4 ? speed : limited;
}

int animationSlices(double maximumDiameter)
{
    // Diameter 5.7 gives 36 slices; from 12 on the cap of 64 holds.
    return std::min(4 * static_cast<int>(std::floor(maximumDiameter)) + 16, 64);
}

} // namespace kelvora
