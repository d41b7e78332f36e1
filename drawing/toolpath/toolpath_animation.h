#pragma once
// How far the animation of one operation's toolpath has come: the position (movements done),
// the fraction of the movement under way and the time still to spend on it. The clock hands
// time in; the toolpath drawing spends it when it draws, asking the duration of each movement.

#include <cstdint>
#include <functional>

namespace kelvora {

// Seconds a movement of the given length takes at speed (length per second). A speed of 0 or
// less (feed rate or machine maximum 0) takes no time, so the animation ends instead of
// waiting forever on that movement.
double movementDuration(double length, double speed);

class ToolpathAnimation {
public:
    // Duration in seconds of the movement that ends at the given index (1 .. count - 1).
    using DurationOf = std::function<double(std::uint64_t index)>;

    // start false stops and clears. The first animated operation (sequence 0) begins at
    // position 1: its first movement is only where the tool starts.
    void start(bool start, std::uint64_t sequence, std::uint64_t movementCount);
    bool isStarted() const { return m_started; }

    bool canStep(bool forward) const;
    // Forward adds one movement, backward takes one unless a movement is partly done (then it
    // only goes back to its start). Clears the partial movement.
    bool step(bool forward);
    // Adds time for the next draw to spend (time of several requests before one draw adds up);
    // false when nothing is left to move.
    bool requestAdvance(double seconds);
    bool isAdvancePending() const { return m_advancePending; }
    // Spends the stored time on the movements from the position on.
    void consumeAdvance(const DurationOf& durationOf);
    // To the end: a started animation jumps to the count (false), one at 0 goes to 1 (true).
    // To the start: at 0 or 1 back to the first position (false), else to 1 (true).
    bool reset(bool toEnd);
    // False for 0 or beyond the count.
    bool setPosition(std::uint64_t position);

    std::uint64_t position() const { return m_position; }
    std::uint64_t movementCount() const { return m_count; }
    double fraction() const { return m_fraction; }
    double remaining() const { return m_remaining; }
    // Whether a movement is partly done: 0 < fraction < 1.
    bool isMidMovement() const { return m_fraction > 0.0 && m_fraction < 1.0; }

private:
    void clearTiming();

    bool m_started = false;
    bool m_advancePending = false;
    std::uint64_t m_count = 0;
    std::uint64_t m_firstPosition = 0;
    std::uint64_t m_position = 0;
    double m_fraction = 0.0;
    double m_elapsed = 0.0;
    double m_remaining = 0.0;
    double m_toAdvance = 0.0;
};

} // namespace kelvora
