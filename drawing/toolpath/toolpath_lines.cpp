/*
 * Turns a list of movements into float vertices, strips, arrows and seam crossings, then answers
 * questions about a prefix of that list. buildToolpathLines makes one pass: it places each
 * movement it keeps, compares its style with the one before, and appends through
 * ToolpathLineWriter and ArrowWriter, which share one ToolpathLines. Movement ends, arrows and
 * wraps are all keyed by the counted movement index and grow in that order. partialMovement,
 * arrowCountBefore and wrapCountBefore depend on this order, so appending out of turn would break
 * their searches.
 */
#include "drawing/toolpath/toolpath_lines.h"

#include "drawing/core/drawing_angles.h"
#include "grid/tilt_transform.h"
#include "toolpath/core/tc_movement_base_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace kelvora {

using toolpath::TCMovementBaseData;

namespace {

constexpr double kLift = 0.001; // lines above the surface they were calculated on

// Rolled about X by angleDeg: (x, 0, r) turned, with Y negated as the views show it.
void rolled(double x, double r, double angleDeg, const double offset[3], double out[3])
{
    // With r = 10 and angleDeg = 90 the point lands at Y = 10, Z = 0 before the offset is taken
    // off.
    const double a = angleDeg * kDegToRad;
    out[0] = x - offset[0];
    out[1] = r * std::sin(a) - offset[1];
    out[2] = r * std::cos(a) - offset[2];
}

// The same for a 3D toolpath on a tilted part: its movements lie in the tool's frame, where the
// rotation axis leans; back into the part's frame, turned about X, and into the tool's again.
void rolled(double x, double r, double angleDeg, const ToolpathLineSettings& s, double out[3])
{
    if (!s.tilt) {
        rolled(x, r, angleDeg, s.offset, out);
        return;
    }
    Point3D p(x, 0.0, r);
    s.tilt->rotatePointBack(p);
    const double a = angleDeg * kDegToRad;
    // Y is worked out before p.z is overwritten, since both results need the old p.z.
    const double y = -p.z * std::sin(a);
    p.z = p.z * std::cos(a);
    p.y = y;
    s.tilt->rotatePoint(p);
    out[0] = p.x - s.offset[0];
    // The sign flips only after the tilt has been applied, so the turn and the tilt both work on
    // the Y that is not yet negated.
    out[1] = -p.y - s.offset[1];
    out[2] = p.z - s.offset[2];
}

// A laser burns a line only where it moves across the work; a wrap-around movement's Y of 360
// is its 0.
bool movesInXY(const TCMovementBaseData& from, const TCMovementBaseData& to, bool wrapsAround)
{
    constexpr double kEps = 1e-6;
    if (std::abs(to.x() - from.x()) > kEps)
        return true;
    // With wrapsAround set, Y going from 0 to 360 gives min(360, 0) = 0, no movement, while 10 to
    // 350 gives min(340, 20) = 20 and still counts as one.
    double dy = std::abs(to.y() - from.y());
    if (wrapsAround)
        dy = std::min(dy, std::abs(dy - 360.0));
    return dy > kEps;
}

// The outward normal of the rotary part's surface under a display point: its chevrons lie on it.
std::array<double, 3> radialNormal(const double p[3], const double offset[3])
{
    // Display points have the offset subtracted, so adding it back measures Y and Z from the
    // rotation axis. The normal has no X part, as the axis runs along X.
    const double y = p[1] + offset[1], z = p[2] + offset[2];
    const double len = std::hypot(y, z);
    // A point on the axis has no outward direction; straight up stands in for it and avoids a
    // division by zero.
    if (!(len > 0.0))
        return {0.0, 0.0, 1.0};
    return {0.0, y / len, z / len};
}

MovementStyle styleOf(const TCMovementBaseData& m, bool laser)
{
    return {.rapid = m.isRapid(), .reduced = m.isFeedReduced(), .laserFree = laser && m.isNonCutting()};
}

std::uint8_t stripStyleOf(const MovementStyle& style)
{
    return std::uint8_t((style.rapid ? StripRapid : 0) | (style.reduced ? StripReduced : 0)
                        | (style.laserFree ? StripLaserFree : 0));
}

// Arrows along the drawn segments, spaced by their length; the side of the chevron stays
// horizontal.
class ArrowWriter {
public:
    // The size is both the chevron's leg measure and the starting value of the spacing, so it has
    // to be positive even if no arrow is ever written.
    ArrowWriter(ToolpathLines& lines, double size) : m_lines(lines), m_size(size), m_spacing(size) {}

    // With a surface normal (rotary toolpaths) the chevron opens across the movement on the
    // surface; without, it opens horizontally.
    void segment(const double a[3], const double q[3], std::uint32_t movement, std::uint8_t style,
                 const double* offsetOfAxis = nullptr)
    {
        const double v[3] = {q[0] - a[0], q[1] - a[1], q[2] - a[2]};
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        // The zero length test comes first: such a segment has no direction to divide by and is
        // not passed to the spacing either.
        if (!(length > 0.0) || !m_spacing.take(length))
            return;
        const std::array<double, 3> d{v[0] / length * m_size, v[1] / length * m_size, v[2] / length * m_size};
        // The tip sits a third of the way along. For a segment from X = 0 to 30 with size 2 it is
        // at X = 10, and both legs end at X = 8, moved apart by plus and minus side.
        const double tip[3] = {a[0] + v[0] / 3.0, a[1] + v[1] / 3.0, a[2] + v[2] / 3.0};
        std::array<double, 3> side{0.0, 0.0, 0.0};
        if (!offsetOfAxis) {
            const std::array<double, 2> flat = arrowSide(d, m_size, m_side);
            m_side = flat;
            side = {flat[0], flat[1], 0.0};
        } else {
            const std::array<double, 3> n = radialNormal(tip, offsetOfAxis);
            const std::array<double, 3> c{d[1] * n[2] - d[2] * n[1], d[2] * n[0] - d[0] * n[2],
                                          d[0] * n[1] - d[1] * n[0]};
            // d has length m_size and n has length 1, so len / m_size is the sine of the angle
            // between movement and normal. Below 1e-4 the cross product is too short to give a
            // dependable direction.
            const double len = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
            // Straight out from the axis: the side of the last arrow stays.
            if (len > 1e-4 * m_size)
                m_surfaceSide = {c[0] / len * m_size, c[1] / len * m_size, c[2] / len * m_size};
            else if (!m_surfaceSide)
                m_surfaceSide = {m_size, 0.0, 0.0};
            side = *m_surfaceSide;
        }
        ToolpathArrow arrow;
        arrow.movement = movement;
        arrow.style = style;
        for (int k = 0; k < 3; ++k) {
            const double s = side[std::size_t(k)];
            arrow.vertices[k] = float(tip[k] - d[std::size_t(k)] + s);
            arrow.vertices[3 + k] = float(tip[k]);
            arrow.vertices[6 + k] = float(tip[k] - d[std::size_t(k)] - s);
        }
        m_lines.arrows.push_back(arrow);
    }

private:
    ToolpathLines& m_lines;
    double m_size;
    ArrowSpacing m_spacing;
    // Both sides outlive a call, so an arrow whose own direction gives no side can take that of an
    // earlier one. They are empty until the first arrow of their kind.
    std::optional<std::array<double, 2>> m_side;
    std::optional<std::array<double, 3>> m_surfaceSide;
};

// Appends vertices to the last strip and tracks whether that strip may still grow. A strip has to
// be open before add is called, because add counts the vertex on strips.back().
class ToolpathLineWriter {
public:
    explicit ToolpathLineWriter(ToolpathLines& lines) : m_lines(lines) {}

    void add(const double p[3])
    {
        m_lines.vertices.push_back(float(p[0]));
        m_lines.vertices.push_back(float(p[1]));
        m_lines.vertices.push_back(float(p[2]));
        ++m_lines.strips.back().vertexCount;
    }
    void begin(const double p[3], std::uint8_t style, std::uint8_t fraction = 0)
    {
        // The strip is pushed before its first vertex, so vertexCount() is still the index that
        // vertex will get; add then raises the count from 0 to 1.
        m_lines.strips.push_back({m_lines.vertexCount(), 0, style, fraction});
        m_open = true;
        add(p);
    }
    // A strip of one vertex stays: it draws nothing, and the movements' vertex ends keep
    // pointing at the vertices they were given.
    void end() { m_open = false; }
    bool isOpen() const { return m_open; }

private:
    ToolpathLines& m_lines;
    bool m_open = false;
};

// counted already includes the current movement, so the fifth one is stored under index 4.
// Movements without a change leave no entry.
void countWrap(ToolpathLines& lines, std::int64_t counted, int change)
{
    if (change == 0)
        return;
    lines.wrapCount += change;
    lines.wraps.emplace_back(std::uint32_t(counted - 1), change);
}

} // namespace

void ToolpathLines::clear()
{
    vertices.clear();
    strips.clear();
    movementVertexEnd.clear();
    arrows.clear();
    wraps.clear();
    wrapCount = 0;
}

int ToolpathLines::wrapCountBefore(std::uint64_t movementCount) const
{
    // With wraps (4, +1) and (9, -1), a movementCount of 4 gives 0, 5 gives 1 and 10 gives 0. The
    // loop can stop early because the indexes ascend.
    int total = 0;
    for (const auto& [movement, change] : wraps) {
        if (movement >= movementCount)
            break;
        total += change;
    }
    return total;
}

std::size_t ToolpathLines::arrowCountBefore(std::uint64_t movementCount) const
{
    const auto end = std::partition_point(
        arrows.begin(), arrows.end(), [movementCount](const ToolpathArrow& a) { return a.movement < movementCount; });
    return std::size_t(end - arrows.begin());
}

ToolpathLines::PartialMovement ToolpathLines::partialMovement(std::uint64_t done, double fraction) const
{
    PartialMovement r;
    // A done of 0 or above the number of counted movements returns the zeroed result. A done equal
    // to that number goes on and gets an empty range at the last vertex.
    if (done == 0 || done > movementVertexEnd.size())
        return r;
    const std::uint32_t before = movementVertexEnd[std::size_t(done - 1)];
    std::uint32_t begin = before;
    const std::uint32_t end = done < movementVertexEnd.size() ? movementVertexEnd[std::size_t(done)] : before;
    // A movement that starts a new strip repeats where the line stands first: that vertex is
    // its start, not a step.
    const float* from = before > 0 ? &vertices[std::size_t(before - 1) * 3] : start;
    if (begin < end) {
        // Strips start at ascending vertices, as each gets one when it begins, so a binary search
        // finds whether one starts exactly at begin.
        const auto strip = std::partition_point(strips.begin(), strips.end(),
                                                [begin](const ToolpathStrip& s) { return s.firstVertex < begin; });
        if (strip != strips.end() && strip->firstVertex == begin) {
            from = &vertices[std::size_t(begin) * 3];
            ++begin;
        }
    }
    r.stepBegin = r.stepEnd = begin;
    std::copy_n(from, 3, r.from);
    std::copy_n(from, 3, r.at);
    const std::uint32_t steps = end - begin;
    if (steps == 0)
        return r;
    // With 4 steps and a fraction of 0.6, t is 2.4: two vertices are passed and the tool is 0.4 of
    // the way to the third.
    const double t = std::clamp(fraction, 0.0, 1.0) * steps;
    // At fraction 1, t equals steps; the cap keeps the last step as the current one with f = 1, so
    // the tool lands on its end vertex and nothing past it is read.
    const std::uint32_t whole = std::min(steps - 1, std::uint32_t(t));
    r.stepEnd = begin + whole;
    const float* a = whole > 0 ? &vertices[std::size_t(r.stepEnd - 1) * 3] : from;
    const float* b = &vertices[std::size_t(r.stepEnd) * 3];
    const float f = float(t - whole);
    for (int k = 0; k < 3; ++k)
        r.at[k] = a[k] + (b[k] - a[k]) * f;
    return r;
}

void movementToDisplay(const TCMovementBaseData& m, const ToolpathLineSettings& s, double out[3])
{
    switch (s.rotary) {
    case ToolpathRotary::Flat:
        out[0] = m.x() - s.offset[0];
        out[1] = m.y() - s.offset[1];
        out[2] = m.z() - s.offset[2] + kLift;
        break;
    // The radius is used as it is, with no lift and no tilt, unlike the index case.
    case ToolpathRotary::ByAngle: rolled(m.x(), m.z(), m.y(), s.offset, out); break;
    case ToolpathRotary::ByIndex:
        // The lift goes on the radius, so it points away from the axis at any angle. Column 40
        // with a step of 0.5 and an angle offset of 10 is turned by 30 degrees.
        rolled(m.x(), m.z() + kLift, m.gridColumn() * s.angleStepDeg + s.angleOffsetDeg, s, out);
        break;
    }
}

void buildToolpathLines(std::span<const TCMovementBaseData> movements, const ToolpathLineSettings& s,
                        ToolpathLines& lines)
{
    lines.clear();
    if (movements.empty() || s.limit == 0)
        return;
    const std::size_t expected =
        s.limit > 0 ? std::min<std::size_t>(std::size_t(s.limit), movements.size()) : movements.size();
    // One vertex a movement plus one where each strip starts again. A vector that outgrows its
    // reserve doubles and copies everything near the end, so leave room for a strip every 32
    // movements instead of reserving exactly.
    lines.vertices.reserve((expected + expected / 32 + 64) * 3);
    lines.movementVertexEnd.reserve(expected);

    ToolpathLineWriter writer(lines);
    const bool withArrows = s.arrowSize > 0.0;
    const double* axis = s.rotary == ToolpathRotary::Flat ? nullptr : s.offset;
    ArrowWriter arrows(lines, withArrows ? s.arrowSize : 1.0);
    // targetWraps and targetYDeg are filled in again for each drawn movement; the other values
    // hold for the whole path.
    RotaryWrapTest wrap{s.fullRotation, false, 0.0, s.fullRangeDeg, s.skip180};
    const TCMovementBaseData* previous = nullptr;
    double prevDisplay[3] = {0, 0, 0};
    double q[3];
    MovementStyle prevStyle;
    std::int64_t counted = 0;
    const std::size_t last = movements.size() - 1;

    for (std::size_t k = 0; k <= last; ++k) {
        const TCMovementBaseData& p = movements[k];
        // A movement of another layer is passed over before it is counted: it uses up none of the
        // limit, gets no entry in movementVertexEnd, and the next kept movement's line starts from
        // the last kept one.
        if (s.layerFilter != -1 && int(p.extraValue()) != s.layerFilter)
            continue;
        if (s.limit > 0 && counted >= s.limit)
            break;
        ++counted;
        const MovementStyle style = styleOf(p, s.laser);
        movementToDisplay(p, s, q);

        // The first kept movement has no line, only the point where the path starts, and its
        // vertex end is 1.
        if (!previous) {
            std::copy(q, q + 3, lines.start);
            writer.begin(q, stripStyleOf(style));
        } else {
            const bool hidden = isHiddenRapid(s.showRapid, p.isRapid(), false, k == last);
            // This comes before the hidden test, so a hidden rapid of another look also closes the
            // strip and the next cut does not join across it.
            if (beginsNewStrip(prevStyle, style, s.laser))
                writer.end();
            if (!hidden) {
                // A new strip repeats the previous position as its first vertex, so no gap shows
                // between two looks. After a hidden rapid that position is where the rapid ended.
                if (!writer.isOpen()) {
                    if (s.laserShading && !style.rapid && !style.laserFree
                        && movesInXY(*previous, p, s.fullRotation && p.isWrapAround()))
                        writer.begin(prevDisplay, std::uint8_t(stripStyleOf(style) | StripLaserBurn), p.fractionByte());
                    else
                        writer.begin(prevDisplay, stripStyleOf(style));
                }
                bool handled = false;
                wrap.targetWraps = p.isWrapAround();
                wrap.targetYDeg = p.y();
                if (s.rotary == ToolpathRotary::ByIndex) {
                    const RotaryIndexSteps r = rotaryIndexSteps(previous->gridColumn(), p.gridColumn(), previous->y(),
                                                                p.y(), s.angleStepDeg, s.stepsPerRev, wrap);
                    // The crossing is counted whether or not the turn is then drawn in steps.
                    // Hidden rapids do not get this far and add none.
                    countWrap(lines, counted, r.wrapChange);
                    if (r.handled) {
                        handled = true;
                        // The movements' Y is their absolute angle; the index gives it too.
                        double step[3];
                        double from[3] = {prevDisplay[0], prevDisplay[1], prevDisplay[2]};
                        // X, radius and angle advance together, so the line follows the surface
                        // instead of cutting through the part: 90 degrees in 3 steps gives
                        // vertices at 30, 60 and 90.
                        for (int i = 1; i <= r.steps; ++i) {
                            const double f = double(i) / r.steps;
                            rolled(previous->x() + (p.x() - previous->x()) * f,
                                   previous->z() + (p.z() - previous->z()) * f + kLift, previous->y() + r.yDeltaDeg * f,
                                   s, step);
                            writer.add(step);
                            if (withArrows)
                                arrows.segment(from, step, std::uint32_t(counted - 1), stripStyleOf(style), axis);
                            std::copy(step, step + 3, from);
                        }
                        // q takes the last step, so the next line starts at the vertex really
                        // drawn, not at the position movementToDisplay gave.
                        std::copy(step, step + 3, q);
                    }
                } else if (s.rotary == ToolpathRotary::ByAngle) {
                    const RotaryAngleSteps r = rotaryAngleSteps(previous->y(), p.y(), previous->z(), p.z(), wrap);
                    countWrap(lines, counted, r.wrapChange);
                    if (r.handled) {
                        handled = true;
                        double step[3];
                        double from[3] = {prevDisplay[0], prevDisplay[1], prevDisplay[2]};
                        for (int i = 1; i <= r.steps; ++i) {
                            const double f = double(i) / r.steps;
                            rolled(previous->x() + (p.x() - previous->x()) * f,
                                   previous->z() + (p.z() - previous->z()) * f, previous->y() + r.turnDeg * f, s.offset,
                                   step);
                            writer.add(step);
                            if (withArrows)
                                arrows.segment(from, step, std::uint32_t(counted - 1), stripStyleOf(style), axis);
                            std::copy(step, step + 3, from);
                        }
                        std::copy(step, step + 3, q);
                    }
                }
                // Flat movements, and rotary ones the step functions leave alone, become one
                // straight line to q.
                if (!handled) {
                    writer.add(q);
                    if (withArrows)
                        arrows.segment(prevDisplay, q, std::uint32_t(counted - 1), stripStyleOf(style), axis);
                }
            }
        }
        // Hidden rapids get an entry too, equal to the one before. This keeps the array aligned
        // with the counted index, and partialMovement reads the empty range as a movement without
        // a line.
        lines.movementVertexEnd.push_back(lines.vertexCount());
        previous = &p;
        std::copy(q, q + 3, prevDisplay);
        prevStyle = style;
    }
    writer.end();
    std::copy(prevDisplay, prevDisplay + 3, lines.end);
}

} // namespace kelvora
