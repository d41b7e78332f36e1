#pragma once
// What one HID input report of a 3D mouse says: the six axes of a movement or the mask of the
// buttons held. Byte 0 is the report id; values are little endian. The driver turns the result
// into its signals; the button tracker keeps a press from being reported twice.

#include <array>
#include <cstdint>
#include <span>

namespace kelvora {

inline constexpr std::uint8_t kTranslationReportId = 1; // TX, TY, TZ (and RX, RY, RZ at length 13)
inline constexpr std::uint8_t kRotationReportId = 2;    // RX, RY, RZ
inline constexpr std::uint8_t kButtonReportId = 3;
inline constexpr std::size_t kSixAxisReportLength = 13;

struct SpaceMouseReport {
    enum class Kind { Ignored, Movement, Buttons };
    Kind kind = Kind::Ignored;
    // TX, TY, TZ, RX, RY, RZ; a Movement has at least one that is not 0.
    std::array<int, 6> axes{};
    // Bit 0 is button 1.
    std::uint32_t buttonMask = 0;
};

// The signed 16-bit value of a low and a high byte; a value below -512 or above 511 is a
// glitch of the device and counts as 0, not as a clamped value.
int axisValue(std::uint8_t low, std::uint8_t high);

// Decodes the bytes one read returned (its length is that of the read). Bytes a report of its
// id does not carry are ignored; missing bytes read as 0. productId selects the devices that
// send a third (0xC625) or a third and fourth (0xC629) button byte.
SpaceMouseReport decodeReport(std::span<const std::uint8_t> report, std::uint16_t productId);

// The buttons already reported during the current press. A button is reported once per press:
// the set empties only with a report in which no button is held.
class SpaceMouseButtonTracker {
public:
    // The bits of mask not reported yet; they count as reported from now on. A mask of 0
    // forgets every press and returns 0 (releases are not reported).
    std::uint32_t newlyPressed(std::uint32_t mask);

private:
    std::uint32_t m_pressed = 0;
};

} // namespace kelvora
