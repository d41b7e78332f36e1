/*
 * Decodes raw report bytes without keeping state, apart from the tracker, which remembers the
 * buttons of the current press. Every byte is fetched through a bounds check, so short reports
 * decode without reading past their end.
 */
#include "views/space_mouse/space_mouse_report.h"

namespace kelvora {

namespace {

constexpr std::uint16_t kThreeButtonByteProduct = 0xC625;
constexpr std::uint16_t kFourButtonByteProduct = 0xC629;
constexpr int kAxisMin = -512;
constexpr int kAxisMax = 511;

std::uint8_t byteAt(std::span<const std::uint8_t> report, std::size_t index)
{
    return index < report.size() ? report[index] : 0;
}

// Three axes from the byte pairs starting at first.
void readAxes(std::span<const std::uint8_t> report, std::size_t first, int* axes)
{
    for (std::size_t i = 0; i < 3; ++i)
        axes[i] = axisValue(byteAt(report, first + 2 * i), byteAt(report, first + 2 * i + 1));
}

} // namespace

int axisValue(std::uint8_t low, std::uint8_t high)
{
    // The cast to 16 bits restores the sign: low 0x38 and high 0xFF give 0xFF38, which is -200.
    // Low 0 and high 2 give 512, outside the range, hence 0.
    const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    return value < kAxisMin || value > kAxisMax ? 0 : value;
}

SpaceMouseReport decodeReport(std::span<const std::uint8_t> report, std::uint16_t productId)
{
    SpaceMouseReport result;
    if (report.empty())
        return result;
    switch (report[0]) {
    case kTranslationReportId:
        readAxes(report, 1, result.axes.data());
        // The second triple fills bytes 7 to 12; in a report of another length the rotation axes
        // stay 0.
        if (report.size() == kSixAxisReportLength)
            readAxes(report, 7, result.axes.data() + 3);
        break;
    case kRotationReportId: readAxes(report, 1, result.axes.data() + 3); break;
    case kButtonReportId: {
        // Bytes 1 and 2 of value 0x01 and 0x02 give 0x0201, buttons 1 and 10.
        std::uint32_t mask = byteAt(report, 1) | (std::uint32_t(byteAt(report, 2)) << 8);
        if (productId == kThreeButtonByteProduct || productId == kFourButtonByteProduct)
            mask |= std::uint32_t(byteAt(report, 3)) << 16;
        if (productId == kFourButtonByteProduct)
            mask |= std::uint32_t(byteAt(report, 4)) << 24;
        result.kind = SpaceMouseReport::Kind::Buttons;
        result.buttonMask = mask;
        return result;
    }
    default: return result;
    }
    // With all axes 0 the kind stays Ignored, so no movement is signalled.
    for (int value : result.axes) {
        if (value != 0) {
            result.kind = SpaceMouseReport::Kind::Movement;
            break;
        }
    }
    return result;
}

std::uint32_t SpaceMouseButtonTracker::newlyPressed(std::uint32_t mask)
{
    if (mask == 0) {
        m_pressed = 0;
        return 0;
    }
    // Masks 1, 3, 2, 3 return 1, 2, 0, 0: button 1 was let go and pressed again while button 2 was
    // held, so it is not reported anew.
    const std::uint32_t fresh = mask & ~m_pressed;
    m_pressed |= fresh;
    return fresh;
}

} // namespace kelvora
