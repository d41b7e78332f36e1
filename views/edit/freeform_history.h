#pragma once
// The freeform area editor's undo history: copies of the working area, at most ten, and the
// one the area equals now. A change after an undo drops the states that lay ahead of it.

#include "model/operation/operation_area.h"

#include <deque>

namespace kelvora {

class FreeformHistory {
public:
    static constexpr int kMaxStates = 10;

    // Appends a copy of area unless the current state already equals it; the oldest states go
    // first when the history is full. True when a state was stored.
    bool store(const OperationArea& area);
    bool canUndo() const;
    bool canRedo() const;
    // The state stepped to, or null when there is none.
    const OperationArea* undo();
    const OperationArea* redo();

    int count() const { return static_cast<int>(m_states.size()); }
    // -1 while empty.
    int index() const { return m_index; }

private:
    std::deque<OperationArea> m_states;
    int m_index = -1;
};

} // namespace kelvora
