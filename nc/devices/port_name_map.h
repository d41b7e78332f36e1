#pragma once
// Which device file stands behind a port name of the NC output preferences. Only the names
// the preferences offer (COM1 to COM4, LPT1, LPT2) are mapped; the user settings group
// "Settings/Ports" may point each at another device file.

#include <string>

namespace kelvora {

class ISettings;

class PortNameMap {
public:
    // The device file of name, or empty when the preferences do not offer that name.
    // overrides is read in its current group (the caller opens "Settings/Ports"); null
    // gives the defaults: COMn is /dev/ttyS(n-1), LPTn is /dev/lp(n-1).
    static std::string devicePath(const std::string& name, ISettings* overrides = nullptr);
    static bool isSerialPort(const std::string& name);
    static bool isParallelPort(const std::string& name);
};

} // namespace kelvora
