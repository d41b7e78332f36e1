/*
 * Counts how many movements of a toolpath are done and how much of the current one has been spent.
 * requestAdvance only stores seconds, apart from lifting position 0 to 1; consumeAdvance later
 * turns them into whole movements and a partly done one. step, reset and setPosition move at once
 * and drop the partial movement through clearTiming.
 */
#include "drawing/toolpath/toolpath_animation.h"

#include <cmath>

namespace kelvora {

namespace {
constexpr double kCompleteTol = 0.001; // seconds: a movement this close to its end completes
} // namespace

double movementDuration(double length, double speed)
{
    // Written as negated comparisons so that a NaN speed or length also gives 0.
    if (!(speed > 0.0) || !(length > 0.0))
        return 0.0;
    return length / speed;
}

void ToolpathAnimation::clearTiming()
{
    m_fraction = 0.0;
    m_elapsed = 0.0;
    m_remaining = 0.0;
}

void ToolpathAnimation::start(bool start, std::uint64_t sequence, std::uint64_t movementCount)
{
    clearTiming();
    m_advancePending = false;
    m_toAdvance = 0.0;
    m_started = start;
    if (!start) {
        m_count = 0;
        m_position = m_firstPosition = 0;
        return;
    }
    m_count = movementCount;
    m_firstPosition = m_position = sequence == 0 ? 1 : 0;
}

bool ToolpathAnimation::canStep(bool forward) const
{
    // A partly done movement can be finished or taken back, so this holds even at the first
    // position or the last movement.
    if (m_remaining > 0.0)
        return true;
    return forward ? m_position < m_count : m_firstPosition < m_position;
}

bool ToolpathAnimation::step(bool forward)
{
    if (!canStep(forward))
        return false;
    if (forward) {
        if (m_position < m_count)
            ++m_position;
    } else if (!isMidMovement() && m_position > m_firstPosition) {
        --m_position;
    }
    clearTiming();
    return true;
}

bool ToolpathAnimation::requestAdvance(double seconds)
{
    if (!canStep(true))
        return false;
    m_advancePending = true;
    if (m_position == 0) {
        m_position = 1;
        // With a count of 1 the lift to position 1 already reaches the end: the request is
        // withdrawn, but the position stays 1.
        if (!canStep(true)) {
            m_advancePending = false;
            return false;
        }
    }
    // Ticks that come faster than the frames are drawn add up: the frames drop, the time not.
    m_toAdvance += seconds;
    return true;
}

void ToolpathAnimation::consumeAdvance(const DurationOf& durationOf)
{
    if (!m_advancePending)
        return;
    m_advancePending = false;
    double t = m_toAdvance;
    m_toAdvance = 0.0;
    while (t > 0.0 && m_position < m_count) {
        const double duration = durationOf(m_position);
        // Time 5 against durations 2, 2 and 4 completes two movements, then leaves elapsed 1,
        // remaining 3 and fraction 0.25 on the third.
        const double r = m_remaining > 0.0 ? m_remaining : duration;
        // A duration of 0 lands here too, so the division by duration below is not reached for
        // such a movement.
        if (std::fabs(t - r) <= kCompleteTol || r < t) {
            t = std::fabs(t - r) <= kCompleteTol ? 0.0 : t - r;
            ++m_position;
            clearTiming();
        } else {
            m_elapsed += t;
            m_remaining = duration - m_elapsed;
            m_fraction = m_elapsed / duration;
            t = 0.0;
        }
    }
}

bool ToolpathAnimation::reset(bool toEnd)
{
    clearTiming();
    if (toEnd) {
        if (m_position != 0) {
            m_position = m_count;
            return false;
        }
        m_position = 1;
        return true;
    }
    if (m_position <= 1) {
        m_position = m_firstPosition;
        return false;
    }
    m_position = 1;
    return true;
}

bool ToolpathAnimation::setPosition(std::uint64_t position)
{
    // Runs before the range check, so a rejected position also discards the partial movement.
    clearTiming();
    if (position == 0 || position > m_count)
        return false;
    m_position = position;
    return true;
}

} // namespace kelvora
