#pragma once
// How many cores the program was given: the CPU affinity mask (taskset, a container's cpuset)
// and a cgroup CPU quota, not the machine's count, which both of those leave unchanged.

#include <optional>
#include <string_view>

namespace kelvora::platform {

// Cores the calling process may run on, at least 1: the affinity mask's count, lowered to a
// cgroup CPU quota where one is set (rounded up: a quota of 1.5 cores still runs 2 threads).
int availableCores();

// The cores a cgroup v2 "cpu.max" text allows ("150000 100000" gives 2); nullopt for "max"
// (no quota) or a text that is not one.
std::optional<int> coresOfCpuMax(std::string_view cpuMax);

// The same from cgroup v1's quota and period (a quota of -1 is none).
std::optional<int> coresOfCfsQuota(long long quotaMicroseconds, long long periodMicroseconds);

} // namespace kelvora::platform
