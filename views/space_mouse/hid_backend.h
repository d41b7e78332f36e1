#pragma once
// The seam between the 3D mouse driver and the HID library: enumeration, opening by path and
// reading input reports. hidapi stands behind it in the program (hidapi_backend.h), a fake fed
// with recorded reports in the tests.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kelvora {

// One HID collection as the library reports it.
struct HidDeviceEntry {
    std::wstring manufacturer;
    std::wstring product;
    std::wstring serialNumber; // empty when the device reports none
    std::string path;          // the library's device path, for opening
    std::uint16_t usage = 0;
    std::uint16_t usagePage = 0;
    int interfaceNumber = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0;
    std::uint16_t busType = 0; // the library's bus type number
};

// An open device; closed when destroyed.
class IHidDevice {
public:
    virtual ~IHidDevice() = default;
    // Reads one input report into buffer, waiting up to timeoutMs. Returns the number of bytes
    // read, 0 after the time-out, or a negative number when the device failed (unplugged).
    virtual int read(std::span<std::uint8_t> buffer, int timeoutMs) = 0;
};

// The library. It is set up when the backend is made and released when it is destroyed, both on
// the thread that owns it; the caller serialises every call but IHidDevice::read.
class IHidBackend {
public:
    virtual ~IHidBackend() = default;
    // Empty when the library started; otherwise why it did not.
    virtual std::wstring initError() const = 0;
    // Every HID collection of the system, in the library's order.
    virtual std::vector<HidDeviceEntry> enumerate() = 0;
    // Null when the device cannot be opened; lastError then says why.
    virtual std::unique_ptr<IHidDevice> open(const std::string& path) = 0;
    // The library's last error text ("Success" when there is none).
    virtual std::wstring lastError() = 0;
};

} // namespace kelvora
