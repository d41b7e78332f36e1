// The running A offset of rotary machining: A counts on through the seam of a full turn
// instead of jumping back. On a machine whose A may not leave -360 to 360 the tool turns back
// by whole turns at the free-movement height before the path would pass that range.

#include "drivers/milling_machine.h"
#include "nc/nc_program_writer.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

namespace {

// An angle this close to -360 or 360 counts as within them.
constexpr double kALimitTolerance = 1e-6;

} // namespace

void NcProgramWriter::resetAOffsetAtFileStart()
{
    if (m_current < 0)
        return;
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    if (!op.rotaryMachining || !(m_machine->getStartsFileWithA0() || m_fileNumber == 1))
        return;
    m_aOffset = 0.0;
    if (!op.before.usesA() && op.movements && !op.movements->empty() &&
        std::abs(op.movements->front().y() - 360.0) <= 1e-6)
        m_aOffset = -360.0;
}

void NcProgramWriter::updateAOffset(const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t index)
{
    const bool limited = !m_machine->getRotationAxisExceeds360();
    if (!m_havePrevious) {
        // An operation's first movement: its first run of movements is placed in range by whole
        // turns; the machine goes there from wherever the operation before left it.
        if (limited)
            m_aOffset += turnsIntoALimit(moves, index, m_aOffset);
        return;
    }
    const double turn = seamTurn(m_previous, moves[index], m_fullTurn);
    if (turn == 0.0)
        return;
    if (limited)
        if (const double back = turnsIntoALimit(moves, index, m_aOffset + turn); back != 0.0)
            turnBackAtFreeHeight(back);
    m_aOffset += turn;
}

double NcProgramWriter::turnsIntoALimit(const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t index,
                                        double offset) const
{
    // The angles the movements from index on take with this offset, up to the next seam.
    double low = moves[index].y();
    double high = low;
    for (std::size_t j = index + 1; j < moves.size() && seamTurn(moves[j - 1], moves[j], m_fullTurn) == 0.0; ++j) {
        low = std::min(low, moves[j].y());
        high = std::max(high, moves[j].y());
    }
    const double shift = offset + m_input->operations[static_cast<std::size_t>(m_current)].partOffsets[3];
    low += shift;
    high += shift;
    const double limit = 360.0 + kALimitTolerance;
    double turns = 0.0;
    if (high > limit)
        turns = -std::ceil((high - limit) / m_fullTurn);
    else if (low < -limit)
        turns = std::ceil((-limit - low) / m_fullTurn);
    // A run wider than the range itself stays as it is.
    if (high + turns * m_fullTurn > limit || low + turns * m_fullTurn < -limit)
        return 0.0;
    return turns * m_fullTurn;
}

void NcProgramWriter::turnBackAtFreeHeight(double turn)
{
    // Up from where the tool stopped, A a whole turn back there (the same orientation of the
    // part), and down again at the plunge feed to where it stopped.
    if (!m_haveLastWritten) {
        m_aOffset += turn;
        return;
    }
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const toolpath::TCMovementBaseData last = m_lastWritten;
    const double top = std::max(op.freeMovementHeightMm, last.z());
    toolpath::TCMovementBaseData lift(last.x(), last.y(), top);
    lift.setRapid();
    const bool below = last.z() < top - 1e-6;
    if (below)
        writeMovement(lift, false);
    m_aOffset += turn;
    writeMovement(lift, false);
    if (below) {
        toolpath::TCMovementBaseData down(last.x(), last.y(), last.z());
        down.setFeedFactor(std::min(last.isRapid() ? 1.0 : last.feedFactor(), op.plungeFactor));
        down.setExtraValue(last.hasExtraValue(), last.extraValue());
        writeMovement(down, false);
    }
}

} // namespace kelvora
