#include "foundation/platform/available_cores.h"

#include "foundation/platform/proc_text.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <thread>

namespace kelvora::platform {

namespace {

std::optional<long long> parseInteger(std::string_view text)
{
    text = trimBlanks(text);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int affinityCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
    // A mask wider than cpu_set_t (over 1024 CPUs) or no answer: the machine's count.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// The quota of the cgroup the process is in; the files are those a container mounts at its
// cgroup root, which is where a quota set on the container appears.
std::optional<int> quotaCores()
{
    if (const auto cpuMax = readProcText("/sys/fs/cgroup/cpu.max"))
        return coresOfCpuMax(*cpuMax);
    const auto quota = readProcText("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const auto period = readProcText("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (!quota || !period)
        return std::nullopt;
    const auto q = parseInteger(*quota);
    const auto p = parseInteger(*period);
    if (!q || !p)
        return std::nullopt;
    return coresOfCfsQuota(*q, *p);
}

} // namespace

std::optional<int> coresOfCfsQuota(long long quotaMicroseconds, long long periodMicroseconds)
{
    if (quotaMicroseconds <= 0 || periodMicroseconds <= 0)
        return std::nullopt;
    const long long cores = (quotaMicroseconds + periodMicroseconds - 1) / periodMicroseconds;
    return static_cast<int>(std::clamp(cores, 1LL, 1LL << 20));
}

std::optional<int> coresOfCpuMax(std::string_view cpuMax)
{
    std::string_view line = takeLine(cpuMax);
    line = trimBlanks(line);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string_view quota = line.substr(0, blank);
    if (quota == "max")
        return std::nullopt;
    const auto q = parseInteger(quota);
    const auto p = parseInteger(line.substr(blank + 1));
    if (!q || !p)
        return std::nullopt;
    return coresOfCfsQuota(*q, *p);
}

int availableCores()
{
    // The quota is fixed for the process's life in practice; the mask is asked each time
    // (one system call), since a user may re-pin a running program.
    static const std::optional<int> quota = quotaCores();
    const int cores = affinityCores();
    return quota ? std::max(1, std::min(cores, *quota)) : cores;
}

} // namespace kelvora::platform
