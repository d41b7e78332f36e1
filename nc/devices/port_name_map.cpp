/*
 * Turns a port name into a device path by text alone: the name is first matched against the fixed
 * list, then its digit gives the default path, which an override may replace.
 */
#include "nc/devices/port_name_map.h"

#include "foundation/settings/isettings.h"

namespace kelvora {

bool PortNameMap::isSerialPort(const std::string& name)
{
    return name == "COM1" || name == "COM2" || name == "COM3" || name == "COM4";
}

bool PortNameMap::isParallelPort(const std::string& name)
{
    return name == "LPT1" || name == "LPT2";
}

std::string PortNameMap::devicePath(const std::string& name, ISettings* overrides)
{
    std::string path;
    // Names count from 1 and device files from 0, so the digit's character code is lowered by one:
    // COM1 gives /dev/ttyS0, LPT2 gives /dev/lp1.
    if (isSerialPort(name))
        path = "/dev/ttyS" + std::string(1, static_cast<char>(name[3] - 1));
    else if (isParallelPort(name))
        path = "/dev/lp" + std::string(1, static_cast<char>(name[3] - 1));
    else
        return {};
    if (overrides) {
        const std::string mapped = overrides->getString(name, std::string());
        // Only device files: a relative text would resolve against the working folder.
        if (!mapped.empty() && mapped.front() == '/')
            path = mapped;
    }
    return path;
}

} // namespace kelvora
