/*
 * Turns straight plunges in a movement chain into zig-zag descents, editing the chain in place.
 * rampIn finds the plunges with findRampStart and hands them to rampAt, which collects the path
 * ahead, adds points on steep climbs, splits the depth into passes and inserts these before the
 * plunge's movement. The steps hand their results on in m_points, m_index, m_rise and m_passes, so
 * their order is fixed. Passes are stacked from the bottom up, the top point of one being the foot
 * of the next.
 */
#include "toolpath/strategies/grid/ramp.h"

#include "toolpath/strategies/grid/engagement.h"
#include "toolpath/strategies/tc_layer.h"
#include "toolpath/strategies/type_base_root.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvora::toolpath {

namespace {

constexpr double kSameXY = 1e-6;
// Besides heights, this is the slack for leftover path length in mm and for the turn angle in
// radians, so a change reaches further than the Z tests.
constexpr double kZTol = 1e-4;

bool sameXY(const TCMovement& a, const TCMovement& b)
{
    return std::fabs(a.x() - b.x()) <= kSameXY && std::fabs(a.y() - b.y()) <= kSameXY;
}

} // namespace

void RampPoint::setFrom(TCMovement* m, const TCMovement* previous, const TypeRoot& root, double radius)
{
    movement = m;
    position = m->basePosition();
    exact = {m->calc().gridRowPosition, m->calc().gridColumnPosition};
    segment = previous ? root.travelAtHeight(previous->base(), m->base(), radius) : 0.0;
    pastMinimum = previous != nullptr;
}

void RampPoint::interpolate(double t, const RampPoint& previous)
{
    position = previous.position + (position - previous.position) * t;
    exact = previous.exact + (exact - previous.exact) * t;
    // Needs the old segment length, so it runs before the scaling: cumulative 14, segment 4 and t
    // 0.25 give 14 - 3 = 11, then a segment of 1.
    cumulative -= segment * (1.0 - t);
    segment *= t;
    copied = false;
}

ChainRamp::ChainRamp(TCChain& chain, const RampSettings& settings, const EngagementFeed* clearance)
    : m_chain(chain), m_settings(settings), m_clearance(clearance)
{
    const double angle = settings.rampAngleDeg < 1.0 || settings.rampAngleDeg > 45.0 ? 5.0 : settings.rampAngleDeg;
    m_tanA = std::tan(angle * std::numbers::pi / 180.0);
    // A 10 mm flute diameter at 5 degrees gives a minimum length of 0.5 mm and a minimum drop of
    // about 0.044 mm.
    m_minLength = 0.05 * settings.fluteDiameter;
    m_minDrop = m_minLength * m_tanA;
}

bool ChainRamp::isRotaryWithWrap() const
{
    const TypeBaseRoot* root = m_chain.strategy();
    return root && root->isRotary() && root->isFullRotation();
}

// True means the chain was long enough to be searched, not that a ramp went in.
bool ChainRamp::rampIn(bool trackCells, const TCChain* previousChain)
{
    const int count = m_chain.childCount();
    if (count < 2 || (m_chain.firstMovement()->hasAnyCalcFlag(CalcLink) && count <= 2))
        return false;
    const double topZ = m_settings.topZ;
    const double cutterStep = trackCells ? m_settings.cutterStep : 0.0;
    double level = topZ;
    double startZ = topZ;
    Position s = findRampStart(m_chain.begin(), startZ, previousChain ? previousChain->lastMovement() : nullptr);
    if (trackCells && s == m_chain.end())
        m_chain.markCellsUsed(m_chain.begin(), m_chain.end());
    while (s != m_chain.end()) {
        if (!(trackCells && m_clearance && !m_clearance->clearanceZ(*TCChain::movementAt(s), cutterStep, level)))
            rampAt(s, std::min(level, topZ));
        level = topZ;
        // Starting behind s misses nothing: s was accepted because the next movement has another
        // X, Y, so that one cannot be a plunge from s.
        Position next = findRampStart(std::next(s), startZ, nullptr);
        if (trackCells)
            m_chain.markCellsUsed(s, next);
        s = next;
    }
    if (isRotaryWithWrap())
        removeLeadingPointsAboveStock();
    return true;
}

// With a movement before it, a plunge needs the same X, Y and a drop in Z; without one, only the
// chain's first movement qualifies. startZ keeps its value when the end is returned.
ChainRamp::Position ChainRamp::findRampStart(Position position, double& startZ, const TCMovement* previous)
{
    const TCMovement* before = previous;
    for (Position it = position; it != m_chain.end(); ++it) {
        const TCMovement* m = TCChain::movementAt(it);
        const Position after = std::next(it);
        const bool movesOn = after != m_chain.end() && !sameXY(*TCChain::movementAt(after), *m);
        if (before) {
            if (movesOn && sameXY(*before, *m) && before->z() > m->z()) {
                startZ = before->z();
                return it;
            }
        } else if (it == m_chain.begin() && movesOn) {
            startZ = m_settings.topZ;
            return it;
        }
        before = m;
    }
    return m_chain.end();
}

ChainRamp::Position ChainRamp::rampAt(Position start, double startZ)
{
    const TCMovement* s = TCChain::movementAt(start);
    const Position after = std::next(start);
    if (after == m_chain.end() || !(s->z() < startZ - kZTol) || !(TCChain::movementAt(after)->z() < startZ - kZTol))
        return start;
    const double depth = startZ - s->z();
    // A pass runs out and back and loses half its drop each way, so one pass over the whole depth
    // needs depth / 2 / tan of path: 2 mm at 5 degrees asks for about 11.4 mm.
    if (!collectRampPath(start, depth * 0.5 / m_tanA, startZ)) {
        clearRampData();
        return start;
    }
    refineRampStart();
    if (!computeRampPasses(depth)) {
        clearRampData();
        return start;
    }
    // The smallest pass has to lie lowest. The last one computed may be cut to the remaining
    // depth, so 0.7, 0.7, 0.2 becomes 0.2, 0.7, 0.7, which lifts the long passes further off the
    // climbing path.
    std::sort(m_passes.begin(), m_passes.end());
    Position node = start;
    // The climb within the minimum length is not ramped: the passes end at this raised point and
    // the tool drops straight from it to the start.
    if (m_rise > 0.0) {
        RampPoint raised = m_points.front();
        raised.position.z += m_rise;
        node = insertRampPoint(start, raised);
    }
    insertRampPasses(node);
    clearRampData();
    return start;
}

bool ChainRamp::collectRampPath(Position start, double needed, double startZ)
{
    m_points.clear();
    const TypeBaseRoot* root = m_chain.strategy();
    const double radius = std::max(std::fabs(startZ), std::fabs(TCChain::movementAt(start)->z()));
    const TCMovement* previous = nullptr;
    double cumulative = 0.0;
    for (Position it = start; it != m_chain.end() && (m_points.empty() || cumulative < needed); ++it) {
        TCMovement* m = TCChain::movementAt(it);
        if (m->hasAnyCalcFlag(CalcLink))
            continue;
        if (m->z() >= startZ - kZTol)
            break;
        RampPoint p;
        if (root)
            p.setFrom(m, previous, *root, radius);
        else {
            p.movement = m;
            p.position = m->basePosition();
            p.exact = {m->calc().gridRowPosition, m->calc().gridColumnPosition};
            p.segment = previous ? std::hypot(m->x() - previous->x(), m->y() - previous->y()) : 0.0;
            p.pastMinimum = previous != nullptr;
        }
        // A sharp turn (90 degrees or more) after the minimum length ends the path there.
        if (m_points.size() >= 2 && cumulative >= m_minLength) {
            const Point3D& a = m_points[m_points.size() - 2].position;
            const Point3D& b = m_points.back().position;
            const double ux = a.x - b.x;
            const double uy = a.y - b.y;
            const double vx = p.position.x - b.x;
            const double vy = p.position.y - b.y;
            const double lu = std::hypot(ux, uy);
            const double lv = std::hypot(vx, vy);
            if (lu > 0.0 && lv > 0.0) {
                const double angle = std::acos(std::clamp((ux * vx + uy * vy) / (lu * lv), -1.0, 1.0));
                // The vectors run from b back to a and on to p, so going straight on measures 180
                // degrees and a reversal 0. The points (0,0), (10,0), (10,5) measure 90, and the
                // path ends at (10,0).
                if (angle <= std::numbers::pi / 2 + kZTol)
                    break;
            }
        }
        cumulative += p.segment;
        p.cumulative = cumulative;
        if (cumulative < m_minLength)
            p.pastMinimum = false;
        m_points.push_back(p);
        previous = m;
    }
    // The ramp may not dip into a rise of the path: heights never fall along it.
    double highest = -HUGE_VAL;
    for (RampPoint& p : m_points) {
        highest = std::max(highest, p.position.z);
        p.position.z = highest;
    }
    // Later steps divide by cumulative lengths from the minimum onwards, so the minimum must be
    // above zero. On false the plunge stays straight.
    return !m_points.empty() && m_points.back().cumulative >= m_minLength && m_minLength > 0.0;
}

// index must be at least 1. The old point keeps its cumulative length and gives up the new point's
// share of its segment, so the segments still add up: 4 at t 0.25 becomes 1 and 3.
void ChainRamp::insertInterpolated(std::size_t index, double t)
{
    RampPoint p = m_points[index];
    p.interpolate(t, m_points[index - 1]);
    m_points[index].segment -= p.segment;
    m_points.insert(m_points.begin() + std::ptrdiff_t(index), p);
}

void ChainRamp::refineRampStart()
{
    std::size_t index = 1;
    while (index < m_points.size() && !m_points[index].pastMinimum)
        ++index;
    if (index >= m_points.size())
        index = m_points.size() - 1;
    m_index = index;
    const double z0 = m_points.front().position.z;
    double zBefore = z0;
    for (std::size_t i = 0; i < index; ++i) {
        if (!m_points[i].pastMinimum)
            zBefore = m_points[i].position.z;
    }
    m_rise = m_points[index - 1].position.z - z0;
    const RampPoint& point = m_points[index];
    // The minimum drop is kept as clearance under the ramp: at 5 degrees with a 0.5 mm minimum, a
    // point 2 mm along may lie about 0.131 mm higher.
    if ((point.position.z - zBefore + m_minDrop) / point.cumulative <= m_tanA)
        return;
    const RampPoint& before = m_points[index - 1];
    const double dz = point.position.z - before.position.z;
    const double dc = point.cumulative - before.cumulative;
    double t = dc > 0.0 ? (m_minLength - before.cumulative) / dc : 1.0;
    if (dz != 0.0)
        t = std::max(t, (zBefore - before.position.z) / dz);
    insertInterpolated(index, std::clamp(t, 0.0, 1.0));
    // Read again by index, because the insertion may have moved the vector's storage and left
    // point and before dangling.
    m_rise = m_points[index].position.z - z0;
    // Steep stretches further on get a point where the climb still fits the angle.
    std::size_t i = index + 2;
    if (i >= m_points.size() || m_points[i].cumulative <= 2 * m_minLength)
        return;
    while (i < m_points.size()) {
        const RampPoint& p = m_points[i];
        const RampPoint& q = m_points[i - 1];
        const double rise = p.position.z - q.position.z;
        if ((rise + m_minDrop) / p.cumulative <= m_tanA || rise <= 0.0)
            break;
        // A pass that turns at q gains 2 * tan * q.cumulative in height, and the new point lies
        // that far above q. With tan 0.0875, q 4 mm along and a rise of 2 mm, tt is 0.35.
        const double tt = 2 * m_tanA * q.cumulative / rise;
        if (tt >= 0.66)
            break;
        insertInterpolated(i, tt);
        i += 2;
    }
}

bool ChainRamp::computeRampPasses(double depth)
{
    m_passes.clear();
    double covered = m_rise;
    double level = m_points.front().position.z + m_rise;
    std::size_t i = m_index;
    double reach = 0.0;
    while (std::fabs(covered - depth) > 1e-6 && covered < depth) {
        // i and reach carry over between passes: level only rises, so a point once cleared stays
        // cleared. The 1e-4 admits a point inserted at exactly the minimum length, where the
        // quotient equals the tangent apart from rounding.
        while (i < m_points.size()
               && (m_points[i].position.z - level + m_minDrop) / m_points[i].cumulative <= m_tanA + 1e-4) {
            reach = m_points[i].cumulative;
            ++i;
        }
        // No stretch of the path stays below a pass at the angle (it climbs too steeply): a
        // pass of no length would never get down, and a longer one would cut into the climb.
        if (reach <= 0.0) {
            m_passes.clear();
            return false;
        }
        double descent = 2 * m_tanA * reach;
        // A remainder under 1e-4 is taken into this pass instead of making another. With a descent
        // of 0.7 per pass, a depth of 1.6 gives 0.7, 0.7 and 0.2.
        if (covered + descent >= depth - 1e-4)
            descent = depth - covered;
        m_passes.push_back(descent);
        covered += descent;
        level += descent;
    }
    return true;
}

void ChainRamp::insertRampPasses(Position node)
{
    for (double descent : m_passes) {
        const double half = descent / 2;
        node = insertRampPass(node, half / m_tanA, half);
    }
}

ChainRamp::Position ChainRamp::insertRampPass(Position node, double length, double half)
{
    const double b = TCChain::movementAt(node)->z();
    std::vector<RampPoint> prefix;
    prefix.push_back(m_points.front());
    prefix.back().cumulative = 0.0;
    double remaining = length;
    for (std::size_t i = 1; i < m_points.size() && remaining > kZTol; ++i) {
        RampPoint p = m_points[i];
        p.cumulative -= m_points.front().cumulative;
        // The point beyond the end is pulled back so that the pass turns at exactly length; its
        // segment then equals remaining, which ends the loop.
        if (p.segment > remaining) {
            RampPoint previous = m_points[i - 1];
            p.interpolate(remaining / p.segment, previous);
            p.cumulative = length;
        }
        remaining -= p.segment;
        prefix.push_back(p);
    }
    if (!isRotaryWithWrap()) {
        // Collinear points in a row: the later one replaces the kept one.
        std::vector<RampPoint> kept;
        for (const RampPoint& p : prefix) {
            if (kept.size() >= 2) {
                const RampPoint& a = kept[kept.size() - 2];
                const RampPoint& k = kept.back();
                const double cross = (k.position.x - a.position.x) * (p.position.y - k.position.y)
                                     - (k.position.y - a.position.y) * (p.position.x - k.position.x);
                const double dot = (k.position.x - a.position.x) * (p.position.x - k.position.x)
                                   + (k.position.y - a.position.y) * (p.position.y - k.position.y);
                if (std::fabs(cross) <= 1e-9 && dot > 0.0) {
                    kept.back() = p;
                    continue;
                }
            }
            kept.push_back(p);
        }
        prefix.swap(kept);
    }
    const double l = length > 0.0 ? length : 1.0;
    auto at = [&](const RampPoint& p, double z) {
        RampPoint q = p;
        q.position.z = z;
        return insertRampPoint(node, q);
    };
    Position top = at(prefix.front(), b + 2 * half);
    // With b 10, half 1 and l 8 the way out falls from 12 through 11.5 at 4 mm to 11, and the way
    // back passes 10.5 before it meets node at 10.
    for (std::size_t i = 1; i < prefix.size(); ++i)
        at(prefix[i], b + (2 - std::min(prefix[i].cumulative, l) / l) * half);
    // Runs from the point before the turn down to index 1, so neither the turning point nor the
    // start position is doubled.
    for (std::size_t i = prefix.size() - 1; i-- > 1;)
        at(prefix[i], b + std::min(prefix[i].cumulative, l) / l * half);
    return top;
}

ChainRamp::Position ChainRamp::insertRampPoint(Position position, const RampPoint& point)
{
    TCMovement value = TCMovement::atCell(int(std::floor(point.exact.x + 0.5)), int(std::floor(point.exact.y + 0.5)),
                                          point.position.z, CalcRampPoint);
    if (position != m_chain.end())
        value.addCalcFlags(TCChain::movementAt(position)->calcFlags() & ~CalcCopy);
    value.setGridPosition(point.exact.x, point.exact.y);
    value.setXY(point.position.x, point.position.y, false);
    TypeBaseRoot* root = m_chain.strategy();
    TCMovement* m = root ? root->pool().acquire(value) : new TCMovement(value);
    return m_chain.insert(position, m);
}

void ChainRamp::removeLeadingPointsAboveStock()
{
    if (!m_settings.materialTop)
        return;
    Position lastAbove = m_chain.end();
    for (Position it = m_chain.begin(); it != m_chain.end(); ++it) {
        const TCMovement* m = TCChain::movementAt(it);
        if (!m->hasAnyCalcFlag(CalcRampPoint))
            break;
        if (m->z() > m_settings.materialTop(m->gridRow(), m->gridColumn()))
            lastAbove = it;
    }
    if (lastAbove == m_chain.end())
        return;
    // The last point above the material stays, so the path still enters from above: heights 5, 4,
    // 2 over a top of 3 become 4, 2.
    for (Position it = m_chain.begin(); it != lastAbove;)
        it = m_chain.eraseAndRecycle(it);
}

// m_points holds raw pointers to chain movements, so its contents must not outlive the ramp they
// were collected for.
void ChainRamp::clearRampData()
{
    m_points.clear();
    m_passes.clear();
    m_index = 0;
    m_rise = 0.0;
}

} // namespace kelvora::toolpath
