/*
 * Opens a serial port exclusively, translates the settings into termios flags, applies them and
 * compares what the driver reports with what was asked. The settings functions return an empty
 * text for success or a reason, which open() puts behind the path before it closes the port again.
 * A rate with a B constant is set together with the flags, another one in a second step after
 * them.
 */
#include "nc/devices/serial_port_device.h"

#include "foundation/text/numtext.h"
#include "nc/devices/serial_custom_baud.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kelvora {

namespace {

// B0 is the answer for a rate without a constant. It must not be set as a speed, since termios
// takes it as a hang-up.
speed_t standardSpeed(std::uint32_t baud)
{
    switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
    }
}

// The bits that the mapping decides: cleared before the choices are set, and compared after the
// read-back.
constexpr tcflag_t cflagMask = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS;
constexpr tcflag_t iflagMask = IXON | IXOFF;

} // namespace

std::string mapSerialPortSettings(const SerialPortSettings& s, termios& t)
{
    // Has to come first: raw mode also selects eight data bits and turns parity off, which would
    // undo the choices below.
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~cflagMask;
    t.c_iflag &= ~(IXON | IXOFF | IXANY);
    switch (s.byteSize) {
    case 5: t.c_cflag |= CS5; break;
    case 6: t.c_cflag |= CS6; break;
    case 7: t.c_cflag |= CS7; break;
    case 8: t.c_cflag |= CS8; break;
    default: return numtext::toText(static_cast<unsigned>(s.byteSize)) + " data bits are not supported";
    }
    // 1 is odd, 2 even, 3 mark and 4 space. With CMSPAR the parity bit is constant, and PARODD
    // then selects mark instead of space.
    switch (s.parity) {
    case 0: break;
    case 1: t.c_cflag |= PARENB | PARODD; break;
    case 2: t.c_cflag |= PARENB; break;
    case 3: t.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 4: t.c_cflag |= PARENB | CMSPAR; break;
    default: return "parity " + numtext::toText(static_cast<unsigned>(s.parity)) + " is not supported";
    }
    switch (s.stopBits) {
    case 0: break;
    case 1:
        // The UART sends one and a half stop bits only with five data bits.
        if (s.byteSize != 5)
            return "1.5 stop bits need 5 data bits";
        t.c_cflag |= CSTOPB;
        break;
    case 2: t.c_cflag |= CSTOPB; break;
    default: return "stop bits " + numtext::toText(static_cast<unsigned>(s.stopBits)) + " are not supported";
    }
    switch (s.flowControl) {
    case 0: break;
    case 1: t.c_cflag |= CRTSCTS; break;
    case 2: t.c_iflag |= IXON | IXOFF; break;
    default: return "flow control " + numtext::toText(static_cast<unsigned>(s.flowControl)) + " is not supported";
    }
    const speed_t speed = standardSpeed(s.baudRate);
    // Without a constant the speed in t stays what the caller passed in; applySerialPortSettings
    // sets the rate afterwards.
    if (speed != B0) {
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
    }
    return {};
}

std::string applySerialPortSettings(int fd, const SerialPortSettings& s)
{
    termios t{};
    // Fails for a file that is no terminal, for example when a port name is mapped to a plain
    // file.
    if (tcgetattr(fd, &t) != 0)
        return std::string("the device is no serial port (") + std::strerror(errno) + ")";
    if (std::string refused = mapSerialPortSettings(s, t); !refused.empty())
        return refused;
    const speed_t speed = standardSpeed(s.baudRate);
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return std::string("the port refused the settings (") + std::strerror(errno) + ")";
    // Must follow tcsetattr, which writes the old speed still held in t and would overwrite the
    // custom rate.
    if (speed == B0 && !devices::setCustomBaudRate(fd, s.baudRate))
        return "the port refused " + numtext::toText(s.baudRate) + " baud";

    // tcsetattr succeeds when any one change was taken: only the read-back tells.
    termios back{};
    if (tcgetattr(fd, &back) != 0)
        return std::string("the settings could not be read back (") + std::strerror(errno) + ")";
    if ((back.c_cflag & cflagMask) != (t.c_cflag & cflagMask) || (back.c_iflag & iflagMask) != (t.c_iflag & iflagMask))
        return "the port did not take the data bits, parity, stop bits or flow control";
    // Compared as a plain number, so this covers the rates with a constant too.
    if (devices::readBaudRate(fd) != s.baudRate)
        return "the port did not take " + numtext::toText(s.baudRate) + " baud";
    return {};
}

int SerialPortDevice::open()
{
    if (!openFile(O_RDWR))
        return 138;
    // No sharing: TIOCEXCL keeps other users out, the lock also other processes of root.
    if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // LOCK_NB makes a lock held elsewhere fail at once instead of waiting for it.
        m_error = m_path + " is in use by another program";
        close();
        return 138;
    }
    ioctl(m_fd, TIOCEXCL);
    // Applied after the lock is held, so that a port another program has locked is not
    // reprogrammed.
    const std::string refused = applySerialPortSettings(m_fd, m_settings);
    if (!refused.empty()) {
        m_error = m_path + ": " + refused;
        close();
        return 138;
    }
    return 0;
}

int SerialPortDevice::close()
{
    // Exclusive mode belongs to the terminal and not to this descriptor, so it is lifted while the
    // descriptor is still open.
    if (m_fd >= 0)
        ioctl(m_fd, TIOCNXCL);
    return PortDevice::close();
}

} // namespace kelvora
