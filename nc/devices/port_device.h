#pragma once
// What the serial and the parallel port share: a device file held open by descriptor, the
// write loop that pushes every byte, the close and the failure text. Each port opens and
// sets up its file its own way.

#include "nc/output_device.h"

#include <string>

namespace kelvora::platform {
class CancelToken;
} // namespace kelvora::platform

namespace kelvora {

class PortDevice : public IOutputDevice {
public:
    ~PortDevice() override;
    PortDevice(const PortDevice&) = delete;
    PortDevice& operator=(const PortDevice&) = delete;

    int close() override;
    // Throws std::runtime_error "could not write to output port" with the reason.
    int write(const std::string& bytes) override;
    std::string displayName() const override { return m_name; }
    std::string errorText() const override { return m_error; }

protected:
    // stallMs: how long the device may take no bytes before the write fails (0: no limit).
    PortDevice(std::string devicePath, std::string name, platform::CancelToken* cancel, int stallMs);
    // Opens the device file with flags; false (errorText set) when there is none to open.
    bool openFile(int flags);

    std::string m_path;
    std::string m_name;
    platform::CancelToken* m_cancel = nullptr;
    int m_stallMs = 0;
    int m_fd = -1;
    std::string m_error;
};

} // namespace kelvora
