#pragma once
// Baud rates that have no B constant (14400, 56000, 128000, 256000) go through termios2;
// its header clashes with <termios.h>, so it has its own translation unit.

namespace kelvora::devices {

// True when the port took the rate and reports it back.
bool setCustomBaudRate(int fd, unsigned baud);
// The output rate the port reports; 0 when it cannot be read.
unsigned readBaudRate(int fd);

} // namespace kelvora::devices
