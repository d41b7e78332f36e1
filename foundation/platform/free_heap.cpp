/*
 * Has glibc trim its heaps; with another C library the call does nothing.
 */
#include "foundation/platform/free_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kelvora::platform {

void returnFreeHeapToSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace kelvora::platform
