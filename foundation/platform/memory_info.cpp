/*
 * Turns the text of /proc and cgroup files into one consistent set of memory figures.
 * ProcMemoryInfo reads the files anew for each query, the parsers reduce them to byte counts or
 * nullopt, and memoryStatusFromFigures() combines the results. Meminfo is indispensable: without
 * it the figures are all zero, whereas a missing cgroup or address-space cap merely leaves them
 * uncapped. The free functions at the end share one instance, which holds just its two root paths.
 */
#include "foundation/platform/memory_info.h"

#include "foundation/platform/proc_text.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <utility>

namespace kelvora::platform {
namespace {

// The number has to fill the whole trimmed text: "max", "-1" and "12 kB" give nullopt, and so does
// a value beyond 64 bits.
std::optional<std::uint64_t> parseUnsigned(std::string_view text)
{
    text = trimBlanks(text);
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The value of a "Key:   123 kB" line in bytes.
std::optional<std::uint64_t> parseMeminfoValue(std::string_view rest)
{
    rest = trimBlanks(rest);
    std::uint64_t factor = 1;
    if (rest.size() >= 2 && rest.substr(rest.size() - 2) == "kB") {
        factor = 1024;
        rest.remove_suffix(2);
    }
    const auto value = parseUnsigned(rest);
    // Compares with the divided maximum because the product itself could wrap round to a small,
    // plausible value.
    if (!value || *value > std::numeric_limits<std::uint64_t>::max() / factor)
        return std::nullopt;
    return *value * factor;
}

// Stops at the largest 64-bit value, where a plain sum would wrap round to a small one.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

} // namespace

std::optional<MeminfoFigures> parseMeminfo(std::string_view text)
{
    std::optional<std::uint64_t> memTotal, memAvailable, memFree, swapTotal, swapFree;
    bool malformed = false;
    while (!text.empty()) {
        const std::string_view line = takeLine(text);

        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        std::optional<std::uint64_t>* target = nullptr;
        if (key == "MemTotal")
            target = &memTotal;
        else if (key == "MemAvailable")
            target = &memAvailable;
        else if (key == "MemFree")
            target = &memFree;
        else if (key == "SwapTotal")
            target = &swapTotal;
        else if (key == "SwapFree")
            target = &swapFree;
        // Once a key has a value, later lines with the same key are ignored.
        if (!target || target->has_value())
            continue;
        *target = parseMeminfoValue(line.substr(colon + 1));
        // A known key with an unreadable value rejects the whole text, even for a swap line, which
        // may be absent altogether.
        if (!target->has_value())
            malformed = true;
    }
    if (malformed || !memTotal || (!memAvailable && !memFree))
        return std::nullopt;

    MeminfoFigures figures;
    figures.memTotal = *memTotal;
    figures.memAvailable = memAvailable ? *memAvailable : *memFree;
    figures.swapTotal = swapTotal.value_or(0);
    figures.swapFree = swapFree.value_or(0);
    return figures;
}

std::optional<CgroupMemoryCap> parseCgroupMemoryCap(std::string_view maxText, std::string_view currentText)
{
    // An unlimited level reads "max", which is no number, so it drops out here without a case of
    // its own.
    const auto limit = parseUnsigned(maxText);
    const auto current = parseUnsigned(currentText);
    if (!limit || !current)
        return std::nullopt;
    // memory.current may briefly exceed memory.max while the kernel reclaims.
    return CgroupMemoryCap{*limit, *current < *limit ? *limit - *current : 0};
}

std::optional<AddressSpaceCap> parseAddressSpaceCap(std::string_view limitsText, std::string_view statusText)
{
    // "Max address space   <soft>   <hard>   bytes"
    std::optional<std::uint64_t> limit;
    constexpr std::string_view limitKey = "Max address space";
    while (!limitsText.empty() && !limit) {
        std::string_view line = takeLine(limitsText);
        if (line.substr(0, limitKey.size()) != limitKey)
            continue;
        line = trimBlanks(line.substr(limitKey.size()));
        // The first blank ends the soft limit: "8589934592   unlimited   bytes" yields 8589934592,
        // and the hard limit is ignored.
        const auto end = line.find_first_of(" \t");
        const std::string_view soft = line.substr(0, end);
        if (soft == "unlimited")
            return std::nullopt;
        limit = parseUnsigned(soft);
        if (!limit)
            return std::nullopt;
    }
    std::optional<std::uint64_t> size;
    while (!statusText.empty() && !size) {
        const std::string_view line = takeLine(statusText);
        if (line.substr(0, 7) == "VmSize:") {
            // VmSize is given in kB but the limit in bytes; this parser converts, so the two can
            // be subtracted below.
            size = parseMeminfoValue(line.substr(7));
            if (!size)
                return std::nullopt;
        }
    }
    if (!limit || !size)
        return std::nullopt;
    return AddressSpaceCap{*limit, *size < *limit ? *limit - *size : 0};
}

std::optional<std::string> parseCgroupV2Path(std::string_view procSelfCgroup)
{
    while (!procSelfCgroup.empty()) {
        const std::string_view line = trimBlanks(takeLine(procSelfCgroup));
        // Lines of v1 hierarchies, such as "4:memory:/jobs", carry another number or a controller
        // name and are passed over.
        if (line.substr(0, 3) == "0::" && line.size() > 3 && line[3] == '/')
            return std::string(line.substr(3));
    }
    return std::nullopt;
}

MemoryStatus memoryStatusFromFigures(const MeminfoFigures& figures, const std::optional<CgroupMemoryCap>& cap,
                                     bool withReserve, const std::optional<AddressSpaceCap>& addressSpace)
{
    std::uint64_t totalPhysical = figures.memTotal;
    std::uint64_t availablePhysical = figures.memAvailable;
    if (cap) {
        totalPhysical = std::min(totalPhysical, cap->limit);
        availablePhysical = std::min(availablePhysical, cap->available);
    }
    // The order matters: swap is added to memory already capped by the cgroup, and the
    // address-space limit then bounds the sum. With 16 GB of memory, a 4 GB cgroup limit and 2 GB
    // of swap, total virtual is 6 GB; an address-space limit of 5 GB lowers it to 5 GB and leaves
    // physical at 4 GB.
    std::uint64_t availableVirtual = saturatingAdd(availablePhysical, figures.swapFree);
    std::uint64_t totalVirtual = saturatingAdd(totalPhysical, figures.swapTotal);
    if (addressSpace) {
        totalPhysical = std::min(totalPhysical, addressSpace->limit);
        totalVirtual = std::min(totalVirtual, addressSpace->limit);
        availablePhysical = std::min(availablePhysical, addressSpace->available);
        availableVirtual = std::min(availableVirtual, addressSpace->available);
    }
    if (withReserve) {
        // The same amount comes off both figures, so available swap stays as it was: 1000 physical
        // and 1500 virtual bytes become 950 and 1450, still 500 apart.
        const auto reserve = static_cast<std::uint64_t>(static_cast<double>(availablePhysical) * 0.05);
        availablePhysical -= reserve;
        availableVirtual -= reserve;
    }

    MemoryStatus status;
    status.totalPhysical = totalPhysical;
    status.totalVirtual = totalVirtual;
    // Neither this subtraction nor the one for available swap can wrap: virtual starts as physical
    // plus swap, and any later step lowers both by the same bound or the same amount.
    status.totalSwap = status.totalVirtual - status.totalPhysical;
    status.availablePhysical = availablePhysical;
    status.availableVirtual = availableVirtual;
    status.availableSwap = availableVirtual - availablePhysical;
    return status;
}

ProcMemoryInfo::ProcMemoryInfo(std::filesystem::path procRoot, std::filesystem::path cgroupRoot)
    : m_procRoot(std::move(procRoot)), m_cgroupRoot(std::move(cgroupRoot))
{
}

MemoryStatus ProcMemoryInfo::memoryStatus(bool withReserve) const
{
    try {
        const auto meminfo = readProcText(m_procRoot / "meminfo");
        const auto figures = meminfo ? parseMeminfo(*meminfo) : std::nullopt;
        if (!figures)
            return {};
        return memoryStatusFromFigures(*figures, cgroupCap(), withReserve, addressSpaceCap());
    } catch (const std::exception&) {
        // Out of memory while reading a few hundred bytes: report no figures, as a failing
        // system query would.
        return {};
    }
}

std::optional<CgroupMemoryCap> ProcMemoryInfo::cgroupCap() const
{
    const auto selfCgroup = readProcText(m_procRoot / "self" / "cgroup");
    const auto path = selfCgroup ? parseCgroupV2Path(*selfCgroup) : std::nullopt;
    if (!path)
        return std::nullopt;

    // A parent's limit binds the children too, so the root and every level down to the
    // process's own cgroup are checked. A path outside this cgroup namespace ("/..") cannot be
    // followed; the namespace's root is all that is visible then.
    std::optional<CgroupMemoryCap> tightest;
    std::filesystem::path level = m_cgroupRoot;
    const auto visit = [&tightest](const std::filesystem::path& dir) {
        const auto maxText = readProcText(dir / "memory.max");
        const auto currentText = readProcText(dir / "memory.current");
        // A level whose files are missing or that has no limit adds nothing, and the walk
        // continues below it.
        const auto cap = maxText && currentText ? parseCgroupMemoryCap(*maxText, *currentText) : std::nullopt;
        if (!cap)
            return;
        if (!tightest) {
            tightest = cap;
            return;
        }
        // The two minima are taken separately and may come from different levels: a parent with
        // limit 8 and 1 available above a child with limit 4 and 3 available gives limit 4 and 1
        // available.
        tightest->limit = std::min(tightest->limit, cap->limit);
        tightest->available = std::min(tightest->available, cap->available);
    };
    visit(level);
    // The leading slash has to go, since appending an absolute component would replace the cgroup
    // root. For the path "/" nothing remains, and the root visited above is the whole answer.
    const std::filesystem::path relative = std::filesystem::path(*path).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return tightest;
    for (const auto& part : relative) {
        if (part.empty() || part == ".")
            continue;
        // Grows by one component per turn: "/a/b" visits a, then a/b, below the root.
        level /= part;
        visit(level);
    }
    return tightest;
}

std::optional<AddressSpaceCap> ProcMemoryInfo::addressSpaceCap() const
{
    const auto limits = readProcText(m_procRoot / "self" / "limits");
    const auto status = readProcText(m_procRoot / "self" / "status");
    return limits && status ? parseAddressSpaceCap(*limits, *status) : std::nullopt;
}

const IMemoryInfo& systemMemoryInfo()
{
    // Built on first use and then shared; queries are const and change no member, so callers need
    // no lock.
    static const ProcMemoryInfo info;
    return info;
}

MemoryStatus memoryStatus(bool withReserve)
{
    return systemMemoryInfo().memoryStatus(withReserve);
}

std::uint64_t totalPhysicalMemory()
{
    // The caps apply here too, so the result can be smaller than the memory installed.
    return memoryStatus(false).totalPhysical;
}

} // namespace kelvora::platform
