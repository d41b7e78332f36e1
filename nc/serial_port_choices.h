#pragma once
// The values the serial port settings offer: baud rates, data bits, parity, stop bits and
// flow control, with the names of the one-line summary of the NC output preferences.

#include "foundation/core/com_port_settings.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kelvora {

inline constexpr std::array<std::uint32_t, 15> serialBaudRates = {
    110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
inline constexpr std::array<std::uint8_t, 5> serialDataBits = {4, 5, 6, 7, 8};

// (value, name) in the order the combo boxes list them. The serial port dialog shows the names
// translated in its own context ("DlgComPortSettings"); lupdate collects them from here.
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 5> serialParityChoices = {
    {{2, QT_TRANSLATE_NOOP("DlgComPortSettings", "Even")},
     {1, QT_TRANSLATE_NOOP("DlgComPortSettings", "Odd")},
     {0, QT_TRANSLATE_NOOP("DlgComPortSettings", "None")},
     {3, QT_TRANSLATE_NOOP("DlgComPortSettings", "Mark")},
     {4, QT_TRANSLATE_NOOP("DlgComPortSettings", "Space")}}};
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 3> serialStopBitChoices = {
    {{0, QT_TRANSLATE_NOOP("DlgComPortSettings", "1")},
     {1, QT_TRANSLATE_NOOP("DlgComPortSettings", "1.5")},
     {2, QT_TRANSLATE_NOOP("DlgComPortSettings", "2")}}};
inline constexpr std::array<std::pair<std::uint8_t, const char*>, 3> serialFlowControlChoices = {
    {{2, QT_TRANSLATE_NOOP("DlgComPortSettings", "Xon / Xoff")},
     {1, QT_TRANSLATE_NOOP("DlgComPortSettings", "Hardware")},
     {0, QT_TRANSLATE_NOOP("DlgComPortSettings", "None")}}};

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
