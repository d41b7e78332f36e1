#pragma once
// Where NC text goes when it does not go to a file: a printer queue or a port. The NC writer
// opens the device once, writes to it and closes it; the device layers live in nc/devices/.

#include <string>

namespace kelvora {

class IOutputDevice {
public:
    virtual ~IOutputDevice() = default;
    // 0 opened, 138 failed (errorText() then says why).
    virtual int open() = 0;
    // The system's result; a failure to finish the job is also kept in errorText().
    virtual int close() = 0;
    // Every byte is written or std::runtime_error is thrown with the device's text.
    virtual int write(const std::string& bytes) = 0;
    // The name shown in the progress text (printer or port name).
    virtual std::string displayName() const = 0;
    // What failed last, for the message; empty when nothing failed.
    virtual std::string errorText() const { return {}; }
};

} // namespace kelvora
