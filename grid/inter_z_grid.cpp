/*
 * Keeps the cell counts of an operation's grid and derives its byte total from them; no cells are
 * stored here. Negative counts become 0 before the unsigned product is formed.
 */
#include "grid/inter_z_grid.h"

namespace kelvora {

InterZGrid::InterZGrid(OperationBase* operation, int kind) : m_operation(operation), m_kind(kind) {}

InterZGrid::~InterZGrid() = default;

void InterZGrid::resize(int columns, int rows)
{
    m_columns = columns > 0 ? columns : 0;
    m_rows = rows > 0 ? rows : 0;
}

void InterZGrid::release()
{
    m_columns = 0;
    m_rows = 0;
    m_collisionsAvoided = false;
}

std::uint64_t InterZGrid::bytesAllocated() const
{
    return 8ULL * static_cast<std::uint64_t>(m_columns) * static_cast<std::uint64_t>(m_rows);
}

} // namespace kelvora
