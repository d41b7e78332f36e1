#pragma once
// NC output to a serial port over termios: opened exclusively, the serial settings applied
// and read back, every byte written, cancellable while a write waits.

#include "foundation/core/com_port_settings.h"
#include "nc/output_device.h"

#include <string>
#include <termios.h>

namespace kelvora::platform {
class CancelToken;
}

namespace kelvora {

class SerialPortDevice : public IOutputDevice {
public:
    // devicePath is the mapped file ("/dev/ttyS0"); name is what the user chose ("COM1").
    SerialPortDevice(std::string devicePath, std::string name, const SerialPortSettings& settings,
                     platform::CancelToken* cancel = nullptr);
    ~SerialPortDevice() override;
    SerialPortDevice(const SerialPortDevice&) = delete;
    SerialPortDevice& operator=(const SerialPortDevice&) = delete;

    int open() override;
    int close() override;
    int write(const std::string& bytes) override;
    std::string displayName() const override { return m_name; }
    std::string errorText() const override { return m_error; }

private:
    std::string m_path;
    std::string m_name;
    SerialPortSettings m_settings;
    platform::CancelToken* m_cancel = nullptr;
    int m_fd = -1;
    std::string m_error;
};

// The termios flags of the settings (raw mode, CLOCAL and CREAD, size, parity, stop bits,
// flow control and a standard speed) on top of t. Empty on success, else what is refused.
std::string mapSerialPortSettings(const SerialPortSettings& settings, termios& t);

// Applies the settings to an open terminal and reads them back. Empty on success, else
// why the port refused them.
std::string applySerialPortSettings(int fd, const SerialPortSettings& settings);

} // namespace kelvora
