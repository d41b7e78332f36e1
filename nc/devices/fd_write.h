#pragma once
// The write loop of the port devices: partial writes are normal on ports, so every byte is
// pushed until none is left, waiting in poll() on the device and on the job's cancel token.

#include <string>

namespace kelvora::platform {
class CancelToken;
} // namespace kelvora::platform

namespace kelvora::devices {

// Writes all bytes to the non-blocking descriptor fd. Throws std::runtime_error with
// failureText and the system's reason when a write fails, the device stops taking bytes
// for stallMs (0 waits forever) or the token is cancelled.
void writeAllBytes(int fd, const std::string& bytes, platform::CancelToken* cancel, int stallMs,
                   const std::string& failureText);

} // namespace kelvora::devices
