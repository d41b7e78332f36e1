/*
 * Implements the HID interfaces on top of hidapi. The backend object ties the library's start and
 * release to its own lifetime, lists devices as self-contained copies and opens one by its path;
 * each opened device then owns its handle and reads reports from it directly. Devices should be
 * destroyed before the backend, because its destructor shuts the library down.
 */
#include "views/space_mouse/hidapi_backend.h"

#include <hidapi.h>

namespace kelvora {

namespace {

// hidapi may give a null pointer for a missing string, and building a wstring from null is
// undefined.
std::wstring textOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

class HidApiDevice : public IHidDevice {
public:
    explicit HidApiDevice(hid_device* device) : m_device(device) {}
    ~HidApiDevice() override { hid_close(m_device); }
    // A copy would close the same handle a second time.
    HidApiDevice(const HidApiDevice&) = delete;
    HidApiDevice& operator=(const HidApiDevice&) = delete;

    int read(std::span<std::uint8_t> buffer, int timeoutMs) override
    {
        return hid_read_timeout(m_device, buffer.data(), buffer.size(), timeoutMs);
    }

private:
    hid_device* m_device;
};

class HidApiBackend : public IHidBackend {
public:
    HidApiBackend()
    {
        if (hid_init() != 0) {
            m_initError = textOf(hid_error(nullptr));
            // An empty error text means success to callers, so a failed start without a message
            // needs a substitute.
            if (m_initError.empty())
                m_initError = L"hid_init failed";
        }
    }
    ~HidApiBackend() override { hid_exit(); }
    HidApiBackend(const HidApiBackend&) = delete;
    HidApiBackend& operator=(const HidApiBackend&) = delete;

    std::wstring initError() const override { return m_initError; }

    std::vector<HidDeviceEntry> enumerate() override
    {
        std::vector<HidDeviceEntry> entries;
        // Zero for vendor and product matches every device. A null result, for no devices or a
        // failure, gives an empty list.
        hid_device_info* first = hid_enumerate(0, 0);
        for (const hid_device_info* info = first; info; info = info->next) {
            HidDeviceEntry entry;
            entry.manufacturer = textOf(info->manufacturer_string);
            entry.product = textOf(info->product_string);
            entry.serialNumber = textOf(info->serial_number);
            entry.path = info->path ? info->path : "";
            entry.usage = info->usage;
            entry.usagePage = info->usage_page;
            entry.interfaceNumber = info->interface_number;
            entry.vendorId = info->vendor_id;
            entry.productId = info->product_id;
            entry.releaseNumber = info->release_number;
            entry.busType = static_cast<std::uint16_t>(info->bus_type);
            entries.push_back(std::move(entry));
        }
        // Entries hold copies of the strings, so they stay valid after the list is freed.
        hid_free_enumeration(first);
        return entries;
    }

    std::unique_ptr<IHidDevice> open(const std::string& path) override
    {
        hid_device* device = hid_open_path(path.c_str());
        if (!device)
            return nullptr;
        return std::make_unique<HidApiDevice>(device);
    }

    // A null handle asks for the library-wide error, which covers a failed open where no device
    // handle exists.
    std::wstring lastError() override { return textOf(hid_error(nullptr)); }

private:
    std::wstring m_initError;
};

} // namespace

std::unique_ptr<IHidBackend> makeHidApiBackend()
{
    return std::make_unique<HidApiBackend>();
}

} // namespace kelvora
