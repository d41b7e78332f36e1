// The row-parallel loop when the process cannot start all the threads it asks for.

#include "grid/row_parallel.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace kelvora {
namespace {

// The process's mapped size in bytes (VmSize of /proc/self/status), 0 when unreadable.
std::uint64_t mappedBytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            std::uint64_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// The child's part: an address-space limit with room for one or two thread stacks of 8 MiB
// beside what is mapped now, not 64; ends with 0 when every item was done once.
[[noreturn]] void chunksUnderATightLimit()
{
    const rlim_t limit = rlim_t(mappedBytes() + (std::uint64_t(12) << 20));
    const rlimit value{limit, limit};
    if (mappedBytes() == 0 || setrlimit(RLIMIT_AS, &value) != 0)
        std::exit(3);
    std::vector<int> done(4096, 0);
    forEachChunk(int(done.size()), 1, 64, [&done](int first, int last) {
        for (int i = first; i <= last; ++i)
            done[std::size_t(i)] += 1;
    });
    std::exit(std::all_of(done.begin(), done.end(), [](int n) { return n == 1; }) ? 0 : 1);
}

// Under an address-space limit (ulimit -v) a thread's stack may find no room: the chunks are
// worked off by the threads that did start, or on the calling thread, and every item is done.
// A thread that failed to start must not take the process down with the ones already running.
TEST(RowParallelDeathTest, ThreadsThatCannotStartLeaveTheirChunksToTheOthers)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitized process reserves its shadow memory far beyond such a limit";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(chunksUnderATightLimit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace kelvora
