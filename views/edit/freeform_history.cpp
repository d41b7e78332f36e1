/*
 * Keeps copies of the area in a deque with a cursor on the current one; store() writes after the
 * cursor, while undo() and redo() just move it.
 */
#include "views/edit/freeform_history.h"

namespace kelvora {

bool FreeformHistory::store(const OperationArea& area)
{
    if (m_index >= 0 && m_states[static_cast<std::size_t>(m_index)] == area)
        return false;
    // After two undos from index 4 the cursor is at 2, so states 3 and 4 go before the new one
    // becomes 3.
    m_states.erase(m_states.begin() + (m_index + 1), m_states.end());
    while (count() >= kMaxStates)
        m_states.pop_front();
    m_states.push_back(area);
    m_index = count() - 1;
    return true;
}

bool FreeformHistory::canUndo() const
{
    return m_index > 0 && m_index < count();
}

bool FreeformHistory::canRedo() const
{
    return count() > 1 && m_index >= 0 && m_index < count() - 1;
}

const OperationArea* FreeformHistory::undo()
{
    if (!canUndo())
        return nullptr;
    return &m_states[static_cast<std::size_t>(--m_index)];
}

const OperationArea* FreeformHistory::redo()
{
    if (!canRedo())
        return nullptr;
    return &m_states[static_cast<std::size_t>(++m_index)];
}

} // namespace kelvora
