/*
 * Copies an enumerated HID entry into the driver's own record, which stays usable after the
 * enumeration list is gone.
 */
#include "views/space_mouse/space_mouse_device_info.h"

#include "views/space_mouse/hid_backend.h"

namespace kelvora {

void SpaceMouseDeviceInfo::assign(const HidDeviceEntry& entry)
{
    manufacturer = entry.manufacturer;
    product = entry.product;
    // Filled in here, so descriptions show a word instead of a blank.
    serialNumber = entry.serialNumber.empty() ? std::wstring(L"unknown") : entry.serialNumber;
    path = entry.path;
    usage = entry.usage;
    usagePage = entry.usagePage;
    interfaceNumber = entry.interfaceNumber;
    vendorId = entry.vendorId;
    productId = entry.productId;
    releaseNumber = entry.releaseNumber;
    busType = entry.busType;
}

} // namespace kelvora
