#pragma once
// The whole turns of the running A offset of rotary machining, one rule for the NC writer and
// the animation's read-out: A counts on through the seam of a full turn instead of jumping
// back, and on a machine whose A may not leave -360 to 360 it turns back by whole turns before
// a run of movements would pass that range.

#include "toolpath/core/tc_movement_base_data.h"

#include <cstddef>
#include <span>

namespace kelvora {

// The turn A counts on across the seam from previous to m: +fullTurn from a full turn to 0,
// -fullTurn the other way, 0 for any other movement.
double seamTurn(const toolpath::TCMovementBaseData& previous, const toolpath::TCMovementBaseData& m, double fullTurn);

// The whole turns (degrees) that bring the angles of moves from index up to the next seam,
// shifted by shift, into -360 to 360; 0 when they lie there or cannot.
double turnsIntoALimit(std::span<const toolpath::TCMovementBaseData> moves, std::size_t index, double shift,
                       double fullTurn);

// What the running A offset takes on before moves[index] is written: back, the whole turns a
// limited machine turns back first, and turn, the seam's own. previous is the movement before
// (null for an operation's first one); shift is what the offset adds to with the part's A.
struct ATurnStep {
    double back = 0.0;
    double turn = 0.0;
};
ATurnStep aTurnStep(std::span<const toolpath::TCMovementBaseData> moves, std::size_t index,
                    const toolpath::TCMovementBaseData* previous, double offset, double partA, double fullTurn,
                    bool limited);

// The running offset after the first count movements of an operation, from offset.
double aOffsetAfter(std::span<const toolpath::TCMovementBaseData> moves, std::size_t count, double offset, double partA,
                    double fullTurn, bool limited);

} // namespace kelvora
