/*
 * Sets a numeric baud rate by reading the terminal's termios2 settings, changing the speed fields
 * alone and writing them back; success is judged by the output rate read afterwards.
 */
#include "nc/devices/serial_custom_baud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace kelvora::devices {

bool setCustomBaudRate(int fd, unsigned baud)
{
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0)
        return false;
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    // The input speed has its own field, IBSHIFT bits higher.
    t.c_cflag &= ~(CBAUD << IBSHIFT);
    t.c_cflag |= BOTHER << IBSHIFT;
    t.c_ispeed = baud;
    t.c_ospeed = baud;
    if (ioctl(fd, TCSETS2, &t) != 0)
        return false;
    return readBaudRate(fd) == baud;
}

unsigned readBaudRate(int fd)
{
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0)
        return 0;
    return t.c_ospeed;
}

} // namespace kelvora::devices
