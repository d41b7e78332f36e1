#pragma once
// The values the serial port settings offer: baud rates, data bits, parity, stop bits and
// flow control, with the names of the one-line summary of the NC output preferences.

#include "foundation/core/com_port_settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kelvora {

inline constexpr std::array<std::uint32_t, 15> serialBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
inline constexpr std::array<std::uint8_t, 5> serialDataBits = {4, 5, 6, 7, 8};

// (value, name) in the order the combo boxes list them.
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 5> serialParityChoices = {
    {{2, "Even"}, {1, "Odd"}, {0, "None"}, {3, "Mark"}, {4, "Space"}}};
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 3> serialStopBitChoices = {
    {{0, "1"}, {1, "1.5"}, {2, "2"}}};
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 3> serialFlowControlChoices = {
    {{2, "Xon / Xoff"}, {1, "Hardware"}, {0, "None"}}};

// The name of a value in one of the tables above; empty for a value it does not list.
template <std::size_t N>
std::string serialChoiceName(const std::array<std::pair<std::uint8_t, const char*>, N>& table, std::uint8_t value)
{
    for (const auto& [v, name] : table)
        if (v == value)
            return name;
    return {};
}

// "%d baud; %d data bits; parity bits: %s; stop bits: %s; flow control: %s"
std::string serialSettingsSummary(const SerialPortSettings& settings);

} // namespace kelvora
