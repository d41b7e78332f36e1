#pragma once
// The process's resident memory as the kernel counts it, for tests that compare a memory
// estimate with what a calculation really takes: independent of the allocator and of the code
// measured. ctest runs each case in a process of its own, so the peak is that case's.

#include <cstdint>
#include <fstream>
#include <string>

namespace kelvora::test {

// In bytes: "VmHWM" the peak since the last resetPeakResident, "VmRSS" now.
inline std::uint64_t residentBytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":"))
            return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// Starts the peak again from the resident size now.
inline bool resetPeakResident()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

} // namespace kelvora::test
