#include "toolpath/core/rotary_a_turns.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// An angle this close to -360 or 360 counts as within them.
constexpr double kALimitTolerance = 1e-6;

} // namespace

double seamTurn(const toolpath::TCMovementBaseData& previous, const toolpath::TCMovementBaseData& m, double fullTurn)
{
    if (!m.isWrapAround())
        return 0.0;
    if (std::abs(previous.y() - fullTurn) <= 1e-6 && std::abs(m.y()) <= 1e-6)
        return fullTurn;
    if (std::abs(previous.y()) <= 1e-6 && std::abs(m.y() - fullTurn) <= 1e-6)
        return -fullTurn;
    return 0.0;
}

double turnsIntoALimit(std::span<const toolpath::TCMovementBaseData> moves, std::size_t index, double shift,
                       double fullTurn)
{
    double low = moves[index].y();
    double high = low;
    for (std::size_t j = index + 1; j < moves.size() && seamTurn(moves[j - 1], moves[j], fullTurn) == 0.0; ++j) {
        low = std::min(low, moves[j].y());
        high = std::max(high, moves[j].y());
    }
    low += shift;
    high += shift;
    const double limit = 360.0 + kALimitTolerance;
    double turns = 0.0;
    if (high > limit)
        turns = -std::ceil((high - limit) / fullTurn);
    else if (low < -limit)
        turns = std::ceil((-limit - low) / fullTurn);
    // A run wider than the range itself stays as it is.
    if (high + turns * fullTurn > limit || low + turns * fullTurn < -limit)
        return 0.0;
    return turns * fullTurn;
}

ATurnStep aTurnStep(std::span<const toolpath::TCMovementBaseData> moves, std::size_t index,
                    const toolpath::TCMovementBaseData* previous, double offset, double partA, double fullTurn,
                    bool limited)
{
    ATurnStep step;
    if (!previous) {
        // An operation's first movement: its first run of movements is placed in range by whole
        // turns; the machine goes there from wherever the operation before left it.
        if (limited)
            step.back = turnsIntoALimit(moves, index, offset + partA, fullTurn);
        return step;
    }
    step.turn = seamTurn(*previous, moves[index], fullTurn);
    if (step.turn != 0.0 && limited)
        step.back = turnsIntoALimit(moves, index, offset + step.turn + partA, fullTurn);
    return step;
}

double aOffsetAfter(std::span<const toolpath::TCMovementBaseData> moves, std::size_t count, double offset, double partA,
                    double fullTurn, bool limited)
{
    count = std::min(count, moves.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ATurnStep s = aTurnStep(moves, i, i ? &moves[i - 1] : nullptr, offset, partA, fullTurn, limited);
        offset += s.back + s.turn;
    }
    return offset;
}

} // namespace kelvora
