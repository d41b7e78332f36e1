/*
 * Gives code 1 the cancelled text and every other code the failure text.
 */
#include "toolpath/core/calc_exception.h"

namespace kelvora::toolpath {

const char* CalcException::what() const noexcept
{
    return m_code == 1 ? "calculation cancelled" : "calculation failed";
}

} // namespace kelvora::toolpath
