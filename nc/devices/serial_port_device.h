#pragma once
// NC output to a serial port over termios: opened exclusively, the serial settings applied
// and read back, every byte written, cancellable while a write waits.

#include "foundation/core/com_port_settings.h"
#include "nc/devices/port_device.h"

#include <string>
#include <termios.h>

namespace kelvora {

class SerialPortDevice : public PortDevice {
public:
    // devicePath is the mapped file ("/dev/ttyS0"); name is what the user chose ("COM1").
    SerialPortDevice(std::string devicePath, std::string name, const SerialPortSettings& settings,
                     platform::CancelToken* cancel = nullptr)
        : PortDevice(std::move(devicePath), std::move(name), cancel, 0), m_settings(settings)
    {
    }

    int open() override;
    int close() override;

private:
    SerialPortSettings m_settings;
};

// The termios flags of the settings (raw mode, CLOCAL and CREAD, size, parity, stop bits,
// flow control and a standard speed) on top of t. Empty on success, else what is refused.
std::string mapSerialPortSettings(const SerialPortSettings& settings, termios& t);

// Applies the settings to an open terminal and reads them back. Empty on success, else
// why the port refused them.
std::string applySerialPortSettings(int fd, const SerialPortSettings& settings);

} // namespace kelvora
