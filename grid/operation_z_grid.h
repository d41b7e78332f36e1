#pragma once
// The height grid of one operation, as far as the project model drives it: created dirty,
// marked dirty when the operation's parameters change, cleared by a completed fill. The
// sampling and fill routines belong to the grid subsystem.

#include <cstdint>

namespace kelvora {

class OperationBase;

class OperationZGrid {
public:
    OperationZGrid(OperationBase* operation, int kind);
    OperationZGrid(const OperationZGrid&) = delete;
    OperationZGrid& operator=(const OperationZGrid&) = delete;
    ~OperationZGrid();

    OperationBase* operation() const { return m_operation; }
    int kind() const { return m_kind; }

    bool isDirty() const { return m_dirty; }
    void setDirty() { m_dirty = true; }
    void clearDirty() { m_dirty = false; }

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    // Sizes the grid to columns x rows cells at one Z and marks it dirty.
    void reset(int columns, int rows, double z);
    // Frees the cells; the grid is then dirty.
    void clear();
    std::uint64_t bytesAllocated() const; // 8 per cell

private:
    OperationBase* m_operation;
    int m_kind;
    bool m_dirty = true;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace kelvora
