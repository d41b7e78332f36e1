#pragma once
// NC output to a parallel port device file (/dev/lp0), opened for writing. The lp driver
// gives no reliable poll, so a stalled port ends the job after a while instead of hanging it.

#include "nc/devices/port_device.h"

namespace kelvora {

class ParallelPortDevice : public PortDevice {
public:
    ParallelPortDevice(std::string devicePath, std::string name, platform::CancelToken* cancel = nullptr,
                       int stallMs = 30000)
        : PortDevice(std::move(devicePath), std::move(name), cancel, stallMs)
    {
    }
    int open() override;
};

} // namespace kelvora
