/*
 * Turns small pointer turns into jumps to whole multiples of a step, carrying the remainder from
 * call to call until a call without modifiers ends the stepping.
 */
#include "views/tools/stepped_turn.h"

#include "foundation/math/angle_functions.h"
#include "foundation/math/angles.h"

#include <cmath>

namespace kelvora {

double SteppedTurn::turnFor(double delta, Qt::KeyboardModifiers modifiers, double angle)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    if (!shift && !ctrl) {
        m_stepping = false;
        return delta;
    }
    const double step = (shift && ctrl ? 5.0 : shift ? 15.0 : 1.0) * DEG_TO_RAD;
    if (!m_stepping) {
        m_pendingAngle = 0.0;
        m_baseAngle = angle;
        m_stepping = true;
    }
    const double sum = m_baseAngle + m_pendingAngle + delta;
    // Multiples of the step itself: with Shift, an outline at 7 degrees given a delta of 3 sums to
    // 10, aims at 15 and turns 8, leaving -5 pending.
    const double target = std::round(sum / step) * step;
    const double turn = normalizeRadiansSigned(target - m_baseAngle);
    const bool sameSign = (turn >= 0.0) == (delta >= 0.0);
    if (turn != 0.0 && std::abs(turn) > 1e-4 && std::abs(turn) > std::abs(delta) && sameSign) {
        m_pendingAngle = -normalizeRadiansSigned(target - sum);
        m_baseAngle = angle + turn;
        return turn;
    }
    m_pendingAngle += delta;
    return 0.0;
}

} // namespace kelvora
