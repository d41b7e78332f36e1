/*
 * Returns string literals, so what() allocates nothing and the text outlives the exception.
 */
#include "foundation/core/process_exception.h"

namespace kelvora {

const char* ProcessException::what() const noexcept
{
    return m_code == 1 ? "process cancelled" : "process failed";
}

} // namespace kelvora
