#pragma once
// Physical and virtual memory figures of the machine, capped by the process's cgroup v2
// limit. The calculation pool checks job estimates against them; the problem report
// prints them. The parsers work on text so captured /proc and cgroup files can be fed in.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace kelvora {

// Six byte counts. totalSwap = totalVirtual - totalPhysical and
// availableSwap = availableVirtual - availablePhysical always hold.
struct MemoryStatus {
    std::uint64_t totalPhysical = 0;
    std::uint64_t totalSwap = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availablePhysical = 0;
    std::uint64_t availableSwap = 0;
    std::uint64_t availableVirtual = 0;

    friend bool operator==(const MemoryStatus&, const MemoryStatus&) = default;
};
static_assert(std::is_trivially_copyable_v<MemoryStatus>);

namespace platform {

// The /proc/meminfo fields the figures are built from, in bytes.
struct MeminfoFigures {
    std::uint64_t memTotal = 0;
    std::uint64_t memAvailable = 0;
    std::uint64_t swapTotal = 0;
    std::uint64_t swapFree = 0;
};

// A cgroup's memory limit (memory.max) and what is left of it (memory.max - memory.current),
// in bytes.
struct CgroupMemoryCap {
    std::uint64_t limit = 0;
    std::uint64_t available = 0;
};

// Reads MemTotal, MemAvailable, SwapTotal and SwapFree ("kB" values become bytes). Without
// MemAvailable (kernels before 3.14) MemFree stands in; missing swap lines count as 0.
// nullopt when MemTotal is missing or a needed value is not a number.
std::optional<MeminfoFigures> parseMeminfo(std::string_view text);

// One cgroup level from the texts of memory.max and memory.current. nullopt when the level
// has no limit ("max") or a text is not a number. A usage above the limit leaves 0 available.
std::optional<CgroupMemoryCap> parseCgroupMemoryCap(std::string_view maxText, std::string_view currentText);

// The process's address-space limit (the soft "Max address space" of /proc/self/limits, as
// `ulimit -v` sets it) and what is left of it (the limit - VmSize of /proc/self/status), in
// bytes. nullopt when the limit is "unlimited" or a text lacks its line or number.
struct AddressSpaceCap {
    std::uint64_t limit = 0;
    std::uint64_t available = 0;
};
std::optional<AddressSpaceCap> parseAddressSpaceCap(std::string_view limitsText, std::string_view statusText);

// The process's cgroup v2 path from the text of /proc/self/cgroup (the "0::" line), e.g.
// "/user.slice/session-2.scope"; nullopt when the process is not in a v2 hierarchy.
std::optional<std::string> parseCgroupV2Path(std::string_view procSelfCgroup);

// Builds the six figures. A cap lowers total and available physical memory where it is
// tighter; swap is added on top. An address-space cap bounds physical and virtual memory
// alike, since swap cannot lift it. With withReserve, 5 % of the available physical memory
// (truncated) is taken off both available physical and available virtual memory.
MemoryStatus memoryStatusFromFigures(const MeminfoFigures& figures, const std::optional<CgroupMemoryCap>& cap,
                                     bool withReserve,
                                     const std::optional<AddressSpaceCap>& addressSpace = std::nullopt);

// Where memory figures come from; the calculation pool takes one so tests can fix them.
class IMemoryInfo {
public:
    virtual ~IMemoryInfo() = default;
    // Never throws; figures that cannot be read are 0.
    virtual MemoryStatus memoryStatus(bool withReserve) const = 0;
};

// Reads <procRoot>/meminfo and <procRoot>/self/cgroup, and memory.max / memory.current of the
// process's cgroup and each of its ancestors below <cgroupRoot>; the tightest level caps.
// <procRoot>/self/limits and <procRoot>/self/status give the address-space cap.
class ProcMemoryInfo final : public IMemoryInfo {
public:
    explicit ProcMemoryInfo(std::filesystem::path procRoot = "/proc",
                            std::filesystem::path cgroupRoot = "/sys/fs/cgroup");
    MemoryStatus memoryStatus(bool withReserve) const override;

private:
    std::optional<CgroupMemoryCap> cgroupCap() const;
    std::optional<AddressSpaceCap> addressSpaceCap() const;

    std::filesystem::path m_procRoot;
    std::filesystem::path m_cgroupRoot;
};

// The machine's memory source.
const IMemoryInfo& systemMemoryInfo();

// systemMemoryInfo().memoryStatus(withReserve).
MemoryStatus memoryStatus(bool withReserve);

// totalPhysical of memoryStatus without reserve.
std::uint64_t totalPhysicalMemory();

} // namespace platform
} // namespace kelvora
