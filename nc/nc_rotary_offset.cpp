// The running A offset of rotary machining: A counts on through the seam of a full turn
// instead of jumping back. On a machine whose A may not leave -360 to 360 the tool turns back
// by whole turns at the free-movement height before the path would pass that range.

#include "drivers/milling_machine.h"
#include "nc/nc_program_writer.h"
#include "toolpath/core/rotary_a_turns.h"

#include <algorithm>
#include <cmath>

namespace kelvora {

void NcProgramWriter::resetAOffsetAtFileStart()
{
    if (m_current < 0)
        return;
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    if (!op.rotaryMachining || !(m_machine->getStartsFileWithA0() || m_fileNumber == 1))
        return;
    m_rotary.aOffset = 0.0;
    if (!op.before.usesA() && op.movements && !op.movements->empty()
        && std::abs(op.movements->front().y() - 360.0) <= 1e-6)
        m_rotary.aOffset = -360.0;
}

void NcProgramWriter::updateAOffset(const std::vector<toolpath::TCMovementBaseData>& moves, std::size_t index)
{
    const NcOperationInput& op = m_input->operations[static_cast<std::size_t>(m_current)];
    const ATurnStep step = aTurnStep(moves, index, m_havePrevious ? &m_previous : nullptr, m_rotary.aOffset,
                                     op.partOffsets[3], m_rotary.fullTurn, !m_machine->getRotationAxisExceeds360());
    if (!m_havePrevious) {
        m_rotary.aOffset += step.back;
        return;
    }
    if (step.back != 0.0)
        turnBackAtFreeHeight(step.back);
    m_rotary.aOffset += step.turn;
}

void NcProgramWriter::turnBackAtFreeHeight(double turn)
{
    // Up from where the tool stopped, A a whole turn back there (the same orientation of the
    // part), and down again at the plunge feed to where it stopped.
    if (!m_haveLastWritten) {
        m_rotary.aOffset += turn;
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
    m_rotary.aOffset += turn;
    writeMovement(lift, false);
    if (below) {
        toolpath::TCMovementBaseData down(last.x(), last.y(), last.z());
        down.setFeedFactor(std::min(last.isRapid() ? 1.0 : last.feedFactor(), op.plungeFactor));
        down.setExtraValue(last.hasExtraValue(), last.extraValue());
        writeMovement(down, false);
    }
}

} // namespace kelvora
