#pragma once
// Serial-port parameters of the NC output to a COM port. The preferences hold and store one
// record; the port layer of the NC output maps it onto the device when it opens a port.

#include <cstdint>
#include <type_traits>

namespace kelvora {

struct SerialPortSettings {
    std::uint32_t baudRate = 9600; // bits per second
    std::uint8_t flowControl = 0;  // 0 None, 1 Hardware, 2 Xon / Xoff
    std::uint8_t byteSize = 8;     // data bits
    std::uint8_t parity = 0;       // 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space
    std::uint8_t stopBits = 0;     // 0 one, 1 one and a half, 2 two

    friend constexpr bool operator==(const SerialPortSettings&, const SerialPortSettings&) = default;
};
static_assert(std::is_trivially_copyable_v<SerialPortSettings>);

// The preferences call the record by this name.
using ComPortSettings = SerialPortSettings;

} // namespace kelvora
