#pragma once
// NC output to a parallel port device file (/dev/lp0): opened for writing, every byte
// written. The lp driver gives no reliable poll, so a stalled port ends the job after a
// while instead of hanging it.

#include "nc/output_device.h"

namespace kelvora::platform {
class CancelToken;
}

namespace kelvora {

class ParallelPortDevice : public IOutputDevice {
public:
    ParallelPortDevice(std::string devicePath, std::string name, platform::CancelToken* cancel = nullptr,
                       int stallMs = 30000);
    ~ParallelPortDevice() override;
    ParallelPortDevice(const ParallelPortDevice&) = delete;
    ParallelPortDevice& operator=(const ParallelPortDevice&) = delete;

    int open() override;
    int close() override;
    int write(const std::string& bytes) override;
    std::string displayName() const override { return m_name; }
    std::string errorText() const override { return m_error; }

private:
    std::string m_path;
    std::string m_name;
    platform::CancelToken* m_cancel = nullptr;
    int m_stallMs = 30000;
    int m_fd = -1;
    std::string m_error;
};

} // namespace kelvora
