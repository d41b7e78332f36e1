#include "foundation/platform/free_heap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <unistd.h>

namespace kelvora {
namespace {

// The process's resident bytes, from /proc/self/statm.
std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// 192 MB freed in blocks below one still in use, as a calculation's grids and tree leave the
// heap when a result or another thread's block stays above them: the pages stay with the
// process until they are handed back.
TEST(FreeHeap, FreedBlocksBelowALiveOneGoBackToTheSystem)
{
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr std::size_t kBlocks = 3072;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::memset(blocks.back().get(), 1, kBlock);
    }
    auto above = std::make_unique<char[]>(kBlock);
    std::memset(above.get(), 1, kBlock);
    blocks.clear();
    const std::size_t before = residentBytes();
    platform::returnFreeHeapToSystem();
    const std::size_t after = residentBytes();
    EXPECT_LT(after + kBlock * kBlocks / 2, before) << "resident " << before << " then " << after;
}

} // namespace
} // namespace kelvora
