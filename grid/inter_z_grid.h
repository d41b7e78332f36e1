#pragma once
// The intermediate (cutter-contact) grid of one operation, as far as the project model
// reads it: its memory and whether its last fill moved the toolpath to avoid collisions.

#include <cstdint>

namespace kelvora {

class OperationBase;

class InterZGrid {
public:
    InterZGrid(OperationBase* operation, int kind);
    InterZGrid(const InterZGrid&) = delete;
    InterZGrid& operator=(const InterZGrid&) = delete;
    ~InterZGrid();

    OperationBase* operation() const { return m_operation; }
    int kind() const { return m_kind; }

    bool collisionsAvoided() const { return m_collisionsAvoided; }
    void setCollisionsAvoided(bool avoided) { m_collisionsAvoided = avoided; }

    void resize(int columns, int rows);
    void release();
    std::uint64_t bytesAllocated() const; // 8 per cell

private:
    OperationBase* m_operation;
    int m_kind;
    bool m_collisionsAvoided = false;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace kelvora
