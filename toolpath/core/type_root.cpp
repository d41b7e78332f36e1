#include "toolpath/core/type_root.h"

namespace kelvora::toolpath {

TypeRoot::~TypeRoot() = default;

void TypeRoot::resetResult()
{
    m_calculated = 0;
    m_movements.movements().clear();
}

std::uint64_t TypeRoot::movementMemory() const
{
    return static_cast<std::uint64_t>(m_movements.movements().size()) * sizeof(TCMovementBaseData);
}

} // namespace kelvora::toolpath
