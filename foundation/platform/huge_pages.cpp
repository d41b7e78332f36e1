#include "foundation/platform/huge_pages.h"

#include "foundation/platform/row_parallel.h"
#include "foundation/platform/thread_budget.h"

#include <algorithm>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace kelvora::platform {

void adviseHugePages(void* data, std::size_t bytes)
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    if (!data || bytes < 2 * kHugePage)
        return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

void populateWithHugePages(void* data, std::size_t bytes)
{
    populateWithHugePages(data, bytes, std::size_t(16) << 20);
}

void populateWithHugePages(void* data, std::size_t bytes, std::size_t sliceBytes)
{
    adviseHugePages(data, bytes);
    if (!data || bytes == 0)
        return;
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    // One call a slice instead of a fault per page, the slices on the worker threads: a fault
    // clears its page, and on a virtual machine the host may have to map it first. Slices of
    // whole 2 MB pages, so that no two threads fault in the same huge page. An older kernel
    // refuses the call and the writes fault.
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const std::uintptr_t slice = std::max<std::uintptr_t>(kHugePage, (sliceBytes + kHugePage - 1) & ~(kHugePage - 1));
    const std::uintptr_t base = begin & ~(kHugePage - 1);
    const int slices = int((end - base + slice - 1) / slice);
    forEachChunk(slices, 1, calculationThreads(), [&](int first, int last) {
        const std::uintptr_t from = std::max(begin, base + std::uintptr_t(first) * slice);
        const std::uintptr_t to = std::min(end, base + std::uintptr_t(last + 1) * slice);
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    });
}

} // namespace kelvora::platform
