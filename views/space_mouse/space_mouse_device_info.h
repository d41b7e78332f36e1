#pragma once
// The record the 3D mouse driver keeps of one HID collection: what it lists, tries to open and
// describes in its connection report.

#include <cstdint>
#include <string>

namespace kelvora {

struct HidDeviceEntry;

struct SpaceMouseDeviceInfo {
    std::wstring manufacturer;
    std::wstring product;
    std::wstring serialNumber; // "unknown" when the device reports none
    std::string path;
    std::uint16_t usage = 0;
    std::uint16_t usagePage = 0;
    int interfaceNumber = 0;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0;
    std::uint16_t busType = 0;
    bool wireless = false; // matched the wireless product list

    // Takes every field of the entry; wireless is left as it is.
    void assign(const HidDeviceEntry& entry);
};

} // namespace kelvora
