/*
 * Keeps one descriptor that open, write and close share: a negative value means closed, so a write
 * before a successful open throws and a second close returns 0 without doing anything.
 */
#include "nc/devices/port_device.h"

#include "nc/devices/fd_write.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace kelvora {

PortDevice::PortDevice(std::string devicePath, std::string name, platform::CancelToken* cancel, int stallMs)
    : m_path(std::move(devicePath)), m_name(std::move(name)), m_cancel(cancel), m_stallMs(stallMs)
{
}

PortDevice::~PortDevice()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool PortDevice::openFile(int flags)
{
    m_error.clear();
    if (m_path.empty()) {
        m_error = m_name + " is not a port the preferences offer";
        return false;
    }
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal of the process.
    // O_NONBLOCK keeps the open from waiting for a carrier signal.
    m_fd = ::open(m_path.c_str(), flags | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = "could not open " + m_path + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

int PortDevice::close()
{
    if (m_fd < 0)
        return 0;
    const int r = ::close(m_fd);
    // Cleared even when the close failed: the system may hand the same number out again, and the
    // destructor must not close it then.
    m_fd = -1;
    return r;
}

int PortDevice::write(const std::string& bytes)
{
    if (m_fd < 0)
        throw std::runtime_error("could not write to output port (not open)");
    devices::writeAllBytes(m_fd, bytes, m_cancel, m_stallMs, "could not write to output port");
    return 1;
}

} // namespace kelvora
