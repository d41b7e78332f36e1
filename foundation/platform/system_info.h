#pragma once
// What the program tells about the machine it runs on: the processor and the operating
// system, for the problem report's system information.

#include <string>
#include <string_view>

namespace kelvora::platform {

// The program needs no operating-system version check on this platform; callers that
// guard newer system calls with it always take the newer path.
constexpr bool isWindowsVistaOrLater()
{
    return true;
}

// The first "model name" value of a /proc/cpuinfo text, without surrounding blanks; empty
// when there is none (many ARM kernels do not write it).
std::string parseCpuModelName(std::string_view cpuinfo);

// UTF-8 processor name: the "model name" of /proc/cpuinfo, else the CPU architecture name.
std::string processorName();

// UTF-8 operating system line: the distribution's name and version, then the kernel version,
// e.g. "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64".
std::string operatingSystemText();

} // namespace kelvora::platform
