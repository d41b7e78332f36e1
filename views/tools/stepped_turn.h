#pragma once
// How the resize tools turn an outline with the pointer: freely, or with Shift (15 degrees),
// Shift and Ctrl (5) or Ctrl (1) in whole steps counted from the angle the outline had when
// stepping began. A step is taken only in the direction the pointer turns, and only when it is
// larger than the pointer's turn in that move; the rest waits for the next moves.

#include <Qt>

namespace kelvora {

class SteppedTurn {
public:
    // The next drag starts afresh.
    void reset() { m_stepping = false; }
    // The turn (radians) to apply for the pointer's turn delta, 0 for none; angle is the
    // outline's angle as its editor counts it.
    double turnFor(double delta, Qt::KeyboardModifiers modifiers, double angle);

private:
    bool m_stepping = false;
    double m_baseAngle = 0.0;    // the angle when stepping began or after its last step
    double m_pendingAngle = 0.0; // pointer turn not yet taken as a step
};

} // namespace kelvora
