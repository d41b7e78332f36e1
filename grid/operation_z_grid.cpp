/*
 * Tracks a height grid's size and dirty flag, with the byte count derived from the size.
 */
#include "grid/operation_z_grid.h"

namespace kelvora {

OperationZGrid::OperationZGrid(OperationBase* operation, int kind) : m_operation(operation), m_kind(kind) {}

OperationZGrid::~OperationZGrid() = default;

void OperationZGrid::reset(int columns, int rows, double)
{
    m_columns = columns > 0 ? columns : 0;
    m_rows = rows > 0 ? rows : 0;
    m_dirty = true;
}

void OperationZGrid::clear()
{
    m_columns = 0;
    m_rows = 0;
    m_dirty = true;
}

std::uint64_t OperationZGrid::bytesAllocated() const
{
    // Widening before multiplying keeps large grids exact: 50000 x 50000 cells would overflow an
    // int.
    return 8ULL * static_cast<std::uint64_t>(m_columns) * static_cast<std::uint64_t>(m_rows);
}

} // namespace kelvora
