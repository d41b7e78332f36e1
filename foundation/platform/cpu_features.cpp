/*
 * Keeps the processor's answer in a function-local static, which is initialised once even when
 * first calls coincide.
 */
#include "foundation/platform/cpu_features.h"

namespace kelvora::platform {

bool hasAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool avx2 = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return avx2;
#else
    return false;
#endif
}

} // namespace kelvora::platform
