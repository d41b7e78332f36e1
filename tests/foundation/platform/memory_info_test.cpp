/*
 * Checks how memory figures are read from Linux's /proc and cgroup texts and combined into a
 * MemoryStatus. The parsers are tested first on literal texts, then memoryStatusFromFigures on
 * ready-made figures, then ProcMemoryInfo on a small file tree that takes both steps together, and
 * last the functions that read the live system. A limit that is absent or unreadable comes out of
 * the parsers as nullopt, which leaves the machine's figures uncapped.
 */
#include "foundation/platform/memory_info.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace kelvora::platform {
namespace {

// The constants are 64 bits wide, so products such as 16 * GiB do not wrap at 32 bits.
constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;
constexpr std::uint64_t GiB = 1024 * MiB;

// Captured from a Debian 12 machine with swap, shortened.
constexpr const char* capturedMeminfo = "MemTotal:       16318480 kB\n"
                                        "MemFree:         1021440 kB\n"
                                        "MemAvailable:   10484736 kB\n"
                                        "Buffers:          412180 kB\n"
                                        "Cached:          8772132 kB\n"
                                        "SwapCached:         5120 kB\n"
                                        "SwapTotal:       2097148 kB\n"
                                        "SwapFree:        2043900 kB\n"
                                        "Dirty:              1184 kB\n"
                                        "HugePages_Total:       0\n"
                                        "Hugepagesize:       2048 kB\n";

// The kB values are multiplied by 1024. The overflow case is 2^54 kB, which makes 2^64 bytes, one
// more than 64 bits can hold, and must be refused instead of wrapping to 0. Missing swap lines
// count as 0, but a missing total, or no available figure of either kind, voids the whole result.
TEST(ParseMeminfo, ReadsTheFourFiguresInBytes)
{
    struct Case {
        const char* name;
        std::string text;
        std::optional<MeminfoFigures> expected;
    };
    const Case cases[] = {
        {"captured", capturedMeminfo, MeminfoFigures{16318480 * KiB, 10484736 * KiB, 2097148 * KiB, 2043900 * KiB}},
        {"no MemAvailable: MemFree stands in", "MemTotal: 4000 kB\nMemFree: 1000 kB\nSwapTotal: 0 kB\nSwapFree: 0 kB\n",
         MeminfoFigures{4000 * KiB, 1000 * KiB, 0, 0}},
        {"no swap lines, CR LF, no final line end", "MemTotal: 4000 kB\r\nMemAvailable: 3000 kB",
         MeminfoFigures{4000 * KiB, 3000 * KiB, 0, 0}},
        {"first of a repeated key", "MemTotal: 4000 kB\nMemAvailable: 3000 kB\nMemTotal: 1 kB\n",
         MeminfoFigures{4000 * KiB, 3000 * KiB, 0, 0}},
        {"no MemTotal", "MemFree: 1000 kB\nMemAvailable: 900 kB\n", std::nullopt},
        {"no available figure", "MemTotal: 4000 kB\nSwapTotal: 0 kB\n", std::nullopt},
        {"value not a number", "MemTotal: lots kB\nMemAvailable: 3000 kB\n", std::nullopt},
        {"negative value", "MemTotal: -4000 kB\nMemAvailable: 3000 kB\n", std::nullopt},
        {"bytes overflow 64 bits", "MemTotal: 18014398509481984 kB\nMemAvailable: 1 kB\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto figures = parseMeminfo(c.text);
        // ASSERT ends the test on a mismatch, so past this line both sides hold a value or neither
        // does, and the reads below are valid.
        ASSERT_EQ(figures.has_value(), c.expected.has_value());
        if (!figures)
            continue;
        EXPECT_EQ(figures->memTotal, c.expected->memTotal);
        EXPECT_EQ(figures->memAvailable, c.expected->memAvailable);
        EXPECT_EQ(figures->swapTotal, c.expected->swapTotal);
        EXPECT_EQ(figures->swapFree, c.expected->swapFree);
    }
}

// What is left is the limit less the usage: 2 GiB - 512 MiB = 1536 MiB. The figures are unsigned,
// so a usage of 2 MiB under a 1 MiB limit has to be held at 0 or it would wrap to a huge amount. A
// limit without a readable usage gives no cap at all.
TEST(ParseCgroupMemoryCap, LimitAndWhatIsLeftOfIt)
{
    struct Case {
        const char* name;
        const char* maxText;
        const char* currentText;
        std::optional<CgroupMemoryCap> expected;
    };
    const Case cases[] = {
        {"limited", "2147483648\n", "536870912\n", CgroupMemoryCap{2 * GiB, 1536 * MiB}},
        {"no limit", "max\n", "536870912\n", std::nullopt},
        {"usage above the limit leaves nothing", "1048576\n", "2097152\n", CgroupMemoryCap{MiB, 0}},
        {"usage text unreadable", "1048576\n", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cap = parseCgroupMemoryCap(c.maxText, c.currentText);
        ASSERT_EQ(cap.has_value(), c.expected.has_value());
        if (!cap)
            continue;
        EXPECT_EQ(cap->limit, c.expected->limit);
        EXPECT_EQ(cap->available, c.expected->available);
    }
}

// The v2 entry is the line that starts with 0 and an empty controller list. In the hybrid text it
// comes last, after v1 lines whose paths must not be taken.
TEST(ParseCgroupV2Path, TakesTheUnifiedHierarchyLine)
{
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"pure v2", "0::/user.slice/user-1000.slice/session-2.scope\n", "/user.slice/user-1000.slice/session-2.scope"},
        {"hybrid", "4:memory:/docker/abc\n1:name=systemd:/\n0::/\n", "/"},
        {"v1 only", "4:memory:/docker/abc\n1:cpu:/\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseCgroupV2Path(c.text), c.expected);
    }
}

// ulimit counts in KiB, so 4194304 is the 4 GiB in the limits row; less a VmSize of 1 GiB, 3 GiB
// remain. The soft limit is the one that counts, as the hard column reads unlimited there.
TEST(ParseAddressSpaceCap, SoftLimitLessTheProcessSize)
{
    // The stack row also holds a number, so the address-space row has to be found by its name.
    // Some cases below separate the columns by single spaces, so fixed column positions would not
    // do either.
    const std::string limitsHead = "Limit                     Soft Limit           Hard Limit           Units     \n"
                                   "Max stack size            8388608              unlimited            bytes     \n";
    // VmPeak and VmRSS stand around VmSize with other values, so picking the wrong line changes
    // the result.
    const std::string status = "Name:\tkelvora\nVmPeak:\t 9999 kB\nVmSize:\t 1048576 kB\nVmRSS:\t 5 kB\n";
    struct Case {
        const char* name;
        std::string limits;
        std::string status;
        std::optional<AddressSpaceCap> expected;
    };
    const Case cases[] = {
        {"ulimit -v 4194304",
         limitsHead + "Max address space         4294967296           unlimited            bytes\n", status,
         AddressSpaceCap{4 * GiB, 3 * GiB}},
        {"unlimited", limitsHead + "Max address space         unlimited            unlimited            bytes\n",
         status, std::nullopt},
        {"process above its limit", "Max address space 1073741824 1073741824 bytes\n", status, AddressSpaceCap{GiB, 0}},
        {"no address-space line", limitsHead, status, std::nullopt},
        {"no VmSize line", "Max address space 1073741824 unlimited bytes\n", "Name:\tkelvora\n", std::nullopt},
        {"garbage limit", "Max address space lots unlimited bytes\n", status, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cap = parseAddressSpaceCap(c.limits, c.status);
        ASSERT_EQ(cap.has_value(), c.expected.has_value());
        if (cap) {
            EXPECT_EQ(cap->limit, c.expected->limit);
            EXPECT_EQ(cap->available, c.expected->available);
        }
    }
}

// The six figures are total physical, swap and virtual, then the same three for what is available.
// A cgroup cap lowers only the physical ones; swap stays, and virtual is the sum of the two.
TEST(MemoryStatusFromFigures, BuildsTheSixFigures)
{
    const MeminfoFigures figures{16 * GiB, 10 * GiB, 2 * GiB, GiB};
    // 5 % of 10 GiB, which is a whole number of bytes; the odd case below checks truncation.
    const std::uint64_t reserve10 = 10 * GiB / 20;
    struct Case {
        const char* name;
        MeminfoFigures figures;
        std::optional<CgroupMemoryCap> cap;
        bool withReserve;
        MemoryStatus expected;
    };
    // The reserve is taken after the cap: 2000 bytes left in the cgroup lose 100, not 5 % of the
    // machine's 10 GiB. In the last case 999 / 20 is cut to 49, which leaves 950. The reserve
    // lowers available virtual by the same amount.
    const Case cases[] = {
        {"no cap, no reserve", figures, std::nullopt, false,
         MemoryStatus{16 * GiB, 2 * GiB, 18 * GiB, 10 * GiB, GiB, 11 * GiB}},
        {"no cap, reserve", figures, std::nullopt, true,
         MemoryStatus{16 * GiB, 2 * GiB, 18 * GiB, 10 * GiB - reserve10, GiB, 11 * GiB - reserve10}},
        {"cap tighter than the machine", figures, CgroupMemoryCap{4 * GiB, 3 * GiB}, false,
         MemoryStatus{4 * GiB, 2 * GiB, 6 * GiB, 3 * GiB, GiB, 4 * GiB}},
        {"cap tighter, reserve of the capped figure", figures, CgroupMemoryCap{4 * GiB, 2000}, true,
         MemoryStatus{4 * GiB, 2 * GiB, 6 * GiB, 1900, GiB, GiB + 1900}},
        {"cap looser than the machine", figures, CgroupMemoryCap{64 * GiB, 60 * GiB}, false,
         MemoryStatus{16 * GiB, 2 * GiB, 18 * GiB, 10 * GiB, GiB, 11 * GiB}},
        {"reserve truncates", MeminfoFigures{1000, 999, 0, 0}, std::nullopt, true,
         MemoryStatus{1000, 0, 1000, 950, 0, 950}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memoryStatusFromFigures(c.figures, c.cap, c.withReserve), c.expected);
    }
}

// Swap does not lift an address-space limit: it bounds available physical and virtual memory
// alike, after any cgroup cap.
TEST(MemoryStatusFromFigures, AnAddressSpaceLimitBoundsBothKinds)
{
    const MeminfoFigures figures{16 * GiB, 10 * GiB, 2 * GiB, GiB};
    struct Case {
        const char* name;
        std::optional<CgroupMemoryCap> cap;
        AddressSpaceCap addressSpace;
        MemoryStatus expected;
    };
    // Virtual is the smaller of physical plus swap and the limit, and swap is what remains above
    // physical. With a 17 GiB limit, 16 + 2 becomes 17, leaving 1 GiB of swap; of the available
    // figures, 10 + 1 becomes 10.5, leaving half a GiB. Under the tighter cgroup, 2 + 2 just
    // reaches the 4 GiB limit, so the swap is kept whole.
    const Case cases[] = {
        {"below physical", std::nullopt, {4 * GiB, 3 * GiB}, MemoryStatus{4 * GiB, 0, 4 * GiB, 3 * GiB, 0, 3 * GiB}},
        {"between physical and virtual",
         std::nullopt,
         {17 * GiB, 10 * GiB + GiB / 2},
         MemoryStatus{16 * GiB, GiB, 17 * GiB, 10 * GiB, GiB / 2, 10 * GiB + GiB / 2}},
        {"looser than the machine",
         std::nullopt,
         {64 * GiB, 60 * GiB},
         MemoryStatus{16 * GiB, 2 * GiB, 18 * GiB, 10 * GiB, GiB, 11 * GiB}},
        {"with a tighter cgroup",
         CgroupMemoryCap{2 * GiB, GiB},
         {4 * GiB, 3 * GiB},
         MemoryStatus{2 * GiB, 2 * GiB, 4 * GiB, GiB, GiB, 2 * GiB}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(memoryStatusFromFigures(figures, c.cap, false, c.addressSpace), c.expected);
    }
}

// A /proc and a cgroup tree in a temp folder, so the cgroup walk is seen through real files.
class ProcMemoryInfoTree : public ::testing::Test {
protected:
    // Every test starts from a machine with 16 GiB in total, 8 GiB available and 1 GiB of unused
    // swap, and a process in /outer/inner. No limit files are written here, so a test adds just
    // the caps it is about. The folder is named after the running test, which keeps the trees
    // apart.
    void SetUp() override
    {
        root = test::makeTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        proc = root / "proc";
        cgroup = root / "cgroup";
        std::filesystem::create_directories(proc / "self");
        std::filesystem::create_directories(cgroup / "outer" / "inner");
        write(proc / "meminfo", "MemTotal: 16777216 kB\nMemAvailable: 8388608 kB\nSwapTotal: 1048576 kB\n"
                                "SwapFree: 1048576 kB\n");
        write(proc / "self" / "cgroup", "0::/outer/inner\n");
    }

    // ASSERT_TRUE returns from the function it stands in, which must therefore return void. A
    // failed write is recorded but ends only this helper, and the calling test runs on.
    static void write(const std::filesystem::path& path, const std::string& text)
    {
        ASSERT_TRUE(test::writeFileBytes(path.string(), text));
    }

    std::filesystem::path root, proc, cgroup;
};

// The inner group sets no limit, so the cap can come only from walking up to its parent: 4 GiB
// less 1 GiB used leaves 3, and the 1 GiB of swap is added on top for virtual.
TEST_F(ProcMemoryInfoTree, AParentLimitCapsTheFigures)
{
    write(cgroup / "outer" / "memory.max", std::to_string(4 * GiB) + "\n");
    write(cgroup / "outer" / "memory.current", std::to_string(GiB) + "\n");
    write(cgroup / "outer" / "inner" / "memory.max", "max\n");
    write(cgroup / "outer" / "inner" / "memory.current", std::to_string(GiB) + "\n");

    const MemoryStatus status = ProcMemoryInfo(proc, cgroup).memoryStatus(false);
    EXPECT_EQ(status, (MemoryStatus{4 * GiB, GiB, 5 * GiB, 3 * GiB, GiB, 4 * GiB}));
}

// The total and the available figure come from different levels. The inner group has the lower
// limit, 2 GiB, but 1.5 GiB left, while the outer one has only 4 - 3 = 1 GiB left. Taking both
// figures from one level would fail here.
TEST_F(ProcMemoryInfoTree, TheTightestLevelWins)
{
    write(cgroup / "outer" / "memory.max", std::to_string(4 * GiB) + "\n");
    write(cgroup / "outer" / "memory.current", std::to_string(3 * GiB) + "\n");
    write(cgroup / "outer" / "inner" / "memory.max", std::to_string(2 * GiB) + "\n");
    write(cgroup / "outer" / "inner" / "memory.current", std::to_string(GiB / 2) + "\n");

    const MemoryStatus status = ProcMemoryInfo(proc, cgroup).memoryStatus(false);
    EXPECT_EQ(status.totalPhysical, 2 * GiB);
    EXPECT_EQ(status.availablePhysical, GiB);
}

// The path climbs above the mounted root, so the limit is read from the root itself. The 1 byte
// limit in outer is a decoy that would show up as the total if that group were consulted.
TEST_F(ProcMemoryInfoTree, APathOutsideTheNamespaceFallsBackToItsRoot)
{
    write(proc / "self" / "cgroup", "0::/../../elsewhere\n");
    write(cgroup / "memory.max", std::to_string(2 * GiB) + "\n");
    write(cgroup / "memory.current", "0\n");
    write(cgroup / "outer" / "memory.max", "1\n");
    write(cgroup / "outer" / "memory.current", "0\n");

    EXPECT_EQ(ProcMemoryInfo(proc, cgroup).memoryStatus(false).totalPhysical, 2 * GiB);
}

TEST_F(ProcMemoryInfoTree, WithoutCgroupFilesTheMachineFiguresStand)
{
    const MemoryStatus status = ProcMemoryInfo(proc, cgroup).memoryStatus(false);
    EXPECT_EQ(status, (MemoryStatus{16 * GiB, GiB, 17 * GiB, 8 * GiB, GiB, 9 * GiB}));
}

// Of the 4 GiB limit, 1 GiB is in use, so 3 remain. The limit is below physical memory, so no room
// is left for swap.
TEST_F(ProcMemoryInfoTree, AnAddressSpaceLimitCapsTheFigures)
{
    write(proc / "self" / "limits", "Max address space         4294967296           unlimited            bytes\n");
    write(proc / "self" / "status", "VmSize:\t 1048576 kB\n");
    const MemoryStatus status = ProcMemoryInfo(proc, cgroup).memoryStatus(false);
    EXPECT_EQ(status, (MemoryStatus{4 * GiB, 0, 4 * GiB, 3 * GiB, 0, 3 * GiB}));
}

// The reserve is requested here too, so taking it from nothing must still give the default status.
TEST_F(ProcMemoryInfoTree, AnUnreadableMeminfoGivesZeros)
{
    std::filesystem::remove(proc / "meminfo");
    EXPECT_EQ(ProcMemoryInfo(proc, cgroup).memoryStatus(true), MemoryStatus{});
}

TEST(SystemMemoryStatus, ReserveTakesFivePercentOfAvailablePhysical)
{
    const MemoryStatus without = memoryStatus(false);
    const MemoryStatus with = memoryStatus(true);
    // Stops when nothing could be read, since zeros would satisfy the equalities below.
    ASSERT_GT(without.totalPhysical, 0u);
    EXPECT_EQ(totalPhysicalMemory(), without.totalPhysical);
    EXPECT_EQ(without.totalSwap, without.totalVirtual - without.totalPhysical);
    EXPECT_LE(without.availablePhysical, without.totalPhysical);
    // Two readings of a live system differ, so only the reserved figure is checked against the
    // relation it must keep with its own availableVirtual.
    EXPECT_EQ(with.availableSwap, with.availableVirtual - with.availablePhysical);
    EXPECT_LT(with.availablePhysical, with.totalPhysical);
}

} // namespace
} // namespace kelvora::platform
